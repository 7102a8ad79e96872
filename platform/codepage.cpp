/*
 * Converts text between UTF-16 and Windows-1252 in both directions, one code unit to one byte. The
 * two single-character functions share the table kHigh for 0x80-0x9F and pass the other codes
 * below 0x100 through unchanged. The field and string functions run them over whole texts, the
 * field ones adding size limits and terminators.
 */
#include "platform/codepage.h"

namespace {
// 0x80-0x9F of Windows-1252; 0 marks the five undefined codes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char16_t Cp1252ToChar16(uint8_t b) {
  if (b >= 0x80 && b <= 0x9F) {
    char16_t c = kHigh[b - 0x80];
    return c ? c : b;  // undefined codes map to the C1 control of the same value
  }
  return b;
}

uint8_t Char16ToCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  // The zero marks cannot match here, since c == 0 has already returned.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return static_cast<uint8_t>(0x80 + i);
  }
  if (c >= 0x80 && c <= 0x9F) return static_cast<uint8_t>(c);
  return '?';
}

size_t Utf16ToCp1252Field(std::u16string_view text, uint8_t* field, size_t cap) {
  if (!field || cap == 0) return 0;
  size_t n = 0;
  // The test n + 1 < cap keeps the last byte for the NUL: with cap 4, "ABCDE" stores ABC and
  // returns 3.
  for (; n < text.size() && n + 1 < cap && text[n] != 0; ++n) field[n] = Char16ToCp1252(text[n]);
  for (size_t i = n; i < cap; ++i) field[i] = 0;
  return n;
}

size_t Cp1252FieldToUtf16(const uint8_t* field, size_t cap, char16_t* dst, size_t dstCap, bool* terminated) {
  bool term = false;
  size_t n = 0;
  if (dst && dstCap > 0) {
    for (size_t i = 0; i < cap; ++i) {
      if (field[i] == 0) { term = true; break; }
      // A full buffer does not end the loop, because the rest of the field must still be searched
      // for its NUL.
      if (n + 1 < dstCap) dst[n++] = Cp1252ToChar16(field[i]);
    }
    dst[n] = 0;
  } else {
    for (size_t i = 0; i < cap; ++i) if (field[i] == 0) { term = true; break; }
  }
  if (terminated) *terminated = term;
  return n;
}

std::u16string Cp1252ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) out.push_back(Cp1252ToChar16(static_cast<uint8_t>(b)));
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(static_cast<char>(Char16ToCp1252(c)));
  return out;
}
