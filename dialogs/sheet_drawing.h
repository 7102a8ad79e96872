// The drawing kit of the points dialog's pages: the three fonts and the pen
// of one paint, and text placed by its top-left corner or right-aligned, as
// the score sheet, the statistics page and the game entry page place it.
#pragma once

#include <string_view>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/message.h"
#include "view/dialog_art.h"

// Fonts A (Tahoma -11), B (the same bold), C (Tahoma -16 bold) and a 1-pixel
// pen, made for one paint and selected out again when the kit goes.
struct SheetPaintKit {
  DrawContext* Context = nullptr;
  FontPtr Normal;
  FontPtr Bold;
  FontPtr Large;
  PenPtr Line;
  Font* PreviousFont = nullptr;
  Pen* PreviousPen = nullptr;
  int LineHeight = 13;  // height of "Test" in the normal font
};

// Makes the kit on dc (text transparent, in `text`); false when a font
// cannot be made.
bool OpenSheetPaintKit(SheetPaintKit* kit, DrawContext* dc, ColourRef text);
void CloseSheetPaintKit(SheetPaintKit* kit);

void UseNormalFont(SheetPaintKit* kit);
void UseBoldFont(SheetPaintKit* kit);
void UseLargeFont(SheetPaintKit* kit);

// Text whose right edge is at x (DrawTextAt, view/dialog_art.h, places text
// by its top-left corner).
void DrawSheetTextRight(DrawContext* dc, int x, int y, std::u16string_view text);
// A line from (x1, y1) to (x2, y2) with the kit's pen.
void DrawSheetLine(SheetPaintKit* kit, int x1, int y1, int x2, int y2);
// "%s: " of language text `number`, at (x, y).
void DrawLabelAt(DrawContext* dc, int x, int y, uint32_t number);
// A number as "%i", right-aligned at x.
void DrawNumberRightAt(DrawContext* dc, int x, int y, int32_t value);
// An owner-drawn row of the dialog's lists: its background and text colour
// (selected or not), transparent text; returns the text's top that centres
// a line in the row.
int BeginPointsListRow(const OwnerDrawItem& item);
// part / whole x 100 with one decimal, "12.5"; "0.0" for a whole of 0.
void FormatPercent(char16_t* out, size_t cap, int64_t part, int64_t whole);
