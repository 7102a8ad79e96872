// Fuzz target: the resource-script compiler. Any text is compiled or refused
// with file:line faults; a script that compiles gives a module image that the
// module reader accepts with every resource in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/resource_module.h"
#include "tools/zqrc/zqrc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptCompilation out;
  // The folder does not exist, so file statements find nothing to read.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool ok = CompileScriptText(out, "/nonexistent-zq-fuzz/fuzz.rc", text);
  if (ok != out.Errors.empty()) abort();
  for (const ScriptDiagnostic& d : out.Errors) {
    if (d.Line < 0 || FormatDiagnostic(d).empty()) abort();
  }
  if (!ok) return 0;
  const std::vector<uint8_t> image = BuildModuleImage(out.Entries);
  ResourceModule* module = LoadResourceModuleMemory(image.data(), image.size());
  if (!module) abort();
  if (CountModuleResources(module) != out.Entries.size()) abort();
  FreeResourceModule(module);
  return 0;
}
