// Fuzz target: the PNG path of the table art (theme plug-ins carry their
// pictures as PNG resources). Any bytes are refused or decode into a bitmap
// of the size the image declares; nothing leaks on the refusals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/resource_module.h"
#include "platform/surface.h"
#include "view/png_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ResourceEntry> entries(1);
  entries[0].Type = ResPng;
  entries[0].Id = 7;  // not a palette image: palettes are made once per run
  entries[0].Bytes.assign(data, data + size);
  const std::vector<uint8_t> image = BuildModuleImage(entries);
  ResourceModule* module = LoadResourceModuleMemory(image.data(), image.size());
  if (!module) abort();
  Surface* bitmap = LoadPngBitmap(module, 7);
  if (bitmap) {
    if (bitmap->Width <= 0 || bitmap->Height <= 0) abort();
    if (bitmap->Width > static_cast<int>(kMaxPngSide) || bitmap->Height > static_cast<int>(kMaxPngSide)) abort();
    DeleteSurface(bitmap);
  }
  FreeResourceModule(module);
  return 0;
}
