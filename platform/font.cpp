// Fonts: face resolution through fontconfig, glyphs from FreeType, line
// metrics, measuring and drawing one line of text.
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/draw_internal.h"
#include "platform/text.h"

namespace {

// Turns font requests into cached FreeType faces and draws single lines of text with them.
// MakeFont picks an em size, has ResolveFace choose a file through fontconfig and OpenFace load
// it, then fixes the line metrics. Measuring, fitting and drawing walk the text with
// ForEachCodePoint and take glyphs from GetGlyph, which renders each character once per face
// entry, so widths agree among them. The caches sit in the one FontState; Font objects only point
// into it. No lock guards this shared state, so calls must not overlap on several threads.
constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The device face's vertical proportions (units of a 2048 em).
constexpr int kAscentUnits = 2049;
// Together with the ascent this makes a cell of 2472 units for an em of 2048, the ratio EmFor and
// MakeFont rely on.
constexpr int kDescentUnits = 423;
constexpr int kEmUnits = 2048;
// Upper limit for the em in pixels, which also bounds the size of rendered glyphs.
constexpr int kMaxEm = 512;

// A copy of what FreeType rendered, because the face's glyph slot is overwritten by the next load.
struct Glyph {
  int Advance = 0;
  int Left = 0;  // bitmap offset from the pen position
  int Top = 0;   // bitmap rows above the baseline
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Coverage;  // Width x Height, 0-255
};

// One face file at one pixel size, with its rendered glyphs. Entries live
// until the program ends (there are a handful: two weights at two sizes).
struct FaceEntry {
  // Path, Index, Em, Embolden and Oblique form the cache key in OpenFace; a new property that
  // changes the rendering has to join it.
  std::string Path;
  int Index = 0;
  int Em = 0;
  bool Embolden = false;
  bool Oblique = false;
  std::string Family;
  FT_Face Face = nullptr;
  // Filled on demand by GetGlyph. References to its values stay valid as it grows, which callers
  // rely on.
  std::unordered_map<char32_t, Glyph> Glyphs;
};

// What fontconfig answered for a face name, weight and slant.
struct MatchEntry {
  // Request, Bold and Italic are the question and form the key. The fields after them are the
  // answer; FaceBold and FaceItalic tell what the file itself provides, so that OpenFace can
  // synthesise the rest.
  std::string Request;
  bool Bold = false;
  bool Italic = false;
  std::string Path;
  int Index = 0;
  std::string Family;
  bool FaceBold = false;
  bool FaceItalic = false;
};

struct FontState {
  FT_Library Library = nullptr;
  bool FontconfigReady = false;
  // Held by pointer because Font objects keep raw FaceEntry addresses, which must not move when
  // the vector grows.
  std::vector<std::unique_ptr<FaceEntry>> Faces;
  std::vector<MatchEntry> Matches;
  // Faces go before the library: FT_Done_FreeType also destroys the faces still open, so closing
  // them afterwards would touch freed memory.
  ~FontState() {
    for (auto& f : Faces)
      if (f->Face) FT_Done_Face(f->Face);
    if (Library) FT_Done_FreeType(Library);
    // Fontconfig keeps its configuration and caches until told to let go.
    if (FontconfigReady) FcFini();
  }
};
FontState& State() {
  static FontState state;
  return state;
}

// Encodes each 16-bit unit by itself in one to three bytes; U+00E9, for example, becomes C3 A9.
std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// UTF-8 bytes can be where char is signed.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Asks fontconfig for a family; false when it has nothing at all.
bool FontconfigMatch(const std::string& family, bool bold, bool italic, MatchEntry* out) {
  FontState& st = State();
  // Started on first use; a failed start is tried again on the next call.
  if (!st.FontconfigReady) st.FontconfigReady = FcInit() == FcTrue;
  if (!st.FontconfigReady) return false;
  FcPattern* pat = FcPatternCreate();
  if (!pat) return false;
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch, which expects a pattern completed with the
  // configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns its closest font, not necessarily the family asked for, so ResolveFace
  // compares the names afterwards.
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return false;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    // The strings belong to the match pattern and are copied before it is destroyed below.
    out->Path = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
      out->Family = reinterpret_cast<const char*>(fam);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    out->Index = index;
    // Demibold and heavier count as bold, so such a face isn't thickened a second time. Likewise
    // any slant other than roman counts as italic.
    out->FaceBold = weight >= FC_WEIGHT_DEMIBOLD;
    out->FaceItalic = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return ok;
}

// The face file for a request: the named face when fontconfig has it, else
// DejaVu Sans, else fontconfig's own choice, else the DejaVu file.
const MatchEntry& ResolveFace(const std::string& request, bool bold, bool italic) {
  // Answers are cached by name without case, weight and slant. The returned reference points into
  // a vector and lasts only until the next new entry is added, so use it at once, as MakeFont
  // does.
  FontState& st = State();
  for (const MatchEntry& m : st.Matches)
    if (m.Bold == bold && m.Italic == italic && SameNameNoCase(m.Request, request)) return m;
  MatchEntry m;
  MatchEntry named;
  bool haveNamed = FontconfigMatch(request, bold, italic, &named);
  if (haveNamed && SameNameNoCase(named.Family, request)) {
    m = named;
  } else if (!FontconfigMatch(kFallbackFamily, bold, italic, &m) || !SameNameNoCase(m.Family, kFallbackFamily)) {
    if (haveNamed) {
      m = named;
    } else {
      m = MatchEntry{};
      // The bold request gets the bold file, hence FaceBold below. FaceItalic stays false, so
      // OpenFace slants the upright file for an italic request.
      m.Path = bold ? kFallbackBold : kFallbackRegular;
      m.Family = kFallbackFamily;
      m.FaceBold = bold;
    }
  }
  // FontconfigMatch fills only the answer fields; the key is stored here so that the next lookup
  // finds the entry.
  m.Request = request;
  m.Bold = bold;
  m.Italic = italic;
  st.Matches.push_back(m);
  return st.Matches.back();
}

// Returns the shared entry for a file, size and synthetic style, opening it when needed; null when
// no face can be loaded. The entry belongs to FontState, not to the caller.
FaceEntry* OpenFace(const MatchEntry& match, int em, bool bold, bool italic) {
  FontState& st = State();
  // Bold and slant are synthesised only where the matched face lacks them.
  bool embolden = bold && !match.FaceBold;
  bool oblique = italic && !match.FaceItalic;
  for (auto& f : st.Faces)
    if (f->Path == match.Path && f->Index == match.Index && f->Em == em && f->Embolden == embolden &&
        f->Oblique == oblique)
      return f.get();
  if (!st.Library && FT_Init_FreeType(&st.Library) != 0) {
    st.Library = nullptr;
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(st.Library, match.Path.c_str(), match.Index, &face) != 0) {
    // The named file failed: the fallback file, once.
    if (match.Path == kFallbackRegular ||
        FT_New_Face(st.Library, bold ? kFallbackBold : kFallbackRegular, 0, &face) != 0)
      return nullptr;
  }
  // A width of 0 means the same as the height. The face isn't in the cache yet, so a failure has
  // to close it here.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto entry = std::make_unique<FaceEntry>();
  // The matched path is stored even when the fallback file was opened, so the next identical
  // request hits this entry instead of failing on the file again.
  entry->Path = match.Path;
  entry->Index = match.Index;
  entry->Em = em;
  entry->Embolden = embolden;
  entry->Oblique = oblique;
  entry->Family = match.Family.empty() && face->family_name ? face->family_name : match.Family;
  entry->Face = face;
  st.Faces.push_back(std::move(entry));
  return st.Faces.back().get();
}

// Returns the cached glyph or renders it. A character that fails to load is cached too, as an
// empty glyph with no advance, so it isn't tried again.
const Glyph& GetGlyph(FaceEntry* fe, char32_t cp) {
  auto it = fe->Glyphs.find(cp);
  if (it != fe->Glyphs.end()) return it->second;
  Glyph g;
  FT_Face face = fe->Face;
  if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0) {
    FT_GlyphSlot slot = face->glyph;
    // Slanting and thickening work on the outline and so come before rendering; thickening also
    // alters the advance read below.
    if (fe->Oblique) FT_GlyphSlot_Oblique(slot);
    if (fe->Embolden) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      // The advance is in 64ths of a pixel and is rounded: 416, or 6.5 pixels, gives (416 + 32) >>
      // 6 = 7.
      g.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
      g.Left = slot->bitmap_left;
      g.Top = slot->bitmap_top;
      g.Width = static_cast<int>(bm.width);
      g.Height = static_cast<int>(bm.rows);
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer && g.Width > 0 && g.Height > 0) {
        g.Coverage.resize(static_cast<size_t>(g.Width) * g.Height);
        for (int y = 0; y < g.Height; ++y) {
          // Rows may be padded, so they are copied one by one using the pitch. A negative pitch
          // means the bottom row comes first in memory; counting from the other end stores the
          // rows top down.
          const uint8_t* row = bm.pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch
                                             : bm.buffer + static_cast<ptrdiff_t>(g.Height - 1 - y) * -bm.pitch;
          std::copy(row, row + g.Width, g.Coverage.begin() + static_cast<ptrdiff_t>(y) * g.Width);
        }
      } else {
        // A glyph without pixels, such as a space, keeps its advance but gets an empty size, so
        // the drawing loops never index the empty Coverage.
        g.Width = g.Height = 0;
      }
    }
  }
  return fe->Glyphs.emplace(cp, std::move(g)).first->second;
}

// Walks the code points of UTF-16 text (a lone surrogate reads as U+FFFD).
template <typename F>
void ForEachCodePoint(std::u16string_view text, F f) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The callback
      // also gets the start index and the number of units, here 2, and the extra step skips the
      // second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      f(c, i, 2);
      ++i;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    f(c, i, 1);
  }
}

}  // namespace

// Face is borrowed from FontState and may be shared by several fonts, so deleting a Font leaves
// the face and its glyphs cached.
struct Font {
  FontSpec Spec;
  FaceEntry* Face = nullptr;
  TextMetrics Metrics;
};

namespace {

// Converts a requested height to an em. A cell height of 13 gives 13 x 2048 / 2472 = 10.77, so 11;
// -11 gives 11 directly. The clamp keeps the result at 1 or more.
int EmFor(int height) {
  int em = 11;
  if (height < 0) em = -height;
  else if (height > 0) em = static_cast<int>(std::lround(height * static_cast<double>(kEmUnits) /
                                                         (kAscentUnits + kDescentUnits)));
  return std::clamp(em, 1, kMaxEm);
}

Font* MakeFont(const FontSpec& spec) {
  bool bold = spec.Weight >= 600;
  int em = EmFor(spec.Height);
  std::string request = ToUtf8(spec.Face);
  if (request.empty()) request = kFallbackFamily;
  const MatchEntry& match = ResolveFace(request, bold, spec.Italic);
  FaceEntry* fe = OpenFace(match, em, bold, spec.Italic);
  if (!fe) return nullptr;
  Font* font = new (std::nothrow) Font;
  if (!font) return nullptr;
  font->Spec = spec;
  font->Face = fe;
  TextMetrics& m = font->Metrics;
  // Metrics come from the fixed proportions, not from the face, so layout keeps its line height
  // when another face is substituted. At em 11 the internal leading is 13 - 11 = 2.
  m.Ascent = static_cast<int>(std::lround(em * static_cast<double>(kAscentUnits) / kEmUnits));
  m.Descent = static_cast<int>(std::lround(em * static_cast<double>(kDescentUnits) / kEmUnits));
  m.Height = m.Ascent + m.Descent;
  m.InternalLeading = m.Height - em;
  m.AverageCharWidth = GetGlyph(fe, U'x').Advance;
  // max_advance is in 64ths of a pixel as well.
  m.MaxCharWidth = static_cast<int>(
      std::lround(fe->Face->size->metrics.max_advance / 64.0));
  m.Weight = bold ? 700 : 400;
  return font;
}

// The selected font, or the shared default when the context is null or has none. The default is
// made once, on the first call; if that fails it stays null, so callers check the result.
const Font* ContextFont(const DrawContext* dc) {
  static Font* defaultFont = MakeFont(FontSpec{});
  static std::unique_ptr<Font> owner(defaultFont);
  if (dc && dc->SelectedFont) return dc->SelectedFont;
  return defaultFont;
}

// Blends one text pixel of coverage `a` into the surface.
inline void BlendPixel(Surface* s, int x, int y, uint32_t colour, int a, bool mono) {
  uint32_t& d = SurfaceRow(s, y)[x];
  if (mono) {
    // A mask has no intermediate shades, so coverage of 128 and up sets the pixel and less leaves
    // it alone.
    if (a >= 128) d = colour;
    return;
  }
  if (a >= 255) {
    d = colour;
    return;
  }
  // Weighted average of text and surface colour, with 127 added for rounding. Black on white at
  // coverage 128 gives (0 + 255 x 127 + 127) / 255 = 127.
  auto mix = [a](uint32_t fg, uint32_t bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
  uint32_t r = mix((colour >> 16) & 0xFF, (d >> 16) & 0xFF);
  uint32_t g = mix((colour >> 8) & 0xFF, (d >> 8) & 0xFF);
  uint32_t b = mix(colour & 0xFF, d & 0xFF);
  d = (r << 16) | (g << 8) | b;
}

}  // namespace

Font* CreateFont(const FontSpec& spec) { return MakeFont(spec); }

// The shared default is left alone, as ContextFont goes on handing it out. Contexts hold plain
// pointers, so a font has to be deselected before it is deleted.
void DeleteFont(Font* font) {
  if (font && font != ContextFont(nullptr)) delete font;
}

// Ownership stays with the caller. Passing the returned pointer back restores the earlier
// selection, null included.
Font* SelectFont(DrawContext* dc, Font* font) {
  if (!dc) return nullptr;
  Font* old = dc->SelectedFont;
  dc->SelectedFont = font;
  return old;
}

std::u16string FontFamilyName(const Font* font) {
  std::u16string out;
  if (!font || !font->Face) return out;
  // Family is UTF-8, and each byte outside ASCII becomes "?", so one accented letter can yield
  // two.
  for (unsigned char c : font->Face->Family) out += static_cast<char16_t>(c < 0x80 ? c : u'?');
  return out;
}

bool GetTextMetrics(const DrawContext* dc, TextMetrics* out) {
  const Font* f = ContextFont(dc);
  if (!f || !out) return false;
  *out = f->Metrics;
  return true;
}

TextExtent MeasureText(const DrawContext* dc, std::u16string_view text) {
  TextExtent e;
  const Font* f = ContextFont(dc);
  if (!f) return e;
  e.Height = f->Metrics.Height;
  // The width is the plain sum of whole-pixel advances, without kerning, just as the drawing code
  // moves its pen.
  ForEachCodePoint(text, [&](char32_t c, size_t, size_t) { e.Width += GetGlyph(f->Face, c).Advance; });
  return e;
}

size_t FitText(const DrawContext* dc, std::u16string_view text, int maxWidth, int* fitWidth) {
  const Font* f = ContextFont(dc);
  int width = 0;
  size_t fit = 0;
  bool full = false;
  if (f)
    ForEachCodePoint(text, [&](char32_t c, size_t i, size_t n) {
      // The walk can't be stopped early, so this flag ignores the rest. With widths 7, 7, 3 and a
      // limit of 10 the result is one character; without the flag the third would still be added
      // and the count would jump to 3.
      if (full) return;
      int w = GetGlyph(f->Face, c).Advance;
      if (width + w > maxWidth) {
        full = true;
        return;
      }
      width += w;
      // Counts UTF-16 units up to the end of this code point, so a cut never splits a surrogate
      // pair.
      fit = i + n;
    });
  if (fitWidth) *fitWidth = width;
  return fit;
}

void DrawTextLineInRect(DrawContext* dc, int x, int y, unsigned options, const Rect& rect,
                        std::u16string_view text) {
  if (!dc || !dc->Target) return;
  const Font* f = ContextFont(dc);
  if (!f) return;
  bool vertical = f->Spec.Escapement == 900;
  Rect clip = SurfaceClip(dc);
  if (options & TextLineClipped) clip = IntersectRect(clip, ToSurface(dc, rect));
  if (options & TextLineOpaque) {
    // The fill uses the surface clip rather than the text clip and comes before the early return,
    // so the rectangle is painted even when the text itself is clipped away.
    Rect fill = IntersectRect(ToSurface(dc, rect), SurfaceClip(dc));
    uint32_t bk = TargetPixel(dc, dc->BackColour);
    for (int row = fill.Top; row < fill.Bottom; ++row)
      std::fill_n(SurfaceRow(dc->Target, row) + fill.Left, RectWidth(fill), bk);
  }
  if (RectEmpty(clip)) return;

  const TextMetrics& m = f->Metrics;
  int width = MeasureText(dc, text).Width;
  int sx = ClampCoord(x) + dc->OriginX, sy = ClampCoord(y) + dc->OriginY;
  // Text coordinates (u along the line, v down from the cell's top) to
  // surface coordinates.
  auto toSurface = [&](int u, int v, int* px, int* py) {
    // A turned line starts at row sy - 1 and goes up as u grows, while v moves right; a text of
    // width 30 covers rows sy - 30 to sy - 1.
    if (vertical) {
      *px = sx + v;
      *py = sy - 1 - u;
    } else {
      *px = sx + u;
      *py = sy + v;
    }
  };
  bool mono = dc->Target->Kind == SurfaceMono;
  uint32_t colour = TargetPixel(dc, dc->TextColour);
  if (dc->BackMode == BackOpaque) {
    uint32_t bk = TargetPixel(dc, dc->BackColour);
    // The whole cell is filled before any glyph is drawn, since a glyph may reach into its
    // neighbour's space and would be cut by a later fill.
    for (int v = 0; v < m.Height; ++v)
      for (int u = 0; u < width; ++u) {
        int px, py;
        toSurface(u, v, &px, &py);
        if (PointInRect(clip, px, py)) SurfaceRow(dc->Target, py)[px] = bk;
      }
  }
  int pen = 0;
  ForEachCodePoint(text, [&](char32_t c, size_t, size_t) {
    const Glyph& g = GetGlyph(f->Face, c);
    for (int gy = 0; gy < g.Height; ++gy)
      for (int gx = 0; gx < g.Width; ++gx) {
        int a = g.Coverage[static_cast<size_t>(gy) * g.Width + gx];
        if (!a) continue;
        int px, py;
        // Ascent is the baseline's row in the cell: with ascent 11 and Top 8 the glyph's first row
        // lands at v = 3. Glyphs may stick out of the cell, so each pixel is tested against the
        // clip before the surface is indexed.
        toSurface(pen + g.Left + gx, m.Ascent - g.Top + gy, &px, &py);
        if (PointInRect(clip, px, py)) BlendPixel(dc->Target, px, py, colour, a, mono);
      }
    pen += g.Advance;
  });
  if (f->Spec.Underline) {
    // One row below the baseline's row, but held inside the cell: at em 11 both terms are 12, and
    // at em 1 the height is 1 and the line falls on row 0.
    int v = std::min(m.Ascent + 1, m.Height - 1);
    for (int u = 0; u < width; ++u) {
      int px, py;
      toSurface(u, v, &px, &py);
      if (PointInRect(clip, px, py)) SurfaceRow(dc->Target, py)[px] = colour;
    }
  }
}

// Uses the same exact test for 900 as the drawing code, so layout and drawing agree on the
// direction.
bool IsTextTurned(const DrawContext* dc) {
  const Font* f = ContextFont(dc);
  return f && f->Spec.Escapement == 900;
}

void DrawTextLine(DrawContext* dc, int x, int y, std::u16string_view text) {
  // With no options set the empty rectangle is never looked at.
  DrawTextLineInRect(dc, x, y, 0, Rect{}, text);
}
