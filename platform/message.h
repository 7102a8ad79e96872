// Messages: the codes, the message record and its typed helper records, the
// one queue of the user-interface thread, sending and posting, the pump,
// hot keys and accelerator tables.
//
// Queue order: posted and input messages first, in the order they came;
// then a paint message for a window whose update region is not empty
// (parents before children); then timer messages, at most one pending per
// window and timer id. Quit is a sticky flag with an exit code: nested pumps
// never take it, only the blocking get-message of the top-level loop does.
//
// Send calls the window's procedure directly and does nothing (result 0) for
// a dead handle; a message posted to a window that dies before it is taken is
// dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_geometry.h"
#include "platform/window.h"

// --- message codes ---------------------------------------------------------------------
enum MessageCode : uint32_t {
  MsgNone = 0,
  MsgCreate = 0x0001,            // lParam: const WindowCreateInfo*; return -1 to refuse
  MsgDestroy = 0x0002,
  MsgSize = 0x0003,              // lParam: MakeParam(width, height)
  MsgActivate = 0x0004,          // wParam: 1 active, 0 inactive; lParam: the other window (0: not ours)
  MsgSetFocus = 0x0005,          // wParam: the window that lost the focus
  MsgKillFocus = 0x0006,         // wParam: the window that takes the focus
  MsgPaint = 0x0007,
  MsgEraseBackground = 0x0008,   // wParam: DrawContext*; return non-zero when erased
  MsgClose = 0x0009,             // the close request; the default destroys the window
  MsgQuit = 0x000A,              // only from GetNextMessage; wParam: the exit code
  MsgSystemCommand = 0x000B,     // wParam: a SystemCommand
  MsgCancelMode = 0x000C,        // end any mode (capture, tracking) at once
  MsgSettingChange = 0x000D,
  MsgHelp = 0x000E,              // lParam: const HelpInfo*
  MsgCommand = 0x0010,           // wParam: MakeParam(id, code); lParam: the control (0 menu/accelerator)
  MsgNotify = 0x0011,            // wParam: the control id; lParam: NotifyHeader* (or a record that starts with one)
  MsgTimer = 0x0012,             // wParam: the timer id; lParam: its TimerCallback, or 0
  MsgHotKey = 0x0013,            // wParam: the hot key id; lParam: MakeParam(modifiers, key)
  MsgVScroll = 0x0014,           // wParam: MakeParam(ScrollCode, position); lParam: the scroll-bar control or 0
  MsgKeyDown = 0x0020,           // wParam: key code; lParam: key data
  MsgKeyUp = 0x0021,
  MsgCharacter = 0x0022,         // wParam: the character (UTF-16 unit); lParam: key data
  MsgPenDown = 0x0030,           // wParam: PenKeys; lParam: MakePointParam(client x, y)
  MsgPenMove = 0x0031,
  MsgPenUp = 0x0032,
  MsgPenHover = 0x0033,          // a desktop mouse over a menu bar, no button down; lParam: MakePointParam(client x, y)
  MsgInitDialog = 0x0040,        // wParam: the control to take the focus; lParam: the init parameter
  MsgDialogCode = 0x0041,        // which keys a control wants; wParam: key; lParam: const Message* or 0
  MsgOwnerDraw = 0x0042,         // wParam: the control id; lParam: OwnerDrawItem*
  MsgControlColour = 0x0043,     // wParam: DrawContext*; lParam: the control; return a Brush* or 0
  // Codes of the control classes (buttons, edits, lists, menu bars ...).
  MsgControlFirst = 0x0400,
  MsgControlLast = 0x7FFF,
  // Codes a program defines for itself.
  MsgUserFirst = 0x8000,
};

enum SystemCommand : uint32_t { SystemCommandClose = 1 };

// Notification codes sent with MsgCommand by controls, in the high half of wParam.
enum CommandCode : uint32_t { CommandClicked = 0, CommandFromAccelerator = 1 };

enum ScrollCode : uint32_t {
  ScrollLineUp = 0, ScrollLineDown = 1, ScrollPageUp = 2, ScrollPageDown = 3,
  ScrollThumbPosition = 4, ScrollThumbTrack = 5, ScrollTop = 6, ScrollBottom = 7, ScrollEnd = 8,
};

// --- parameter packing -------------------------------------------------------------------
constexpr uint32_t MakeParam(uint32_t low, uint32_t high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
constexpr uint32_t LowHalf(uintptr_t v) { return static_cast<uint32_t>(v & 0xFFFF); }
constexpr uint32_t HighHalf(uintptr_t v) { return static_cast<uint32_t>((v >> 16) & 0xFFFF); }
// A point as two signed 16-bit halves (negative client coordinates survive).
constexpr intptr_t MakePointParam(int x, int y) {
  return static_cast<intptr_t>(MakeParam(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
}
constexpr int ParamX(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
constexpr int ParamY(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

// --- keys ---------------------------------------------------------------------------
// Key codes (the numbers the game's key handlers compare with).
enum KeyCode : uint32_t {
  KeyBackspace = 0x08, KeyTab = 0x09, KeyEnter = 0x0D, KeyShift = 0x10, KeyControl = 0x11,
  KeyEscape = 0x1B, KeySpace = 0x20, KeyPageUp = 0x21, KeyPageDown = 0x22, KeyEnd = 0x23, KeyHome = 0x24,
  KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27, KeyDown = 0x28, KeyDelete = 0x2E,
  Key0 = 0x30, KeyA = 0x41, KeyQ = 0x51, KeyF1 = 0x70,
  KeyAction = 0x86,        // the device's action key (Space, keypad Enter)
  KeyAppButton1 = 0xC1,    // hardware application buttons 1-4: 0xC1-0xC4 (F9-F12)
};
// Modifier bits (hot keys, accelerators, Message::Modifiers).
enum KeyModifier : uint32_t { ModAlt = 0x1, ModControl = 0x2, ModShift = 0x4, ModWindows = 0x8 };
// Key data: bits 0-15 repeat count, 16-23 scan code, bit 30 set for an
// auto-repeated key. Plain keys (direction pad, Enter) carry no scan code,
// so their key data stays at or below 0x1FFFF; the action key carries one.
constexpr uint32_t kKeyRepeatBit = 1u << 30;
constexpr uint32_t MakeKeyData(uint32_t scanCode, bool repeat) {
  return 1u | ((scanCode & 0xFF) << 16) | (repeat ? kKeyRepeatBit : 0u);
}
constexpr uint32_t kActionScanCode = 0x1C;

enum PenKeys : uint32_t { PenTouching = 0x1 };

// --- typed helper records -----------------------------------------------------------
struct NotifyHeader {
  WindowHandle From = kNoWindow;
  int FromId = 0;
  int Code = 0;  // the control class's notification code
};

enum OwnerDrawAction : uint32_t { DrawEntire = 0x1, DrawSelectChange = 0x2, DrawFocusChange = 0x4 };
enum OwnerDrawState : uint32_t {
  ItemSelected = 0x1, ItemGreyed = 0x2, ItemDisabled = 0x4, ItemChecked = 0x8, ItemFocused = 0x10,
};
enum OwnerDrawKind : uint32_t { OwnerDrawButton = 1, OwnerDrawStatic = 2, OwnerDrawListView = 3, OwnerDrawMenu = 4 };
struct OwnerDrawItem {
  OwnerDrawKind Kind = OwnerDrawButton;
  int ControlId = 0;
  int ItemIndex = 0;
  uint32_t Action = DrawEntire;   // OwnerDrawAction bits
  uint32_t State = 0;             // OwnerDrawState bits
  WindowHandle Control = kNoWindow;
  DrawContext* Context = nullptr;
  Rect ItemRect;                  // in the control's client coordinates
  intptr_t ItemData = 0;
};

struct HelpInfo {
  WindowHandle Window = kNoWindow;  // the window (or control) help is asked for
  int ControlId = 0;
  Point ScreenPoint;
};

// The help request of F1: sends `window` MsgHelp about itself (its id, the
// pen's last point); the default procedure passes it on to the parent, so
// it reaches the dialog or window around a control that does not answer it.
intptr_t SendHelpRequest(WindowHandle window);

template <class T>
inline T* ParamRecord(intptr_t lParam) { return reinterpret_cast<T*>(lParam); }
template <class T>
inline intptr_t RecordParam(T* record) { return reinterpret_cast<intptr_t>(record); }

// --- the message record --------------------------------------------------------------
struct Message {
  WindowHandle Window = kNoWindow;
  uint32_t Code = MsgNone;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  uint32_t Time = 0;       // tick count when it was queued
  Point ScreenPoint;       // the pen's last screen point when it was queued
  uint32_t Modifiers = 0;  // KeyModifier bits held when it was queued (input)
};

constexpr size_t kMaxQueuedMessages = 4096;
// The longest a nested pump sleeps when nothing is pending.
constexpr uint32_t kIdleWaitMaxMs = 4;

// --- send and post ------------------------------------------------------------------
// Posting to 0 queues a message for the loop itself. False when the window is
// dead or the queue is full.
bool PostWindowMessage(WindowHandle window, uint32_t code, uintptr_t wParam, intptr_t lParam);
intptr_t SendWindowMessage(WindowHandle window, uint32_t code, uintptr_t wParam, intptr_t lParam);
// Sets the sticky quit flag (the first exit code stays).
void PostQuit(int exitCode);
bool IsQuitPending();

// --- taking and dispatching --------------------------------------------------------------
// Takes the next message without waiting and without taking quit; false when
// nothing is pending.
bool TakeMessage(Message* out);
// The top-level loop's get-message: waits (presenting the screen first) until
// a message or the quit flag is there. 1 with a message; 0 for quit (the flag
// is consumed, the exit code is in out->WParam); -1 when nothing can ever
// arrive (the headless backend has no timer, no input and no idle script).
int GetNextMessage(Message* out);
// For key down messages of Enter, Escape, Tab and Backspace posts the
// character message; true when it posted one.
bool TranslateKeyMessage(const Message& m);
// Calls the procedure (or the timer's callback); 0 for a dead window.
intptr_t DispatchMessageRecord(const Message& m);
// The pump under the shell's PumpOneMessage (which every wait, animation and
// dialog loop calls): takes, translates and dispatches one message and
// returns 1; never blocks
// and never takes quit. With nothing pending it presents the screen if it
// changed, sleeps until the next input or timer (kIdleWaitMaxMs at most; the
// headless backend's virtual clock jumps instead) and returns 0.
int PumpNextMessage();
size_t CountQueuedMessages();

// --- hot keys -----------------------------------------------------------------------
// A key with exactly these modifiers goes to `window` as MsgHotKey with the
// id instead of to the focus. False when the key is taken by another hot key,
// the id is in use on that window, or the window is dead.
bool RegisterHotKeyBinding(WindowHandle window, int id, uint32_t modifiers, uint32_t key);
bool UnregisterHotKeyBinding(WindowHandle window, int id);

// --- accelerator tables -------------------------------------------------------------
struct AcceleratorEntry {
  uint16_t Modifiers = 0;  // ModControl, ModShift, ModAlt
  uint16_t Key = 0;
  uint16_t Command = 0;
};
struct AcceleratorTable {
  std::vector<AcceleratorEntry> Entries;
};
// The resource form (ResAccelerators): uint32 count, then count entries of
// three uint16 (modifiers, key, command), little-endian. False (and an
// empty table) when the data does not hold what the count says.
constexpr uint32_t kMaxAcceleratorEntries = 256;
bool LoadAcceleratorTable(const uint8_t* data, size_t size, AcceleratorTable* table);
std::vector<uint8_t> BuildAcceleratorData(const AcceleratorTable& table);
// When m is a key down that matches an entry, sends `target` MsgCommand with
// the entry's command and CommandFromAccelerator, and returns true.
bool TranslateAcceleratorKey(WindowHandle target, const AcceleratorTable& table, const Message& m);
