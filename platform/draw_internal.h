// Helpers shared by the drawing files of the platform layer (not for the game).
#pragma once

#include "platform/draw.h"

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
