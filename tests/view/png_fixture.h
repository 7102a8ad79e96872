// Test fixtures for the view: PNG images written with libpng's writer and
// small resource modules that hold them.
#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/resource_module.h"

// Builds PNG images in memory and packs them into resource modules. A PngSpec describes one image,
// WritePng encodes it, and ModuleWithPngs stores the encoded bytes under their ids for a loader to
// find. SolidRgb fills in a spec that a test can still alter before encoding it. Rows must hold at
// least Height rows, each long enough for Width pixels at the chosen depth and colour type,
// because libpng reads them through bare pointers.
struct PngSpec {
  uint32_t Width = 1;
  uint32_t Height = 1;
  int BitDepth = 8;
  int ColourType = PNG_COLOR_TYPE_RGB;
  std::vector<std::vector<uint8_t>> Rows;  // packed as libpng wants them
  std::vector<png_color> PaletteColours;
  // May be shorter than the palette: the colours past its end stay opaque.
  std::vector<uint8_t> PaletteAlpha;        // tRNS of a palette image
  std::optional<png_color_16> Background;   // bKGD
  std::optional<double> Gamma;              // gAMA
  bool Interlaced = false;
};

// Returns the encoded bytes, or an empty vector when libpng reports an error.
inline std::vector<uint8_t> WritePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back here with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, spec.Width, spec.Height, spec.BitDepth, spec.ColourType,
               spec.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.PaletteColours.empty())
    png_set_PLTE(png, info, spec.PaletteColours.data(), static_cast<int>(spec.PaletteColours.size()));
  if (!spec.PaletteAlpha.empty())
    png_set_tRNS(png, info, spec.PaletteAlpha.data(), static_cast<int>(spec.PaletteAlpha.size()), nullptr);
  if (spec.Background) {
    png_color_16 bg = *spec.Background;
    png_set_bKGD(png, info, &bg);
  }
  if (spec.Gamma) png_set_gAMA(png, info, *spec.Gamma);
  // Writes the chunks that precede the pixels, so palette, alpha, background and gamma must be set
  // by now.
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const auto& r : spec.Rows) rows.push_back(const_cast<png_bytep>(r.data()));
  // Runs the Adam7 passes itself, so interlaced specs also list their rows from top to bottom.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A module holding the given PNG images by id.
inline ResourceModulePtr ModuleWithPngs(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& pngs) {
  std::vector<ResourceEntry> entries;
  for (const auto& [id, bytes] : pngs) entries.push_back(ResourceEntry{ResPng, id, bytes});
  std::vector<uint8_t> image = BuildModuleImage(entries);
  return ResourceModulePtr(LoadResourceModuleMemory(image.data(), image.size()));
}

// A w x h RGB image of one colour.
inline PngSpec SolidRgb(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b) {
  PngSpec s;
  s.Width = w;
  s.Height = h;
  for (uint32_t y = 0; y < h; ++y) {
    std::vector<uint8_t> row;
    // Three bytes a pixel, no padding: w = 3 gives 9 bytes.
    for (uint32_t x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
    s.Rows.push_back(row);
  }
  return s;
}
