// The controls driven by pen and keys on the headless screen: buttons and
// their check states, edits, list and combo boxes, scroll bars, up-downs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "tests/platform/ui_fixture.h"

namespace {

// Builds small dialogs, drives their controls with simulated pen and key input or with messages
// from code, and checks the state and notifications that follow. A test usually calls MakeDialog,
// looks up its windows with GetDialogItem, acts through helpers such as Tap, TapAt, Key and Type,
// then reads the control back. Two channels show the parent's side: EventsOf returns the messages
// recorded for a control, and Dialogs.Hook lets a test watch or answer a message itself. Raw pen
// input only queues work, so Drain must run before its result is checked, and ComposeScreen before
// screen pixels are read.
class ControlsTest : public UiTest {};

}  // namespace

TEST_F(ControlsTest, CheckBoxReadsOneOnlyWhenChecked) {
  WindowHandle d = MakeDialog({Control(kButtonClass, 10, u"Sound", 5, 5, 80, 12, ButtonAutoCheckBox | StyleTabStop),
                               Control(kButtonClass, 11, u"Three", 5, 20, 80, 12, ButtonAutoThreeState),
                               Control(kButtonClass, 12, u"Plain", 5, 35, 80, 12, ButtonCheckBox)});
  WindowHandle box = GetDialogItem(d, 10);
  EXPECT_EQ(IsDialogButtonChecked(d, 10), 0);
  Tap(box);
  EXPECT_EQ(IsDialogButtonChecked(d, 10), 1);
  // The tap that checks the box is reported to the parent exactly once, though the box changes its
  // own state.
  EXPECT_EQ(EventsOf(MsgCommand, 10).size(), 1u);
  Tap(box);
  EXPECT_EQ(IsDialogButtonChecked(d, 10), 0);
  // A three-state box cycles 0, 1, 2; a plain box only reports the tap.
  WindowHandle three = GetDialogItem(d, 11);
  // Two taps take the box from 0 through 1 to 2. A two-state box would be back at 0 by now, so the
  // 2 proves the third state.
  Tap(three);
  Tap(three);
  EXPECT_EQ(IsDialogButtonChecked(d, 11), 2);
  CheckDialogButton(d, 12, 2);  // no third state for a two-state box
  EXPECT_EQ(IsDialogButtonChecked(d, 12), 0);
  Tap(GetDialogItem(d, 12));
  EXPECT_EQ(IsDialogButtonChecked(d, 12), 0);
  EXPECT_EQ(EventsOf(MsgCommand, 12).size(), 1u);
  // A pen that leaves the button before it lifts is no tap.
  Rect r = GetWindowScreenRect(box);
  // The press lands 2 pixels inside the box and the release 30 below its bottom edge. The box
  // stood at 0 after its two earlier taps, and must still do so.
  InputPenDown(r.Left + 2, r.Top + 2);
  InputPenMove(r.Left + 2, r.Bottom + 30);
  InputPenUp(r.Left + 2, r.Bottom + 30);
  Drain();
  EXPECT_EQ(IsDialogButtonChecked(d, 10), 0);
}

TEST_F(ControlsTest, RadioButtonsOfAGroupExcludeEachOther) {
  WindowHandle d = MakeDialog({Control(kButtonClass, 20, u"A", 5, 5, 60, 12, ButtonAutoRadio | StyleGroup | StyleTabStop),
                               Control(kButtonClass, 21, u"B", 5, 20, 60, 12, ButtonAutoRadio),
                               Control(kButtonClass, 22, u"C", 5, 35, 60, 12, ButtonAutoRadio | StyleGroup)});
  // Identifiers 20 and 21 span the first group only. C carries StyleGroup, which starts a second
  // group and so ends the one that A opened.
  CheckRadioButton(d, 20, 21, 20);
  Tap(GetDialogItem(d, 21));
  EXPECT_EQ(IsDialogButtonChecked(d, 20), 0);
  EXPECT_EQ(IsDialogButtonChecked(d, 21), 1);
  Tap(GetDialogItem(d, 22));  // another group
  EXPECT_EQ(IsDialogButtonChecked(d, 21), 1);
  // The arrows move within the group and check as they go.
  SetFocusWindow(GetDialogItem(d, 21));
  // One key does three things: the focus moves from B to A, A becomes checked and B is cleared.
  Key(KeyUp);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, 20));
  EXPECT_EQ(IsDialogButtonChecked(d, 20), 1);
  EXPECT_EQ(IsDialogButtonChecked(d, 21), 0);
}

TEST_F(ControlsTest, OwnerDrawnButtonAsksItsParentToDraw) {
  int drawn = 0;
  uint32_t state = 0;
  // Returning true with a value in *r answers the message in the parent's name; returning false
  // lets it take its normal course. The hook is set before MakeDialog because the first drawing
  // happens while the dialog is being made, and the check on drawn right after relies on that.
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t* r) {
    if (m != MsgOwnerDraw) return false;
    ++drawn;
    state = ParamRecord<OwnerDrawItem>(l)->State;
    *r = 1;
    return true;
  };
  WindowHandle d = MakeDialog({Control(kButtonClass, 2023, u"", 5, 5, 60, 20, ButtonOwnerDraw)});
  EXPECT_GT(drawn, 0);
  WindowHandle b = GetDialogItem(d, 2023);
  Rect r = GetWindowScreenRect(b);
  // Press and release are drained separately, so that the button is redrawn in between and the
  // hook sees the selected state before the release clears it.
  InputPenDown(r.Left + 3, r.Top + 3);
  Drain();
  EXPECT_TRUE(state & ItemSelected);
  InputPenUp(r.Left + 3, r.Top + 3);
  Drain();
  EXPECT_FALSE(state & ItemSelected);
  EXPECT_EQ(EventsOf(MsgCommand, 2023).size(), 1u);
  // The message is sent, not posted, so its command is there without a Drain. The events were not
  // cleared after the pen's click, hence a total of two.
  SendWindowMessage(b, ButtonClick, 0, 0);  // pressed from code
  EXPECT_EQ(EventsOf(MsgCommand, 2023).size(), 2u);
}

namespace {

// A button procedure in front of the button's own that clicks on release
// the way the action buttons do: the tap's pen up is not passed on; instead
// a click is posted, whose press and release do go through.
struct ReplayedClick {
  // The procedure that was replaced. Messages that are not swallowed end up there, so it must be
  // set before the button gets input.
  WindowProcedure Old = nullptr;
  bool Replaying = true;  // false: only watches
  // True from the swallowed pen up until the release of the posted click passes. Without it that
  // second release would be swallowed as well and post yet another click, without end.
  bool Pending = false;
  std::vector<uint32_t> Seen;  // pen and click messages, in order
};
// Kept outside the test because a window procedure is a plain function and can capture nothing.
// The test that uses it resets it first.
ReplayedClick Replay;

// A tap runs through here as follows: the press is passed on, the release is swallowed and
// ButtonClick is posted. The old procedure answers that click with a press and a release that come
// back here, and this time Pending lets the release through. Seen then holds down, up, click,
// down, up.
intptr_t ReplayingButtonProcedure(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
  if (m == MsgPenDown || m == MsgPenUp || m == ButtonClick) Replay.Seen.push_back(m);
  if (m == MsgPenUp && Replay.Replaying && !Replay.Pending) {
    // The old procedure does not get this pen up, so it cannot let go of the capture for it; that
    // has to happen here.
    ReleasePenCapture();
    Replay.Pending = true;
    // Posting lets the handling of this pen up finish before the click starts its own press and
    // release. Pending is already set by then.
    PostWindowMessage(w, ButtonClick, 0, 0);
    return 0;
  }
  if (m == MsgPenUp) Replay.Pending = false;
  return CallWindowProcedure(Replay.Old, w, m, wp, lp);
}

}  // namespace

// A click from code is a press and a release through the button's own
// (possibly replaced) procedure: the procedure sees both, the parent hears
// one click, and the button is drawn released afterwards.
TEST_F(ControlsTest, ClickFromCodePressesAndReleasesThroughTheProcedure) {
  // Holds the state from the latest drawing, so after a Drain it tells how the button was left on
  // the screen.
  uint32_t lastState = 0;
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t* r) {
    if (m != MsgOwnerDraw) return false;
    lastState = ParamRecord<OwnerDrawItem>(l)->State;
    *r = 1;
    return true;
  };
  WindowHandle d = MakeDialog({Control(kButtonClass, 10000, u"", 5, 5, 60, 20, ButtonOwnerDraw),
                               Control(kButtonClass, 10001, u"", 70, 5, 0, 0, ButtonOwnerDraw)});
  WindowHandle b = GetDialogItem(d, 10000);
  // The reset has to come before the procedure is replaced: it also clears Old, which the next
  // line fills.
  Replay = ReplayedClick{};
  Replay.Old = SetWindowProcedure(b, ReplayingButtonProcedure);
  // Act produces the click, Replaying chooses whether the procedure swallows the first release,
  // and Seen is the exact order of messages expected.
  struct Case {
    const char* Name;
    bool Replaying;
    std::function<void()> Act;
    std::vector<uint32_t> Seen;
  };
  const Case cases[] = {
      {"a tap replayed", true, [&] { Tap(b); }, {MsgPenDown, MsgPenUp, ButtonClick, MsgPenDown, MsgPenUp}},
      {"a posted click", false, [&] { PostWindowMessage(b, ButtonClick, 0, 0); }, {ButtonClick, MsgPenDown, MsgPenUp}},
      {"a sent click", false, [&] { SendWindowMessage(b, ButtonClick, 0, 0); }, {ButtonClick, MsgPenDown, MsgPenUp}},
  };
  for (const Case& c : cases) {
    // Events and Seen start empty for each case, so that one command means one command from this
    // way of clicking.
    Dialogs.Events.clear();
    Replay.Seen.clear();
    Replay.Replaying = c.Replaying;
    c.Act();
    Drain();
    EXPECT_EQ(Replay.Seen, c.Seen) << c.Name;
    EXPECT_EQ(EventsOf(MsgCommand, 10000).size(), 1u) << c.Name;
    EXPECT_FALSE(Replay.Pending) << c.Name;
    // Together these checks show the click is over: no replay is waiting, the button reports
    // neither a check nor a press, its last drawing is unselected and nobody holds the pen.
    EXPECT_EQ(SendWindowMessage(b, ButtonGetState, 0, 0), 0) << c.Name;
    EXPECT_FALSE(lastState & ItemSelected) << c.Name;
    EXPECT_EQ(GetPenCapture(), kNoWindow) << c.Name;
  }
  // A button of no size is still clicked from code; a disabled one is not.
  Dialogs.Events.clear();
  // This button is 0 by 0, so a pen has nothing to hit. The click from code must therefore not
  // depend on a position inside the button.
  SendDialogItemMessage(d, 10001, ButtonClick, 0, 0);
  EXPECT_EQ(EventsOf(MsgCommand, 10001).size(), 1u);
  EnableWindowInput(b, false);
  SendWindowMessage(b, ButtonClick, 0, 0);
  Drain();
  EXPECT_TRUE(EventsOf(MsgCommand, 10000).empty());
  // A click from code leaves a capture that another window holds alone.
  EnableWindowInput(b, true);
  // The dialog takes the capture first. The button's simulated press must neither take it over nor
  // release it, and the test gives it back itself at the end.
  SetPenCapture(d);
  SendWindowMessage(b, ButtonClick, 0, 0);
  EXPECT_EQ(GetPenCapture(), d);
  ReleasePenCapture();
}

TEST_F(ControlsTest, StaticColourQueryAndTapNotification) {
  int asked = 0;
  // The test owns this brush and the hook only lends it to the static. It is therefore deleted
  // after the dialog is destroyed, when nothing can ask for it or paint with it any more.
  Brush* yellow = CreateSolidBrush(MakeColour(255, 255, 0));
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t, intptr_t* r) {
    if (m != MsgControlColour) return false;
    ++asked;
    *r = reinterpret_cast<intptr_t>(yellow);
    return true;
  };
  WindowHandle d = MakeDialog({Control(kStaticClass, 1443, u"Bold", 5, 5, 60, 12, StaticNotify)});
  EXPECT_GT(asked, 0);
  ComposeScreen();
  Rect r = GetWindowScreenRect(GetDialogItem(d, 1443));
  // Right and Bottom lie just outside the rectangle, so subtracting one gives its last pixel. That
  // corner is clear of the text and shows the background brush.
  EXPECT_EQ(GetScreenSurface()->Pixels[static_cast<size_t>(r.Bottom - 1) * kScreenWidth + r.Right - 1],
            ColourToPixel(MakeColour(255, 255, 0)));
  Tap(GetDialogItem(d, 1443));
  EXPECT_EQ(EventsOf(MsgCommand, 1443).size(), 1u);
  DestroyWindowRecord(d);
  DeleteBrush(yellow);
}

TEST_F(ControlsTest, EditTakesTextWithinItsLimitAndNumberEditRejectsOthers) {
  WindowHandle d = MakeDialog({Control(kEditClass, 30, u"", 5, 5, 80, 12, StyleTabStop),
                               Control(kEditClass, 31, u"", 5, 25, 80, 12, StyleTabStop | EditNumber)});
  WindowHandle edit = GetDialogItem(d, 30);
  // With a limit of 5, the seven letters of Zanquil stop at Zanqu. Backspace then takes the u at
  // the end, and Home followed by Delete takes the Z at the front, which leaves anq.
  SendWindowMessage(edit, EditLimitText, 5, 0);
  Tap(edit);
  Type(u"Zanquil");
  EXPECT_EQ(DialogItemText(d, 30), u"Zanqu");
  Key(KeyBackspace);
  EXPECT_EQ(DialogItemText(d, 30), u"Zanq");
  Key(KeyHome);
  Key(KeyDelete);
  EXPECT_EQ(DialogItemText(d, 30), u"anq");
  EXPECT_FALSE(EventsOf(MsgCommand, 30).empty());
  // Digits only.
  Tap(GetDialogItem(d, 31));
  // The letter and the minus sign are dropped one by one while the digits around them stay, so
  // 12a-3 becomes 123.
  Type(u"12a-3");
  EXPECT_EQ(DialogItemText(d, 31), u"123");
  bool ok = false;
  EXPECT_EQ(GetDialogItemNumber(d, 31, &ok, false), 123u);
  EXPECT_TRUE(ok);
  // Text set from code is a change as well, cut to the limit.
  size_t changes = EventsOf(MsgCommand, 30).size();
  // Typing has already recorded commands for this edit, so the test compares with the count taken
  // just before instead of expecting a fixed number.
  SetDialogItemText(d, 30, u"abcdefgh");
  EXPECT_EQ(DialogItemText(d, 30), u"abcde");
  EXPECT_GT(EventsOf(MsgCommand, 30).size(), changes);
}

TEST_F(ControlsTest, ReadOnlyMultiLineEditScrolls) {
  std::u16string text;
  // Each of the 30 lines ends in a line break, so an empty line follows the last one. That makes
  // at least 31, and wrapping in the narrow edit may add more, which is why the count is only
  // required to exceed 30.
  for (int i = 0; i < 30; ++i) text += u"Line of the description number " + AsciiToUtf16(std::to_string(i)) + u"\r\n";
  WindowHandle d = MakeDialog(
      {Control(kEditClass, 1006, text, 0, 0, 150, 60, EditMultiLine | EditReadOnly | StyleVScroll | StyleBorder)});
  WindowHandle edit = GetDialogItem(d, 1006);
  EXPECT_GT(SendWindowMessage(edit, EditGetLineCount, 0, 0), 30);
  EXPECT_EQ(SendWindowMessage(edit, EditGetFirstLine, 0, 0), 0);
  SetFocusWindow(edit);
  Key(KeyDown);
  Key(KeyDown);
  EXPECT_EQ(SendWindowMessage(edit, EditGetFirstLine, 0, 0), 2);
  Rect c = GetClientRect(edit);
  TapAt(edit, c.Right - 3, c.Bottom - 3);  // the down arrow
  EXPECT_EQ(SendWindowMessage(edit, EditGetFirstLine, 0, 0), 3);
  SendWindowMessage(edit, EditScrollLines, 0, -100);
  EXPECT_EQ(SendWindowMessage(edit, EditGetFirstLine, 0, 0), 0);
  Type(u"x");
  EXPECT_EQ(DialogItemText(d, 1006), text);  // read-only
}

TEST_F(ControlsTest, ListBoxSortsAndKeepsItemData) {
  WindowHandle d = MakeDialog({Control(kListBoxClass, 1006, u"", 5, 5, 100, 60, ListBoxSort | ListBoxNotify)});
  WindowHandle list = GetDialogItem(d, 1006);
  const char16_t* names[] = {u"Tournament", u"beginner", u"Classic", u"classic"};
  // ListAdd returns the row where the sorted list put the item, and the data is attached there at
  // once. Tournament gets 100 at row 0, beginner 101 at row 0, Classic 102 at row 1 and classic
  // 103 at row 2. Later insertions move rows, yet the data stays with its item, so row 2 ends with
  // 103.
  for (int i = 0; i < 4; ++i) SetListItemData(list, ListAdd(list, names[i]), 100 + i);
  std::vector<std::u16string> order;
  for (int i = 0; i < ListCount(list); ++i) order.push_back(ListText(list, i));
  EXPECT_EQ(order, (std::vector<std::u16string>{u"beginner", u"Classic", u"classic", u"Tournament"}));
  EXPECT_EQ(ListItemData(list, 2), 103);
  EXPECT_EQ(ListItemData(list, 9), kListError);
  EXPECT_EQ(ListText(list, 9), u"");
  // The offset is a border of 1 pixel, one row of 16 and 4 pixels into the next, which makes 21.
  TapAt(list, 10, 1 + 16 + 4);  // the second row
  EXPECT_EQ(ListSelection(list), 1);
  EXPECT_EQ(EventsOf(MsgCommand, 1006).size(), 1u);
  // No focus is set here: the tap before it must have given the list the focus for the key to
  // arrive.
  Key(KeyDown);
  EXPECT_EQ(ListSelection(list), 2);
  // A start of minus one searches from the first row. The match is on the whole text but ignores
  // case, so TOURNAMENT finds row 3.
  EXPECT_EQ(SendWindowMessage(list, ListFindExact, static_cast<uintptr_t>(-1), reinterpret_cast<intptr_t>(u"TOURNAMENT")), 3);
}

TEST_F(ControlsTest, DropDownListComboChoosesByPen) {
  WindowHandle d = MakeDialog({Control(kComboBoxClass, 1019, u"", 5, 5, 100, 12, ComboDropDownList | StyleTabStop)});
  WindowHandle combo = GetDialogItem(d, 1019);
  for (const char16_t* s : {u"East", u"South", u"West"}) ListAdd(combo, s);
  SetListItemData(combo, 2, 42);
  ListSelect(combo, 0);
  EXPECT_EQ(DialogItemText(d, 1019), u"East");
  Tap(combo);
  ASSERT_EQ(SendWindowMessage(combo, ComboGetDroppedState, 0, 0), 1);
  Rect r = GetWindowScreenRect(combo);
  // Below the combo come a border of 1 pixel and rows of 16; skipping two rows and adding 5 lands
  // inside West.
  InputTap(r.Left + 10, r.Bottom + 1 + 2 * 16 + 5);  // the third row of the drop-down
  Drain();
  EXPECT_EQ(SendWindowMessage(combo, ComboGetDroppedState, 0, 0), 0);
  EXPECT_EQ(ListSelection(combo), 2);
  EXPECT_EQ(ListItemData(combo, ListSelection(combo)), 42);
  EXPECT_EQ(DialogItemText(d, 1019), u"West");
  // Choosing an item may send several notifications, so the test looks for the selection change
  // among them and leaves their number and order open.
  std::vector<int> codes;
  for (auto& e : EventsOf(MsgCommand, 1019)) codes.push_back(e.Notify);
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(ComboSelChange)), codes.end());
  // A tap outside closes it with no change.
  Tap(combo);
  InputTap(230, 300);
  Drain();
  EXPECT_EQ(SendWindowMessage(combo, ComboGetDroppedState, 0, 0), 0);
  EXPECT_EQ(ListSelection(combo), 2);
  SetFocusWindow(combo);
  // With the list closed, the arrow still changes the selection, here from row 2 to row 1.
  Key(KeyUp);
  EXPECT_EQ(DialogItemText(d, 1019), u"South");
}

TEST_F(ControlsTest, ALongDropDownListReachesItsLastItemByPen) {
  WindowHandle d = MakeDialog({Control(kComboBoxClass, 1019, u"", 5, 5, 100, 12, ComboDropDownList | StyleTabStop)});
  WindowHandle combo = GetDialogItem(d, 1019);
  for (int i = 0; i < 12; ++i) ListAdd(combo, AsciiToUtf16("Item " + std::to_string(i)));
  ListSelect(combo, 0);
  Tap(combo);
  ASSERT_EQ(SendWindowMessage(combo, ComboGetDroppedState, 0, 0), 1);
  Rect r = GetWindowScreenRect(combo);
  // Eleven rows of 16 put the last item 176 pixels down. The tap reaches it without scrolling only
  // if the drop-down is tall enough for all twelve rows.
  InputTap(r.Left + 10, r.Bottom + 1 + 11 * 16 + 5);  // the twelfth row
  Drain();
  EXPECT_EQ(ListSelection(combo), 11);
}

TEST_F(ControlsTest, DropDownComboWithEditKeepsTypedText) {
  WindowHandle d = MakeDialog({Control(kComboBoxClass, 1412, u"", 5, 5, 100, 12, ComboDropDown | StyleTabStop)});
  WindowHandle combo = GetDialogItem(d, 1412);
  ListAdd(combo, u"click.wav");
  TapAt(combo, 5, 5);
  // The typed name is not in the list and is kept as it stands, until a selection from code
  // replaces it.
  Type(u"gong.wav");
  EXPECT_EQ(DialogItemText(d, 1412), u"gong.wav");
  ListSelect(combo, 0);
  EXPECT_EQ(DialogItemText(d, 1412), u"click.wav");
}

TEST_F(ControlsTest, ScrollBarReportsStepsAndThumb) {
  std::vector<uint32_t> codes;
  // Only records the scroll code, which sits in the low half of the parameter, and returns false
  // so that the message is not taken as answered.
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t w, intptr_t, intptr_t*) {
    if (m == MsgVScroll) codes.push_back(LowHalf(w));
    return false;
  };
  WindowHandle d = MakeDialog({Control(kScrollBarClass, 1007, u"", 140, 0, 8, 100, ScrollBarVertical)});
  WindowHandle bar = GetDialogItem(d, 1007);
  ScrollInfo info;
  info.Min = 0, info.Max = 9, info.Page = 3, info.Pos = 0;
  SendWindowMessage(bar, ScrollSetInfo, 1, RecordParam(&info));
  Rect c = GetClientRect(bar);
  // Two pixels above the lower end is the arrow. Twenty pixels above it is the track below the
  // thumb, so the second tap asks for a page instead of a line.
  TapAt(bar, 2, c.Bottom - 2);
  EXPECT_EQ(codes, (std::vector<uint32_t>{ScrollLineDown, ScrollEnd}));
  codes.clear();
  TapAt(bar, 2, c.Bottom - 20);
  EXPECT_EQ(codes.front(), static_cast<uint32_t>(ScrollPageDown));
  // Setting a position returns the one before it. That is still 0 after both taps, because the bar
  // reports them and leaves the moving to its parent.
  EXPECT_EQ(SendWindowMessage(bar, ScrollSetPos, 20, 0), 0);
  EXPECT_EQ(SendWindowMessage(bar, ScrollGetPos, 0, 0), 7);  // max - page + 1
}

TEST_F(ControlsTest, UpDownStepsItsBuddyWithinTheRange) {
  WindowHandle d = MakeDialog({Control(kEditClass, 2211, u"", 5, 5, 60, 12, StyleTabStop | EditNumber),
                               Control(kUpDownClass, 2212, u"", 0, 0, 10, 12,
                                       UpDownAutoBuddy | UpDownSetBuddyNumber | UpDownAlignRight)});
  WindowHandle spin = GetDialogItem(d, 2212);
  // The up-down was given no buddy by hand; it picked the edit that was created just before it.
  EXPECT_EQ(static_cast<WindowHandle>(SendWindowMessage(spin, UpDownGetBuddy, 0, 0)), GetDialogItem(d, 2211));
  SendWindowMessage(spin, UpDownSetRange, 0, 3);
  SendWindowMessage(spin, UpDownSetPos, 0, 2);
  EXPECT_EQ(DialogItemText(d, 2211), u"2");
  Rect c = GetClientRect(spin);
  // The upper half steps up and the lower half down: 2 becomes 3, a second step up is held at 3,
  // and the step down returns to 2.
  TapAt(spin, 2, 1);  // up
  EXPECT_EQ(DialogItemText(d, 2211), u"3");
  TapAt(spin, 2, 1);  // at the top of the range
  EXPECT_EQ(DialogItemText(d, 2211), u"3");
  TapAt(spin, 2, c.Bottom - 1);
  EXPECT_EQ(SendWindowMessage(spin, UpDownGetPos, 0, 0), 2);
  // The parent may refuse a step.
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t* r) {
    // A result of 1 refuses the step. Other messages and notifications fall through, so only the
    // change of position is blocked, and it stays at 2 where it would have become 1.
    if (m != MsgNotify || ParamRecord<NotifyHeader>(l)->Code != kUpDownDeltaPos) return false;
    *r = 1;
    return true;
  };
  TapAt(spin, 2, c.Bottom - 1);
  EXPECT_EQ(SendWindowMessage(spin, UpDownGetPos, 0, 0), 2);
  // Held down, it speeds up after the accelerations' seconds.
  Dialogs.Hook = nullptr;
  SendWindowMessage(spin, UpDownSetRange, 0, 10000);
  Rect r = GetWindowScreenRect(spin);
  InputPenDown(r.Left + 2, r.Top + 1);
  Drain();
  // Eighty rounds of 100 milliseconds make 8 seconds of virtual time. Draining in each round lets
  // the repeat timer act as the clock moves.
  for (int i = 0; i < 80; ++i) {
    AdvanceVirtualClock(100);
    Drain();
  }
  InputPenUp(r.Left + 2, r.Top + 1);
  Drain();
  // The count started at 2, so passing 100 takes more than 98 steps in 80 rounds. More than one
  // step a round on average shows the speeding up.
  EXPECT_GT(SendWindowMessage(spin, UpDownGetPos, 0, 0), 100);
}

TEST_F(ControlsTest, PictureStaticShowsItsImage) {
  WindowHandle d = MakeDialog({Control(kStaticClass, 1443, u"", 5, 5, 40, 20, StaticPicture)});
  WindowHandle picture = GetDialogItem(d, 1443);
  SurfacePtr red(CreateSurface(4, 4, SurfaceColour));
  for (uint32_t& p : red->Pixels) p = ColourToPixel(MakeColour(255, 0, 0));
  // The message returns the image shown before, which is none here. The static only borrows the
  // surface; red keeps owning it.
  EXPECT_EQ(SendWindowMessage(picture, StaticSetImage, 0, reinterpret_cast<intptr_t>(red.get())), 0);
  Drain();
  ComposeScreen();
  Rect r = GetWindowScreenRect(picture);
  const Surface* screen = GetScreenSurface();
  // The image is 4 by 4, so the pixel at offset 1 lies inside it and the one at offset 6 outside.
  // The second check shows that the image is not stretched over the control.
  EXPECT_EQ(screen->Pixels[static_cast<size_t>(r.Top + 1) * kScreenWidth + r.Left + 1], ColourToPixel(MakeColour(255, 0, 0)));
  EXPECT_NE(screen->Pixels[static_cast<size_t>(r.Top + 6) * kScreenWidth + r.Left + 6], ColourToPixel(MakeColour(255, 0, 0)));
  SendWindowMessage(picture, StaticSetImage, 0, 0);  // given back before the surface goes
}
