// Shared drawing of controls (platform/control_draw.h).
#include "platform/control_draw.h"

#include <algorithm>

namespace {

// Paints the shared parts of controls out of filled rectangles, frames, ellipses and text on a
// context the caller passes in. The fonts and the measuring context are made on first use and kept
// in static variables, so callers share the fonts and must not delete them. Code that selects a
// font, pen or brush puts the old one back before it returns.
Font* MakeFont(int weight) {
  FontSpec spec;
  spec.Face = u"Tahoma";
  spec.Height = -11;
  spec.Weight = weight;
  return CreateFont(spec);
}

// A context for measuring only.
DrawContext* MeasureContext() {
  static DrawContext* dc = CreateMemoryContext();
  return dc;
}

}  // namespace

Font* DefaultControlFont() {
  static Font* font = MakeFont(400);
  return font;
}

Font* BoldControlFont() {
  static Font* font = MakeFont(700);
  return font;
}

void DrawButtonFace(DrawContext* dc, const Rect& r, bool pressed, bool isDefault) {
  FillRectangleColour(dc, r, GetSystemColour(SysButtonFace));
  Rect inner = r;
  if (isDefault) {
    FrameRectangle(dc, r, GetSystemColourBrush(SysWindowFrame));
    inner = InflateRect(r, -1, -1);
  }
  if (pressed) {
    FrameRectangle(dc, inner, GetSystemColourBrush(SysButtonShadow));
  } else {
    DrawEdge3D(dc, inner, EdgeRaised);
  }
}

void DrawCheckMark(DrawContext* dc, const Rect& box, int state, bool radio, bool enabled) {
  ColourRef ink = GetSystemColour(enabled ? SysWindowText : SysGreyText);
  ColourRef paper = GetSystemColour(enabled ? SysWindow : SysButtonFace);
  if (radio) {
    Pen* pen = CreatePen(PenSolid, 1, ink);
    Brush* brush = CreateSolidBrush(paper);
    Pen* oldPen = SelectPen(dc, pen);
    Brush* oldBrush = SelectBrush(dc, brush);
    DrawEllipse(dc, box.Left, box.Top, box.Right, box.Bottom);
    if (state != 0) {
      Brush* dot = CreateSolidBrush(ink);
      SelectBrush(dc, dot);
      DrawEllipse(dc, box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3);
      // The paper brush goes back in first, so the context does not hold the dot brush when that
      // is deleted.
      SelectBrush(dc, brush);
      DeleteBrush(dot);
    }
    SelectPen(dc, oldPen);
    SelectBrush(dc, oldBrush);
    DeletePen(pen);
    DeleteBrush(brush);
    return;
  }
  FillRectangleColour(dc, box, paper);
  Brush* frame = CreateSolidBrush(ink);
  FrameRectangle(dc, box, frame);
  DeleteBrush(frame);
  if (state == 1) {
    // A tick: down from the left, then up to the right, two pixels thick.
    int x = box.Left + 2, y = box.Top + RectHeight(box) / 2 - 1;
    // In a 13 by 13 box at 0,0 the tick starts at x 2, y 5. This loop fills columns 2 to 4 with
    // tops at rows 5, 6 and 7; the next fills columns 5 to 10 with tops rising from row 6 to row
    // 1.
    for (int i = 0; i < 3; ++i) {
      FillRectangleColour(dc, Rect{x + i, y + i, x + i + 1, y + i + 3}, ink);
    }
    for (int i = 0; i < RectWidth(box) - 7; ++i) {
      FillRectangleColour(dc, Rect{x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i}, ink);
    }
  } else if (state == 2) {
    FillRectangleColour(dc, InflateRect(box, -3, -3), GetSystemColour(SysGreyText));
  }
}

void DrawArrow(DrawContext* dc, const Rect& r, ArrowDirection direction, ColourRef colour) {
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // A 16 by 16 rectangle gives 16 / 3 + 1 = 6 steps. Step i is a bar 2 * i + 1 long, so the
  // triangle widens from 1 pixel at the tip to 11 at the base.
  int size = std::max(2, std::min(RectWidth(r), RectHeight(r)) / 3 + 1);
  for (int i = 0; i < size; ++i) {
    switch (direction) {
      case ArrowUp: FillRectangleColour(dc, Rect{cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}, colour); break;
      case ArrowDown: FillRectangleColour(dc, Rect{cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}, colour); break;
      case ArrowLeft: FillRectangleColour(dc, Rect{cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}, colour); break;
      case ArrowRight: FillRectangleColour(dc, Rect{cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}, colour); break;
    }
  }
}

void DrawControlText(DrawContext* dc, Font* font, std::u16string_view text, Rect r, unsigned format,
                     ColourRef colour) {
  Font* old = SelectFont(dc, font);
  ColourRef oldColour = SetTextColour(dc, colour);
  BackgroundMode oldMode = SetBackMode(dc, BackTransparent);
  // The call gets the address of the by-value r, so the caller's rectangle stays as it was.
  DrawTextInRect(dc, text, &r, format);
  SetBackMode(dc, oldMode);
  SetTextColour(dc, oldColour);
  SelectFont(dc, old);
}

int ControlTextWidth(Font* font, std::u16string_view text) {
  DrawContext* dc = MeasureContext();
  Font* old = SelectFont(dc, font);
  int w = MeasureText(dc, text).Width;
  SelectFont(dc, old);
  return w;
}

int ControlLineHeight(Font* font) {
  DrawContext* dc = MeasureContext();
  Font* old = SelectFont(dc, font);
  TextMetrics m;
  // Without metrics a height of 13 stands in.
  int h = GetTextMetrics(dc, &m) ? m.Height : 13;
  SelectFont(dc, old);
  return h;
}
