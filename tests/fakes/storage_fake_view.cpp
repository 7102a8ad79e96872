// Recording fake of storage/seam_view.h.
#include <string>

#include "storage/seam_view.h"
#include "tests/fakes/fake_log.h"
#include "tests/fakes/storage_fake_view.h"

namespace {
// GetDealCaption hands out a view into this string, so a view taken earlier must not be used after
// SetFakeDealCaption replaces the text.
std::u16string FakeDealCaption;
// Written by SetTileSetInUse alone and kept until its next call, so a test that depends on the
// tile set should set it first.
int FakeTileSet = 0;
}  // namespace

void SetFakeDealCaption(std::u16string_view caption) { FakeDealCaption = std::u16string(caption); }

// The getters here leave no log entry; only calls that would change the view are recorded.
std::u16string_view GetDealCaption() { return FakeDealCaption; }
int GetTileSetInUse() { return FakeTileSet; }
void SetTileSetInUse(int tileSet) {
  RecordFakeCall("SetTileSetInUse", FakeArgs(tileSet));
  FakeTileSet = tileSet;
}
int GetLayoutVariant() { return 0; }
void LoadSlotBitmap(int slot, int picture) { RecordFakeCall("LoadSlotBitmap", FakeArgs(slot, picture)); }
void ResetDiscardPanelState() { RecordFakeCall("ResetDiscardPanelState", FakeArgs()); }
void ResetUnseenTiles() { RecordFakeCall("ResetUnseenTiles", FakeArgs()); }
void RedrawTableTiles() { RecordFakeCall("RedrawTableTiles", FakeArgs()); }
void RestoreTableLayout(int redraw) { RecordFakeCall("RestoreTableLayout", FakeArgs(redraw)); }
void ConvertMarkerPositions(int variant) { RecordFakeCall("ConvertMarkerPositions", FakeArgs(variant)); }
