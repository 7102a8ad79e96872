// The view's drawing-surface slots: the slot table, creating, loading and
// releasing the slots' contexts and bitmaps, the tile mask, the back buffer,
// the palette bracket and the display colour count.
#include "view/dc_slots.h"

#include <cmath>

#include "view/png_loader.h"

std::array<DcSlot, kDcSlotCount> DcSlots;

// clang-format off
const std::array<DcSlotInfo, kDcSlotCount> kDcSlotTable = {{
    {144, 100, false, 1},    // 0 tile sheet (PNG 1, 111 or 147 by tile set)
    {240, 268, false, 0},    // 1 board layer: copy of PNG 105
    {240, 247, false, 0},    // 2 discards panel
    {112, 33, false, 148},   // 3 Ready seat plates
    {240, 268, false, 0},    // 4 clean background: copy of PNG 105
    {112, 33, false, 125},   // 5 seat plates
    {108, 28, false, 126},   // 6 wind discs
    {16, 25, false, 0},      // 7 work surface for raising a hand tile
    {16, 9, false, 115},     // 8 tile-edge strip
    {16, 9, false, 116},     // 9 tile-edge strip and claim marker
    {80, 26, false, 122},    // 10 dialog push button, normal
    {80, 26, false, 123},    // 11 dialog push button, pressed
    {16, 20, true, 0},       // 12 tile mask
    {251, 297, false, 114},  // 13 dialog art
    {0, 0, false, 0},        // 14 tile composition: face
    {0, 0, true, 0},         // 15 tile composition: inverted mask
    {0, 0, false, 0},        // 16 tile composition: result
    {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0},  // 17-40 dissolve masks
    {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0},
    {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0},
    {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0},
    {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0},
    {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0}, {16, 20, true, 0},
    {17, 16, false, 127},    // 41 small choice button, normal
    {17, 16, false, 129},    // 42 small choice button, pressed
    {0, 0, false, 0},        // 43 not used
    {0, 0, false, 0},        // 44 not used
    {0, 0, false, 0},        // 45 dialog button face, normal (controls 2023, 1000)
    {0, 0, false, 0},        // 46 dialog button face, pressed (controls 2023, 1000)
    {0, 0, false, 0},        // 47 dialog button face, normal
    {0, 0, false, 0},        // 48 dialog button face, pressed
    {195, 14, false, 150},   // 49 status line
    {64, 16, false, 117},    // 50 action button, normal
    {64, 16, false, 121},    // 51 action button, pressed
    {240, 268, false, 0},    // 52 back buffer: the client size
    {188, 207, false, 107},  // 53 compass picture
    {0, 0, false, 0},        // 54 dialog background: the dialog's client size
    {80, 26, false, 15},     // 55 picture button, normal
    {80, 26, false, 16},     // 56 picture button, disabled
    {80, 26, false, 17},     // 57 picture button, pressed
    {28, 268, false, 0},     // 58 seat column
    {0, 0, false, 0},        // 59 compass panel
    {84, 20, false, 173},    // 60 six cells of 14 x 20
}};
// clang-format on

namespace {

bool InScope(int slot, int keepMasks) { return !(keepMasks && IsDissolveMaskSlot(slot)); }

// A bitmap the size of the table's layers, of the tile sheet's kind (colour).
Surface* CompatibleWithTileSheet(int width, int height) {
  return CreateCompatibleSurface(DcSlots[TileSheet].Context, width, height);
}

}  // namespace

int CreateSlotContexts(int keepMasks) {
  for (int i = 0; i < kDcSlotCount; ++i) {
    if (!InScope(i, keepMasks) || DcSlots[i].Context) continue;
    DcSlot fresh;
    fresh.Context = CreateMemoryContext(nullptr);
    if (!fresh.Context) return 0;
    DcSlots[i] = fresh;
  }
  return 1;
}

void RestoreSlotPalettes(int keepMasks) {
  for (int i = 0; i < kDcSlotCount; ++i) {
    DcSlot& s = DcSlots[i];
    if (!InScope(i, keepMasks) || !s.Context || !s.SavedPalette) continue;
    SelectPalette(s.Context, s.SavedPalette, false);
    s.SavedPalette = nullptr;
  }
}

void ReleaseSlotBitmap(int slot) {
  if (!IsSlotNumber(slot)) return;
  DcSlot& s = DcSlots[slot];
  if (!s.Bitmap) return;
  if (s.Context) SelectSurface(s.Context, s.SavedBitmap);
  DeleteSurface(s.Bitmap);
  s.Bitmap = nullptr;
  s.SavedBitmap = nullptr;
}

void DeleteSlotBitmaps(int keepMasks) {
  for (int i = 0; i < kDcSlotCount; ++i)
    if (InScope(i, keepMasks) && DcSlots[i].Context) ReleaseSlotBitmap(i);
}

void DeleteSlotContexts(int keepMasks) {
  for (int i = 0; i < kDcSlotCount; ++i) {
    DcSlot& s = DcSlots[i];
    if (!InScope(i, keepMasks) || !s.Context) continue;
    // A bitmap still held is released with its context, never left behind.
    ReleaseSlotBitmap(i);
    DeleteContext(s.Context);
    s = DcSlot{};
  }
}

void ReleaseAllSlots() {
  RestoreSlotPalettes(0);
  DeleteSlotBitmaps(0);
  DeleteSlotContexts(0);
}

bool SetSlotBitmap(int slot, Surface* bitmap) {
  if (!IsSlotNumber(slot) || !DcSlots[slot].Context || !bitmap) {
    DeleteSurface(bitmap);
    return false;
  }
  DcSlot& s = DcSlots[slot];
  ReleaseSlotBitmap(slot);
  // The context's own palette is kept; a reload, which finds ThemePalette
  // already selected, does not overwrite it.
  Palette* previous = SelectPalette(s.Context, Palettes.ThemePalette, false);
  if (!s.SavedPalette && previous != Palettes.ThemePalette) s.SavedPalette = previous;
  s.SavedBitmap = SelectSurface(s.Context, bitmap);
  s.Bitmap = bitmap;
  return true;
}

int LoadSlotBitmap(const ResourceModule* themeModule, int slot, uint32_t pngId) {
  if (!IsSlotNumber(slot) || !DcSlots[slot].Context) return 0;
  ReleaseSlotBitmap(slot);
  Surface* bitmap = LoadPngBitmap(themeModule, pngId);
  if (!bitmap) return 0;
  return SetSlotBitmap(slot, bitmap) ? 1 : 0;
}

int CreateBackgroundBuffers(const ResourceModule* themeModule) {
  if (!DcSlots[BoardLayer].Context || !DcSlots[CleanBackground].Context) return 0;
  for (int slot : {BoardLayer, CleanBackground}) {
    DcSlot& s = DcSlots[slot];
    if (s.SavedPalette) {
      SelectPalette(s.Context, s.SavedPalette, false);
      s.SavedPalette = nullptr;
    }
    ReleaseSlotBitmap(slot);
  }
  // The table picture in a temporary context under ThemePalette.
  SurfacePtr picture(LoadPngBitmap(themeModule, kTablePictureImage));
  if (!picture) return 0;
  ContextPtr temp(CreateMemoryContext(nullptr));
  if (!temp) return 0;
  SelectPalette(temp.get(), Palettes.ThemePalette, false);
  SelectSurface(temp.get(), picture.get());
  for (int slot : {BoardLayer, CleanBackground}) {
    if (!SetSlotBitmap(slot, CompatibleWithTileSheet(kTableWidth, kTableHeight))) return 0;
    BlockTransfer(DcSlots[slot].Context, 0, 0, kTableWidth, kTableHeight, temp.get(), 0, 0, RopSourceCopy);
  }
  SelectSurface(temp.get(), nullptr);
  return 1;
}

int CreateWorkSurface() {
  if (!DcSlots[WorkSurfaceSlot].Context) return 0;
  Surface* bitmap = CompatibleWithTileSheet(kTileCellWidth, kTileCellHeight + 5);
  return bitmap && SetSlotBitmap(WorkSurfaceSlot, bitmap) ? 1 : 0;
}

int CreateTileMask() {
  DcSlot& s = DcSlots[TileMask];
  if (!s.Context) return 0;
  ReleaseSlotBitmap(TileMask);
  Surface* mask = CreateSurface(kTileCellWidth, kTileCellHeight, SurfaceMono);
  if (!mask) return 0;
  s.SavedBitmap = SelectSurface(s.Context, mask);
  s.Bitmap = mask;
  PatternFill(s.Context, 0, 0, kTileCellWidth, kTileCellHeight, RopBlackness);
  const ColourRef white = MakeColour(255, 255, 255);
  SetPixelColour(s.Context, 0, 0, white);
  SetPixelColour(s.Context, kTileCellWidth - 1, 0, white);
  SetPixelColour(s.Context, kTileCellWidth - 1, kTileCellHeight - 1, white);
  SetPixelColour(s.Context, 0, kTileCellHeight - 1, white);
  return 1;
}

int CreateBackBuffer(int clientWidth, int clientHeight) {
  if (!DcSlots[BackBuffer].Context) return 0;
  Surface* bitmap = CompatibleWithTileSheet(clientWidth, clientHeight);
  if (!bitmap || !SetSlotBitmap(BackBuffer, bitmap)) return 0;
  PatternFill(DcSlots[BackBuffer].Context, 0, 0, clientWidth, clientHeight, RopWhiteness);
  return 1;
}

Palette* LoadThemePalette(const ResourceModule* themeModule) {
  DeleteSurface(LoadPngBitmap(themeModule, kThemePaletteImage));
  return Palettes.ThemePalette;
}

Palette* SelectPaletteRealize(DrawContext* dc, Palette* pal) {
  Palette* previous = SelectPalette(dc, pal, false);
  RealizePalette(dc);
  return previous;
}

Palette* RestorePalette(DrawContext* dc, Palette* pal) { return SelectPalette(dc, pal, false); }

double DisplayColourCount() {
  DisplayFormat f = GetDisplayFormat();
  return f.Planes * std::pow(2.0, f.BitsPerPixel);
}
