// Fonts and text: faces resolved through fontconfig and drawn with FreeType.
//
// A font is asked for by face name, pixel height, weight, italic, underline
// and escapement, as the game writes them. Height: a negative value is the
// character (em) height in pixels, the form the game uses (-11, -10); a
// positive value is the whole cell height; 0 means -11. Line metrics follow
// the device's proportions whatever face is found: ascent = em x 2049/2048
// and descent = em x 423/2048, each rounded, so a -11 font has a line height
// of 13 pixels (ascent 11, descent 2).
//
// Face names are resolved through fontconfig; when the match is not the face
// asked for, "DejaVu Sans" is used (the guaranteed fallback), then whatever
// fontconfig offers, then the DejaVu file itself. Weight 600 and above is
// bold (made bold by FreeType when the face has no bold). Escapement 900
// turns the text 90 degrees anticlockwise (it reads upwards); any other value
// draws it level.
//
// Text is anti-aliased in the context's text colour (on a mask: black or
// white where a glyph covers half a pixel or more); with BackOpaque the
// text's cell is first filled with the background colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/draw.h"

struct FontSpec {
  std::u16string Face = u"Tahoma";
  int Height = -11;
  int Weight = 400;  // 400 normal, 700 bold
  bool Italic = false;
  bool Underline = false;
  int Escapement = 0;  // tenths of a degree: 0 or 900
};

struct Font;  // opaque

// A font; null only when no face at all can be loaded.
Font* CreateFont(const FontSpec& spec);
void DeleteFont(Font* font);  // null is fine; never the context's default
struct FontDeleter { void operator()(Font* f) const { DeleteFont(f); } };
using FontPtr = std::unique_ptr<Font, FontDeleter>;

// Selects a font into the context; null selects the default font (Tahoma
// -11, normal). Returns the previous selection (null for the default).
Font* SelectFont(DrawContext* dc, Font* font);
// The family name of the face actually used, e.g. "DejaVu Sans".
std::u16string FontFamilyName(const Font* font);

struct TextMetrics {
  int Height = 0;  // ascent + descent: the line height
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;  // Height - em
  int AverageCharWidth = 0;
  int MaxCharWidth = 0;
  int Weight = 400;
};
bool GetTextMetrics(const DrawContext* dc, TextMetrics* out);

struct TextExtent {
  int Width = 0;
  int Height = 0;
};
// Width of the text on one line (no line breaks, no prefix processing) and
// the line height.
TextExtent MeasureText(const DrawContext* dc, std::u16string_view text);
// How many characters of the text fit in maxWidth pixels; their width in
// *fitWidth when given.
size_t FitText(const DrawContext* dc, std::u16string_view text, int maxWidth, int* fitWidth = nullptr);

// True when the context's font turns text 90 degrees (escapement 900).
bool IsTextTurned(const DrawContext* dc);

// Draws one line with its cell's top-left corner at (x, y) (context
// coordinates); with a turned font the text runs upwards from (x, y), which
// is then the bottom-left corner of the turned cell (the line covers x to
// x + line height and y - width to y). The text is cut at nothing; it is
// clipped like any drawing.
void DrawTextLine(DrawContext* dc, int x, int y, std::u16string_view text);
// The same, with options: TextLineOpaque fills `rect` with the background
// colour first, TextLineClipped clips the text to `rect`.
enum TextLineOption : unsigned { TextLineOpaque = 2, TextLineClipped = 4 };
void DrawTextLineInRect(DrawContext* dc, int x, int y, unsigned options, const Rect& rect,
                        std::u16string_view text);

// Text into a rectangle with a layout:
enum TextFormat : unsigned {
  TextLeft = 0x0, TextCentre = 0x1, TextRight = 0x2,
  TextTop = 0x0, TextVCentre = 0x4, TextBottom = 0x8,
  TextWordBreak = 0x10,    // break lines at spaces to fit the width
  TextSingleLine = 0x20,   // one line: line breaks are not honoured
  TextNoClip = 0x100,      // draw past the rectangle
  TextCalcRect = 0x400,    // measure only: rect gets the text's extent
  TextNoPrefix = 0x800,    // "&" is an ordinary character
  TextEndEllipsis = 0x8000,  // a line too wide ends in "…"
};
// Lines break at "\n" ("\r\n") and, with TextWordBreak, at spaces; a word
// wider than the rectangle stays whole on its own line. Without TextNoPrefix
// a single "&" is dropped ("&&" shows one). Alignment applies to each line;
// vertical alignment to the block of lines. With TextCalcRect nothing is
// drawn and `rect`'s right and bottom are set to hold the text (the widest
// line and every line). Returns the height of the text in pixels (0 for a
// null rect or context).
//
// A turned font (IsTextTurned) lays the text out in the rectangle turned
// with it: each line runs up the rectangle, so its length is the
// rectangle's height (word wrap and "…" use that), and the lines stack from
// the left edge rightwards. Left alignment starts a line at the bottom edge,
// right alignment ends it at the top edge; top alignment puts the first
// line at the left edge, bottom alignment the last at the right edge. The
// height-only calculation sets right to left + the lines' total height and
// bottom to top + the longest line; the result is the lines' total height.
int DrawTextInRect(DrawContext* dc, std::u16string_view text, Rect* rect, unsigned format);
