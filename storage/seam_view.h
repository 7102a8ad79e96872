// Storage's calls into the table view: the deal caption that names a hand's
// title, and the redrawing of a table after a saved game was loaded.
//
// Storage declares them here; the view implements them, and storage tests
// link the recording fakes (tests/fakes/storage_fake_view.cpp). Calls that
// the engine already declares (RepaintTable, BuildStatusText, DrawTilesLeft,
// DrawSeatPlates, EnableActionButton, SetActionButtonText) come through
// engine/seam_view.h.
#pragma once

#include <string_view>

// The status text of the deal ("DealCaption"), empty when none is shown.
std::u16string_view GetDealCaption();

// The tile set the table draws with (0-2) and the layout variant of the table
// (always 0 in this program).
int GetTileSetInUse();
void SetTileSetInUse(int tileSet);
int GetLayoutVariant();

// Loads picture `picture` of the theme into drawing surface `slot`.
void LoadSlotBitmap(int slot, int picture);

// The discards panel is hidden and not drawn over the opponents.
void ResetDiscardPanelState();

// Restoring a loaded table: the unseen-tile lists to their full counts, every
// tile of the table drawn again, the table's layout (compass markers and
// panels), and the marker positions converted from another layout variant.
void ResetUnseenTiles();
void RedrawTableTiles();
void RestoreTableLayout(int redraw);
void ConvertMarkerPositions(int variant);
