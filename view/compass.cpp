// The seat compass window, its panel and the side markers.
#include "view/compass.h"

#include <algorithm>
#include <cstdlib>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog_template.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "view/action_buttons.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

namespace {

// Composes the compass on an off-screen panel and shows it in a small window that can be created,
// hidden or destroyed independently of it. CreateCompassBuffer has to give the panel its surface
// first; then the wind, plate and marker routines draw on it, whether or not the window exists,
// and MsgPaint copies the result out. Panel size and most positions follow the tile-set setting,
// so a change of setting goes through ResizeCompassPanel. The marker routines share the positions
// and states kept in Game and stamp a piece at the old place before stepping on.
constexpr std::u16string_view kCompassClass = u"ZanquilCompass";
constexpr int kHoldTimerCompass = 6;

// Does nothing for a null context or an empty size, so callers can pass Panel() and Art() without
// testing the slots first.
void Copy(DrawContext* dst, int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  if (dst && src && w > 0 && h > 0) BlockTransfer(dst, x, y, w, h, src, sx, sy, RopSourceCopy);
}

DrawContext* Panel() { return DcSlots[CompassPanel].Context; }
DrawContext* Art() { return DcSlots[CompassArt].Context; }
bool Extended() { return Settings.Rules.UseExtendedTiles != 0; }
// Half the difference between the two panel sizes (188 x 207 against 180 x 199): added to
// small-panel coordinates, it keeps the centre parts centred on the large panel.
int D() { return Extended() ? 4 : 0; }
int PanelW() { return View.Layout.CompassPanelWidth; }
int PanelH() { return View.Layout.CompassPanelHeight; }
// A Y of -1 in the first marker stands for all three not being placed; the step routines then
// leave the panel alone.
bool HaveMarkers() { return Game.SideMarkerPos[0].Y != -1; }
bool CompassChecked() { return IsMenuItemChecked(CmdCompass) != 0; }

// The whole picture onto the panel; the small panel takes its right and
// bottom bands and the corner from the picture's edges.
void CopyFrame() {
  // The picture has the large panel's size, 188 x 207, so on the small panel this copy cuts off
  // its right and bottom edges.
  Copy(Panel(), 0, 0, PanelW(), PanelH(), Art(), 0, 0);
  if (!Extended()) {
    // On the 180-wide panel this puts picture columns 166-187 at x 158, so the border closes at
    // the edge.
    Copy(Panel(), PanelW() - 22, 0, 22, PanelH(), Art(), 166, 0);
    Copy(Panel(), 0, PanelH() - 22, PanelW(), 22, Art(), 0, 185);
    // The two bands cross in this corner and each brings the wrong part of the picture there, so
    // the corner is copied last.
    Copy(Panel(), PanelW() - 22, PanelH() - 22, 22, 22, Art(), 166, 185);
  }
}

// The source stays at 71, 90 for both sizes because the picture holds this piece at its
// small-panel place; only the target shifts.
void DrawCentre() { Copy(Panel(), 71 + D(), 90 + D(), 37, 37, Art(), 71, 90); }

// Panel and window share the same origin, so panel coordinates serve as window coordinates here.
// Without a window there is nothing to repaint, and the panel keeps the change until one is shown.
void UpdateCompassRect(int x, int y, int w, int h) {
  if (View.CompassWindow == kNoWindow) return;
  Rect r{x, y, x + w, y + h};
  InvalidateWindowRect(View.CompassWindow, &r, false);
}

int WindIndex(std::u16string_view key) { return SeatWindNumber(key) - 1; }  // 0-3; 3 for others

// The state is the side of the square a marker is on: 0 bottom, 1 right, 2 top, 3 left. Along the
// bottom and top the pieces stand upright, on the other two sides they lie.
bool Upright(int state) { return state == 0 || state == 2; }

// Where one piece is found in the compass picture, in its upright and its lying form.
struct PiecePlace {
  int UprightX, UprightY, LyingX, LyingY;
};
// Indexed by CompassPiece, so the rows must keep the order of that enum.
constexpr PiecePlace kPieces[5] = {
    {46, 158, 46, 158},  // empty stack
    {24, 43, 34, 46},    // live end, one tile
    {24, 56, 34, 59},    // dead-wall boundary
    {24, 69, 34, 71},    // dead end, one tile
    {24, 69, 34, 76},    // last tile
};

// Covers the marker's present position; after a step that is the new place, the old one having
// been marked by the stamp before it.
void RepaintMarker(int marker) {
  const MarkerPoint& p = Game.SideMarkerPos[marker];
  UpdateCompassRect(p.X, p.Y, 11, 11);
}

void RegisterCompassClass() {
  if (IsWindowClassRegistered(kCompassClass)) return;
  WindowClassInfo info;
  info.Name = kCompassClass;
  info.Procedure = CompassWindowProc;
  RegisterWindowClass(info);
}

// The picture gives the button its size, and without it no button is made. The place is counted
// from the client's right edge, so the window must already have its final width. A later call
// moves the existing button instead of making a second one.
void PlaceCompassCloseButton(WindowHandle window) {
  SurfacePtr picture;
  ResourceData data;
  if (FindModuleResource(View.ThemeModule, ResBitmap, 47, &data)) picture.reset(CreateSurfaceFromDib(data.Data, data.Size));
  if (!picture) return;
  WindowHandle button = FindChildById(window, kCompassCloseButtonId);
  const int x = RectWidth(GetClientRect(window)) - picture->Width - 5;
  if (button == kNoWindow) {
    RegisterControlClasses();
    WindowCreateInfo info;
    info.ClassName = kButtonClass;
    info.Style = StyleChild | StyleVisible | ButtonOwnerDraw;
    info.X = x;
    info.Y = 5;
    info.Width = picture->Width;
    info.Height = picture->Height;
    info.Parent = window;
    info.Id = kCompassCloseButtonId;
    button = CreateWindowRecord(info);
  } else {
    MoveWindowRecord(button, x, 5, picture->Width, picture->Height, true);
  }
  ContextPtr src(CreateMemoryContext(nullptr));
  SelectSurface(src.get(), picture.get());
  Copy(Panel(), x, 5, picture->Width, picture->Height, src.get(), 0, 0);
  // Takes the surface out of the context before both are freed at the end of the function.
  SelectSurface(src.get(), nullptr);
}

void DrawCloseButton(const OwnerDrawItem* item) {
  ResourceData data;
  const uint32_t id = (item->State & ItemSelected) ? 48 : 47;
  if (!FindModuleResource(View.ThemeModule, ResBitmap, id, &data)) return;
  SurfacePtr picture(CreateSurfaceFromDib(data.Data, data.Size));
  if (!picture) return;
  ContextPtr src(CreateMemoryContext(nullptr));
  SelectSurface(src.get(), picture.get());
  Copy(item->Context, 0, 0, picture->Width, picture->Height, src.get(), 0, 0);
  SelectSurface(src.get(), nullptr);
}

}  // namespace

WindowHandle GetCompassWindowHandle() { return View.CompassWindow; }

int IsCompassShown() {
  return View.CompassWindow != kNoWindow && IsWindowAlive(View.CompassWindow) && IsWindowShown(View.CompassWindow)
             ? 1
             : 0;
}

int CreateCompassBuffer(int noBase) {
  if (!Art() || !Panel()) return 0;
  // The picture is loaded once and kept; a cleared flag or an empty slot makes the next call load
  // it again.
  if (!View.CompassPictureLoaded || !DcSlots[CompassArt].Bitmap) {
    if (!LoadSlotBitmap(View.ThemeModule, CompassArt, 107)) return 0;
    View.CompassPictureLoaded = 1;
  }
  // SetSlotBitmap takes over the new surface and also deletes it when it refuses it, so nothing is
  // left to free here.
  if (!SetSlotBitmap(CompassPanel, CreateSurface(PanelW(), PanelH(), SurfaceColour))) return 0;
  CopyFrame();
  if (!noBase) DrawCompassBase();
  return 1;
}

void DrawCompassBase() {
  // A 25 x 25 patch of the picture is stretched into a square, which is why the panel's width
  // serves for both sides: 170 x 170 on the small panel. It covers the centre, so that is drawn
  // afterwards.
  StretchTransfer(Panel(), 5, 24, PanelW() - 10, PanelW() - 10, Art(), 30, 155, 25, 25, RopSourceCopy);
  DrawCentre();
}

// Draws the whole panel anew. At a deal with RepeatCount 0 it can show the winds as they stand
// before the rotation plays; a nonzero noRotation keeps the seat discs at their present winds.
void DrawCompassWinds(int noRotation) {
  CopyFrame();
  const int square = Extended() ? 144 : 136;
  StretchTransfer(Panel(), 22, 41, square, square, Art(), 30, 155, 25, 25, RopSourceCopy);
  DrawCentre();
  // The prevailing-wind disc.
  int prevailing = -1;
  for (int p = 0; p < 4; ++p)
    if (TextView(PlayerRecords[p].SeatWind) == TextView(Game.RoundWindName)) prevailing = p;
  const bool showing = CompassChecked() || Settings.ShowWallOnDeal;
  if (prevailing >= 0) {
    // When the round wind has just changed, the disc is taken from the seat before, so the old
    // wind is still on show.
    if (Game.RoundWindChanged && Game.RepeatCount == 0 && showing) prevailing = PreviousSeat(prevailing);
    const int n = WindIndex(TextView(PlayerRecords[prevailing].SeatWind));
    Copy(Panel(), 75 + D(), 94 + D(), 29, 29, DcSlots[WindDiscsSlot].Context, 27 * n, 0);
  }
  // The plates read the seat winds from the records, so they are drawn before player 0's wind is
  // altered below.
  DrawCompassPlates();
  char16_t saved[kSeatWindCap];
  TextCopy(saved, TextView(PlayerRecords[0].SeatWind));
  if (Game.RepeatCount == 0 && !noRotation && showing) {
    const int n = WindIndex(TextView(saved));
    // Player 0's record is changed only for the drawing and put back at the end. If it holds East,
    // South is used: the bottom seat shows South, right West, top North and left East.
    TextCopy(PlayerRecords[0].SeatWind, SeatWindKeys[(n + 1) % 4]);
  }
  static constexpr int kDiscX[4] = {37, 77, 117, 77}, kDiscY[4] = {96, 136, 96, 56};  // E S W N in the picture
  static constexpr int kPlaceX[4] = {77, 117, 77, 37}, kPlaceY[4] = {136, 96, 56, 96};  // bottom right top left
  const int first = SeatWindNumber(TextView(PlayerRecords[0].SeatWind));
  // SeatWindNumber gives 4 for unknown text as well as for the fourth wind, so comparing with the
  // key keeps unknown text from being drawn as that wind.
  if (first >= 1 && first <= 4 && TextView(PlayerRecords[0].SeatWind) == SeatWindKeys[first - 1]) {
    for (int k = 0; k < 4; ++k) {
      const int wind = (first - 1 + k) % 4;
      Copy(Panel(), kPlaceX[k] + D(), kPlaceY[k] + D(), 26, 26, Art(), kDiscX[wind], kDiscY[wind]);
    }
  }
  TextCopy(PlayerRecords[0].SeatWind, TextView(saved));
}

// Writes name, first letter of the seat wind and score for each player. The text has no background
// of its own and does not erase an earlier one, so the frame and square must be fresh when the
// contents have changed.
void DrawCompassPlates() {
  DrawContext* panel = Panel();
  if (!panel) return;
  SetTextColour(panel, ThemeColour(PlateTextColour));
  SetBackMode(panel, BackTransparent);
  for (int i = 0; i < 4; ++i) {
    const PlayerRecord& r = PlayerRecords[i];
    char16_t text[64];
    const char16_t letter = r.SeatWind[0] ? r.SeatWind[0] : u' ';
    FormatText(text, u"%s \u2022 %c \u2022 %li", TextView(r.Name), letter, static_cast<long>(r.Score));
    const bool vertical = i == 1 || i == 3;
    Font* old = SelectFont(panel, ViewFont(-11, 400, vertical ? 900 : 0));
    const int w = TextWidth(panel, TextView(text));
    if (!vertical) {
      const int y = (i == 0 ? 164 : 42) + D();
      DrawTextLine(panel, (PanelW() - w) / 2, y - 6, TextView(text));
    } else {
      const int x = (i == 1 ? 145 : 23) + D() - 6;
      // The side plates run upwards, so they start near the bottom: a text 100 wide on the small
      // panel starts at 199 - 40 = 159 and ends near 59.
      DrawTextLine(panel, x, PanelH() - (PanelW() - w) / 2, TextView(text));
    }
    SelectFont(panel, old);
  }
  if (View.CompassWindow != kNoWindow) InvalidateWindowRect(View.CompassWindow, nullptr, false);
}

// Copies back the four border bands, where the marker track runs, and so wipes the pieces stamped
// there; the inside with its discs stays.
void RedrawCompassFrame() {
  const int topW = Extended() ? 166 : 158;
  Copy(Panel(), 0, 0, topW, 41, Art(), 0, 0);
  Copy(Panel(), 0, Extended() ? 185 : 177, topW, 22, Art(), 0, 185);
  Copy(Panel(), 0, 22, 22, PanelH() - 22, Art(), 0, 22);
  Copy(Panel(), PanelW() - 22, 22, 22, PanelH() - 22, Art(), 166, 22);
  if (View.CompassWindow != kNoWindow) InvalidateWindowRect(View.CompassWindow, nullptr, false);
}

void ResizeCompassPanel() {
  // Read before anything changes, since the toggle and the destruction below both alter the
  // answer. The window is destroyed because it takes its size when created; the next showing makes
  // one of the new size.
  const bool shown = IsCompassShown() != 0;
  if (shown) ToggleCompassPanel();
  View.Layout.CompassPanelWidth = Extended() ? 188 : 180;
  View.Layout.CompassPanelHeight = Extended() ? 207 : 199;
  DestroyCompassWindow();
  CreateCompassBuffer(0);
  if (shown) ToggleCompassPanel();
}

void ShowCompassWindow() {
  if (View.CompassWindow == kNoWindow || !IsWindowAlive(View.CompassWindow)) {
    RegisterCompassClass();
    WindowCreateInfo info;
    info.ClassName = kCompassClass;
    info.Style = 0;
    info.X = 0;
    info.Y = 0;
    info.Width = PanelW();
    info.Height = PanelH();
    info.Parent = View.MainWindow;
    View.CompassWindow = CreateWindowRecord(info);
    if (View.CompassWindow == kNoWindow) return;
  }
  ShowWindowRecord(View.CompassWindow, true);
  InvalidateWindowRect(View.CompassWindow, nullptr, false);
  if (View.MainWindow == kNoWindow) return;
  if (!IsWindowEnabled(View.MainWindow)) {
    // A modal box runs over the table: it stays in front and keeps the keys.
    const WindowHandle active = GetActiveWindow();
    if (active != kNoWindow && active != View.MainWindow) BringWindowToTop(active);
    return;
  }
  // Showing the compass must not take the keys from the table, so the main window is made active
  // again, unless the points dialog is open.
  if (!IsPointsDialogOpen()) SetActiveWindow(View.MainWindow);
}

void HideCompassWindow() {
  if (View.CompassWindow != kNoWindow && IsWindowAlive(View.CompassWindow))
    ShowWindowRecord(View.CompassWindow, false);
}

void DestroyCompassWindow() {
  if (View.CompassWindow != kNoWindow && IsWindowAlive(View.CompassWindow)) DestroyWindowRecord(View.CompassWindow);
  // Cleared even if the window was already gone, so that the next showing creates a new one rather
  // than using a dead handle.
  View.CompassWindow = kNoWindow;
}

void HideCompassLater(uint32_t ms) {
  WaitWithMessages(ms);
  if (Game.StopRequested || IsPointsDialogOpen()) return;
  // Messages are handled during the wait, so the player may have closed the compass by now; a
  // toggle without this test would open it again.
  if (IsCompassShown()) ToggleCompassPanel();
}

namespace {

// The window a tap on the compass took the activation from while a modal
// box ran over the table (the table itself takes no input then).
WindowHandle ActiveBeforeTap = kNoWindow;

// After a tap on the compass the table is active again; while a modal box
// runs over it, the box is, so that it keeps the keys.
void GiveBackActivation() {
  if (IsPointsDialogOpen() || View.MainWindow == kNoWindow) return;
  if (IsWindowEnabled(View.MainWindow)) {
    SetActiveWindow(View.MainWindow);
  } else if (ActiveBeforeTap != kNoWindow && IsWindowAlive(ActiveBeforeTap) && IsWindowEnabled(ActiveBeforeTap)) {
    SetActiveWindow(ActiveBeforeTap);
  }
  ActiveBeforeTap = kNoWindow;
}

}  // namespace

intptr_t CompassWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgActivate:
      if (wParam != 0) {
        const WindowHandle from = static_cast<WindowHandle>(lParam);
        const bool boxUp = View.MainWindow != kNoWindow && !IsWindowEnabled(View.MainWindow);
        // On activation lParam names the window that loses it. It is remembered only while the
        // main window is disabled, for GiveBackActivation to use at pen-up.
        ActiveBeforeTap = boxUp && from != View.MainWindow ? from : kNoWindow;
      }
      break;
    case MsgCreate:
      if (IsPointsDialogOpen()) SetDialogStyleBit(window);
      // The size is set before the close button is placed, because the button's x comes from the
      // client width.
      MoveWindowRecord(window, 0, 0, PanelW(), PanelH(), false);
      PlacePopupWindow(window, View.MainWindow, 1);
      PlaceCompassCloseButton(window);
      return 0;
    case MsgEraseBackground:
      // Reports the background as done: MsgPaint covers the client area with the panel, and an
      // erase in between would only flicker.
      return 1;
    case MsgPaint: {
      PaintInfo paint;
      DrawContext* dc = BeginWindowPaint(window, &paint);
      if (dc) {
        const Rect r = GetClientRect(window);
        Copy(dc, 0, 0, RectWidth(r), r.Bottom - r.Top, Panel(), 0, 0);
        char16_t title[26];
        LoadUiString(423, title);
        // The title goes onto the window after the panel copy and never into the panel, so
        // redrawing the panel needs no care for it.
        DrawWindowTitleInto(dc, RectWidth(r), title, 26, 0);
      }
      EndWindowPaint(window, &paint);
      return 0;
    }
    case MsgOwnerDraw: {
      const OwnerDrawItem* item = ParamRecord<OwnerDrawItem>(lParam);
      if (item && item->ControlId == kCompassCloseButtonId) {
        DrawCloseButton(item);
        return 1;
      }
      return 0;
    }
    case MsgCommand:
      if (LowHalf(wParam) == kCompassCloseButtonId) {
        if (IsPointsDialogOpen())
          ToggleCompassFromResults();
        else
          ToggleCompassPanel();
      }
      return 0;
    case MsgPenDown:
      // A hold shows what this pen-down is on, never the text of an earlier tap.
      View.HoldHelpText[0] = 0;
      View.PenDownPoint = View.PenPoint = Point{ParamX(lParam), ParamY(lParam)};
      StartHoldTimer(window);
      BeginDialogDrag(ParamX(lParam), ParamY(lParam), static_cast<uint32_t>(wParam), window);
      CompassHoldText(ParamX(lParam), ParamY(lParam));
      return 0;
    case MsgPenMove:
      View.PenDownPoint = Point{ParamX(lParam), ParamY(lParam)};
      TrackDialogDrag(ParamX(lParam), ParamY(lParam), window);
      return 0;
    case MsgPenUp: {
      // The drag lets the pen go too: a bubble shown over it ends all the same.
      const bool held = GetPenCapture() == window;
      EndDialogDrag(ParamX(lParam), ParamY(lParam), window);
      StopHoldTimer(window);
      if (held) {
        ReleasePenCapture();
        View.HoldHelpText[0] = 0;
      }
      GiveBackActivation();
      return 0;
    }
    default:
      break;
  }
  (void)kHoldTimerCompass;
  return DefaultWindowProcedure(window, message, wParam, lParam);
}

// --- side markers ------------------------------------------------------------------------

void StampSidePiece(int marker, int piece) {
  if (marker < 0 || marker > 2 || piece < 0 || piece > 4) return;
  const MarkerPoint& p = Game.SideMarkerPos[marker];
  const bool upright = Upright(Game.SideMarkerState[marker]);
  const PiecePlace& source = kPieces[piece];
  // Lying pieces swap width and height, so the same two layout values serve all four sides.
  const int w = upright ? View.Layout.SideMarkerWidth : View.Layout.SideMarkerHeight;
  const int h = upright ? View.Layout.SideMarkerHeight : View.Layout.SideMarkerWidth;
  Copy(Panel(), p.X, p.Y, w, h, Art(), upright ? source.UprightX : source.LyingX,
       upright ? source.UprightY : source.LyingY);
  UpdateCompassRect(p.X, p.Y, w, h);
}

// Marker 0 runs clockwise, markers 1 and 2 the other way, 8 pixels a stack. A side has 17 places
// on the small panel (150 down to 22) and 18 on the large one. Passing the end turns the corner:
// marker 0 at the bottom with X 22 would reach 14, so it goes to state 3 at the lower end of the
// left side.
void StepMarkerOnTrack(int marker) {
  if (marker < 0 || marker > 2) return;
  MarkerPoint& p = Game.SideMarkerPos[marker];
  int32_t& state = Game.SideMarkerState[marker];
  const bool e = Extended();
  const int right = e ? 158 : 150, rightEdge = e ? 167 : 159, low = e ? 177 : 169, bottom = e ? 186 : 178;
  if (marker == 0) {
    switch (state) {
      case 0: p.X -= 8; if (p.X < 22) { state = 3; p = {11, low}; } break;
      case 3: p.Y -= 8; if (p.Y < 41) { state = 2; p = {22, 29}; } break;
      case 2: p.X += 8; if (p.X > right) { state = 1; p = {rightEdge, 41}; } break;
      default: p.Y += 8; if (p.Y > low) { state = 0; p = {right, bottom}; } break;
    }
    return;
  }
  switch (state) {
    case 0: p.X += 8; if (p.X > right) { state = 1; p = {rightEdge, low}; } break;
    case 1: p.Y -= 8; if (p.Y < 41) { state = 2; p = {right, 29}; } break;
    case 2: p.X -= 8; if (p.X < 22) { state = 3; p = {11, 41}; } break;
    default: p.Y += 8; if (p.Y > low) { state = 0; p = {22, bottom}; } break;
  }
}

void StepSideMarker(int repaint) {
  if (!HaveMarkers()) return;
  // The stamp uses the marker's current position and side, so it has to come before the step.
  StampSidePiece(0, PieceEmpty);
  StepMarkerOnTrack(0);
  if (repaint && CompassChecked()) RepaintMarker(0);
}

void StepSideMarkers(int withMarker3) {
  if (!HaveMarkers()) return;
  StampSidePiece(1, PieceEmpty);
  // The boundary piece is also stamped at the place marker 2 is about to leave, before both
  // markers move on.
  if (withMarker3) StampSidePiece(2, PieceBoundary);
  StepMarkerOnTrack(1);
  if (withMarker3) StepMarkerOnTrack(2);
  if (CompassChecked() && View.CompassWindow != kNoWindow) UpdateWindowNow(View.CompassWindow);
}

void StepSideMarkersOnReplacement() {
  if (!HaveMarkers()) return;
  // An even index means that the stack at the dead end is used up, so both markers move. An odd
  // one leaves a single tile, which is stamped without a step, so the next call still finds the
  // marker at this stack.
  if (Game.WallEndIndex % 2 == 0) {
    StepSideMarkers(1);
    return;
  }
  StampSidePiece(1, PieceDeadEnd);
  if (CompassChecked()) RepaintMarker(1);
}

void StepSideMarkersOnDraw() {
  if (!HaveMarkers()) return;
  // Equal parity means the live end's stack is gone. With WallEndIndex even, 70 tiles left clears
  // the stack and steps, while 69 leaves one tile and stamps it in place.
  if ((Game.TilesLeft % 2 == 0) == (Game.WallEndIndex % 2 == 0)) {
    StepSideMarker(1);
    return;
  }
  if (Game.TilesLeft == 1 && Game.WallEndIndex % 2 == 0) {
    // The last tile is stamped at marker 2, the dead-wall boundary, not at the live end.
    StampSidePiece(2, PieceLastTile);
    if (CompassChecked()) RepaintMarker(2);
  } else {
    StampSidePiece(0, PieceLiveEnd);
    if (CompassChecked()) RepaintMarker(0);
  }
}

// Fills View.HoldHelpText for the part under the point. Where nothing is hit, or no game is
// running, the text stays as it was, so the caller empties it first.
void CompassHoldText(int x, int y) {
  if (Game.NoGameInProgress) return;
  WindowHandle w = View.CompassWindow;
  const Rect r = w != kNoWindow ? GetClientRect(w) : Rect{0, 0, PanelW(), PanelH()};
  // The middle lies lower than half the height because of the title strip: the small panel gives c
  // = 90 and b = (199 + 19) / 2 = 109, the centre of the prevailing-wind disc.
  const int c = RectWidth(r) / 2, b = (r.Bottom - r.Top + 19) / 2;
  auto inside = [&](int l, int rr, int t, int bb) { return x > l && x < rr && y > t && y < bb; };
  char16_t format[kUiTextCap], wind[16];
  int seat = -1;
  if (std::abs(x - c) < 12 && std::abs(y - b) < 14) {
    LocalizedWindName(TextView(Game.RoundWindName), wind, 0);
    FormatText(View.HoldHelpText, TextView(LoadUiString(578, format)), TextView(wind));
    return;
  }
  // The boxes follow the disc places in DrawCompassWinds: on the small panel the bottom disc has
  // its centre at 90, 149, and this box spans 137 to 161 in y.
  if (inside(c - 12, c + 12, b + 28, b + 52)) seat = 0;
  else if (inside(c + 28, c + 52, b - 12, b + 12)) seat = 1;
  else if (inside(c - 12, c + 12, b - 52, b - 28)) seat = 2;
  else if (inside(c - 50, c - 26, b - 12, b + 12)) seat = 3;
  if (seat < 0) return;
  LocalizedWindName(TextView(PlayerRecords[seat].SeatWind), wind, 0);
  FormatText(View.HoldHelpText, TextView(LoadUiString(579, format)), TextView(wind));
}
