// zqtool deal: deals one new hand from a given seed, exactly as a new hand is
// dealt in play with that deal seed (East in seat 0, no seat draw), and
// prints the wall, the four hands, the dealer's fourteenth and the tiles left.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/text.h"
#include "tools/zqtool/commands.h"

namespace {

int DealUsage(const char* problem) {
  std::fprintf(stderr, "zqtool deal: %s\nusage: zqtool deal --seed S [--extended]\n", problem);
  return 2;
}

void PrintList(const char* label, const TileList* list, bool wallSlots) {
  std::string line = label;
  for (int i = 0; i < ListCount(0, list); ++i) {
    if (i) line += ' ';
    line += Utf16ToUtf8(wallSlots ? WallTileAt(i) : ListItemText(0, list, i));
  }
  std::printf("%s\n", line.c_str());
}

}  // namespace

int RunDealCommand(int argc, char** argv) {
  bool haveSeed = false, extended = false;
  uint32_t seed = 0;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--extended") == 0) {
      extended = true;
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      if (i + 1 >= argc) return DealUsage("--seed needs a number");
      bool ok = false;
      seed = TextToUnsigned(AsciiToUtf16(argv[++i]), &ok);
      if (!ok || argv[i][0] == 0) return DealUsage("the seed must be a number from 0 to 4294967295");
      haveSeed = true;
    } else {
      return DealUsage((std::string("unknown argument '") + argv[i] + "'").c_str());
    }
  }
  if (!haveSeed) return DealUsage("--seed is required");

  ResetGameState();
  SetDefaultSettings();
  Settings.Rules.UseExtendedTiles = extended ? 1 : 0;
  CreateTileLists();
  for (int seat = 0; seat < kSeatCount; ++seat) TextCopy(PlayerRecords[seat].SeatWind, SeatWindKeys[seat]);
  Game.CurrentSeat = 0;
  DealHandWithSeed(seed);

  PrintList("wall: ", WallList, true);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    std::string label = "hand" + std::to_string(seat) + ": ";
    PrintList(label.c_str(), HandLists[seat], false);
  }
  std::printf("dealer14: %s\n", Utf16ToUtf8(TextView(Game.DealerFourteenth)).c_str());
  std::printf("tilesleft: %d\n", Game.TilesLeft);
  return 0;
}
