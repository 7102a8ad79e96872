// The view's off-screen drawing surfaces: the 61 slots (a drawing context and
// the bitmap it owns), their sizes and sources, the operations that create,
// load and release them, the palette bracket of colour drawing, the tile
// mask and the display colour count.
//
// Everything the table shows is composed in these slots; the window procedure
// copies the finished picture from BackBuffer. Slots 17 to 40 hold the
// dissolve masks, which a theme switch keeps ("keep masks" 1).
#pragma once

#include <array>
#include <cstdint>

#include "engine/seam_view.h"
#include "platform/draw.h"
#include "platform/resource_module.h"
#include "platform/surface.h"

struct DcSlot {
  DrawContext* Context = nullptr;  // memory context; null = not created
  Surface* Bitmap = nullptr;       // the bitmap this slot owns, selected into Context
  Surface* SavedBitmap = nullptr;  // what Context held before Bitmap; selected back before deleting it
  Palette* SavedPalette = nullptr; // what Context held before ThemePalette; null = nothing to restore
};

constexpr int kDcSlotCount = 61;
extern std::array<DcSlot, kDcSlotCount> DcSlots;

// Slot names (other slots are known by number). TileSheet, BoardLayer,
// DiscardsPanel, CleanBackground, BackBuffer, DialogBackground, SeatColumn
// and CompassPanel are the engine's names (engine/seam_view.h).
constexpr int ReadyPlatesSlot = 3;
constexpr int SeatPlatesSlot = 5;
constexpr int WindDiscsSlot = 6;
constexpr int WorkSurfaceSlot = 7;
constexpr int TileMask = 12;
constexpr int DialogArt = 13;
constexpr int FirstDissolveMask = 17;
constexpr int LastDissolveMask = 40;
constexpr int StatusArt = 49;
constexpr int CompassArt = 53;

// The tile cell and the table size the slots are made with (the layout
// of the view sets the same values for drawing).
constexpr int kTileCellWidth = 16;
constexpr int kTileCellHeight = 20;
constexpr int kTableWidth = 240;
constexpr int kTableHeight = 268;
constexpr uint32_t kTablePictureImage = 105;

// What each slot holds: size (0 when it depends on a control, a dialog or a
// call), kind, and the PNG it is loaded from (0 when it is drawn or copied).
struct DcSlotInfo {
  int Width;
  int Height;
  bool Mono;
  uint32_t PngId;
};
extern const std::array<DcSlotInfo, kDcSlotCount> kDcSlotTable;

inline bool IsDissolveMaskSlot(int slot) { return slot >= FirstDissolveMask && slot <= LastDissolveMask; }
inline bool IsSlotNumber(int slot) { return slot >= 0 && slot < kDcSlotCount; }

// --- creation and release (keepMasks 1 skips slots 17 to 40) -----------------
// A context for every slot that has none; 1, or 0 at the first failure
// (contexts already made stay).
int CreateSlotContexts(int keepMasks);
// Selects each slot's saved palette back and clears the field.
void RestoreSlotPalettes(int keepMasks);
// Selects each slot's saved bitmap back and deletes its own bitmap.
void DeleteSlotBitmaps(int keepMasks);
// Deletes each slot's context (and clears the field).
void DeleteSlotContexts(int keepMasks);
// All three for every slot, masks included: the release at exit.
void ReleaseAllSlots();

// Releases one slot's bitmap: the saved bitmap selected back, the bitmap
// deleted. Nothing when it has none.
void ReleaseSlotBitmap(int slot);
// Gives a slot a new bitmap: releases the old one, selects ThemePalette
// (keeping the context's palette in the saved-palette field) and the bitmap.
// Takes ownership; false (bitmap deleted) when the slot has no context.
bool SetSlotBitmap(int slot, Surface* bitmap);

// --- loading and building ---------------------------------------------------------
// Loads PNG `pngId` of the theme module into the slot; 1, or 0 when the slot
// has no context or the picture cannot be loaded (the slot then has no
// bitmap).
int LoadSlotBitmap(const ResourceModule* themeModule, int slot, uint32_t pngId);
// BoardLayer and CleanBackground get the table picture (PNG 105).
int CreateBackgroundBuffers(const ResourceModule* themeModule);
// Slot 7: the 16 x 25 surface for raising a hand tile.
int CreateWorkSurface();
// TileMask: a monochrome tile, black, with its four corner pixels white.
int CreateTileMask();
// BackBuffer: the main window's client size, filled white.
int CreateBackBuffer(int clientWidth, int clientHeight);
// Loads PNG 1 once (which makes ThemePalette when it is null) and returns
// ThemePalette.
Palette* LoadThemePalette(const ResourceModule* themeModule);

// --- palettes and the display --------------------------------------------------
// Selects the palette for foreground use and realizes it; returns the previous one.
Palette* SelectPaletteRealize(DrawContext* dc, Palette* pal);
// Selects the palette back without realizing; returns the one it replaced.
Palette* RestorePalette(DrawContext* dc, Palette* pal);
// Colour planes x 2 to the power of bits per pixel.
double DisplayColourCount();

// A short-lived memory context with a surface of its own (work surfaces of
// the compositions and animations); both go when the record goes.
struct WorkSurface {
  SurfacePtr Bitmap;
  ContextPtr Context;
  bool Make(int width, int height, SurfaceKind kind = SurfaceColour) {
    Bitmap.reset(CreateSurface(width < 1 ? 1 : width, height < 1 ? 1 : height, kind));
    Context.reset(CreateMemoryContext(nullptr));
    if (!Bitmap || !Context) return false;
    SelectSurface(Context.get(), Bitmap.get());
    return true;
  }
  DrawContext* dc() const { return Context.get(); }
};
