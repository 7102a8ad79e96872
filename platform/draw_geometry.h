// Points and rectangles of the drawing layer and the window table.
//
// A rectangle includes its left and top edges and excludes its right and
// bottom edges, so (0, 0, 16, 20) is 16 x 20 pixels; an empty rectangle has
// right <= left or bottom <= top.
#pragma once

#include <algorithm>

struct Point {
  int X = 0;
  int Y = 0;
};

struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

constexpr Rect MakeRect(int x, int y, int width, int height) { return Rect{x, y, x + width, y + height}; }
constexpr int RectWidth(const Rect& r) { return r.Right - r.Left; }
constexpr int RectHeight(const Rect& r) { return r.Bottom - r.Top; }
constexpr bool RectEmpty(const Rect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
constexpr bool PointInRect(const Rect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
constexpr bool RectEqual(const Rect& a, const Rect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
constexpr Rect OffsetRect(const Rect& r, int dx, int dy) {
  return Rect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
constexpr Rect InflateRect(const Rect& r, int dx, int dy) {
  return Rect{r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}
// The common part of two rectangles; an empty result is (0, 0, 0, 0).
constexpr Rect IntersectRect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
         std::min(a.Bottom, b.Bottom)};
  return RectEmpty(r) ? Rect{} : r;
}
// The smallest rectangle holding both; an empty rectangle adds nothing.
constexpr Rect UnionRect(const Rect& a, const Rect& b) {
  if (RectEmpty(a)) return RectEmpty(b) ? Rect{} : b;
  if (RectEmpty(b)) return a;
  return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom)};
}
