// Helpers shared by the drawing files of the platform layer (not for the game).
#pragma once

#include <algorithm>

#include "platform/draw.h"

// Coordinates and sizes are kept within +-2^20 before any arithmetic, so
// no sum can overflow and no loop or mask can grow without bound.
constexpr int kCoordLimit = 1 << 20;
inline int ClampCoord(int v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }
inline Rect ClampRect(const Rect& r) {
  return Rect{ClampCoord(r.Left), ClampCoord(r.Top), ClampCoord(r.Right), ClampCoord(r.Bottom)};
}
// A context rectangle in surface coordinates.
inline Rect ToSurface(const DrawContext* dc, const Rect& r) {
  return OffsetRect(ClampRect(r), dc->OriginX, dc->OriginY);
}

// The surface rectangle a context may read (its area within the surface).
Rect SurfaceBounds(const DrawContext* dc);
// The surface rectangle a context may write: its bounds and its clip.
Rect SurfaceClip(const DrawContext* dc);

// A pen or brush colour as it is written on the context's surface (black or
// white on a mask).
inline uint32_t TargetPixel(const DrawContext* dc, ColourRef colour) {
  uint32_t p = ColourToPixel(colour);
  return dc->Target && dc->Target->Kind == SurfaceMono ? MonoPixel(p) : p;
}

// Writes one pixel of a line raster mode at surface (x, y), already clipped.
void PutLinePixel(DrawContext* dc, int x, int y, uint32_t penPixel);
