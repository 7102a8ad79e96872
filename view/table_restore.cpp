// Restoring the table from the state alone (after a saved game was loaded,
// or when the theme changes during a hand): the unseen-tile counts, every
// tile row, the compass with its side markers replayed to their places, and
// the conversion of marker positions stored by the other layout variant.
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/seam_view.h"
#include "view/compass.h"
#include "view/seam_shell.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

namespace {

// Steps round the whole track (4 sides of at most 18 stacks each) and some:
// a replay that has not reached its place by then never will.
constexpr int kTrackCircuit = 80;

// Draws a player's exposed tiles in list order. lineY and backKind serve just the face-down tiles,
// as DrawTile finds its own row and background; lineY must therefore agree with the row DrawTile
// uses.
void DrawExposedRow(int player, int lineY, int backKind) {
  const TileList* list = ExposedLists[player];
  const int count = ListCount(0, list);
  int concealed = 0;
  for (int j = 0; j < count; ++j) {
    const std::u16string_view code = ListItemText(0, list, j);
    // The marker on the kong's first tile starts the counter, which carries on over the next three
    // whatever their data. It returns to 0 after the fourth, so another concealed kong can follow
    // directly.
    if (ListGetData(0, list, j) == SetMarkerConcealedKong || concealed > 0) {
      // The four tiles of a concealed kong: the outer two face down.
      ++concealed;
      if (concealed == 2 || concealed == 3)
        DrawTile(code, player, j, PlaceExposed, 0);
      else
        DrawTileBack(j * View.Layout.TileWidth + 10, lineY, backKind, 0);
      if (concealed == 4) concealed = 0;
    } else {
      DrawTile(code, player, j, PlaceExposed, 0);
    }
  }
}

void DrawBonusTiles(int player) {
  const TileList* list = BonusTileLists[player];
  const int count = ListCount(0, list);
  // Claim marker places count from 1, hence j + 1.
  for (int j = 0; j < count; ++j) DrawTile(ListItemText(0, list, j), player, j + 1, PlaceClaimMarker, 0);
  Game.BonusTileCounts[player] = count;
}

bool SamePlace(const MarkerPoint& a, const MarkerPoint& b) { return a.X == b.X && a.Y == b.Y; }

int ConvertCoordinate(int v) { return v < 0 ? 0 : v; }

}  // namespace

// Gives each player's list the 27 suit tiles and 7 honours with a count of 4. Bonus tiles get no
// entry.
void ResetUnseenTiles() {
  for (int p = 0; p < 4; ++p) {
    TileList* list = FindTileList(TextView(UnseenListNames[p]));
    if (!list) continue;
    char16_t code[kTileCodeCap + 2];
    for (const char16_t* suit : {u"B", u"C", u"D"})
      for (int rank = 1; rank <= 9; ++rank) {
        FormatText(code, u"%s%i", std::u16string_view(suit), rank);
        const int at = ListAdd(0, list, TextView(code));
        // The count goes to the index ListAdd returned, not to an assumed end of the list; a
        // negative index means there is no entry to set.
        if (at >= 0) ListSetData(0, list, at, 4);
      }
    for (const char16_t* honour : {u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"}) {
      const int at = ListAdd(0, list, std::u16string_view(honour));
      if (at >= 0) ListSetData(0, list, at, 4);
    }
  }
}

// Draws from the lists over what is already on the table, erasing nothing, and composes the back
// buffer last so that it takes in the new tiles. SetTileSet uses it after changing the sheet.
void RedrawTableTiles() {
  const int rowStep = View.Layout.RowHeight + 1;
  for (int p = 1; p <= 3; ++p) {
    if (Settings.ShowDiscarded != 2) {
      const TileList* discards = DiscardLists[p];
      for (int j = 0; j < ListCount(0, discards); ++j) DrawTile(ListItemText(0, discards, j), p, j, PlaceDiscard, 0);
    }
    DrawExposedRow(p, rowStep * (p - 1) + 14, 1);
    const TileList* hand = HandLists[p];
    const bool faceUp = IsMenuItemChecked(CmdShowAllHands) || Game.RoundNumber == 5;
    for (int j = 0; j < ListCount(0, hand); ++j) {
      if (faceUp)
        DrawTile(ListItemText(0, hand, j), p, j, PlaceHand, 0);
      else
        DrawTileBack(j * View.Layout.TileWidth + 10, (p - 1) * rowStep + View.Layout.TileHeight + 18, 1, 0);
    }
    DrawBonusTiles(p);
  }
  if (Settings.ShowDiscarded == 2) {
    // The stream starts again at its first spot; without this the tiles would continue where the
    // last discard ended. The player passed below is of no account in this mode.
    SetDiscardCursor(10, 5);
    for (int j = 0; j < ListCount(0, AllDiscardsList); ++j)
      DrawTile(ListItemText(0, AllDiscardsList, j), 0, j, PlaceDiscard, 0);
  } else {
    for (int j = 0; j < ListCount(0, DiscardLists[0]); ++j)
      DrawTile(ListItemText(0, DiscardLists[0], j), 0, j, PlaceDiscard, 0);
  }
  // With a row height of 60 this is 197, the row DrawTile uses for the human's exposed tiles.
  DrawExposedRow(0, View.Layout.RowHeight * 3 + 17, 0);
  const TileList* hand = HandLists[0];
  const int n = ListCount(0, hand);
  const bool faceDown =
      Settings.Rules.ReadyHand == 2 && PlayerRecords[0].DeclaredReady && !IsMenuItemChecked(CmdShowAllHands);
  for (int j = 0; j < n; ++j) {
    if (faceDown)
      DrawTileBack(j * View.Layout.TileWidth + 10, View.Layout.HandRowY, 2, 0);
    else
      DrawTile(ListItemText(0, hand, j), 0, j, j == Game.SelectedHandIndex ? PlaceRaisedHand : PlaceHand, 0);
  }
  // The drawn tile is kept apart from the list and takes the place after it: with 13 tiles in
  // hand, place 13. It is drawn face up even when the hand lies face down.
  if (Game.HumanDrawnTile[0])
    DrawTile(TextView(Game.HumanDrawnTile), 0, n, n == Game.SelectedHandIndex ? PlaceRaisedHand : PlaceHand, 0);
  DrawBonusTiles(0);
  ComposeBackBuffer(BoardLayer);
}

// Rebuilds the compass by walking the markers again from their start positions, so that the pieces
// along the way are drawn, and then puts the stored positions and states back.
void RestoreTableLayout(int reopen) {
  bool showAgain = false;
  if (IsMenuItemChecked(CmdCompass)) {
    ToggleCompassPanel();
    showAgain = true;
  }
  if (Game.SideMarkerPos[0].X == -1) Game.SideMarkerPos[0].Y = -1;
  DestroyCompassWindow();
  const bool e = Settings.Rules.UseExtendedTiles != 0;
  View.Layout.CompassPanelWidth = e ? 188 : 180;
  View.Layout.CompassPanelHeight = e ? 207 : 199;
  CreateCompassBuffer(reopen);
  DrawCompassWinds(reopen);
  if (Game.SideMarkerPos[0].X == -1 || Game.SideMarkerPos[0].Y == -1) return;

  // Kept aside because the replay moves the live markers; they are also the targets the two loops
  // below walk to.
  MarkerPoint loaded[3];
  int32_t states[3];
  for (int i = 0; i < 3; ++i) {
    loaded[i] = Game.SideMarkerPos[i];
    states[i] = Game.SideMarkerState[i];
    Game.SideMarkerState[i] = Game.SideMarkerStartState[i];
  }
  Game.SideMarkerPos[0] = Game.SideMarkerStartPos[0];
  Game.SideMarkerPos[1] = Game.SideMarkerStartPos[1];
  for (int k = 0; k < kTrackCircuit && !SamePlace(Game.SideMarkerPos[0], loaded[0]) && !Game.StopRequested; ++k)
    StepSideMarker(0);
  // An odd number of tiles left, at least 3, gets the live-end piece: 41 does, 40 and 1 do not.
  if (Game.TilesLeft % 2 == 1 && Game.TilesLeft >= 3) StampSidePiece(0, PieceLiveEnd);
  for (int k = 0; k < kTrackCircuit && !SamePlace(Game.SideMarkerPos[1], loaded[1]) && !Game.StopRequested; ++k)
    StepSideMarkers(0);
  // The dead wall: seven stacks from marker 2 onwards, each its boundary piece.
  const MarkerPoint deadEnd = Game.SideMarkerPos[1];
  const int32_t deadState = Game.SideMarkerState[1];
  for (int k = 0; k < 7 && !Game.StopRequested; ++k) {
    StampSidePiece(1, PieceBoundary);
    StepMarkerOnTrack(1);
  }
  // The seven steps moved marker 1 along the dead wall, so it is taken back to where they began.
  Game.SideMarkerPos[1] = deadEnd;
  Game.SideMarkerState[1] = deadState;
  // Restores the exact stored values, even if a replay ended at its step limit without reaching
  // its target.
  for (int i = 0; i < 3; ++i) {
    Game.SideMarkerPos[i] = loaded[i];
    Game.SideMarkerState[i] = states[i];
  }
  if (Game.WallEndIndex % 2 == 0) StampSidePiece(1, PieceDeadEnd);
  if (showAgain && !Game.StopRequested) ToggleCompassPanel();
}

// Stored stacks lie 10 pixels apart and this track's 8, so each side counts the steps from a
// corner and scales them. Not to be applied twice: a converted position would be taken for a
// stored one and shrunk again.
void ConvertMarkerPosition(MarkerPoint* position, int variant) {
  (void)variant;
  if (!position || position->X == -1 || position->Y == -1) return;
  const bool e = Settings.Rules.UseExtendedTiles != 0;
  int x = ConvertCoordinate(position->X), y = ConvertCoordinate(position->Y);
  // The left side is tested first, so a corner point with a small x counts as left. Without
  // extended tiles y 201 gives 169 - (10 / 10 + 1) * 8 = 153, and y 212 or more gives 169.
  if (x < 28) {
    const int low = e ? 177 : 169, limit = e ? 222 : 212;
    x = 11;
    y = y < limit ? low - ((limit - y - 1) / 10 + 1) * 8 : low;
  } else if (y > (e ? 222 : 212)) {
    const int right = e ? 158 : 150, limit = e ? 198 : 188;
    y = e ? 186 : 178;
    x = x < limit ? right - ((limit - x - 1) / 10 + 1) * 8 : right;
  } else if (x > (e ? 198 : 188)) {
    x = e ? 167 : 159;
    // On the right side y 73 is two steps past 53 and becomes 2 * 8 + 49 = 65; anything above 53
    // goes to 41.
    y = y >= 53 ? ((y - 53) / 10) * 8 + 49 : 41;
  } else if (y >= 52) {
    // A point inside the track belongs to no side and is left as it is.
    return;
  } else {
    y = 29;
    x = x >= 29 ? ((x - 29) / 10) * 8 + 30 : 22;
  }
  position->X = x;
  position->Y = y;
}

// Start positions are converted along with the current ones, because RestoreTableLayout steps from
// one to the other and compares exactly; on different tracks they would not meet.
void ConvertMarkerPositions(int variant) {
  for (int i = 0; i < 3; ++i) {
    ConvertMarkerPosition(&Game.SideMarkerPos[i], variant);
    ConvertMarkerPosition(&Game.SideMarkerStartPos[i], variant);
  }
}
