// Fuzz target: a theme plug-in as the table view reads it: its colour texts
// and switches, and every picture of the table art, loaded into the view's
// surfaces. Any module is either used with the defaults for what it lacks or
// refused; nothing is read past the module, and releasing the view frees
// everything the load made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/resource_module.h"
#include "view/theme.h"
#include "view/view_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceModule* module = LoadResourceModuleMemory(data, size);
  if (!module) return 0;
  ResetViewState();
  View.PluginModule = module;  // the view owns it from here
  View.ThemeModule = module;
  ComputeLayout();
  LoadThemeColours(1, 0);
  for (int i = 0; i < kThemeColourCount; ++i) {
    const ColourRef c = ParseColour(View.ThemeColourTexts[i]);
    if (c > 0x00FFFFFF) abort();
  }
  LoadThemeColours(1, 1);
  LoadThemeSurfaces();
  ReleaseViewResources();
  return 0;
}
