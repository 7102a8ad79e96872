// Cuts resource-script lines into tokens and reads numbers.
#include "platform/text.h"
#include "tools/zqrc/zqrc.h"

namespace {

// Turns raw script text into tokens and numbers, one line at a time. TokenizeScriptLine first runs
// DecodeUtf8 over the whole line, comments included, and only then cuts it, so ReadStringLiteral
// can convert pieces without checking them again. Numbers stay words here until a parser asks
// ParseScriptNumber for a value. No state is kept between calls.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsPunct(char c) { return c == ',' || c == '{' || c == '}' || c == '(' || c == ')' || c == '|'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a string literal starting at the opening quote text[*i]. The line is
// known to be valid UTF-8, so the runs between escapes convert as they stand.
bool ReadStringLiteral(std::string_view text, size_t* i, std::u16string* value, std::string* error) {
  size_t p = *i + 1;
  size_t run = p;  // start of the plain text not yet converted
  auto flush = [&](size_t end) { *value += Utf8ToUtf16(text.substr(run, end - run)); };
  while (p < text.size()) {
    char c = text[p];
    if (c == '"') {
      flush(p);
      *i = p + 1;
      return true;
    }
    if (c == '\\') {
      flush(p);
      if (p + 1 >= text.size()) break;
      char e = text[p + 1];
      p += 2;
      switch (e) {
        case '"': value->push_back(u'"'); break;
        case '\\': value->push_back(u'\\'); break;
        case 'n': value->push_back(u'\n'); break;
        case 't': value->push_back(u'\t'); break;
        case 'u': {
          uint32_t cp = 0;
          for (int k = 0; k < 4; ++k) {
            // The bounds test makes an escape cut off by the end of the line fail instead of
            // reading past it.
            int d = p + k < text.size() ? HexDigit(text[p + k]) : -1;
            if (d < 0) {
              *error = "\\u needs four hexadecimal digits";
              return false;
            }
            cp = cp * 16 + static_cast<uint32_t>(d);
          }
          p += 4;
          value->push_back(static_cast<char16_t>(cp));
          break;
        }
        default:
          *error = std::string("unknown escape \\") + e;
          return false;
      }
      // Plain text resumes after the escape; without this the next flush would copy the escape's
      // own characters too.
      run = p;
      continue;
    }
    ++p;
  }
  *error = "unterminated string";
  return false;
}

}  // namespace

bool DecodeUtf8(std::string_view s, size_t* i, uint32_t* codePoint) {
  size_t at = *i;
  if (at >= s.size()) return false;
  unsigned char c = static_cast<unsigned char>(s[at]);
  uint32_t cp;
  size_t extra;
  // The smallest value that needs this sequence length. C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  uint32_t least;
  if (c < 0x80) { cp = c; extra = 0; least = 0; }
  else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; least = 0x80; }
  else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; least = 0x800; }
  else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; least = 0x10000; }
  else return false;
  if (at + extra >= s.size()) return false;  // the sequence runs past the end
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[at + k]);
    if ((cc & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  *i = at + extra + 1;
  *codePoint = cp;
  return true;
}

bool TokenizeScriptLine(std::string_view text, std::vector<ScriptToken>* tokens, std::string* error) {
  tokens->clear();
  for (size_t check = 0; check < text.size();) {
    uint32_t cp;
    if (!DecodeUtf8(text, &check, &cp)) {
      *error = "invalid UTF-8";
      return false;
    }
  }
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (IsSpace(c)) {
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      break;
    } else if (c == '"') {
      ScriptToken t;
      t.Kind = TokenString;
      if (!ReadStringLiteral(text, &i, &t.Value, error)) return false;
      tokens->push_back(std::move(t));
    } else if (IsPunct(c)) {
      tokens->push_back({TokenPunct, std::string(1, c), {}});
      ++i;
    } else {
      size_t start = i;
      // The branches above have ruled out a stop at the first character, so a word is never empty
      // and the outer loop moves on. `12//note` gives the word 12, while a single slash stays in
      // the word.
      while (i < text.size() && !IsSpace(text[i]) && !IsPunct(text[i]) && text[i] != '"' &&
             !(text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/'))
        ++i;
      tokens->push_back({TokenWord, std::string(text.substr(start, i - start)), {}});
    }
  }
  return true;
}

bool ParseScriptNumber(std::string_view text, uint32_t* value) {
  uint64_t v = 0;
  int base = 10;
  // A bare "0x" is too short for this branch and fails as decimal at the x. A leading zero does
  // not mean octal: 010 is 10.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  for (char c : text) {
    int d = HexDigit(c);
    if (d < 0 || d >= base) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Tested after each digit, so v fits 32 bits before the next multiplication and cannot
    // overflow 64 bits, however long the text.
    if (v > 0xFFFFFFFFu) return false;
  }
  *value = static_cast<uint32_t>(v);
  return true;
}
