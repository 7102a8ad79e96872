// Block transfers: the ternary raster operations, plain and stretched
// transfers between surfaces of either kind, and pattern fills; every one is
// clipped against both surfaces.
#include <cstring>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_internal.h"

uint32_t ApplyRop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
  // Bit k of the index is the result for pattern bit (k >> 2) & 1, source bit
  // (k >> 1) & 1 and destination bit k & 1.
  uint32_t r = 0;
  for (int k = 0; k < 8; ++k) {
    if (!((index >> k) & 1)) continue;
    r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

namespace {

constexpr bool RopUsesSource(uint8_t index) { return ((index & 0xCC) >> 2) != (index & 0x33); }
constexpr bool RopUsesPattern(uint8_t index) { return ((index & 0xF0) >> 4) != (index & 0x0F); }

// How a source pixel of one kind is written on a surface of the other kind.
struct SourceConversion {
  bool ToMono = false;  // colour source, mask destination
  uint32_t BackPixel = 0;
  uint32_t operator()(uint32_t s) const {
    if (!ToMono) return s;
    return s == BackPixel ? kPixelWhite : kPixelBlack;
  }
};

SourceConversion ConversionFor(const DrawContext* dst, const DrawContext* src) {
  SourceConversion c;
  if (src && src->Target && dst->Target->Kind == SurfaceMono && src->Target->Kind == SurfaceColour) {
    c.ToMono = true;
    c.BackPixel = ColourToPixel(src->BackColour);
  }
  return c;
}

uint32_t PatternPixel(const DrawContext* dc) {
  const Brush* b = dc->SelectedBrush;
  if (!b || b->Style == BrushNull) return TargetPixel(dc, 0);
  return TargetPixel(dc, b->Colour);
}

// One row of `count` pixels: d = op(p, s, d). `s` may be null when the
// operation does not read the source.
template <typename Op>
void RunRow(uint32_t* d, const uint32_t* s, int count, uint32_t p, const SourceConversion& conv, Op op) {
  if (s) {
    for (int i = 0; i < count; ++i) d[i] = op(p, conv(s[i]), d[i]) & 0xFFFFFF;
  } else {
    for (int i = 0; i < count; ++i) d[i] = op(p, 0u, d[i]) & 0xFFFFFF;
  }
}

void ApplyRow(uint8_t index, uint32_t* d, const uint32_t* s, int count, uint32_t p,
              const SourceConversion& conv) {
  switch (index) {
    case 0xCC:
      if (!conv.ToMono) {
        std::memmove(d, s, static_cast<size_t>(count) * sizeof(uint32_t));
        return;
      }
      RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t) { return S; });
      return;
    case 0x88: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t D) { return S & D; }); return;
    case 0xEE: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t D) { return S | D; }); return;
    case 0x66: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t D) { return S ^ D; }); return;
    case 0x33: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t) { return ~S; }); return;
    case 0x44: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t D) { return S & ~D; }); return;
    case 0x11: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t D) { return ~(S | D); }); return;
    case 0xBB: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t S, uint32_t D) { return ~S | D; }); return;
    case 0xF0: RunRow(d, s, count, p, conv, [](uint32_t P, uint32_t, uint32_t) { return P; }); return;
    case 0x5A: RunRow(d, s, count, p, conv, [](uint32_t P, uint32_t, uint32_t D) { return P ^ D; }); return;
    case 0x55: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t, uint32_t D) { return ~D; }); return;
    case 0x00: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t, uint32_t) { return 0u; }); return;
    case 0xFF: RunRow(d, s, count, p, conv, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }); return;
    case 0xAA: return;
    default:
      RunRow(d, s, count, p, conv,
             [index](uint32_t P, uint32_t S, uint32_t D) { return ApplyRop3(index, P, S, D); });
      return;
  }
}

}  // namespace

bool BlockTransfer(DrawContext* dst, int x, int y, int width, int height, const DrawContext* src, int srcX,
                   int srcY, uint32_t rop) {
  if (!dst || !dst->Target) return false;
  uint8_t index = RopIndex(rop);
  bool useSource = RopUsesSource(index);
  if (useSource && (!src || !src->Target)) return false;
  if (width <= 0 || height <= 0) return true;
  x = ClampCoord(x), y = ClampCoord(y), width = ClampCoord(width), height = ClampCoord(height);
  srcX = ClampCoord(srcX), srcY = ClampCoord(srcY);

  // Destination rectangle on its surface, clipped; then narrowed so that its
  // source lies inside the source surface.
  Rect want = MakeRect(x + dst->OriginX, y + dst->OriginY, width, height);
  Rect r = IntersectRect(want, SurfaceClip(dst));
  int offX = 0, offY = 0;  // source surface position minus destination position
  if (useSource) {
    offX = srcX + src->OriginX - want.Left;
    offY = srcY + src->OriginY - want.Top;
    Rect srcInDst = OffsetRect(SurfaceBounds(src), -offX, -offY);
    r = IntersectRect(r, srcInDst);
  }
  if (RectEmpty(r)) return true;

  Surface* ds = dst->Target;
  SourceConversion conv = useSource ? ConversionFor(dst, src) : SourceConversion{};
  uint32_t pattern = RopUsesPattern(index) ? PatternPixel(dst) : 0;
  int w = RectWidth(r);

  // A source on the same surface that overlaps is read from a copy.
  std::vector<uint32_t> copy;
  const Surface* ss = useSource ? src->Target : nullptr;
  bool fromCopy = ss == ds;
  if (fromCopy) {
    copy.resize(static_cast<size_t>(w) * RectHeight(r));
    for (int row = r.Top; row < r.Bottom; ++row)
      std::memcpy(copy.data() + static_cast<size_t>(row - r.Top) * w, SurfaceRow(ss, row + offY) + r.Left + offX,
                  static_cast<size_t>(w) * sizeof(uint32_t));
  }
  for (int row = r.Top; row < r.Bottom; ++row) {
    const uint32_t* s = nullptr;
    if (useSource)
      s = fromCopy ? copy.data() + static_cast<size_t>(row - r.Top) * w : SurfaceRow(ss, row + offY) + r.Left + offX;
    ApplyRow(index, SurfaceRow(ds, row) + r.Left, s, w, pattern, conv);
  }
  return true;
}

bool StretchTransfer(DrawContext* dst, int x, int y, int width, int height, const DrawContext* src, int srcX,
                     int srcY, int srcWidth, int srcHeight, uint32_t rop) {
  if (!dst || !dst->Target) return false;
  uint8_t index = RopIndex(rop);
  bool useSource = RopUsesSource(index);
  if (useSource && (!src || !src->Target)) return false;
  if (!useSource || (width == srcWidth && height == srcHeight && width > 0 && height > 0))
    return BlockTransfer(dst, x, y, width, height, src, srcX, srcY, rop);
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return true;
  x = ClampCoord(x), y = ClampCoord(y), width = ClampCoord(width), height = ClampCoord(height);
  srcX = ClampCoord(srcX), srcY = ClampCoord(srcY), srcWidth = ClampCoord(srcWidth);
  srcHeight = ClampCoord(srcHeight);

  // A negative size runs from the given corner leftwards or upwards; a mirror
  // results when the two sides disagree.
  bool mirrorX = (width < 0) != (srcWidth < 0);
  bool mirrorY = (height < 0) != (srcHeight < 0);
  if (width < 0) { x += width; width = -width; }
  if (height < 0) { y += height; height = -height; }
  if (srcWidth < 0) { srcX += srcWidth; srcWidth = -srcWidth; }
  if (srcHeight < 0) { srcY += srcHeight; srcHeight = -srcHeight; }

  Rect want = MakeRect(x + dst->OriginX, y + dst->OriginY, width, height);
  Rect r = IntersectRect(want, SurfaceClip(dst));
  if (RectEmpty(r)) return true;
  Rect srcBounds = SurfaceBounds(src);
  int srcLeft = srcX + src->OriginX, srcTop = srcY + src->OriginY;

  // Source column and row of every destination column and row, sampled at
  // pixel centres; -1 where the source lies outside its surface.
  auto mapAxis = [](int count, int srcCount, int srcStart, int lo, int hi, bool mirror, std::vector<int>& out) {
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      long long j = (static_cast<long long>(2 * i + 1) * srcCount) / (2LL * count);
      if (mirror) j = srcCount - 1 - j;
      long long v = srcStart + j;
      out[static_cast<size_t>(i)] = (v >= lo && v < hi) ? static_cast<int>(v) : -1;
    }
  };
  std::vector<int> cols, rows;
  mapAxis(width, srcWidth, srcLeft, srcBounds.Left, srcBounds.Right, mirrorX, cols);
  mapAxis(height, srcHeight, srcTop, srcBounds.Top, srcBounds.Bottom, mirrorY, rows);

  // Each destination row is gathered from the source into a line, then the
  // operation is applied to the runs whose source exists. A stretch within
  // one surface reads from a snapshot of it, so it sees the old pixels.
  Surface* ds = dst->Target;
  const Surface* ss = src->Target;
  Surface snapshot;
  if (ss == ds) {
    snapshot = *ss;
    ss = &snapshot;
  }
  SourceConversion conv = ConversionFor(dst, src);
  uint32_t pattern = RopUsesPattern(index) ? PatternPixel(dst) : 0;
  std::vector<uint32_t> line(static_cast<size_t>(RectWidth(r)));
  for (int row = r.Top; row < r.Bottom; ++row) {
    int sy = rows[static_cast<size_t>(row - want.Top)];
    if (sy < 0) continue;
    const uint32_t* srcRow = SurfaceRow(ss, sy);
    const int* colMap = cols.data() + (r.Left - want.Left);
    int col = 0, w = RectWidth(r);
    while (col < w) {
      if (colMap[col] < 0) {
        ++col;
        continue;
      }
      int start = col;
      for (; col < w && colMap[col] >= 0; ++col) line[static_cast<size_t>(col)] = srcRow[colMap[col]];
      ApplyRow(index, SurfaceRow(ds, row) + r.Left + start, line.data() + start, col - start, pattern, conv);
    }
  }
  return true;
}

bool PatternFill(DrawContext* dc, int x, int y, int width, int height, uint32_t rop) {
  if (RopUsesSource(RopIndex(rop))) return false;
  return BlockTransfer(dc, x, y, width, height, nullptr, 0, 0, rop);
}
