// Small language modules made in memory for tests: a string resource as the
// module stores it (UTF-16, little-endian).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/resource_module.h"

inline ResourceEntry StringEntry(uint32_t id, std::u16string_view text) {
  ResourceEntry e;
  e.Type = ResString;
  e.Id = id;
  for (char16_t c : text) {
    e.Bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    e.Bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return e;
}
