// Image lists (platform/control_images.h).
#include "platform/control_images.h"

#include <algorithm>
#include <vector>

#include "platform/draw.h"

// Keeps numbered pictures of one size, cut from strips or decoded from icon bytes, and draws them
// pixel by pixel. Images and Masks run in parallel: an add pushes one entry to both, with a null
// mask for an opaque picture, so one index serves both. Pixels lie row by row, at y * Width + x.
// The size check here matters later, since the add functions divide by the list's width and
// height.
ImageList* CreateImageList(int width, int height) {
  if (width < 1 || height < 1 || width > 256 || height > 256) return nullptr;
  auto* list = new ImageList;
  list->Width = width;
  list->Height = height;
  return list;
}

void DestroyImageList(ImageList* list) { delete list; }

int AddImageListStrip(ImageList* list, const Surface* strip, const Surface* mask) {
  if (!list || !strip || strip->Height < 1) return -1;
  // Columns left over at the right are ignored: a strip 100 wide cut into 16s gives 6 images.
  int count = strip->Width / list->Width;
  if (count < 1) return -1;
  int first = static_cast<int>(list->Images.size());
  for (int i = 0; i < count && static_cast<int>(list->Images.size()) < kMaxImageListImages; ++i) {
    SurfacePtr image(CreateSurface(list->Width, list->Height, SurfaceColour));
    SurfacePtr m(mask ? CreateSurface(list->Width, list->Height, SurfaceMono) : nullptr);
    if (!image) return -1;
    for (int y = 0; y < list->Height; ++y) {
      for (int x = 0; x < list->Width; ++x) {
        int sx = i * list->Width + x;
        uint32_t p = y < strip->Height ? strip->Pixels[static_cast<size_t>(y) * strip->Width + sx] : 0;
        image->Pixels[static_cast<size_t>(y) * list->Width + x] = p;
        if (m) {
          bool inMask = sx < mask->Width && y < mask->Height;
          // Where the mask is smaller than the strip, the uncovered part counts as white and so as
          // transparent.
          uint32_t mp = inMask ? mask->Pixels[static_cast<size_t>(y) * mask->Width + sx] : kPixelWhite;
          m->Pixels[static_cast<size_t>(y) * list->Width + x] = MonoPixel(mp);
        }
      }
    }
    list->Images.push_back(std::move(image));
    list->Masks.push_back(std::move(m));
  }
  return first;
}

int ImageListCount(const ImageList* list) { return list ? static_cast<int>(list->Images.size()) : 0; }

bool DrawImageListImage(const ImageList* list, int index, DrawContext* dc, int x, int y, bool greyed) {
  if (!list || !dc || index < 0 || index >= ImageListCount(list)) return false;
  const Surface& image = *list->Images[static_cast<size_t>(index)];
  const Surface* mask = list->Masks[static_cast<size_t>(index)].get();
  ColourRef grey = GetSystemColour(SysGreyText);
  for (int py = 0; py < list->Height; ++py) {
    for (int px = 0; px < list->Width; ++px) {
      size_t at = static_cast<size_t>(py) * list->Width + px;
      if (mask && mask->Pixels[at] == kPixelWhite) continue;
      ColourRef c = PixelToColour(image.Pixels[at]);
      // Greying keeps just two shades: pixels that reduce to white take the window colour, the
      // rest the grey.
      if (greyed) c = MonoPixel(image.Pixels[at]) == kPixelWhite ? GetSystemColour(SysWindow) : grey;
      SetPixelColour(dc, x + px, y + py, c);
    }
  }
  return true;
}

namespace {

// Builds a little-endian number from its last byte down: the bytes 0x28, 0x01 give 0x128. n may be
// at most 4.
uint32_t ReadLE(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

int AddImageListIcon(ImageList* list, const uint8_t* data, size_t size) {
  if (!list || !data || size < 6 || ReadLE(data, 2) != 0 || ReadLE(data + 2, 2) != 1) return -1;
  uint32_t count = ReadLE(data + 4, 2);
  // The directory has 16 bytes per entry after a 6-byte header; it must lie wholly inside the data
  // before the loop reads it.
  if (count == 0 || count > 64 || 6 + size_t(count) * 16 > size) return -1;
  // The entry of the list's size, else the first.
  size_t pick = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = data + 6 + i * 16;
    // A side of 256 does not fit in a byte and is stored as 0.
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    if (w == list->Width && h == list->Height) {
      pick = i;
      break;
    }
  }
  const uint8_t* e = data + 6 + pick * 16;
  uint32_t bytes = ReadLE(e + 8, 4), offset = ReadLE(e + 12, 4);
  // Subtracting from size avoids the overflow that offset + bytes could have in 32 bits. An entry
  // needs at least the 40-byte header read below.
  if (offset > size || bytes > size - offset || bytes < 40) return -1;
  const uint8_t* dib = data + offset;
  if (ReadLE(dib, 4) != 40) return -1;  // PNG entries and other headers are not read
  int32_t width = static_cast<int32_t>(ReadLE(dib + 4, 4));
  int32_t height2 = static_cast<int32_t>(ReadLE(dib + 8, 4));
  uint32_t bpp = ReadLE(dib + 14, 2);
  uint32_t used = ReadLE(dib + 32, 4);
  if (width < 1 || width > 256 || height2 < 2 || height2 > 512 || (height2 & 1)) return -1;
  // The stored height covers the colour picture and the mask together, so a 32 by 32 icon says 64;
  // an odd value was refused above.
  int height = height2 / 2;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return -1;
  // Zero used colours means a full palette, such as 16 at 4 bits; 24 and 32 bits have none.
  size_t colours = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
  if (colours > 256) return -1;
  // Rows are padded to 4 bytes: 18 pixels at 4 bits need 9 bytes and take 12.
  size_t xorRow = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  size_t andRow = ((static_cast<size_t>(width) + 31) / 32) * 4;
  size_t xorStart = 40 + colours * 4;
  size_t andStart = xorStart + xorRow * static_cast<size_t>(height);
  if (andStart > bytes) return -1;
  // The colour picture: the DIB with its height halved.
  std::vector<uint8_t> colour(dib, dib + andStart);
  // Writes the halved height, low byte first, into the copy, leaving the caller's data alone.
  for (int i = 0; i < 4; ++i) colour[8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
  SurfacePtr picture(CreateSurfaceFromDib(colour.data(), colour.size()));
  if (!picture) return -1;
  if (picture->Kind != SurfaceColour) {
    SurfacePtr c(CreateSurface(picture->Width, picture->Height, SurfaceColour));
    if (!c) return -1;
    c->Pixels = picture->Pixels;
    picture = std::move(c);
  }
  SurfacePtr mask(CreateSurface(width, height, SurfaceMono));
  if (!mask) return -1;
  // A cut-off mask is accepted; transparency then comes from alpha alone, if there is any.
  bool haveMask = andStart + andRow * static_cast<size_t>(height) <= bytes;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool transparent = false;
      if (haveMask) {
        // Rows are stored bottom up, so y 0 reads the last one. The leftmost pixel is the top bit:
        // x 10 is byte 1, shifted by 5.
        const uint8_t* row = dib + andStart + andRow * static_cast<size_t>(height - 1 - y);
        transparent = (row[x / 8] >> (7 - x % 8)) & 1;
      }
      if (bpp == 32) {
        const uint8_t* px = dib + xorStart + xorRow * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 4;
        // The mask holds one bit per pixel, so alpha is split at 128. It can add transparency but
        // not take away what the mask gave.
        if (px[3] < 128) transparent = true;
      }
      mask->Pixels[static_cast<size_t>(y) * width + x] = transparent ? kPixelWhite : kPixelBlack;
    }
  }
  // Scaled to the list's size (nearest neighbour) when the icon has another.
  SurfacePtr image(CreateSurface(list->Width, list->Height, SurfaceColour));
  SurfacePtr m(CreateSurface(list->Width, list->Height, SurfaceMono));
  // These last checks come before either push, so a failure leaves the list unchanged.
  if (!image || !m || ImageListCount(list) >= kMaxImageListImages) return -1;
  for (int y = 0; y < list->Height; ++y) {
    for (int x = 0; x < list->Width; ++x) {
      // From 16 to 24 pixels, column 5 reads 5 * 16 / 24 = 3. Rounding down keeps the source index
      // below width and height.
      int sx = x * width / list->Width, sy = y * height / list->Height;
      image->Pixels[static_cast<size_t>(y) * list->Width + x] = picture->Pixels[static_cast<size_t>(sy) * width + sx];
      m->Pixels[static_cast<size_t>(y) * list->Width + x] = mask->Pixels[static_cast<size_t>(sy) * width + sx];
    }
  }
  list->Images.push_back(std::move(image));
  list->Masks.push_back(std::move(m));
  return ImageListCount(list) - 1;
}
