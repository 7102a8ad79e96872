// Fuzz target: the saved-game snapshot reader, its validation, and the
// restore of every snapshot that passes.
#include <cstdint>
#include <vector>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "storage/saved_game.h"
#include "storage/saved_game_layout.h"
#include "tests/fakes/fake_log.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The base image comes from a real deal, so patched inputs can get past the first checks. Making
// it overwrites the global game state, which happens once, on the first run.
const std::vector<uint8_t>& SoundSnapshot() {
  static const std::vector<uint8_t> image = [] {
    ResetGameState();
    SetDefaultSettings();
    CreateTileLists();
    for (int k = 0; k < 4; ++k) PlayerRecords[k].SeatWind[0] = 0;
    for (int k = 0; k < 4; ++k) {
      const std::u16string_view key = SeatWindKeys[k];
      for (size_t i = 0; i < key.size(); ++i) PlayerRecords[k].SeatWind[i] = key[i];
    }
    Game.RoundNumber = 1;
    Game.DealNumber = 1;
    // A fixed seed gives the same deal in each process, so a saved input patches the same image
    // when it is replayed.
    DealHandWithSeed(1);
    SavedGameSnapshot snap;
    CaptureSnapshot(&snap);
    std::vector<uint8_t> bytes(kSnapshotSize);
    EncodeSnapshot(snap, bytes);
    return bytes;
  }();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> image = FuzzImage(data, size, SoundSnapshot());
  SavedGameSnapshot snap;
  if (DecodeSnapshot(image, &snap) != SnapshotOk) return 0;
  // A null result means the snapshot passed. Only snapshots that clear both the decoding and this
  // check may reach the global state.
  if (ValidateSnapshot(snap) != nullptr) return 0;
  // Empties the shared log before the restore, so calls recorded in earlier runs do not pile up.
  ResetFakes();
  ApplySnapshot(snap, true);
  // What was restored saves again without fault.
  SavedGameSnapshot again;
  CaptureSnapshot(&again);
  std::vector<uint8_t> bytes(kSnapshotSize);
  EncodeSnapshot(again, bytes);
  return 0;
}
