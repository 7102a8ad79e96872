// Fuzz target: the hand and game high-score tables read from a file image,
// and the ordering rules over whatever they hold.
#include <cstdint>
#include <vector>

#include "storage/score_tables.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Both tables live outside the target and are decoded into again on each run, so no large object
// sits on the stack.
HandHiScoreTable HandTable;
GameHiScoreTable GameTable;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> soundHand(kHandHiScoreFileSize, 0);
  // The all-zero image is the base for short inputs: the bytes 05 00 07 set offset 5 to 7 and
  // leave the rest zero.
  const std::vector<uint8_t> hand = FuzzImage(data, size, soundHand);
  DecodeHandHiScoreTable(hand, &HandTable);
  // The candidate score is read low byte first, so 01 02 00 00 gives 513; inputs under four bytes
  // use 0.
  const int32_t candidate = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24) : 0;
  bool shift = false;
  const int at = PlaceHandHiScore(HandTable, candidate, HandTable.Entries[0].Name, candidate, &shift);
  // The entries move only when the placing step asks for it, and from the index it returned.
  if (shift) ShiftHandHiScores(&HandTable, at);
  std::vector<uint8_t> out(kHandHiScoreFileSize);
  EncodeHandHiScoreTable(HandTable, out);

  // The game table gets the raw input without patching, so its reader also meets images of any
  // length.
  DecodeGameHiScoreTable(std::vector<uint8_t>(data, data + size), &GameTable);
  const int g = PlaceGameHiScore(GameTable, candidate, GameTable.Entries[1].Name, candidate, &shift);
  if (shift) ShiftGameHiScores(&GameTable, g);
  std::vector<uint8_t> gameOut(kGameHiScoreFileSize);
  EncodeGameHiScoreTable(GameTable, gameOut);
  return 0;
}
