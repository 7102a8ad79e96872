// UTF-16 text helpers: bounded copies, case-blind comparison, UTF-8 bridges.
#include "platform/text.h"

#include <climits>

// Works on UTF-16 text in fixed buffers and views: measuring, copying, comparing, searching,
// changing case, reading numbers, and converting to and from UTF-8. The buffer writers take a
// capacity counted in char16_t units, terminator included. The case-blind functions all rest on
// FoldCase, by way of TextCompareNoCase, so they agree on which letters match. Case covers ASCII
// and the Latin-1 letters by fixed ranges, independent of the locale.
size_t TextLength(const char16_t* text, size_t cap) {
  if (!text) return 0;
  size_t n = 0;
  while (n < cap && text[n] != 0) ++n;
  return n;
}

size_t TextLength(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

size_t TextCopy(char16_t* dst, size_t cap, std::u16string_view src) {
  if (!dst || cap == 0) return 0;
  // One unit is kept for the terminator: with cap 4, a 5-unit source is cut to 3.
  size_t n = src.size() < cap - 1 ? src.size() : cap - 1;
  for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  dst[n] = 0;
  return n;
}

// Returns the length of the joined text after any cut. The existing text is measured within cap,
// so a missing terminator cannot lead the scan past the buffer.
size_t TextAppend(char16_t* dst, size_t cap, std::u16string_view src) {
  if (!dst || cap == 0) return 0;
  size_t len = TextLength(dst, cap);
  if (len >= cap) {  // unterminated buffer: terminate it at its end
    dst[cap - 1] = 0;
    return cap - 1;
  }
  return len + TextCopy(dst + len, cap - len, src);
}

char16_t UpperCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Lower and upper case lie 32 apart here too, except 0xF7, the division sign, which is no
  // letter.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  // The capital of this letter lies outside Latin-1, so the fixed distance does not apply.
  if (c == 0xFF) return 0x178;
  return c;
}

char16_t LowerCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  if (c == 0x178) return 0xFF;
  return c;
}

// Folding to lower case also decides the sort order: '_' (0x5F) comes before the letters, where
// folding to upper case would put it after them.
char16_t FoldCase(char16_t c) { return LowerCase(c); }

// Orders by code unit value, not by any language's rules; when one text is the start of the other,
// the shorter comes first.
int TextCompare(std::u16string_view a, std::u16string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int TextCompareNoCase(std::u16string_view a, std::u16string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldCase(a[i]), y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TextEqual(std::u16string_view a, std::u16string_view b) { return a == b; }
bool TextEqualNoCase(std::u16string_view a, std::u16string_view b) {
  // Texts of different length can never match, because folding replaces one unit with one unit.
  return a.size() == b.size() && TextCompareNoCase(a, b) == 0;
}
bool TextStartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}
bool TextStartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && TextEqualNoCase(text.substr(0, prefix.size()), prefix);
}

size_t TextFind(std::u16string_view text, std::u16string_view part) {
  size_t r = text.find(part);
  return r == std::u16string_view::npos ? TextNotFound : r;
}

// An empty part is found at 0, even in an empty text.
size_t TextFindNoCase(std::u16string_view text, std::u16string_view part) {
  if (part.size() > text.size()) return TextNotFound;
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (TextEqualNoCase(text.substr(i, part.size()), part)) return i;
  }
  return TextNotFound;
}

size_t TextFindLast(std::u16string_view text, char16_t c) {
  size_t r = text.rfind(c);
  return r == std::u16string_view::npos ? TextNotFound : r;
}

void TextToUpper(char16_t* text, size_t cap) {
  for (size_t i = 0; text && i < cap && text[i]; ++i) text[i] = UpperCase(text[i]);
}

void TextToLower(char16_t* text, size_t cap) {
  for (size_t i = 0; text && i < cap && text[i]; ++i) text[i] = LowerCase(text[i]);
}

// Lenient reading: it stops at the first non-digit and gives 0 when there are no digits, so "12a"
// is 12. Results out of range are clamped.
int32_t TextToInt(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool neg = false;
  // Takes one sign at most; in "+-5" the '-' then ends the number and the result is 0.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) neg = text[i++] == u'-';
  int64_t v = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    v = v * 10 + (text[i] - u'0');
    // Stops at 2147483648, one above INT32_MAX, so that INT32_MIN can still be reached after
    // negation, while v cannot overflow however many digits follow.
    if (v > static_cast<int64_t>(INT32_MAX) + 1) v = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (neg) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

// Strict, unlike TextToInt: anything but digits between the outer spaces fails, a sign included.
// Failure returns 0, so only ok tells it from a real zero.
uint32_t TextToUnsigned(std::u16string_view text, bool* ok) {
  size_t i = 0, end = text.size();
  while (i < end && text[i] == u' ') ++i;
  while (end > i && text[end - 1] == u' ') --end;
  bool good = i < end;
  uint64_t v = 0;
  for (; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') { good = false; break; }
    v = v * 10 + (text[i] - u'0');
    // Checking after each digit keeps v far below the 64-bit limit.
    if (v > UINT32_MAX) { good = false; break; }
  }
  if (ok) *ok = good;
  return good ? static_cast<uint32_t>(v) : 0;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    bool bad = false;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) { bad = true; break; }
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { bad = true; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so a valid character after a broken sequence survives: E2 41
    // gives U+FFFD and then 'A'.
    if (bad) { out.push_back(0xFFFD); ++i; continue; }
    i += extra + 1;
    if (cp >= 0x10000) {
      // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and
      // DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Undoes the split made in Utf8ToUtf16: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
      // U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Half a pair on its own has no valid UTF-8 form, so it is replaced.
      cp = 0xFFFD;
    }
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
      // Six bits go into each trailing byte and the rest into the lead byte: U+00E9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::u16string AsciiToUtf16(std::string_view a) {
  std::u16string out(a.size(), 0);
  // The unsigned cast prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
  for (size_t i = 0; i < a.size(); ++i) out[i] = static_cast<unsigned char>(a[i]);
  return out;
}
