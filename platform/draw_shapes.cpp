// Fills, shapes, lines and pixels drawn through a context with its pen, brush
// and line raster mode: rectangles, rounded rectangles, ellipses, polygons,
// lines of any pen width, focus frames, 3D edges, pixels and scrolling.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_internal.h"

// Turns shapes given in context coordinates into pixel writes on the context's surface.
// Coordinates are clamped and moved by the origin first, then cut to SurfaceClip, and only then is
// a surface row indexed, so the innermost writers do no checks of their own. Lines and polygon
// outlines go through StrokePath, which collects them in a PixelMask and paints that once with the
// line raster mode. Rectangles, rounded rectangles and ellipses share DrawFilledShape, which asks
// an inside test about each pixel. Brush fills overwrite plainly, whatever the raster mode.
void PutLinePixel(DrawContext* dc, int x, int y, uint32_t pen) {
  uint32_t& d = SurfaceRow(dc->Target, y)[x];
  switch (dc->LineRaster) {
    case LineBlack: d = kPixelBlack; break;
    case LineWhite: d = kPixelWhite; break;
    // The mask keeps the top byte clear, which ~ would otherwise set.
    case LineNot: d = ~d & 0xFFFFFF; break;
    case LineXor: d = (d ^ pen) & 0xFFFFFF; break;
    // Plain copy, also used for modes not listed above.
    default: d = pen; break;
  }
}

namespace {

// A set of pixels over a bounding box in surface coordinates, so that a shape
// or a wide line touches each pixel once (an XOR outline stays reversible).
struct PixelMask {
  Rect Box;
  // One byte per pixel, row by row, all zero at the start. For the box (10, 20, 14, 23) that is 12
  // bytes, and pixel (12, 21) has index 1 * 4 + 2 = 6.
  std::vector<uint8_t> Bits;
  explicit PixelMask(const Rect& box) : Box(box), Bits(static_cast<size_t>(std::max(0, RectWidth(box))) *
                                                       std::max(0, RectHeight(box))) {}
  void Set(int x, int y) {
    // Pixels outside the box are dropped, so Stamp and MarkLine may run past it freely.
    if (PointInRect(Box, x, y)) Bits[static_cast<size_t>(y - Box.Top) * RectWidth(Box) + (x - Box.Left)] = 1;
  }
  bool Get(int x, int y) const {
    return PointInRect(Box, x, y) && Bits[static_cast<size_t>(y - Box.Top) * RectWidth(Box) + (x - Box.Left)];
  }
};

// Writes the mask's pixels through the clip: with the line raster mode for a
// pen, plainly for a brush.
void PaintMask(DrawContext* dc, const PixelMask& mask, uint32_t pixel, bool lineMode) {
  // The box may be larger than the clip, so it is cut here; this is what makes the unchecked
  // writes below valid.
  Rect r = IntersectRect(mask.Box, SurfaceClip(dc));
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      if (!mask.Get(x, y)) continue;
      if (lineMode) PutLinePixel(dc, x, y, pixel);
      else SurfaceRow(dc->Target, y)[x] = pixel;
    }
}

bool PenDraws(const DrawContext* dc) { return dc->SelectedPen && dc->SelectedPen->Style != PenNull; }
bool BrushFills(const DrawContext* dc) {
  return dc->SelectedBrush && dc->SelectedBrush->Style != BrushNull;
}
int PenWidth(const DrawContext* dc) { return dc->SelectedPen ? std::max(1, dc->SelectedPen->Width) : 1; }

// Marks a square pen stamp of the given width centred on (x, y).
void Stamp(PixelMask& mask, int x, int y, int width) {
  // An even width has its extra pixel on the right and bottom: width 4 covers -1 to 2, width 3
  // covers -1 to 1. The division rounds towards zero, so width 2 covers 0 to 1.
  int lo = -(width - 1) / 2, hi = width / 2;
  for (int dy = lo; dy <= hi; ++dy)
    for (int dx = lo; dx <= hi; ++dx) mask.Set(x + dx, y + dy);
}

// Bresenham from (x0, y0) towards (x1, y1), leaving out the end point; the
// dash pattern of the pen decides which steps are drawn.
void MarkLine(PixelMask& mask, int x0, int y0, int x1, int y1, int width, PenStyle style, int& step) {
  // dy is kept negative, so err holds the balance of both axes in one number. From (0, 0) to (3,
  // 1) the marks are (0, 0), (1, 0) and (2, 1). A line of no length marks nothing.
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (!(x0 == x1 && y0 == y1)) {
    bool on = true;
    // Six steps on and three off. The caller owns the step counter, so the pattern runs on across
    // the corners of a path.
    if (style == PenDash) on = (step % 9) < 6;
    else if (style == PenDot) on = (step % 2) == 0;
    ++step;
    if (on) Stamp(mask, x0, y0, width);
    int e2 = 2 * err;
    // Both tests use the e2 taken before either update; when both hold, the step is diagonal.
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// The points in surface coordinates, kept within range.
std::vector<Point> SurfacePoints(const DrawContext* dc, const Point* pts, int count) {
  std::vector<Point> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    out[static_cast<size_t>(i)] = Point{ClampCoord(pts[i].X) + dc->OriginX, ClampCoord(pts[i].Y) + dc->OriginY};
  return out;
}

Rect PointsBox(const std::vector<Point>& pts, int pad) {
  Rect box;
  // Each point counts as a 1 x 1 rectangle, because UnionRect would ignore an empty one. Points
  // (2, 3) and (5, 3) without padding give (2, 3, 6, 4).
  for (const Point& p : pts) box = UnionRect(box, Rect{p.X, p.Y, p.X + 1, p.Y + 1});
  return InflateRect(box, pad, pad);
}

void StrokePath(DrawContext* dc, const Point* points, int count, bool closed) {
  if (!dc || !dc->Target || !PenDraws(dc) || count < 2) return;
  int w = PenWidth(dc);
  std::vector<Point> pts = SurfacePoints(dc, points, count);
  // The mask covers only what can be seen: the path's box within the clip.
  Rect box = IntersectRect(PointsBox(pts, w), InflateRect(SurfaceClip(dc), w, w));
  if (RectEmpty(box)) return;
  PixelMask mask(box);
  int step = 0;
  // Each segment is walked in full, even where it lies outside the mask, so clipping changes
  // neither its slope nor the phase of its dashes. The end point a segment leaves out is marked as
  // the start of the next one.
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    MarkLine(mask, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, w, dc->SelectedPen->Style, step);
  if (closed) MarkLine(mask, pts.back().X, pts.back().Y, pts[0].X, pts[0].Y, w, dc->SelectedPen->Style, step);
  PaintMask(dc, mask, TargetPixel(dc, dc->SelectedPen->Colour), true);
}

// A filled shape with an outline: `inside(x, y, inset)` tells whether the
// pixel centre (surface coordinates) lies inside the shape shrunk by `inset`
// pixels. The pen draws the ring between the shape and its inset by the pen
// width, the brush fills the rest.
template <typename Inside>
void DrawFilledShape(DrawContext* dc, const Rect& box, Inside inside) {
  if (!dc || !dc->Target || RectEmpty(box)) return;
  bool pen = PenDraws(dc);
  // Without a pen the inset is 0 and the brush fills right up to the edge.
  int w = pen ? PenWidth(dc) : 0;
  Rect r = IntersectRect(box, SurfaceClip(dc));
  uint32_t penPixel = pen ? TargetPixel(dc, dc->SelectedPen->Colour) : 0;
  bool fill = BrushFills(dc);
  uint32_t brushPixel = fill ? TargetPixel(dc, dc->SelectedBrush->Colour) : 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      if (!inside(x, y, 0)) continue;
      // A pixel in the shape but not in its inset belongs to the pen. With a box 10 wide and a pen
      // of 2, columns 0, 1, 8 and 9 are outline and 2 to 7 are fill. Only the null style is told
      // apart here, so a dashed pen gives a solid ring.
      if (pen && !inside(x, y, w)) PutLinePixel(dc, x, y, penPixel);
      else if (fill) SurfaceRow(dc->Target, y)[x] = brushPixel;
    }
}

bool InsideEllipse(double cx, double cy, double rx, double ry, double px, double py) {
  // An inset as large as the radius leaves no inner ellipse, so the pen covers the whole shape.
  // The test also prevents a division by zero.
  if (rx <= 0 || ry <= 0) return false;
  double u = (px - cx) / rx, v = (py - cy) / ry;
  return u * u + v * v <= 1.0;
}

// Inside test of a rounded rectangle (surface coordinates, pixel centres).
bool InsideRoundRect(const Rect& b, double ex, double ey, int inset, double px, double py) {
  double l = b.Left + inset, t = b.Top + inset, r = b.Right - inset, btm = b.Bottom - inset;
  if (px < l || px > r || py < t || py > btm) return false;
  // The corner radii shrink with the inset, which keeps the outline's curve in line with its
  // straight sides. Once a radius reaches 0, the inner corner is square.
  double rx = std::max(0.0, ex / 2 - inset), ry = std::max(0.0, ey / 2 - inset);
  if (rx <= 0 || ry <= 0) return true;
  // Moves the point to the nearest corner centre. If either coordinate did not move, the point
  // lies beside a straight edge and is inside. In a box 20 x 10 with radii of 4, pixel (0, 0) has
  // its centre 3.5 from the corner centre on both axes, giving 1.53 and so outside; pixel (1, 1)
  // gives 0.78 and is inside.
  double cx = px < l + rx ? l + rx : (px > r - rx ? r - rx : px);
  double cy = py < t + ry ? t + ry : (py > btm - ry ? btm - ry : py);
  if (cx == px || cy == py) return true;
  return InsideEllipse(cx, cy, rx, ry, px, py);
}

// A shape's bounding box from two corners in any order, in surface coordinates.
Rect ShapeBox(const DrawContext* dc, int left, int top, int right, int bottom) {
  return ToSurface(dc, Rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                            std::max(top, bottom)});
}

}  // namespace

void FillRectangle(DrawContext* dc, const Rect& rect, const Brush* brush) {
  if (!dc || !dc->Target || !brush || brush->Style == BrushNull) return;
  Rect r = IntersectRect(ToSurface(dc, rect), SurfaceClip(dc));
  uint32_t p = TargetPixel(dc, brush->Colour);
  // IntersectRect returns all zeros when nothing is left, so the loop does not run and the width
  // is never negative.
  for (int y = r.Top; y < r.Bottom; ++y) std::fill_n(SurfaceRow(dc->Target, y) + r.Left, RectWidth(r), p);
}

void FillRectangleColour(DrawContext* dc, const Rect& r, ColourRef colour) {
  // A brush on the stack is enough, as it is used only during the call; the context's selected
  // brush is not touched.
  Brush b{BrushSolid, colour, true};
  FillRectangle(dc, r, &b);
}

void FrameRectangle(DrawContext* dc, const Rect& r, const Brush* brush) {
  if (RectEmpty(r)) return;
  FillRectangle(dc, Rect{r.Left, r.Top, r.Right, r.Top + 1}, brush);
  FillRectangle(dc, Rect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, brush);
  // The sides leave out the top and bottom rows, already drawn. For a rectangle one or two pixels
  // high they come out empty.
  FillRectangle(dc, Rect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, brush);
  FillRectangle(dc, Rect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, brush);
}

void DrawRectangle(DrawContext* dc, int left, int top, int right, int bottom) {
  if (!dc) return;
  Rect box = ShapeBox(dc, left, top, right, bottom);
  DrawFilledShape(dc, box, [&](int x, int y, int inset) {
    return x >= box.Left + inset && x < box.Right - inset && y >= box.Top + inset && y < box.Bottom - inset;
  });
}

void DrawRoundRect(DrawContext* dc, int left, int top, int right, int bottom, int ellipseWidth,
                   int ellipseHeight) {
  if (!dc) return;
  Rect box = ShapeBox(dc, left, top, right, bottom);
  // The corner ellipse is limited to the box, so opposite corners can meet but not overlap.
  double ex = std::min(std::abs(ellipseWidth), RectWidth(box));
  double ey = std::min(std::abs(ellipseHeight), RectHeight(box));
  DrawFilledShape(dc, box,
                  [&](int x, int y, int inset) { return InsideRoundRect(box, ex, ey, inset, x + 0.5, y + 0.5); });
}

void DrawEllipse(DrawContext* dc, int left, int top, int right, int bottom) {
  if (!dc) return;
  Rect box = ShapeBox(dc, left, top, right, bottom);
  // The centre may fall on a half, and pixels are tested at their centres, which keeps the shape
  // symmetric. In a 4 x 4 box with a pen of 1, the four corner pixels stay untouched, the middle 2
  // x 2 is fill and the rest is outline.
  double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
  double rx = RectWidth(box) / 2.0, ry = RectHeight(box) / 2.0;
  DrawFilledShape(dc, box, [&](int x, int y, int inset) {
    return InsideEllipse(cx, cy, rx - inset, ry - inset, x + 0.5, y + 0.5);
  });
}

void DrawPolygon(DrawContext* dc, const Point* points, int count) {
  if (!dc || !dc->Target || !points || count < 2) return;
  // Interior: pixel centres inside by the even-odd rule; then the outline.
  if (BrushFills(dc) && count >= 3) {
    std::vector<Point> pts = SurfacePoints(dc, points, count);
    Rect box = IntersectRect(PointsBox(pts, 0), SurfaceClip(dc));
    uint32_t p = TargetPixel(dc, dc->SelectedBrush->Colour);
    std::vector<double> xs;
    for (int y = box.Top; y < box.Bottom; ++y) {
      double py = y + 0.5;
      xs.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        // Skips edges that do not cross this row's centre line. Since py ends in .5 it never
        // equals a vertex, so a corner is not counted twice, and a horizontal edge is skipped
        // before its zero height could be a divisor.
        if ((a.Y <= py) == (b.Y <= py)) continue;
        xs.push_back(a.X + (py - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
      }
      std::sort(xs.begin(), xs.end());
      // The path is closed, so the crossings come in pairs, and the space between one pair and the
      // next is a hole or a gap.
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        // A pixel is filled when its centre is at or after the left crossing and before the right
        // one. Crossings 0 and 2.5 fill pixels 0 and 1; pixel 2, centred on 2.5, is left to a
        // neighbouring span.
        int from = std::max(static_cast<int>(std::ceil(xs[k] - 0.5)), box.Left);
        int to = std::min(static_cast<int>(std::ceil(xs[k + 1] - 0.5)), box.Right);
        for (int x = from; x < to; ++x) SurfaceRow(dc->Target, y)[x] = p;
      }
    }
  }
  // Stroked after the fill, so the outline lies on top. With two points there is no interior, only
  // the line between them, both ends included.
  StrokePath(dc, points, count, true);
}

void MoveTo(DrawContext* dc, int x, int y, Point* previous) {
  if (!dc) return;
  if (previous) *previous = Point{dc->PenX, dc->PenY};
  // The position is kept in context coordinates and converted only when a line is drawn, so a new
  // origin applies to it as well.
  dc->PenX = x;
  dc->PenY = y;
}

void LineTo(DrawContext* dc, int x, int y) {
  if (!dc) return;
  Point pts[2] = {{dc->PenX, dc->PenY}, {x, y}};
  // The end point is left out, so a chain of calls does not draw the joints twice in an XOR mode.
  // Dashes start afresh with each call, whereas DrawPolyline carries them through its whole path.
  StrokePath(dc, pts, 2, false);
  // The position moves on even when a null pen or an empty clip drew nothing.
  dc->PenX = x;
  dc->PenY = y;
}

void DrawPolyline(DrawContext* dc, const Point* points, int count) {
  if (!dc || !points || count < 1) return;
  StrokePath(dc, points, count, false);
}

void DrawFocusRect(DrawContext* dc, const Rect& rect) {
  if (!dc || !dc->Target || RectEmpty(rect)) return;
  Rect box = ToSurface(dc, rect);
  Rect clip = SurfaceClip(dc);
  auto flip = [&](int x, int y) {
    // Every second pixel is inverted, chosen by surface position, so a second call with the same
    // rectangle, origin and clip restores the picture.
    if (PointInRect(clip, x, y) && ((x + y) & 1) == 0) {
      uint32_t& d = SurfaceRow(dc->Target, y)[x];
      d = ~d & 0xFFFFFF;
    }
  };
  for (int x = box.Left; x < box.Right; ++x) {
    flip(x, box.Top);
    // In a rectangle one pixel high both rows are the same, and a second flip would undo the
    // first. The sides below leave out the corners and test the width for the same reason.
    if (box.Bottom - 1 > box.Top) flip(x, box.Bottom - 1);
  }
  for (int y = box.Top + 1; y < box.Bottom - 1; ++y) {
    flip(box.Left, y);
    if (box.Right - 1 > box.Left) flip(box.Right - 1, y);
  }
}

Rect DrawEdge3D(DrawContext* dc, const Rect& rect, int edges) {
  Rect r = rect;
  auto ring = [&](int topLeft, int bottomRight) {
    if (RectEmpty(r)) return;
    ColourRef tl = GetSystemColour(topLeft), br = GetSystemColour(bottomRight);
    // The top and left strips stop short of the top right and bottom left corners, which take the
    // bottom right colour.
    FillRectangleColour(dc, Rect{r.Left, r.Top, r.Right - 1, r.Top + 1}, tl);
    FillRectangleColour(dc, Rect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, tl);
    FillRectangleColour(dc, Rect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
    FillRectangleColour(dc, Rect{r.Right - 1, r.Top, r.Right, r.Bottom - 1}, br);
    // The next ring is drawn one pixel further in. With an outer and an inner edge, (0, 0, 10, 10)
    // returns as (2, 2, 8, 8), the room left for content.
    r = InflateRect(r, -1, -1);
  };
  // If both raised and sunken are given for the same ring, raised wins.
  if (edges & EdgeRaisedOuter) ring(SysLight3D, SysDarkShadow3D);
  else if (edges & EdgeSunkenOuter) ring(SysButtonShadow, SysButtonHighlight);
  if (edges & EdgeRaisedInner) ring(SysButtonHighlight, SysButtonShadow);
  else if (edges & EdgeSunkenInner) ring(SysDarkShadow3D, SysLight3D);
  return r;
}

ColourRef GetPixelColour(const DrawContext* dc, int x, int y) {
  if (!dc || !dc->Target) return kInvalidColour;
  int sx = ClampCoord(x) + dc->OriginX, sy = ClampCoord(y) + dc->OriginY;
  // Reading respects the clip too: a pixel on the surface but outside the clip gives
  // kInvalidColour.
  if (!PointInRect(SurfaceClip(dc), sx, sy)) return kInvalidColour;
  return PixelToColour(SurfaceRow(dc->Target, sy)[sx]);
}

ColourRef SetPixelColour(DrawContext* dc, int x, int y, ColourRef colour) {
  if (!dc || !dc->Target) return kInvalidColour;
  int sx = ClampCoord(x) + dc->OriginX, sy = ClampCoord(y) + dc->OriginY;
  if (!PointInRect(SurfaceClip(dc), sx, sy)) return kInvalidColour;
  uint32_t p = TargetPixel(dc, colour);
  SurfaceRow(dc->Target, sy)[sx] = p;
  // Returns the colour as stored, which on a mask can differ from the one asked for.
  return PixelToColour(p);
}

void ScrollArea(DrawContext* dc, int dx, int dy, const Rect& scroll, const Rect* clip, Rect* uncovered) {
  // Cleared first, so the early return below also leaves a defined, empty result.
  if (uncovered) *uncovered = Rect{};
  if (!dc || !dc->Target || RectEmpty(scroll)) return;
  Rect limit = clip ? *clip : scroll;
  Rect area = IntersectRect(scroll, limit);
  // Move the picture: the source is the scroll rectangle, the target is
  // clipped to the limit.
  bool hadClip = dc->HasClip;
  Rect oldClip = dc->Clip;
  // Narrows the caller's clip instead of replacing it, so the move cannot write outside either
  // one. Flag and rectangle were both saved, as this call may change both.
  IntersectClipRect(dc, limit);
  BlockTransfer(dc, scroll.Left + dx, scroll.Top + dy, RectWidth(scroll), RectHeight(scroll), dc, scroll.Left,
                scroll.Top, RopSourceCopy);
  dc->HasClip = hadClip;
  dc->Clip = oldClip;
  if (!uncovered || RectEmpty(area)) return;
  // A diagonal move uncovers an L-shaped region that one rectangle cannot describe, so the whole
  // area is reported.
  if (dx != 0 && dy != 0) *uncovered = area;
  else if (dx > 0) *uncovered = IntersectRect(area, Rect{area.Left, area.Top, area.Left + dx, area.Bottom});
  else if (dx < 0) *uncovered = IntersectRect(area, Rect{area.Right + dx, area.Top, area.Right, area.Bottom});
  else if (dy > 0) *uncovered = IntersectRect(area, Rect{area.Left, area.Top, area.Right, area.Top + dy});
  else if (dy < 0) *uncovered = IntersectRect(area, Rect{area.Left, area.Bottom + dy, area.Right, area.Bottom});
}
