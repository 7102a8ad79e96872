// Accessors over the shared state for the turn sequence, the claim code and
// the computer players, and the list edits they share.
#include "engine/ai_state.h"

#include "engine/bonus_tiles.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/tile_lists.h"
#include "platform/text.h"

bool SeatIsEast(int seat) { return TextView(PlayerRecords[seat & 3].SeatWind) == kEastKey; }
int ThirteenOrphansWaiter() { return HandTest.ThirteenOrphansWaiter; }
bool BelowMinPoints(int seat) { return HandTest.BelowMinPoints[seat & 3] != 0; }
bool OverChowLimit(int seat) { return HandTest.OverChowLimit[seat & 3] != 0; }

void DropTarget(int seat) {
  PlayerRecords[seat & 3].TargetHand = 0;
  PlayerRecords[seat & 3].HandValue = 0;
}

// The mode becomes the last two arguments: a claim sets the first of them, the ready test the
// second, a self-drawn win neither. The score sheet is cleared in each case, so earlier results
// must be read before calling this.
int TestSeatHand(int seat, Tile2 tile, HandTestMode mode) {
  ClearScoreSheet(seat);
  switch (mode) {
    case HandTestSelfDrawn: return TestHandAndScore(seat, tile.Text(), 0, 0);
    case HandTestClaim: return TestHandAndScore(seat, tile.Text(), 1, 0);
    case HandTestReady: return TestHandAndScore(seat, tile.Text(), 0, 1);
  }
  return 0;
}

int AddHandTile(int seat, Tile2 tile) { return ListAdd(0, SeatHandList(seat), tile.Text()); }
void RemoveHandItem(int seat, int index) { ListDelete(0, SeatHandList(seat), index); }
// If the insert at the old index fails, the tile is added by the list's own order instead. The
// value is set again either way, because the new item does not carry the old one.
void RestoreHandItem(int seat, int index, Tile2 tile, int32_t value) {
  TileList* hand = SeatHandList(seat);
  int at = ListInsert(0, hand, tile.Text(), index);
  if (at < 0) at = ListAdd(0, hand, tile.Text());
  ListSetData(0, hand, at, value);
}

TileList* DiscardRankingList() { return DiscardRankList; }
void RankingReset() { ListReset(0, DiscardRankList); }
// The data goes to the position ListAdd returns, as the sorted list decides where the key lands.
void RankingAdd(const char16_t* key, int handIndex) {
  const int at = ListAdd(0, DiscardRankList, TextView(key));
  ListSetData(0, DiscardRankList, at, handIndex);
}
void RankingInsertFirst(const char16_t* key, int handIndex) {
  // A forced entry goes before every entry, forced ones included.
  const int at = ListInsert(0, DiscardRankList, TextView(key), 0);
  ListSetData(0, DiscardRankList, at, handIndex);
}
void RankingDelete(int position) { ListDelete(0, DiscardRankList, position); }
void RankingText(int position, char16_t (&key)[8]) {
  key[0] = 0;
  ListGetText(0, DiscardRankList, position, key);
}
bool RankingKeysEqual(const char16_t* a, const char16_t* b) { return TextView(a) == TextView(b); }

void SetPendingDiscard(Tile2 tile) { TextCopy(Game.PendingDiscard, tile.Text()); }
Tile2 PendingDiscardTile() { return MakeTile(TextView(Game.PendingDiscard)); }

// This has to precede ShowDiscardOnTable, which takes the seat's last discard position from the
// length of this pile.
void PutOnDiscards(int seat, Tile2 tile) {
  ListAdd(0, SeatDiscardList(seat), tile.Text());
  ListAdd(0, AllDiscardsList, tile.Text());
}

void ShowTileLeavingHand(int seat, int handIndex, int drawnIndex) {
  if (!(IsMenuItemChecked(CmdShowAllHands) || seat == 0)) return;
  // The drawn tile stands in its own slot, so hand tiles sorted after it are shown one place
  // further left. With drawnIndex 4, hand index 6 is at place 5, index 2 stays at 2, and index 4
  // uses DrawnTileSlot. RedrawSeatAfterDiscard resets that slot to -1, so it must come later.
  const int place = handIndex == drawnIndex ? Game.DrawnTileSlot : (handIndex > drawnIndex ? handIndex - 1 : handIndex);
  EraseTile(seat, place, seat == 0 && Game.SelectedHandIndex >= 0, 0);
}

void RedrawSeatAfterDiscard(int seat, bool fromHand) {
  Game.DiscardFromHand = fromHand ? 1 : 0;
  // A computer's row again from its hand: as many tiles as it holds, so the
  // drawn tile's place is empty until its next draw (as a restored table
  // draws it).
  if (seat >= 1 && seat <= 3) RedrawSeatHand(seat);
  RefreshSeatColumn();
  Game.DrawnTileSlot = -1;
}

void ShowDiscardOnTable(int seat, Tile2 tile) {
  Game.CurrentTileAnimation = 1;
  DrawTile(tile.Text(), seat, ItemCount(SeatDiscardList(seat)) - 1, PlaceDiscard, 1);
  if (seat != 0 && !Game.AutoPlay) {
    WaitWithMessages(100);
    Game.LastDiscardMarks[seat & 3].Shown = 1;
  }
}
