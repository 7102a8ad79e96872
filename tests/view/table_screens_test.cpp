// Whole tables on the screen: a dealt table under each tile set, exposed
// sets and claim markers, the discards panel in each mode, the compass in
// both sizes, the plug-in theme, and a saved game that redraws the table it
// saved. Every screen is written as a PNG into the test's folder (or into
// ZQ_VIEW_SHOTS when set, for a look).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/tile_lists.h"
#include "engine/deal.h"
#include "engine/tiles.h"
#include "platform/format.h"
#include "platform/device_files.h"
#include "engine/seam_shell.h"
#include "storage/saved_game.h"
#include "storage/seam_view.h"
#include "tests/view/view_fixture.h"
#include "view/compass.h"

namespace {

const char16_t* const kHands[4][13] = {
    {u"B1", u"B2", u"B3", u"C4", u"C5", u"C6", u"D7", u"D8", u"D9", u"LG", u"LR", u"WE", u"WE"},
    {u"B4", u"B5", u"B6", u"C1", u"C2", u"C3", u"D1", u"D2", u"D3", u"LW", u"WS", u"WW", u"WZ"},
    {u"B7", u"B8", u"B9", u"C7", u"C8", u"C9", u"D4", u"D5", u"D6", u"LG", u"LR", u"LW", u"WZ"},
    {u"B1", u"B9", u"C1", u"C9", u"D1", u"D9", u"WE", u"WS", u"WW", u"WZ", u"LG", u"LR", u"LW"},
};

class TableScreens : public ViewTest {
 protected:
  void Deal(int handTiles) {
    Game.NoGameInProgress = 0;
    Game.GameInProgress = 1;
    Game.RoundNumber = 1;
    Game.DealNumber = 2;
    Game.HandNumber = 2;
    Game.TilesLeft = 61;
    Game.CurrentSeat = 1;
    for (int p = 0; p < 4; ++p) {
      TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
      FormatText(PlayerRecords[p].Name, u"Player %i", p + 1);
      PlayerRecords[p].Score = 2000 - 100 * p;
      ListReset(0, HandLists[p]);
      for (int i = 0; i < handTiles; ++i) ListAdd(0, HandLists[p], kHands[p][i]);
    }
    SetMenuItemChecked(CmdShowAllHands, 1);
    DrawSeatPlates(0);
  }

  void Shot(const std::string& name) {
    RepaintTable(0);
    Settle();
    const char* dir = getenv("ZQ_VIEW_SHOTS");
    const std::string path = std::string(dir ? dir : Root.c_str()) + "/" + name + ".png";
    EXPECT_TRUE(SaveScreenPng(path)) << path;
  }

  // Each tile of the human's hand row on the screen is the sheet's image of
  // the tile the hand list holds there.
  void ExpectHumanHandOnScreen() {
    const Surface* screen = GetScreenSurface();
    for (int i = 0; i < ListCount(0, HandLists[0]); ++i) {
      int column = 0, row = 0;
      ASSERT_TRUE(TileCellOf(ListItemText(0, HandLists[0], i), &column, &row));
      for (int y = 1; y < 19; y += 3)
        for (int x = 1; x < 15; x += 3)
          ASSERT_EQ(SurfacePixel(screen, 10 + 16 * i + x, kTopStripHeight + 224 + y),
                    SheetPixel(column * 16, row * 20, x, y))
              << "hand tile " << i << " pixel " << x << "," << y;
    }
  }
};

TEST_F(TableScreens, DealtTableUnderEachTileSet) {
  Deal(13);
  std::vector<uint32_t> sheets[3];
  for (int set = 0; set < 3; ++set) {
    SCOPED_TRACE(set);
    SetTileSet(set);
    EXPECT_EQ(GetTileSetInUse(), set);
    sheets[set] = DcSlots[TileSheet].Bitmap->Pixels;
    Shot("dealt_tile_set_" + std::to_string(set));
    ExpectHumanHandOnScreen();
  }
  EXPECT_NE(sheets[0], sheets[1]);
  EXPECT_NE(sheets[1], sheets[2]);
}

TEST_F(TableScreens, ExposedKongAndClaimedPung) {
  Deal(10);
  ListReset(0, HandLists[0]);
  for (int i = 0; i < 7; ++i) ListAdd(0, HandLists[0], kHands[0][i]);
  const char16_t* open0[7] = {u"D5", u"D5", u"D5", u"D5", u"LR", u"LR", u"LR"};
  const int marks0[7] = {SetMarkerClaimedKong, 0, 0, 0, SetMarkerPung, 0, 0};
  for (int i = 0; i < 7; ++i) ListSetData(0, ExposedLists[0], ListInsert(0, ExposedLists[0], open0[i], i), marks0[i]);
  const char16_t* open1[3] = {u"C7", u"C7", u"C7"};
  for (int i = 0; i < 3; ++i) ListSetData(0, ExposedLists[1], ListInsert(0, ExposedLists[1], open1[i], i), i ? 0 : 41);
  ListReset(0, HandLists[1]);
  for (int i = 0; i < 10; ++i) ListAdd(0, HandLists[1], kHands[1][i]);
  RedrawTableTiles();
  DrawTile(u"C7", 1, 2, PlaceClaimMarker, AnimateNone);
  Shot("exposed_kong_claimed_pung");
  const Surface* board = DcSlots[BoardLayer].Bitmap;
  // The kong's first tile on the human's meld line, the pung's on seat 1's.
  EXPECT_EQ(SurfacePixel(board, 10 + 8, 197 + 10), SheetPixel(4 * 16, 40, 8, 10));
  EXPECT_EQ(SurfacePixel(board, 10 + 8, 14 + 10), SheetPixel(6 * 16, 20, 8, 10));
  EXPECT_EQ(View.TileMarkers[0].X, 26);
}

TEST_F(TableScreens, DiscardsPanelInEachMode) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Settings.ShowDiscarded = mode;
    Deal(13);
    ASSERT_EQ(CreateDiscardPanel(), 1);
    DrawSeatPlates(0);
    SetDiscardCursor(10, 5);
    for (int p = 0; p < 4; ++p) {
      ListReset(0, DiscardLists[p]);
      for (int i = 0; i < 14; ++i) ListAdd(0, DiscardLists[p], kHands[(p + i) % 4][i % 13]);
    }
    ListReset(0, AllDiscardsList);
    for (int i = 0; i < 30; ++i) ListAdd(0, AllDiscardsList, kHands[i % 4][i % 13]);
    RedrawTableTiles();
    if (mode != 0) {
      View.DiscardPanelStale = 1;
      ShowDiscardPanel();
      EXPECT_EQ(TextView(View.ButtonCaptions[0]), u"Table");
    }
    Shot("discards_mode_" + std::to_string(mode));
    if (mode == 2) ExpectHumanHandOnScreen();  // the human's area keeps the board
    HideDiscardPanel();
    EXPECT_EQ(TextView(View.ButtonCaptions[0]), u"Discards");
  }
}

TEST_F(TableScreens, CompassInBothSizes) {
  for (int extended : {0, 1}) {
    SCOPED_TRACE(extended);
    Settings.Rules.UseExtendedTiles = extended;
    Deal(13);
    ComputeLayout();
    Game.SideMarkerPos[0] = {100, extended ? 186 : 178};
    Game.SideMarkerPos[1] = {60, extended ? 186 : 178};
    Game.SideMarkerPos[2] = {110, extended ? 186 : 178};
    ResizeCompassPanel();
    DrawCompassWinds(1);
    for (int k = 0; k < 5; ++k) StepSideMarker(0);
    ShowCompassWindow();
    ASSERT_TRUE(IsCompassShown());
    const Rect r = GetClientRect(View.CompassWindow);
    EXPECT_EQ(RectWidth(r), extended ? 188 : 180);
    Shot(std::string("compass_") + (extended ? "large" : "small"));
    HideCompassWindow();
  }
}

TEST_F(TableScreens, PluginTheme) {
  Deal(13);
  CurrentResDll = 1;
  ASSERT_EQ(SwitchTheme(), 1);
  Shot("plugin_theme");
  ExpectHumanHandOnScreen();
}

TEST_F(TableScreens, LoadedGameRedrawsTheSavedTable) {
  // A real deal of the engine, drawn by the view.
  Game.NoGameInProgress = 0;
  Game.GameInProgress = 1;
  Game.RoundNumber = 1;
  Game.DealNumber = 1;
  Game.HandNumber = 1;
  Settings.ShowWallOnDeal = 0;
  for (int p = 0; p < 4; ++p) {
    TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
    FormatText(PlayerRecords[p].Name, u"Player %i", p + 1);
  }
  SetMenuItemChecked(CmdShowAllHands, 1);
  DealHandWithSeed(1234);
  ASSERT_GE(ListCount(0, HandLists[0]), 13);
  // The table as the state holds it (the dealer's fourteenth tile, kept
  // apart until his first turn, is not part of a saved game).
  Game.DealerFourteenth[0] = 0;
  ASSERT_EQ(CreateBackgroundBuffers(View.ThemeModule), 1);
  DrawSeatPlates(0);
  RedrawTableTiles();
  BuildStatusText();
  DrawTilesLeft();
  Shot("before_save");
  // The table's rows of the screen (the action buttons below them follow the
  // game's button states) and the back buffer.
  auto tableRows = [] {
    const std::vector<uint32_t>& px = GetScreenSurface()->Pixels;
    return std::vector<uint32_t>(px.begin() + kTopStripHeight * 240, px.begin() + (kTopStripHeight + 250) * 240);
  };
  const std::vector<uint32_t> saved = tableRows();
  const std::vector<uint32_t> savedBack = DcSlots[BackBuffer].Bitmap->Pixels;
  CreateDeviceFolder(u"\\My Documents");
  CreateDeviceFolder(u"\\Program Files");
  CreateDeviceFolder(TextView(AppPath));
  ASSERT_EQ(SaveGame(u"\\My Documents\\table.zq"), 1);

  // Another table in between, then the load.
  for (int p = 0; p < 4; ++p) ListReset(0, HandLists[p]);
  ASSERT_EQ(CreateBackgroundBuffers(View.ThemeModule), 1);
  DrawSeatPlates(0);
  ComposeBackBuffer(BoardLayer);
  Shot("between");
  ASSERT_NE(tableRows(), saved);
  ASSERT_EQ(CreateBackgroundBuffers(View.ThemeModule), 1);
  ASSERT_EQ(LoadGame(u"\\My Documents\\table.zq"), 1);
  Shot("after_load");
  const std::vector<uint32_t> now = tableRows();
  int differ = 0;
  for (size_t i = 0; i < now.size() && i < saved.size(); ++i)
    if (now[i] != saved[i] && differ++ < 5) ADD_FAILURE() << "differs at " << i % 240 << "," << i / 240 + kTopStripHeight;
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(DcSlots[BackBuffer].Bitmap->Pixels, savedBack);
}

}  // namespace
