// The tile table, the wall and the deal (being built).
#include "engine/deal.h"

#include "engine/game_state.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"

void DrawSeats() {}
void ResetHandState() {}
void DealHand(int) {}
void ClearTileTable() {
  for (TileSlot& slot : TileTable) slot = TileSlot{};
}
int ShuffleTileSet(int extended) { return extended ? 144 : 136; }
void DealWallToHands() {}
void PlaceWallBreakMarkers() {}
char16_t* TakeWallEndTile(char16_t* buffer, size_t cap) {
  if (buffer && cap) buffer[0] = 0;
  return buffer;
}
char16_t* TakeWallFrontTile(char16_t* buffer, size_t cap) {
  if (buffer && cap) buffer[0] = 0;
  return buffer;
}
void AdvanceFrontPointer() {}
std::u16string_view WallTileAt(int) { return {}; }
uint32_t NewDealSeed() { return EntropySeed32(); }
