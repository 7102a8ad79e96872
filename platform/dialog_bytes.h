// Little-endian byte writer and bounds-checked reader for the resource forms
// of dialog templates, menus and menu bars. The reader never reads past its
// data: once a read fails every later read fails too, so a parser checks
// Ok() once at the end of a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Longest text a template, menu or bar carries (characters).
constexpr size_t kMaxResourceText = 1024;

struct ResourceBytesWriter {
  std::vector<uint8_t> Bytes;
  void U16(uint32_t v) {
    Bytes.push_back(static_cast<uint8_t>(v));
    Bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  // uint16 length, then the UTF-16LE units (cut to kMaxResourceText).
  void Text(std::u16string_view s) {
    if (s.size() > kMaxResourceText) s = s.substr(0, kMaxResourceText);
    U16(static_cast<uint32_t>(s.size()));
    for (char16_t c : s) U16(c);
  }
};

struct ResourceBytesReader {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
  size_t At = 0;
  bool Failed = false;

  ResourceBytesReader(const uint8_t* data, size_t size) : Data(data), Size(data ? size : 0) {}
  bool Ok() const { return !Failed; }
  bool Has(size_t n) {
    if (Failed || Size - At < n) Failed = true;
    return !Failed;
  }
  uint32_t U16() {
    if (!Has(2)) return 0;
    uint32_t v = static_cast<uint32_t>(Data[At]) | (static_cast<uint32_t>(Data[At + 1]) << 8);
    At += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  int32_t S16() { return static_cast<int16_t>(U16()); }
  std::u16string Text() {
    uint32_t n = U16();
    if (n > kMaxResourceText || !Has(size_t(n) * 2)) {
      Failed = true;
      return {};
    }
    std::u16string s(n, u'\0');
    for (uint32_t i = 0; i < n; ++i) s[i] = static_cast<char16_t>(U16());
    return s;
  }
};
