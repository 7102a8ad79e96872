// Concealed and promoted kongs, robbing a promoted kong (never an honour; the
// human's five-second window), and the computer's kong choices.
#include "engine/kongs.h"

#include "engine/human_moves.h"
#include "engine/seam_shell.h"
#include "platform/clock.h"
#include "tests/engine/rules_fixture.h"

namespace {

// Seat 2 (West) waits on B7 or B4 with this hand; the human with the same.
constexpr std::u16string_view kWaitsOnB4B7 = u"B1B2B3C4C5C6D7D8D9LGLGB5B6";
// ... and on WE (a pung of winds with the LG pair).
constexpr std::u16string_view kWaitsOnWE = u"B1B2B3C4C5C6D7D8D9LGLGWEWE";

class KongsTest : public RulesTableTest {
 protected:
  void SetUp() override {
    RulesTableTest::SetUp();
    LocalTime base;
    base.Year = 2026;
    base.Month = 1;
    base.Day = 1;
    UseVirtualClock(1000, base);
    for (int s = 0; s < 4; ++s) PlayerRecords[s].Skill = 0;
    Game.CurrentSeat = 1;
  }
  void TearDown() override { UseRealClock(); }
  static uint32_t WaitedMs() {
    uint32_t total = 0;
    for (const std::string& a : FakeCallArgs("WaitWithMessages")) total += static_cast<uint32_t>(std::stoul(a));
    return total;
  }
  static int32_t OpenMarker(int seat, int i) { return ListGetData(0, ExposedLists[seat], i); }
  // South promotes his pung of B7 (drawn WS); the human, waiting on B7,
  // presses Declare within the robbing window.
  static void HumanRobsSouthsPromotion() {
    SetWallEnd(u"C8", 20);
    SetHand(0, kWaitsOnB4B7);
    SetExposed(1, u"pB7");
    SetHand(1, u"B7C1C2C3D4D4LGLGLGWE");
    int waits = 0;
    SetFakeCallHook([&](const FakeCall& call) {
      if (call.Function == "WaitWithMessages" && ++waits == 3) DeclareHumanKong();
    });
    TileCode drawn = {u'W', u'S', 0};
    ComputerPromoteFromHand(1, drawn);
    SetFakeCallHook(nullptr);
  }
};

TEST_F(KongsTest, ConcealedKongOfAComputerMakesTheTileSeenByAll) {
  SetHand(2, u"B5B5B5B5C1C2C3D4D4LGLGLGWE");
  DeclareConcealedKong(2, u"B5");
  EXPECT_EQ(Text(ExposedLists[2]), "B5B5B5B5");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(OpenMarker(2, i), SetMarkerConcealedKong);
  EXPECT_EQ(Text(HandLists[2]), "C1C2C3D4D4LGLGLGWE");
  for (int s : {0, 1, 3}) EXPECT_EQ(Unseen(s, u"B5"), 0) << s;
  EXPECT_EQ(Unseen(2, u"B5"), 4);
  EXPECT_EQ(Game.TilesLeft, 50);  // a computer's replacement is the caller's
}

TEST_F(KongsTest, HumanConcealedKongDrawsTheReplacement) {
  SetWallEnd(u"D9", 20);
  SetHand(0, u"B5B5B5C1C2C3D4D4LGLGLGWEWE");
  TextCopy(Game.HumanDrawnTile, u"B5");
  DeclareConcealedKong(0, u"B5");
  EXPECT_EQ(Text(ExposedLists[0]), "B5B5B5B5");
  EXPECT_EQ(Text(HandLists[0]), "C1C2C3D4D4LGLGLGWEWE");
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.HumanDrawnTile)), "D9");
  EXPECT_EQ(Game.DrewReplacementTile, 1);
  EXPECT_EQ(Game.DrawnTileSlot, 10);
  EXPECT_EQ(Unseen(0, u"D9"), 3);
  EXPECT_EQ(Game.TilesLeft, 19);

  // Four in the hand: the drawn tile joins it.
  SetExposed(0, u"");
  SetHand(0, u"C5C5C5C5D1D2D3");
  TextCopy(Game.HumanDrawnTile, u"WZ");
  SetWallEnd(u"B2", 20);
  DeclareConcealedKong(0, u"C5");
  EXPECT_EQ(Text(HandLists[0]), "D1D2D3WZ");
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.HumanDrawnTile)), "B2");
}

TEST_F(KongsTest, NoKongWhereThereIsNone) {
  SetHand(0, u"B5B5B5C1");
  TextCopy(Game.HumanDrawnTile, u"C9");
  DeclareConcealedKong(0, u"B5");  // three and a drawn tile that is another
  DeclareConcealedKong(0, u"C1");
  DeclareConcealedKong(9, u"B5");
  EXPECT_EQ(Text(ExposedLists[0]), "");
  EXPECT_EQ(Text(HandLists[0]), "B5B5B5C1");
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.HumanDrawnTile)), "C9");
}

TEST_F(KongsTest, AnHonourPromotionIsNeverOfferedForRobbing) {
  PlayerRecords[2].Ready = 1;
  SetHand(2, kWaitsOnWE);
  EXPECT_EQ(FindKongRobber(1, u"WE"), -1);
  EXPECT_EQ(Game.KongBeingRobbed, 0);
  SetHand(2, kWaitsOnB4B7);
  EXPECT_EQ(FindKongRobber(1, u"B7"), 2);
  EXPECT_EQ(Game.KongBeingRobbed, 1);
  EXPECT_EQ(Game.DiscarderSeat, 1);
  // Under ReadyHand 1 a seat that is not ready is not tested.
  Game.KongBeingRobbed = 0;
  Rules().ReadyHand = 1;
  PlayerRecords[2].Ready = 0;
  EXPECT_EQ(FindKongRobber(1, u"B7"), -1);
  EXPECT_EQ(Game.KongBeingRobbed, 0);
}

TEST_F(KongsTest, ComputerPromotionWithoutRobber) {
  SetWallEnd(u"C8", 20);
  SetExposed(1, u"pB7");
  SetHand(1, u"B7C1C2C3D4D4LGLGLGWE");
  TileCode drawn = {u'W', u'S', 0};
  EXPECT_EQ(ComputerPromoteFromHand(1, drawn), 1);
  EXPECT_EQ(Text(ExposedLists[1]), "B7B7B7B7");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(OpenMarker(1, i), SetMarkerPromotedKong);
  EXPECT_EQ(Text(HandLists[1]), "C1C2C3C8D4D4LGLGLGWE");  // the replacement joins the hand
  EXPECT_EQ(Utf16ToUtf8(TextView(drawn)), "WS");
  for (int s : {0, 2, 3}) EXPECT_EQ(Unseen(s, u"B7"), 0);
}

TEST_F(KongsTest, HumanRobWindowEndsAfterFiveSecondsAndTheKongCompletes) {
  SetWallEnd(u"C8", 20);
  SetHand(0, kWaitsOnB4B7);
  SetExposed(1, u"pB7");
  SetHand(1, u"B7C1C2C3D4D4LGLGLGWE");
  TileCode drawn = {u'W', u'S', 0};
  const uint32_t start = GetTickCount32();
  EXPECT_EQ(ComputerPromoteFromHand(1, drawn), 1);
  EXPECT_GE(TickElapsed(start, GetTickCount32()), kRobWindowMs);
  EXPECT_EQ(Text(ExposedLists[1]), "B7B7B7B7");
  EXPECT_EQ(Game.KongBeingRobbed, 0);
  EXPECT_EQ(Game.DeclareMeansRob, 0);
  EXPECT_EQ(Game.WinnerSeat, -1);
  const std::vector<std::string> captions = FakeCallArgs("SetActionButtonText");
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[0], "10001, \"Rob kong\"");
  EXPECT_EQ(captions[1], "10001, \"Declare\"");
  // Too late: the Declare button no longer robs.
  DeclareHumanKong();
  EXPECT_EQ(Game.HumanKongDeclared, 0);
}

TEST_F(KongsTest, HumanRobsWithinTheWindow) {
  TextCopy(PlayerRecords[0].Name, u"Ann");
  TextCopy(PlayerRecords[1].Name, u"Bob");
  HumanRobsSouthsPromotion();
  EXPECT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(Game.DiscarderSeat, 1);
  EXPECT_EQ(OpenMarker(1, 0), SetMarkerRobbedPung);
  EXPECT_EQ(Text(ExposedLists[1]), "B7B7B7");
  EXPECT_EQ(Text(ExposedLists[0]), "B5B6B7");  // the robbed tile completes his chow
  EXPECT_EQ(Text(HandLists[1]), "C1C2C3D4D4LGLGLGWEWS");  // the drawn tile joined the hand
  EXPECT_EQ(Messages("Ann (East) robs the kong of Bob"), 1) << DumpFakeCalls();
  EXPECT_LT(WaitedMs(), kRobWindowMs);
}


// With claims notified, the buttons flash while the human's robbing window
// is open: on as it opens, off when it ends, robbed or not, within the
// window's own five seconds.
TEST_F(KongsTest, TheButtonsFlashForAsLongAsTheRobbingWindow) {
  struct Case {
    int NotifyClaim;
    bool Robs;
  };
  for (const Case& c : {Case{1, false}, Case{1, true}, Case{0, false}, Case{0, true}}) {
    ResetFakes();
    Settings.NotifyClaim = c.NotifyClaim;
    SCOPED_TRACE(testing::Message() << c.NotifyClaim << c.Robs);
    if (c.Robs) {
      HumanRobsSouthsPromotion();
    } else {
      SetWallEnd(u"C8", 20);
      SetHand(0, kWaitsOnB4B7);
      SetExposed(1, u"pB7");
      SetHand(1, u"B7C1C2C3D4D4LGLGLGWE");
      TileCode drawn = {u'W', u'S', 0};
      ComputerPromoteFromHand(1, drawn);
    }
    // The flash and the window's waits while it is on, in call order (the
    // claimed set laid out afterwards waits too, with the buttons plain).
    std::string order;
    for (const FakeCall& call : FakeCalls()) {
      if (call.Function == "SetActionButtonsHighlighted") order += call.Args;
      if (call.Function == "WaitWithMessages" && !order.empty() && order.back() == '1') order += 'w';
    }
    EXPECT_EQ(order, c.NotifyClaim ? "1w0" : "") << DumpFakeCalls();
    EXPECT_LE(WaitedMs(), kRobWindowMs + 1000);
  }
}

// Robbing is a win out of turn: the owner's turn ends there, and nothing of
// a turn of the human's own is set up (no backup, no buttons, no seat).
TEST_F(KongsTest, TheHumanRobberGetsNoTurnOfHisOwn) {
  HumanRobsSouthsPromotion();
  ASSERT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(CountFakeCalls("WriteAutomaticBackup"), 0) << DumpFakeCalls();
  EXPECT_EQ(Game.CurrentSeat, 1);
  for (const std::string& a : FakeCallArgs("EnableActionButton")) EXPECT_NE(a, "10002, 1");
  for (const std::string& a : FakeCallArgs("SetMenuItemEnabled")) EXPECT_NE(a, "103, 1");
}

TEST_F(KongsTest, ComputerRobberTakesTheDrawnTile) {
  SetWallEnd(u"C8", 20);
  PlayerRecords[2].Ready = 1;
  SetHand(2, kWaitsOnB4B7);
  SetExposed(1, u"pB7");
  SetHand(1, u"C1C2C3D4D4LGLGLGWEWE");
  TileCode drawn = {u'B', u'7', 0};
  EXPECT_EQ(ComputerPromoteDrawn(1, drawn), 0);
  EXPECT_EQ(drawn[0], 0);
  EXPECT_EQ(Game.WinnerSeat, 2);
  const PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[2];
  EXPECT_GT(sheet.PointItems[ItemRobbingKong] + sheet.DoubleCounts[DoubleRobbingKong], 0);  // scored as robbing
  EXPECT_EQ(Text(ExposedLists[1]), "B7B7B7");
  EXPECT_EQ(Game.KongBeingRobbed, 0);
  EXPECT_EQ(Game.TilesLeft, 20);
}

TEST_F(KongsTest, ComputerKongChoices) {
  // Four honours are always declared, even by a careful player.
  SetWallEnd(u"D2C8", 40);
  PlayerRecords[3].Skill = 3;
  SetHand(3, u"B1B2B3C5C6C7D9LRLRLRLRWSWS");
  EXPECT_EQ(ComputerConcealedKong(3), 1);
  EXPECT_EQ(Text(ExposedLists[3]), "LRLRLRLR");
  EXPECT_EQ(Text(HandLists[3]), "B1B2B3C5C6C7D2D9WSWS");
  // Target 15 never declares.
  SetExposed(3, u"");
  SetHand(3, u"LRLRLRLRB1");
  PlayerRecords[3].TargetHand = 15;
  EXPECT_EQ(ComputerConcealedKong(3), 0);
  // A suit kong with the drawn tile waits while the wall is early and nobody
  // threatens, except at skill 0.
  PlayerRecords[3].TargetHand = 0;
  SetHand(3, u"B4B4B4C1C2C3D5D6D7WEWE");
  TileCode drawn = {u'B', u'4', 0};
  EXPECT_EQ(ComputerKongWithDrawn(3, drawn), 0);
  PlayerRecords[3].Skill = 0;
  EXPECT_EQ(ComputerKongWithDrawn(3, drawn), 1);
  EXPECT_EQ(Utf16ToUtf8(TextView(drawn)), "C8");
  EXPECT_EQ(Text(ExposedLists[3]), "B4B4B4B4");
  // No replacement left: no kong at all.
  SetExposed(3, u"");
  SetHand(3, u"LGLGLGLGB1");
  Game.TilesLeft = 0;
  EXPECT_EQ(ComputerConcealedKong(3), 0);
  EXPECT_EQ(Text(ExposedLists[3]), "");
  // A seat that declared under the stakes makes no kongs.
  Game.TilesLeft = 20;
  Rules().ReadyHand = 2;
  PlayerRecords[3].DeclaredReady = 1;
  EXPECT_EQ(ComputerConcealedKong(3), 0);
}

}  // namespace
