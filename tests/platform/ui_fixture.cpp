// The fixture of the dialog and control tests (tests/platform/ui_fixture.h).
#include "tests/platform/ui_fixture.h"

#include <deque>

#include "platform/backend_headless.h"
#include "platform/control_state.h"
#include "platform/listview.h"

// Carries the dialog tests: input helpers feed the queue and drain it, RecordingDialogProcedure
// notes commands and notifications in Dialogs, and EventsOf picks them out again. Scripted steps
// take another path, since the headless backend runs them from its idle script through
// RunNextStep. Dialogs and Steps outlive a test object, so both are emptied before and after each
// test.
DialogLog Dialogs;

namespace {

std::deque<std::function<void()>> Steps;

bool RunNextStep(void*) {
  if (Steps.empty()) return false;
  // The step leaves the queue before it runs. It may open another modal loop, whose idle moments
  // call this function again and must find the next step, not this one.
  auto step = std::move(Steps.front());
  Steps.pop_front();
  step();
  return true;
}

}  // namespace

intptr_t RecordingDialogProcedure(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (Dialogs.Hook) {
    // Calling a copy lets a hook assign Dialogs.Hook without destroying the function that is
    // running.
    auto hook = Dialogs.Hook;
    intptr_t result = 0;
    if (hook(dialog, message, wParam, lParam, &result)) return result;
  }
  if (message == MsgCommand) {
    Dialogs.Events.push_back({MsgCommand, static_cast<int>(LowHalf(wParam)), static_cast<int>(HighHalf(wParam)), -1});
  } else if (message == MsgNotify) {
    // Each notification record starts with this header, and its code decides which longer record
    // may be read from the same address.
    const auto* h = ParamRecord<const NotifyHeader>(lParam);
    int item = -1;
    if (h->Code == ListViewNotifyClick || h->Code == ListViewNotifyDoubleClick)
      item = ParamRecord<const NotifyListViewActivate>(lParam)->Item;
    if (h->Code == ListViewNotifyItemChanged) item = ParamRecord<const NotifyListView>(lParam)->Item;
    // Requests for row text are left out of the events; a test that cares about them can use the
    // hook.
    if (h->Code != ListViewNotifyGetText) Dialogs.Events.push_back({MsgNotify, h->FromId, h->Code, item});
  }
  return 0;
}

void UiTest::SetUp() {
  WindowTest::SetUp();
  DropAllControlStates();
  Dialogs = DialogLog{};
  Steps.clear();
  // This has to follow WindowTest::SetUp, which sets the idle script to null.
  SetHeadlessIdleScript(RunNextStep, nullptr);
}

void UiTest::TearDown() {
  // Hooks and steps may refer to locals of a test body that has ended, so they go before the
  // windows are torn down.
  Dialogs = DialogLog{};
  Steps.clear();
  SetHeadlessIdleScript(nullptr, nullptr);
  WindowTest::TearDown();
  DropAllControlStates();
}

DialogControlTemplate UiTest::Control(std::u16string_view className, int id, std::u16string_view text, int x, int y,
                                      int w, int h, uint32_t style) {
  DialogControlTemplate c;
  c.ClassName = std::u16string(className);
  c.Id = id;
  c.Text = std::u16string(text);
  c.X = x, c.Y = y, c.Width = w, c.Height = h;
  c.Style = StyleChild | StyleVisible | style;
  return c;
}

WindowHandle UiTest::MakeDialog(std::vector<DialogControlTemplate> controls, uint32_t style) {
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible | style;
  t.Width = 160, t.Height = 150;
  t.Caption = u"Test";
  t.Controls = std::move(controls);
  WindowHandle d = CreateDialogFromTemplate(t, kNoWindow, RecordingDialogProcedure, 0);
  // Handles what creation has queued, so a test starts with a settled dialog.
  Drain();
  return d;
}

void UiTest::Tap(WindowHandle w) {
  Rect r = GetWindowScreenRect(w);
  InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  Drain();
}

void UiTest::TapAt(WindowHandle w, int x, int y) {
  Point p = ClientToScreen(w, Point{x, y});
  InputTap(p.X, p.Y);
  Drain();
}

void UiTest::Key(uint32_t key, uint32_t modifiers) {
  InputKeyPress(key, modifiers);
  Drain();
}

void UiTest::Type(std::u16string_view text) {
  InputText(text);
  Drain();
}

std::vector<DialogEvent> UiTest::EventsOf(uint32_t code, int id) const {
  std::vector<DialogEvent> out;
  // A negative id matches events from all controls.
  for (const DialogEvent& e : Dialogs.Events)
    if (e.Code == code && (id < 0 || e.Id == id)) out.push_back(e);
  return out;
}

void UiTest::Script(std::vector<std::function<void()>> steps) {
  Steps.clear();
  for (auto& s : steps) Steps.push_back(std::move(s));
}

int UiTest::StepsLeft() const { return static_cast<int>(Steps.size()); }
