// Tile composition and the tile animations: BlitTile cuts a tile's cell out
// of the tile sheet, lets the background show through the four rounded
// corners (TileMask), and puts the result on the screen with an animation and
// into the layer that keeps the table's picture. The 24 dissolve masks of the
// fade, the pixel order they come from, and WaitWithMessages, the pause that
// every animation step makes while messages keep being dispatched.
#pragma once

#include <cstdint>

#include "engine/seam_view.h"
#include "platform/draw.h"

// Animation codes (TileAnimation).
enum TileAnimationCode : int {
  AnimateNone = 0,
  AnimateFade = 1,        // out on the table (seat column only), in inside a dialog
  AnimateFlipEdge9 = 2,   // turn over with the edge strip of slot 9
  AnimateZoomIn = 3,
  AnimateZoomOut = 4,
  AnimateSilhouette = 5,  // the mask itself as face: a black tile shape
  AnimateFlipEdge8 = 6,   // turn over with the edge strip of slot 8
  AnimateSlide = 7,       // slide to the end of the row
};

// Placements BlitTile sees (DrawTile's -1 and 3 never reach it).
enum BlitPlacement : int {
  BlitHand = 0,
  BlitExposed = 1,
  BlitDiscard = 2,
  BlitIntoContext = 4,     // a given context, with animation (dialogs)
  BlitPlain = 5,           // a given context, no animation
  BlitSeatColumn = 6,
  BlitPlainAlso = 10,
};

// Composes one tile and outputs it (see the file comment). `layer` is the
// layer (or, for placements 4, 5 and 10, the context) written to.
void BlitTile(DrawContext* layer, DrawContext* sheet, int cellX, int cellY, int x, int y, int width, int height,
              DrawContext* background, int backgroundX, int backgroundY, int placement, int animation);
// The composition alone into `target` at (0, 0): the cell with the
// background in its corners; the background is taken width + extraColumns
// wide (the extra columns show beside the tile).
void MaskedCompose(DrawContext* target, DrawContext* sheet, int cellX, int cellY, int width, int height,
                   DrawContext* background, int backgroundX, int backgroundY, int extraColumns,
                   int silhouette = 0);

// 1 when a tile at row y cannot be seen on the table because the discards
// panel (or its overlay) covers it.
int IsPlaceCovered(int y);

// The animations. `tile` holds the composed tile at (0, 0); the background is
// read from (backgroundX, backgroundY) of `background`.
void FadeTile(DrawContext* target, int x, int y, DrawContext* tile, DrawContext* background, int backgroundX,
              int backgroundY, int appear);
void FlipTile(DrawContext* tile, DrawContext* target, int x, int y, DrawContext* background, int backgroundX,
              int backgroundY, int stripSlot, int placement);
void ZoomTileIn(DrawContext* tile, DrawContext* target, int x, int y, DrawContext* background, int backgroundX,
                int backgroundY, int placement);
void ZoomTileOut(DrawContext* tile, DrawContext* target, int x, int y, DrawContext* background, int backgroundX,
                 int backgroundY, int placement);
void SlideTileToRowEnd(DrawContext* target, DrawContext* sheet, int cellX, int cellY, int x, int y,
                       DrawContext* background, int backgroundX, int backgroundY);

// Whole part, plus 1 when the fraction exceeds 0.5.
int RoundToNearest(double value);

// The fixed pixel order ("ListPixels", seeded with 4096) and the 24 masks
// built from it (mask m black at the first 13(m + 1) pixels of the order).
void ShufflePixels();
int BuildDissolveMasks();

// Called for every frame an animation shows (tests count them); null: none.
// kind: 1 fade (arg the mask), 2 turn-over, 3 zoom in, 4 zoom out, 5 slide.
using AnimationFrameHook = void (*)(int kind, int arg);
// kinds 6 (a seat-rotation step prepared) and 7 (a wind-disc scroll frame)
// come from the compass.
void SetAnimationFrameHook(AnimationFrameHook hook);
void NoteAnimationFrame(int kind, int arg);

// The table's screen: a context on the main window (null when there is none),
// and its release.
DrawContext* AcquireTableScreen();
void ReleaseTableScreen(DrawContext* dc);
