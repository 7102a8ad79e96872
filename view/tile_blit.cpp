// Tile composition, the tile animations, the dissolve masks and the timed
// wait. Frames are composed off-screen and copied as one block; the work
// surfaces of a composition are made and dropped on every call.
#include "view/tile_blit.h"

#include <algorithm>
#include <cmath>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "view/dc_slots.h"
#include "view/view_state.h"

namespace {

// Builds a tile picture off-screen and puts it on the table's screen, into a dialog's context or
// into the layer that keeps the table's picture. BlitTile composes the tile through MaskedCompose,
// then chooses by placement where it goes and by animation which routine shows it; the table
// placements go on to the layer write. The animations pause in WaitWithMessages, which dispatches
// messages, so the stop request and the panel flags in View can change between two frames and are
// tested again. ShufflePixels must run before BuildDissolveMasks, and both before FadeTile has
// masks to work with.
constexpr int kDelayTimerId = 2;
constexpr int kPixelCount = 320;
constexpr int kMaskCount = 24;
// 24 groups of 13 take 312 of the 320 pixels; the last 8 in the order stay white in every mask.
constexpr int kMaskGroup = 13;  // 319 / 24

AnimationFrameHook FrameHook = nullptr;

void NoteFrame(int kind, int arg) { NoteAnimationFrame(kind, arg); }

bool Stopped() { return Game.StopRequested != 0; }
bool GameRunning() { return Game.NoGameInProgress == 0; }

void Copy(DrawContext* dst, int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  if (dst && src) BlockTransfer(dst, x, y, w, h, src, sx, sy, RopSourceCopy);
}

// One row per FadeFrequency from 1 to 10, one character per mask; a 1 shows that mask's frame. The
// first row shows masks 2, 6, 10, 14, 18 and 22, six frames in all.
const char* const kFadePatterns[10] = {
    "001000100010001000100010", "010010010010010010010010", "010101010101001001001001",
    "010101010101010101010101", "010110101101010110101011", "110101101011010110110111",
    "110111101111011110101101", "110111110111110111101111", "111101111111111101111111",
    "111111111111111111111111",
};

int TileW() { return View.Layout.TileWidth; }
int TileH() { return View.Layout.TileHeight; }

// The player whose row holds y, for the slide and the animation-7 layer
// write; the human's row (y at or below the three opponent rows) is player 0.
int RowPlayer(int y, bool roundUp) {
  int rh = std::max(View.Layout.RowHeight, 1);
  // The two ways differ on exact multiples of the row height: with 60, y = 60 is player 1 rounded
  // up but player 2 otherwise, while y = 63 is player 2 in both.
  int p = roundUp ? (y + rh - 1) / rh : y / rh + 1;
  return (p >= 1 && p <= 3) ? p : 0;
}

int HandCount(int player) {
  if (player < 0 || player > 3) return 0;
  return ListCount(0, HandLists[player]);
}

// Ends the wait loop in WaitWithMessages through the flag. A window timer repeats, so it is killed
// at its first firing.
void DelayTimerFired(WindowHandle window, uint32_t id, uint32_t) {
  View.DelayElapsed = 1;
  KillWindowTimer(window, id);
}

// A frame: the background with the tile scaled to (w, h) and centred.
void ScaledFrame(DrawContext* frame, DrawContext* tile, DrawContext* background, int bx, int by, int w, int h,
                 int* offX, int* offY) {
  Copy(frame, 0, 0, TileW(), TileH(), background, bx, by);
  *offX = RoundToNearest((TileW() - w) / 2.0);
  *offY = RoundToNearest((TileH() - h) / 2.0);
  // A size that rounds to 0 leaves the plain background, as in the last frame of a zoom out.
  if (w > 0 && h > 0) StretchTransfer(frame, *offX, *offY, w, h, tile, 0, 0, TileW(), TileH(), RopSourceCopy);
}

}  // namespace

void SetAnimationFrameHook(AnimationFrameHook hook) { FrameHook = hook; }
void NoteAnimationFrame(int kind, int arg) {
  if (FrameHook) FrameHook(kind, arg);
}

DrawContext* AcquireTableScreen() {
  if (View.MainWindow == kNoWindow || !IsWindowAlive(View.MainWindow)) return nullptr;
  return GetWindowContext(View.MainWindow);
}

void ReleaseTableScreen(DrawContext* dc) {
  if (dc) ReleaseWindowContext(View.MainWindow, dc);
}

int RoundToNearest(double value) {
  // An exact half goes down: 5.5 gives 5 and 5.51 gives 6. FlipTile relies on the first.
  double whole = std::floor(value);
  return static_cast<int>(whole) + ((value - whole) > 0.5 ? 1 : 0);
}

int IsPlaceCovered(int y) {
  if (View.DiscardPanelShown && Settings.ShowDiscarded != 2) return 1;
  if (View.DiscardPanelShown || View.DiscardsOverOpponents) return y <= 3 * View.Layout.RowHeight + 3 ? 1 : 0;
  return 0;
}

// --- composition ---------------------------------------------------------------------

void MaskedCompose(DrawContext* target, DrawContext* sheet, int cellX, int cellY, int width, int height,
                   DrawContext* background, int backgroundX, int backgroundY, int extraColumns, int silhouette) {
  // The mask is white in the corners and black inside. A corner pixel is background AND white,
  // then OR black, so the background stays; an inside pixel is background AND black, then OR the
  // face, so the face replaces it.
  DrawContext* mask = DcSlots[TileMask].Context;
  if (!target || !mask) return;
  WorkSurface face, inverse;
  if (!face.Make(width, height, SurfaceColour) || !inverse.Make(width, height, SurfaceMono)) return;
  // Face: black, then the cell (or the mask itself for the silhouette).
  if (silhouette)
    Copy(face.dc(), 0, 0, width, height, mask, 0, 0);
  else if (sheet)
    Copy(face.dc(), 0, 0, width, height, sheet, cellX, cellY);
  // White inside, black in the corners: it blanks the face's corners so that the OR cannot disturb
  // the background there. For the silhouette it blanks the whole face, which gives a black tile.
  BlockTransfer(inverse.dc(), 0, 0, width, height, mask, 0, 0, RopNotSourceCopy);
  // Result: the background, AND the mask: only the corners keep it.
  Copy(target, 0, 0, width + extraColumns, height, background, backgroundX, backgroundY);
  // Only the tile's width is masked, so the extra columns on the right keep the plain background
  // that SlideTileToRowEnd needs.
  BlockTransfer(target, 0, 0, width, height, mask, 0, 0, RopSourceAnd);
  // The face with black corners, OR into the result.
  BlockTransfer(face.dc(), 0, 0, width, height, inverse.dc(), 0, 0, RopSourceAnd);
  BlockTransfer(target, 0, 0, width, height, face.dc(), 0, 0, RopSourcePaint);
}

void BlitTile(DrawContext* layer, DrawContext* sheet, int cellX, int cellY, int x, int y, int width, int height,
              DrawContext* background, int backgroundX, int backgroundY, int placement, int animation) {
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return;
  WorkSurface result;
  if (!result.Make(width, height, SurfaceColour)) return;
  MaskedCompose(result.dc(), sheet, cellX, cellY, width, height, background, backgroundX, backgroundY, 0,
                animation == AnimateSilhouette);
  DrawContext* tile = result.dc();

  if (placement == BlitPlain || placement == BlitPlainAlso) {
    Copy(layer, x, y, TileW(), TileH(), tile, 0, 0);
    return;
  }
  if (placement == BlitIntoContext) {
    if (Stopped()) return;
    switch (animation) {
      case AnimateNone: Copy(layer, x, y, width, height, tile, 0, 0); break;
      case AnimateFade: FadeTile(layer, x, y, tile, background, backgroundX, backgroundY, 1); break;
      case AnimateFlipEdge9: FlipTile(tile, layer, x, y, background, backgroundX, backgroundY, 9, placement); break;
      case AnimateFlipEdge8: FlipTile(tile, layer, x, y, background, backgroundX, backgroundY, 8, placement); break;
      case AnimateZoomIn: ZoomTileIn(tile, layer, x, y, background, backgroundX, backgroundY, placement); break;
      case AnimateZoomOut:
        ZoomTileOut(tile, layer, x, y, background, backgroundX, backgroundY, placement);
        Copy(layer, x, y, width, height, background, backgroundX, backgroundY);
        break;
      default: Copy(layer, x, y, width, height, tile, 0, 0); break;
    }
    return;
  }

  const int overlayLine = 3 * View.Layout.RowHeight + 3;  // 183
  if (placement == BlitDiscard) {
    const bool onScreen = View.DiscardPanelShown || (View.DiscardsOverOpponents && y < overlayLine);
    if (onScreen) {
      DrawContext* screen = AcquireTableScreen();
      if (animation == AnimateNone)
        Copy(screen, x, y, width, height, tile, 0, 0);
      else if (animation == AnimateZoomIn)
        ZoomTileIn(tile, screen, x, y, background, backgroundX, backgroundY, placement);
      ReleaseTableScreen(screen);
      // The back buffer gets the tile too, so its picture agrees with the screen. With the panel
      // shown this happens even after a stop; with the overlay only while no stop is requested.
      if (View.DiscardPanelShown || (View.DiscardsOverOpponents && y < overlayLine && !Stopped()))
        Copy(DcSlots[BackBuffer].Context, x, y, width, height, tile, 0, 0);
    }
  } else if (placement == BlitHand || placement == BlitExposed || placement == BlitSeatColumn) {
    const bool seatColumn = placement == BlitSeatColumn && x >= View.Layout.BoardWidth - 29;
    // A covered row normally draws nothing. Zoom-in is let through because ZoomTileIn tests the
    // cover itself and still plays its click and pause for a hidden tile.
    if (!Stopped() && (!IsPlaceCovered(y) || seatColumn || placement == BlitSeatColumn ||
                       animation == AnimateFade || animation == AnimateZoomIn)) {
      DrawContext* screen = AcquireTableScreen();
      switch (animation) {
        case AnimateFade: FadeTile(screen, x, y, tile, background, backgroundX, backgroundY, 0); break;
        case AnimateFlipEdge9:
          FlipTile(tile, screen, x, y, background, backgroundX, backgroundY, 9, placement);
          break;
        case AnimateZoomIn: ZoomTileIn(tile, screen, x, y, background, backgroundX, backgroundY, placement); break;
        case AnimateZoomOut:
          ZoomTileOut(tile, screen, x, y, background, backgroundX, backgroundY, placement);
          break;
        case AnimateFlipEdge8:
          FlipTile(tile, screen, x, y, background, backgroundX, backgroundY, 8, placement);
          break;
        case AnimateSlide:
          SlideTileToRowEnd(screen, sheet, cellX, cellY, x, y, background, backgroundX, backgroundY);
          break;
        default: Copy(screen, x, y, width, height, tile, 0, 0); break;
      }
      ReleaseTableScreen(screen);
    }
  } else {
    return;
  }

  // The layer write.
  if (placement == BlitSeatColumn) {
    // These three leave the seat column's layer as it was. Otherwise the tile goes to x = 3 there,
    // whatever its x on the screen.
    if (animation == AnimateFade || animation == AnimateZoomOut || animation == AnimateSilhouette) return;
    Copy(layer, 3, y, width, height, tile, 0, 0);
    return;
  }
  if (animation == AnimateZoomOut) {
    if (!Stopped()) Copy(layer, x, y, width, height, background, backgroundX, backgroundY);
  } else if (animation == AnimateSlide) {
    const int n = HandCount(RowPlayer(y, true));
    // The slid tile must already be counted in the hand: 14 tiles of width 16 give 10 + 16 * 13 =
    // 218, the left edge of the last place.
    const int goal = 10 + TileW() * (n - 1);
    // Erase first, then draw: if the goal overlaps the old place, the other order would wipe part
    // of the new tile.
    Copy(layer, x, y, width, height, background, backgroundX, backgroundY);
    WorkSurface atGoal;
    if (atGoal.Make(width, height, SurfaceColour)) {
      MaskedCompose(atGoal.dc(), sheet, cellX, cellY, width, height, background, goal - x + backgroundX,
                    backgroundY, 0);
      Copy(layer, goal, y, width, height, atGoal.dc(), 0, 0);
    }
  } else {
    Copy(layer, x, y, width, height, tile, 0, 0);
  }
}

// --- the animations ------------------------------------------------------------------

void FadeTile(DrawContext* target, int x, int y, DrawContext* tile, DrawContext* background, int backgroundX,
              int backgroundY, int appear) {
  const int w = TileW(), h = TileH();
  if (Settings.FadeFrequency <= 0 || Settings.FadeFrequency > 10) {
    if (appear)
      Copy(target, x, y, w, h, tile, 0, 0);
    else
      Copy(target, x, y, w, h, background, backgroundX, backgroundY);
    return;
  }
  const char* pattern = kFadePatterns[Settings.FadeFrequency - 1];
  WorkSurface frame, part;
  if (!frame.Make(w, h, SurfaceColour) || !part.Make(w, h, SurfaceColour)) return;
  // Masks gain black pixels with their number, so counting up reveals the tile and counting down
  // from 23 removes it.
  const int first = appear ? 0 : 23, last = appear ? 22 : 1, step = appear ? 1 : -1;
  for (int k = first;; k += step) {
    if (Stopped()) return;
    if (pattern[k] == '1') {
      DrawContext* mask = DcSlots[FirstDissolveMask + k].Context;
      // Background where the mask is white, the tile where it is black.
      Copy(frame.dc(), 0, 0, w, h, background, backgroundX, backgroundY);
      BlockTransfer(frame.dc(), 0, 0, w, h, mask, 0, 0, RopSourceAnd);
      BlockTransfer(part.dc(), 0, 0, w, h, mask, 0, 0, RopNotSourceCopy);
      BlockTransfer(part.dc(), 0, 0, w, h, tile, 0, 0, RopSourceAnd);
      BlockTransfer(frame.dc(), 0, 0, w, h, part.dc(), 0, 0, RopSourcePaint);
      Copy(target, x, y, w, h, frame.dc(), 0, 0);
      NoteFrame(1, k);
      WaitWithMessages(static_cast<uint32_t>(std::max(Settings.FadeDelay, 0)));
    }
    if (k == last) break;
  }
  // After a stop the last frame shown stays as it is. Otherwise this copy completes the picture:
  // mask 22 has at most 13 * 23 = 299 black pixels, which leaves at least 21 of 320 still showing
  // background.
  if (Stopped()) return;
  if (appear)
    Copy(target, x, y, w, h, tile, 0, 0);
  else
    Copy(target, x, y, w, h, background, backgroundX, backgroundY);
}

void FlipTile(DrawContext* tile, DrawContext* target, int x, int y, DrawContext* background, int backgroundX,
              int backgroundY, int stripSlot, int placement) {
  const int w = TileW(), th = TileH();
  const bool table = placement != BlitIntoContext;
  if ((Stopped() && table) || (table && IsPlaceCovered(y))) return;
  const int freq = Settings.RotateFrequency;
  if (freq <= 0) {
    Copy(target, x, y, w, th, tile, 0, 0);
    return;
  }
  // Set for the length of the turn; each way out from here must clear it again.
  View.AnimationBusy = 1;
  WorkSurface old, frame;
  if (!old.Make(w, th, SurfaceColour) || !frame.Make(w, th, SurfaceColour)) {
    View.AnimationBusy = 0;
    return;
  }
  // The old face is read from the target itself, so the target must still show it when the turn
  // starts.
  Copy(old.dc(), 0, 0, w, th, target, x, y);
  DrawContext* strip8 = DcSlots[8].Context;
  DrawContext* strip9 = DcSlots[9].Context;
  (void)stripSlot;
  const int markerH = View.Layout.MarkerHeight;
  // Frequencies 1 and 2 both give 6 steps and 3 gives 8. The minimum of 6 keeps the divisor steps
  // - 2 above zero.
  const int steps = freq == 1 ? 6 : 2 * (freq + 1);
  const double dh = static_cast<double>(th) / steps;
  const double de = static_cast<double>(markerH) / (steps - 2);
  double h = th + 1, e = 0;
  int J = 0;
  auto visible = [&] { return !table || !IsPlaceCovered(y); };
  auto show = [&] {
    if (visible()) Copy(target, x, y, w, th, frame.dc(), 0, 0);
    NoteFrame(2, 0);
    WaitWithMessages(static_cast<uint32_t>(std::max(Settings.RotateDelay, 0)));
  };

  // Shrink the old picture.
  for (int i = 0; i < steps; ++i) {
    if (Stopped()) { View.AnimationBusy = 0; return; }
    // With height 20 and 6 steps, h runs 21, 17.67, 14.33, 11, 7.67, 4.33 and stops there, since
    // the next value, 1, is below 2. The unfolding starts from this same h.
    if (h - dh < 2) break;
    h -= dh;
    if (freq == 1) {
      J = RoundToNearest((20 - h) / 2);
    } else {
      e = std::min(e + de, static_cast<double>(markerH));
      if (h + e > 20) e = 20 - h;
      J = RoundToNearest((20 - h) / 2 - e / 2);
      // A J of 5 or 6 counts as the middle position. It snaps to 5, because RoundToNearest(5.5)
      // rounds down, and that value selects the whole strip at row 5 below.
      if (std::fabs(J - 5.5) <= 1) {
        J = RoundToNearest(5.5);
        e = 9;
      }
    }
    Copy(frame.dc(), 0, 0, w, th, background, backgroundX, backgroundY);
    StretchTransfer(frame.dc(), 0, J, w, RoundToNearest(h), old.dc(), 0, 0, w, th, RopSourceCopy);
    if (freq > 1) {
      // Strip 8 starts one row higher and is drawn first; outside the J == 5 case, strip 9 then
      // covers all but its top row.
      int e8 = RoundToNearest(e) - 1;
      if (e8 > 0) StretchTransfer(frame.dc(), 0, J + RoundToNearest(h) - 2, w, e8, strip8, 0, 0, w, markerH,
                                  RopSourceCopy);
      if (J == 5)
        Copy(frame.dc(), 0, 5, w, markerH, strip9, 0, 0);
      else if (RoundToNearest(e) > 0)
        StretchTransfer(frame.dc(), 0, J + RoundToNearest(h) - 1, w, RoundToNearest(e), strip9, 0, 0, w, markerH,
                        RopSourceCopy);
    }
    show();
  }
  if (freq > 1) {
    if (Stopped()) { View.AnimationBusy = 0; return; }
    Copy(frame.dc(), 0, 0, w, th, background, backgroundX, backgroundY);
    Copy(frame.dc(), 0, 5, w, markerH, strip9, 0, 0);
    show();
    // The edge now lies above the tile instead of below it, so the top moves down by half the
    // edge.
    J = RoundToNearest((20 - h) / 2 + e / 2);
  }
  // Unfold the new tile.
  for (int i = 0; i < steps; ++i) {
    if (Stopped()) { View.AnimationBusy = 0; return; }
    Copy(frame.dc(), 0, 0, w, th, background, backgroundX, backgroundY);
    StretchTransfer(frame.dc(), 0, J, w, RoundToNearest(h), tile, 0, 0, w, th, RopSourceCopy);
    if (freq > 1 && RoundToNearest(e) > 0)
      StretchTransfer(frame.dc(), 0, J - RoundToNearest(e), w, RoundToNearest(e), strip9, 0, 0, w, markerH,
                      RopSourceCopy);
    if (visible()) Copy(target, x, y, w, th, frame.dc(), 0, 0);
    NoteFrame(2, 1);
    h += dh;
    if (freq == 1) {
      J = RoundToNearest((20 - h) / 2);
    } else {
      // At least 2 rows of edge remain to the last frame; the final copy of the tile removes them.
      e = std::max(e - de, 2.0);
      J = RoundToNearest((20 - h) / 2 + e / 2);
    }
    WaitWithMessages(static_cast<uint32_t>(std::max(Settings.RotateDelay, 0)));
  }
  if (!Stopped()) Copy(target, x, y, w, th, tile, 0, 0);
  View.AnimationBusy = 0;
}

void ZoomTileIn(DrawContext* tile, DrawContext* target, int x, int y, DrawContext* background, int backgroundX,
                int backgroundY, int placement) {
  const int w = TileW(), h = TileH();
  const bool intoContext = placement == BlitIntoContext;
  const bool alwaysShown = placement == BlitDiscard || intoContext || placement == BlitSeatColumn;
  if (Stopped() || (!GameRunning() && !intoContext)) return;
  const int freq = Settings.ZoomFrequency;
  if (freq <= 0) {
    if (placement != BlitDiscard) {
      PlayEventSound(SoundTileClick, 0, 0);
      if (IsPlaceCovered(y) && placement != BlitSeatColumn && !intoContext) return;
    }
    Copy(target, x, y, w, h, tile, 0, 0);
    if (placement != BlitDiscard) WaitWithMessages(50);
    return;
  }
  const int steps = 2 * (freq + 1);
  const double sw = static_cast<double>(w) / steps, sh = static_cast<double>(h) / steps;
  uint32_t pause = static_cast<uint32_t>(std::max(Settings.ZoomDelay, 0));
  if (placement == BlitDiscard) {
    const bool panelOnScreen = View.DiscardPanelShown || (View.DiscardsOverOpponents && y < 183);
    // Adds 10 but caps the pause at 15: a ZoomDelay of 2 gives 12, and one of 30 comes down to 15.
    if (panelOnScreen && Settings.ShowDiscardSource) pause = std::min<uint32_t>(pause + 10, 15);
  } else {
    PlayEventSound(SoundTileClick, 0, 0);
    WaitWithMessages(50);
  }
  WorkSurface frame;
  if (!frame.Make(w, h, SurfaceColour)) return;
  // Starts at one step, not 0, so the last of 6 frames is full size: for width 16 the widths are
  // 2.67, 5.33 and so on to 16.
  double cw = sw, ch = sh;
  for (int i = 0; i < steps; ++i) {
    int ox = 0, oy = 0;
    const int iw = RoundToNearest(cw), ih = RoundToNearest(ch);
    ScaledFrame(frame.dc(), tile, background, backgroundX, backgroundY, iw, ih, &ox, &oy);
    // Only the scaled rectangle is copied: the tile grows, so what surrounds it on the target is
    // still untouched. ZoomTileOut must copy the full frame, because shrinking uncovers
    // background.
    if ((GameRunning() || intoContext) && (alwaysShown || !IsPlaceCovered(y)))
      Copy(target, x + ox, y + oy, iw, ih, frame.dc(), ox, oy);
    NoteFrame(3, i);
    cw += sw;
    ch += sh;
    WaitWithMessages(pause);
    if (Stopped() || (!alwaysShown && IsPlaceCovered(y))) return;
  }
  if ((GameRunning() || intoContext) && (alwaysShown || !IsPlaceCovered(y))) Copy(target, x, y, w, h, tile, 0, 0);
}

void ZoomTileOut(DrawContext* tile, DrawContext* target, int x, int y, DrawContext* background, int backgroundX,
                 int backgroundY, int placement) {
  const int w = TileW(), h = TileH();
  const bool exempt = placement == BlitSeatColumn || placement == BlitIntoContext;
  if (Stopped()) return;
  const int freq = Settings.ZoomFrequency;
  if (freq <= 0) {
    if (exempt || !IsPlaceCovered(y)) Copy(target, x, y, w, h, background, backgroundX, backgroundY);
    return;
  }
  const int steps = 2 * (freq + 1);
  const double sw = static_cast<double>(w) / steps, sh = static_cast<double>(h) / steps;
  WorkSurface frame;
  if (!frame.Make(w, h, SurfaceColour)) return;
  double cw = w, ch = h;
  for (int i = 0; i < steps; ++i) {
    // Shrinks before drawing, so the first frame is already smaller than the tile and the last one
    // has size 0.
    cw -= sw;
    ch -= sh;
    if ((!exempt && IsPlaceCovered(y)) || Stopped()) return;
    int ox = 0, oy = 0;
    ScaledFrame(frame.dc(), tile, background, backgroundX, backgroundY, RoundToNearest(cw), RoundToNearest(ch), &ox,
                &oy);
    Copy(target, x, y, w, h, frame.dc(), 0, 0);
    NoteFrame(4, i);
    WaitWithMessages(static_cast<uint32_t>(std::max(Settings.ZoomDelay, 0)));
  }
  if (exempt || !IsPlaceCovered(y)) Copy(target, x, y, w, h, background, backgroundX, backgroundY);
}

void SlideTileToRowEnd(DrawContext* target, DrawContext* sheet, int cellX, int cellY, int x, int y,
                       DrawContext* background, int backgroundX, int backgroundY) {
  auto blocked = [] { return View.DiscardPanelShown || View.DiscardsOverOpponents; };
  if (blocked()) return;
  const int w = TileW(), h = TileH();
  const int goal = 10 + w * (HandCount(RowPlayer(y, false)) - 1);
  WorkSurface frame;
  // One column wider than the tile: each step of one pixel frees one column on the right, which
  // the same copy repaints.
  if (!frame.Make(w + 1, h, SurfaceColour)) return;
  int cx = x;
  bool stopped = false;
  // With x = 234 and goal 218 there are 16 steps; the first frame covers columns 233 to 249, tile
  // up to 248 and background in 249.
  for (; cx > goal; --cx) {
    if (Stopped() || !GameRunning() || blocked()) {
      stopped = true;
      break;
    }
    // The tile one pixel further left, with the column it leaves behind.
    MaskedCompose(frame.dc(), sheet, cellX, cellY, w, h, background, backgroundX + (cx - 1 - x), backgroundY, 1);
    Copy(target, cx - 1, y, w + 1, h, frame.dc(), 0, 0);
    NoteFrame(5, cx - 1);
    WaitWithMessages(static_cast<uint32_t>(std::max(Settings.ZoomDelay, 0)));
  }
  // A tile that starts left of its goal skips the loop with cx below the goal. It is erased at x
  // and drawn at the goal in one move.
  if ((stopped || cx != goal) && !blocked()) {
    MaskedCompose(frame.dc(), sheet, cellX, cellY, w, h, background, backgroundX + (goal - x), backgroundY, 0);
    if (!Stopped() && GameRunning()) {
      Copy(target, x, y, w, h, background, backgroundX, backgroundY);
      Copy(target, goal, y, w, h, frame.dc(), 0, 0);
    }
  }
}

// --- the wait ------------------------------------------------------------------------

void WaitWithMessages(uint32_t ms) {
  View.DelayElapsed = 0;
  if (ms < 1) return;
  const uint32_t start = GetTickCount32();
  const uint32_t deadline = start + ms;
  const bool timer = View.MainWindow != kNoWindow && SetWindowTimer(View.MainWindow, kDelayTimerId, ms,
                                                                    DelayTimerFired);
  if (!timer) {
    // No early end: the full time passes while messages are served.
    while (!TickReached(deadline, GetTickCount32())) {
      if (!PumpOneMessage() && IsVirtualClock()) AdvanceVirtualClock(TickElapsed(GetTickCount32(), deadline));
    }
    return;
  }
  // Ends at the timer, at a stop request or at the deadline, whichever comes first; the wait
  // without a timer ignores stop requests.
  while (!View.DelayElapsed && !Game.StopRequested && !TickReached(deadline, GetTickCount32())) {
    if (!PumpOneMessage() && IsVirtualClock() && !View.DelayElapsed) {
      uint32_t next = 0;
      if (!NextTimerDeadline(&next)) AdvanceVirtualClock(TickElapsed(GetTickCount32(), deadline));
    }
  }
  // A stop or the deadline can end the loop before the timer fires; left running, it could set
  // DelayElapsed during a later wait.
  KillWindowTimer(View.MainWindow, kDelayTimerId);
}

// --- dissolve masks ------------------------------------------------------------------

void ShufflePixels() {
  SeedRandom(4096);
  TileList* list = FindTileList(u"ListPixels");
  if (!list) return;
  ListReset(0, list);
  char16_t key[12];
  for (int i = 0; i < kPixelCount; ++i) {
    FormatText(key, u"%i", RandomNumber() % 1200 + 1);
    int index = ListAdd(0, list, TextView(key));
    // The key's place in the list decides the order and the data holds the pixel number, so the
    // data goes to the returned index, not to i.
    if (index >= 0) ListSetData(0, list, index, i);
  }
}

int BuildDissolveMasks() {
  // Declared before the context, so the context is destroyed first and the surface is no longer in
  // use when it is freed.
  SurfacePtr work(CreateSurface(TileW(), TileH(), SurfaceMono));
  ContextPtr workDc(CreateMemoryContext(nullptr));
  if (!work || !workDc) return 0;
  FillSurface(work.get(), kPixelWhite);
  SelectSurface(workDc.get(), work.get());
  for (int m = 0; m < kMaskCount; ++m) {
    DcSlot& slot = DcSlots[FirstDissolveMask + m];
    // The slot contexts must exist beforehand; this function makes only their bitmaps. A failure
    // at a later mask leaves the earlier slots with new white masks.
    if (!slot.Context) return 0;
    slot.SavedPalette = nullptr;
    ReleaseSlotBitmap(FirstDissolveMask + m);
    Surface* mask = CreateSurface(TileW(), TileH(), SurfaceMono);
    if (!mask) return 0;
    FillSurface(mask, kPixelWhite);
    slot.SavedBitmap = SelectSurface(slot.Context, mask);
    slot.Bitmap = mask;
  }
  const TileList* order = FindTileList(u"ListPixels");
  const int count = order ? ListCount(0, order) : 0;
  const ColourRef black = GetPixelColour(DcSlots[TileMask].Context, 15, 15) == 0 ? 0 : MakeColour(0, 0, 0);
  for (int m = 0; m < kMaskCount; ++m) {
    for (int k = m * kMaskGroup; k < (m + 1) * kMaskGroup && k < count; ++k) {
      int pixel = ListGetData(0, order, k);
      if (pixel < 0 || pixel >= kPixelCount) continue;
      // Pixels are numbered by row in a grid 16 wide and 20 high: pixel 37 is column 5, row 2.
      SetPixelColour(workDc.get(), pixel % 16, pixel / 16, black);
    }
    // The work surface is not cleared between masks, so the black pixels add up: 13 in mask 0, 26
    // in mask 1, 312 in mask 23.
    Copy(DcSlots[FirstDissolveMask + m].Context, 0, 0, TileW(), TileH(), workDc.get(), 0, 0);
  }
  return 1;
}
