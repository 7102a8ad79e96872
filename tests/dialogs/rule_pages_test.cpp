// The three rule pages: what a built-in preset, a user preset and custom
// rules show and allow, the payment switch with its linked fields, the
// doubles list, and what leaving a page stores.
#include <gtest/gtest.h>

#include "dialogs/list_views.h"
#include "dialogs/rule_pages.h"
#include "platform/listview.h"
#include "tests/dialogs/preferences_fixture.h"

namespace {

// Drives the preferences sheet through its rule pages with clicks, choices and typed numbers, and
// checks both the controls and the shared Settings.Rules. A test sets Settings, and Game where it
// matters, before Open(), then moves about with GoTo(). Leaving a page is what stores its
// controls, so checks of newly stored rules follow a GoTo() to another page. Double taps are sent
// to a page as list notifications, and the rows are read back to see what changed.
constexpr int kPresetCombo = 2202;

class RulePagesTest : public PreferencesTest {
 protected:
  // Opens the sheet with custom rules (editable) and shows page `index`.
  WindowHandle OpenCustomOn(int index) {
    Settings.RulePreset = 99;
    // A sheet that does not open and a page that cannot be reached both give kNoWindow, so callers
    // assert on the result before they touch a control.
    if (Open() == kNoWindow || !GoTo(index)) return kNoWindow;
    return Page(index);
  }
  // Selects the row first, then tells the page of a double click on it as the list itself would,
  // without mouse input. Drain() runs before the caller reads the row again.
  void DoubleTap(WindowHandle page, int listId, int row) {
    WindowHandle list = GetDialogItem(page, listId);
    ListViewSelectRow(list, row);
    NotifyListViewActivate n;
    n.Header = NotifyHeader{list, listId, ListViewNotifyDoubleClick};
    n.Item = row;
    // The message carries the address of the local n, so it has to be sent and handled here; a
    // queued message would arrive after n is gone.
    SendWindowMessage(page, MsgNotify, static_cast<uintptr_t>(listId), RecordParam(&n));
    Drain();
  }
  // The state travels as the row's parameter in the doubles list and is compared with DoubleOn,
  // DoubleOff or DoubleNotApplicable.
  int RowState(WindowHandle page, int row) {
    return static_cast<int>(ListViewRowParam(GetDialogItem(page, kDoublesList), row));
  }
  // Column 1 holds the value text; it is converted to UTF-8 so that it compares with plain
  // literals and prints readably on failure.
  std::string RowValue(WindowHandle page, int row) {
    return Utf16ToUtf8(ListViewCellText(GetDialogItem(page, kDoublesList), row, 1));
  }
};

// --- read-only and editable -----------------------------------------------------------------

TEST_F(RulePagesTest, ABuiltInPresetShowsItsRulesReadOnly) {
  Settings.RulePreset = 0;  // flowers and seasons, ready hands
  // The preset number and the rules are separate data: setting RulePreset alone does not bring in
  // the preset's rules, so both are set before the sheet opens.
  ApplyPresetFromFile(0);
  ASSERT_NE(Open(), kNoWindow);
  struct Control {
    int Page, Id;
  };
  // Three controls from each of the three rule pages. The loop below goes to a page before it asks
  // for that page's window.
  const Control rules[] = {{PageTilesClaims, 2101}, {PageTilesClaims, 2102}, {PageTilesClaims, 2108},
                           {PagePointsPayment, 2261}, {PagePointsPayment, 2125}, {PagePointsPayment, 1406},
                           {PageScoring, 2114}, {PageScoring, 2117}, {PageScoring, 2128}};
  for (const Control& c : rules) {
    ASSERT_TRUE(GoTo(c.Page));
    EXPECT_FALSE(Enabled(Page(c.Page), c.Id)) << c.Id;
  }
  ASSERT_TRUE(GoTo(PageTilesClaims));
  EXPECT_EQ(Checked(Page(PageTilesClaims), 2101), 1);  // F[0] of preset 0
  // The lists stay usable, but double taps change nothing.
  ASSERT_TRUE(GoTo(PageScoring));
  WindowHandle scoring = Page(PageScoring);
  // The image is noted before the double tap and compared with itself afterwards, so the test does
  // not depend on which image the preset gives row 1.
  const int image = GetListItemImage(GetDialogItem(scoring, kAcceptedHandsList), 1);
  DoubleTap(scoring, kAcceptedHandsList, 1);
  EXPECT_EQ(GetListItemImage(GetDialogItem(scoring, kAcceptedHandsList), 1), image);
  // Button 2265 brings up the doubles list in place of the accepted hands.
  Click(scoring, 2265);
  const int state = RowState(scoring, 0);
  DoubleTap(scoring, kDoublesList, 0);
  EXPECT_EQ(RowState(scoring, 0), state);
}

TEST_F(RulePagesTest, DuringAGameThePagesShowTheGamesRulesAndStoreNothing) {
  Settings.Rules.UseExtendedTiles = 1;
  Settings.Rules.AllowChows = 0;
  Settings.RulePreset = 3;  // the record says otherwise
  // Zero means that a game is running. It is set before Open() because the pages then show
  // Settings.Rules instead of the preset named by RulePreset.
  Game.NoGameInProgress = 0;
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PageTilesClaims));
  WindowHandle page = Page(PageTilesClaims);
  EXPECT_EQ(Checked(page, 2101), 1);
  EXPECT_EQ(Checked(page, 2102), 0);
  EXPECT_FALSE(Enabled(page, 2101));
  // Copied while the tiles page is still on show: the GoTo() that follows leaves that page, which
  // is the moment a store would happen.
  const RuleSet before = Settings.Rules;
  ASSERT_TRUE(GoTo(PageScoring));
  EXPECT_EQ(TextView(Settings.Rules.LimitHandEnabled), TextView(before.LimitHandEnabled));
  EXPECT_EQ(Settings.Rules.AllowChows, 0);
}

TEST_F(RulePagesTest, AUserPresetEditedOnOnePageStaysEditedOnTheOthers) {
  WritePresetFile({u"Mine"});
  // Number 8 is the preset just written, the first after the built-in ones. Without a preset file
  // the same position in the preset combo stands for custom rules, as a later test uses it.
  Settings.RulePreset = 8;
  ApplyPresetFromFile(8);
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PageTilesClaims));
  EXPECT_TRUE(Enabled(Page(PageTilesClaims), 2101));
  Click(Page(PageTilesClaims), 2108);
  // The box is read after the click, so the test holds whether the click switched the rule on or
  // off.
  const int passDeal = Checked(Page(PageTilesClaims), 2108);
  ASSERT_TRUE(GoTo(PagePointsPayment));
  // The edit is noted once the tiles page has been left. Coming back must then show the edited
  // rule, not the one in the preset file.
  EXPECT_EQ(Prefs.PresetEdited, 1);
  ASSERT_TRUE(GoTo(PageTilesClaims));
  EXPECT_EQ(Checked(Page(PageTilesClaims), 2108), passDeal);
  EXPECT_EQ(Settings.Rules.PassDealOnDraw, passDeal);
}

// --- tiles and claims ----------------------------------------------------------------------------

TEST_F(RulePagesTest, FewerThanFourChowsSwitchOffTheLimitHandsThatNeedThem) {
  // Off tells whether hands 7 and 19 must end up switched off. The first case keeps the count at
  // 4, so the unchecked box alone has to cause it; the second keeps the box and lowers the count
  // to 3; the third changes neither and must leave the hands on.
  struct Case {
    bool UncheckChows;
    const char16_t* MaxChows;
    bool Off;
  };
  for (const Case c : {Case{true, u"4", true}, Case{false, u"3", true}, Case{false, u"4", false}}) {
    // Set again in each round, since the round before stored its own result. With all twenty hands
    // on, a '0' found later must come from the page.
    TextCopy(Settings.Rules.LimitHandEnabled, u"11111111111111111111");
    Settings.Rules.AllowChows = 1;
    Settings.Rules.PayToWinnerOnly = 0;
    WindowHandle page = OpenCustomOn(PageTilesClaims);
    ASSERT_NE(page, kNoWindow);
    if (c.UncheckChows) {
      // Without chows the two boxes 2121 and 2122 are cleared and 2103 is disabled at once, before
      // the page is left.
      Click(page, 2102);
      EXPECT_EQ(Checked(page, 2121), 0);
      EXPECT_EQ(Checked(page, 2122), 0);
      EXPECT_FALSE(Enabled(page, 2103));
    }
    SetNumberField(page, 1422, c.MaxChows);
    ASSERT_TRUE(GoTo(PageGame));
    const std::u16string_view hands = TextView(Settings.Rules.LimitHandEnabled);
    EXPECT_EQ(hands[7], c.Off ? u'0' : u'1') << Utf16ToUtf8(c.MaxChows);
    EXPECT_EQ(hands[19], c.Off ? u'0' : u'1');
    // Hand 6 does not need four chows and stays on in all three cases, which shows that the page
    // clears single positions and not the whole string.
    EXPECT_EQ(hands[6], u'1');
    // Each round needs a sheet opened from its own settings, so this one is cancelled and
    // finished, and the handle is cleared before the next Open().
    PressCancel();
    FinishPreferences();
    Sheet = kNoWindow;
  }
}

TEST_F(RulePagesTest, CustomRulesWithoutReadyHandsShowNoneAfterAPresetThatHadThem) {
  Settings.RulePreset = 1;  // ready hands on
  ApplyPresetFromFile(1);
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PageTilesClaims));
  EXPECT_EQ(Checked(Page(PageTilesClaims), 2107), 1);
  ASSERT_TRUE(GoTo(PageGame));
  // Changed after the tiles page has been left, so that page's store cannot put the 1 back. The
  // page has already shown a checked box and must now take the new value from the rules.
  Settings.Rules.ReadyHand = 0;
  Choose(Page(PageGame), kPresetCombo, 8);  // custom: the rules stay
  ASSERT_TRUE(GoTo(PageTilesClaims));
  WindowHandle page = Page(PageTilesClaims);
  EXPECT_EQ(Checked(page, 2107), 0);
  EXPECT_FALSE(Enabled(page, 2123));
  ASSERT_TRUE(GoTo(PageGame));
  // A check mark left over from the preset would be stored as 1 when the page is left; the rule
  // staying 0 rules that out.
  EXPECT_EQ(Settings.Rules.ReadyHand, 0);
}

TEST_F(RulePagesTest, TheChowCountStaysFromOneToFour) {
  WindowHandle page = OpenCustomOn(PageTilesClaims);
  ASSERT_NE(page, kNoWindow);
  const std::pair<const char16_t*, const char16_t*> cases[] = {{u"0", u"1"}, {u"9", u"4"}, {u"2", u"2"}};
  for (const auto& [typed, shown] : cases) {
    // The field corrects itself without leaving the page: 0 is raised to 1, 9 is lowered to 4, and
    // 2 lies in the range and stays.
    SetNumberField(page, 1422, typed);
    EXPECT_EQ(DialogItemText(page, 1422), shown) << Utf16ToUtf8(typed);
  }
}

// --- points and payment -----------------------------------------------------------------------------

TEST_F(RulePagesTest, FanCountingPaymentSetsItsMinimumAndLimit) {
  WindowHandle page = OpenCustomOn(PagePointsPayment);
  ASSERT_NE(page, kNoWindow);
  // The position in this combo is also the value stored in PayToWinnerOnly, here 2 for fan
  // counting.
  Choose(page, 2125, 2);
  EXPECT_EQ(DialogItemText(page, 2266), u"0");  // preset 7's minimum
  EXPECT_EQ(DialogItemText(page, 2262), u"64");
  EXPECT_FALSE(Enabled(page, 2262));
  EXPECT_TRUE(Enabled(page, 1424));
  EXPECT_TRUE(Enabled(page, 1419));
  EXPECT_FALSE(Enabled(page, 2110));
  // Under fan counting the minimum stops at 3, so a typed 7 becomes 3, and 3 is what gets stored.
  SetNumberField(page, 2266, u"7");
  EXPECT_EQ(DialogItemText(page, 2266), u"3");
  ASSERT_TRUE(GoTo(PageScoring));
  EXPECT_EQ(Settings.Rules.PayToWinnerOnly, 2);
  EXPECT_EQ(Settings.Rules.MinPoints, 3);
  // The test set none of these three on the page; they have to hold these values along with the
  // choice of fan counting.
  EXPECT_EQ(Settings.Rules.MaxChows, 4);
  EXPECT_EQ(Settings.Rules.RoundToTen, 0);
  EXPECT_EQ(Settings.Rules.AllowClaimPenalty, 0);
  // Back to the ordinary payment: the usual limit and minimum.
  ASSERT_TRUE(GoTo(PagePointsPayment));
  // The window handle from before the visit to the scoring page is used again, so pages must
  // outlive being left.
  Choose(page, 2125, 0);
  EXPECT_EQ(DialogItemText(page, 2262), u"500");
  EXPECT_EQ(DialogItemText(page, 2266), u"20");
  EXPECT_TRUE(Enabled(page, 2262));
  EXPECT_FALSE(Enabled(page, 1424));
  EXPECT_EQ(Checked(page, 1419), 0);
  // Winner-only payment checks that the discarder pays all.
  Choose(page, 2125, 1);
  EXPECT_EQ(Checked(page, 1419), 1);
  EXPECT_TRUE(Enabled(page, 2113));
}

// --- scoring -------------------------------------------------------------------------------------------

TEST_F(RulePagesTest, VisitingTheScoringPageKeepsItsRules) {
  // Flowers are switched on because the flowers double does not apply without them. The mix of
  // ones and a zero would expose a page that shows all its boxes alike.
  Settings.Rules.UseExtendedTiles = 1;
  Settings.Rules.AllFlowers3Double = 1;
  Settings.Rules.AcceptConcealed = 0;
  Settings.Rules.AcceptNoSimples = 1;
  Settings.Rules.OneSuit4Double = 1;
  WindowHandle page = OpenCustomOn(PageScoring);
  ASSERT_NE(page, kNoWindow);
  // Nothing was clicked, so leaving stores what the controls were filled with; a control not
  // filled from its rule would change that rule here.
  ASSERT_TRUE(GoTo(PageGame));
  EXPECT_EQ(Settings.Rules.AllFlowers3Double, 1);
  EXPECT_EQ(Settings.Rules.AcceptConcealed, 0);
  EXPECT_EQ(Settings.Rules.AcceptNoSimples, 1);
  EXPECT_EQ(Settings.Rules.OneSuit4Double, 1);
}

TEST_F(RulePagesTest, DoublesRowsToggleOnlyWhereTheyApply) {
  Settings.Rules.UseExtendedTiles = 0;
  Settings.Rules.WaysOutDouble = 1;
  WindowHandle page = OpenCustomOn(PageScoring);
  ASSERT_NE(page, kNoWindow);
  Click(page, 2265);
  EXPECT_TRUE(IsWindowShown(GetDialogItem(page, kDoublesList)));
  EXPECT_FALSE(IsWindowShown(GetDialogItem(page, kAcceptedHandsList)));
  // Without flowers the flowers double does not apply and cannot be toggled.
  EXPECT_EQ(RowState(page, 4), DoubleNotApplicable);
  EXPECT_EQ(RowValue(page, 4), Text(327));
  DoubleTap(page, kDoublesList, 4);
  EXPECT_EQ(RowState(page, 4), DoubleNotApplicable);
  // An ordinary row flips between on and off.
  EXPECT_EQ(RowState(page, 0), DoubleOn);
  EXPECT_EQ(RowValue(page, 0), Text(318));
  DoubleTap(page, kDoublesList, 0);
  EXPECT_EQ(RowState(page, 0), DoubleOff);
  EXPECT_EQ(RowValue(page, 0), Text(314));
  ASSERT_TRUE(GoTo(PageGame));
  // Row 0 stands for WaysOutDouble: the flip to off reaches the rule when the page is left.
  EXPECT_EQ(Settings.Rules.WaysOutDouble, 0);
}

TEST_F(RulePagesTest, FanCountingShowsTheFixedValues) {
  // Fan counting replaces the usual values with fixed fan values in both lists, and switches off
  // and clears box 2117.
  Settings.Rules.PayToWinnerOnly = 2;
  Settings.Rules.UseExtendedTiles = 1;
  WindowHandle page = OpenCustomOn(PageScoring);
  ASSERT_NE(page, kNoWindow);
  EXPECT_EQ(RowValue(page, 0), "3 fan");
  EXPECT_EQ(RowValue(page, 2), "3");
  EXPECT_EQ(RowValue(page, 3), "6");
  EXPECT_EQ(RowValue(page, 4), "2");
  WindowHandle hands = GetDialogItem(page, kAcceptedHandsList);
  EXPECT_EQ(Utf16ToUtf8(ListViewCellText(hands, 0, 0)), "Concealed hand (1 fan)");
  EXPECT_EQ(Utf16ToUtf8(ListViewCellText(hands, 3, 0)), "4 pungs, 3 concealed (2)");
  EXPECT_FALSE(Enabled(page, 2117));
  EXPECT_EQ(Checked(page, 2117), 0);
}

// One call of DoubleValueUnit: the text's number, how many leading characters to drop, the number
// to fill in and the unit expected. Text 2014 with 3 reads "(3 fan)"; without its first character
// and the closing bracket, "3 fan" is left.
struct UnitCase {
  uint32_t Text;
  int Skip, Number;
  const char* Expected;
};

TEST_F(RulePagesTest, ValueUnitsComeFromTheirTexts) {
  UseLanguageTexts({{2014, u"(%i fan)"}, {2015, u" (%i)"}, {1, u"x"}, {2, u"(%i"}, {3, u")"}});
  // The odd texts test the edges: "(%i" has no closing bracket, so nothing is cut from its end and
  // "4" remains; ")" is shorter than the two characters to skip; text 99 does not exist. The last
  // two must give an empty unit.
  const UnitCase cases[] = {
      {2014, 1, 3, "3 fan"}, {2015, 2, 6, "6"}, {1, 1, 3, ""}, {2, 1, 4, "4"}, {3, 2, 1, ""}, {99, 2, 1, ""},
  };
  for (const UnitCase& c : cases) {
    // Left unfilled on purpose of the check: for an empty unit the function has to write the
    // terminator itself.
    char16_t out[31];
    DoubleValueUnit(c.Text, c.Skip, c.Number, out, 31);
    EXPECT_EQ(Utf16ToUtf8(TextView(out)), c.Expected) << c.Text;
  }
}

}  // namespace
