// The totals of the shown hand, taken back and forth with the navigation.
#include <gtest/gtest.h>

#include <map>

#include "dialogs/points_totals.h"
#include "points_fixture.h"

namespace {

// A small history of hands, read by the step instead of the file.
std::map<int, HandRecord> History;
// Returns 1 and fills CurrentHandRecord when the hand exists. A miss returns 0 and also blanks the
// record, so the step under test has to put the old one back itself.
int ReadFromHistory(int32_t n) {
  auto it = History.find(n);
  if (it == History.end()) {
    CurrentHandRecord = HandRecord{};
    return 0;
  }
  CurrentHandRecord = it->second;
  return 1;
}

class ShownTotals : public PointsTest {
 protected:
  void SetUp() override {
    // The base goes first: it resets the storage state and would clear the statistics flag set
    // below.
    PointsTest::SetUp();
    History.clear();
    Storage.GameStatsValid = 1;
  }
  // Hand n: `winner` wins (discarder -1 self-drawn), every loser pays 10 x n.
  static HandRecord MakeHand(int n, int winner, int discarder) {
    // Starting from the current record brings in the seat winds, which decide between East's wins
    // and the others'. Everything else that matters is overwritten, the payments included.
    HandRecord r = CurrentHandRecord;
    r.HandNumber = n;
    r.DiscarderSeat = discarder;
    for (int i = 0; i < 4; ++i) {
      PlayerScoreSheet& s = r.Sheets[i];
      s.PointItems[0] = i == winner ? 20 : 0;
      s.HandTotal = i == winner ? 40 * n : 2 * n;
      // The score encodes hand and player: hand 2, player 1 gives 2201.
      s.ScoreAfter = 2000 + 100 * n + i;
      for (int j = 0; j < 4; ++j) r.Payments[i][j] = 0;
      // Counters are stored negated: player 2 in hand 2 has -4, read back as 4 claims.
      s.DoubleCounts[27] = -(i + n);  // claims made this hand
      s.DoubleCounts[28] = 0;
      s.DoubleCounts[25] = -1;        // slot 28 not in use: its value counts
    }
    for (int j = 0; j < 4; ++j) {
      if (j == winner) continue;
      r.Payments[winner][j] = 10 * n;
      r.Payments[j][winner] = -10 * n;
    }
    return r;
  }
};

TEST_F(ShownTotals, ClaimCountersFromTheSpareSlots) {
  HandRecord r{};
  struct Case {
    int32_t slot27, slot24, slot28, slot25;
    int32_t made, claimed;
  } cases[] = {
      {-3, 0, -1, 0, 3, 1},   // the first slots hold the counters
      {0, -7, 0, -2, 0, 0},   // 0 in the first slot is the counter
      {4, -2, 1, -5, 2, 5},   // first slots in use by doubles: the second ones count
      {INT32_MIN, 0, 0, 0, INT32_MAX, 0},
  };
  for (const Case& c : cases) {
    r.Sheets[2].DoubleCounts[27] = c.slot27;
    r.Sheets[2].DoubleCounts[24] = c.slot24;
    r.Sheets[2].DoubleCounts[28] = c.slot28;
    r.Sheets[2].DoubleCounts[25] = c.slot25;
    // A first slot of 0 or less is the counter, negated. A positive one belongs to a double, and
    // slot 24 or 25 is read instead: 4 in slot 27 and -2 in slot 24 give 2. INT32_MIN has no
    // positive counterpart and is capped at INT32_MAX.
    EXPECT_EQ(ClaimsMadeInHand(r, 2), c.made);
    EXPECT_EQ(DiscardsClaimedInHand(r, 2), c.claimed);
  }
  // A seat outside 0 to 3 gives 0 instead of reading past the sheets.
  EXPECT_EQ(ClaimsMadeInHand(r, 4), 0);
  EXPECT_EQ(DiscardsClaimedInHand(r, -1), 0);
}

TEST_F(ShownTotals, AHandsContributionByWayAndSeatWind) {
  HandRecord r = MakeHand(2, 1, 3);  // South wins on North's discard
  ShownTotalsRecord t[4] = {};
  for (int i = 0; i < 4; ++i) ApplyHandContribution(&t[i], r, i, 1);
  EXPECT_EQ(t[1].DiscardWinsOther, 1);
  EXPECT_EQ(t[1].SelfDrawnWinsOther + t[1].SelfDrawnWinsEast + t[1].DiscardWinsEast, 0);
  // In hand 2 each of the three losers pays 20.
  EXPECT_EQ(t[1].Received, 60);
  EXPECT_EQ(t[1].Paid, 0);  // zero entries add nothing
  EXPECT_EQ(t[3].DealtIn, 1);
  EXPECT_EQ(t[0].DealtIn, 0);
  EXPECT_EQ(t[3].Paid, 20);
  EXPECT_EQ(t[1].HandTotalSum, 80);
  EXPECT_EQ(t[2].ClaimsMade, 4);
  EXPECT_EQ(t[2].DiscardsClaimed, 0);
  // East self-drawn, then a limit hand counts as a win too.
  r = MakeHand(1, 0, -1);
  ShownTotalsRecord east{};
  ApplyHandContribution(&east, r, 0, 1);
  EXPECT_EQ(east.SelfDrawnWinsEast, 1);
  // Without points the hand counts as won only through its limit code.
  r.Sheets[0].PointItems[0] = 0;
  r.Sheets[0].LimitHandCode = 4;
  r.DiscarderSeat = 2;
  ApplyHandContribution(&east, r, 0, 1);
  EXPECT_EQ(east.DiscardWinsEast, 1);
  // The sign -1 takes the same hand out again, which is what makes stepping back possible.
  ApplyHandContribution(&east, r, 0, -1);
  EXPECT_EQ(east.DiscardWinsEast, 0);
}

TEST_F(ShownTotals, PreviousThenNextGivesBackEveryTotal) {
  // Players 1, 2 and 3 win in turn; hand 2 is won on player 0's discard and the others are
  // self-drawn.
  for (int n = 1; n <= 3; ++n) History[n] = MakeHand(n, n % 4, n == 2 ? 0 : -1);
  CurrentHandRecord = History[3];
  Game.HandNumber = 3;
  // The game's totals as the session keeps them.
  for (int i = 0; i < 4; ++i) {
    ShownTotalsRecord sum{};
    // The session totals are summed with the same function that stepping uses, so opening values
    // and steps must agree exactly.
    for (int n = 1; n <= 3; ++n) ApplyHandContribution(&sum, History[n], i, 1);
    SessionTotals[i].Total = sum.HandTotalSum;
    SessionTotals[i].Received = sum.Received;
    SessionTotals[i].Paid = sum.Paid;
    SessionTotals[i].Wins[WinEastSelfDrawn] = sum.SelfDrawnWinsEast;
    SessionTotals[i].Wins[WinOtherSelfDrawn] = sum.SelfDrawnWinsOther;
    SessionTotals[i].Wins[WinEastOnDiscard] = sum.DiscardWinsEast;
    SessionTotals[i].Wins[WinOtherOnDiscard] = sum.DiscardWinsOther;
    SessionTotals[i].DealtIn = sum.DealtIn;
    SessionTotals[i].GameClaimsMade = sum.ClaimsMade;
    SessionTotals[i].GameDiscardsClaimed = sum.DiscardsClaimed;
    PlayerRecords[i].Score = History[3].Sheets[i].ScoreAfter;
  }
  // Reads the session totals and player scores, so both have to be filled before this call.
  SetShownTotalsFromGame();
  ShownTotalsRecord atOpening[4];
  for (int i = 0; i < 4; ++i) atOpening[i] = ShownHandTotals[i];
  auto same = [](const ShownTotalsRecord& a, const ShownTotalsRecord& b) {
    return a.Score == b.Score && a.HandTotalSum == b.HandTotalSum && a.Received == b.Received &&
           a.Paid == b.Paid && a.SelfDrawnWinsEast == b.SelfDrawnWinsEast &&
           a.SelfDrawnWinsOther == b.SelfDrawnWinsOther && a.DiscardWinsEast == b.DiscardWinsEast &&
           a.DiscardWinsOther == b.DiscardWinsOther && a.DealtIn == b.DealtIn && a.ClaimsMade == b.ClaimsMade &&
           a.DiscardsClaimed == b.DiscardsClaimed;
  };

  int32_t shown = 3;
  // The step returns 1 when it moved, 0 when there is nowhere to go and -1 when a hand could not
  // be read.
  ASSERT_EQ(StepShownHand(NavPrevious, &shown, 3, ReadFromHistory), 1);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ShownHandTotals[1].Score, History[2].Sheets[1].ScoreAfter);
  ASSERT_EQ(StepShownHand(NavPrevious, &shown, 3, ReadFromHistory), 1);
  // Back at hand 1: the totals of hand 1 alone.
  for (int i = 0; i < 4; ++i) {
    ShownTotalsRecord alone{};
    ApplyHandContribution(&alone, History[1], i, 1);
    // The score is no sum of contributions; it comes from the sheet of the shown hand, so it is
    // set separately.
    alone.Score = History[1].Sheets[i].ScoreAfter;
    EXPECT_TRUE(same(ShownHandTotals[i], alone)) << i;
  }
  ASSERT_EQ(StepShownHand(NavNext, &shown, 3, ReadFromHistory), 1);
  ASSERT_EQ(StepShownHand(NavNext, &shown, 3, ReadFromHistory), 1);
  EXPECT_EQ(shown, 3);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(same(ShownHandTotals[i], atOpening[i])) << i;
  // Nowhere to go.
  EXPECT_EQ(StepShownHand(NavNext, &shown, 3, ReadFromHistory), 0);
  EXPECT_EQ(StepShownHand(NavLast, &shown, 3, ReadFromHistory), 0);
  // First, then last gives the game's totals again.
  ASSERT_EQ(StepShownHand(NavFirst, &shown, 3, ReadFromHistory), 1);
  EXPECT_EQ(StepShownHand(NavFirst, &shown, 3, ReadFromHistory), 0);
  ASSERT_EQ(StepShownHand(NavLast, &shown, 3, ReadFromHistory), 1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(same(ShownHandTotals[i], atOpening[i])) << i;
}

TEST_F(ShownTotals, AFailedReadChangesNothing) {
  History[3] = MakeHand(3, 1, -1);  // hand 2 is missing from the history
  CurrentHandRecord = History[3];
  SetShownTotalsFromGame();
  // The session totals are empty here, so hand 3 is added by hand; with totals above zero, a
  // partly undone step would show.
  for (int i = 0; i < 4; ++i) ApplyHandContribution(&ShownHandTotals[i], History[3], i, 1);
  ShownTotalsRecord before[4];
  for (int i = 0; i < 4; ++i) before[i] = ShownHandTotals[i];
  int32_t shown = 3;
  // Neither hand 2 nor hand 1 is in the history, so both ways back fail.
  for (int id : {NavPrevious, NavFirst}) {
    EXPECT_EQ(StepShownHand(id, &shown, 3, ReadFromHistory), -1);
    EXPECT_EQ(shown, 3);
    // The failed read blanked the record, so 3 here means it was restored.
    EXPECT_EQ(CurrentHandRecord.HandNumber, 3);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ShownHandTotals[i].HandTotalSum, before[i].HandTotalSum);
      EXPECT_EQ(ShownHandTotals[i].Received, before[i].Received);
      EXPECT_EQ(ShownHandTotals[i].ClaimsMade, before[i].ClaimsMade);
    }
  }
}

TEST_F(ShownTotals, WithoutStatisticsEverythingStaysZero) {
  // Overrides the flag set in SetUp; the score and the received points below are there to be
  // ignored.
  Storage.GameStatsValid = 0;
  PlayerRecords[2].Score = 2400;
  SessionTotals[2].Received = 50;
  SetShownTotalsFromGame();
  EXPECT_EQ(ShownHandTotals[2].Score, 0);
  EXPECT_EQ(ShownHandTotals[2].Received, 0);
  History[1] = MakeHand(1, 2, -1);
  History[2] = MakeHand(2, 2, -1);
  CurrentHandRecord = History[2];
  int32_t shown = 2;
  ASSERT_EQ(StepShownHand(NavPrevious, &shown, 2, ReadFromHistory), 1);
  // The step itself still works, but takes nothing out: subtracting hand 2 from the zero totals
  // would give -80 for its winner.
  EXPECT_EQ(ShownHandTotals[2].HandTotalSum, 0);
  EXPECT_EQ(ShownHandTotals[2].Score, 0);
}

}  // namespace
