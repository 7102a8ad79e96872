// The table's explanations: tile names with their seen counts, the seat
// plates, the areas of an empty table, the tiles-left box, the discards
// panel, and a walk over every point of the table that never overruns.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/seam_shell.h"
#include "engine/tile_lists.h"
#include "platform/text.h"
#include "tests/view/view_fixture.h"
#include "view/table_descriptions.h"

namespace {

class Descriptions : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Game.NoGameInProgress = 0;
    Game.GameInProgress = 1;
    Game.CurrentSeat = 0;
    Game.SelectedHandIndex = -1;
    Game.HumanDrawnTile[0] = 0;
    for (int p = 0; p < 4; ++p) {
      ListReset(0, HandLists[p]);
      ListReset(0, ExposedLists[p]);
      ListReset(0, DiscardLists[p]);
      ListReset(0, UnseenCountLists[p]);
      Game.LastDiscardMarks[p] = {0, SeatRowY(p)};
    }
    ListReset(0, AllDiscardsList);
  }
  static void Fill(TileList* list, std::initializer_list<const char16_t*> codes) {
    ListReset(0, list);
    for (const char16_t* c : codes) ListAdd(0, list, c);
  }
  // The human's unseen count of a tile kind.
  static void Unseen(const char16_t* code, int count) {
    const int at = ListAdd(0, UnseenCountLists[0], code);
    ListSetData(0, UnseenCountLists[0], at, count);
  }
  static std::u16string At(int x, int y) {
    View.HoldHelpText[0] = 0;
    View.HoldHelpHasTiles = 0;
    DescribeTableItemAt(x, y);
    return std::u16string(TextView(View.HoldHelpText));
  }
  // A point on hand tile i.
  static int HandX(int i) { return 10 + 16 * i + 3; }
  static constexpr int kHandY = 230;
};

TEST_F(Descriptions, HandTilesNameTheirSeenCountsAndNeighbours) {
  Fill(HandLists[0], {u"B1", u"B3", u"C9", u"LR", u"WE"});
  Unseen(u"B1", 3);
  Unseen(u"B2", 4);
  Unseen(u"B3", 2);
  Unseen(u"B4", 1);
  Unseen(u"C8", 0);
  Unseen(u"C9", 9);  // out of range: clamped, never a count below 0
  Unseen(u"LR", 1);
  struct Case {
    int Index;
    const char16_t* Want;
  } const cases[] = {
      {0, u"Bamboo 1: 1 seen (Bamboo 2: 0)"},
      {1, u"Bamboo 3: 2 seen (Bamboo 2: 0, Bamboo 4: 3)"},
      {2, u"Characters 9: 0 seen (Characters 8: 4)"},
      {3, u"Red dragon: 3 seen"},  // an honour keeps no parenthesis
      {4, u""},                    // a tile the human's list does not hold explains nothing
  };
  for (const Case& c : cases) EXPECT_EQ(At(HandX(c.Index), kHandY), c.Want) << c.Index;
}

TEST_F(Descriptions, HintsOffOrALockedHandGiveTheNameAlone) {
  Fill(HandLists[0], {u"D5", u"LG"});
  Unseen(u"D5", 2);
  TextCopy(Game.HumanDrawnTile, u"D6");
  Unseen(u"D6", 4);
  struct Case {
    int Hints, ReadyRule, Declared, Index;
    const char16_t* Want;
  } const cases[] = {
      {0, 0, 0, 0, u"Dots 5"},
      {0, 0, 0, 1, u"Green dragon"},
      {0, 2, 1, 0, u"Dots 5 (your hand is locked by your Ready declaration)"},
      {1, 2, 1, 1, u"Green dragon (your hand is locked by your Ready declaration)"},
      // The drawn tile is not locked: it is named as any tile is.
      {0, 2, 1, 2, u"Dots 6"},
      {1, 2, 1, 2, u"Dots 6: 0 seen (Dots 5: 2)"},
      // Under Ready rule 1 nothing is locked.
      {1, 1, 1, 0, u"Dots 5: 2 seen (Dots 6: 0)"},
  };
  for (const Case& c : cases) {
    Settings.AllowHints = c.Hints;
    Settings.Rules.ReadyHand = c.ReadyRule;
    PlayerRecords[0].DeclaredReady = c.Declared;
    EXPECT_EQ(At(HandX(c.Index), kHandY), c.Want) << c.Hints << c.ReadyRule << c.Index;
  }
}

TEST_F(Descriptions, TheRaisedTileIsFoundWhereItStands) {
  Fill(HandLists[0], {u"B2", u"B3"});
  Settings.AllowHints = 0;
  Game.SelectedHandIndex = 1;
  Game.CurrentSeat = 1;  // not the human's turn: no "what to do" text
  EXPECT_EQ(At(HandX(1), 220), u"Bamboo 3");  // 5 pixels above the row
  EXPECT_EQ(At(HandX(0), 220), u"");
  EXPECT_EQ(At(HandX(1), 240), u"");           // below the raised tile
  EXPECT_EQ(At(HandX(2), kHandY), u"");        // right of the last tile: no drawn tile
}

TEST_F(Descriptions, SeatPlatesTellNameWindReadyAndScore) {
  TextCopy(PlayerRecords[2].Name, u"Kim");
  TextCopy(PlayerRecords[2].SeatWind, u"West");
  PlayerRecords[2].Score = -250;
  PlayerRecords[2].DeclaredReady = 1;
  TextCopy(PlayerRecords[0].Name, u"You");
  TextCopy(PlayerRecords[0].SeatWind, u"East");
  PlayerRecords[0].Score = 2150;
  const int x = 225;
  Game.AutoPlay = 1;  // nobody waits for the human: no "what to do" text
  EXPECT_EQ(At(x, SeatRowY(2) + 5), u"Kim (West, Ready), -250 points");
  EXPECT_EQ(At(x, SeatRowY(0) - 3), u"You (East), 2150 points");
  EXPECT_EQ(At(x, SeatRowY(0) - 4), u"");  // just above the mark
  // A shown discard: the human's own while seat 1 is to play, else whoever's.
  TextCopy(Game.PendingDiscard, u"C7");
  Game.LastDiscardMarks[0].Shown = 1;
  Game.CurrentSeat = 1;
  EXPECT_EQ(At(x, SeatRowY(0) + 5), u"Your last discard. Tap it to take it back.");
  Game.LastDiscardMarks[0].Shown = 0;
  Game.LastDiscardMarks[3].Shown = 1;
  Game.CurrentSeat = 0;
  EXPECT_EQ(At(x, SeatRowY(3) + 5), u"The last discard: Characters 7. Tap it to claim it.");
}

TEST_F(Descriptions, AnEmptyTableExplainsItsAreas) {
  Game.NoGameInProgress = 1;
  struct Case {
    int X, Y;
    const char16_t* Want;
  } const cases[] = {
      {100, 10, u"Here an opponent's exposed sets and bonus tiles are laid out."},
      {100, 45, u"Here an opponent's concealed hand is shown."},
      {100, 91, u"Here an opponent's exposed sets and bonus tiles are laid out."},
      {100, 182, u"Here an opponent's concealed hand is shown."},
      {100, 183, u"Here your exposed sets and bonus tiles are laid out."},
      {100, 217, u"Here your exposed sets and bonus tiles are laid out."},
      {100, 218, u"Your hand. Start a new game from the Game menu."},
      {100, 250, u"Your hand. Start a new game from the Game menu."},
      {100, 255, u""},
      {20, 255, u"The number of tiles left in the wall."},
      {225, SeatRowY(1) + 4, u"An opponent's seat: his name, seat wind and score."},
      {225, SeatRowY(0) + 4, u"Your seat: your name, seat wind and score."},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.X, c.Y), c.Want) << c.X << "," << c.Y;
}

TEST_F(Descriptions, TheTilesLeftBoxTellsTheHandAndTheWall) {
  Game.HandNumber = 3;
  TextCopy(Game.RoundWindName, u"South");
  TextCopy(View.DealCaption, u"2nd deal");
  Game.TilesLeft = 52;
  EXPECT_EQ(At(20, 256), u"Hand 3, round of the South wind, 2nd deal. Tiles left in the wall: 52.");
}

TEST_F(Descriptions, TheDiscardsPanelNamesItsTiles) {
  Settings.AllowHints = 0;
  Fill(DiscardLists[1], {u"B1", u"B2"});
  Fill(DiscardLists[0], {u"WS"});
  View.DiscardPanelShown = 1;
  Settings.ShowDiscarded = 1;
  Game.CurrentSeat = 0;
  EXPECT_EQ(At(13, 15), u"Bamboo 1");     // seat 1, first line
  EXPECT_EQ(At(29, 15), u"Bamboo 2");
  EXPECT_EQ(At(13, 196), u"South wind");  // the human's row of the panel
  EXPECT_EQ(At(45, 15), u"The discards of this player, in the order they were made.");
  Game.CurrentSeat = 2;
  EXPECT_EQ(At(100, 3), u"Tile discarded.");  // between the rows, on another seat's turn
  // The single stream: rows of 12 from y 5, 25 pixels apart.
  Settings.ShowDiscarded = 2;
  Fill(AllDiscardsList, {u"D1", u"D2", u"D3", u"D4", u"D5", u"D6", u"D7", u"D8", u"D9", u"B9", u"B8", u"B7", u"C1"});
  EXPECT_EQ(At(13, 8), u"Dots 1");
  EXPECT_EQ(At(13, 30), u"Characters 1");  // the top row of the second line
  EXPECT_EQ(At(13, 50), u"Characters 1");
  EXPECT_EQ(At(13, 27), u"Tile discarded.");  // between the lines
  EXPECT_EQ(At(29, 33), u"This place is still empty: the next discard goes here.");
}

TEST_F(Descriptions, ABonusMarkerAsksForThePlayersTiles) {
  Settings.Rules.UseExtendedTiles = 1;
  AddTileMarker(u"X1", 26, 2);
  EXPECT_EQ(At(30, 5), kBonusTilesMarker);
  EXPECT_EQ(View.HoldHelpHasTiles, 1);
  // Under the per-player panel the marker is hidden.
  View.DiscardPanelShown = 1;
  Settings.ShowDiscarded = 1;
  At(30, 5);
  EXPECT_EQ(View.HoldHelpHasTiles, 0);
  Settings.Rules.UseExtendedTiles = 0;
  View.DiscardPanelShown = 0;
  At(30, 5);
  EXPECT_EQ(View.HoldHelpHasTiles, 0);
}

// Every point of the table, in every panel mode and turn: no write runs past
// the buffer and the text is always terminated.
TEST_F(Descriptions, EveryPointOfTheTableGivesABoundedText) {
  Fill(HandLists[0], {u"B1", u"B2", u"B3", u"C4", u"C5", u"C6", u"D7", u"D8", u"D9", u"LR", u"LR", u"WE", u"WZ"});
  TextCopy(Game.HumanDrawnTile, u"B9");
  Fill(HandLists[1], {u"B1", u"B2", u"B3", u"C4"});
  Fill(ExposedLists[2], {u"C1", u"C1", u"C1", u"C1", u"D2", u"D3", u"D4", u"B5", u"B5", u"B5", u"LW", u"LW", u"LW"});
  ListSetData(0, ExposedLists[2], 0, SetMarkerClaimedKong);
  Fill(DiscardLists[3], {u"B4", u"B5"});
  Fill(AllDiscardsList, {u"B4", u"B5"});
  for (const char16_t* code : {u"B1", u"B2", u"B3", u"B9", u"LR"}) Unseen(code, 2);
  Settings.Rules.UseExtendedTiles = 1;
  AddTileMarker(u"Y2", 10, 185);
  SetMenuItemChecked(CmdShowAllHands, 1);
  for (int mode = 0; mode < 6; ++mode) {
    View.DiscardPanelShown = mode & 1;
    Settings.ShowDiscarded = mode / 2;
    Game.CurrentSeat = static_cast<uint16_t>(mode % 4);
    Game.NoGameInProgress = mode == 5;
    for (int y = -4; y <= 272; y += 4) {
      for (int x = -4; x <= 244; x += 4) {
        At(x, y);
        ASSERT_LT(TextLength(View.HoldHelpText, kHoldHelpTextCap), kHoldHelpTextCap) << x << "," << y;
      }
    }
  }
}

}  // namespace
