// Sacred and missed discards, Ready declarations and the declared-Ready
// penalty, and the one-suit and fresh-tile liabilities.
#include "engine/claim_rules.h"

#include "engine/seam_shell.h"
#include "tests/engine/rules_fixture.h"

namespace {

class ClaimRulesTest : public RulesTableTest {};

// SacredDiscarded selects how far back the check looks: 0 forbids nothing, 1 forbids only the
// seat's latest discard, 2 forbids anything the seat has discarded. With B3, C5, B7 discarded, B3
// is therefore allowed under 1 and forbidden under 2.
TEST_F(ClaimRulesTest, SacredDiscardByRule) {
  SetDiscards(2, u"B3C5B7");  // B7 is the last
  struct Case {
    int Rule;
    const char16_t* Tile;
    int Forbidden;
  } cases[] = {
      {0, u"B7", 0}, {0, u"B3", 0}, {1, u"B7", 1}, {1, u"B3", 0}, {1, u"D1", 0},
      {2, u"B7", 1}, {2, u"B3", 1}, {2, u"C5", 1}, {2, u"D1", 0},
  };
  for (const Case& c : cases) {
    Rules().SacredDiscarded = c.Rule;
    EXPECT_EQ(CheckSacredDiscard(2, c.Tile), c.Forbidden) << c.Rule << " " << Utf16ToUtf8(c.Tile);
  }
  Rules().SacredDiscarded = 2;
  EXPECT_EQ(CheckSacredDiscard(1, u"B7"), 0);  // another seat's discards do not count
  // -1 and 4 lie just outside seats 0 to 3 and must give 0, although rule 2 is still in force.
  EXPECT_EQ(CheckSacredDiscard(-1, u"B7"), 0);
  EXPECT_EQ(CheckSacredDiscard(4, u"B7"), 0);
}

TEST_F(ClaimRulesTest, MissedDiscardCases) {
  struct Case {
    // Each entry is three characters, the tile code and then the discarding seat: C21B53 is C2
    // from seat 1, then B5 from seat 3. WB5B53 holds B5 at offset 1, but that straddles the entry
    // WB5 and must not count as an earlier B5.
    const char16_t* Log;  // since the human's last discard, the current one last
    int Discarder;
    bool Chow;
    int MissedRule, ChowAll, ChowOnMahjongOnly;
    // 1 means the claim may go ahead, the reverse of CheckSacredDiscard, where 1 means forbidden.
    int Allowed;
    const char* What;
  } cases[] = {
      {u"B53", 3, false, 1, 0, 0, 1, "only the current discard"},
      {u"C21B53", 3, false, 1, 0, 0, 1, "the tile did not pass before"},
      {u"B51B53", 3, false, 0, 0, 0, 1, "rule off"},
      {u"B51B53", 3, false, 1, 0, 0, 0, "passed before: no pung or pair win"},
      {u"B51C22B53", 3, false, 1, 1, 0, 0, "with chows from any seat"},
      {u"B51B53", 3, true, 1, 0, 0, 1, "a chow win: another seat discarded it before"},
      {u"B53C21B53", 3, true, 1, 0, 0, 0, "a chow win: the same seat discarded it before"},
      {u"B51B53", 3, true, 1, 1, 0, 0, "a chow win with chows from any seat"},
      {u"B51B53", 3, true, 1, 0, 1, 0, "a chow win with chows on Mahjong only"},
      {u"WB5B53", 3, false, 1, 0, 0, 1, "entries are read whole"},
  };
  for (const Case& c : cases) {
    TextCopy(Game.DiscardLog, c.Log);
    Game.DiscarderSeat = c.Discarder;
    // The first letter of the group code tells a chow win from other claims. For a chow, an
    // earlier pass counts only if the same seat discarded it, unless either chow rule opens chows
    // to other seats.
    HandTest.ClaimedGroupCode[0][0] = c.Chow ? u'c' : u'p';
    Rules().MissedDiscarded = c.MissedRule;
    Rules().AllowChowAll = c.ChowAll;
    Rules().AllowChowOnMahjongOnly = c.ChowOnMahjongOnly;
    EXPECT_EQ(CheckMissedDiscard(u"B5"), c.Allowed) << c.What;
  }
  // Without a discarder yet, the seat before the seat in turn discarded it.
  TextCopy(Game.DiscardLog, u"B52C21B52");
  Game.DiscarderSeat = -1;
  // Seat 3 in turn makes seat 2 the discarder, which matches the earlier B52, so the claim is
  // refused.
  Game.CurrentSeat = 3;
  HandTest.ClaimedGroupCode[0][0] = u'c';
  // Both chow rules must be off here: with either on, the earlier B5 would count from any seat and
  // the derived discarder would not matter. MissedDiscarded is still 1 from the last case.
  Rules().AllowChowAll = 0;
  Rules().AllowChowOnMahjongOnly = 0;
  EXPECT_EQ(CheckMissedDiscard(u"B5"), 0);
}

TEST_F(ClaimRulesTest, ReadyDeclarationSetsBothFlagsAndAnnounces) {
  TextCopy(PlayerRecords[2].Name, u"Wendy");
  SetFakeMenuItemChecked(CmdShowMessages, true);
  DeclareReadyFor(2);
  EXPECT_EQ(PlayerRecords[2].Ready, 1);
  EXPECT_EQ(PlayerRecords[2].DeclaredReady, 1);
  ASSERT_EQ(CountFakeCalls("ShowMessageBox"), 1);
  EXPECT_EQ(Messages("Wendy (West) declares a ready hand."), 1) << DumpFakeCalls();
  EXPECT_EQ(FakeCallArgs("PlayEventSound")[0].substr(0, 3), "108");
  EXPECT_EQ(CountFakeCalls("DrawSeatPlates"), 1);

  // Clears the logged calls, so the counts below belong to the second declaration alone. The menu
  // item silences the message box but not the sound.
  ResetFakes();
  SetFakeMenuItemChecked(CmdShowMessages, false);
  DeclareReadyFor(1);
  EXPECT_EQ(PlayerRecords[1].DeclaredReady, 1);
  EXPECT_EQ(CountFakeCalls("ShowMessageBox"), 0);
  EXPECT_EQ(CountFakeCalls("PlayEventSound"), 1);

  Game.NoGameInProgress = 1;
  DeclareReadyFor(3);
  DeclareReadyFor(7);
  EXPECT_EQ(PlayerRecords[3].DeclaredReady, 0);
}

TEST_F(ClaimRulesTest, DeclaredReadyPenaltyCostsTheDeclaration) {
  PlayerRecords[0].Ready = 1;
  PlayerRecords[0].DeclaredReady = 1;
  // The 100 charged as penalty also leaves the stake pool, 300 to 200.
  Game.ReadyStakePool = 300;
  TextCopy(Game.ClaimTable[0], u"MAHJONG");
  DeclaredReadyPenalty();
  EXPECT_EQ(PlayerRecords[0].DeclaredReady, 0);
  EXPECT_EQ(PlayerRecords[0].Penalty, 100);
  EXPECT_EQ(Game.ReadyStakePool, 200);
  EXPECT_EQ(Game.ClaimTable[0][0], 0);
  EXPECT_EQ(CountFakeCalls("RevealHands"), 1);
  EXPECT_EQ(Messages("could have gone out on that discard"), 1) << DumpFakeCalls();
  // Only once: the declaration is gone.
  DeclaredReadyPenalty();
  EXPECT_EQ(PlayerRecords[0].Penalty, 100);
}

TEST_F(ClaimRulesTest, FeedingTheFourthOneSuitSetMakesTheDiscarderLiable) {
  Rules().Allow9Penalty = 1;
  struct Case {
    // A letter for the kind of set, then its first tile: cB7 is B7, B8, B9. Three bamboo sets give
    // at least nine tiles, enough for liability; two give six, which is not.
    const char16_t* Exposed;
    const char16_t* Tile;
    int Liable;
    const char* What;
  } cases[] = {
      {u"pB1,pB5,cB7", u"B2", 3, "nine bamboo tiles"},
      {u"pB1,pWE,pB5,cB7", u"B2", 3, "honours are skipped"},
      {u"pB1,kB5,cB7", u"B9", 3, "a kong counts four tiles"},
      {u"pB1,pB5,pC7", u"B2", -1, "another suit"},
      {u"pB1,pB5,pLG", u"B2", -1, "only six bamboo tiles"},
      {u"pB1,pB5,cB7", u"WE", -1, "an honour claimed"},
      {u"pB1,pB5,cB7", u"C2", -1, "a tile of another suit claimed"},
  };
  for (const Case& c : cases) {
    SetExposed(1, c.Exposed);
    PlayerRecords[1].LiableSeat = -1;
    // Seat 2 is neither claimer nor discarder, so this shows that a new one-suit liability clears
    // a fresh-tile flag held elsewhere, while a claim without liability leaves it set.
    PlayerRecords[2].FreshTileFlag = 1;
    CheckFeedingOneSuit(c.Tile, 1, 3);
    EXPECT_EQ(PlayerRecords[1].LiableSeat, c.Liable) << c.What;
    EXPECT_EQ(PlayerRecords[2].FreshTileFlag, c.Liable >= 0 ? 0 : 1) << c.What;
  }
  // The same sets and tile as the first case, which made seat 3 liable, now change nothing.
  Rules().Allow9Penalty = 0;
  SetExposed(1, u"pB1,pB5,cB7");
  CheckFeedingOneSuit(u"B2", 1, 3);
  EXPECT_EQ(PlayerRecords[1].LiableSeat, -1);
}

TEST_F(ClaimRulesTest, FreshTileClaimedForALateWin) {
  Rules().Allow5Penalty = 1;
  // An earlier liability that must survive each call where the fresh-tile rule does not apply.
  PlayerRecords[1].LiableSeat = 2;
  // Six tiles left is one too many; the check first takes effect at five.
  Game.TilesLeft = 6;
  CheckFreshTile(u"C4", 1, 3);
  EXPECT_EQ(PlayerRecords[3].FreshTileFlag, 0);
  EXPECT_EQ(PlayerRecords[1].LiableSeat, 2);
  Game.TilesLeft = 5;
  SetDiscards(2, u"C4");
  CheckFreshTile(u"C4", 1, 3);  // seen in the discards
  EXPECT_EQ(PlayerRecords[3].FreshTileFlag, 0);
  SetExposed(2, u"pD7");
  CheckFreshTile(u"D7", 1, 3);  // seen in an exposed set
  EXPECT_EQ(PlayerRecords[3].FreshTileFlag, 0);
  // B8 is in neither the discards nor an exposed set, so discarder 3 is flagged and the claimer's
  // earlier liability to seat 2 is dropped.
  CheckFreshTile(u"B8", 1, 3);
  EXPECT_EQ(PlayerRecords[3].FreshTileFlag, 1);
  EXPECT_EQ(PlayerRecords[1].LiableSeat, -1);
  Rules().Allow5Penalty = 0;
  // Seat 2 discards this time because seat 3's flag is already 1 and could not show that the rule
  // is off.
  CheckFreshTile(u"B9", 1, 2);
  EXPECT_EQ(PlayerRecords[2].FreshTileFlag, 0);
}

}  // namespace
