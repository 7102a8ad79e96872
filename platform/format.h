// The one checked formatter for every format string of the game.
//
// Language-module texts are outside input, so a format string may hold any
// conversion in any number. FormatText accepts the conversions the game uses
// (%s %c %i %d %u %x %X %li %lu %ld %lx, flags '-' '0' '+' ' ', a width and a
// precision, and %%), checks every conversion against the type of the argument
// in its place, and renders a mismatched or missing argument as nothing
// instead of reading the wrong value. Output is cut to the buffer and always
// terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct FormatArg {
  enum Kind : uint8_t { Int, UInt, Char, Str };
  Kind kind;
  int64_t number = 0;
  std::u16string_view text;

  FormatArg(int v) : kind(Int), number(v) {}
  FormatArg(long v) : kind(Int), number(v) {}
  FormatArg(long long v) : kind(Int), number(v) {}
  FormatArg(short v) : kind(Int), number(v) {}
  FormatArg(unsigned v) : kind(UInt), number(v) {}
  FormatArg(unsigned long v) : kind(UInt), number(static_cast<int64_t>(v)) {}
  FormatArg(unsigned long long v) : kind(UInt), number(static_cast<int64_t>(v)) {}
  FormatArg(unsigned short v) : kind(UInt), number(v) {}
  FormatArg(char16_t c) : kind(Char), number(c) {}
  FormatArg(const char16_t* s);
  FormatArg(char16_t* s) : FormatArg(static_cast<const char16_t*>(s)) {}
  FormatArg(std::u16string_view s) : kind(Str), text(s) {}
  FormatArg(const std::u16string& s) : kind(Str), text(s) {}
  // Deliberately no bool, char, double or pointer overloads: they do not compile.
  FormatArg(bool) = delete;
  FormatArg(double) = delete;
  FormatArg(const char*) = delete;
};

struct FormatResult {
  size_t length = 0;      // characters written, without the NUL
  int mismatches = 0;     // conversions rendered as nothing (wrong type, missing)
  bool truncated = false; // the output did not fit
};

FormatResult FormatTextArgs(char16_t* dst, size_t cap, std::u16string_view fmt,
                            std::span<const FormatArg> args);

template <class... A>
inline FormatResult FormatText(char16_t* dst, size_t cap, std::u16string_view fmt, const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return FormatTextArgs(dst, cap, fmt, {});
  } else {
    const FormatArg arr[] = {FormatArg(a)...};
    return FormatTextArgs(dst, cap, fmt, arr);
  }
}

template <size_t N, class... A>
inline FormatResult FormatText(char16_t (&dst)[N], std::u16string_view fmt, const A&... a) {
  return FormatText(dst, N, fmt, a...);
}

// Formats into a growing string (for tools and tests); same checking rules.
template <class... A>
inline std::u16string FormatToString(std::u16string_view fmt, const A&... a) {
  char16_t buf[1024];
  FormatText(buf, 1024, fmt, a...);
  return std::u16string(buf);
}
