// Windows-1252 conversion for the 8-bit text fields of the game's binary files
// (saved games, hand records), so files move between machines unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One character each way; characters without a 1252 code become '?'.
char16_t Cp1252ToChar16(uint8_t byte);
uint8_t Char16ToCp1252(char16_t c);

// Converts UTF-16 into a fixed 8-bit field of `cap` bytes: the text is cut to
// cap - 1 bytes, NUL-terminated, and the rest of the field zero-filled.
// Returns the number of bytes of text written.
size_t Utf16ToCp1252Field(std::u16string_view text, uint8_t* field, size_t cap);
// Reads an 8-bit field of `cap` bytes up to its first NUL (or its end when it
// holds none) into a UTF-16 buffer of dstCap characters, cut and terminated.
// Returns the number of characters written; *terminated tells whether the
// field held a NUL.
size_t Cp1252FieldToUtf16(const uint8_t* field, size_t cap, char16_t* dst, size_t dstCap, bool* terminated = nullptr);
std::u16string Cp1252ToUtf16(std::string_view bytes);
std::string Utf16ToCp1252(std::u16string_view text);
