// Fuzz target: the resource-module reader that every language module, theme
// plug-in and the sound module go through, and the readers of what a module
// holds (strings, dialog templates, menus, menu bars, accelerator tables,
// bitmaps). Any bytes are refused or give resources that lie inside the
// image; no reader reads past what it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/message.h"
#include "platform/resource_module.h"
#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModuleLoadResult result = ModuleLoaded;
  ResourceModule* module = LoadResourceModuleMemory(data, size, &result);
  if (!module) {
    if (result == ModuleLoaded) abort();
    return 0;
  }
  const size_t count = CountModuleResources(module);
  for (size_t i = 0; i < count && i < 256; ++i) {
    uint32_t type = 0, id = 0;
    ResourceData res;
    if (!ModuleResourceAt(module, i, &type, &id, &res)) continue;
    switch (type) {
      case ResString: {
        char16_t small[8];
        const int n = LoadModuleString(module, id, small, 8);
        if (n < 0 || n > 7 || small[n] != 0) abort();
        break;
      }
      case ResDialog: {
        DialogTemplate dialog;
        LoadDialogTemplate(module, id, &dialog);
        break;
      }
      case ResMenu: {
        MenuHandle menu = LoadMenuResource(module, id);
        if (menu) DestroyMenu(menu);
        break;
      }
      case ResMenuBar: {
        MenuBarTemplate bar;
        ReadMenuBarTemplate(res.Data, res.Size, &bar);
        break;
      }
      case ResAccelerators: {
        AcceleratorTable table;
        LoadAcceleratorTable(res.Data, res.Size, &table);
        break;
      }
      case ResBitmap: {
        DeleteSurface(CreateSurfaceFromDib(res.Data, res.Size));
        break;
      }
      default:
        break;
    }
  }
  FreeResourceModule(module);
  return 0;
}
