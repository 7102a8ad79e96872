// The player statistics page of the points dialog's results view: the four
// players ranked by score, and for the one selected his figures up to the
// shown hand, the two pies (wins among hands, received against paid), the
// two rates, and the explanation of each figure on press-and-hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw.h"
#include "platform/message.h"
#include "platform/window.h"

constexpr int kPieDiameter = 38;
constexpr int kStatsPageTop = 89;
constexpr int kStatsRowTop = 91;

// The sum of the player's four win counters of ShownHandTotals.
int32_t TotalWins(int player);

// The list's sort comparison on player numbers a and b for a column (0 the
// number, 1 the name, 2 the score of ShownHandTotals), times the column's
// sort order; equal rows by name, ascending.
int CompareStatsRows(intptr_t a, intptr_t b, intptr_t column);
// The text of a cell of the statistics list (row, column, player number)
// into out.
void GetStatsListCell(int row, int column, int player, char16_t* out, size_t cap);
// The name as the list shows it: " [AI]" after a computer player (and the
// human in auto-play).
void StatsListName(int player, char16_t* out, size_t cap);
// Draws one owner-drawn row of the statistics list.
void DrawStatsListRow(const OwnerDrawItem& item);

// The polygon of a pie's first share s (degrees, 0-360) in a square of side
// 2r: from the top centre clockwise along the edges to the point of angle s,
// then the centre. Returns the number of points (at most 8).
int PiePolygon(double s, int r, Point* out);
// A pie of diameter d at (x, y): share a of a + b in the first colour, the
// rest in the second, the dialog background around the disc. Negative values
// count as 0; both 0 give a disc of the second colour. Reads the two sample
// colours back from dc.
void DrawPieChart(DrawContext* dc, int x, int y, int d, int32_t a, int32_t b);

// Paints the page for player p (-1: none selected) on dc, whose client
// rectangle is `client`; leaves the window title in Points.TitleText.
void PaintStatsPageOn(DrawContext* dc, const Rect& client, int p);

// The explanation of the tapped point of the page, formatted into out; the
// language text's number, or 0 when the point explains nothing. `tapped` is
// the colour of the tapped pixel.
uint32_t StatsPageHoldText(int x, int y, ColourRef tapped, char16_t* out, size_t cap);
