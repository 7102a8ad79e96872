// Drawing surfaces: creation, pixel access and device-independent bitmaps.
#include "platform/surface.h"

#include <new>

Surface* CreateSurface(int width, int height, SurfaceKind kind) {
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;
  Surface* s = new (std::nothrow) Surface;
  if (!s) return nullptr;
  s->Width = width;
  s->Height = height;
  s->Kind = kind;
  try {
    s->Pixels.assign(static_cast<size_t>(width) * height, kPixelBlack);
  } catch (...) {
    delete s;
    return nullptr;
  }
  return s;
}

void DeleteSurface(Surface* surface) { delete surface; }

uint32_t SurfacePixel(const Surface* s, int x, int y) {
  if (!SurfaceContains(s, x, y)) return kPixelBlack;
  return SurfaceRow(s, y)[x];
}

void SetSurfacePixel(Surface* s, int x, int y, uint32_t pixel) {
  if (!SurfaceContains(s, x, y)) return;
  SurfaceRow(s, y)[x] = s->Kind == SurfaceMono ? MonoPixel(pixel) : (pixel & 0xFFFFFF);
}

void FillSurface(Surface* s, uint32_t pixel) {
  if (!s) return;
  uint32_t p = s->Kind == SurfaceMono ? MonoPixel(pixel) : (pixel & 0xFFFFFF);
  for (auto& v : s->Pixels) v = p;
}

// --- device-independent bitmaps -------------------------------------------------
namespace {

uint32_t GetU32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

Surface* CreateSurfaceFromDib(const uint8_t* dib, size_t size) {
  if (!dib || size < 40) return nullptr;
  uint32_t headerSize = GetU32(dib);
  if (headerSize < 40 || headerSize > size) return nullptr;
  int32_t width = static_cast<int32_t>(GetU32(dib + 4));
  int32_t rawHeight = static_cast<int32_t>(GetU32(dib + 8));
  uint16_t planes = GetU16(dib + 12);
  uint16_t bits = GetU16(dib + 14);
  uint32_t compression = GetU32(dib + 16);
  uint32_t coloursUsed = GetU32(dib + 32);
  if (planes != 1 || compression != 0) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  if (rawHeight == INT32_MIN) return nullptr;
  bool topDown = rawHeight < 0;
  int32_t height = topDown ? -rawHeight : rawHeight;
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;

  size_t tableCount = 0;
  if (bits <= 8) {
    size_t full = size_t{1} << bits;
    tableCount = coloursUsed == 0 ? full : coloursUsed;
    if (tableCount > full) return nullptr;
  }
  size_t tableOffset = headerSize;
  if (tableCount * 4 > size - tableOffset) return nullptr;
  size_t pixelOffset = tableOffset + tableCount * 4;
  size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  size_t need = rowBytes * static_cast<size_t>(height);
  if (need > size - pixelOffset) return nullptr;

  uint32_t table[256] = {};
  for (size_t i = 0; i < tableCount; ++i) {
    const uint8_t* e = dib + tableOffset + i * 4;  // blue, green, red, reserved
    table[i] = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
  }
  bool mono = bits == 1 && tableCount == 2 &&
              (table[0] == kPixelBlack || table[0] == kPixelWhite) &&
              (table[1] == kPixelBlack || table[1] == kPixelWhite);
  Surface* s = CreateSurface(width, height, mono ? SurfaceMono : SurfaceColour);
  if (!s) return nullptr;
  const uint8_t* pixels = dib + pixelOffset;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
    uint32_t* out = SurfaceRow(s, y);
    for (int x = 0; x < width; ++x) {
      uint32_t p = 0;
      switch (bits) {
        case 1: p = table[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: {
          size_t idx = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
          p = idx < tableCount ? table[idx] : kPixelBlack;
          break;
        }
        case 8: p = row[x] < tableCount ? table[row[x]] : kPixelBlack; break;
        case 24: p = (static_cast<uint32_t>(row[x * 3 + 2]) << 16) | (row[x * 3 + 1] << 8) | row[x * 3]; break;
        case 32: p = (static_cast<uint32_t>(row[x * 4 + 2]) << 16) | (row[x * 4 + 1] << 8) | row[x * 4]; break;
      }
      out[x] = p;
    }
  }
  return s;
}
