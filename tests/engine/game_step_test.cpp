// The game step: dealer and wind rotation at the settlement, the end of the
// game, the turn of a computer seat, and a thirteen-orphans waiter who
// cannot stall the game.
#include "engine/game_step.h"

#include "engine/ai_state.h"
#include "engine/claims.h"
#include "engine/deal.h"
#include "tests/engine/turns_fixture.h"

namespace {

class GameStepTest : public TurnsTest {
 protected:
  std::string Winds() {
    std::string s;
    for (const PlayerRecord& p : PlayerRecords) s += Str(TextView(p.SeatWind)).substr(0, 1);
    return s;
  }
  void SeatEastAt(int east) {
    for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[(east + k) & 3].SeatWind, SeatWindKeys[k]);
    Game.CurrentSeat = static_cast<uint16_t>(east);
  }
  // A hand that ended: won by the seat, or drawn (winner -1).
  void EndHand(int winner) {
    Game.WinnerSeat = winner;
    if (winner < 0) Game.TilesLeft = -1;
    RunGameStep();
  }
};

TEST_F(GameStepTest, EastKeepsTheDealByWinning) {
  EndHand(0);
  EXPECT_EQ(Winds(), "ESWN");
  EXPECT_EQ(Game.EastWinCount, 1);
  EXPECT_EQ(Game.RepeatCount, 1);
  EXPECT_EQ(Game.DealNumber, 1);
  EXPECT_EQ(Game.CurrentSeat, 0);
}

TEST_F(GameStepTest, DealerBonusPassesTheDealAfterEightWinsKeepingTheDealNumber) {
  for (int bonus = 0; bonus <= 1; ++bonus) {
    SetUp();
    Settings.Rules.DealerBonus = bonus;
    Game.EastWinCount = 8;
    Game.RepeatCount = 8;
    EndHand(0);
    if (bonus) {
      EXPECT_EQ(Winds(), "NESW");
      EXPECT_EQ(Game.EastWinCount, 0);
      EXPECT_EQ(Game.RepeatCount, 0);
      EXPECT_EQ(Game.CurrentSeat, 1);
    } else {
      EXPECT_EQ(Winds(), "ESWN");
      EXPECT_EQ(Game.EastWinCount, 9);
    }
    EXPECT_EQ(Game.DealNumber, 1);
  }
}

TEST_F(GameStepTest, AnotherWinnerPassesTheDeal) {
  Game.EastWinCount = 3;
  EndHand(2);
  EXPECT_EQ(Winds(), "NESW");
  EXPECT_EQ(Game.DealNumber, 2);
  EXPECT_EQ(Game.EastWinCount, 0);
  EXPECT_EQ(Game.RepeatCount, 0);
}

TEST_F(GameStepTest, DrawnHandWithAndWithoutPassDealOnDraw) {
  for (int pass = 0; pass <= 1; ++pass) {
    SetUp();
    Settings.Rules.PassDealOnDraw = pass;
    Game.EastWinCount = 2;
    Game.RepeatCount = 2;
    EndHand(-1);
    EXPECT_EQ(Game.EastWinCount, 0) << pass;
    if (pass) {
      EXPECT_EQ(Winds(), "NESW");
      EXPECT_EQ(Game.DealNumber, 2);
      EXPECT_EQ(Game.RepeatCount, 0);
    } else {
      EXPECT_EQ(Winds(), "ESWN");
      EXPECT_EQ(Game.DealNumber, 1);
      EXPECT_EQ(Game.RepeatCount, 3);
      EXPECT_EQ(CountFakeCalls("WriteHandRecord"), 1);
    }
  }
}

TEST_F(GameStepTest, TheFourthDealMovesThePrevailingWind) {
  Game.DealNumber = 4;
  EndHand(1);
  EXPECT_EQ(Game.RoundNumber, 2);
  EXPECT_EQ(Game.DealNumber, 1);
  EXPECT_EQ(Str(TextView(Game.RoundWindName)), "South");
  EXPECT_EQ(Game.RoundWindChanged, 1);
}

TEST_F(GameStepTest, TheGameEndsAfterTheNorthRound) {
  struct Case {
    int Winner, PassDealOnDraw;
  };
  for (Case c : {Case{1, 0}, Case{-1, 1}}) {
    SetUp();
    Settings.Rules.PassDealOnDraw = c.PassDealOnDraw;
    Game.RoundNumber = 4;
    Game.DealNumber = 4;
    TextCopy(Game.RoundWindName, u"North");
    EndHand(c.Winner);
    const auto sounds = FakeCallArgs("PlayEventSound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().substr(0, 3), c.Winner >= 0 ? "115" : "107");
    EXPECT_EQ(sounds.back().substr(0, 3), "115");
    EXPECT_EQ(Game.NoGameInProgress, 1);
    EXPECT_EQ(Game.RoundNumber, 5);
    EXPECT_EQ(CountFakeCalls("DeleteHandHistoryFile"), 1);
  }
  // East winning the last deal keeps it: the game goes on.
  SetUp();
  Game.RoundNumber = 4;
  Game.DealNumber = 4;
  EndHand(0);
  EXPECT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(Game.RoundNumber, 4);
}

TEST_F(GameStepTest, NothingHappensWithoutATick) {
  TextCopy(Game.PendingDiscard, u"B4");
  Game.TurnTickDue = 0;
  RunGameStep();
  EXPECT_EQ(CountFakeCalls("StopTurnTimer"), 0);
  Game.NoGameInProgress = 1;
  Game.TurnTickDue = 1;
  RunGameStep();
  EXPECT_EQ(FakeCalls().size(), 0u);
}

// The seat after the discarder waits for thirteen orphans: the discard is
// not offered, and a claimer's must-discard flag does not stop the turn.
TEST_F(GameStepTest, ThirteenOrphansWaiterCannotStall) {
  for (int s = 0; s < 4; ++s) SetHand(s, u"B1B4B7C1C9D2D5D8LGLRWEWSWW");
  Game.CurrentSeat = 2;
  HandTest.ThirteenOrphansWaiter = 2;
  TextCopy(Game.PendingDiscard, u"B4");
  Game.ClaimerMustDiscard = 1;
  Game.TurnTickDue = 1;
  RunGameStep();
  EXPECT_EQ(Game.ClaimerMustDiscard, 0);
  EXPECT_EQ(CountFakeCalls("ClearHandRecord"), 0);  // no claim round
  EXPECT_GE(CountFakeCalls("StopTurnTimer"), 1);   // the waiter's turn ran
}

// The turn clock after a deal: 50 ms with the human as East or in auto-play,
// 20000 ms with a computer East; DelayTime after a computer's turn; stopped
// for the human's turn.
TEST_F(GameStepTest, TurnClockPeriods) {
  struct Case {
    int East, AutoPlay;
    const char* Period;
  };
  for (Case c : {Case{0, 0, "50"}, Case{1, 0, "20000"}, Case{2, 1, "50"}}) {
    SetUp();
    Game.AutoPlay = c.AutoPlay;
    SeatEastAt(c.East);
    DealHandWithSeed(11);
    const auto timers = FakeCallArgs("StartTurnTimer");
    ASSERT_FALSE(timers.empty());
    EXPECT_EQ(timers.back(), c.Period) << "East " << c.East << " auto-play " << c.AutoPlay;
  }
}

TEST_F(GameStepTest, AComputerTurnPlaysAndPassesOn) {
  Game.AutoPlay = 0;
  Settings.DelayTime = 3000;
  SeatEastAt(1);
  DealHandWithSeed(11);
  ResetFakes();
  Game.TurnTickDue = 1;
  RunGameStep();  // East plays its fourteenth tile
  EXPECT_EQ(ListCount(0, HandLists[1]), 13);
  EXPECT_EQ(ListCount(0, DiscardLists[1]), 1);
  EXPECT_NE(Game.PendingDiscard[0], 0);
  EXPECT_EQ(Game.CurrentSeat, 2);
  EXPECT_EQ(FakeCallArgs("StartTurnTimer").back(), "3000");
  const int left = Game.TilesLeft;
  Game.TurnTickDue = 1;
  RunGameStep();  // the claim round, then a draw from the wall
  EXPECT_EQ(Game.TurnTickDue, 0);
  EXPECT_LE(Game.TilesLeft, left);
  for (int s = 0; s < 4; ++s) {
    int tiles = ListCount(0, HandLists[s]) + ListCount(0, ExposedLists[s]);
    EXPECT_EQ(tiles, 13) << s;
  }
}

TEST_F(GameStepTest, TheHumansTurnStopsTheClockAndWaits) {
  Game.AutoPlay = 0;
  SeatEastAt(3);
  DealHandWithSeed(5);
  for (int step = 0; step < 12 && Game.HumanDrawnTile[0] == 0 && Game.WinnerSeat < 0; ++step) {
    Game.TurnTickDue = 1;
    RunGameStep();
  }
  ASSERT_NE(Game.HumanDrawnTile[0], 0);
  EXPECT_EQ(Game.CurrentSeat, 0);
  EXPECT_EQ(ListCount(0, HandLists[0]) + ListCount(0, ExposedLists[0]), 13);
  EXPECT_EQ(FakeCalls().back().Function == "StartTurnTimer", false);
  EXPECT_GE(CountFakeCalls("WriteAutomaticBackup"), 1);
  // Without a tick nothing moves.
  const size_t calls = FakeCalls().size();
  RunGameStep();
  EXPECT_EQ(FakeCalls().size(), calls);
}

}  // namespace
