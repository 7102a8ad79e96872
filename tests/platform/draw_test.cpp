// Surfaces, drawing contexts, raster operations, stretching, clipping and
// shapes, checked pixel by pixel on small fixtures.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/surface.h"

namespace {

// A surface of `width` columns holding the given pixels row by row.
SurfacePtr MakeSurface(int width, int height, std::initializer_list<uint32_t> pixels,
                       SurfaceKind kind = SurfaceColour) {
  SurfacePtr s(CreateSurface(width, height, kind));
  size_t i = 0;
  // The values are stored as they are, without the conversion that SetSurfacePixel does for masks,
  // so a mono surface needs pure black or white here. The list must not hold more than width *
  // height pixels; missing ones keep the colour of a new surface.
  for (uint32_t p : pixels) s->Pixels[i++] = p;
  return s;
}

// A memory context with the surface selected.
ContextPtr ContextOn(Surface* s) {
  // The surface is passed as a plain pointer and stays the caller's. Tests declare the surface
  // before its context, so the context is destroyed first.
  ContextPtr dc(CreateMemoryContext());
  SelectSurface(dc.get(), s);
  return dc;
}

std::vector<uint32_t> Pixels(const Surface* s) { return s->Pixels; }

TEST(Surface, ColourValuesMapToPixels) {
  // Pixels hold red in the high byte, then green, then blue.
  EXPECT_EQ(ColourToPixel(MakeColour(0x12, 0x34, 0x56)), 0x123456u);
  EXPECT_EQ(ColourToPixel(0x02000000 | MakeColour(1, 2, 3)), 0x010203u);  // palette flag ignored
  EXPECT_EQ(PixelToColour(0x123456), MakeColour(0x12, 0x34, 0x56));
  EXPECT_EQ(MonoPixel(0x808080), kPixelWhite);
  // These two greys lie on either side of the limit: 0x80 is the first that counts as white, 0x7F
  // the last that counts as black.
  EXPECT_EQ(MonoPixel(0x7F7F7F), kPixelBlack);
}

TEST(Surface, CreationRefusesBadSizes) {
  EXPECT_EQ(CreateSurface(0, 5, SurfaceColour), nullptr);
  EXPECT_EQ(CreateSurface(5, -1, SurfaceColour), nullptr);
  // One more than the largest allowed side, with a height that is fine, so the width alone is
  // refused.
  EXPECT_EQ(CreateSurface(kMaxSurfaceSide + 1, 1, SurfaceColour), nullptr);
  SurfacePtr s(CreateSurface(3, 2, SurfaceMono));
  ASSERT_TRUE(s);
  // A new surface starts out black all over, which many of the tests below rely on.
  EXPECT_EQ(s->Pixels, std::vector<uint32_t>(6, kPixelBlack));
  // Writing to a mask rounds to black or white, so this light grey is stored as white.
  SetSurfacePixel(s.get(), 1, 1, 0xC0C0C0);
  SetSurfacePixel(s.get(), 9, 9, 0xFFFFFF);  // outside: ignored
  EXPECT_EQ(SurfacePixel(s.get(), 1, 1), kPixelWhite);
}

TEST(Surface, DibDecodes) {
  // 2 x 2, 24 bits, bottom-up: rows padded to 8 bytes.
  std::vector<uint8_t> dib(40 + 16, 0);
  // Writes a value into the header with its lowest byte first, whatever the machine's own byte
  // order.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  dib[12] = 1;
  dib[14] = 24;
  const uint8_t bottom[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};  // blue, green, red
  const uint8_t top[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
  std::copy(bottom, bottom + 6, dib.begin() + 40);
  // The second stored row starts at 48, which is 40 for the header plus one padded row of 8 bytes.
  std::copy(top, top + 6, dib.begin() + 48);
  SurfacePtr s(CreateSurfaceFromDib(dib.data(), dib.size()));
  ASSERT_TRUE(s);
  // The surface keeps its top row first, so the row stored last comes out first. Its bytes 10 20
  // 30 are blue, green and red and make the pixel 0x302010.
  EXPECT_EQ(Pixels(s.get()), (std::vector<uint32_t>{0x302010, 0x605040, 0x030201, 0x060504}));
  // One byte short of the pixels: refused.
  EXPECT_EQ(CreateSurfaceFromDib(dib.data(), dib.size() - 1), nullptr);
  // At 24 bits per pixel, the bits in such a row no longer fit in 32 bits. The size check must not
  // wrap round to a small number and accept the data.
  put32(4, 0x7FFFFFFF);  // absurd width
  EXPECT_EQ(CreateSurfaceFromDib(dib.data(), dib.size()), nullptr);
}

// A little-endian byte writer for bitmap fixtures.
struct Bytes {
  std::vector<uint8_t> B;
  Bytes& U16(uint16_t v) {
    B.push_back(static_cast<uint8_t>(v));
    B.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  // The low half goes first. The chained calls run in that order, which keeps the bytes
  // little-endian.
  Bytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
  Bytes& Raw(std::initializer_list<uint8_t> v) {
    B.insert(B.end(), v);
    return *this;
  }
};

// Writes the 40-byte bitmap header. A negative height means that the top row is stored first. The
// image size stays 0, so the reader has to work it out from width, height and depth; `used` is the
// number of colour table entries.
Bytes InfoHeader(int32_t w, int32_t h, uint16_t bits, uint32_t compression, uint32_t used) {
  Bytes b;
  b.U32(40).U32(static_cast<uint32_t>(w)).U32(static_cast<uint32_t>(h)).U16(1).U16(bits).U32(compression);
  b.U32(0).U32(0).U32(0).U32(used).U32(0);
  return b;
}

TEST(Surface, BitmapFilesAndDepths) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Data;
    std::vector<uint32_t> Expected;
  };
  std::vector<Case> cases;
  {
    // 8 bits, two table entries, bottom-up, 3 x 2: rows padded to 4 bytes.
    Bytes b = InfoHeader(3, 2, 8, 0, 2);
    // Table entries are blue, green, red and a spare byte, so index 0 is 0x302010 and index 1 is
    // white.
    b.Raw({0x10, 0x20, 0x30, 0, 0xFF, 0xFF, 0xFF, 0});
    // Three indexes and one padding byte per row. The second row, 0 0 1, is the top one and gives
    // the first three expected pixels.
    b.Raw({1, 0, 1, 0}).Raw({0, 0, 1, 0});
    // The first stored row is the bottom one.
    cases.push_back({"8-bit", b.B, {0x302010, 0x302010, 0xFFFFFF, 0xFFFFFF, 0x302010, 0xFFFFFF}});
  }
  {
    // 4 bits, top-down, index 2 beyond a 2-entry table reads black.
    Bytes b = InfoHeader(3, -1, 4, 0, 2);
    b.Raw({0, 0, 0xFF, 0, 0, 0xFF, 0, 0});
    // Each byte holds two pixels, the high half first: 0, 1, then 2. The last half byte lies
    // beyond the width of 3 and is ignored.
    b.Raw({0x01, 0x20, 0, 0});
    cases.push_back({"4-bit", b.B, {0xFF0000, 0x00FF00, 0x000000}});
  }
  {
    // 32 bits with colour masks (red in the low byte).
    Bytes b = InfoHeader(1, 1, 32, 3, 0);
    // The three masks follow the header directly. Red is taken from the lowest byte, so the bytes
    // 11 22 33 give 0x112233; without the masks, blue would be read there.
    b.U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000);
    b.Raw({0x11, 0x22, 0x33, 0x00});
    cases.push_back({"32-bit masks", b.B, {0x112233}});
  }
  {
    // A bitmap file: "BM" header whose offset skips a gap before the pixels.
    Bytes info = InfoHeader(1, 1, 24, 0, 0);
    Bytes f;
    // The offset is 58: 14 bytes of file header, 40 of bitmap header and a gap of 4. The file size
    // field is left at 0, and the file must still load.
    f.Raw({'B', 'M'}).U32(0).U32(0).U32(14 + 40 + 4);
    f.B.insert(f.B.end(), info.B.begin(), info.B.end());
    // If the offset were ignored, the 0xEE bytes would be read as the pixel.
    f.Raw({0xEE, 0xEE, 0xEE, 0xEE}).Raw({0x03, 0x02, 0x01, 0x00});
    cases.push_back({"bmp file", f.B, {0x010203}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SurfacePtr s(CreateSurfaceFromDib(c.Data.data(), c.Data.size()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Pixels, c.Expected);
    // Every cut short of the whole fails cleanly.
    for (size_t n = 0; n < c.Data.size(); ++n) EXPECT_EQ(CreateSurfaceFromDib(c.Data.data(), n), nullptr) << n;
  }
  // Compressed images and odd depths are refused.
  Bytes rle = InfoHeader(1, 1, 8, 1, 0);
  // Adds room for 256 table entries of 4 bytes and one padded row, so the data is long enough and
  // only the compression can be the reason for the refusal.
  rle.B.resize(rle.B.size() + 1024 + 4);
  EXPECT_EQ(CreateSurfaceFromDib(rle.B.data(), rle.B.size()), nullptr);
  Bytes odd = InfoHeader(1, 1, 16, 0, 0);
  // One pixel of 16 bits padded to a 4-byte row: nothing is missing, so the depth itself is
  // refused.
  odd.B.resize(odd.B.size() + 4);
  EXPECT_EQ(CreateSurfaceFromDib(odd.B.data(), odd.B.size()), nullptr);
}

TEST(Surface, MonochromeDibGivesMask) {
  // The header, two table entries of 4 bytes and one row padded to 4 bytes. Entry 0 stays black
  // from the zero fill.
  std::vector<uint8_t> dib(40 + 8 + 4, 0);
  dib[0] = 40;
  dib[4] = 3;
  dib[8] = 0xFF;  // height -1: top-down
  dib[9] = dib[10] = dib[11] = 0xFF;
  dib[12] = 1;
  dib[14] = 1;
  dib[44] = dib[45] = dib[46] = 0xFF;  // entry 1 white
  // The highest bit is the leftmost pixel; bits after the third lie beyond the width.
  dib[48] = 0xA0;                      // 1 0 1
  SurfacePtr s(CreateSurfaceFromDib(dib.data(), dib.size()));
  ASSERT_TRUE(s);
  // One bit per pixel makes a mask and not a colour surface, so later transfers treat it as one.
  EXPECT_EQ(s->Kind, SurfaceMono);
  EXPECT_EQ(Pixels(s.get()), (std::vector<uint32_t>{kPixelWhite, kPixelBlack, kPixelWhite}));
}

struct RopCase {
  uint32_t Rop;
  std::vector<uint32_t> Expected;
};

TEST(RasterOps, EachOperationOnFixture) {
  // Each row lists the four pixels of the 2 x 2 result. The third is the most telling: destination
  // 0x123456, source 0x0F0F0F, pattern 0xFF0000. RopSourceErase, for example, is the source AND
  // the inverted destination: 0x0F0F0F & 0xEDCBA9 = 0x0D0B09. Results stay within 24 bits even
  // when an operation inverts.
  const std::vector<RopCase> cases = {
      {RopSourceCopy, {0xFFFFFF, 0x00FF00, 0x0F0F0F, 0x000000}},
      {RopSourceAnd, {0x000000, 0x00FF00, 0x020406, 0x000000}},
      {RopSourcePaint, {0xFFFFFF, 0xFFFFFF, 0x1F3F5F, 0xF0F0F0}},
      {RopSourceInvert, {0xFFFFFF, 0xFF00FF, 0x1D3B59, 0xF0F0F0}},
      {RopSourceErase, {0xFFFFFF, 0x000000, 0x0D0B09, 0x000000}},
      {RopNotSourceCopy, {0x000000, 0xFF00FF, 0xF0F0F0, 0xFFFFFF}},
      {RopNotSourceErase, {0x000000, 0x000000, 0xE0C0A0, 0x0F0F0F}},
      {RopMergePaint, {0x000000, 0xFFFFFF, 0xF2F4F6, 0xFFFFFF}},
      {RopPatternCopy, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}},
      {RopPatternInvert, {0xFF0000, 0x00FFFF, 0xED3456, 0x0FF0F0}},
      {RopDestInvert, {0xFFFFFF, 0x000000, 0xEDCBA9, 0x0F0F0F}},
      {RopBlackness, {0x000000, 0x000000, 0x000000, 0x000000}},
      {RopWhiteness, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
      {0xB8074A, {0x000000, 0xFFFF00, 0xF20406, 0xFF0000}},  // any ternary code: (S & D) | (~S & P)
  };
  BrushPtr red(CreateSolidBrush(MakeColour(255, 0, 0)));
  for (const RopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Rop);
    // Both surfaces are made anew for each operation, so no result feeds into the next one.
    SurfacePtr dst = MakeSurface(2, 2, {0x000000, 0xFFFFFF, 0x123456, 0xF0F0F0});
    SurfacePtr src = MakeSurface(2, 2, {0xFFFFFF, 0x00FF00, 0x0F0F0F, 0x000000});
    ContextPtr d = ContextOn(dst.get()), s = ContextOn(src.get());
    SelectBrush(d.get(), red.get());
    ASSERT_TRUE(BlockTransfer(d.get(), 0, 0, 2, 2, s.get(), 0, 0, c.Rop));
    EXPECT_EQ(Pixels(dst.get()), c.Expected);
  }
}

TEST(RasterOps, MonochromeToColourIsBlackAndWhite) {
  // Whatever the text and background colours: black gives 0, white 0xFFFFFF.
  SurfacePtr mask = MakeSurface(2, 1, {kPixelBlack, kPixelWhite}, SurfaceMono);
  SurfacePtr dst = MakeSurface(2, 1, {0x123456, 0x123456});
  ContextPtr m = ContextOn(mask.get()), d = ContextOn(dst.get());
  // Red and blue are set only to show that they have no effect: neither may appear in the result.
  SetTextColour(d.get(), MakeColour(255, 0, 0));
  SetBackColour(d.get(), MakeColour(0, 0, 255));
  BlockTransfer(d.get(), 0, 0, 2, 1, m.get(), 0, 0, RopSourceCopy);
  EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
  // AND with the mask keeps the destination where the mask is white.
  FillSurface(dst.get(), 0x123456);
  BlockTransfer(d.get(), 0, 0, 2, 1, m.get(), 0, 0, RopSourceAnd);
  EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{0x000000, 0x123456}));
}

TEST(RasterOps, ColourToMonochromeByBackgroundColour) {
  SurfacePtr src = MakeSurface(3, 1, {0x00FF00, 0x123456, 0xFFFFFF});
  SurfacePtr mask(CreateSurface(3, 1, SurfaceMono));
  ContextPtr s = ContextOn(src.get()), m = ContextOn(mask.get());
  // The background colour that counts is the one of the source context. Pixels equal to it become
  // white and the others black, so even the white source pixel turns black in the mask.
  SetBackColour(s.get(), MakeColour(0, 255, 0));
  BlockTransfer(m.get(), 0, 0, 3, 1, s.get(), 0, 0, RopSourceCopy);
  EXPECT_EQ(Pixels(mask.get()), (std::vector<uint32_t>{kPixelWhite, kPixelBlack, kPixelBlack}));
  // Inverting a mask stays a mask.
  SurfacePtr inv(CreateSurface(3, 1, SurfaceMono));
  ContextPtr i = ContextOn(inv.get());
  BlockTransfer(i.get(), 0, 0, 3, 1, m.get(), 0, 0, RopNotSourceCopy);
  EXPECT_EQ(Pixels(inv.get()), (std::vector<uint32_t>{kPixelBlack, kPixelWhite, kPixelWhite}));
}

TEST(RasterOps, SourceNeededButMissing) {
  SurfacePtr dst(CreateSurface(2, 2, SurfaceColour));
  ContextPtr d = ContextOn(dst.get());
  // A context in which no surface has been selected; it must be refused both as source and as
  // destination.
  ContextPtr empty(CreateMemoryContext());
  EXPECT_FALSE(BlockTransfer(d.get(), 0, 0, 2, 2, nullptr, 0, 0, RopSourceCopy));
  EXPECT_FALSE(BlockTransfer(d.get(), 0, 0, 2, 2, empty.get(), 0, 0, RopSourceCopy));
  EXPECT_FALSE(BlockTransfer(empty.get(), 0, 0, 2, 2, d.get(), 0, 0, RopSourceCopy));
  // Whiteness uses neither source nor pattern, so it works where the copies above were refused.
  EXPECT_TRUE(PatternFill(d.get(), 0, 0, 2, 2, RopWhiteness));
  EXPECT_EQ(Pixels(dst.get()), std::vector<uint32_t>(4, kPixelWhite));
}

// Source 3 x 3 with values 1..9; destination 3 x 3 of zeros.
struct ClipCase {
  int X, Y, W, H, SrcX, SrcY;
  std::vector<uint32_t> Expected;
};

TEST(Clipping, TransfersRunningPastEitherSurface) {
  // What does not fit is cut on both sides at once, so the remaining pixels stay in step. In the
  // second case the target starts at (-1, -1): pixel (0, 0) therefore gets source (1, 1), which is
  // 5. In the fourth, source (0, 0) lands on (2, 1).
  const std::vector<ClipCase> cases = {
      // target past the right and bottom edges
      {1, 1, 3, 3, 0, 0, {0, 0, 0, 0, 1, 2, 0, 4, 5}},
      // target starting left of and above the surface
      {-1, -1, 3, 3, 0, 0, {5, 6, 0, 8, 9, 0, 0, 0, 0}},
      // source running past its right and bottom edges
      {0, 0, 3, 3, 1, 1, {5, 6, 0, 8, 9, 0, 0, 0, 0}},
      // source starting left of and above its surface
      {0, 0, 3, 3, -2, -1, {0, 0, 0, 0, 0, 1, 0, 0, 4}},
      // entirely outside
      {5, 5, 2, 2, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, 0, 2, 2, 7, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " from " << c.SrcX << "," << c.SrcY);
    SurfacePtr src = MakeSurface(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    SurfacePtr dst(CreateSurface(3, 3, SurfaceColour));
    ContextPtr s = ContextOn(src.get()), d = ContextOn(dst.get());
    // Cutting a transfer down to nothing still counts as success; the last two cases move no pixel
    // and return true.
    EXPECT_TRUE(BlockTransfer(d.get(), c.X, c.Y, c.W, c.H, s.get(), c.SrcX, c.SrcY, RopSourceCopy));
    EXPECT_EQ(Pixels(dst.get()), c.Expected);
  }
}

TEST(Clipping, AreaContextAndClipRectangle) {
  // A 4 x 3 "screen" with a 2 x 2 window area at (1, 1).
  SurfacePtr screen(CreateSurface(4, 3, SurfaceColour));
  // MakeRect takes a position and a size, while Rect holds the four edges. Inside the context the
  // area starts at (0, 0), so its clip box is 0, 0, 2, 2.
  ContextPtr win(CreateAreaContext(screen.get(), MakeRect(1, 1, 2, 2)));
  EXPECT_TRUE(RectEqual(ContextClipBox(win.get()), Rect{0, 0, 2, 2}));
  // Far larger than the area on purpose: only the four screen pixels that belong to it may change.
  FillRectangleColour(win.get(), Rect{-5, -5, 10, 10}, MakeColour(0, 0, 255));
  EXPECT_EQ(Pixels(screen.get()), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0}));
  EXPECT_EQ(GetPixelColour(win.get(), 0, 0), MakeColour(0, 0, 255));
  EXPECT_EQ(GetPixelColour(win.get(), 2, 0), kInvalidColour);  // outside the area
  EXPECT_EQ(SelectSurface(win.get(), nullptr), nullptr);       // bound: no change
  EXPECT_EQ(SelectedSurface(win.get()), screen.get());

  // The clip rectangle narrows further; clearing it restores the area.
  Rect one{1, 0, 2, 1};
  SetClipRect(win.get(), &one);
  FillRectangleColour(win.get(), Rect{0, 0, 2, 2}, MakeColour(255, 0, 0));
  EXPECT_EQ(SurfacePixel(screen.get(), 2, 1), 0xFF0000u);
  EXPECT_EQ(SurfacePixel(screen.get(), 1, 1), 0x0000FFu);
  SetClipRect(win.get(), nullptr);
  EXPECT_TRUE(RectEqual(ContextClipBox(win.get()), Rect{0, 0, 2, 2}));

  // A window area as a source reads only inside the area.
  SurfacePtr out(CreateSurface(3, 1, SurfaceColour));
  ContextPtr o = ContextOn(out.get());
  BlockTransfer(o.get(), 0, 0, 3, 1, win.get(), 0, 0, RopSourceCopy);
  EXPECT_EQ(Pixels(out.get()), (std::vector<uint32_t>{0x0000FF, 0xFF0000, 0}));
}

TEST(Clipping, OverlappingTransferWithinOneSurface) {
  SurfacePtr s = MakeSurface(4, 1, {1, 2, 3, 4});
  ContextPtr dc = ContextOn(s.get());
  // Source and target overlap with the target on the right. Copying in place from the left would
  // spread the 1 over the whole row, so the result must be as if the source had been read first.
  BlockTransfer(dc.get(), 1, 0, 3, 1, dc.get(), 0, 0, RopSourceCopy);
  EXPECT_EQ(Pixels(s.get()), (std::vector<uint32_t>{1, 1, 2, 3}));
  Rect uncovered;
  // Moves the row one column left. The column left uncovered is reported to the caller but not
  // cleared, so the old 3 remains there.
  ScrollArea(dc.get(), -1, 0, Rect{0, 0, 4, 1}, nullptr, &uncovered);
  EXPECT_EQ(Pixels(s.get()), (std::vector<uint32_t>{1, 2, 3, 3}));
  EXPECT_TRUE(RectEqual(uncovered, Rect{3, 0, 4, 1}));
}

TEST(Stretch, NearestNeighbourUpDownAndMirrored) {
  SurfacePtr src = MakeSurface(2, 2, {1, 2, 3, 4});
  ContextPtr s = ContextOn(src.get());
  {
    SurfacePtr dst(CreateSurface(4, 2, SurfaceColour));
    ContextPtr d = ContextOn(dst.get());
    StretchTransfer(d.get(), 0, 0, 4, 2, s.get(), 0, 0, 2, 2, RopSourceCopy);
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  }
  {
    // A 16 x 20 tile squeezed to 16 x 1 samples its middle row (centre sampling).
    SurfacePtr tall(CreateSurface(1, 4, SurfaceColour));
    for (int y = 0; y < 4; ++y) tall->Pixels[y] = 10 + y;
    ContextPtr t = ContextOn(tall.get());
    SurfacePtr dst(CreateSurface(1, 2, SurfaceColour));
    ContextPtr d = ContextOn(dst.get());
    // Each target row samples the source at its centre: row 0 at (0 + 0.5) * 4 / 2 = 1 and row 1
    // at 3, which gives 11 and 13. Sampling at the upper edge would give 10 and 12.
    StretchTransfer(d.get(), 0, 0, 1, 2, t.get(), 0, 0, 1, 4, RopSourceCopy);
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{11, 13}));
  }
  {
    SurfacePtr dst(CreateSurface(2, 2, SurfaceColour));
    ContextPtr d = ContextOn(dst.get());
    // A negative width runs left from x 2, so it covers columns 1 and 0 and mirrors each row.
    StretchTransfer(d.get(), 2, 0, -2, 2, s.get(), 0, 0, 2, 2, RopSourceCopy);
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{2, 1, 4, 3}));
  }
  {
    // Past the destination's edge, and a source rectangle past its surface:
    // columns without a source keep their pixels.
    SurfacePtr dst = MakeSurface(3, 1, {9, 9, 9});
    ContextPtr d = ContextOn(dst.get());
    StretchTransfer(d.get(), -2, 0, 6, 1, s.get(), 1, 0, 3, 1, RopSourceCopy);
    // Columns -2..3 sample source x 1,1,2,2,3,3: only x 1 exists.
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{9, 9, 9}));
    // One to one from source row 1. The source has no third column, so the last pixel keeps its 9.
    StretchTransfer(d.get(), 0, 0, 3, 1, s.get(), 0, 1, 3, 1, RopSourceCopy);
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{3, 4, 9}));
  }
}

TEST(Shapes, RectangleOutlineAndFill) {
  SurfacePtr s(CreateSurface(4, 4, SurfaceColour));
  ContextPtr dc = ContextOn(s.get());
  BrushPtr blue(CreateSolidBrush(MakeColour(0, 0, 255)));
  SelectBrush(dc.get(), blue.get());
  // The right and bottom edges are not included: the outline uses columns 0 to 3 and rows 0 to 2,
  // and the inside is just two pixels.
  DrawRectangle(dc.get(), 0, 0, 4, 3);  // black pen, blue inside
  // The black outline has the same value as the untouched last row, so the blue pixels are what
  // shows the outline's inner edge.
  const uint32_t W = 0, B = 0x0000FF;
  EXPECT_EQ(Pixels(s.get()), (std::vector<uint32_t>{W, W, W, W, W, B, B, W, W, W, W, W, 0, 0, 0, 0}));
  FillSurface(s.get(), 0x777777);
  SelectPen(dc.get(), GetStockPen(StockNullPen));
  SelectBrush(dc.get(), GetStockBrush(StockWhiteBrush));
  // Without a pen only the inside is filled, and pixel (3, 3) lies on the excluded corner and
  // keeps its grey.
  DrawRectangle(dc.get(), 1, 1, 3, 3);
  EXPECT_EQ(SurfacePixel(s.get(), 1, 1), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 0, 0), 0x777777u);
  EXPECT_EQ(SurfacePixel(s.get(), 3, 3), 0x777777u);
}

TEST(Shapes, LinesLeaveOutTheEndPointAndXorUndoes) {
  SurfacePtr s(CreateSurface(5, 3, SurfaceColour));
  ContextPtr dc = ContextOn(s.get());
  SelectPen(dc.get(), GetStockPen(StockWhitePen));
  MoveTo(dc.get(), 0, 1);
  LineTo(dc.get(), 4, 1);
  EXPECT_EQ(SurfacePixel(s.get(), 3, 1), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 4, 1), kPixelBlack);
  // The pen moves to the end point although that pixel is not painted. A following line starts
  // there, so joined lines paint the shared point once, which matters for XOR.
  EXPECT_EQ(dc->PenX, 4);

  // A 2-pixel grey XOR outline drawn twice leaves nothing behind.
  FillSurface(s.get(), 0x123456);
  PenPtr grey(CreatePen(PenSolid, 2, MakeColour(128, 128, 128)));
  SelectPen(dc.get(), grey.get());
  SetLineMode(dc.get(), LineXor);
  // The first point is repeated at the end to close the outline; the shape does not close by
  // itself in this call.
  const Point outline[5] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}};
  DrawPolyline(dc.get(), outline, 5);
  // The pixel must be flipped exactly once; being painted twice within one outline would cancel
  // out and leave 0x123456.
  EXPECT_EQ(SurfacePixel(s.get(), 2, 0), 0x123456u ^ 0x808080u);
  DrawPolyline(dc.get(), outline, 5);
  EXPECT_EQ(Pixels(s.get()), std::vector<uint32_t>(15, 0x123456));
}

TEST(Shapes, EllipseAndPolygonStayInsideTheirBox) {
  SurfacePtr s(CreateSurface(10, 10, SurfaceColour));
  ContextPtr dc = ContextOn(s.get());
  SelectPen(dc.get(), GetStockPen(StockNullPen));
  SelectBrush(dc.get(), GetStockBrush(StockWhiteBrush));
  DrawEllipse(dc.get(), 0, 0, 10, 10);
  EXPECT_EQ(SurfacePixel(s.get(), 5, 5), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 0, 0), kPixelBlack);  // corners stay out
  EXPECT_EQ(SurfacePixel(s.get(), 9, 9), kPixelBlack);
  // The ellipse touches the middle of the box's left and right sides; column 9 is the last inside
  // a box that ends at 10.
  EXPECT_EQ(SurfacePixel(s.get(), 0, 5), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 9, 4), kPixelWhite);

  FillSurface(s.get(), 0);
  // The slanted side runs along x + y = 10. Pixel (8, 0) lies inside it, (8, 8) far outside. The
  // corners at 10 are already off the surface.
  const Point tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  DrawPolygon(dc.get(), tri, 3);
  EXPECT_EQ(SurfacePixel(s.get(), 1, 1), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 8, 0), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 8, 8), kPixelBlack);
}

TEST(Shapes, FocusRectTwiceRestores) {
  SurfacePtr s(CreateSurface(4, 4, SurfaceColour));
  ContextPtr dc = ContextOn(s.get());
  DrawFocusRect(dc.get(), Rect{0, 0, 4, 4});
  // The frame is dotted: every other pixel is inverted, so (0, 0) changes and its neighbour does
  // not. Drawing the same frame again inverts the same pixels back.
  EXPECT_EQ(SurfacePixel(s.get(), 0, 0), kPixelWhite);
  EXPECT_EQ(SurfacePixel(s.get(), 1, 0), kPixelBlack);
  EXPECT_EQ(SurfacePixel(s.get(), 1, 1), kPixelBlack);  // inside untouched
  DrawFocusRect(dc.get(), Rect{0, 0, 4, 4});
  EXPECT_EQ(Pixels(s.get()), std::vector<uint32_t>(16, 0));
}

TEST(Shapes, EdgeAndPixelsOnMasks) {
  SurfacePtr s(CreateSurface(4, 4, SurfaceColour));
  ContextPtr dc = ContextOn(s.get());
  Rect inner = DrawEdge3D(dc.get(), Rect{0, 0, 4, 4}, EdgeSunken);
  // The edge takes two pixels from each side, so a 4 x 4 box has an empty inside.
  EXPECT_TRUE(RectEqual(inner, Rect{2, 2, 2, 2}));
  // Sunken means shadow at the top left and highlight at the bottom right.
  EXPECT_EQ(PixelToColour(SurfacePixel(s.get(), 0, 0)), GetSystemColour(SysButtonShadow));
  EXPECT_EQ(PixelToColour(SurfacePixel(s.get(), 3, 3)), GetSystemColour(SysButtonHighlight));

  SurfacePtr mask(CreateSurface(2, 1, SurfaceMono));
  ContextPtr m = ContextOn(mask.get());
  // Returns the colour that was stored and not the one asked for: on a mask the light grey becomes
  // white.
  EXPECT_EQ(SetPixelColour(m.get(), 0, 0, MakeColour(200, 200, 200)), 0xFFFFFFu);
  EXPECT_EQ(GetPixelColour(m.get(), 1, 0), 0u);
  EXPECT_EQ(GetPixelColour(m.get(), 2, 0), kInvalidColour);
  // Takes its kind from the selected surface, here a mask. The result is a plain pointer that the
  // caller owns, so it is deleted by hand below.
  Surface* made = CreateCompatibleSurface(m.get(), 3, 3);
  EXPECT_EQ(made->Kind, SurfaceMono);
  DeleteSurface(made);
  ContextPtr empty(CreateMemoryContext());
  // With no surface selected there is no kind to copy, and a colour surface is made.
  SurfacePtr colour(CreateCompatibleSurface(empty.get(), 3, 3));
  EXPECT_EQ(colour->Kind, SurfaceColour);
}

}  // namespace

namespace {

TEST(Clipping, ExtremeCoordinatesStayBounded) {
  SurfacePtr s(CreateSurface(8, 8, SurfaceColour));
  SurfacePtr src(CreateSurface(8, 8, SurfaceColour));
  FillSurface(src.get(), 0x010101);
  ContextPtr dc(CreateMemoryContext()), sc(CreateMemoryContext());
  SelectSurface(dc.get(), s.get());
  SelectSurface(sc.get(), src.get());
  // Fits in an int, but twice the value does not. Adding a position and a size, or taking the
  // distance between -big and big, therefore has to be done in a wider type.
  const int big = 2000000000;
  EXPECT_TRUE(BlockTransfer(dc.get(), -big, -big, big, big, sc.get(), big, -big, RopSourceCopy));
  // The size is far beyond both surfaces; the transfer must be cut to the 8 x 8 pixels they share,
  // the last of which is checked.
  EXPECT_TRUE(BlockTransfer(dc.get(), 0, 0, big, big, sc.get(), 0, 0, RopSourceCopy));
  EXPECT_EQ(SurfacePixel(s.get(), 7, 7), 0x010101u);
  EXPECT_TRUE(StretchTransfer(dc.get(), -big, 0, big, 8, sc.get(), 0, 0, -big, 8, RopSourceCopy));
  FillRectangleColour(dc.get(), Rect{-big, -big, big, big}, MakeColour(0, 0, 9));
  EXPECT_EQ(SurfacePixel(s.get(), 3, 3), 0x000009u);
  SelectPen(dc.get(), GetStockPen(StockWhitePen));
  MoveTo(dc.get(), -big, 4);
  // This line is four billion pixels long. It has to be cut to the surface and still pass through
  // row 4.
  LineTo(dc.get(), big, 4);
  EXPECT_EQ(SurfacePixel(s.get(), 5, 4), kPixelWhite);
  // This ellipse, the polygon and the text have no expected pixels; they only have to return in
  // reasonable time without a crash.
  DrawEllipse(dc.get(), -big, -big, big, big);
  const Point far[3] = {{-big, -big}, {big, 0}, {0, big}};
  DrawPolygon(dc.get(), far, 3);
  DrawTextLine(dc.get(), -big, big, u"far away");
  Rect r{-big, -big, big, big};
  // A clip rectangle can only narrow the drawing area: one that is larger than the surface leaves
  // the full 8 x 8.
  SetClipRect(dc.get(), &r);
  EXPECT_TRUE(RectEqual(ContextClipBox(dc.get()), Rect{0, 0, 8, 8}));
}

}  // namespace
