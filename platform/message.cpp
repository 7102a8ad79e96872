// The message queue of the user-interface thread: posting and sending, the
// order in which messages are taken, the sticky quit flag, the pump and the
// top-level get-message, hot keys and accelerator tables.
#include "platform/message.h"

#include <array>
#include <deque>

#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/window_internal.h"

namespace {

// Quit is kept apart from Posted so that it has no place in the message order: work already queued
// still comes out first. QuitCode means something only while QuitPending is set.
struct QueueState {
  std::deque<Message> Posted;
  bool QuitPending = false;
  int QuitCode = 0;
};
QueueState Queue;

// One slot of the fixed table. A used slot can outlive its window until it is purged or reclaimed
// by a registration, so lookups check the window as well.
struct HotKeyRecord {
  bool Used = false;
  WindowHandle Window = kNoWindow;
  int Id = 0;
  uint32_t Modifiers = 0;
  uint32_t Key = 0;
};
constexpr int kMaxHotKeys = 32;
std::array<HotKeyRecord, kMaxHotKeys> HotKeys;

// Posted and input messages, then (for the top-level loop) quit, then
// paints, then timers.
bool TakeNext(Message* out, bool allowQuit, bool* quit) {
  // Input is gathered before the queue is looked at, so it ranks ahead of a waiting quit, paint or
  // timer.
  PollScreenInput();
  while (!Queue.Posted.empty()) {
    Message m = Queue.Posted.front();
    Queue.Posted.pop_front();
    // Messages for window 0 belong to the loop itself and skip the liveness test.
    if (m.Window != kNoWindow && !FindWindowRecord(m.Window)) continue;  // its window died
    // Routing gets a pointer and may change the message; on false the message is dropped and the
    // next one is tried.
    if (!RouteInputMessageOnDelivery(&m)) continue;
    *out = m;
    return true;
  }
  // Reached only with Posted empty. With allowQuit false the flag stays set and paints and timers
  // are still served.
  if (allowQuit && Queue.QuitPending) {
    *quit = true;
    return false;
  }
  if (TakePaintMessage(out)) return true;
  // Timers are collected last, so a steady flow of posted messages or paints holds them back.
  CollectDueTimers(GetTickCount32());
  return TakeTimerMessage(out);
}

// Presents first, so that what was drawn is visible during the sleep. The deadline counts only
// when haveTimer is true.
bool WaitForNextEvent(bool nested) {
  PresentScreenIfChanged();
  uint32_t deadline = 0;
  bool haveTimer = NextTimerDeadline(&deadline);
  return WaitForScreenInput(haveTimer, deadline, nested);
}

}  // namespace

// --- send and post ----------------------------------------------------------------------------

Message MakeQueuedMessage(WindowHandle h, uint32_t code, uintptr_t wParam, intptr_t lParam) {
  Message m;
  m.Window = h;
  m.Code = code;
  m.WParam = wParam;
  m.LParam = lParam;
  m.Time = GetTickCount32();
  m.ScreenPoint = LastPenPoint();
  m.Modifiers = CurrentKeyModifiers();
  return m;
}

// The limit is tested before the push, so the post that finds kMaxQueuedMessages entries waiting
// is refused.
bool PostWindowMessage(WindowHandle h, uint32_t code, uintptr_t wParam, intptr_t lParam) {
  if (h != kNoWindow && !FindWindowRecord(h)) return false;
  if (Queue.Posted.size() >= kMaxQueuedMessages) return false;
  Queue.Posted.push_back(MakeQueuedMessage(h, code, wParam, lParam));
  return true;
}

// Only the last entry is merged, and only for the same window, so the order around it holds: down,
// move, move, up is queued as down, move, up. With a full queue the input is dropped without
// notice.
void QueueInputMessage(const Message& m) {
  if (m.Code == MsgPenMove && !Queue.Posted.empty()) {
    Message& last = Queue.Posted.back();
    if (last.Code == MsgPenMove && last.Window == m.Window) {
      last = m;  // a burst of moves keeps only its latest point
      return;
    }
  }
  if (Queue.Posted.size() < kMaxQueuedMessages) Queue.Posted.push_back(m);
}

// Runs the procedure before returning, and so ahead of everything still waiting in the queue.
intptr_t SendWindowMessage(WindowHandle h, uint32_t code, uintptr_t wParam, intptr_t lParam) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return 0;
  return CallProcedureGuarded(h, w->Procedure, code, wParam, lParam);
}

// PostQuit(1) followed by PostQuit(2) leaves code 1. Once GetNextMessage has consumed the flag,
// the next call sets a new code.
void PostQuit(int exitCode) {
  if (!Queue.QuitPending) Queue.QuitCode = exitCode;
  Queue.QuitPending = true;
}

bool IsQuitPending() { return Queue.QuitPending; }

size_t CountQueuedMessages() { return Queue.Posted.size(); }

void ResetMessageQueue() {
  Queue.Posted.clear();
  Queue.QuitPending = false;
  Queue.QuitCode = 0;
}

// --- taking and dispatching ---------------------------------------------------------------------

bool TakeMessage(Message* out) {
  bool quit = false;
  return TakeNext(out, false, &quit);
}

int GetNextMessage(Message* out) {
  for (;;) {
    bool quit = false;
    if (TakeNext(out, true, &quit)) return 1;
    if (quit) {
      *out = Message{};
      out->Code = MsgQuit;
      out->WParam = static_cast<uintptr_t>(Queue.QuitCode);
      // Clearing the flag makes quit come out once; a later call waits for messages again.
      Queue.QuitPending = false;
      Queue.QuitCode = 0;
      return 0;
    }
    // Waking up does not promise a message, so the loop goes round and asks TakeNext again.
    if (!WaitForNextEvent(false)) return -1;
  }
}

// The four key codes equal their control characters (Enter 0x0D, Escape 0x1B, Tab 0x09, Backspace
// 0x08), so WParam carries over unchanged. True does not mean the key is used up: the key down is
// still to be dispatched.
bool TranslateKeyMessage(const Message& m) {
  if (m.Code != MsgKeyDown) return false;
  switch (m.WParam) {
    case KeyEnter:
    case KeyEscape:
    case KeyTab:
    case KeyBackspace:
      break;
    default:
      return false;
  }
  Message c = m;
  c.Code = MsgCharacter;
  // The character is the very next message, before any later input.
  Queue.Posted.push_front(c);
  return true;
}

intptr_t DispatchMessageRecord(const Message& m) {
  WindowRecord* w = FindWindowRecord(m.Window);
  if (!w) return 0;
  if (m.Code == MsgTimer) {
    // The callback comes from the timer table, never from the message.
    if (TimerCallback cb = FindTimerCallback(m.Window, static_cast<uint32_t>(m.WParam))) {
      // A timer with a callback ends here and its window procedure sees nothing; one without goes
      // on as a plain MsgTimer.
      cb(m.Window, static_cast<uint32_t>(m.WParam), m.Time);
      return 0;
    }
  }
  return CallProcedureGuarded(m.Window, w->Procedure, m.Code, m.WParam, m.LParam);
}

int PumpNextMessage() {
  Message m;
  bool quit = false;
  if (TakeNext(&m, false, &quit)) {
    // Translation comes before dispatch, so the character is already at the front if the key
    // handler runs a nested pump or posts messages of its own.
    TranslateKeyMessage(m);
    DispatchMessageRecord(m);
    return 1;
  }
  // Whatever ended the sleep is left for the next call; this one returns 0 either way.
  WaitForNextEvent(true);
  return 0;
}

// --- hot keys ---------------------------------------------------------------------------------------

bool RegisterHotKeyBinding(WindowHandle h, int id, uint32_t modifiers, uint32_t key) {
  if (!FindWindowRecord(h)) return false;
  HotKeyRecord* free = nullptr;
  for (HotKeyRecord& r : HotKeys) {
    if (!r.Used) {
      // The scan goes on after a free slot is found, because a conflicting hot key may sit further
      // along.
      if (!free) free = &r;
      continue;
    }
    // Slots of dead windows are reclaimed on the way, so their keys no longer block a new
    // registration.
    if (!FindWindowRecord(r.Window)) {
      r = HotKeyRecord{};
      if (!free) free = &r;
      continue;
    }
    if ((r.Modifiers == modifiers && r.Key == key) || (r.Window == h && r.Id == id)) return false;
  }
  if (!free) return false;
  *free = HotKeyRecord{true, h, id, modifiers, key};
  return true;
}

// Stopping at the first match is enough: registration refuses a second record with the same window
// and id.
bool UnregisterHotKeyBinding(WindowHandle h, int id) {
  for (HotKeyRecord& r : HotKeys) {
    if (r.Used && r.Window == h && r.Id == id) {
      r = HotKeyRecord{};
      return true;
    }
  }
  return false;
}

// Modifiers must match as a whole: a hot key on Control does not answer Control+Shift.
bool FindHotKey(uint32_t modifiers, uint32_t key, WindowHandle* window, int* id) {
  for (const HotKeyRecord& r : HotKeys) {
    if (r.Used && r.Modifiers == modifiers && r.Key == key && FindWindowRecord(r.Window)) {
      *window = r.Window;
      *id = r.Id;
      return true;
    }
  }
  return false;
}

// Clears every slot of the window, since one window may hold several ids.
void PurgeWindowHotKeys(WindowHandle h) {
  for (HotKeyRecord& r : HotKeys) {
    if (r.Used && r.Window == h) r = HotKeyRecord{};
  }
}

void ResetHotKeys() { HotKeys = {}; }

// --- accelerator tables ---------------------------------------------------------------------------

namespace {
// Reading byte by byte works at any alignment and on any host byte order. The casts come before
// the shifts so that the top byte is not shifted into the sign of an int.
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Bits outside this mask are ignored in the table and in the key alike, so Control with ModWindows
// held still matches a Control entry.
constexpr uint16_t kAcceleratorModifiers = ModControl | ModShift | ModAlt;
}  // namespace

// The table is emptied before the checks, so a failure leaves no old entries. Two entries need 4 +
// 2 * 6 = 16 bytes; longer data is accepted and the rest ignored. The size < 4 test must come
// first, or size - 4 would wrap.
bool LoadAcceleratorTable(const uint8_t* data, size_t size, AcceleratorTable* table) {
  if (!table) return false;
  table->Entries.clear();
  if (!data || size < 4) return false;
  uint32_t count = GetU32(data);
  if (count > kMaxAcceleratorEntries || size - 4 < static_cast<size_t>(count) * 6) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* p = data + 4 + i * 6;
    AcceleratorEntry e;
    e.Modifiers = GetU16(p) & kAcceleratorModifiers;
    e.Key = GetU16(p + 2);
    e.Command = GetU16(p + 4);
    table->Entries.push_back(e);
  }
  return true;
}

std::vector<uint8_t> BuildAcceleratorData(const AcceleratorTable& table) {
  std::vector<uint8_t> out;
  uint32_t count = static_cast<uint32_t>(table.Entries.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(count >> (8 * i)));
  for (const AcceleratorEntry& e : table.Entries) {
    PutU16(out, e.Modifiers);
    PutU16(out, e.Key);
    PutU16(out, e.Command);
  }
  return out;
}

// With duplicate entries the first one wins. The result is true whatever the target answers to the
// command.
bool TranslateAcceleratorKey(WindowHandle target, const AcceleratorTable& table, const Message& m) {
  if (m.Code != MsgKeyDown || !FindWindowRecord(target)) return false;
  uint32_t mods = m.Modifiers & kAcceleratorModifiers;
  for (const AcceleratorEntry& e : table.Entries) {
    if (e.Key == m.WParam && e.Modifiers == mods) {
      SendWindowMessage(target, MsgCommand, MakeParam(e.Command, CommandFromAccelerator), 0);
      return true;
    }
  }
  return false;
}
