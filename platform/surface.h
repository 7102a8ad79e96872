// Drawing surfaces: the pixel memory behind every bitmap, off-screen layer,
// mask and the screen itself.
//
// Storage. A surface is Width x Height pixels, rows top to bottom, each row
// Width pixels long with no padding: pixel (x, y) is Pixels[y * Width + x].
// Every pixel is a uint32_t 0x00RRGGBB (XRGB: red in bits 16-23, green in
// 8-15, blue in 0-7, the top byte always 0), the layout of SDL's XRGB8888, so
// the screen is presented without conversion.
//
// Colours. The game writes colours as 0x00BBGGRR values (red in the low byte,
// `ColourRef`). ColourToPixel swaps red and blue and drops the top byte
// (the palette-relative flag 0x02000000 and any other flag are ignored);
// PixelToColour turns a pixel back into a 0x00BBGGRR value.
//
// Monochrome. A monochrome surface (a 1-bit mask) uses the same storage but
// holds only two values: black 0x000000 and white 0xFFFFFF. Every write into
// it goes through MonoPixel, which keeps that true, so transfers between the
// two kinds are the same code: monochrome to colour gives black 0 and white
// 0xFFFFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using ColourRef = uint32_t;  // 0x00BBGGRR, as the game writes colours

constexpr ColourRef MakeColour(int r, int g, int b) {
  return static_cast<ColourRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColourRed(ColourRef c) { return static_cast<int>(c & 0xFF); }
constexpr int ColourGreen(ColourRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColourBlue(ColourRef c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr ColourRef kPaletteRelativeFlag = 0x02000000;

constexpr uint32_t kPixelBlack = 0x000000;
constexpr uint32_t kPixelWhite = 0xFFFFFF;
constexpr uint32_t ColourToPixel(ColourRef c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr ColourRef PixelToColour(uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// The nearer of black and white for a colour pixel (white when the mean of
// red, green and blue is 128 or more): how a colour is written into a mask.
constexpr uint32_t MonoPixel(uint32_t p) {
  return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) >= 384 ? kPixelWhite : kPixelBlack;
}

enum SurfaceKind { SurfaceColour = 0, SurfaceMono = 1 };

// Largest side a surface may have; creation refuses anything bigger so that a
// size read from a file can never ask for gigabytes.
constexpr int kMaxSurfaceSide = 8192;

struct Surface {
  int Width = 0;
  int Height = 0;
  SurfaceKind Kind = SurfaceColour;
  std::vector<uint32_t> Pixels;  // Width * Height, see above
};

// --- creation -----------------------------------------------------------------
// A new surface filled black; null when a side is below 1 or above
// kMaxSurfaceSide, or memory runs out.
Surface* CreateSurface(int width, int height, SurfaceKind kind);
void DeleteSurface(Surface* surface);  // null is fine

struct SurfaceDeleter {
  void operator()(Surface* s) const { DeleteSurface(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

// A surface from a device-independent bitmap held in memory: the bitmap
// information header (40 bytes or a larger version, little-endian), its
// colour table for 1, 4 and 8 bits per pixel, then the pixel rows (bottom-up
// when the height is positive, top-down when negative; rows padded to 4
// bytes). A bitmap file (".bmp", starting "BM", as the resource compiler
// stores BITMAP resources) is accepted too; its file header says where the
// pixels start. Accepts 1, 4, 8, 24 and 32 bits per pixel uncompressed, and
// 32 bits with colour masks; 1-bit images whose colour table is black and
// white give a monochrome surface, all others colour. Every size, count and
// offset is checked against `size`; anything that does not fit gives null.
Surface* CreateSurfaceFromDib(const uint8_t* dib, size_t size);

// --- pixels -----------------------------------------------------------------
inline bool SurfaceContains(const Surface* s, int x, int y) {
  return s && x >= 0 && y >= 0 && x < s->Width && y < s->Height;
}
inline uint32_t* SurfaceRow(Surface* s, int y) { return s->Pixels.data() + static_cast<size_t>(y) * s->Width; }
inline const uint32_t* SurfaceRow(const Surface* s, int y) {
  return s->Pixels.data() + static_cast<size_t>(y) * s->Width;
}
// Pixel at (x, y), or black outside the surface or for a null surface.
uint32_t SurfacePixel(const Surface* s, int x, int y);
// Writes one pixel (made black or white on a monochrome surface); nothing
// outside the surface.
void SetSurfacePixel(Surface* s, int x, int y, uint32_t pixel);
// Fills the whole surface with one pixel value (black or white on a mask).
void FillSurface(Surface* s, uint32_t pixel);
