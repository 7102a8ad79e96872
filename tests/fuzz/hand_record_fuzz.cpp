// Fuzz target: the hand-record reader and what readers take from a record.
#include <cstdint>
#include <vector>

#include "storage/hand_record_layout.h"
#include "storage/session_totals.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Built on the first call and kept for the whole run. Inputs shorter than this record are applied
// to it as patches, while longer ones replace it.
const std::vector<uint8_t>& SoundRecord() {
  static const std::vector<uint8_t> image = [] {
    HandRecord r{};
    // The tag is written first-hand so that patched inputs start from a record that carries the
    // expected mark.
    for (size_t i = 0; i < kHandRecordTag.size(); ++i) r.Tag[i] = kHandRecordTag[i];
    r.DiscarderSeat = 1;
    r.Sheets[0].PointItems[ItemMahjong] = 20;
    std::vector<uint8_t> bytes(kHandRecordSize);
    EncodeHandRecord(r, bytes);
    return bytes;
  }();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> image = FuzzImage(data, size, SoundRecord());
  HandRecord r;
  DecodeHandRecord(image, &r);
  const int winner = HandRecordWinner(r);
  // Results are dropped on purpose: the run looks for faults while arbitrary field values, the
  // winner included, pass through these readers.
  HandRecordWinKind(r, winner);
  for (int p = 0; p < 4; ++p) {
    PaymentsReceived(r, p);
    PaymentsMade(r, p);
  }
  std::vector<uint8_t> again(kHandRecordSize);
  EncodeHandRecord(r, again);
  return 0;
}
