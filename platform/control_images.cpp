// Image lists (platform/control_images.h).
#include "platform/control_images.h"

#include <algorithm>

#include "platform/draw.h"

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
      if (greyed) c = MonoPixel(image.Pixels[at]) == kPixelWhite ? GetSystemColour(SysWindow) : grey;
      SetPixelColour(dc, x + px, y + py, c);
    }
  }
  return true;
}
