// The three action buttons below the table (discards panel 10000, declare
// 10001, Mahjong 10002): owner-drawn children of the main window that act
// when the pen is lifted inside them and explain themselves on
// press-and-hold; the status line and the tiles-left figure behind them.
#pragma once

#include <cstdint>

#include "platform/draw.h"
#include "platform/message.h"
#include "platform/window.h"

// Creates the three buttons with captions 0-2; 0 when one cannot be made.
// The procedure of all three becomes ActionButtonProc.
int CreateActionButtons();
intptr_t ActionButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void DrawActionButton(DrawContext* dc, int index, int disabled);
void DrawActionButtonPressed(DrawContext* dc, int index);
// The main window's answer to an owner-draw request of a control: 1 when it
// was one of the action buttons (drawn), else 0.
int DrawActionButtonItem(const OwnerDrawItem* item);
int IsActionButtonEnabled(int commandId);
WindowHandle ActionButtonWindow(int commandId);
// Shows or hides the three buttons (the compass takes their place).
void ShowActionButtons(int show);
// Repaints the three buttons.
void RepaintActionButtons();
