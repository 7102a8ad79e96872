// Drawing surfaces: creation, pixel access and device-independent bitmaps.
#include "platform/surface.h"

#include <new>

// Creates pixel surfaces, reads and writes their pixels, and decodes bitmaps held in memory into
// new ones. CreateSurfaceFromDib strips a file header if there is one and hands the rest to
// DecodeDib, which checks the header, colour table and pixel extent before it allocates through
// CreateSurface and fills the rows. Failures give null, and a surface that is returned belongs to
// the caller, to be freed with DeleteSurface.
Surface* CreateSurface(int width, int height, SurfaceKind kind) {
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;
  Surface* s = new (std::nothrow) Surface;
  if (!s) return nullptr;
  s->Width = width;
  s->Height = height;
  s->Kind = kind;
  try {
    // The pixel vector reports lack of memory by throwing, unlike the nothrow new above; the catch
    // turns that into null as well.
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
  // Keeps the storage rules on each write: a mask holds only black or white, and a colour pixel
  // has a zero top byte.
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
  // The top byte is widened before its shift, because 0x80 or more shifted by 24 would not fit a
  // signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

namespace {

// Lowest set bit and width of a colour mask (0, 0 for an empty mask).
void MaskShape(uint32_t mask, int* shift, int* bits) {
  *shift = 0;
  *bits = 0;
  if (!mask) return;
  while (!((mask >> *shift) & 1)) ++*shift;
  while (*shift + *bits < 32 && ((mask >> (*shift + *bits)) & 1)) ++*bits;
}

// A channel read through its mask, scaled to 8 bits.
uint32_t MaskedChannel(uint32_t v, int shift, int bits) {
  if (bits <= 0) return 0;
  // A 32-bit wide mask is handled apart, since shifting 1u by 32 is undefined.
  uint32_t c = (v >> shift) & ((bits >= 32) ? 0xFFFFFFFFu : ((1u << bits) - 1));
  if (bits >= 8) return c >> (bits - 8);
  // Scales with rounding so that the largest value becomes 255: with 5 bits, 31 gives 255 and 16
  // gives (4080 + 15) / 31 = 132.
  return (c * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
}

// The bitmap whose information header starts at dib[0]; its pixel rows start
// at pixelOffset when given (a bitmap file says where), else right after the
// colour table.
Surface* DecodeDib(const uint8_t* dib, size_t size, size_t pixelOffsetGiven) {
  if (!dib || size < 40) return nullptr;
  uint32_t headerSize = GetU32(dib);
  if (headerSize < 40 || headerSize > size) return nullptr;
  int32_t width = static_cast<int32_t>(GetU32(dib + 4));
  int32_t rawHeight = static_cast<int32_t>(GetU32(dib + 8));
  uint16_t planes = GetU16(dib + 12);
  uint16_t bits = GetU16(dib + 14);
  uint32_t compression = GetU32(dib + 16);
  uint32_t coloursUsed = GetU32(dib + 32);
  if (planes != 1) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  // Uncompressed, or 32-bit pixels with colour masks.
  bool masked = compression == 3 && bits == 32;
  if (compression != 0 && !masked) return nullptr;
  // This value has no positive counterpart in 32 bits, so it must go before the negation below.
  if (rawHeight == INT32_MIN) return nullptr;
  bool topDown = rawHeight < 0;
  int32_t height = topDown ? -rawHeight : rawHeight;
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;

  size_t tableOffset = headerSize;
  // The default masks describe plain 32-bit pixels, so masked and unmasked images share one
  // decoding path.
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  if (masked) {
    // The masks follow a 40-byte header, or sit inside a larger one.
    size_t at = 40;
    if (headerSize == 40) {
      if (size < 52) return nullptr;
      // Three 4-byte masks after the 40-byte header push what follows to 52. In a larger header
      // they lie at the same offset 40, and the table still starts at headerSize.
      tableOffset = 52;
    } else if (headerSize < 52) {
      return nullptr;
    }
    for (int i = 0; i < 3; ++i) masks[i] = GetU32(dib + at + 4 * i);
  }
  size_t tableCount = 0;
  if (bits <= 8) {
    size_t full = size_t{1} << bits;
    // A count of zero means a full table, such as 16 entries at 4 bits. A larger count than that
    // is refused, which also keeps the fill within table[256].
    tableCount = coloursUsed == 0 ? full : coloursUsed;
    if (tableCount > full) return nullptr;
  }
  // tableOffset is at most size by now, so the subtraction cannot wrap.
  if (tableCount * 4 > size - tableOffset) return nullptr;
  size_t pixelOffset = pixelOffsetGiven ? pixelOffsetGiven : tableOffset + tableCount * 4;
  if (pixelOffset > size) return nullptr;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits need 30 bytes and take 32.
  size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  size_t need = rowBytes * static_cast<size_t>(height);
  if (need > size - pixelOffset) return nullptr;

  uint32_t table[256] = {};
  for (size_t i = 0; i < tableCount; ++i) {
    const uint8_t* e = dib + tableOffset + i * 4;  // blue, green, red, reserved
    table[i] = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
  }
  int shift[3], width3[3];
  for (int i = 0; i < 3; ++i) MaskShape(masks[i], &shift[i], &width3[i]);
  // The two entries may come in either order, as pixels are still looked up through the table.
  bool mono = bits == 1 && tableCount == 2 &&
              (table[0] == kPixelBlack || table[0] == kPixelWhite) &&
              (table[1] == kPixelBlack || table[1] == kPixelWhite);
  Surface* s = CreateSurface(width, height, mono ? SurfaceMono : SurfaceColour);
  if (!s) return nullptr;
  const uint8_t* pixels = dib + pixelOffset;
  for (int y = 0; y < height; ++y) {
    // Surface rows run top to bottom, so a bottom-up image is read from its last stored row: with
    // height 3, y = 0 reads row 2.
    const uint8_t* row = pixels + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
    uint32_t* out = SurfaceRow(s, y);
    for (int x = 0; x < width; ++x) {
      uint32_t p = 0;
      size_t idx = 0;
      switch (bits) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
        case 1: idx = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
        // An even x takes the high half of the byte, an odd x the low half.
        case 4: idx = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF; break;
        case 8: idx = row[x]; break;
        case 24: p = (static_cast<uint32_t>(row[x * 3 + 2]) << 16) | (row[x * 3 + 1] << 8) | row[x * 3]; break;
        case 32: {
          uint32_t v = GetU32(row + x * 4);
          p = (MaskedChannel(v, shift[0], width3[0]) << 16) | (MaskedChannel(v, shift[1], width3[1]) << 8) |
              MaskedChannel(v, shift[2], width3[2]);
          break;
        }
      }
      // A short table can leave indexes without an entry; those pixels turn black.
      if (bits <= 8) p = idx < tableCount ? table[idx] : kPixelBlack;
      out[x] = p;
    }
  }
  return s;
}

}  // namespace

Surface* CreateSurfaceFromDib(const uint8_t* dib, size_t size) {
  if (dib && size >= 2 && dib[0] == 'B' && dib[1] == 'M') {
    // A bitmap file: 14-byte file header, then the bitmap; the file header
    // gives the pixels' offset from the start of the file.
    if (size < 14 + 40) return nullptr;
    uint32_t pixels = GetU32(dib + 10);
    if (pixels < 14 || pixels > size) return nullptr;
    // The offset counts from the start of the file, but DecodeDib starts 14 bytes in: 62 becomes
    // 48. Passing 0 makes it place the pixels right after the colour table.
    return DecodeDib(dib + 14, size - 14, pixels - 14 == 0 ? 0 : pixels - 14);
  }
  return DecodeDib(dib, size, 0);
}
