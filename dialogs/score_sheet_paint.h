// The score sheet of the points dialog: the summary of a hand for all four
// players (winner, discarder, scores before and after, the payment table,
// penalties, stakes, notes) or one player's full sheet (his tiles, every
// point item and double, the limit hand, the totals), split into pages that
// a tap advances when it is too long. The same painter shows the sheet of a
// hand high-score entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw.h"

// How a hand ended, as its sheets tell it.
enum HandOutcome : int { HandWon = 0, HandDrawn = 1, HandEndedByPenalty = 2 };
// The winner of the shown hand (-1 none) and how it ended.
int ShownHandWinner(int source);
int ShownHandOutcome(int source);

// Paints the sheet on dc (the dialog's client area `client`, its background
// already copied): player -1 the summary, 0-3 one sheet; final 1 on the
// game's last hand; review = PointsReviewMode; source 0 the shown hand of
// CurrentHandRecord, 1 the hand high-score entry of row `entry` (its sheet in
// the first sheet of CurrentHandRecord). Leaves the window title in
// Points.TitleText and updates the paging counters and the mark rectangles.
void PaintScoreSheet(DrawContext* dc, const Rect& client, int player, int final, int review, int source, int entry);

// A string of two-character tile codes as tile pictures from x to the right.
void DrawSheetTiles(DrawContext* dc, std::u16string_view codes, int x, int y);
// The two marks of a new high score; each sets its tap rectangle to
// (x - 10, y - 7, x, y + 8).
void DrawHandHiScoreMark(DrawContext* dc, int x, int y);
void DrawGameHiScoreMark(DrawContext* dc, int x, int y);
// A closed outline through the four corners (dragged frames).
void DrawFrameOutline(DrawContext* dc, int x1, int y1, int x2, int y2);
