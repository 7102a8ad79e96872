// Checked formatting: each conversion is matched against its argument's kind.
#include "platform/format.h"

#include "platform/text.h"

// Renders a format string and a list of tagged arguments as UTF-16 text in the caller's buffer.
// FormatTextArgs walks the format once, parses each conversion into a Spec and takes the next
// argument for it. Numbers go through PutNumber, which builds digits and sign; all padded output
// goes through PutPadded into Out, which does the bounds check. A conversion that cannot be
// rendered adds to the mismatch count instead of stopping the walk, unless the format ends inside
// it. A null string argument becomes empty text.
FormatArg::FormatArg(const char16_t* s) : kind(Str), text(s ? std::u16string_view(s, TextLength(s)) : std::u16string_view()) {}

namespace {

struct Out {
  char16_t* dst;
  size_t cap;
  size_t len = 0;
  bool truncated = false;
  void Put(char16_t c) {
    // Without a buffer there is no room even for the terminator, so each character just marks the
    // output as cut.
    if (cap == 0) { truncated = true; return; }
    // One place stays free for the NUL: with cap 4, three characters are stored and a fourth sets
    // truncated.
    if (len + 1 < cap) dst[len++] = c;
    else truncated = true;
  }
  void Fill(char16_t c, int n) { for (int i = 0; i < n; ++i) Put(c); }
};

struct Spec {
  bool left = false, zero = false, plus = false, space = false;
  int width = 0;
  int precision = -1;
};

// Zero padding goes between sign and digits, so -42 at width 6 gives "-00042", while blanks go
// before the sign. The '-' flag wins over '0', and a given precision turns zero padding off.
void PutPadded(Out& out, const Spec& sp, std::u16string_view body, std::u16string_view sign, bool numeric) {
  int len = static_cast<int>(body.size() + sign.size());
  int pad = sp.width > len ? sp.width - len : 0;
  if (sp.left) {
    for (char16_t c : sign) out.Put(c);
    for (char16_t c : body) out.Put(c);
    out.Fill(u' ', pad);
  } else if (sp.zero && numeric && sp.precision < 0) {
    for (char16_t c : sign) out.Put(c);
    out.Fill(u'0', pad);
    for (char16_t c : body) out.Put(c);
  } else {
    out.Fill(u' ', pad);
    for (char16_t c : sign) out.Put(c);
    for (char16_t c : body) out.Put(c);
  }
}

void PutNumber(Out& out, const Spec& sp, uint64_t magnitude, bool negative, unsigned base, bool upper, bool isSigned) {
  char16_t digits[32];
  int n = 0;
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // The body runs at least once, so zero still yields the digit "0". Digits come out lowest first
  // and are reversed below.
  do {
    digits[n++] = static_cast<char16_t>(set[magnitude % base]);
    magnitude /= base;
  } while (magnitude && n < 24);
  char16_t body[64];
  int b = 0;
  // Precision is a minimum digit count: 42 with precision 5 gets three zeros, "00042". At most 40
  // zeros and 24 digits fill the 64 places of body.
  for (int i = n; i < sp.precision && b < 40; ++i) body[b++] = u'0';
  while (n > 0) body[b++] = digits[--n];
  char16_t sign[1];
  size_t signLen = 0;
  if (negative) sign[signLen++] = u'-';
  else if (isSigned && sp.plus) sign[signLen++] = u'+';
  else if (isSigned && sp.space) sign[signLen++] = u' ';
  PutPadded(out, sp, std::u16string_view(body, b), std::u16string_view(sign, signLen), true);
}

}  // namespace

FormatResult FormatTextArgs(char16_t* dst, size_t cap, std::u16string_view fmt, std::span<const FormatArg> args) {
  Out out{dst, cap};
  FormatResult res;
  size_t next = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    char16_t c = fmt[i];
    if (c != u'%') { out.Put(c); continue; }
    if (i + 1 < fmt.size() && fmt[i + 1] == u'%') { out.Put(u'%'); ++i; continue; }
    // Parse flags, width, precision, length and conversion.
    Spec sp;
    size_t j = i + 1;
    for (; j < fmt.size(); ++j) {
      char16_t f = fmt[j];
      if (f == u'-') sp.left = true;
      else if (f == u'0') sp.zero = true;
      else if (f == u'+') sp.plus = true;
      else if (f == u' ') sp.space = true;
      else break;
    }
    while (j < fmt.size() && fmt[j] >= u'0' && fmt[j] <= u'9') {
      // Digits stop counting once the value reaches 1000, so a long run cannot overflow the int:
      // "99999" stops at 9999 and is cut to 256 below.
      if (sp.width < 1000) sp.width = sp.width * 10 + (fmt[j] - u'0');
      ++j;
    }
    if (j < fmt.size() && fmt[j] == u'.') {
      ++j;
      sp.precision = 0;
      while (j < fmt.size() && fmt[j] >= u'0' && fmt[j] <= u'9') {
        if (sp.precision < 1000) sp.precision = sp.precision * 10 + (fmt[j] - u'0');
        ++j;
      }
    }
    if (sp.width > 256) sp.width = 256;
    while (j < fmt.size() && (fmt[j] == u'l' || fmt[j] == u'h')) ++j;
    if (j >= fmt.size()) {  // a lone '%' at the end renders nothing
      ++res.mismatches;
      break;
    }
    char16_t conv = fmt[j];
    // Set before the early exits below, so that the loop resumes after the conversion character
    // whether or not it is rendered.
    i = j;
    bool known = conv == u's' || conv == u'S' || conv == u'c' || conv == u'C' || conv == u'd' ||
                 conv == u'i' || conv == u'u' || conv == u'x' || conv == u'X';
    if (!known) { ++res.mismatches; continue; }  // unknown conversion: nothing, no argument used
    if (next >= args.size()) { ++res.mismatches; continue; }
    // The argument is used up before its kind is checked, so a mismatch does not shift the
    // arguments of later conversions.
    const FormatArg& a = args[next++];
    switch (conv) {
      case u's':
      case u'S': {
        if (a.kind != FormatArg::Str) { ++res.mismatches; break; }
        std::u16string_view t = a.text;
        // A view may hold a NUL in its middle; copying it would end the result early for whoever
        // reads it as a terminated string.
        size_t nul = t.find(u'\0');
        if (nul != std::u16string_view::npos) t = t.substr(0, nul);
        if (sp.precision >= 0 && t.size() > static_cast<size_t>(sp.precision)) t = t.substr(0, sp.precision);
        PutPadded(out, sp, t, {}, false);
        break;
      }
      case u'c':
      case u'C': {
        if (a.kind != FormatArg::Char && a.kind != FormatArg::Int && a.kind != FormatArg::UInt) { ++res.mismatches; break; }
        char16_t ch = static_cast<char16_t>(a.number);
        PutPadded(out, sp, std::u16string_view(&ch, 1), {}, false);
        break;
      }
      case u'd':
      case u'i': {
        if (a.kind != FormatArg::Int && a.kind != FormatArg::UInt) { ++res.mismatches; break; }
        // The device's int and long are 32 bits: render as a 32-bit signed value.
        int32_t v = static_cast<int32_t>(a.number);
        // Widened to 64 bits before negating, because 2147483648 does not fit in an int32_t.
        uint64_t mag = v < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
        PutNumber(out, sp, mag, v < 0, 10, false, true);
        break;
      }
      case u'u':
      case u'x':
      case u'X': {
        if (a.kind != FormatArg::Int && a.kind != FormatArg::UInt) { ++res.mismatches; break; }
        // Negative arguments wrap to 32 bits: -1 prints as "ffffffff" with %x.
        uint32_t v = static_cast<uint32_t>(a.number);
        PutNumber(out, sp, v, false, conv == u'u' ? 10 : 16, conv == u'X', false);
        break;
      }
    }
  }
  if (cap > 0) dst[out.len] = 0;
  res.length = out.len;
  res.truncated = out.truncated;
  return res;
}
