// The drawing kit of the points dialog's pages.
#include "dialogs/sheet_drawing.h"

#include <cstdlib>

#include "dialogs/points_state.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

// Makes the fonts and the pen of one paint, selects them into a draw context, and draws labels,
// numbers and lines with whatever that context holds at the moment. OpenSheetPaintKit has to
// succeed before the font and line helpers run, since they use kit->Context unchecked, and
// CloseSheetPaintKit puts the earlier font and pen back. List rows and percent texts need no kit.
bool OpenSheetPaintKit(SheetPaintKit* kit, DrawContext* dc, ColourRef text) {
  if (!kit || !dc) return false;
  kit->Context = dc;
  kit->Normal.reset(CreateFont(FontSpec{u"Tahoma", -11, 400}));
  kit->Bold.reset(CreateFont(FontSpec{u"Tahoma", -11, 700}));
  kit->Large.reset(CreateFont(FontSpec{u"Tahoma", -16, 700}));
  kit->Line.reset(CreatePen(PenSolid, 1, text));
  if (!kit->Normal || !kit->Bold || !kit->Large || !kit->Line) {
    // A null Context marks a kit that selected nothing, so CloseSheetPaintKit returns at once for
    // it.
    kit->Context = nullptr;
    return false;
  }
  kit->PreviousFont = SelectFont(dc, kit->Normal.get());
  kit->PreviousPen = SelectPen(dc, kit->Line.get());
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, text);
  kit->LineHeight = MeasureText(dc, u"Test").Height;
  if (kit->LineHeight < 1) kit->LineHeight = 13;
  return true;
}

void CloseSheetPaintKit(SheetPaintKit* kit) {
  if (!kit || !kit->Context) return;
  // The earlier objects go back in before the kit's members release their own, so no font or pen
  // is freed while still selected.
  SelectFont(kit->Context, kit->PreviousFont);
  SelectPen(kit->Context, kit->PreviousPen);
  kit->Context = nullptr;
}

void UseNormalFont(SheetPaintKit* kit) { SelectFont(kit->Context, kit->Normal.get()); }
void UseBoldFont(SheetPaintKit* kit) { SelectFont(kit->Context, kit->Bold.get()); }
void UseLargeFont(SheetPaintKit* kit) { SelectFont(kit->Context, kit->Large.get()); }

void DrawSheetTextRight(DrawContext* dc, int x, int y, std::u16string_view text) {
  if (text.empty()) return;
  DrawTextAt(dc, x - TextWidth(dc, text), y, text);
}

void DrawSheetLine(SheetPaintKit* kit, int x1, int y1, int x2, int y2) {
  MoveTo(kit->Context, x1, y1);
  LineTo(kit->Context, x2, y2);
}

void DrawLabelAt(DrawContext* dc, int x, int y, uint32_t number) {
  char16_t text[kUiTextCap] = {};
  char16_t label[kUiTextCap + 4] = {};
  LoadUiString(number, text);
  FormatText(label, u"%s: ", text);
  DrawTextAt(dc, x, y, TextView(label));
}

void DrawNumberRightAt(DrawContext* dc, int x, int y, int32_t value) {
  char16_t text[16] = {};
  FormatText(text, u"%i", value);
  DrawSheetTextRight(dc, x, y, TextView(text));
}

int BeginPointsListRow(const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  const bool selected = (item.State & ItemSelected) != 0;
  const PointsColourSet& c = Points.Colours;
  FillRectangleColour(dc, item.ItemRect, selected ? c.ListSelectedBackground : c.ListBackground);
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, selected ? c.ListSelectedText : c.ListText);
  // A row from 20 to 34 with text 12 high gives (54 - 12) / 2 = 21 as the text's top.
  return (item.ItemRect.Top + item.ItemRect.Bottom - MeasureText(dc, u"Test").Height) / 2;
}

void FormatPercent(char16_t* out, size_t cap, int64_t value, int64_t divisor) {
  int64_t tenths = 0;
  if (divisor != 0) {
    // Rounded to the nearest tenth, halves away from zero.
    const int64_t scaled = value * 1000;
    // 2 of 3 gives (2000 + 1) / 3 = 667 tenths, shown as "66.7".
    tenths = (std::llabs(scaled) + std::llabs(divisor) / 2) / std::llabs(divisor);
    if ((scaled < 0) != (divisor < 0)) tenths = -tenths;
  }
  // The sign is kept apart because -5 tenths divided by 10 is 0, which would lose the minus of
  // "-0.5".
  const char16_t* sign = tenths < 0 ? u"-" : u"";
  const int64_t a = std::llabs(tenths);
  FormatText(out, cap, u"%s%i.%i", sign, static_cast<long long>(a / 10), static_cast<long long>(a % 10));
}
