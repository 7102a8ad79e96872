// PNG image loading with libpng: memory reading, the transformations to 8-bit
// RGB, background and gamma, the 24-bit top-down bitmap and the view's
// built-in palette.
#include "view/png_loader.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

// Turns a PNG resource into a drawing surface. LoadPngBitmap runs the two steps: ReadPngResource
// decodes the picture into one block of 8-bit rows, and BuildTopDownBitmap repacks that block as a
// 24-bit bitmap description, makes the surface from it and frees the block. The read position and
// the buffers under construction are kept in the shared PngLoader, so loads must not overlap.
// Loading one of three particular images also creates its palette in Palettes if there is none
// yet.
ViewPalettes Palettes;
// The decode buffers are kept here and not in locals, because locals changed after setjmp have no
// reliable value once png_longjmp returns there.
PngLoaderState PngLoader;

namespace {

// The library reports every error here; control goes back to the loader,
// which releases everything and fails the load.
[[noreturn]] void PngErrorExit(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ReadPngData(png_structp png, png_bytep out, size_t length) {
  PngLoaderState* st = static_cast<PngLoaderState*>(png_get_io_ptr(png));
  // The offset is tested first so that the subtraction cannot wrap. With Size 100 and offset 90 a
  // request for 20 bytes exceeds the 10 left, and png_error leaves the function before the copy.
  if (!st || st->ReadOffset > st->Size || length > st->Size - st->ReadOffset) png_error(png, "read past the end");
  std::memcpy(out, st->Data + st->ReadOffset, length);
  st->ReadOffset += length;
}

void FreeDecodeBuffers() {
  std::free(PngLoader.RowStarts);
  // Cleared after freeing, so a second call does no harm.
  PngLoader.RowStarts = nullptr;
  std::free(PngLoader.PixelRows);
  PngLoader.PixelRows = nullptr;
}

void PutLE32(uint8_t* p, uint32_t v) {
  // Written byte by byte, lowest first, so the result does not depend on the machine's byte order.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The 20 static system colours: 10 for the start of the table, 10 for its end.
constexpr uint8_t kStaticColours[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
// Six levels for each of red, green and blue give 6 x 6 x 6 = 216 colours.
constexpr uint8_t kCubeLevels[6] = {0, 44, 86, 135, 192, 255};
constexpr uint8_t kGreys[20] = {17, 24, 30, 37, 52, 60, 68, 77, 95, 105, 114, 125, 146, 157, 168, 180, 204, 216, 229, 242};

}  // namespace

Palette* CreateDefaultPalette(int entries) {
  // Filled exactly: 10 static colours, 216 of the cube, 20 greys and 10 static colours make 256.
  // Changing one of the tables changes this sum.
  PaletteEntry table[256];
  int n = 0;
  auto add = [&](uint8_t r, uint8_t g, uint8_t b) { table[n++] = PaletteEntry{r, g, b, 0}; };
  for (int i = 0; i < 10; ++i) add(kStaticColours[i][0], kStaticColours[i][1], kStaticColours[i][2]);
  for (uint8_t r : kCubeLevels)
    for (uint8_t g : kCubeLevels)
      for (uint8_t b : kCubeLevels) add(r, g, b);
  for (uint8_t v : kGreys) add(v, v, v);
  for (int i = 10; i < 20; ++i) add(kStaticColours[i][0], kStaticColours[i][1], kStaticColours[i][2]);
  if (entries == 256) return CreatePalette(0x300, table, 256);
  if (entries == 16 || entries == 2) {
    // Small palettes take half their entries from each end of the table: 16 gives entries 0 to 7
    // and 248 to 255, 2 gives black and white.
    int half = entries / 2;
    PaletteEntry small[16];
    for (int i = 0; i < half; ++i) {
      small[i] = table[i];
      small[half + i] = table[256 - half + i];
    }
    return CreatePalette(0x300, small, entries);
  }
  // Other entry counts are not supported and give null.
  return nullptr;
}

int ReadPngResource(const ResourceModule* module, uint32_t id, uint8_t** pixelRows, uint32_t* width,
                    uint32_t* height, int* channels) {
  if (!pixelRows || !width || !height || !channels) return 0;
  *pixelRows = nullptr;
  ResourceData res;
  if (!FindModuleResource(module, ResPng, id, &res)) return 0;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorExit, nullptr);
  if (!png) return 0;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    // The error exit is not set up yet, so this failure releases by hand.
    png_destroy_read_struct(&png, nullptr, nullptr);
    return 0;
  }
  FreeDecodeBuffers();
  // Must come before any libpng call that can fail. Errors raised from here on, including the
  // png_error calls below, return to this point, where the structures and both buffers are
  // released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    FreeDecodeBuffers();
    return 0;
  }

  // The signature is taken as read: decoding starts at the first chunk.
  PngLoader.Data = res.Data;
  PngLoader.Size = res.Size;
  // This offset and the count given to png_set_sig_bytes must agree. A resource shorter than 8
  // bytes fails at the first read.
  PngLoader.ReadOffset = 8;
  png_set_read_fn(png, &PngLoader, ReadPngData);
  png_set_sig_bytes(png, 8);

  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colourType = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colourType, nullptr, nullptr, nullptr);

  // Brings every format to 8 bits a channel and at least three channels: a 4-bit grey image is
  // expanded to 8 bits and then its grey is repeated as red, green and blue. A tRNS chunk becomes
  // an alpha channel.
  if (depth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (depth < 8) png_set_expand(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);

  png_color_16p background = nullptr;
  // Blends transparent pixels with the file's own background colour. Without a bKGD chunk an alpha
  // channel stays in the rows.
  if (png_get_bKGD(png, info, &background) && background)
    png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  double fileGamma = 0;
  if (png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, 2.2, fileGamma);
  // Interlaced images are read in all their passes (and libpng stays quiet).
  png_set_interlace_handling(png);

  // From here on the info structure describes the transformed rows, so size, depth and channels
  // are read again.
  png_read_update_info(png, info);
  png_get_IHDR(png, info, &w, &h, &depth, &colourType, nullptr, nullptr, nullptr);
  size_t rowBytes = png_get_rowbytes(png, info);
  int ch = png_get_channels(png, info);

  // The image must make a bitmap: 8-bit RGB or RGBA rows of a size a surface
  // can hold. Checked before anything is allocated.
  if (w < 1 || h < 1 || w > kMaxPngSide || h > kMaxPngSide || depth != 8 || (ch != 3 && ch != 4) ||
      rowBytes != static_cast<size_t>(w) * ch)
    png_error(png, "unsupported image size or format");

  // Must come from malloc, because BuildTopDownBitmap releases the block with std::free. The side
  // limits checked above bound the product.
  PngLoader.PixelRows = static_cast<uint8_t*>(std::malloc(rowBytes * h));
  PngLoader.RowStarts = static_cast<uint8_t**>(std::malloc(sizeof(uint8_t*) * h));
  if (!PngLoader.PixelRows || !PngLoader.RowStarts) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y) PngLoader.RowStarts[y] = PngLoader.PixelRows + rowBytes * y;

  png_read_image(png, PngLoader.RowStarts);
  png_read_end(png, nullptr);
  std::free(PngLoader.RowStarts);
  PngLoader.RowStarts = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);

  *pixelRows = PngLoader.PixelRows;
  // The block now belongs to the caller; clearing the field keeps FreeDecodeBuffers from releasing
  // it at the next load.
  PngLoader.PixelRows = nullptr;
  *width = w;
  *height = h;
  *channels = ch;
  return 1;
}

// Takes ownership of pixelRows and frees it on every path, also when the sizes are refused and
// null is returned.
Surface* BuildTopDownBitmap(uint8_t* pixelRows, uint32_t width, uint32_t height, int channels, uint32_t id) {
  Surface* bitmap = nullptr;
  std::vector<uint8_t>& desc = PngLoader.BitmapDescription;
  desc.clear();
  desc.shrink_to_fit();
  if (pixelRows && width >= 1 && height >= 1 && width <= kMaxPngSide && height <= kMaxPngSide &&
      (channels == 3 || channels == 4)) {
    // Bitmap rows are padded to a multiple of 4 bytes, so 5 pixels take 16 bytes, while the
    // decoded rows are packed: 15 bytes with 3 channels. Hence the two separate strides.
    size_t rowBytes = DibRowBytes(width);
    desc.assign(kBitmapHeaderSize + rowBytes * height, 0);
    uint8_t* h = desc.data();
    PutLE32(h + 0, kBitmapHeaderSize);
    PutLE32(h + 4, width);
    PutLE32(h + 8, static_cast<uint32_t>(-static_cast<int32_t>(height)));  // rows run top to bottom
    PutLE16(h + 12, 1);
    PutLE16(h + 14, 24);
    uint8_t* bits = h + kBitmapHeaderSize;
    for (uint32_t y = 0; y < height; ++y) std::memset(bits + rowBytes * y, 127, static_cast<size_t>(width) * 3);
    size_t srcStride = static_cast<size_t>(width) * channels;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* s = pixelRows + srcStride * y;
      uint8_t* d = bits + rowBytes * y;
      // The source advances by its channel count, which steps over an alpha byte; the target
      // always takes 3 bytes a pixel.
      for (uint32_t x = 0; x < width; ++x, s += channels, d += 3) {
        d[0] = s[2];  // blue
        d[1] = s[1];  // green
        d[2] = s[0];  // red
      }
    }
    bitmap = CreateSurfaceFromDib(desc.data(), desc.size());
    if (bitmap) {
      Palette** slot = id == kThemePaletteImage    ? &Palettes.ThemePalette
                       : id == kSplashPaletteImage ? &Palettes.SplashPalette
                       : id == kAboutPaletteImage  ? &Palettes.AboutPalette
                                                   : nullptr;
      // Only an empty field is filled, so loading the image again keeps the palette that may
      // already be in use.
      if (slot && !*slot) *slot = CreateDefaultPalette(256);
    }
  }
  std::free(pixelRows);
  return bitmap;
}

Surface* LoadPngBitmap(const ResourceModule* module, uint32_t id) {
  uint8_t* rows = nullptr;
  uint32_t width = 0, height = 0;
  int channels = 0;
  if (!ReadPngResource(module, id, &rows, &width, &height, &channels)) return nullptr;
  return BuildTopDownBitmap(rows, width, height, channels, id);
}
