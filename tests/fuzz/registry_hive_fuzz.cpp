// Fuzz target: the registry hive parser. Any text either is refused or
// parses to a tree whose written form parses again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string normalized, error;
  if (!ParseRegistryHiveText(text, &normalized, &error)) return 0;
  std::string again;
  if (!ParseRegistryHiveText(normalized, &again, &error) || again != normalized) abort();
  return 0;
}
