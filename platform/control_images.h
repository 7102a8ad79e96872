// Image lists: numbered small pictures of one size, each with an optional
// mask, drawn by list views (row and state images) and menu bars (button
// images).
#pragma once

#include <memory>
#include <vector>

#include "platform/surface.h"

struct DrawContext;

struct ImageList {
  int Width = 16;
  int Height = 16;
  std::vector<SurfacePtr> Images;  // colour
  std::vector<SurfacePtr> Masks;   // monochrome, white = transparent; null: opaque
};

constexpr int kMaxImageListImages = 256;

ImageList* CreateImageList(int width, int height);  // null for a bad size
void DestroyImageList(ImageList* list);             // null is fine
struct ImageListDeleter { void operator()(ImageList* l) const { DestroyImageList(l); } };
using ImageListPtr = std::unique_ptr<ImageList, ImageListDeleter>;

// Adds every image of a strip (as many as fit across, left to right) with the
// same part of `mask` (may be null); returns the index of the first, or -1.
int AddImageListStrip(ImageList* list, const Surface* strip, const Surface* mask);
// Adds the icon of an icon file (.ico) whose size is the list's (else its
// first, scaled): colour from its picture, transparency from its mask and,
// for 32-bit icons, its alpha. Returns the index, or -1 for data that is not
// such an icon (entries in PNG form are not read).
int AddImageListIcon(ImageList* list, const uint8_t* data, size_t size);
int ImageListCount(const ImageList* list);
// Draws image `index` with its top-left corner at (x, y); false for a bad
// index. greyed draws it in the grey-text colour's shade.
bool DrawImageListImage(const ImageList* list, int index, DrawContext* dc, int x, int y, bool greyed = false);
