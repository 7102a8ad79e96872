// The seat rotation at a deal (the four seat-wind discs turn round the
// centre piece, one quarter turn per change of East, five at a game's first
// deal) and the prevailing-wind disc scroll.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "view/compass.h"
#include "view/dc_slots.h"
#include "view/seam_shell.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

// Offsets are pixels of the compass panel. A disc is 26 square and its frame adds 6 on each side,
// making 38. The largest step, 7.5 degrees in the 12-step turn, moves a disc about 5.2 pixels, so
// the border still covers its previous place and wipes it out. A larger radius or fewer steps
// needs a larger inset.
constexpr int kRadius = 40;
constexpr int kDisc = 26;
constexpr int kInset = 6;
constexpr int kFrame = kDisc + 2 * kInset;  // 38
constexpr double kPi = 3.14159265358979323846;

// Null contexts and empty sizes are skipped. ScrollWindDisc depends on both, as its window context
// may be null and its last steps copy a strip of width 0.
void Copy(DrawContext* dst, int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  if (dst && src && w > 0 && h > 0) BlockTransfer(dst, x, y, w, h, src, sx, sy, RopSourceCopy);
}

bool Extended() { return Settings.Rules.UseExtendedTiles != 0; }
// The extended tile set shifts every place on the compass by 4 pixels, both across and down.
int D() { return Extended() ? 4 : 0; }
bool Stopped() { return Game.StopRequested != 0; }

bool FirstDealOfGame() { return Game.RoundNumber == 1 && Game.DealNumber == 1 && Game.RepeatCount == 0; }

// The disc places (top-left corners) at a step: right, bottom, left, top.
void DiscPlaces(int dx, int dy, Point out[4]) {
  // Swapping the arguments gives a quarter turn: (40, 0) puts disc 0 at the right, (0, 40) puts it
  // at the top, disc 1 at the right, disc 2 at the bottom and disc 3 at the left.
  const int cx = 77 + D(), cy = 96 + D();
  out[0] = {cx + dx, cy - dy};
  out[1] = {cx + dy, cy + dx};
  out[2] = {cx - dx, cy + dy};
  out[3] = {cx - dy, cy - dx};
}

// One frame: the disc-free panel round the disc's new place, and the disc
// (from `discs` at its old place) cut through the mask in the middle.
void ComposeDiscFrame(DrawContext* strip, int frameY, DrawContext* discs, Point from, Point to,
                      DrawContext* discFree, DrawContext* mask) {
  Copy(strip, 0, frameY, kFrame, kFrame, discFree, to.X - kInset, to.Y - kInset);
  WorkSurface part;
  // Without a mask or a work surface the disc is copied as a plain square, corners included.
  if (!mask || !part.Make(kDisc, kDisc)) {
    Copy(strip, kInset, frameY + kInset, kDisc, kDisc, discs, from.X, from.Y);
    return;
  }
  // The mask is black inside the disc and white outside. The first step blackens the disc's area
  // in the strip, the next two make a copy of the disc with black surroundings, and the last
  // merges the two, so the background shows in the corners.
  BlockTransfer(strip, kInset, frameY + kInset, kDisc, kDisc, mask, 0, 0, RopSourceAnd);
  BlockTransfer(part.dc(), 0, 0, kDisc, kDisc, mask, 0, 0, RopNotSourceCopy);
  BlockTransfer(part.dc(), 0, 0, kDisc, kDisc, discs, from.X, from.Y, RopSourceAnd);
  BlockTransfer(strip, kInset, frameY + kInset, kDisc, kDisc, part.dc(), 0, 0, RopSourcePaint);
}

}  // namespace

// The sum must match the turns listed in AnimateSeatRotation: 78 frames for a game's first deal,
// otherwise 18.
int SeatRotationSteps() { return FirstDealOfGame() ? 18 + 15 + 12 + 15 + 18 : 18; }

// Works in two stages: first all frames are composed in memory and the stored panel is brought to
// its final seating, then the frames are played straight to the compass window. The result
// therefore stands in the panel even when the window is not shown.
void AnimateSeatRotation() {
  DrawContext* panel = DcSlots[CompassPanel].Context;
  const Surface* panelBitmap = DcSlots[CompassPanel].Bitmap;
  if (!panel || !panelBitmap) return;
  const int pw = panelBitmap->Width, ph = panelBitmap->Height;
  WorkSurface seating, discFree;
  if (!seating.Make(pw, ph) || !discFree.Make(pw, ph)) return;
  Copy(seating.dc(), 0, 0, pw, ph, panel, 0, 0);
  Copy(discFree.dc(), 0, 0, pw, ph, panel, 0, 0);
  Point start[4];
  DiscPlaces(kRadius, 0, start);
  for (const Point& p : start)
    StretchTransfer(discFree.dc(), p.X, p.Y, kDisc, kDisc, DcSlots[CompassArt].Context, 30, 155, 25, 25,
                    RopSourceCopy);
  // Declared before its context, so that the context is destroyed first and the bitmap is no
  // longer selected when it goes.
  SurfacePtr maskBitmap;
  ContextPtr maskDc(CreateMemoryContext(nullptr));
  ResourceData data;
  if (FindModuleResource(ProgramResources(), ResBitmap, 20, &data))
    maskBitmap.reset(CreateSurfaceFromDib(data.Data, data.Size));
  if (maskBitmap) SelectSurface(maskDc.get(), maskBitmap.get());
  DrawContext* mask = maskBitmap ? maskDc.get() : nullptr;

  // Steps per quarter turn: fewer steps make the middle turns faster. Five quarter turns are one
  // full circle plus one, so the discs end where a single turn would leave them.
  static constexpr int kSpin[5] = {18, 15, 12, 15, 18};
  static constexpr int kOne[1] = {18};
  const bool spin = FirstDealOfGame();
  const int* turns = spin ? kSpin : kOne;
  const int turnCount = spin ? 5 : 1;

  struct StepFrames {
    WorkSurface Strip;
    Point Places[4];
  };
  std::vector<StepFrames> steps;
  steps.reserve(static_cast<size_t>(SeatRotationSteps()));
  for (int t = 0; t < turnCount && !Stopped(); ++t) {
    const int n = turns[t];
    Point from[4];
    DiscPlaces(kRadius, 0, from);
    for (int j = 1; j <= n && !Stopped(); ++j) {
      // The last step is set outright, so it lands exactly on the next place whatever the
      // rounding. Between, halfway through 18 steps the angle is 45 degrees and both offsets are
      // 28.
      int dx = 0, dy = kRadius;
      if (j < n) {
        const double a = j * 90.0 / n * kPi / 180.0;
        dx = static_cast<int>(kRadius * std::cos(a));
        dy = static_cast<int>(kRadius * std::sin(a));
      }
      StepFrames frames;
      if (!frames.Strip.Make(kFrame, 4 * kFrame)) return;
      DiscPlaces(dx, dy, frames.Places);
      for (int k = 0; k < 4; ++k)
        ComposeDiscFrame(frames.Strip.dc(), k * kFrame, seating.dc(), from[k], frames.Places[k], discFree.dc(), mask);
      steps.push_back(std::move(frames));
      NoteAnimationFrame(6, static_cast<int>(steps.size()));
    }
    // A turn cut short is not written to the panel, which keeps the seating of the last completed
    // turn.
    if (Stopped()) break;
    // The quarter turn done: each disc stands at the next place.
    Point to[4];
    DiscPlaces(0, kRadius, to);
    // The discs are read from the seating copy because the panel is being overwritten: disc 0
    // lands on the place of disc 3 before that one is moved. The copy is then renewed for the next
    // turn.
    for (int k = 0; k < 4; ++k) Copy(panel, to[k].X, to[k].Y, kDisc, kDisc, seating.dc(), from[k].X, from[k].Y);
    Copy(seating.dc(), 0, 0, pw, ph, panel, 0, 0);
  }

  // The call is a toggle, hence the test that the command is not already checked.
  if (!IsMenuItemChecked(CmdCompass) && Settings.ShowWallOnDeal && !Stopped()) ToggleCompassPanel();
  View.AnimationBusy = 0;
  if (View.CompassWindow != kNoWindow) InvalidateWindowRect(View.CompassWindow, nullptr, false);

  if (Game.RoundWindChanged) {
    WaitWithMessages(350);
    ScrollWindDisc();
    Game.RoundWindChanged = 0;
  }
  if (!Stopped()) WaitWithMessages(100);
  if (!IsCompassShown()) return;
  DrawContext* dc = GetWindowContext(View.CompassWindow);
  if (!Stopped()) WaitWithMessages(100);
  if (!Stopped()) WaitWithMessages(100);
  // Each step draws four cells of the strip at the places saved with it. Playing takes about 780
  // ms for the long spin and 360 ms for one turn, and a stop request is looked at before each
  // step.
  for (const StepFrames& s : steps) {
    if (Stopped()) break;
    for (int k = 0; k < 4; ++k)
      Copy(dc, s.Places[k].X - kInset, s.Places[k].Y - kInset, kFrame, kFrame, s.Strip.dc(), 0, k * kFrame);
    WaitWithMessages(spin ? 10 : 20);
  }
  ReleaseWindowContext(View.CompassWindow, dc);
  if (View.CompassWindow != kNoWindow) InvalidateWindowRect(View.CompassWindow, nullptr, false);
}

// Slides the disc of the current prevailing wind in from the left over its neighbour in the disc
// strip, 28 steps of 30 ms. Without a compass window the steps and waits still run, and the stored
// panel is still updated.
void ScrollWindDisc() {
  if (Stopped()) return;
  DrawContext* discs = DcSlots[WindDiscsSlot].Context;
  if (!discs) return;
  const int current = std::clamp(SeatWindNumber(TextView(Game.RoundWindName)) - 1, 0, 3);
  const int other = (current + 1) % 4;
  const int rows = View.PluginModule ? 28 : 27;
  WorkSurface frame;
  if (!frame.Make(27, 28)) return;
  DrawContext* dc = View.CompassWindow != kNoWindow ? GetWindowContext(View.CompassWindow) : nullptr;
  const ColourRef divider = ThemeColour(WindDividerColour);
  bool completed = true;
  for (int i = 1; i <= 28; ++i) {
    if (Stopped() || Game.NoGameInProgress) {
      completed = false;
      break;
    }
    // At step 10 the frame holds the last 10 columns of the current disc, one divider column and
    // 16 columns of the other, 27 in all. From step 27 the divider falls outside the frame and the
    // current disc fills it.
    const int w = std::min(i, 27);
    const int rest = std::max(26 - w, 0);
    Copy(frame.dc(), 0, 0, w, 28, discs, 27 * current + 27 - w, 0);
    FillRectangleColour(frame.dc(), Rect{w, 0, w + 1, 28}, divider);
    Copy(frame.dc(), w + 1, 0, rest, 28, discs, 27 * other, 0);
    Copy(dc, 76 + D(), 94 + D(), 27, rows, frame.dc(), 0, 0);
    NoteAnimationFrame(7, i);
    WaitWithMessages(30);
  }
  // Only a finished scroll reaches the stored panel; an interrupted one leaves it as it was.
  if (completed) {
    Copy(dc, 76 + D(), 94 + D(), 27, 28, discs, 27 * current, 0);
    Copy(DcSlots[CompassPanel].Context, 76 + D(), 94 + D(), 27, 28, discs, 27 * current, 0);
  }
  if (dc) ReleaseWindowContext(View.CompassWindow, dc);
}
