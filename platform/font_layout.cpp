// Text into a rectangle: line breaks, word wrap, "…" ellipsis, alignment,
// clipping and the height-only measure.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/font.h"

namespace {

constexpr char16_t kEllipsis = u'\u2026';

bool IsSpace(char16_t c) { return c == u' '; }

std::u16string_view TrimTrailingSpaces(std::u16string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The shown text: "&" prefixes removed unless told not to.
std::u16string StripPrefixes(std::u16string_view text, bool keep) {
  if (keep) return std::u16string(text);
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// Breaks one paragraph into lines no wider than `width` at spaces; a word
// wider than that stays whole on a line of its own.
void WrapParagraph(const DrawContext* dc, std::u16string_view para, int width,
                   std::vector<std::u16string>& lines) {
  size_t start = 0;
  bool first = true;
  while (start < para.size() || first) {
    if (!first)
      while (start < para.size() && IsSpace(para[start])) ++start;
    if (start >= para.size() && !first) break;
    first = false;
    size_t end = start;  // end of the accepted part
    size_t scan = start;
    bool any = false;
    while (scan < para.size()) {
      size_t next = scan;
      while (next < para.size() && IsSpace(para[next])) ++next;
      while (next < para.size() && !IsSpace(para[next])) ++next;
      std::u16string_view candidate = TrimTrailingSpaces(para.substr(start, next - start));
      if (any && MeasureText(dc, candidate).Width > width) break;
      end = next;
      scan = next;
      any = true;
    }
    lines.emplace_back(TrimTrailingSpaces(para.substr(start, end - start)));
    start = end;
    if (start >= para.size()) break;
  }
}

// Cuts a line so that it ends in "…" and fits `width` (as much of the "…" as
// fits when nothing else does).
std::u16string WithEllipsis(const DrawContext* dc, const std::u16string& line, int width) {
  if (MeasureText(dc, line).Width <= width) return line;
  int dots = MeasureText(dc, std::u16string_view(&kEllipsis, 1)).Width;
  size_t fit = FitText(dc, line, std::max(0, width - dots));
  return std::u16string(TrimTrailingSpaces(std::u16string_view(line).substr(0, fit))) + kEllipsis;
}

}  // namespace

int DrawTextInRect(DrawContext* dc, std::u16string_view text, Rect* rect, unsigned format) {
  if (!dc || !rect) return 0;
  std::u16string shown = StripPrefixes(text, (format & TextNoPrefix) != 0);
  // Turned text runs up the rectangle: a line's length is its height, and
  // the lines stack from its left edge (where the letters' tops point).
  bool turned = IsTextTurned(dc);
  int width = turned ? RectHeight(*rect) : RectWidth(*rect);
  int across = turned ? RectWidth(*rect) : RectHeight(*rect);

  std::vector<std::u16string> lines;
  if (format & TextSingleLine) {
    std::u16string one;
    for (char16_t c : shown)
      if (c != u'\r' && c != u'\n') one += c;
    if (!one.empty()) lines.push_back(one);
  } else {
    std::u16string_view all(shown);
    size_t pos = 0;
    while (pos < all.size()) {
      size_t nl = all.find(u'\n', pos);
      size_t end = nl == std::u16string_view::npos ? all.size() : nl;
      std::u16string_view para = all.substr(pos, end - pos);
      if (!para.empty() && para.back() == u'\r') para.remove_suffix(1);
      if (format & TextWordBreak) WrapParagraph(dc, para, width, lines);
      else lines.emplace_back(para);
      if (nl == std::u16string_view::npos) break;
      pos = nl + 1;
    }
  }
  if (format & TextEndEllipsis)
    for (auto& l : lines) l = WithEllipsis(dc, l, width);

  int lineHeight = MeasureText(dc, u"").Height;
  int total = lineHeight * static_cast<int>(lines.size());
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, MeasureText(dc, l).Width);

  if (format & TextCalcRect) {
    if (!lines.empty()) {
      rect->Right = rect->Left + (turned ? total : widest);
      rect->Bottom = rect->Top + (turned ? widest : total);
    } else {
      rect->Right = rect->Left;
      rect->Bottom = rect->Top;
    }
    return total;
  }

  int offset = 0;
  if (format & TextBottom) offset = across - total;
  else if (format & TextVCentre) offset = (across - total) / 2;
  unsigned options = (format & TextNoClip) ? 0u : static_cast<unsigned>(TextLineClipped);
  int cell = offset;  // the line's cell, across the lines
  for (const auto& l : lines) {
    int w = MeasureText(dc, l).Width;
    int along = 0;  // where the line starts along its length
    if (format & TextRight) along = width - w;
    else if (format & TextCentre) along = (width - w) / 2;
    if (turned)
      DrawTextLineInRect(dc, rect->Left + cell, rect->Bottom - along, options, *rect, l);
    else
      DrawTextLineInRect(dc, rect->Left + along, rect->Top + cell, options, *rect, l);
    cell += lineHeight;
  }
  return offset + total;
}
