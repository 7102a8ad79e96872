// The game high-score entry page of the points dialog: one entry's figures
// (wins by kind and seat, points, best hand, rates), its score chart hand by
// hand, and the explanation of each figure and bar on press-and-hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/draw.h"
#include "storage/score_tables.h"

// The sum of the entry's four win counters.
int32_t TotalGameWins(const GameHiScoreEntry& entry);
// The largest score (kind 0) or largest absolute change (kind 1) over the
// entry's stored hands, starting from -1000.
int32_t MaxHandValue(const GameHiScoreEntry& entry, int kind);

// Where the chart's bars go: n hands (at most the 100 stored), each w pixels
// apart from x0; n 0 draws no bars.
struct ScoreChartLayout {
  int HandCount = 0;
  int BarStep = 0;
  int FirstX = 0;
};
constexpr int kChartBaseline = 210;
constexpr int kScoreBand = 38;   // pixels above the baseline for the largest score
constexpr int kChangeBand = 18;  // pixels for the largest change
ScoreChartLayout ChartLayoutOf(const GameHiScoreEntry& entry);
// The bar of hand i (0-based) of the chart under the point x; -1 for none.
int ChartBarAt(const ScoreChartLayout& layout, int x);
// The height of a bar for value against the chart's scale (the largest
// absolute value, at least 1), held to the band; negative values go down.
int ChartBarHeight(int32_t value, int32_t scale, int band);
// The largest absolute score (kind 0) or change (kind 1), at least 1.
int32_t ChartScale(const GameHiScoreEntry& entry, int kind);

void DrawScoreChart(DrawContext* dc, const GameHiScoreEntry& entry);
// Paints the entry's page on dc; leaves the window title (text 967 with the
// preset's name) in Points.TitleText.
void PaintGameHiScoreEntryOn(DrawContext* dc, const GameHiScoreEntry& entry, std::u16string_view presetName);

// The explanation of the tapped point of the page, formatted into out; the
// language text's number, or 0 when the point explains nothing.
uint32_t GameEntryHoldText(const GameHiScoreEntry& entry, int x, int y, ColourRef tapped, char16_t* out,
                           size_t cap);
