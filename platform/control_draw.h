// Drawing helpers the controls, menus, menu bars and dialogs share: the
// default control font, button faces, check marks, arrows, texts. Plain and
// legible at 240 pixels in the system colours.
#pragma once

#include <string_view>

#include "platform/draw.h"
#include "platform/font.h"

// Tahoma -11 (8 points), normal and bold; never null after the first call
// unless no font can be loaded at all.
Font* DefaultControlFont();
Font* BoldControlFont();

// A push-button face: raised (or sunken when pressed) in the button colours.
void DrawButtonFace(DrawContext* dc, const Rect& r, bool pressed, bool isDefault);
// A small square box with a tick (checked), a filled square (indeterminate),
// or empty; radio buttons get a round box with a dot.
void DrawCheckMark(DrawContext* dc, const Rect& box, int state, bool radio, bool enabled);
// A solid triangle pointing up, down, left or right, centred in r.
enum ArrowDirection { ArrowUp, ArrowDown, ArrowLeft, ArrowRight };
void DrawArrow(DrawContext* dc, const Rect& r, ArrowDirection direction, ColourRef colour);
// Text in r with the format (TextFormat bits), transparent, in the colour.
void DrawControlText(DrawContext* dc, Font* font, std::u16string_view text, Rect r, unsigned format,
                     ColourRef colour);
int ControlTextWidth(Font* font, std::u16string_view text);
int ControlLineHeight(Font* font);
