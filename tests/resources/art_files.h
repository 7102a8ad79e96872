// Readers for the art files the resource tests check: PNG pictures (decoded
// with libpng), device-independent bitmaps, icon files and WAVE sounds, and
// the modules they come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource_module.h"

// ---- modules ----
// The program's own resources, or a module built into ZQ_BIN_DIR.
const ResourceModule* ProgramModule();
const ResourceModule* BuiltModule(const char* fileName);  // kept for the whole run; null when missing

// ---- PNG ----
struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const Rgb&) const = default;
};

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<Rgb> Pixels;  // top-down, Width x Height
  Rgb At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

struct PngFacts {
  int ColourType = -1;         // from the header chunk
  int PaletteEntries = 0;      // 0 without a palette chunk
  bool HasAlphaOrTransparency = false;
  bool HasGammaOrBackground = false;
};

// Decodes a PNG resource to RGB; false when missing or undecodable.
bool DecodePng(const ResourceModule* module, uint32_t id, Picture* out);
// Walks the chunks of a PNG resource; false when missing or malformed.
bool ReadPngFacts(const ResourceModule* module, uint32_t id, PngFacts* out);

// True when every pixel of the rectangle has one colour.
bool IsPlain(const Picture& p, int x, int y, int w, int h);
// True when the two rectangles (same size) hold the same pixels.
bool SameArea(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int w, int h);

// ---- bitmaps and icons ----
struct BitmapFacts {
  int Width = 0;
  int Height = 0;  // positive: rows stored bottom-up
  int BitsPerPixel = 0;
  std::vector<bool> White;  // 1-bit bitmaps only: top-down, true for bit 1 (white)
};
bool ReadBitmap(const ResourceModule* module, uint32_t id, BitmapFacts* out);

struct IconEntry {
  int Width = 0;
  int Height = 0;
};
// Reads the icon directory; every entry's data must lie inside the file.
bool ReadIcon(const ResourceModule* module, uint32_t id, std::vector<IconEntry>* out);

// ---- sounds ----
struct WaveFacts {
  int Format = 0;  // 1 = PCM
  int Channels = 0;
  int SampleRate = 0;
  int BitsPerSample = 0;
  uint32_t DataBytes = 0;
  double Seconds() const;
};
bool ReadWave(const ResourceModule* module, uint32_t id, WaveFacts* out);
