// Worked cases of the claim round and resolution that the other claim tests
// leave out: the human's refused claim with one copy of the tile, a
// thirteen-orphans win on a single tile that exposes that tile alone, and a
// claimed kong that lets the claimer draw its replacement in the same step
// instead of waiting to discard.
#include "engine/claims.h"
#include "engine/game_step.h"
#include "engine/score_sheet.h"
#include "engine/seam_shell.h"
#include "tests/engine/rules_fixture.h"

namespace {

constexpr std::u16string_view kJunk = u"B1B4B7C1C9D2D5D8LGLRWEWSWW";

// Seats East, South, West, North from player 0; every seat computer-played.
class AcceptanceClaimsTest : public RulesTableTest {
 protected:
  void SetUp() override {
    RulesTableTest::SetUp();
    Game.AutoPlay = 1;
    for (int s = 0; s < 4; ++s) {
      SetHand(s, kJunk);
      PlayerRecords[s].Skill = 0;
      PlayerRecords[s].Threshold = 100;
    }
  }
  // The discarder's tile on offer to the seats after it, at the next tick.
  static void Offer(int discarder, std::u16string_view tile) {
    Game.CurrentSeat = static_cast<uint16_t>((discarder + 1) & 3);
    SetDiscards(discarder, tile);
    TextCopy(Game.PendingDiscard, tile);
    Game.TurnTickDue = 1;
  }
  static int32_t OpenMarker(int seat, int i) { return ListGetData(0, ExposedLists[seat], i); }
};

// The human taps a discard he can make no set with: one copy of it in his
// hand gets the pair notice, none the plain one.
TEST_F(AcceptanceClaimsTest, HumanClaimWithOneCopyGetsThePairNotice) {
  struct Case {
    const char16_t* Hand;
    int PairOnMahjong;
    const char* Notice;
  };
  const Case cases[] = {
      {u"B1B4B7C1C5C9D2D5D8LGLRWEWS", 1, "only to go out with a pair"},
      {u"B1B4B7C1C5C9D2D5D8LGLRWEWS", 0, "One tile of this kind makes no set"},
      {u"B1B4B7C1C9D2D5D8LGLRWEWSWW", 1, "Your hand can make no set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Notice);
    SetUp();
    Game.AutoPlay = 0;
    Rules().AllowMJPenalty = 0;
    Rules().AllowPairOnMahjong = c.PairOnMahjong;
    SetHand(0, c.Hand);
    Offer(3, u"C5");
    Game.HumanClaimRequested = 1;
    RunClaimRound();
    EXPECT_EQ(Messages(c.Notice), 1) << DumpFakeCalls();
    EXPECT_EQ(Text(ExposedLists[0]), "");
    EXPECT_EQ(ListCount(0, DiscardLists[3]), 1);  // the tile stays where it was
  }
}

TEST_F(AcceptanceClaimsTest, ThirteenOrphansOnASingleTileExposesThatTileAlone) {
  Rules().AllowPairOnMahjong = 1;
  PlayerRecords[3].Ready = 1;
  SetHand(3, u"B1B1B9C1C9D1D9LGLRLWWEWSWW");  // waits on the North wind alone
  SetWallEnd(u"D9", 20);
  Offer(1, u"WZ");
  RunGameStep();
  EXPECT_EQ(Game.WinnerSeat, 3);
  EXPECT_EQ(Game.DiscarderSeat, 1);
  EXPECT_EQ(Text(ExposedLists[3]), "WZ");
  EXPECT_EQ(OpenMarker(3, 0), SetMarkerIrregular);
  EXPECT_EQ(Sheet(3).LimitHandCode, 3);
  EXPECT_EQ(ListCount(0, DiscardLists[1]), 0);
}

TEST_F(AcceptanceClaimsTest, AClaimedKongDrawsItsReplacementInTheSameStep) {
  SetHand(3, u"C5C5C5B1B4B7C1D2D8LGLRWEWS");
  SetWallEnd(u"D9", 20);
  Offer(1, u"C5");
  RunGameStep();
  ASSERT_EQ(Text(ExposedLists[3]), "C5C5C5C5");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(OpenMarker(3, i), SetMarkerClaimedKong);
  EXPECT_EQ(Game.ClaimerMustDiscard, 0);
  EXPECT_EQ(Game.WallEndIndex, -1);  // the replacement came from the wall end
  EXPECT_EQ(Game.TilesLeft, 19);
  // The claimer drew, then discarded: ten concealed tiles beside the kong.
  EXPECT_EQ(ListCount(0, HandLists[3]), 10);
  EXPECT_EQ(ListCount(0, DiscardLists[3]), 1);
  EXPECT_EQ(Game.CurrentSeat, 0);
}


// The announcement of a win with Messages checked: the way out, then the
// claim notice as a sentence of its own, then the other seats' claims.
TEST_F(AcceptanceClaimsTest, TheWinAnnouncementReadsAsSentences) {
  struct Case {
    const char16_t* Others[3];  // the hands of seats 0, 1 and 2
    bool SelfDrawn;
    const char* Text;
  };
  const Case cases[] = {
      {{kJunk.data(), kJunk.data(), kJunk.data()}, false,
       "\"North goes out on the discard of South. North goes out with the C5 from the South seat, making a Chow\""},
      {{kJunk.data(), kJunk.data(), kJunk.data()}, true, "\"North goes out on a tile of the wall\""},
      {{u"B1B2B3B4B5B6B7B8B9D1D2D3C5", kJunk.data(), u"C5C5B1B4B7C9D2D5D8LGLRWSWW"}, false,
       "\"North goes out on the discard of South. North goes out with the C5 from the South seat, making a Chow"
       " - Mahjong: East wind, Pung: West wind\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    SetUp();
    SetFakeMenuItemChecked(CmdShowMessages, true);
    for (int s = 0; s < 3; ++s) SetHand(s, c.Others[s]);
    PlayerRecords[0].Ready = 1;
    PlayerRecords[3].Ready = 1;
    SetHand(3, u"B1B2B3C4C6D7D8D9LGLGLGWEWE");
    if (c.SelfDrawn) {
      ASSERT_EQ(TestSelfDrawnWin(3, MakeTile(u"C5")), 1);
    } else {
      Offer(1, u"C5");
      RunGameStep();
    }
    EXPECT_EQ(Game.WinnerSeat, 3);
    const std::vector<std::string> boxes = FakeCallArgs("ShowMessageBox");
    ASSERT_FALSE(boxes.empty()) << DumpFakeCalls();
    EXPECT_EQ(boxes[0].substr(0, boxes[0].rfind(", \"")), c.Text);
  }
}

}  // namespace
