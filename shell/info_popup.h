// The information popup of What's This: a tap asks what the tapped thing is
// (a menu-bar button, a control of the dialog in front, a region of a chart,
// a part of the table or a tile), and a small yellow popup next to the point
// says it. A tap inside the popup closes it; a tap elsewhere closes it and
// explains the new point; timer 10 closes it after 30 seconds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw.h"
#include "platform/window.h"

constexpr uint32_t kInfoTipTemplate = 206;
constexpr size_t kInfoTipTextCap = 2000;
constexpr uint32_t kGeneralHelpText = 1822;
constexpr int kInfoTipWrapWidth = 150;
constexpr uint32_t kInfoTipMs = 30000;

struct InfoTipState {
  char16_t InfoTipText[kInfoTipTextCap] = {};  // the text, or "FLOWER" for a player's bonus tiles
  WindowHandle InfoTipWindow = kNoWindow;
  Rect PopupRect;  // screen coordinates
};
extern InfoTipState InfoTip;

// Explains the point (x, y) of the main window's client area.
void ShowInfoTip(int x, int y);
// Shows the popup at the rectangle (screen coordinates): moved there when it
// is open, else made (template 206) with the given parent.
void OpenInfoTip(WindowHandle parent, const Rect& rect);
// Closes an open popup and ends What's This mode; nothing when none is open.
void CloseInfoTip();
int IsInfoTipShown();

// The explanation (a text number) of a dialog control; 1822 for a control the
// table does not know.
uint32_t ControlHelpString(int id);

// Where the popup goes for a text of the measured size explained at (x, y)
// of the main window's client area: screen coordinates, inside the screen.
Rect PlaceInfoTip(int x, int y, int textWidth, int textHeight);

// The chart rules of the statistics dialog (dialog client coordinates, the
// colour under the pen, the two series' colours): the text number, formatted
// into out, or 0 when the point explains nothing. gameShown: the current
// game's figures and chart (ScoreChart), else a rule set's saved statistics.
uint32_t StatisticsChartHelp(int gameShown, int x, int y, ColourRef tapped, const ColourRef samples[2], char16_t* out,
                             size_t cap);
