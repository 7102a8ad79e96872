// The claim round, claim priority and the claims carried out.
#include "engine/claims.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ai_state.h"
#include "engine/claim_resolution.h"
#include "engine/game_step.h"
#include "engine/human_moves.h"
#include "platform/random.h"
#include "tests/engine/turns_fixture.h"

namespace {

constexpr std::u16string_view kJunk = u"B1B4B7C1C9D2D5D8LGLRWEWSWW";

class ClaimsTest : public TurnsTest {
 protected:
  void SetUp() override {
    TurnsTest::SetUp();
    for (int s = 0; s < 4; ++s) {
      SetHand(s, kJunk);
      PlayerRecords[s].Threshold = 100;
    }
  }
  // The discarder's tile on offer to CurrentSeat and the seats after it.
  void Offer(int discarder, std::u16string_view tile) {
    Game.CurrentSeat = static_cast<uint16_t>((discarder + 1) & 3);
    AddDiscards(discarder, tile);
    TextCopy(Game.PendingDiscard, tile);
  }
};

TEST_F(ClaimsTest, PriorityByWordThenSeatOrder) {
  struct Case {
    int Start;
    const char16_t* Rows[4];
    int Expected;
  };
  const Case cases[] = {
      {2, {u"PUNG", u"", u"CHOW", u""}, 0},
      {1, {u"", u"PUNG", u"", u"PUNG"}, 1},
      {3, {u"KONG", u"KONG", u"", u""}, 0},
      {2, {u"", u"", u"KONG", u"MAHJONG"}, 3},
      {1, {u"", u"CHOW", u"CHOW", u"MAHJONG"}, 3},
      {0, {u"", u"CHOW", u"", u"MAHJONG"}, 1},  // seat 3 discarded
      {1, {u"", u"CHOW", u"CHOW", u""}, 1},
      {1, {u"", u"", u"", u""}, -1},
  };
  for (const Case& c : cases) {
    for (int s = 0; s < 4; ++s) SetClaimRow(s, c.Rows[s]);
    EXPECT_EQ(ChooseClaimer(c.Start), c.Expected) << "start " << c.Start;
  }
}

TEST_F(ClaimsTest, ChowFromANonAdjacentSeatNeedsOpenChows) {
  struct Case {
    int Discarder, ChowAll, OnMahjongOnly, Chows;
    bool Expect;
  };
  const Case cases[] = {
      {0, 0, 0, 1, false},  // the player opposite
      {0, 1, 1, 1, false},  // open chows only for Mahjong
      {0, 1, 0, 1, true},   // open chows
      {1, 0, 0, 1, true},   // the left neighbour
      {1, 1, 1, 1, true},
      {1, 1, 0, 0, false},  // no chows at all
  };
  for (const Case& c : cases) {
    SetUp();
    Settings.Rules.AllowChowAll = c.ChowAll;
    Settings.Rules.AllowChowOnMahjongOnly = c.OnMahjongOnly;
    Settings.Rules.AllowChows = c.Chows;
    PlayerRecords[2].Skill = 0;
    SetHand(2, u"B2B3C5C8D1D4D7LGLRWEWSWWWZ");
    Offer(c.Discarder, u"B4");
    EvaluateClaim(2, MakeTile(u"B4"), 0);
    EXPECT_EQ(ClaimRowIs(2, kClaimChow), c.Expect)
        << "discarder " << c.Discarder << " all " << c.ChowAll << " mj-only " << c.OnMahjongOnly;
  }
}

TEST_F(ClaimsTest, HumanChowFromTheOppositeSeatIsRefused) {
  Game.AutoPlay = 0;
  Settings.Rules.AllowChowAll = 0;
  Settings.Rules.AllowMJPenalty = 0;
  SetHand(0, u"B2B3C5C8D1D4D7LGLRWEWSWWWZ");
  Offer(2, u"B4");
  Game.HumanClaimRequested = 1;
  RunClaimRound();
  EXPECT_TRUE(ClaimRow(0).empty());
  EXPECT_EQ(PlayerRecords[0].Penalty, 100);
  EXPECT_EQ(CountFakeCalls("ShowMessageBox"), 1) << DumpFakeCalls();
  EXPECT_EQ(OpenText(0), "");
  EXPECT_EQ(ListCount(0, DiscardLists[2]), 1);  // the tile stays where it was
}

// A computer's pung: the tile leaves the discards, the set is exposed and
// drawn, the claimer discards at once and the turn passes to the seat after it.
TEST_F(ClaimsTest, ComputerClaimerExposesAndDiscards) {
  PlayerRecords[3].Skill = 0;
  SetHand(3, u"C5C5B1B4B7C1D2D8LGLRWEWSWW");
  Offer(1, u"C5");
  RunClaimRound();
  EXPECT_EQ(OpenText(3), "C5C5C5");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ListGetData(0, ExposedLists[3], i), 41);
  EXPECT_EQ(ListCount(0, DiscardLists[1]), 0);
  EXPECT_EQ(ListCount(0, HandLists[3]), 10);
  EXPECT_EQ(ListCount(0, DiscardLists[3]), 1);
  EXPECT_EQ(ListCount(0, AllDiscardsList), 1);
  EXPECT_EQ(Str(TextView(Game.PendingDiscard)), Str(ListItemText(0, DiscardLists[3], 0)));
  EXPECT_EQ(Game.ClaimerMustDiscard, 1);
  EXPECT_EQ(Game.CurrentSeat, 0);
  EXPECT_EQ(UnseenCopies(0, MakeTile(u"C5")), 2);
  EXPECT_EQ(FakeCallArgs("StartTurnTimer").back(), "5000");
  // The set is laid out in its exposed row, and the row of backs loses the
  // tiles that left it: with ten left after the discard, places 10 to 13 are
  // cleared, so no stale back stays past a gap.
  std::vector<std::string> exposed;
  for (const std::string& a : FakeCallArgs("DrawTile"))
    if (a.find(", 3, ") != std::string::npos && a.find(", 1, 0") != std::string::npos) exposed.push_back(a);
  EXPECT_EQ(exposed, (std::vector<std::string>{"\"C5\", 3, 0, 1, 0", "\"C5\", 3, 1, 1, 0", "\"C5\", 3, 2, 1, 0"}))
      << DumpFakeCalls();
  const std::vector<std::string> erased = FakeCallArgs("EraseTile");
  for (const char* place : {"3, 10, 0, 0", "3, 11, 0, 0", "3, 12, 0, 0", "3, 13, 0, 0"})
    EXPECT_TRUE(std::find(erased.begin(), erased.end(), place) != erased.end()) << place << "\n" << DumpFakeCalls();
}

TEST_F(ClaimsTest, ClosedClaimDialogCostsAndTheTileGoesToTheComputer) {
  Game.AutoPlay = 0;
  SetHand(0, u"C5C5B1B4B7C1D2D8LGLRWEWSWW");
  PlayerRecords[3].Skill = 0;
  SetHand(3, u"C3C4B1B4B7C1D2D8LGLRWEWSWW");
  Offer(2, u"C5");
  Game.HumanClaimRequested = 1;
  RunClaimRound();
  EXPECT_EQ(CountFakeCalls("ShowClaimDialog"), 1);
  EXPECT_EQ(PlayerRecords[0].Penalty, 100);
  EXPECT_EQ(OpenText(3), "C3C4C5");
  EXPECT_EQ(PlayerRecords[3].ChowsClaimed, 1);
  EXPECT_EQ(OpenText(0), "");
}

TEST_F(ClaimsTest, HumanPungChosenInTheDialogLeavesHimToDiscard) {
  Game.AutoPlay = 0;
  SetHand(0, u"C5C5B1B4B7C1D2D8LGLRWEWSWW");
  Offer(2, u"C5");
  Game.HumanClaimRequested = 1;
  SetFakeClaimDialogAnswers({u"Pung"});
  QueueFakeResult("ShowClaimDialog", 0);
  RunClaimRound();
  EXPECT_EQ(OpenText(0), "C5C5C5");
  EXPECT_EQ(ListCount(0, HandLists[0]), 11);
  EXPECT_EQ(Game.ClaimerMustDiscard, 1);
  EXPECT_EQ(Game.CurrentSeat, 0);
  EXPECT_EQ(PlayerRecords[0].Penalty, 0);
}

// Whatever the claim dialog answers, the resolution ends and the tile is in
// exactly one place: still on the discards, or in an exposed set.
TEST_F(ClaimsTest, AnyClaimDialogAnswerEnds) {
  const char16_t* answers[] = {u"", u"Pung", u"pung", u"Kong", u"Chow", u"Mahjong", u"3", u"9", u"nonsense"};
  for (const char16_t* answer : answers) {
    SetUp();
    Game.AutoPlay = 0;
    SetHand(0, u"C5C5C6C7B4B7C1D2D8LGLRWEWS");
    Offer(2, u"C5");
    Game.HumanClaimRequested = 1;
    SetFakeClaimDialogAnswers({answer, answer, answer});
    for (int k = 0; k < 3; ++k) QueueFakeResult("ShowClaimDialog", k);
    RunClaimRound();
    int copies = 0;
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < ListCount(0, ExposedLists[s]); ++i) copies += ListItemText(0, ExposedLists[s], i) == u"C5";
      for (int i = 0; i < ListCount(0, DiscardLists[s]); ++i) copies += ListItemText(0, DiscardLists[s], i) == u"C5";
    }
    for (int i = 0; i < ListCount(0, HandLists[0]); ++i) copies += ListItemText(0, HandLists[0], i) == u"C5";
    EXPECT_EQ(copies, 3) << Str(answer);
    const int held = ListCount(0, HandLists[0]) + ListCount(0, ExposedLists[0]);
    EXPECT_TRUE(held == 13 || (held == 14 && Game.ClaimerMustDiscard)) << Str(answer) << " " << held;
  }
}

TEST_F(ClaimsTest, ScatterZeroDrawsNothingInTheClaimRound) {
  SeedRandom(5);
  const uint32_t before = RandomState();
  Offer(1, u"B4");
  RunClaimRound();
  EXPECT_EQ(RandomState(), before);
  PlayerRecords[3].Scatter = 2;
  RunClaimRound();
  EXPECT_NE(RandomState(), before);
}

TEST_F(ClaimsTest, CanChowLooksForBothNeighbours) {
  SetHand(1, u"B7B9C1C2LG");
  EXPECT_EQ(CanChow(1, MakeTile(u"B8")), 1);
  EXPECT_EQ(CanChow(1, MakeTile(u"C3")), 1);
  EXPECT_EQ(CanChow(1, MakeTile(u"C4")), 0);
  EXPECT_EQ(CanChow(1, MakeTile(u"LG")), 0);
}

}  // namespace

namespace {

// A computer's win on a discard: the row becomes the group the tile
// completes, the tile is exposed with it, and the win is declared with the
// discarder known.
TEST_F(ClaimsTest, ComputerWinsOnADiscard) {
  struct Case {
    const char16_t* Hand;
    const char16_t* Tile;
    const char* Open;
  };
  const Case cases[] = {
      {u"B1B2B3C4C5C6D7D8D9LGLGLGWE", u"WE", "WEWE"},  // the pair
      {u"B1B2B3C4C5C6D7D8D9LGLGWEWE", u"WE", "WEWEWE"},  // a pung
      {u"B1B2B3C4C6D7D8D9LGLGLGWEWE", u"C5", "C4C5C6"},  // the middle of a chow
  };
  for (const Case& c : cases) {
    SetUp();
    PlayerRecords[3].Ready = 1;
    SetHand(3, c.Hand);
    Offer(1, c.Tile);
    RunClaimRound();
    EXPECT_EQ(Game.WinnerSeat, 3) << Str(c.Tile);
    EXPECT_EQ(Game.DiscarderSeat, 1);
    EXPECT_EQ(OpenText(3), c.Open);
    EXPECT_EQ(ListCount(0, HandLists[3]) + ListCount(0, ExposedLists[3]), 14);
    EXPECT_EQ(ListCount(0, DiscardLists[1]), 0);
  }
}

// Under ReadyHand 1 only a declared seat may win on a discard.
TEST_F(ClaimsTest, ReadyHandOneNeedsADeclaration) {
  Settings.Rules.ReadyHand = 1;
  SetHand(3, u"B1B2B3C4C5C6D7D8D9LGLGLGWE");
  Offer(1, u"WE");
  RunClaimRound();
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_FALSE(ClaimRowIs(3, kClaimMahjong));
}

TEST_F(ClaimsTest, SelfDrawnWinOfAReadySeat) {
  PlayerRecords[2].Ready = 1;
  SetHand(2, u"B1B2B3C4C5C6D7D8D9LGLGLGWE");
  EXPECT_EQ(TestSelfDrawnWin(2, MakeTile(u"WE")), 1);
  EXPECT_EQ(Game.WinnerSeat, 2);
  EXPECT_EQ(Game.DiscarderSeat, -1);
  EXPECT_EQ(ListCount(0, HandLists[2]), 14);
  // Not ready: no test at all.
  SetUp();
  SetHand(2, u"B1B2B3C4C5C6D7D8D9LGLGLGWE");
  EXPECT_EQ(TestSelfDrawnWin(2, MakeTile(u"WE")), 0);
  EXPECT_EQ(Game.WinnerSeat, -1);
}

}  // namespace

namespace {

// The human taps a winning discard and confirms Mahjong in the dialog.
TEST_F(ClaimsTest, HumanConfirmsHisWinInTheDialog) {
  Game.AutoPlay = 0;
  SetHand(0, u"B1B2B3C4C5C6D7D8D9LGLGWEWE");
  Offer(2, u"WE");
  Game.HumanClaimRequested = 1;
  SetFakeClaimDialogAnswers({u"Mahjong"});
  QueueFakeResult("ShowClaimDialog", 0);
  RunClaimRound();
  EXPECT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(Game.DiscarderSeat, 2);
  EXPECT_EQ(OpenText(0), "WEWEWE");
  EXPECT_EQ(Game.FalseMahjongEnded, 0);
}

// Mahjong chosen for a discard that does not complete the hand is a false
// Mahjong.
TEST_F(ClaimsTest, HumanMahjongOnASetIsFalse) {
  Game.AutoPlay = 0;
  SetHand(0, u"C5C5B1B4B7C1D2D8LGLRWEWSWW");
  Offer(2, u"C5");
  Game.HumanClaimRequested = 1;
  SetFakeClaimDialogAnswers({u"Mahjong"});
  QueueFakeResult("ShowClaimDialog", 0);
  RunClaimRound();
  EXPECT_EQ(Game.FalseMahjongEnded, 1);
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(OpenText(0), "");
}

}  // namespace

namespace {


// The human's claim of a discard after the claim dialog: the chow he chose
// (and which one, when he holds several), and a win he declined by taking
// the tile as a set, which stays his to declare.
class HumanClaimChoicesTest : public ClaimsTest {
 protected:
  void SetUp() override {
    ClaimsTest::SetUp();
    Game.AutoPlay = 0;
  }
  // North (seat 3), the human's left neighbour, discards the tile; the human
  // taps it and answers the claim dialogs with `answers`, in order.
  void ClaimFromLeft(std::u16string_view tile, std::vector<std::u16string> answers) {
    Game.CurrentSeat = 0;
    AddDiscards(3, tile);
    TextCopy(Game.PendingDiscard, tile);
    Game.HumanClaimRequested = 1;
    for (size_t k = 0; k < answers.size(); ++k) QueueFakeResult("ShowClaimDialog", static_cast<int64_t>(k));
    SetFakeClaimDialogAnswers(std::move(answers));
    RunClaimRound();
  }
  // Refusals sound the faulty-claim sound (111).
  static int FaultyClaimNotices() {
    int n = 0;
    for (const std::string& a : FakeCallArgs("PlayEventSound")) n += a.rfind("111,", 0) == 0;
    return n;
  }
};

TEST_F(HumanClaimChoicesTest, TheChowHeChoosesIsTheChowHeGets) {
  struct Case {
    const char* Name;
    const char16_t* Hand;
    const char16_t* Tile;
    std::vector<std::u16string> Answers;
    const char* Exposed;
    std::vector<std::string> DialogModes;  // every claim dialog opened (257: the claim word, with penalties)
  };
  const Case cases[] = {
      // Three chows are possible: the second dialog asks which.
      {"three chows, the middle one chosen", u"B3B4B6B7C1C9D2D5D8LGLRWEWS", u"B5", {u"Chow", u"4"}, "B4B5B6",
       {"257", "16"}},
      {"three chows, the highest chosen", u"B3B4B6B7C1C9D2D5D8LGLRWEWS", u"B5", {u"Chow", u"5"}, "B5B6B7",
       {"257", "16"}},
      // A pair beside one chow: the row is PUNG, yet the chow he holds stands
      // and is taken at once.
      {"a pung row, the chow chosen", u"C5C5C6C7B1B4B7C1D2D8LGLRWE", u"C5", {u"Chow"}, "C5C6C7", {"257"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    SetHand(0, c.Hand);
    ClaimFromLeft(c.Tile, c.Answers);
    EXPECT_EQ(FaultyClaimNotices(), 0) << DumpFakeCalls();
    EXPECT_EQ(PlayerRecords[0].Penalty, 0);
    EXPECT_EQ(OpenText(0), c.Exposed);
    EXPECT_EQ(FakeCallArgs("ShowClaimDialog"), c.DialogModes);
    EXPECT_EQ(Game.ClaimerMustDiscard, 1);
    EXPECT_EQ(Game.CurrentSeat, 0);
    EXPECT_EQ(ListCount(0, DiscardLists[3]), 0);
  }
}

// A winning tile taken as another set than the one it wins with (the chow
// beside a pair wait) is a plain set claim.
TEST_F(HumanClaimChoicesTest, AChowBesideAWinIsAPlainSetClaim) {
  Settings.Rules.AllowPairOnMahjong = 1;
  SetHand(0, u"B1B2B3D7D8D9LGLGLGC6C7C8C5");  // wins on C5 as a pair
  ClaimFromLeft(u"C5", {u"Chow"});
  EXPECT_EQ(FaultyClaimNotices(), 0) << DumpFakeCalls();
  EXPECT_EQ(Game.FalseMahjongEnded, 0);
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(OpenText(0), "C5C6C7");
  EXPECT_EQ(Game.ClaimerMustDiscard, 1);
}

// He could win on the discard but took it as the pung it completes: the
// Mahjong button then declares the win on it.
TEST_F(HumanClaimChoicesTest, AWinTakenAsASetIsDeclaredWithTheMahjongButton) {
  SetHand(0, u"B1B2B3C5C5C5D7D8D9LGLGB9B9");
  ClaimFromLeft(u"B9", {u"Pung"});
  ASSERT_EQ(OpenText(0), "B9B9B9");
  ASSERT_EQ(Game.ClaimerMustDiscard, 1);
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(Game.DiscarderSeat, 3);
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.FalseMahjongEnded, 0) << DumpFakeCalls();
  EXPECT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(Game.DiscarderSeat, 3);
  EXPECT_EQ(CountFakeCalls("ShowPointsDialog"), 0);  // no false-Mahjong settlement
}

// Once he discards instead, the declined win is gone (and back with Undo).
TEST_F(HumanClaimChoicesTest, ADeclinedWinEndsWithHisDiscard) {
  Settings.AllowUndo = 1;
  SetHand(0, u"B1B2B3C5C5C5D7D8D9LGLGB9B9");
  ClaimFromLeft(u"B9", {u"Pung"});
  ASSERT_EQ(Game.DiscarderSeat, 3);
  Game.SelectedHandIndex = 0;
  ASSERT_EQ(HumanDiscard(0), 1);
  EXPECT_EQ(Game.DiscarderSeat, -1);
  ASSERT_EQ(UndoHumanDiscard(), 1);
  EXPECT_EQ(Game.DiscarderSeat, 3);
}

}  // namespace
