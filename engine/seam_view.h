// The engine's calls into the table view: tile drawing, the table layers, the
// status line, the action buttons, the seat compass and the timed waits.
//
// The engine declares them here; the view implements them, and engine tests
// link the recording fakes (tests/fakes/fake_view.cpp). Add new view calls of
// the engine here (and to the fake), never include a view header in engine/.
#pragma once

#include <cstdint>
#include <string_view>

// Drawing-surface slots the engine names (the view's DcSlots indexes; the view
// may use these names for its own table).
enum DcSlotName : int {
  TileSheet = 0,
  BoardLayer = 1,
  DiscardsPanel = 2,
  CleanBackground = 4,
  BackBuffer = 52,
  DialogBackground = 54,
  SeatColumn = 58,
  CompassPanel = 59,
};

// Where DrawTile puts a tile.
enum TilePlacement : int {
  PlaceRaisedHand = -1,  // the human's raised tile
  PlaceHand = 0,
  PlaceExposed = 1,
  PlaceDiscard = 2,
  PlaceClaimMarker = 3,
  PlaceDialog = 5,
  PlaceLastDiscard = 6,
};
// Tile animations are small codes (0 none, 2 and 6 rotation, 3 zoom in ...).
using TileAnimation = int;

// --- tiles and layers ---------------------------------------------------------
void DrawTile(std::u16string_view code, int player, int place, int placement, TileAnimation animation);
void EraseTile(int player, int place, int raised, int kind);
void DrawTileBack(int x, int y, int backgroundKind, TileAnimation animation);
void ShowDrawnTile(int player, std::u16string_view code);
void RaiseHandTile(int index);  // lifts the human's tile at place index
void ComposeBackBuffer(int layer);
int IsDiscardPanelShown();  // DiscardPanelShown
void ShowDiscardPanel();
void HideDiscardPanel();
void ClearTileMarkers();
void SetDiscardCursor(int x, int y);  // DiscardCursorX, DiscardCursorY
void DrawSeatPlates(int force);
void RefreshSeatColumn();
void RepaintTable(int keepCompass);
// Suspends (1) or resumes (0) painting of the main window (PaintSuppressed).
void SetPaintSuppressed(int suppressed);

// --- status line and action buttons -----------------------------------------------
void BuildStatusText();
void DrawStatusLine(int mode);
void DrawTilesLeft();
// Action buttons by command id 10000 (discards), 10001 (declare), 10002 (Mahjong).
void EnableActionButton(int commandId, int enabled);
void DisableActionButtons();  // all three
void SetActionButtonText(int commandId, std::u16string_view text);
// Captions in the theme's alert colour (1) or back to normal (0): the flash
// of the buttons while the human may rob a kong.
void SetActionButtonsHighlighted(int on);

// --- seat compass ------------------------------------------------------------------
int IsCompassShown();
void ShowCompassWindow();
void HideCompassWindow();
// Hides the compass again after ms, unless the points dialog closed it.
void HideCompassLater(uint32_t ms);
void RedrawCompassFrame();
void DrawCompassWinds(int noRotation);
void AnimateSeatRotation();
void StepSideMarkersOnReplacement();
void StepSideMarkersOnDraw();

// --- waits ----------------------------------------------------------------------
// Waits ms milliseconds while dispatching messages; ends early on StopRequested.
void WaitWithMessages(uint32_t ms);

// The long name of a tile into the buffer (cut to it).
void TileLongName(std::u16string_view code, char16_t* buffer, int capacity);
// The short name of a tile into the buffer (cut to it); empty for bonus tiles.
void TileShortName(std::u16string_view code, char16_t* buffer, int capacity);
