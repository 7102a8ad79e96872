// Field helpers of the binary file formats: bounds-checked little-endian
// numbers and fixed text fields.
#include "storage/byte_io.h"

#include <cstring>

#include "platform/codepage.h"

// Moves single fields between a byte buffer and program values, assembling numbers by shifts so
// the result does not depend on the processor's byte order or on alignment. FieldFits guards each
// field before its bytes are touched. The array functions build on the number functions, and the
// text readers empty the destination before that check, so a failed read leaves no old text.
void PutInt32LE(ByteSpan bytes, size_t offset, int32_t value) {
  if (!FieldFits(bytes.size(), offset, 4)) return;
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GetInt32LE(ConstByteSpan bytes, size_t offset) {
  if (!FieldFits(bytes.size(), offset, 4)) return 0;
  uint32_t v = 0;
  // The bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

void PutInt16LE(ByteSpan bytes, size_t offset, int16_t value) {
  if (!FieldFits(bytes.size(), offset, 2)) return;
  const uint16_t v = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(v);
  bytes[offset + 1] = static_cast<uint8_t>(v >> 8);
}

int16_t GetInt16LE(ConstByteSpan bytes, size_t offset) {
  if (!FieldFits(bytes.size(), offset, 2)) return 0;
  // The cast through uint16_t keeps the bit pattern, so FF FF reads as -1 and not 65535.
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

void PutInt32Array(ByteSpan bytes, size_t offset, const int32_t* values, size_t count) {
  // Each element is checked by itself, so an array that overruns the buffer is written in part:
  // with 10 bytes, offset 0 and count 3, the elements at 0 and 4 are stored and the one at 8 is
  // dropped.
  for (size_t i = 0; i < count; ++i) PutInt32LE(bytes, offset + 4 * i, values[i]);
}

void GetInt32Array(ConstByteSpan bytes, size_t offset, int32_t* values, size_t count) {
  for (size_t i = 0; i < count; ++i) values[i] = GetInt32LE(bytes, offset + 4 * i);
}

void PutFixedText(ByteSpan bytes, size_t offset, size_t size, std::u16string_view text) {
  if (size == 0 || !FieldFits(bytes.size(), offset, size)) return;
  Utf16ToCp1252Field(text, bytes.data() + offset, size);
}

bool GetFixedText(ConstByteSpan bytes, size_t offset, size_t size, char16_t* dst, size_t dstCap) {
  if (!dst || dstCap == 0) return false;
  dst[0] = 0;
  if (!FieldFits(bytes.size(), offset, size)) return false;
  bool terminated = false;
  Cp1252FieldToUtf16(bytes.data() + offset, size, dst, dstCap, &terminated);
  return terminated;
}

void PutFixedWideText(ByteSpan bytes, size_t offset, size_t chars, std::u16string_view text) {
  if (chars == 0 || !FieldFits(bytes.size(), offset, 2 * chars)) return;
  std::memset(bytes.data() + offset, 0, 2 * chars);
  size_t n = 0;
  // One character is kept for the NUL that the memset has already placed, so a field of 4
  // characters takes at most 3.
  for (; n < text.size() && n + 1 < chars && text[n] != 0; ++n) {
    bytes[offset + 2 * n] = static_cast<uint8_t>(text[n]);
    bytes[offset + 2 * n + 1] = static_cast<uint8_t>(text[n] >> 8);
  }
}

bool GetFixedWideText(ConstByteSpan bytes, size_t offset, size_t chars, char16_t* dst, size_t dstCap) {
  if (!dst || dstCap == 0) return false;
  dst[0] = 0;
  if (!FieldFits(bytes.size(), offset, 2 * chars)) return false;
  size_t out = 0;
  for (size_t i = 0; i < chars; ++i) {
    const char16_t c = static_cast<char16_t>(bytes[offset + 2 * i] | (bytes[offset + 2 * i + 1] << 8));
    if (c == 0) {
      dst[out] = 0;
      return true;
    }
    // Characters that do not fit are dropped, but the scan goes on to look for the NUL. The result
    // therefore tells whether the field was terminated, not whether the text was cut.
    if (out + 1 < dstCap) dst[out++] = c;
  }
  dst[out] = 0;
  return false;
}
