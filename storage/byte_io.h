// Little-endian numbers and fixed text fields of the game's binary files
// (saved games, hand records, high-score tables, statistics).
//
// Records are written and read field by field through these helpers, never by
// copying structs. Every helper checks that the field lies inside the buffer:
// a write outside it writes nothing, a read outside it gives 0 or the empty
// text. 8-bit texts are Windows-1252, NUL-terminated within their field; wide
// texts are UTF-16LE, NUL-terminated within their field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using ByteSpan = std::span<uint8_t>;
using ConstByteSpan = std::span<const uint8_t>;

// True when [offset, offset + size) lies inside the buffer.
inline bool FieldFits(size_t bufferSize, size_t offset, size_t size) {
  return offset <= bufferSize && size <= bufferSize - offset;
}

// --- numbers ------------------------------------------------------------------
void PutInt32LE(ByteSpan bytes, size_t offset, int32_t value);
int32_t GetInt32LE(ConstByteSpan bytes, size_t offset);
void PutInt16LE(ByteSpan bytes, size_t offset, int16_t value);
int16_t GetInt16LE(ConstByteSpan bytes, size_t offset);
// count consecutive 32-bit numbers.
void PutInt32Array(ByteSpan bytes, size_t offset, const int32_t* values, size_t count);
void GetInt32Array(ConstByteSpan bytes, size_t offset, int32_t* values, size_t count);

// --- 8-bit text fields (Windows-1252) --------------------------------------------
// Writes the text cut to size - 1 bytes, NUL-terminated, the rest of the field
// zero-filled.
void PutFixedText(ByteSpan bytes, size_t offset, size_t size, std::u16string_view text);
// Reads the field up to its NUL into the buffer (cut to dstCap - 1 and
// terminated). Returns true when the field held a NUL.
bool GetFixedText(ConstByteSpan bytes, size_t offset, size_t size, char16_t* dst, size_t dstCap);
template <size_t N>
inline bool GetFixedText(ConstByteSpan bytes, size_t offset, size_t size, char16_t (&dst)[N]) {
  return GetFixedText(bytes, offset, size, dst, N);
}

// --- wide text fields (UTF-16LE) -------------------------------------------------
// chars is the field's width in characters (2 bytes each), NUL included.
void PutFixedWideText(ByteSpan bytes, size_t offset, size_t chars, std::u16string_view text);
bool GetFixedWideText(ConstByteSpan bytes, size_t offset, size_t chars, char16_t* dst, size_t dstCap);
template <size_t N>
inline bool GetFixedWideText(ConstByteSpan bytes, size_t offset, size_t chars, char16_t (&dst)[N]) {
  return GetFixedWideText(bytes, offset, chars, dst, N);
}
