// UTF-16 text helpers for fixed-size buffers.
//
// All game text is UTF-16 (char16_t). Buffers keep the sizes the game gives
// them; every helper here takes the capacity in characters (including room
// for the terminating NUL) and never writes past it: a text that does not
// fit is cut and still terminated. Array overloads take the capacity from the
// array type, so callers rarely pass it by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// --- length and views -------------------------------------------------------
// Length up to the first NUL, never reading past cap characters.
size_t TextLength(const char16_t* text, size_t cap);
size_t TextLength(const char16_t* text);  // NUL-terminated, no bound
inline std::u16string_view TextView(const char16_t* text) {
  return text ? std::u16string_view(text, TextLength(text)) : std::u16string_view();
}
template <size_t N>
inline std::u16string_view TextView(const char16_t (&buf)[N]) {
  return std::u16string_view(buf, TextLength(buf, N));
}

// --- copy and append (truncating, always terminated when cap > 0) ------------
// Return the number of characters in the buffer afterwards.
size_t TextCopy(char16_t* dst, size_t cap, std::u16string_view src);
size_t TextAppend(char16_t* dst, size_t cap, std::u16string_view src);
template <size_t N>
inline size_t TextCopy(char16_t (&dst)[N], std::u16string_view src) { return TextCopy(dst, N, src); }
template <size_t N>
inline size_t TextAppend(char16_t (&dst)[N], std::u16string_view src) { return TextAppend(dst, N, src); }

// --- comparison ---------------------------------------------------------------
// Case folding covers ASCII and Latin-1 letters (the texts of the game).
char16_t FoldCase(char16_t c);
char16_t UpperCase(char16_t c);
char16_t LowerCase(char16_t c);
int TextCompare(std::u16string_view a, std::u16string_view b);        // <0, 0, >0
int TextCompareNoCase(std::u16string_view a, std::u16string_view b);  // <0, 0, >0
bool TextEqual(std::u16string_view a, std::u16string_view b);
bool TextEqualNoCase(std::u16string_view a, std::u16string_view b);
bool TextStartsWith(std::u16string_view text, std::u16string_view prefix);
bool TextStartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

// --- search -------------------------------------------------------------------
// Index of the first occurrence of part in text, or npos.
size_t TextFind(std::u16string_view text, std::u16string_view part);
size_t TextFindNoCase(std::u16string_view text, std::u16string_view part);
size_t TextFindLast(std::u16string_view text, char16_t c);
constexpr size_t TextNotFound = static_cast<size_t>(-1);

// --- in-place case conversion ----------------------------------------------
void TextToUpper(char16_t* text, size_t cap);
void TextToLower(char16_t* text, size_t cap);

// --- numbers --------------------------------------------------------------
// Reads an optionally signed decimal integer; stops at the first non-digit.
// Returns 0 for no digits; saturates instead of overflowing.
int32_t TextToInt(std::u16string_view text);
// Reads an unsigned decimal number; ok is false when the text holds anything
// but digits (leading/trailing blanks allowed) or overflows 32 bits.
uint32_t TextToUnsigned(std::u16string_view text, bool* ok);

// --- conversion to and from UTF-8 (host paths, console output) -------------
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
// ASCII-only convenience for literals that are known to be ASCII.
std::u16string AsciiToUtf16(std::string_view ascii);
