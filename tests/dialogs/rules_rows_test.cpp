// What the rules dialog shows for a rule set: the rows of the three scoring
// lists, their values and marks, the rules page table and its scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/rules_dialog.h"
#include "platform/message.h"
#include "platform/text.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Checks the functions that turn a rule set into rows and scroll positions, without opening a
// dialog. Each test starts from the default rules, changes a few fields of its own Rules and
// builds the rows again, since a list built earlier does not follow the change. Rows are
// recognised by their text numbers, while values are compared as finished text made from the small
// set of language texts loaded in SetUp.
class RulesRowsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // Just the texts that the expected values need are loaded; a value whose text is not among
    // them comes out empty, which the rules page test relies on.
    UseLanguageTexts({{155, u"Limit"}, {340, u"Yes"}, {341, u"No"}, {2500, u"None"}, {2501, u"Always"},
                      {2502, u"Only to go out"}, {2503, u"Never"}, {2506, u"Off"}, {2507, u"Once"}, {2508, u"Twice"}});
    SetDefaultRules(Rules);
  }
  static std::vector<uint32_t> Texts(const std::vector<ScoringRow>& rows) {
    std::vector<uint32_t> t;
    for (const ScoringRow& r : rows) t.push_back(r.Text);
    return t;
  }
  // Gives the first row with this text, or null. The pointer leads into the caller's vector, so it
  // is valid only as long as that vector; a vector built inside the same expression lasts until
  // the expression ends.
  static const ScoringRow* Find(const std::vector<ScoringRow>& rows, uint32_t text) {
    for (const ScoringRow& r : rows) {
      if (r.Text == text) return &r;
    }
    return nullptr;
  }
  RuleSet Rules;
};

TEST_F(RulesRowsTest, FanCountScoringHasNoPointsListAndCountsInPoints) {
  Rules.PayToWinnerOnly = 2;
  // The lists count from 0 here: 1 is the doubles, the first list left when there are no points.
  EXPECT_EQ(FirstScoringList(Rules), 1);
  EXPECT_TRUE(BuildScoringRows(ScoringPoints, Rules).empty());
  EXPECT_EQ(CountScoringRows(ScoringPoints, Rules), 0);
  std::vector<ScoringRow> doubles = BuildScoringRows(ScoringDoubles, Rules);
  ASSERT_NE(Find(doubles, 2070), nullptr);
  EXPECT_EQ(Find(doubles, 2070)->Value, u"1 pt");
  ASSERT_NE(Find(doubles, 2088), nullptr);
  EXPECT_EQ(Find(doubles, 2088)->Value, u"6 pts");
  EXPECT_EQ(Find(doubles, 2082)->Explanation, 2161u);
  // Without the valueless and no-chows doubles the table still has their entries.
  Rules.ValuelessDouble = 0;
  Rules.NoChowsDouble = 0;
  // CountScoringRows counts the entries of the table, and BuildScoringRows leaves out those whose
  // rule is off. The two doubles just switched off make the difference of 2.
  EXPECT_EQ(CountScoringRows(ScoringDoubles, Rules),
            static_cast<int>(BuildScoringRows(ScoringDoubles, Rules).size()) + 2);
  Rules.PayToWinnerOnly = 0;
  EXPECT_EQ(FirstScoringList(Rules), 0);
  // The same row is worth 6 points under fan counting and 3 doubles under the ordinary payment.
  EXPECT_EQ(Find(BuildScoringRows(ScoringDoubles, Rules), 2088)->Value, u"3 dbl");
}

TEST_F(RulesRowsTest, WaysOutMoveBetweenThePointsAndTheDoubles) {
  struct Case {
    int WaysOutDouble;
    bool InPoints;
    bool InDoubles;
  };
  for (const Case& c : {Case{1, false, true}, Case{0, true, false}}) {
    Rules.WaysOutDouble = c.WaysOutDouble;
    std::vector<ScoringRow> points = BuildScoringRows(ScoringPoints, Rules);
    std::vector<ScoringRow> doubles = BuildScoringRows(ScoringDoubles, Rules);
    // Four ways out, each with a row in either list: k = 18 is text 2058 among the points and 2091
    // among the doubles, k = 21 is 2061 and 2094. Each must be in exactly one list.
    for (uint32_t k = 18; k <= 21; ++k) {
      EXPECT_EQ(Find(points, 2040 + k) != nullptr, c.InPoints) << k;
      EXPECT_EQ(Find(doubles, 2070 + k + 3) != nullptr, c.InDoubles) << k;
    }
  }
}

TEST_F(RulesRowsTest, TheLimitListShowsTheEnabledHandsOnly) {
  TextCopy(Rules.LimitHandEnabled, u"00000000000000000000");
  EXPECT_TRUE(BuildScoringRows(ScoringLimits, Rules).empty());
  // Character i switches on hand i, whose text is 226 + i. The ones stand at 0, 15 and 19, which
  // gives 226, 241 and 245.
  TextCopy(Rules.LimitHandEnabled, u"10000000000000010001");
  std::vector<ScoringRow> limits = BuildScoringRows(ScoringLimits, Rules);
  EXPECT_EQ(Texts(limits), (std::vector<uint32_t>{226, 241, 245}));
  EXPECT_EQ(limits[1].Value, u"Limit");
  // The example follows the hand's place in the string, not in the list: the second row is hand
  // 15, so 2300 + 15.
  EXPECT_EQ(limits[1].Example, 2315u);
  EXPECT_EQ(limits[1].Explanation, 221u);
  Rules.PayToWinnerOnly = 1;
  EXPECT_EQ(BuildScoringRows(ScoringLimits, Rules)[1].Explanation, 319u);
  Rules.PayToWinnerOnly = 2;
  EXPECT_EQ(BuildScoringRows(ScoringLimits, Rules)[1].Value, u"4 pts");
  // A short or damaged rule string shows only the hands it switches on.
  TextCopy(Rules.LimitHandEnabled, u"1x1");
  // Characters 0 and 2 are '1', giving 226 and 228. The 'x' counts as off, and so do the positions
  // after the end of the string.
  EXPECT_EQ(Texts(BuildScoringRows(ScoringLimits, Rules)), (std::vector<uint32_t>{226, 228}));
}

TEST_F(RulesRowsTest, MarksShowWhatCountsForTheWinnerOnly) {
  Rules.CountPairForLosers = 1;
  std::vector<ScoringRow> points = BuildScoringRows(ScoringPoints, Rules);
  // The mark on row 8 depends on CountPairForLosers: unmarked while losers count the pair too,
  // marked once they do not. Row 15 is marked and row 0 unmarked with the rule on.
  EXPECT_EQ(Find(points, 2040 + 8)->Marked, 0);
  EXPECT_EQ(Find(points, 2040 + 15)->Marked, 1);
  EXPECT_EQ(Find(points, 2040 + 0)->Marked, 0);
  Rules.CountPairForLosers = 0;
  EXPECT_EQ(Find(BuildScoringRows(ScoringPoints, Rules), 2040 + 8)->Marked, 1);
  Rules.PayToWinnerOnly = 1;
  // When the winner alone is paid, all the points rows count for the winner only, whatever their
  // own rule says.
  for (const ScoringRow& r : BuildScoringRows(ScoringPoints, Rules)) EXPECT_EQ(r.Marked, 1) << r.Text;
}

TEST_F(RulesRowsTest, TheRulesPageHasTwentyOneRows) {
  std::vector<RulesPageRow> rows = BuildRulesPageRows(Rules);
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0].Label, 2400u);
  EXPECT_EQ(rows[20].Label, 2420u);
  EXPECT_EQ(rows[0].Value, u"136");
  EXPECT_EQ(rows[3].Value, u"None");
  EXPECT_EQ(rows[5].Value, u"Only to go out");
  Rules.UseExtendedTiles = 1;
  Rules.AllowChowAll = 0;
  Rules.SacredDiscarded = 2;
  Rules.PayToWinnerOnly = 2;
  Rules.MinPoints = 3;
  rows = BuildRulesPageRows(Rules);
  // Extended tiles add eight to the 136 shown before.
  EXPECT_EQ(rows[0].Value, u"144");
  EXPECT_EQ(rows[3].Value, u"3");
  EXPECT_EQ(rows[5].Value, u"Never");
  EXPECT_EQ(rows[6].Value, u"");  // the text is missing from this module
  EXPECT_EQ(rows[7].Value, u"Twice");
  Rules.SacredDiscarded = 7;  // outside its range
  EXPECT_EQ(BuildRulesPageRows(Rules)[7].Value, u"");
}

TEST_F(RulesRowsTest, ScrollingStopsAtBothEnds) {
  struct Case {
    uint32_t Code;
    int Pos, Thumb, Expected;
  };
  // Line 13, view 200, page 500: the last position is 300.
  const Case cases[] = {
      {ScrollLineUp, 0, 0, 0},          {ScrollLineDown, 0, 0, 13},     {ScrollLineDown, 295, 0, 300},
      {ScrollPageDown, 150, 0, 300},    {ScrollPageUp, 150, 0, 0},      {ScrollThumbTrack, 10, 120, 120},
      {ScrollThumbPosition, 10, 900, 300}, {ScrollEnd, 42, 0, 42},
  };
  // A step is added to the position and then held between 0 and 300: a line down from 295 gives
  // 308 and stops at 300, a page up from 150 gives -50 and stops at 0. Thumb codes take the
  // thumb's position instead, and ScrollEnd leaves 42 as it is.
  for (const Case& c : cases) {
    EXPECT_EQ(RulesScrollTarget(static_cast<int>(c.Code), c.Pos, c.Thumb, 13, 200, 500), c.Expected)
        << c.Code << " from " << c.Pos;
  }
  // Here page less view is -50, so the last position has to be held at 0 or the page would scroll
  // to a negative place.
  EXPECT_EQ(RulesScrollTarget(ScrollLineDown, 0, 0, 13, 200, 150), 0);  // a page shorter than the view
}

}  // namespace
