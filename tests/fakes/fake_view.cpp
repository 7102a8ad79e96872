// Recording fake of engine/seam_view.h.
#include "engine/seam_view.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"

// Stands in for the table view: drawing calls leave a log entry with their arguments and paint
// nothing, so a test checks which calls came and in what order. Queries take a queued result or a
// default. The compass is the one part of the view whose shown state follows the calls, through
// state shared with the log helpers. Waiting moves the virtual clock, and tile names are made from
// the tile codes.
void DrawTile(std::u16string_view code, int player, int place, int placement, TileAnimation animation) {
  RecordFakeCall("DrawTile", FakeArgs(code, player, place, placement, animation));
}
void EraseTile(int player, int place, int raised, int kind) {
  RecordFakeCall("EraseTile", FakeArgs(player, place, raised, kind));
}
void DrawTileBack(int x, int y, int backgroundKind, TileAnimation animation) {
  RecordFakeCall("DrawTileBack", FakeArgs(x, y, backgroundKind, animation));
}
void ShowDrawnTile(int player, std::u16string_view code) { RecordFakeCall("ShowDrawnTile", FakeArgs(player, code)); }
void RaiseHandTile(int index) { RecordFakeCall("RaiseHandTile", FakeArgs(index)); }
void ComposeBackBuffer(int layer) { RecordFakeCall("ComposeBackBuffer", FakeArgs(layer)); }
int IsDiscardPanelShown() {
  RecordFakeCall("IsDiscardPanelShown", FakeArgs());
  // The default stays 0 even after ShowDiscardPanel, which only logs. A test that needs the panel
  // open has to queue 1.
  return static_cast<int>(NextFakeResult("IsDiscardPanelShown", 0));
}
void ShowDiscardPanel() { RecordFakeCall("ShowDiscardPanel", FakeArgs()); }
void HideDiscardPanel() { RecordFakeCall("HideDiscardPanel", FakeArgs()); }
void ClearTileMarkers() { RecordFakeCall("ClearTileMarkers", FakeArgs()); }
void SetDiscardCursor(int x, int y) { RecordFakeCall("SetDiscardCursor", FakeArgs(x, y)); }
void DrawSeatPlates(int force) { RecordFakeCall("DrawSeatPlates", FakeArgs(force)); }
void RefreshSeatColumn() { RecordFakeCall("RefreshSeatColumn", FakeArgs()); }
void RepaintTable(int keepCompass) { RecordFakeCall("RepaintTable", FakeArgs(keepCompass)); }
void SetPaintSuppressed(int suppressed) { RecordFakeCall("SetPaintSuppressed", FakeArgs(suppressed)); }

void BuildStatusText() { RecordFakeCall("BuildStatusText", FakeArgs()); }
void DrawStatusLine(int mode) { RecordFakeCall("DrawStatusLine", FakeArgs(mode)); }
void DrawTilesLeft() { RecordFakeCall("DrawTilesLeft", FakeArgs()); }
void EnableActionButton(int commandId, int enabled) {
  RecordFakeCall("EnableActionButton", FakeArgs(commandId, enabled));
}
void DisableActionButtons() { RecordFakeCall("DisableActionButtons", FakeArgs()); }
void SetActionButtonsHighlighted(int on) { RecordFakeCall("SetActionButtonsHighlighted", FakeArgs(on)); }
void SetActionButtonText(int commandId, std::u16string_view text) {
  RecordFakeCall("SetActionButtonText", FakeArgs(commandId, text));
}

int IsCompassShown() {
  RecordFakeCall("IsCompassShown", FakeArgs());
  // Without a queued result this gives the state last set by ShowCompassWindow or
  // HideCompassWindow, so code that shows the compass and then asks sees it shown.
  return static_cast<int>(NextFakeResult("IsCompassShown", FakeCompassShownState() ? 1 : 0));
}
void ShowCompassWindow() {
  RecordFakeCall("ShowCompassWindow", FakeArgs());
  // The state changes even if a test has queued an answer for IsCompassShown; that answer affects
  // the query alone.
  SetFakeCompassShown(true);
}
void HideCompassWindow() {
  RecordFakeCall("HideCompassWindow", FakeArgs());
  SetFakeCompassShown(false);
}
// The delay is logged but nothing is scheduled: the compass still counts as shown until
// HideCompassWindow is called.
void HideCompassLater(uint32_t ms) { RecordFakeCall("HideCompassLater", FakeArgs(ms)); }
void RedrawCompassFrame() { RecordFakeCall("RedrawCompassFrame", FakeArgs()); }
void DrawCompassWinds(int noRotation) { RecordFakeCall("DrawCompassWinds", FakeArgs(noRotation)); }
void AnimateSeatRotation() { RecordFakeCall("AnimateSeatRotation", FakeArgs()); }
void StepSideMarkersOnReplacement() { RecordFakeCall("StepSideMarkersOnReplacement", FakeArgs()); }
void StepSideMarkersOnDraw() { RecordFakeCall("StepSideMarkersOnDraw", FakeArgs()); }

// Waits pass on the virtual clock at once; on the real clock they return.
void WaitWithMessages(uint32_t ms) {
  RecordFakeCall("WaitWithMessages", FakeArgs(ms));
  // Time moves by the full wait in one step, so a wait of 500 puts the virtual clock 500 ms on
  // with no real delay. The test for the virtual clock keeps real time from being touched.
  if (IsVirtualClock()) AdvanceVirtualClock(ms);
}

void TileLongName(std::u16string_view code, char16_t* buffer, int capacity) {
  RecordFakeCall("TileLongName", FakeArgs(code));
  // The code itself serves as the name, so expected texts do not depend on a language.
  // TileShortName does the same, which makes the long and short names equal here; only the log
  // tells which was asked for.
  if (buffer && capacity > 0) TextCopy(buffer, static_cast<size_t>(capacity), code);
}

void TileShortName(std::u16string_view code, char16_t* buffer, int capacity) {
  RecordFakeCall("TileShortName", FakeArgs(code));
  if (buffer && capacity > 0) TextCopy(buffer, static_cast<size_t>(capacity), code);
}
