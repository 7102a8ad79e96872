// Drawing speed: a full-screen copy, a masked tile-sized transfer as the tile
// composition does it, a stretched tile and a line of text.
#include <benchmark/benchmark.h>

#include "platform/draw.h"
#include "platform/font.h"

namespace {

// Each benchmark here builds its own Board, a pair of 240 x 320 colour surfaces with a memory
// context selected onto each, and does so before the state loop so that only drawing is timed. The
// loops write to the destination surface, and DoNotOptimize on its pixel pointer keeps the
// compiler from dropping that work. The source holds a scattered pattern, so copies move varied
// pixels.
struct Board {
  // The surfaces are declared before the contexts, so the contexts are destroyed first, while the
  // surfaces selected into them still exist.
  SurfacePtr Src{CreateSurface(240, 320, SurfaceColour)};
  SurfacePtr Dst{CreateSurface(240, 320, SurfaceColour)};
  ContextPtr S{CreateMemoryContext()};
  ContextPtr D{CreateMemoryContext()};
  Board() {
    // Multiplying scatters neighbouring indexes over the 24 colour bits: pixel 0 is 0 and pixel 1
    // is 0x9E3779B1 masked to 0x3779B1.
    for (size_t i = 0; i < Src->Pixels.size(); ++i) Src->Pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    SelectSurface(S.get(), Src.get());
    SelectSurface(D.get(), Dst.get());
  }
};

void BM_FullScreenCopy(benchmark::State& state) {
  Board b;
  for (auto _ : state) {
    BlockTransfer(b.D.get(), 0, 0, 240, 320, b.S.get(), 0, 0, RopSourceCopy);
    benchmark::DoNotOptimize(b.Dst->Pixels.data());
  }
  // An item is a pixel, 76800 for each pass, so the reported rate is pixels per second.
  state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(BM_FullScreenCopy);

// The tile composition: inverted mask, background AND mask, face AND
// inverted mask, background OR face, then the result to the layer.
void BM_MaskedTileTransfer(benchmark::State& state) {
  Board b;
  SurfacePtr mask(CreateSurface(16, 20, SurfaceMono)), inv(CreateSurface(16, 20, SurfaceMono));
  SurfacePtr face(CreateSurface(16, 20, SurfaceColour)), result(CreateSurface(16, 20, SurfaceColour));
  SetSurfacePixel(mask.get(), 0, 0, kPixelWhite);
  SetSurfacePixel(mask.get(), 15, 19, kPixelWhite);
  ContextPtr m(CreateMemoryContext()), i(CreateMemoryContext()), f(CreateMemoryContext()), r(CreateMemoryContext());
  SelectSurface(m.get(), mask.get());
  SelectSurface(i.get(), inv.get());
  SelectSurface(f.get(), face.get());
  SelectSurface(r.get(), result.get());
  for (auto _ : state) {
    // The face is fetched again on each pass because the AND with the inverted mask further down
    // changes it in place.
    BlockTransfer(f.get(), 0, 0, 16, 20, b.S.get(), 32, 40, RopSourceCopy);
    BlockTransfer(i.get(), 0, 0, 16, 20, m.get(), 0, 0, RopNotSourceCopy);
    BlockTransfer(r.get(), 0, 0, 16, 20, b.D.get(), 50, 60, RopSourceCopy);
    BlockTransfer(r.get(), 0, 0, 16, 20, m.get(), 0, 0, RopSourceAnd);
    BlockTransfer(f.get(), 0, 0, 16, 20, i.get(), 0, 0, RopSourceAnd);
    BlockTransfer(r.get(), 0, 0, 16, 20, f.get(), 0, 0, RopSourcePaint);
    // The result returns to the spot its background came from, so later passes compose over the
    // tile already drawn there.
    BlockTransfer(b.D.get(), 50, 60, 16, 20, r.get(), 0, 0, RopSourceCopy);
    benchmark::DoNotOptimize(b.Dst->Pixels.data());
  }
}
BENCHMARK(BM_MaskedTileTransfer);

void BM_StretchTexture(benchmark::State& state) {
  Board b;
  for (auto _ : state) {
    StretchTransfer(b.D.get(), 0, 0, 240, 183, b.S.get(), 128, 60, 16, 20, RopSourceCopy);
    benchmark::DoNotOptimize(b.Dst->Pixels.data());
  }
}
BENCHMARK(BM_StretchTexture);

void BM_TextLine(benchmark::State& state) {
  Board b;
  SetBackMode(b.D.get(), BackTransparent);
  for (auto _ : state) {
    DrawTextLine(b.D.get(), 40, 251, u"# 3 / West wind, third deal");
    benchmark::DoNotOptimize(b.Dst->Pixels.data());
  }
}
BENCHMARK(BM_TextLine);

}  // namespace
