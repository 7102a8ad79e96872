// Readers for the art files of the resource tests; every length is checked
// against the resource before it is used.
#include "tests/resources/art_files.h"

#include <png.h>

#include <cstring>
#include <map>
#include <memory>

#include "resources/program_resources.h"

namespace {

// Only the top byte needs the cast: the others are promoted to int and fit, but a byte of 128 or
// more shifted by 24 would not fit a signed int.
uint32_t U32LE(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32BE(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Treats a null module, an absent resource and a null data pointer alike, so the readers below
// need a single check before they use d.
bool Find(const ResourceModule* module, uint32_t type, uint32_t id, ResourceData* d) {
  return module != nullptr && FindModuleResource(module, type, id, d) && d->Data != nullptr;
}

}  // namespace

const ResourceModule* ProgramModule() { return ProgramResources(); }

// Modules are cached under the exact fileName given. The static map owns them, so a returned
// pointer stays valid after later calls, and a null from a failed load is cached too, so that file
// is not tried again.
const ResourceModule* BuiltModule(const char* fileName) {
  static std::map<std::string, ResourceModulePtr> loaded;
  auto it = loaded.find(fileName);
  if (it == loaded.end()) {
    std::string path = std::string(ZQ_BIN_DIR) + "/" + fileName;
    it = loaded.emplace(fileName, ResourceModulePtr(LoadResourceModuleFile(path))).first;
  }
  return it->second.get();
}

bool DecodePng(const ResourceModule* module, uint32_t id, Picture* out) {
  ResourceData d;
  if (!Find(module, ResPng, id, &d)) return false;
  png_image image;
  // libpng's simplified API needs the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, d.Data, d.Size)) return false;
  // Must come after the begin call, which stores the file's own format here, and before
  // PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks for tightly packed rows, top row first, which the 3 * i indexing below
  // relies on.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out->Width = static_cast<int>(image.width);
  out->Height = static_cast<int>(image.height);
  out->Pixels.resize(static_cast<size_t>(out->Width) * out->Height);
  for (size_t i = 0; i < out->Pixels.size(); ++i)
    out->Pixels[i] = Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
  return true;
}

// Walks the chunks up to IEND without decompressing or checking CRCs. The fields of out are only
// set when a chunk is found, never reset, so pass a fresh PngFacts.
bool ReadPngFacts(const ResourceModule* module, uint32_t id, PngFacts* out) {
  ResourceData d;
  if (!Find(module, ResPng, id, &d) || d.Size < 8) return false;
  static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  if (std::memcmp(d.Data, kSignature, 8) != 0) return false;
  size_t at = 8;
  bool sawEnd = false;
  while (!sawEnd) {
    // 12 bytes frame each chunk: length, type and CRC, four each. With the next check this keeps
    // at within d.Size, so the subtraction cannot wrap.
    if (d.Size - at < 12) return false;
    uint32_t length = U32BE(d.Data + at);
    if (length > d.Size - at - 12) return false;
    std::string type(reinterpret_cast<const char*>(d.Data + at + 4), 4);
    const uint8_t* body = d.Data + at + 8;
    // The colour type follows the width (4 bytes), height (4) and bit depth (1), hence index 9.
    if (type == "IHDR" && length >= 13) out->ColourType = body[9];
    if (type == "PLTE") out->PaletteEntries = static_cast<int>(length / 3);
    if (type == "tRNS") out->HasAlphaOrTransparency = true;
    if (type == "gAMA" || type == "bKGD" || type == "sRGB" || type == "iCCP") out->HasGammaOrBackground = true;
    if (type == "IEND") sawEnd = true;
    at += 12 + length;
  }
  // Types 4 and 6 store alpha in the pixels themselves, so they need no tRNS chunk.
  if (out->ColourType == 4 || out->ColourType == 6) out->HasAlphaOrTransparency = true;
  return out->ColourType >= 0;
}

// Compares everything with the top left pixel, which is read even for an empty rectangle. At does
// no bounds check, so the rectangle must lie inside the picture.
bool IsPlain(const Picture& p, int x, int y, int w, int h) {
  Rgb first = p.At(x, y);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (!(p.At(i, j) == first)) return false;
  return true;
}

bool SameArea(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (!(a.At(ax + i, ay + j) == b.At(bx + i, by + j))) return false;
  return true;
}

bool ReadBitmap(const ResourceModule* module, uint32_t id, BitmapFacts* out) {
  ResourceData d;
  if (!Find(module, ResBitmap, id, &d) || d.Size < 14 + 40) return false;
  if (d.Data[0] != 'B' || d.Data[1] != 'M') return false;
  uint32_t pixelsAt = U32LE(d.Data + 10);
  const uint8_t* h = d.Data + 14;
  // The size field opens the info header; shorter, older header forms lay out their fields
  // differently and are refused.
  if (U32LE(h) < 40) return false;
  out->Width = static_cast<int32_t>(U32LE(h + 4));
  out->Height = static_cast<int32_t>(U32LE(h + 8));
  out->BitsPerPixel = U16LE(h + 14);
  // A negative height would mean rows stored top-down, which the flip below does not handle.
  if (out->Width <= 0 || out->Height <= 0 || out->Width > 4096 || out->Height > 4096) return false;
  // Rows are padded to whole 32-bit words: 26 pixels at 1 bit give (26 + 31) / 32 = 1 word, so 4
  // bytes.
  size_t row = ((static_cast<size_t>(out->Width) * out->BitsPerPixel + 31) / 32) * 4;
  if (pixelsAt > d.Size || row * out->Height > d.Size - pixelsAt) return false;
  if (out->BitsPerPixel == 1) {
    // Palette entry 0 must be black and entry 1 white, as masks expect.
    const uint8_t* pal = h + U32LE(h);
    if (pal + 8 > d.Data + pixelsAt) return false;
    if (pal[0] != 0 || pal[1] != 0 || pal[2] != 0 || pal[4] != 255 || pal[5] != 255 || pal[6] != 255) return false;
    out->White.assign(static_cast<size_t>(out->Width) * out->Height, false);
    for (int y = 0; y < out->Height; ++y) {
      // The file stores the bottom row first, so y = 0 reads the last stored row.
      const uint8_t* src = d.Data + pixelsAt + row * (out->Height - 1 - y);
      // The leftmost pixel is the highest bit: x = 13 reads byte 1, shifted right by 2.
      for (int x = 0; x < out->Width; ++x)
        out->White[static_cast<size_t>(y) * out->Width + x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  return true;
}

// Entries are appended without clearing out, and those read before a bad entry remain there when
// the result is false.
bool ReadIcon(const ResourceModule* module, uint32_t id, std::vector<IconEntry>* out) {
  ResourceData d;
  if (!Find(module, ResIcon, id, &d) || d.Size < 6) return false;
  if (U16LE(d.Data) != 0 || U16LE(d.Data + 2) != 1) return false;
  size_t count = U16LE(d.Data + 4);
  if (count == 0 || d.Size < 6 + 16 * count) return false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = d.Data + 6 + 16 * i;
    uint32_t size = U32LE(e + 8), offset = U32LE(e + 12);
    if (offset > d.Size || size > d.Size - offset || size < 40) return false;
    // The entry is a bitmap: its header's width and doubled height.
    const uint8_t* bmp = d.Data + offset;
    // The directory has one byte per dimension, so 256 is written as 0.
    int w = e[0] == 0 ? 256 : e[0], h = e[1] == 0 ? 256 : e[1];
    if (static_cast<int>(U32LE(bmp + 4)) != w || static_cast<int>(U32LE(bmp + 8)) != 2 * h) return false;
    out->push_back(IconEntry{w, h});
  }
  return true;
}

double WaveFacts::Seconds() const {
  if (SampleRate <= 0 || Channels <= 0 || BitsPerSample <= 0) return 0;
  // 16-bit mono at 22050 Hz takes 44100 bytes a second, so 22050 data bytes last 0.5 seconds.
  return static_cast<double>(DataBytes) / (SampleRate * Channels * (BitsPerSample / 8));
}

bool ReadWave(const ResourceModule* module, uint32_t id, WaveFacts* out) {
  ResourceData d;
  if (!Find(module, ResWave, id, &d) || d.Size < 12) return false;
  if (std::memcmp(d.Data, "RIFF", 4) != 0 || std::memcmp(d.Data + 8, "WAVE", 4) != 0) return false;
  size_t at = 12;
  bool fmt = false, data = false;
  while (d.Size - at >= 8) {
    uint32_t length = U32LE(d.Data + at + 4);
    if (length > d.Size - at - 8) return false;
    const uint8_t* body = d.Data + at + 8;
    // A format chunk under 16 bytes is passed over, which leaves fmt false and makes the read fail
    // at the end.
    if (std::memcmp(d.Data + at, "fmt ", 4) == 0 && length >= 16) {
      out->Format = U16LE(body);
      out->Channels = U16LE(body + 2);
      out->SampleRate = static_cast<int>(U32LE(body + 4));
      out->BitsPerSample = U16LE(body + 14);
      fmt = true;
    } else if (std::memcmp(d.Data + at, "data", 4) == 0) {
      out->DataBytes = length;
      data = true;
    }
    at += 8 + length + (length & 1);
  }
  return fmt && data;
}
