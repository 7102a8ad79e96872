// Game actions left by a dialog (end the game, save and end it, go back to
// the snapshot) while a hand is still running: the hand is not scored, and
// the action is carried out as it is after a settled hand.
#include "engine/game_step.h"
#include "engine/seam_shell.h"

#include "tests/engine/turns_fixture.h"

namespace {

class GameActionsTest : public TurnsTest {
 protected:
  void SetUp() override {
    TurnsTest::SetUp();
    Game.AutoPlay = 0;
    Game.CurrentSeat = 0;
    Game.DealNumber = 2;
    Game.RepeatCount = 1;
    Game.HandNumber = 3;
  }
};

TEST_F(GameActionsTest, AnActionDuringTheHandScoresNothing) {
  struct Case {
    const char* Name;
    int32_t Action;
    int32_t PayAfterDraw;
    int32_t TilesLeft;
    const char* Acted;  // the fake call that carries the action out
  };
  const Case cases[] = {
      {"end the game", 1, 0, 60, "EndCurrentGame"},
      {"end the game, draw payments on", 1, 1, 60, "EndCurrentGame"},
      {"save and end the game", 2, 0, 60, "EndCurrentGame"},
      {"back to the snapshot", 10, 0, 60, "LoadBackupSnapshot"},
      {"back to the snapshot, the wall empty, draw payments on", 10, 1, 0, "LoadBackupSnapshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Settings.Rules.PayAfterDraw = c.PayAfterDraw;
    Game.TilesLeft = c.TilesLeft;
    Game.PendingGameAction = c.Action;
    int32_t actionWhenSaved = -1;
    SetFakeCallHook([&](const FakeCall& call) {
      if (call.Function == "SaveCurrentGame") actionWhenSaved = Game.PendingGameAction;
    });
    RunGameStep();
    SetFakeCallHook(nullptr);
    EXPECT_EQ(CountFakeCalls(c.Acted), 1) << DumpFakeCalls();
    for (const char* never : {"BuildHandRecord", "WriteHandRecord", "AddToSessionTotals", "ShowPointsDialog"})
      EXPECT_EQ(CountFakeCalls(never), 0) << never;
    EXPECT_EQ(CountFakeCalls("SaveCurrentGame"), c.Action == 2 ? 1 : 0);
    if (c.Action == 2) {
      EXPECT_EQ(actionWhenSaved, 0);  // saved as a running hand
    }
    for (int s = 0; s < 4; ++s) EXPECT_EQ(PlayerRecords[s].Score, 2000) << s;
    EXPECT_EQ(Game.RepeatCount, 1);
    EXPECT_EQ(Game.DealNumber, 2);
    EXPECT_EQ(TextView(PlayerRecords[0].SeatWind), u"East");
    if (c.Action != 10) {
      EXPECT_EQ(Game.PendingGameAction, 0);
    }
  }
}

// The same action after a hand that did end settles that hand first.
TEST_F(GameActionsTest, AnActionAfterADrawnHandRecordsTheHand) {
  Game.TilesLeft = -1;
  Game.PendingGameAction = 1;
  RunGameStep();
  EXPECT_EQ(CountFakeCalls("BuildHandRecord"), 1);
  EXPECT_EQ(CountFakeCalls("EndCurrentGame"), 1);
  EXPECT_EQ(Game.RepeatCount, 2);
}

}  // namespace

// Back to a snapshot that cannot be read: the reader says so once, and the
// game goes on as it was, the running hand played on, the ended one scored
// once and followed by the next deal.
TEST_F(GameActionsTest, ASnapshotThatCannotBeReadIsTriedOnceAndTheGameGoesOn) {
  struct Case {
    const char* Name;
    int32_t TilesLeft;
    bool HandOver;
  };
  for (const Case& c : {Case{"during the hand", 60, false}, Case{"after a drawn hand", -1, true}}) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Game.TilesLeft = c.TilesLeft;
    Game.PendingGameAction = 10;
    QueueFakeResult("LoadBackupSnapshot", 0);
    StartTurnTimer(1000);  // a computer player's turn is being timed
    RunGameStep();
    if (!c.HandOver) {
      EXPECT_TRUE(FakeTurnClockState().Running) << "the running hand lost its turn clock";
    }
    RunGameStep();
    EXPECT_EQ(CountFakeCalls("LoadBackupSnapshot"), 1) << DumpFakeCalls();
    EXPECT_EQ(Game.PendingGameAction, 0);
    EXPECT_EQ(Game.NoGameInProgress, 0);
    EXPECT_EQ(CountFakeCalls("BuildHandRecord"), c.HandOver ? 1 : 0);
    EXPECT_EQ(Game.HandNumber, c.HandOver ? 4 : 3) << "the next deal";
  }
}
