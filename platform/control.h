// The standard controls: buttons, statics, edits, combo boxes, list boxes,
// scroll bars and up-downs (the report list view: platform/listview.h).
// Each is a window class with its own procedure; its state lives in a record
// kept by handle (platform/control_state.h), so a dialog procedure may
// subclass a control (SetWindowProcedure) and call the old procedure, and a
// control destroyed inside its own handler stays valid until it returns.
//
// A control talks to its parent: MsgCommand with MakeParam(id, code) and the
// control as lParam for the codes below, MsgVScroll for scroll bars and
// up-downs, MsgNotify for up-down changes, MsgOwnerDraw for owner-drawn
// buttons and statics, MsgControlColour for statics (a returned brush fills
// the background; the context's text colour is used for the text).
//
// Keys a control does not take itself (Enter, Escape, Tab, F1, and the
// arrows for buttons) go to the dialog manager of the dialog it lives in
// (platform/dialog.h), which asks the focus control and its dialog with
// MsgDialogCode first. F1 outside a dialog sends the help request to the
// control, which passes it up to its parent.
//
// The controls are drawn plainly in the system colours with the dialog's
// font (Tahoma -11 unless the dialog sets another).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/message.h"
#include "platform/window.h"

struct Font;
struct Surface;

// Registers every control class (and the dialog class). Dialog and sheet
// creation call it; a program that makes a control itself with
// CreateWindowRecord calls it first. Safe to call again (also after
// ResetWindowSystem).
void RegisterControlClasses();

// --- style bits (the low 16 bits: the class's own) -----------------------------
// Buttons
constexpr uint32_t ButtonPush = 0x0;
constexpr uint32_t ButtonDefault = 0x1;
constexpr uint32_t ButtonCheckBox = 0x2;
constexpr uint32_t ButtonAutoCheckBox = 0x3;
constexpr uint32_t ButtonRadio = 0x4;
constexpr uint32_t ButtonThreeState = 0x5;
constexpr uint32_t ButtonAutoThreeState = 0x6;
constexpr uint32_t ButtonGroupBox = 0x7;
constexpr uint32_t ButtonAutoRadio = 0x9;
constexpr uint32_t ButtonOwnerDraw = 0xB;
constexpr uint32_t ButtonKindMask = 0xF;
constexpr uint32_t ButtonPushLike = 0x1000; // a check box drawn as a push button
// Statics
constexpr uint32_t StaticLeft = 0x0;
constexpr uint32_t StaticCentre = 0x1;
constexpr uint32_t StaticRight = 0x2;
constexpr uint32_t StaticOwnerDraw = 0xD;
constexpr uint32_t StaticPicture = 0xE;
constexpr uint32_t StaticKindMask = 0x1F;
constexpr uint32_t StaticNotify = 0x100; // taps are reported (StaticClicked)
constexpr uint32_t StaticCentreImage = 0x200; // the picture is centred, not stretched
constexpr uint32_t StaticSunken = 0x1000;
// Edits
constexpr uint32_t EditLeft = 0x0;
constexpr uint32_t EditCentre = 0x1;
constexpr uint32_t EditRight = 0x2;
constexpr uint32_t EditMultiLine = 0x4;
constexpr uint32_t EditAutoScroll = 0x80;
constexpr uint32_t EditReadOnly = 0x800;
constexpr uint32_t EditNumber = 0x2000;
// Combo boxes
constexpr uint32_t ComboDropDown = 0x2;
constexpr uint32_t ComboDropDownList = 0x3;
constexpr uint32_t ComboKindMask = 0x3;
constexpr uint32_t ComboSort = 0x100;
// List boxes
constexpr uint32_t ListBoxNotify = 0x1;
constexpr uint32_t ListBoxSort = 0x2;
// Scroll bars
constexpr uint32_t ScrollBarHorizontal = 0x0;
constexpr uint32_t ScrollBarVertical = 0x1;
// Up-downs
constexpr uint32_t UpDownWrap = 0x1;
constexpr uint32_t UpDownSetBuddyNumber = 0x2;
constexpr uint32_t UpDownAlignRight = 0x4;
constexpr uint32_t UpDownAutoBuddy = 0x10;
constexpr uint32_t UpDownArrowKeys = 0x20;
constexpr uint32_t UpDownNoThousands = 0x80;

// --- notification codes (high half of MsgCommand's wParam) ------------------------
enum ControlNotifyCode : uint32_t {
  ButtonClicked = 0,
  StaticClicked = 0,
  EditChanged = 0x300, EditSetFocus = 0x100, EditKillFocus = 0x200,
  ListSelChange = 1, ListDoubleClick = 2,
  ComboSelChange = 1, ComboDoubleClick = 2, ComboSetFocus = 3, ComboKillFocus = 4, ComboEditChange = 5,
  ComboDropDownOpened = 7, ComboCloseUp = 8, ComboSelEndOk = 9, ComboSelEndCancel = 10,
};

// Check states of check boxes and radio buttons.
enum CheckState : int { Unchecked = 0, Checked = 1, Indeterminate = 2 };

// A text buffer handed to a get-text message: at most Cap - 1 characters and a
// terminator are written.
struct TextBuffer {
  char16_t* Data = nullptr;
  size_t Cap = 0;
};

constexpr intptr_t kListError = -1;

// --- messages -------------------------------------------------------------------------
enum ControlMessage : uint32_t {
  // Every control: font of the text (lParam Font*, owned by the caller; null
  // the default); wParam 1 repaints.
  CtlSetFont = 0x0400, CtlGetFont = 0x0401,
  // Every control: its window text was set from outside (SetDialogItemText
  // sends it); edits notify EditChanged.
  CtlTextChanged = 0x0402,
  // Buttons.
  ButtonGetCheck = 0x0410,   // -> CheckState
  ButtonSetCheck = 0x0411,   // wParam CheckState
  ButtonClick = 0x0412,      // pressed from code: a pen down and up sent through the button's
                             // current procedure, so it ends released; the parent gets ButtonClicked
  ButtonSetStyleMsg = 0x0413,// wParam the new class style bits; lParam 1 repaints
  ButtonGetState = 0x0414,   // -> 1 while held down
  // Statics.
  StaticSetImage = 0x0420,   // lParam const Surface* (not owned); returns the old one
  StaticGetImage = 0x0421,
  // Edits.
  EditLimitText = 0x0430,    // wParam the most characters (0: the largest)
  EditGetLimit = 0x0431,
  EditSetSelection = 0x0432, // wParam start, lParam end (-1: the end)
  EditGetSelection = 0x0433, // -> MakeParam(start, end)
  EditGetLineCount = 0x0434,
  EditGetFirstLine = 0x0435,
  EditScrollLines = 0x0436,  // wParam 0, lParam lines (negative: up)
  EditSetReadOnly = 0x0437,  // wParam 1 read-only
  EditReplaceSelection = 0x0438, // lParam const char16_t* (terminated)
  // List boxes and combo boxes (the same codes for both).
  ListAddString = 0x0440,    // lParam const char16_t* -> index or kListError
  ListInsertString = 0x0441, // wParam index (-1 the end), lParam text -> index
  ListDeleteString = 0x0442, // wParam index -> items left or kListError
  ListResetContent = 0x0443,
  ListGetCount = 0x0444,
  ListGetCurSel = 0x0445,    // -> index or kListError
  ListSetCurSel = 0x0446,    // wParam index (-1 none) -> index or kListError
  ListGetItemData = 0x0447,  // wParam index -> value or kListError
  ListSetItemData = 0x0448,  // wParam index, lParam value
  ListGetText = 0x0449,      // wParam index, lParam TextBuffer* -> length or kListError
  ListGetTextLength = 0x044A,
  ListFindExact = 0x044B,    // wParam start after (-1 from the top), lParam text -> index
  ListGetTopIndex = 0x044C,
  ListSetTopIndex = 0x044D,
  ComboShowDropDown = 0x0450,  // wParam 1 open, 0 close
  ComboGetDroppedState = 0x0451,
  ComboLimitText = 0x0452,
  // Scroll bars.
  ScrollSetInfo = 0x0460,    // lParam const ScrollInfo*; wParam 1 repaints -> position
  ScrollGetInfo = 0x0461,    // lParam ScrollInfo*
  ScrollSetPos = 0x0462,     // wParam position -> old position
  ScrollGetPos = 0x0463,
  // Up-downs.
  UpDownSetRange = 0x0470,   // wParam low, lParam high (either order)
  UpDownGetRange = 0x0471,   // -> MakeParam(high, low)
  UpDownSetPos = 0x0472,     // lParam position -> old position
  UpDownGetPos = 0x0473,
  UpDownSetBuddy = 0x0474,   // wParam the buddy window -> the old one
  UpDownGetBuddy = 0x0475,
  UpDownSetAccel = 0x0476,   // wParam count, lParam const UpDownAccel*
};

struct ScrollInfo {
  enum : uint32_t { MaskRange = 1, MaskPage = 2, MaskPosition = 4, MaskAll = 7 };
  uint32_t Mask = MaskAll;
  int Min = 0, Max = 100;
  int Page = 0;      // 0: no thumb size
  int Pos = 0;
  int TrackPos = 0;  // filled by ScrollGetInfo
};

// Up-down acceleration: after Seconds of holding, each step is Increment.
struct UpDownAccel {
  uint32_t Seconds = 0;
  uint32_t Increment = 1;
};
constexpr int kMaxUpDownAccels = 8;
constexpr int kUpDownDeltaPos = -722;  // MsgNotify code: NotifyUpDown; return non-zero to refuse
struct NotifyUpDown {
  NotifyHeader Header;
  int Pos = 0;    // the position before the change
  int Delta = 0;  // the proposed change
};

// --- typed helpers (each sends the message above) -------------------------------------
int GetCheckState(WindowHandle button);
void SetCheckState(WindowHandle button, int state);
intptr_t ListAdd(WindowHandle list, std::u16string_view text);  // list box or combo box
intptr_t ListCount(WindowHandle list);
intptr_t ListSelection(WindowHandle list);
intptr_t ListSelect(WindowHandle list, intptr_t index);
intptr_t ListItemData(WindowHandle list, intptr_t index);
bool SetListItemData(WindowHandle list, intptr_t index, intptr_t value);
std::u16string ListText(WindowHandle list, intptr_t index);

// --- drawing helpers the controls share -------------------------------------------------
// The font a control draws with (its own, else the dialog's, else the default).
Font* ControlFont(WindowHandle control);
// Sizes used by the controls at 240 pixels.
constexpr int kCheckBoxSize = 13;
constexpr int kScrollBarWidth = 13;
constexpr int kControlRowHeight = 17;
