// PNG image loading: a "PNG" resource of a module becomes a 24-bit top-down
// bitmap (a colour surface), decoded by libpng straight from the module's
// memory. The first successful loads of images 1, 73 and 161 also make the
// view's palettes (the theme, splash and About palettes), which are always
// the built-in 256-colour palette.
//
// The loader keeps its state in one record (loads never overlap) and is used
// on the user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw.h"
#include "platform/resource_module.h"
#include "platform/surface.h"

// Resource ids whose first load makes a palette.
constexpr uint32_t kThemePaletteImage = 1;
constexpr uint32_t kSplashPaletteImage = 73;
constexpr uint32_t kAboutPaletteImage = 161;

// Size of the bitmap information header that starts a bitmap description.
constexpr size_t kBitmapHeaderSize = 40;
// Largest width or height the loader accepts (a bitmap must fit a surface).
constexpr uint32_t kMaxPngSide = static_cast<uint32_t>(kMaxSurfaceSide);

// The view's palettes: made by the loader, deleted and set to null by the
// theme switch (ThemePalette) and the splash and About code.
struct ViewPalettes {
  Palette* ThemePalette = nullptr;
  Palette* SplashPalette = nullptr;
  Palette* AboutPalette = nullptr;
};
extern ViewPalettes Palettes;

// Loader state between the decoding and the bitmap step.
struct PngLoaderState {
  const uint8_t* Data = nullptr;  // the resource being decoded
  size_t Size = 0;
  size_t ReadOffset = 0;          // next byte handed to the library
  uint8_t* PixelRows = nullptr;   // row bytes x height, freed by the bitmap step
  uint8_t** RowStarts = nullptr;  // temporary table of row starts
  // The last bitmap description: 40-byte header and pixel rows; freed at the
  // start of the next load.
  std::vector<uint8_t> BitmapDescription;
};
extern PngLoaderState PngLoader;

// Bytes per bitmap row: width x 3 rounded up to a multiple of 4.
constexpr size_t DibRowBytes(uint32_t width) { return ((static_cast<size_t>(width) * 24 + 31) >> 5) * 4; }

// The whole load: a new bitmap the caller owns (DeleteSurface), or null when
// the resource is missing, corrupt or truncated, or too large.
Surface* LoadPngBitmap(const ResourceModule* module, uint32_t id);
// The decoding step: on success *pixelRows holds height rows of width x
// channels bytes (channels 3 or 4), allocated with malloc; 1 or 0.
int ReadPngResource(const ResourceModule* module, uint32_t id, uint8_t** pixelRows, uint32_t* width,
                    uint32_t* height, int* channels);
// The bitmap step: builds the description, makes the surface, makes the
// palette of image `id` when due, and frees the pixel rows (always).
Surface* BuildTopDownBitmap(uint8_t* pixelRows, uint32_t width, uint32_t height, int channels, uint32_t id);
// The built-in palette: 256 entries (20 system colours, 10 at each end, a cube
// of six levels per channel and 20 greys), or for 16 entries the first and
// last 8 of that table, for 2 the first and last. Null for other counts.
Palette* CreateDefaultPalette(int entries);
