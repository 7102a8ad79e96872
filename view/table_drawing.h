// Tile drawing and the table's layers: where each tile of the 240-pixel
// portrait table goes, the layers that keep the picture (BoardLayer, the
// discards panel, the clean background, the seat column, the back buffer),
// the discards panel and its three display modes, the seat plates and each
// seat's last discard, the raised hand tile, the claim markers and the tile
// names. The engine's calls (engine/seam_view.h) are implemented here too.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/seam_view.h"
#include "platform/draw.h"
#include "platform/window.h"

// The cell of a tile code in the tile sheet (column, row); "A" and "T0" are
// the tile back. False for any other code.
bool TileCellOf(std::u16string_view code, int* column, int* row);
// Texture 1 (column 8, row 3) and texture 2 (column 8, row 4) of the sheet.
constexpr int kTexture1X = 128, kTexture1Y = 60;
constexpr int kTexture2X = 128, kTexture2Y = 80;
constexpr int kTileBackX = 112, kTileBackY = 60;

// x offset (without the 10-pixel margin) of the player's exposed tile i.
int OpenTileX(int player, int index);
int CreateDiscardPanel();
void DrawLastDiscardMark(DrawContext* dc);
void RaiseHandTile(int index);
void LowerHandTile(int index);
void SetTileSet(int tileSet);
void RefreshLowerBoard();
// Draws the codes (two characters each) as a row of tiles at (5 + 16e, 5)
// of the window.
void DrawTileString(WindowHandle window, std::u16string_view codes);
void AddTileMarker(std::u16string_view code, int x, int y);

// The main window's paint: the back buffer's part under `area`, then the
// shown last discard.
void PaintTable(DrawContext* dc, const Rect& area);
int IsPaintSuppressed();
// The discards button shows the board (the panel is not shown).
int IsBoardShown();
// The row y of each seat (LastDiscardMarks): 8, 68, 129 and 190.
int SeatRowY(int player);

// --- restoring a table (table_restore.cpp) --------------------------------------------
struct MarkerPoint;
// One stored marker position of the other layout variant onto this layout's
// track; a position of -1 (no marker) stays as it is.
void ConvertMarkerPosition(MarkerPoint* position, int variant);
