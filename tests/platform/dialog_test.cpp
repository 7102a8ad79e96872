// Dialogs from templates and the dialog manager: creation with the init
// parameter, dialog units, Enter, Escape and Tab, item text and numbers,
// modal running, templates with bad controls.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/listview.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "tests/platform/ui_fixture.h"

namespace {

// Gives these tests a suite name of their own; the set-up and the recording come unchanged from
// UiTest.
class DialogTest : public UiTest {};

// Builds one control entry. Child and visible are added here, so callers pass only the extra style
// bits. Position and size are in dialog units, not pixels, and the texts are copied, so the views
// need not outlive the call.
DialogControlTemplate Item(std::u16string_view c, int id, std::u16string_view t, int x, int y, int w, int h, uint32_t style) {
  DialogControlTemplate d;
  d.ClassName = std::u16string(c);
  d.Id = id;
  d.Text = std::u16string(t);
  d.X = x, d.Y = y, d.Width = w, d.Height = h;
  d.Style = StyleChild | StyleVisible | style;
  return d;
}

// The order of the list matters: it is the Tab order, and 100 comes first, so it gets the first
// focus. OK is the only button with the default style. All four rectangles fit the 100 by 80
// dialogs used below.
std::vector<DialogControlTemplate> OkCancelAndEdit() {
  return {Item(kEditClass, 100, u"12", 10, 10, 60, 12, StyleTabStop),
          Item(kEditClass, 101, u"", 10, 30, 60, 12, StyleTabStop),
          Item(kButtonClass, IDOK, u"OK", 10, 60, 40, 14, StyleTabStop | ButtonDefault),
          Item(kButtonClass, IDCANCEL, u"Cancel", 60, 60, 40, 14, StyleTabStop)};
}

}  // namespace

TEST_F(DialogTest, InitDialogGetsTheParameterAndTheFirstTabStop) {
  intptr_t seen = 0;
  WindowHandle firstSeen = kNoWindow;
  // Has to be set before the dialog is made, because the init message arrives during creation. The
  // hook answers that one message and returns false for the others.
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t w, intptr_t l, intptr_t* r) {
    if (m != MsgInitDialog) return false;
    seen = l;
    // The message carries the control about to get the focus in w and the creation parameter in l.
    firstSeen = static_cast<WindowHandle>(w);
    *r = 1;
    return true;
  };
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.Width = 100, t.Height = 80;
  t.Controls = OkCancelAndEdit();
  WindowHandle d = CreateDialogFromTemplate(t, kNoWindow, RecordingDialogProcedure, 4711);
  ASSERT_NE(d, kNoWindow);
  EXPECT_EQ(seen, 4711);
  EXPECT_EQ(firstSeen, GetDialogItem(d, 100));
  // The init message was answered with 1, and the focus then really went to the control it had
  // named.
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, 100));
  EXPECT_TRUE(IsDialogWindow(d));
}

TEST_F(DialogTest, DialogUnitsFollowTheFontsBaseUnits) {
  WindowHandle d = MakeDialog(OkCancelAndEdit());
  int bx = 0, by = 0;
  ASSERT_TRUE(GetDialogBaseUnits(d, &bx, &by));
  EXPECT_EQ(by, 13);  // Tahoma 8 is a 13-pixel line
  EXPECT_GE(bx, 4);
  EXPECT_LE(bx, 8);
  // Four units across and eight down make exactly one base unit each way, so the mapped corner
  // must equal bx and by.
  Rect r{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(d, &r));
  EXPECT_EQ(r.Right, bx);
  EXPECT_EQ(r.Bottom, by);
  Rect edit = GetWindowFrame(GetDialogItem(d, 100));
  EXPECT_EQ(edit.Left, 10 * bx / 4);
  // Integer division drops the rest: with a by of 13, ten units down give 130 / 8 = 16 pixels.
  EXPECT_EQ(edit.Top, 10 * by / 8);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  WindowHandle d = MakeDialog(OkCancelAndEdit());
  // The focus is in an edit and not on a button, so Enter has to look for the default button.
  SetFocusWindow(GetDialogItem(d, 101));
  Key(KeyEnter);
  Key(KeyEscape);
  auto commands = EventsOf(MsgCommand);
  // Only the two button ids are collected, so other commands cannot disturb the check of their
  // order.
  std::vector<int> ids;
  for (auto& c : commands)
    if (c.Id == IDOK || c.Id == IDCANCEL) ids.push_back(c.Id);
  EXPECT_EQ(ids, (std::vector<int>{IDOK, IDCANCEL}));
  // Another default button takes Enter.
  Dialogs.Events.clear();
  // The template gave OK the default style. Moving the default must win over it, so Enter now
  // gives Cancel and no OK at all.
  SetDefaultDialogButton(d, IDCANCEL);
  Key(KeyEnter);
  ASSERT_FALSE(EventsOf(MsgCommand, IDCANCEL).empty());
  EXPECT_TRUE(EventsOf(MsgCommand, IDOK).empty());
}

// Enter and the action key on a focused button: a push button is pressed,
// an owner-drawn one (the message box's OK 2023, the claim dialog's
// buttons) leaves the key to the dialog's default command, so the dialog's
// own guards on command 1 see every Enter.
TEST_F(DialogTest, EnterOnAFocusedButtonFollowsItsKind) {
  struct Case {
    const char* Name;
    int Focus;
    uint32_t Key;
    int DefaultId;  // 0: none set
    int Command;
  };
  const Case cases[] = {
      {"Enter on an owner-drawn button", 2023, KeyEnter, 0, IDOK},
      {"action key on an owner-drawn button", 2023, KeyAction, 0, IDOK},
      {"owner-drawn, another default set", 2023, KeyEnter, 1000, 1000},
      {"Enter on a push button", 1000, KeyEnter, 0, 1000},
      {"action key on a push button", 1000, KeyAction, 0, 1000},
      {"Enter in an edit", 100, KeyEnter, 0, IDOK},
  };
  for (const Case& c : cases) {
    // None of these buttons has the default style, and no control has the id IDOK. With DefaultId
    // 0, Enter therefore falls back to a plain IDOK command that belongs to no button.
    WindowHandle d = MakeDialog({Item(kEditClass, 100, u"", 10, 10, 60, 12, StyleTabStop),
                                 Item(kButtonClass, 2023, u"", 10, 30, 40, 14, StyleTabStop | ButtonOwnerDraw),
                                 Item(kButtonClass, 1000, u"Second", 60, 30, 40, 14, StyleTabStop)});
    if (c.DefaultId != 0) SetDefaultDialogButton(d, c.DefaultId);
    SetFocusWindow(GetDialogItem(d, c.Focus));
    // Cleared after the focus is set, so commands from the set-up do not count. The comparison
    // below then demands exactly one command.
    Dialogs.Events.clear();
    Key(c.Key);
    std::vector<int> ids;
    for (const DialogEvent& e : EventsOf(MsgCommand)) ids.push_back(e.Id);
    EXPECT_EQ(ids, (std::vector<int>{c.Command})) << c.Name;
    DestroyWindowRecord(d);
  }
}

// Another window comes in front of a dialog and goes again (a sheet opened
// over a notice, then closed): the dialog is active again and its focus
// comes back, so Enter still reaches the button the player left it on.
TEST_F(DialogTest, TheFocusComesBackWhenTheDialogIsActiveAgain) {
  struct Case {
    const char* Name;
    bool Destroy;      // the window in front is closed (else the dialog is activated again)
    bool DisableLeft;  // the control that had the focus can no longer take it
    int Command;       // what Enter then gives
  };
  const Case cases[] = {
      {"the window in front is closed", true, false, 1000},
      {"the dialog is activated again", false, false, 1000},
      {"the focused control was disabled meanwhile", true, true, IDOK},
  };
  for (const Case& c : cases) {
    WindowHandle d = MakeDialog({Item(kEditClass, 100, u"", 10, 10, 60, 12, StyleTabStop),
                                 Item(kButtonClass, 1000, u"Second", 60, 30, 40, 14, StyleTabStop)});
    SetFocusWindow(GetDialogItem(d, 1000));
    // The new dialog becomes active on creation and takes the focus away from button 1000 of the
    // first one.
    WindowHandle front = MakeDialog({Item(kButtonClass, IDOK, u"OK", 10, 30, 40, 14, StyleTabStop)});
    ASSERT_EQ(GetActiveWindow(), front) << c.Name;
    // Done while the dialog is in the background, so the remembered control is no longer usable
    // when the focus is due back.
    if (c.DisableLeft) EnableWindowInput(GetDialogItem(d, 1000), false);
    if (c.Destroy) DestroyWindowRecord(front);
    else SetActiveWindow(d);
    // Lets queued messages run before the active window and the focus are checked.
    Drain();
    EXPECT_EQ(GetActiveWindow(), d) << c.Name;
    // With 1000 disabled the focus goes to the edit 100, the other tab stop. No default button is
    // set, so Enter there gives IDOK.
    EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, c.DisableLeft ? 100 : 1000)) << c.Name;
    Dialogs.Events.clear();
    Key(KeyEnter);
    std::vector<int> ids;
    for (const DialogEvent& e : EventsOf(MsgCommand)) ids.push_back(e.Id);
    EXPECT_EQ(ids, (std::vector<int>{c.Command})) << c.Name;
    // In the case without Destroy the front dialog is still alive behind d and would otherwise be
    // left over for the next round.
    if (IsWindowAlive(front)) DestroyWindowRecord(front);
    DestroyWindowRecord(d);
  }
}

TEST_F(DialogTest, ButtonsAnswerTheDialogCodeQueryByKind) {
  struct Case {
    uint32_t Kind;
    uint32_t Answer;
  };
  const Case cases[] = {
      {ButtonPush, DialogIsButton | DialogIsPlainButton},
      {ButtonDefault, DialogIsButton | DialogIsDefaultButton},
      {ButtonOwnerDraw, DialogIsButton},
      {ButtonAutoRadio, DialogIsButton | DialogIsRadio},
      {ButtonAutoCheckBox, DialogIsButton},
  };
  std::vector<DialogControlTemplate> items;
  // The index ties each control to its case: the third one, owner-drawn, gets id 502 at y 40. Rows
  // are 15 units apart and 14 high, so the buttons do not overlap.
  for (size_t i = 0; i < std::size(cases); ++i)
    items.push_back(Item(kButtonClass, 500 + static_cast<int>(i), u"b", 10, 10 + 15 * static_cast<int>(i), 40, 14,
                         StyleTabStop | cases[i].Kind));
  WindowHandle d = MakeDialog(items);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(static_cast<uint32_t>(SendDialogItemMessage(d, 500 + static_cast<int>(i), MsgDialogCode, KeyEnter, 0)),
              cases[i].Answer)
        << "kind " << cases[i].Kind;
}

// The dialog itself is asked which keys it wants (the message box that
// picks a tile asks for all keys; the limit-hands dialog answers 0x10): what
// it asks for is left to it, and its button bits never press the focus.
TEST_F(DialogTest, TheDialogIsAskedForTheKeysItWants) {
  struct Case {
    const char* Name;
    intptr_t Answer;
    bool ViaResult;  // answered with SetDialogResult rather than returned
    bool FocusOnDialog;
    uint32_t Key;
    std::vector<int> Commands;
  };
  const Case cases[] = {
      {"all keys: Enter stays", DialogWantsAllKeys, false, false, KeyEnter, {}},
      {"all keys: Escape stays", DialogWantsAllKeys, true, false, KeyEscape, {}},
      {"all keys, the dialog focused", DialogWantsAllKeys, false, true, KeyEnter, {}},
      {"Enter wanted", DialogWantsEnter, false, false, KeyEnter, {}},
      {"Enter wanted, Escape still cancels", DialogWantsEnter, false, false, KeyEscape, {IDCANCEL}},
      {"0x10: Enter is OK", DialogIsDefaultButton, false, false, KeyEnter, {IDOK}},
      {"nothing asked", 0, false, false, KeyEnter, {IDOK}},
  };
  for (const Case& c : cases) {
    // Refers to the loop's current case, so it is set anew in each round and removed before the
    // round ends. Only the key query is answered here.
    Dialogs.Hook = [&](WindowHandle dialog, uint32_t m, uintptr_t, intptr_t, intptr_t* r) {
      if (m != MsgDialogCode) return false;
      // A dialog can answer in two ways. Here the real answer is stored on the dialog and 0 is
      // returned, so a caller that looks only at the returned value would miss it.
      if (c.ViaResult) SetDialogResult(dialog, c.Answer);
      *r = c.ViaResult ? 0 : c.Answer;
      return true;
    };
    WindowHandle d = MakeDialog({Item(kEditClass, 100, u"", 10, 10, 60, 12, StyleTabStop),
                                 Item(kButtonClass, 1000, u"Push", 10, 30, 40, 14, StyleTabStop)});
    // With the dialog itself focused there is no control to ask, so the dialog's own answer has to
    // be enough to keep the key.
    SetFocusWindow(c.FocusOnDialog ? d : GetDialogItem(d, 100));
    Dialogs.Events.clear();
    Key(c.Key);
    std::vector<int> ids;
    for (const DialogEvent& e : EventsOf(MsgCommand)) ids.push_back(e.Id);
    EXPECT_EQ(ids, c.Commands) << c.Name;
    // Removed before the dialog is destroyed, so the hook no longer sees what its destruction
    // sends.
    Dialogs.Hook = nullptr;
    DestroyWindowRecord(d);
  }
}

// F1 reaches the dialog as the help request, about the control that has the
// focus, whichever control it is; outside a dialog it goes up to the parent.
TEST_F(DialogTest, F1AsksTheDialogForHelp) {
  struct Case {
    const char* Name;
    std::u16string_view Class;
    uint32_t Style;
  };
  const Case cases[] = {
      {"edit", kEditClass, 0},
      {"push button", kButtonClass, ButtonPush},
      {"owner-drawn button", kButtonClass, ButtonOwnerDraw},
      {"check box", kButtonClass, ButtonAutoCheckBox},
      {"list box", kListBoxClass, 0},
      {"drop-down list", kComboBoxClass, ComboDropDownList},
      {"list view", kListViewClass, 0},
      {"scroll bar", kScrollBarClass, ScrollBarVertical},
  };
  std::vector<HelpInfo> asked;
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t* r) {
    if (m != MsgHelp) return false;
    // The record is copied out, because the checks run after the message has been handled and the
    // pointer in l need not be valid by then.
    asked.push_back(*ParamRecord<const HelpInfo>(l));
    *r = 1;
    return true;
  };
  for (const Case& c : cases) {
    asked.clear();
    WindowHandle d = MakeDialog({Item(c.Class, 1040, u"x", 10, 10, 60, 40, StyleTabStop | c.Style)});
    WindowHandle control = GetDialogItem(d, 1040);
    SetFocusWindow(control);
    ASSERT_EQ(GetFocusWindow(), control) << c.Name;
    Key(KeyF1);
    // Exactly one request: the control must not lead to a second one on the way to the dialog.
    ASSERT_EQ(asked.size(), 1u) << c.Name;
    EXPECT_EQ(asked[0].Window, control) << c.Name;
    EXPECT_EQ(asked[0].ControlId, 1040) << c.Name;
    DestroyWindowRecord(d);
  }
  // The dialog itself focused.
  asked.clear();
  // A static text without a tab stop is the only control, so the focus can be put on the dialog
  // itself, and the request must then name the dialog.
  WindowHandle d = MakeDialog({Item(kStaticClass, 1041, u"text", 10, 10, 60, 12, 0)});
  SetFocusWindow(d);
  Key(KeyF1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Window, d);
  DestroyWindowRecord(d);
  // The second half works without a dialog and uses the other recorder's hook.
  Dialogs.Hook = nullptr;

  // A control of a plain window: the help request reaches the window.
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  WindowCreateInfo info;
  info.ClassName = kButtonClass;
  info.Text = u"b";
  info.Style = StyleChild | StyleVisible | StyleTabStop;
  info.X = 10, info.Y = 10, info.Width = 40, info.Height = 14;
  info.Parent = main;
  info.Id = 77;
  WindowHandle button = CreateWindowRecord(info);
  ASSERT_NE(button, kNoWindow);
  SetFocusWindow(button);
  asked.clear();
  // Claims each help message as handled but records only those arriving at main, so an entry
  // proves that the button's request went up to its parent.
  Recording.Hook = [&](WindowHandle w, uint32_t m, uintptr_t, intptr_t l, intptr_t*) {
    if (m == MsgHelp && w == main) asked.push_back(*ParamRecord<const HelpInfo>(l));
    return m == MsgHelp;
  };
  Key(KeyF1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Window, button);
  EXPECT_EQ(asked[0].ControlId, 77);
  // The hook refers to local variables of this test and must be gone before they are.
  Recording.Hook = nullptr;
}

// Control ids are 16-bit: a template may store the static's 0xFFFF as -1.
TEST_F(DialogTest, ItemIdsCompareAsSixteenBitValues) {
  WindowHandle d = MakeDialog({Item(kStaticClass, -1, u"minus one", 10, 10, 60, 12, 0),
                               Item(kStaticClass, 0x8001, u"high", 10, 30, 60, 12, 0),
                               Item(kStaticClass, 300, u"plain", 10, 50, 60, 12, 0)});
  struct Case {
    int Asked;
    std::u16string_view Text;  // empty: none found
  };
  // In sixteen bits -0x7FFF is 0x8001, so it finds "high", just as -1 and 0xFFFF are the same id.
  // But 300 + 0x10000 must not wrap round to 300: an id that does not fit in sixteen bits finds
  // nothing.
  const Case cases[] = {
      {0xFFFF, u"minus one"}, {-1, u"minus one"}, {0x8001, u"high"}, {-0x7FFF, u"high"},
      {300, u"plain"},        {300 + 0x10000, u""}, {0x7FFF, u""},   {0, u""},
  };
  for (const Case& c : cases) {
    WindowHandle item = GetDialogItem(d, c.Asked);
    // For an item that was not found the text view is empty, so the same comparison serves both
    // outcomes.
    EXPECT_EQ(WindowTextView(item), c.Text) << c.Asked;
    EXPECT_EQ(item != kNoWindow, !c.Text.empty()) << c.Asked;
  }
  // Everything that goes through the item lookup finds it too.
  EXPECT_TRUE(SetDialogItemText(d, 0xFFFF, u"changed"));
  // Written through one spelling of the id and read through the other, so both must reach the same
  // control.
  EXPECT_EQ(DialogItemText(d, -1), u"changed");
}

TEST_F(DialogTest, TabMovesBetweenTabStopsBothWays) {
  WindowHandle d = MakeDialog(OkCancelAndEdit());
  SetFocusWindow(GetDialogItem(d, 100));
  Key(KeyTab);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, 101));
  Key(KeyTab);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, IDOK));
  // Cancel is disabled while OK has the focus, so the next Tab has to step over it and start again
  // at the top.
  EnableWindowInput(GetDialogItem(d, IDCANCEL), false);
  Key(KeyTab);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, 100));  // wraps, skipping the disabled one
  // Backwards from the first stop wraps to the end, where the disabled Cancel is skipped again and
  // OK gets the focus.
  Key(KeyTab, ModShift);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, IDOK));
  // The tab characters never reach the edits.
  EXPECT_EQ(DialogItemText(d, 101), u"");
  // An edit reached by Tab has its text selected: typing replaces it.
  SetDialogItemText(d, 101, u"old");
  // The focus has to leave 101 first, so that the following Tab enters it afresh and selects its
  // text.
  SetFocusWindow(GetDialogItem(d, 100));
  Key(KeyTab);
  Type(u"new");
  EXPECT_EQ(DialogItemText(d, 101), u"new");
}

TEST_F(DialogTest, ItemTextAndNumbers) {
  WindowHandle d = MakeDialog(OkCancelAndEdit());
  struct Case {
    std::u16string Text;
    bool Signed;
    bool Ok;
    uint32_t Value;
  };
  // Spaces around a number are accepted, a trailing letter is not. Failures give 0. A signed -5
  // comes back as its 32-bit pattern 0xFFFFFFFB. 4294967295 is the largest unsigned value, so one
  // more fails, and 2147483648 is one too many for a signed number.
  const Case cases[] = {
      {u"12", false, true, 12},          {u" 4000 ", false, true, 4000},   {u"-5", false, false, 0},
      {u"-5", true, true, 0xFFFFFFFB},   {u"", false, false, 0},           {u"1x", false, false, 0},
      {u"4294967295", false, true, 0xFFFFFFFF}, {u"4294967296", false, false, 0}, {u"2147483648", true, false, 0},
  };
  for (const Case& c : cases) {
    SetDialogItemText(d, 100, c.Text);
    // Starts as the opposite of what is expected, so a call that never writes the flag fails the
    // test.
    bool ok = !c.Ok;
    EXPECT_EQ(GetDialogItemNumber(d, 100, &ok, c.Signed), c.Value) << Utf16ToUtf8(c.Text);
    EXPECT_EQ(ok, c.Ok) << Utf16ToUtf8(c.Text);
  }
  // The number travels as an unsigned value; the last argument makes the bit pattern come out as
  // -42.
  SetDialogItemNumber(d, 101, static_cast<uint32_t>(-42), true);
  EXPECT_EQ(DialogItemText(d, 101), u"-42");
  // Room for two characters and the terminator: "-42" is cut to "-4", and the returned count
  // leaves the terminator out.
  char16_t small[3];
  EXPECT_EQ(GetDialogItemText(d, 101, small, 3), 2u);
  EXPECT_EQ(TextView(small), u"-4");
  bool ok = true;
  // A missing item behaves like unreadable text: the value is 0 and the flag is cleared.
  EXPECT_EQ(GetDialogItemNumber(d, 999, &ok, false), 0u);
  EXPECT_FALSE(ok);
}

TEST_F(DialogTest, ModalDialogRunsUntilEndedAndReenablesItsOwner) {
  WindowHandle owner = MakeWindow(0, 26, 240, 268);
  Dialogs.Hook = [&](WindowHandle d, uint32_t m, uintptr_t w, intptr_t, intptr_t*) {
    // Ends the dialog but returns false, so the command is not claimed as handled here.
    if (m == MsgCommand && LowHalf(w) == IDOK) EndModalDialog(d, 77);
    return false;
  };
  DialogTemplate t;
  t.Width = 100, t.Height = 80;
  t.Controls = OkCancelAndEdit();
  bool ownerDisabledDuring = false;
  // The modal call below does not return until the dialog has ended, so the tap on OK has to be
  // scripted beforehand and runs inside its loop.
  Script({[&] {
            ownerDisabledDuring = !IsWindowEnabled(owner);
            // The modal call gives no handle to the test, so the dialog is found as the active
            // window.
            WindowHandle box = GetActiveWindow();
            Rect r = GetWindowScreenRect(GetDialogItem(box, IDOK));
            InputTap(r.Left + 3, r.Top + 3);
          }});
  // The result is the value given to EndModalDialog, not the id of the button that was tapped.
  EXPECT_EQ(RunModalDialogTemplate(t, owner, RecordingDialogProcedure, 0), 77);
  EXPECT_TRUE(ownerDisabledDuring);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, ModalDialogWithNothingToDoGivesUp) {
  DialogTemplate t;
  t.Width = 100, t.Height = 80;
  // There are no controls and no scripted input, so nothing could ever end this dialog. The loop
  // must notice that and return IDCANCEL instead of hanging, and it must leave no window behind.
  EXPECT_EQ(RunModalDialogTemplate(t, kNoWindow, RecordingDialogProcedure, 0), IDCANCEL);
  EXPECT_EQ(CountLiveWindows(), 0);
}

TEST_F(DialogTest, BadControlsLoadWithoutCrashing) {
  std::vector<DialogControlTemplate> controls = {
      Control(u"NoSuchClass", 5, u"odd", 10, 10, 50, 10),
      Control(kButtonClass, 6, u"far away", 900, 900, 50, 14),
      Control(kButtonClass, 6, u"twin", 10, 30, 50, 14),
      Control(kEditClass, 7, u"", -20, -20, 4000, 4000),
  };
  std::vector<uint8_t> bytes;
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.Width = 100, t.Height = 80;
  t.Controls = controls;
  // Sent through the byte form first, so the odd class, the repeated id and the extreme positions
  // also have to get past the reader.
  bytes = BuildDialogTemplateData(t);
  DialogTemplate read;
  ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &read));
  WindowHandle d = CreateDialogFromTemplate(read, kNoWindow, RecordingDialogProcedure, 0);
  ASSERT_NE(d, kNoWindow);
  Drain();
  char16_t cls[16];
  GetWindowClassName(GetDialogItem(d, 5), cls, 16);
  // The unknown class becomes a static control that keeps its id and text.
  EXPECT_EQ(TextView(cls), u"Static");
  EXPECT_EQ(DialogItemText(d, 5), u"odd");
  EXPECT_EQ(DialogItemText(d, 6), u"far away");  // the first of a repeated id
  // Nothing is checked from here on. Drawing and moving the focus with controls far outside the
  // dialog just have to finish.
  ComposeScreen();
  Key(KeyTab);
  Key(KeyEnter);
}

TEST_F(DialogTest, ProgramClassesInTemplatesAreMadeWhenRegistered) {
  WindowClassInfo info;
  info.Name = u"GameBoard";
  info.Procedure = RecordingProcedure;
  // Must come before the dialog is made: a class name unknown at that moment would turn into a
  // static control.
  ASSERT_TRUE(RegisterWindowClass(info));
  WindowHandle d = MakeDialog({Control(u"GameBoard", 9, u"", 0, 0, 50, 50)});
  char16_t cls[16];
  GetWindowClassName(GetDialogItem(d, 9), cls, 16);
  EXPECT_EQ(TextView(cls), u"GameBoard");
  // Its procedure hands the dialog's keys on.
  Recording.Hook = [](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp, intptr_t* r) {
    *r = 0;
    // The control's procedure passes the message on and returns the outcome as its own handled
    // flag, so Escape pressed on the board still cancels the dialog.
    return ForwardKeyToDialog(w, m, wp, lp);
  };
  SetFocusWindow(GetDialogItem(d, 9));
  Key(KeyEscape);
  Recording.Hook = nullptr;
  EXPECT_FALSE(EventsOf(MsgCommand, IDCANCEL).empty());
}

TEST_F(DialogTest, FullScreenInitialisationLeavesTheStripAndTheBar) {
  WindowHandle d = MakeDialog(OkCancelAndEdit());
  ASSERT_TRUE(InitFullScreenDialog(d, FullScreenDoneButton | FullScreenSize | FullScreenSipDown));
  Rect r = GetWindowScreenRect(d);
  EXPECT_EQ(r.Top, kTopStripHeight);
  // The dialog fills the full width between the top strip and the lowest 26 pixels, which stay
  // free for the bar.
  EXPECT_EQ(r.Bottom, kScreenHeight - 26);
  EXPECT_EQ(RectWidth(r), kScreenWidth);
  // The top strip's OK reaches the dialog as IDOK.
  SetActiveWindow(d);
  InputTap(kTopStripOkRect.Left + 4, kTopStripOkRect.Top + 4);
  Drain();
  EXPECT_FALSE(EventsOf(MsgCommand, IDOK).empty());
  SetInputPanelShown(true);
  EXPECT_TRUE(IsInputPanelShown());
  // Hidden again, so the panel does not stay open after the test.
  SetInputPanelShown(false);
}

TEST_F(DialogTest, ADialogKnowsTheTemplateItWasMadeFrom) {
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.Width = 100, t.Height = 80;
  t.Controls = OkCancelAndEdit();
  // The same template is used twice: once stored in a module under the number 208, once straight
  // from memory. Only the way of loading can then explain the different ids.
  std::vector<uint8_t> image = BuildModuleImage({{ResDialog, 208, BuildDialogTemplateData(t)}});
  ResourceModulePtr module(LoadResourceModuleMemory(image.data(), image.size()));
  ASSERT_TRUE(module);
  WindowHandle fromModule = CreateDialogFromModule(module.get(), 208, kNoWindow, RecordingDialogProcedure);
  WindowHandle inCode = CreateDialogFromTemplate(t, kNoWindow, RecordingDialogProcedure);
  EXPECT_EQ(DialogTemplateId(fromModule), 208u);
  EXPECT_EQ(DialogTemplateId(inCode), 0u);
  EXPECT_EQ(DialogTemplateId(kNoWindow), 0u);
  DestroyWindowRecord(fromModule);
  // The id goes with the window: a destroyed handle answers 0, just like no window at all.
  EXPECT_EQ(DialogTemplateId(fromModule), 0u);
}
