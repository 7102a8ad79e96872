// Fonts and text: the device metrics, measuring, drawing, word wrap,
// ellipsis, alignment, vertical text and transparent or opaque background.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw.h"
#include "platform/font.h"

namespace {

// Checks font metrics, text measuring, drawing and rectangle layout by comparing measured sizes
// with the pixels that appear on a small surface. MakeFont builds the fonts; the drawing tests
// share a fixture with a white surface and a context, and find what was drawn through its InkBox.
// Layout tests need no surface, since TextCalcRect reports the size through the rectangle. Many
// expected values rest on the 13-pixel line of the default font, so a change to that metric
// reaches well beyond the metrics test. An escapement of 900 gives text that runs up the surface.
FontPtr MakeFont(int height, int weight = 400, int escapement = 0, bool underline = false) {
  FontSpec spec;
  spec.Height = height;
  spec.Weight = weight;
  spec.Escapement = escapement;
  spec.Underline = underline;
  return FontPtr(CreateFont(spec));
}

// Surf is declared before Dc, so the context is destroyed first, while the surface selected into
// it still exists.
struct TextFixture : testing::Test {
  SurfacePtr Surf{CreateSurface(120, 60, SurfaceColour)};
  ContextPtr Dc{CreateMemoryContext()};
  void SetUp() override {
    SelectSurface(Dc.get(), Surf.get());
    FillSurface(Surf.get(), kPixelWhite);
    SetBackMode(Dc.get(), BackTransparent);
  }
  // Bounding box of the pixels that are not white.
  Rect InkBox() const {
    // Starts empty and grows by one-pixel rectangles, so Right and Bottom lie one past the last
    // inked pixel: a single dot at (3, 4) gives {3, 4, 4, 5}. A blank surface leaves the box
    // empty, which is why tests check RectEmpty before they use the edges.
    Rect box;
    for (int y = 0; y < Surf->Height; ++y)
      for (int x = 0; x < Surf->Width; ++x)
        if (SurfacePixel(Surf.get(), x, y) != kPixelWhite) box = UnionRect(box, Rect{x, y, x + 1, y + 1});
    return box;
  }
};

TEST(Fonts, DeviceLineHeights) {
  struct Case {
    int Height, Line, Ascent;
  };
  // The sign matters. In these cases a negative height sets the ascent, so -11 gives 11 above the
  // baseline and a 13-pixel line, while a positive height sets the whole line, so 11 gives a line
  // of 11. Zero gives the same metrics as -11.
  for (const Case& c : {Case{-11, 13, 11}, Case{-10, 12, 10}, Case{11, 11, 9}, Case{0, 13, 11}}) {
    SCOPED_TRACE(c.Height);
    FontPtr f = MakeFont(c.Height);
    ASSERT_TRUE(f);
    ContextPtr dc(CreateMemoryContext());
    SelectFont(dc.get(), f.get());
    TextMetrics m;
    ASSERT_TRUE(GetTextMetrics(dc.get(), &m));
    EXPECT_EQ(m.Height, c.Line);
    EXPECT_EQ(m.Ascent, c.Ascent);
    EXPECT_EQ(MeasureText(dc.get(), u"Hand 3").Height, c.Line);
  }
  // The default font of a context is Tahoma -11.
  ContextPtr dc(CreateMemoryContext());
  EXPECT_EQ(MeasureText(dc.get(), u"x").Height, 13);
}

TEST(Fonts, TahomaResolvesOrFallsBackToDejaVu) {
  FontPtr f = MakeFont(-11);
  std::u16string family = FontFamilyName(f.get());
  // Either family passes because the result depends on the fonts installed on the machine. An
  // unknown face, below, must still give a usable font.
  EXPECT_TRUE(family == u"Tahoma" || family == u"DejaVu Sans") << std::string(family.begin(), family.end());
  FontSpec odd;
  odd.Face = u"No Such Face Anywhere";
  FontPtr g(CreateFont(odd));
  ASSERT_TRUE(g);
  EXPECT_EQ(FontFamilyName(g.get()), u"DejaVu Sans");
}

TEST(Fonts, MeasuringAndFitting) {
  FontPtr normal = MakeFont(-11), bold = MakeFont(-11, 700);
  ContextPtr dc(CreateMemoryContext());
  SelectFont(dc.get(), normal.get());
  int iii = MeasureText(dc.get(), u"iii").Width;
  int www = MeasureText(dc.get(), u"WWW").Width;
  EXPECT_GT(iii, 0);
  EXPECT_GT(www, iii);
  EXPECT_EQ(MeasureText(dc.get(), u"").Width, 0);
  int w = MeasureText(dc.get(), u"East").Width;
  SelectFont(dc.get(), bold.get());
  EXPECT_GT(MeasureText(dc.get(), u"East").Width, w);
  SelectFont(dc.get(), normal.get());
  int fitWidth = 0;
  // One pixel short of the full width loses the whole last character, since a partly fitting
  // character doesn't count. The exact width fits all three.
  EXPECT_EQ(FitText(dc.get(), u"WWW", www - 1, &fitWidth), 2u);
  EXPECT_EQ(FitText(dc.get(), u"WWW", www), 3u);
  EXPECT_EQ(FitText(dc.get(), u"WWW", 0), 0u);
}

TEST_F(TextFixture, LineDrawsInsideItsCell) {
  DrawTextLine(Dc.get(), 10, 20, u"Mah Jong");
  Rect ink = InkBox();
  ASSERT_FALSE(RectEmpty(ink));
  int width = MeasureText(Dc.get(), u"Mah Jong").Width;
  EXPECT_GE(ink.Left, 10);
  // One pixel of slack on the right lets a glyph's edge reach past its measured width.
  EXPECT_LE(ink.Right, 10 + width + 1);
  EXPECT_GE(ink.Top, 20);
  EXPECT_LE(ink.Bottom, 20 + 13);
  // Solid parts of the glyphs are in the text colour (black by default).
  int black = 0;
  for (uint32_t p : Surf->Pixels) black += p == kPixelBlack;
  EXPECT_GT(black, 5);
}

TEST_F(TextFixture, OpaqueBackgroundFillsTheCell) {
  SetBackMode(Dc.get(), BackOpaque);
  SetBackColour(Dc.get(), MakeColour(0, 0, 255));
  SetTextColour(Dc.get(), MakeColour(255, 255, 0));
  DrawTextLine(Dc.get(), 0, 0, u"ab");
  int w = MeasureText(Dc.get(), u"ab").Width;
  // The filled cell is w pixels wide and 13 high, so its last pixel is (w - 1, 12). Column w and
  // row 13 must still be white.
  EXPECT_EQ(SurfacePixel(Surf.get(), 0, 0), 0x0000FFu);
  EXPECT_EQ(SurfacePixel(Surf.get(), w - 1, 12), 0x0000FFu);
  EXPECT_EQ(SurfacePixel(Surf.get(), w, 0), kPixelWhite);
  EXPECT_EQ(SurfacePixel(Surf.get(), 0, 13), kPixelWhite);
}

TEST_F(TextFixture, VerticalTextReadsUpwards) {
  FontPtr up = MakeFont(-11, 400, 900);
  SelectFont(Dc.get(), up.get());
  int w = MeasureText(Dc.get(), u"West").Width;
  // The point (30, 50) is where the text starts, at its bottom left: the text's length goes up
  // from 50 and its line height goes right from 30, at most to 43.
  DrawTextLine(Dc.get(), 30, 50, u"West");
  Rect ink = InkBox();
  ASSERT_FALSE(RectEmpty(ink));
  EXPECT_GE(ink.Left, 30);
  EXPECT_LE(ink.Right, 30 + 13);
  EXPECT_GE(ink.Top, 50 - w - 1);
  EXPECT_LE(ink.Bottom, 50);
  EXPECT_GT(RectHeight(ink), RectWidth(ink));
}

// The rectangle call lays turned text out in the rectangle turned with it
// (the compass plates of the side seats): lines run up the rectangle.
TEST_F(TextFixture, TurnedTextIsLaidOutInItsRectangle) {
  FontPtr up = MakeFont(-11, 400, 900);
  SelectFont(Dc.get(), up.get());
  ASSERT_TRUE(IsTextTurned(Dc.get()));
  int w = MeasureText(Dc.get(), u"West").Width;
  const Rect box{20, 2, 60, 58};  // 40 across, 56 along
  struct Case {
    const char* Name;
    unsigned Format;
    // Where the ink must lie, as the largest gaps to the box's edges (-1: any).
    int Left, Top, Right, Bottom;
  };
  // With turned text the alignment flags follow the text, not the screen: TextLeft means the
  // bottom edge, TextRight the top, TextTop the left edge and TextBottom the right. In the first
  // case the ink must start within 20 to 24 across and end within 56 to 58 down.
  const Case cases[] = {
      {"start at the bottom, first line at the left", TextLeft | TextTop | TextSingleLine, 4, -1, -1, 2},
      {"end at the top", TextRight | TextSingleLine, 4, 2, -1, -1},
      {"last line at the right", TextBottom | TextSingleLine, -1, -1, 2, 2},
  };
  for (const Case& c : cases) {
    FillSurface(Surf.get(), kPixelWhite);
    // The call takes a pointer to the rectangle, so each case works on a copy and the checks below
    // compare with an untouched box.
    Rect r = box;
    DrawTextInRect(Dc.get(), u"West", &r, c.Format);
    Rect ink = InkBox();
    ASSERT_FALSE(RectEmpty(ink)) << c.Name;
    EXPECT_TRUE(ink.Left >= box.Left && ink.Top >= box.Top && ink.Right <= box.Right && ink.Bottom <= box.Bottom)
        << c.Name;
    EXPECT_GT(RectHeight(ink), RectWidth(ink)) << c.Name;
    if (c.Left >= 0) {
      EXPECT_LE(ink.Left - box.Left, c.Left) << c.Name;
    }
    if (c.Top >= 0) {
      EXPECT_LE(ink.Top - box.Top, c.Top) << c.Name;
    }
    if (c.Right >= 0) {
      EXPECT_LE(box.Right - ink.Right, c.Right) << c.Name;
    }
    if (c.Bottom >= 0) {
      EXPECT_LE(box.Bottom - ink.Bottom, c.Bottom) << c.Name;
    }
  }
  // Centred both ways.
  FillSurface(Surf.get(), kPixelWhite);
  Rect r = box;
  DrawTextInRect(Dc.get(), u"West", &r, TextCentre | TextVCentre | TextSingleLine);
  Rect ink = InkBox();
  // The box centre is (40, 30). The tolerance is there because ink seldom fills its cell evenly.
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2, (box.Top + box.Bottom) / 2, 3);
  EXPECT_NEAR((ink.Left + ink.Right) / 2, (box.Left + box.Right) / 2, 4);

  // Left and top alignment draws what the line call draws from the box's
  // bottom-left corner.
  FillSurface(Surf.get(), kPixelWhite);
  r = box;
  DrawTextInRect(Dc.get(), u"West", &r, TextLeft | TextTop | TextSingleLine);
  // Copies the pixels, as the surface is wiped and drawn on again before the two results are
  // compared.
  std::vector<uint32_t> inRect = Surf->Pixels;
  FillSurface(Surf.get(), kPixelWhite);
  DrawTextLine(Dc.get(), box.Left, box.Bottom, u"West");
  EXPECT_EQ(inRect, Surf->Pixels);

  // Measuring: the turned extent; word wrap breaks at the rectangle's height.
  r = Rect{0, 0, 40, 56};
  // For turned text the returned value is the extent across the lines, which is the rectangle's
  // width here, while its height becomes the text's length.
  EXPECT_EQ(DrawTextInRect(Dc.get(), u"West", &r, TextCalcRect | TextSingleLine), 13);
  EXPECT_EQ(r.Right, 13);
  EXPECT_EQ(r.Bottom, w);
  int north = MeasureText(Dc.get(), u"North").Width;
  // The height has room for "North" and two pixels more, so "South" moves to a second line. Lines
  // stack sideways, giving 2 * 13 = 26 across.
  r = Rect{0, 0, 60, north + 2};
  EXPECT_EQ(DrawTextInRect(Dc.get(), u"North South", &r, TextCalcRect | TextWordBreak), 26);
  EXPECT_EQ(RectWidth(r), 26);
  // "…" cuts a line to the rectangle's height.
  FillSurface(Surf.get(), kPixelWhite);
  r = Rect{20, 10, 40, 30};
  DrawTextInRect(Dc.get(), u"Westwestwest", &r, TextEndEllipsis | TextSingleLine);
  ink = InkBox();
  EXPECT_GE(ink.Top, 10);
  EXPECT_LE(ink.Bottom, 30);
  // Selecting null goes back to a font that isn't turned.
  SelectFont(Dc.get(), nullptr);
  EXPECT_FALSE(IsTextTurned(Dc.get()));
}

TEST_F(TextFixture, UnderlineRunsUnderTheText) {
  FontPtr under = MakeFont(-11, 400, 0, true);
  SelectFont(Dc.get(), under.get());
  DrawTextLine(Dc.get(), 5, 5, u"ab");
  int w = MeasureText(Dc.get(), u"ab").Width;
  // The underline sits on the last row of the 13-pixel cell, 5 + 12 = 17, and must run unbroken
  // over the full measured width, including the gaps between letters.
  for (int x = 5; x < 5 + w; ++x) EXPECT_EQ(SurfacePixel(Surf.get(), x, 5 + 12), kPixelBlack) << x;
}

TEST_F(TextFixture, TextOnAMaskIsBlackOrWhite) {
  SurfacePtr mask(CreateSurface(40, 15, SurfaceMono));
  ContextPtr m(CreateMemoryContext());
  SelectSurface(m.get(), mask.get());
  SetTextColour(m.get(), 0xFFFFFF);
  SetBackMode(m.get(), BackTransparent);
  DrawTextLine(m.get(), 0, 0, u"Wind");
  int white = 0;
  for (uint32_t p : mask->Pixels) {
    // A mono surface holds two values, so smoothed glyph edges must not leave any shade in
    // between.
    EXPECT_TRUE(p == kPixelBlack || p == kPixelWhite);
    white += p == kPixelWhite;
  }
  EXPECT_GT(white, 0);
}

TEST(TextLayout, WordWrapBreaksWhereExpected) {
  ContextPtr dc(CreateMemoryContext());
  int two = MeasureText(dc.get(), u"East wind").Width;
  struct Case {
    const char16_t* Text;
    int Width;
    int Lines;
    int Widest;
  };
  int longWord = MeasureText(dc.get(), u"Flowers-and-seasons").Width;
  int eastWind = two;
  // A width equal to the text still fits, so "East wind" stays on one line at two and splits at
  // two - 1, leaving "blows" as the widest of three lines. Hyphens are no break points: at width
  // 20 the long word overflows whole and "rule" takes the second line. "\r\n" counts as one break,
  // and empty text has no lines at all.
  const Case cases[] = {
      {u"East wind blows", two, 2, eastWind},  // "East wind" / "blows"
      {u"East wind blows", two - 1, 3, MeasureText(dc.get(), u"blows").Width},
      {u"East  wind", 1000, 1, MeasureText(dc.get(), u"East  wind").Width},  // inner spaces kept
      {u"Flowers-and-seasons rule", 20, 2, longWord},  // a long word stays whole
      {u"one\ntwo\r\nthree", 1000, 3, MeasureText(dc.get(), u"three").Width},
      {u"", 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(std::u16string_view(c.Text).begin(), std::u16string_view(c.Text).end()));
    // The origin is off zero so that the size is checked as a difference of edges. The bottom of
    // 500 must shrink to the height of the lines.
    Rect r{5, 5, 5 + c.Width, 500};
    int h = DrawTextInRect(dc.get(), c.Text, &r, TextWordBreak | TextCalcRect);
    EXPECT_EQ(h, 13 * c.Lines);
    EXPECT_EQ(RectHeight(r), 13 * c.Lines);
    EXPECT_EQ(RectWidth(r), c.Widest);
  }
  // Single line ignores breaks; prefixes are dropped unless told not to.
  Rect r{0, 0, 1000, 100};
  // One line of 13, where honouring the newline would give 26.
  EXPECT_EQ(DrawTextInRect(dc.get(), u"a\nb", &r, TextSingleLine | TextCalcRect), 13);
  r = Rect{0, 0, 1000, 100};
  DrawTextInRect(dc.get(), u"&Save && go", &r, TextCalcRect);
  // A single "&" disappears and a double one leaves one, so "&Save && go" measures as "Save & go".
  EXPECT_EQ(RectWidth(r), MeasureText(dc.get(), u"Save & go").Width);
  r = Rect{0, 0, 1000, 100};
  DrawTextInRect(dc.get(), u"&Save", &r, TextCalcRect | TextNoPrefix);
  EXPECT_EQ(RectWidth(r), MeasureText(dc.get(), u"&Save").Width);
}

TEST(TextLayout, EllipsisCutsToFit) {
  ContextPtr dc(CreateMemoryContext());
  int full = MeasureText(dc.get(), u"Thirteen orphans").Width;
  Rect r{0, 0, full / 2, 20};
  DrawTextInRect(dc.get(), u"Thirteen orphans", &r, TextSingleLine | TextEndEllipsis | TextCalcRect);
  // The measured width includes the dots, so the shortened text as a whole must fit in half the
  // full width.
  EXPECT_LE(RectWidth(r), full / 2);
  EXPECT_GT(RectWidth(r), 0);
  int withDots = MeasureText(dc.get(), u"Thirteen \u2026").Width;
  EXPECT_LE(RectWidth(r), withDots);
  // Text that fits is left alone.
  r = Rect{0, 0, full, 20};
  DrawTextInRect(dc.get(), u"Thirteen orphans", &r, TextSingleLine | TextEndEllipsis | TextCalcRect);
  EXPECT_EQ(RectWidth(r), full);
}

TEST_F(TextFixture, AlignmentAndClipping) {
  int w = MeasureText(Dc.get(), u"ok").Width;
  Rect r{0, 0, 100, 40};
  DrawTextInRect(Dc.get(), u"ok", &r, TextRight | TextBottom | TextSingleLine);
  Rect ink = InkBox();
  // Right and bottom alignment put the cell against the corner (100, 40), so the ink starts no
  // earlier than 100 - w across and 40 - 13 = 27 down.
  EXPECT_GE(ink.Left, 100 - w);
  EXPECT_LE(ink.Right, 100);
  EXPECT_GE(ink.Top, 40 - 13);
  FillSurface(Surf.get(), kPixelWhite);
  r = Rect{0, 0, 100, 40};
  DrawTextInRect(Dc.get(), u"ok", &r, TextCentre | TextVCentre | TextSingleLine);
  ink = InkBox();
  EXPECT_NEAR((ink.Left + ink.Right) / 2, 50, 3);
  // A rectangle smaller than the text clips it.
  FillSurface(Surf.get(), kPixelWhite);
  r = Rect{10, 10, 14, 30};
  // Format 0 clips: only the four columns from 10 to 13 may take ink. The same call with
  // TextNoClip, below, has to run past them.
  DrawTextInRect(Dc.get(), u"WWWW", &r, 0);
  ink = InkBox();
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 14);
  FillSurface(Surf.get(), kPixelWhite);
  DrawTextInRect(Dc.get(), u"WWWW", &r, TextNoClip);
  EXPECT_GT(InkBox().Right, 14);
}

}  // namespace
