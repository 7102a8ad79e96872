// Tile places, the table layers, the discards panel, seat plates and the
// seat column, the raised hand tile, claim markers and tile names.
//
// Every call draws at once: on the screen when the place is visible and
// always into the layer that holds it, so that a paint (which copies only
// from BackBuffer) shows the same picture.
#include "view/table_drawing.h"

#include <algorithm>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/seam_view.h"
#include "view/dc_slots.h"
#include "view/seam_shell.h"
#include "view/theme.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

constexpr int kMaxPlace = 24;  // no row holds more tiles than this

// The context may be null while a slot has not been made. Callers hand the result straight to
// Copy, which tests both sides.
DrawContext* Slot(int slot) { return DcSlots[slot].Context; }
bool Stopped() { return Game.StopRequested != 0; }
bool GameRunning() { return Game.NoGameInProgress == 0; }
int TileW() { return View.Layout.TileWidth; }
int TileH() { return View.Layout.TileHeight; }

// A null context on either side makes the copy do nothing, so the drawing code need not test each
// layer first.
void Copy(DrawContext* dst, int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  if (dst && src) BlockTransfer(dst, x, y, w, h, src, sx, sy, RopSourceCopy);
}

void CopyToScreen(int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  DrawContext* screen = AcquireTableScreen();
  Copy(screen, x, y, w, h, src, sx, sy);
  ReleaseTableScreen(screen);
}

void InvalidateTable(const Rect* r) {
  if (View.MainWindow != kNoWindow) InvalidateWindowRect(View.MainWindow, r, false);
}

// Paints at once instead of waiting for the message loop. The paint reads BackBuffer, so that
// layer must be composed before this call or the old picture comes back.
void RepaintArea(int left, int top, int right, int bottom) {
  Rect r{left, top, right, bottom};
  InvalidateTable(&r);
  if (View.MainWindow != kNoWindow) UpdateWindowNow(View.MainWindow);
}

// Opponents are players 1 to 3, in bands 61 pixels apart. Player 2 has his exposed row at 75 and
// his hand at 99. RedrawTableTiles works out the same rows from the layout, so both places must
// change together.
int OpponentHandY(int p) { return 38 + 61 * (p - 1); }
int OpponentExposedY(int p) { return 14 + 61 * (p - 1); }

bool HumansTurn() { return GameRunning() && !Game.AutoPlay && Game.CurrentSeat == 0; }

}  // namespace

// Multiplying the cell by the tile size gives the source pixel in the sheet. C5 gives row 1,
// column 4; Y2 gives row 4, column 5. On false both outputs stay as they were, which
// DrawTileString relies on.
bool TileCellOf(std::u16string_view code, int* column, int* row) {
  // Tested before the length check, which would otherwise turn away the one-character "A".
  if (code == u"A" || code == u"T0") {
    *column = 7;
    *row = 3;
    return true;
  }
  if (code.size() != 2) return false;
  const char16_t a = code[0], b = code[1];
  if ((a == u'B' || a == u'C' || a == u'D') && b >= u'1' && b <= u'9') {
    *row = a == u'B' ? 0 : a == u'C' ? 1 : 2;
    *column = b - u'1';
    return true;
  }
  // The position in this array is the tile's column in row 3, so reordering it would draw the
  // wrong honours.
  static constexpr std::u16string_view kHonours[7] = {u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"};
  for (int i = 0; i < 7; ++i)
    if (code == kHonours[i]) {
      *row = 3;
      *column = i;
      return true;
    }
  if ((a == u'X' || a == u'Y') && b >= u'1' && b <= u'4') {
    *row = 4;
    *column = (a == u'X' ? 0 : 4) + (b - u'1');
    return true;
  }
  return false;
}

// The plates are drawn 7 pixels above these rows, at 1, 61, 122 and 183. The last three lie just
// under the panel's dividing lines at 60, 121 and 182; the extra pixel for player 1 keeps his
// plate off row 0.
int SeatRowY(int player) {
  if (player == 0) return 3 * View.Layout.RowHeight + 10;
  if (player < 1 || player > 3) return 0;
  return 61 * (player - 1) + 7 + (player == 1 ? 1 : 0);
}

// The first three sets run plainly from left to right. A fourth set is folded back: without kongs
// it starts at index 9, and indexes 9, 10 and 11 land on columns 8, 7 and 6, which DrawTile then
// puts on the hand row.
int OpenTileX(int player, int index) {
  const int plain = TileW() * index;
  if (index <= 8 || player < 0 || player > 3) return plain;
  const TileList* list = ExposedLists[player];
  const int count = ListCount(0, list);
  int sets = 0, kongs = 0, fourthStart = -1, at = 0;
  // Walks the list set by set. The data of a set's first tile decides its length: four tiles for a
  // kong marker, otherwise three.
  while (at < count && sets < 4) {
    const bool kong = IsKongMarker(ListGetData(0, list, at));
    if (sets < 3 && kong) ++kongs;
    if (sets == 3) fourthStart = at;
    ++sets;
    at += kong ? 4 : 3;
  }
  // Indexes up to 8 + kongs belong to the first three sets. With one kong among them the fourth
  // set starts at 10, so index 9 stays plain and index 10 gives column 2 * 9 - 10 + 1 = 9.
  if (sets >= 4 && fourthStart >= 0 && index > 8 + kongs) return TileW() * (2 * (fourthStart - 1) - index + 1);
  return plain;
}

// --- DrawTile and its kin ------------------------------------------------------------

void DrawTile(std::u16string_view code, int player, int place, int placement, TileAnimation animation) {
  // The placement decides the layer, the position and the background behind the tile; BlitTile
  // then does the drawing. Calls with a bad player or place, or after a stop was requested, are
  // dropped silently.
  if (Stopped() || player < 0 || player > 3 || place < 0 || place > kMaxPlace) return;
  int column = 0, row = 0;
  // A claim marker's picture comes from a strip and not from the tile sheet, so its code needs no
  // cell there.
  const bool marker = placement == PlaceClaimMarker;
  if (!marker && !TileCellOf(code, &column, &row)) return;
  const int cellX = column * TileW(), cellY = row * TileH();
  DrawContext* sheet = Slot(TileSheet);
  DrawContext* clean = Slot(CleanBackground);
  int x = 10 + TileW() * place, y = 0;
  DrawContext* layer = Slot(BoardLayer);
  DrawContext* bg = clean;
  int bgX = 0, bgY = 0;
  int blitPlacement = BlitHand;
  switch (placement) {
    case PlaceHand:
      y = player == 0 ? View.Layout.HandRowY : OpponentHandY(player);
      bgX = x, bgY = y;
      break;
    case PlaceRaisedHand:
      if (player != 0) return;
      y = View.Layout.HandRowY - 5;
      bgX = x, bgY = y;
      break;
    case PlaceExposed: {
      const int offset = OpenTileX(player, place);
      x = 10 + offset;
      blitPlacement = BlitExposed;
      // Plain and folded offsets cannot coincide: 2 * place would have to equal the odd number 2 *
      // fourthStart - 1. A difference therefore means the fourth set, which goes on the hand row
      // over the clean background.
      if (offset == TileW() * place) {
        if (player == 0) {
          y = 197;
          bg = sheet, bgX = kTexture1X, bgY = kTexture1Y;
        } else {
          y = OpponentExposedY(player);
          bgX = x, bgY = y;
        }
      } else {
        y = player == 0 ? View.Layout.HandRowY : OpponentHandY(player);
        bgX = x, bgY = y;
      }
      break;
    }
    case PlaceDiscard:
      View.DiscardPanelStale = 1;
      layer = Slot(DiscardsPanel);
      blitPlacement = BlitDiscard;
      // In mode 2 the seats share one stream, and the cursor decides the position instead of
      // player and place. A call uses up a spot, so a full redraw must reset the cursor first, as
      // RedrawTableTiles does.
      if (Settings.ShowDiscarded == 2) {
        x = View.DiscardCursorX, y = View.DiscardCursorY;
        View.DiscardCursorX += TileW();
        // Rows end before the seat plates at x 212. With 16-pixel tiles x runs from 10 to 186,
        // twelve tiles; the next step, 202, is past 196 and wraps to a row 25 pixels lower.
        if (View.DiscardCursorX >= 212 - TileW()) {
          View.DiscardCursorX = 10;
          View.DiscardCursorY += 25;
        }
        bg = sheet, bgX = kTexture2X, bgY = kTexture2Y;
      } else {
        // Twelve tiles fill a row and the rest go 25 pixels lower. Place 14 of player 2 lands at x
        // = 10 + 16 * 2 = 42 and y = 35 + 61 = 96.
        const bool second = place >= 12;
        x = 10 + TileW() * (second ? place - 12 : place);
        if (player == 0)
          y = second ? 218 : 193;
        else
          y = (second ? 35 : 10) + 61 * (player - 1);
        bg = sheet;
        // The same split as in CreateDiscardPanel: texture 1 lies under the human's part, texture
        // 2 under the opponents'.
        bgX = player == 0 ? kTexture1X : kTexture2X;
        bgY = player == 0 ? kTexture1Y : kTexture2Y;
      }
      // A stream that has run past the panel draws nothing more.
      if (y > 247 - TileH()) return;
      break;
    case PlaceClaimMarker: {
      // Marker places count from 1, so that place 1 sits at x 10.
      if (place < 1) return;
      x = 10 + TileW() * (place - 1);
      y = player == 0 ? 185 : 2 + 61 * (player - 1);
      // The strip looks the same whatever the code, so the code is recorded with its position to
      // tell later which tile the marker stands for.
      AddTileMarker(code, x, y);
      DrawContext* strip = Slot(9);
      Copy(Slot(BackBuffer), x, y, TileW(), View.Layout.MarkerHeight, strip, 0, 0);
      Copy(Slot(BoardLayer), x, y, TileW(), View.Layout.MarkerHeight, strip, 0, 0);
      CopyToScreen(x, y, TileW(), View.Layout.MarkerHeight, strip, 0, 0);
      return;
    }
    case PlaceLastDiscard:
      x = View.Layout.BoardWidth - 21;  // 219
      // DrawSeatPlates sets this row, so it has to run before a last discard is drawn.
      y = Game.LastDiscardMarks[player].Y;
      bgX = x, bgY = y;
      layer = Slot(SeatColumn);
      blitPlacement = BlitSeatColumn;
      break;
    default:
      return;
  }
  BlitTile(layer, sheet, cellX, cellY, x, y, TileW(), TileH(), bg, bgX, bgY, blitPlacement, animation);
}

// Puts the background back in the board layer and, where that part of the board is in view, on the
// screen. A kind of 1 means the exposed row; raised matters just for the human's hand, where the
// tile then lies 5 pixels higher.
void EraseTile(int player, int place, int raised, int kind) {
  if (Stopped() || player < 0 || player > 3 || place < 0 || place > kMaxPlace) return;
  const int exposed = ListCount(0, ExposedLists[player]);
  // Keeps an erase on the hand row from wiping a folded fourth set. With twelve exposed tiles and
  // no kong the last one lies on column 6, so places 6 and up are left alone.
  if (exposed > 9 && OpenTileX(player, exposed - 1) <= TileW() * place) return;
  const int x = 10 + TileW() * place;
  DrawContext* clean = Slot(CleanBackground);
  const bool panel = View.DiscardPanelShown != 0;
  if (player != 0) {
    const int y = kind == 1 ? OpponentExposedY(player) : OpponentHandY(player);
    if (!panel && !View.DiscardsOverOpponents) CopyToScreen(x, y, TileW(), TileH(), clean, x, y);
    Copy(Slot(BoardLayer), x, y, TileW(), TileH(), clean, x, y);
    return;
  }
  // In mode 2 the panel leaves the board in view from row 182 down, so the human's rows still need
  // erasing on the screen while it is shown.
  const bool visible = !panel || Settings.ShowDiscarded == 2;
  if (kind == 0) {
    const int y = raised ? View.Layout.HandRowY - 5 : View.Layout.HandRowY;
    if (visible) CopyToScreen(x, y, TileW(), TileH(), clean, x, y);
    Copy(Slot(BoardLayer), x, y, TileW(), TileH(), clean, x, y);
  } else {
    DrawContext* sheet = Slot(TileSheet);
    if (visible) CopyToScreen(x, 197, TileW(), TileH(), sheet, kTexture1X, kTexture1Y);
    Copy(Slot(BoardLayer), x, 197, TileW(), TileH(), sheet, kTexture1X, kTexture1Y);
  }
}

// Takes pixels and not a place, so the caller works out the row. Background kind 0 suits the
// human's exposed row on texture 1; any other value takes the clean background at the tile's own
// position.
void DrawTileBack(int x, int y, int backgroundKind, TileAnimation animation) {
  if (Stopped()) return;
  if (x < 0 || y < 0 || x > View.Layout.BoardWidth || y > View.Layout.ClientHeight) return;
  DrawContext* sheet = Slot(TileSheet);
  DrawContext* bg = backgroundKind == 0 ? sheet : Slot(CleanBackground);
  const int bgX = backgroundKind == 0 ? kTexture1X : x, bgY = backgroundKind == 0 ? kTexture1Y : y;
  BlitTile(Slot(BoardLayer), sheet, kTileBackX, kTileBackY, x, y, TileW(), TileH(), bg, bgX, bgY, BlitHand,
           animation);
}

// Rebuilds the stored picture and puts nothing on the screen, so a repaint has to follow. Any
// argument but DiscardsPanel starts from the board and then covers it with the panel as the view
// flags ask.
void ComposeBackBuffer(int layer) {
  DrawContext* back = Slot(BackBuffer);
  const int w = View.Layout.BoardWidth, panelRows = View.Layout.ClientHeight - View.Layout.BottomBandHeight;
  if (layer == DiscardsPanel) {
    Copy(back, 0, 0, w, panelRows, Slot(DiscardsPanel), 0, 0);
    // The shared stream covers just the opponents' rows; below them the board with the human's
    // tiles is put back.
    if (Settings.ShowDiscarded == 2) Copy(back, 0, 182, w, panelRows - 182, Slot(BoardLayer), 0, 182);
    return;
  }
  Copy(back, 0, 0, w, View.Layout.ClientHeight, Slot(BoardLayer), 0, 0);
  // With a row height of 60 this covers 182 rows, which leaves the human's part of the board in
  // view.
  if (View.DiscardsOverOpponents)
    Copy(back, 0, 0, w, 3 * View.Layout.RowHeight + 2, Slot(DiscardsPanel), 0, 0);
  else if (View.DiscardPanelShown)
    Copy(back, 0, 0, w, panelRows, Slot(DiscardsPanel), 0, 0);
}

// Makes a fresh panel without tiles, so discards have to be drawn again afterwards. The tile sheet
// and the board layer must be ready first, because the textures and dividing lines are copied from
// them. Returns 0 when the slot has no context or the surface cannot be set.
int CreateDiscardPanel() {
  DcSlot& s = DcSlots[DiscardsPanel];
  if (!s.Context) return 0;
  const int w = View.Layout.BoardWidth, h = View.Layout.ClientHeight - View.Layout.BottomBandHeight;
  if (!SetSlotBitmap(DiscardsPanel, CreateSurface(w, std::max(h, 1), SurfaceColour))) return 0;
  DrawContext* panel = s.Context;
  DrawContext* sheet = Slot(TileSheet);
  DrawContext* board = Slot(BoardLayer);
  if (Settings.ShowDiscarded == 2) {
    StretchTransfer(panel, 0, 0, w, h, sheet, kTexture2X, kTexture2Y, TileW(), TileH(), RopSourceCopy);
    return 1;
  }
  StretchTransfer(panel, 0, 0, w, 183, sheet, kTexture2X, kTexture2Y, TileW(), TileH(), RopSourceCopy);
  if (View.PluginModule) {
    char16_t flag[4] = {};
    LoadModuleString(View.PluginModule, 9, flag, 4);
    if (TextView(flag) == u"1") Copy(panel, 0, 0, w, 1, board, 0, 60);
  }
  // Each line is a copy of the board's row 60, so the panel shows the same divider as the board.
  for (int row : {60, 121, 182}) Copy(panel, 0, row, w, 1, board, 0, 60);
  StretchTransfer(panel, 0, 183, w, h - 183, sheet, kTexture1X, kTexture1Y, TileW(), TileH(), RopSourceCopy);
  return 1;
}

// Updates the layers and the back buffer but leaves the repaint to the caller, as
// RefreshSeatColumn shows. A nonzero force picks the plates by seat wind even when no game is
// running.
void DrawSeatPlates(int force) {
  if (!DcSlots[SeatPlatesSlot].Bitmap) LoadSlotBitmap(View.ThemeModule, SeatPlatesSlot, 125);
  if (!DcSlots[ReadyPlatesSlot].Bitmap) LoadSlotBitmap(View.ThemeModule, ReadyPlatesSlot, 148);
  if (!DcSlots[SeatColumn].Bitmap && DcSlots[SeatColumn].Context)
    SetSlotBitmap(SeatColumn, CreateSurface(View.Layout.PlateWidth, View.Layout.ClientHeight, SurfaceColour));
  // Set first, because the loop below places each plate from its Y.
  for (int p = 0; p < 4; ++p) Game.LastDiscardMarks[p].Y = SeatRowY(p);
  const int pw = View.Layout.PlateWidth, ph = View.Layout.PlateHeight;
  for (int p = 0; p < 4; ++p) {
    int plate = p;
    int source = SeatPlatesSlot;
    if (GameRunning() || force) {
      // Wind numbers count from 1 and plates from 0: wind number 3 takes plate 2, cut from x = 2 *
      // pw. Without a game the player number serves as the plate number.
      plate = SeatWindNumber(TextView(PlayerRecords[p].SeatWind)) - 1;
      // The human gets the ready plate while his declaration is still pending; the others get it
      // once they have declared.
      const bool ready = PlayerRecords[p].DeclaredReady || (p == 0 && Game.ReadyDeclarationPending);
      if (ready) source = ReadyPlatesSlot;
    }
    const int y = Game.LastDiscardMarks[p].Y - 7;
    // The board comes before the panel, whose plate is copied from it. The clean background gets
    // the plate too, so that restoring from it brings back the plate and not a bare patch.
    Copy(Slot(BoardLayer), 212, y, pw, ph, Slot(source), plate * pw, 0);
    Copy(Slot(CleanBackground), 212, y, pw, ph, Slot(source), plate * pw, 0);
    Copy(Slot(DiscardsPanel), 212, y, pw, ph, Slot(BoardLayer), 212, y);
  }
  // The clean background holds no tiles, so this also removes a last discard drawn in the column
  // earlier.
  Copy(Slot(SeatColumn), 0, 0, pw, 210, Slot(CleanBackground), 212, 0);
  ComposeBackBuffer(BoardLayer);
}

void RefreshSeatColumn() {
  DrawSeatPlates(0);
  RepaintArea(216, 0, 240, 268);
}

void DrawLastDiscardMark(DrawContext* dc) {
  if (!GameRunning() || !dc) return;
  int seat = -1;
  for (int p = 0; p < 4 && seat < 0; ++p)
    if (Game.LastDiscardMarks[p].Shown) seat = p;
  // With no mark shown but a claim being asked for, the tile belongs to the seat before the
  // current one, or to the current seat itself when its kong is being robbed.
  if (seat < 0 && IsClaimDialogOpen())
    seat = Game.KongBeingRobbed ? Game.CurrentSeat % 4 : PreviousSeat(Game.CurrentSeat % 4);
  if (seat < 0) return;
  const int y = Game.LastDiscardMarks[seat].Y;
  Copy(dc, 219, y, TileW(), TileH(), Slot(SeatColumn), 3, y);
}

void PaintTable(DrawContext* dc, const Rect& area) {
  if (!dc) return;
  // Has to come first, since it would otherwise cover the last discard.
  Copy(dc, area.Left, area.Top, RectWidth(area), area.Bottom - area.Top, Slot(BackBuffer), area.Left, area.Top);
  DrawLastDiscardMark(dc);
}

int IsPaintSuppressed() { return View.PaintSuppressed; }
void SetPaintSuppressed(int suppressed) { View.PaintSuppressed = suppressed ? 1 : 0; }

// The table is painted before this returns, while the compass is just marked for a later paint.
void RepaintTable(int keepCompass) {
  InvalidateTable(nullptr);
  if (View.MainWindow != kNoWindow) UpdateWindowNow(View.MainWindow);
  if (!keepCompass && View.CompassWindow != kNoWindow) InvalidateWindowRect(View.CompassWindow, nullptr, false);
}

int IsDiscardPanelShown() { return View.DiscardPanelShown; }
int IsBoardShown() { return View.DiscardPanelShown ? 0 : 1; }

void SetDiscardCursor(int x, int y) {
  View.DiscardCursorX = x;
  View.DiscardCursorY = y;
}

void ShowDiscardPanel() {
  View.DiscardPanelShown = 1;
  if (View.DiscardPanelStale) {
    View.DiscardPanelStale = 0;
    ComposeBackBuffer(DiscardsPanel);
  }
  char16_t caption[kButtonCaptionCap];
  SetActionButtonText(CmdDiscardsButton, TextView(LoadUiString(419, caption)));
  // Outside mode 2 the panel hides the human's hand, so the commands for playing it are switched
  // off during his turn. HideDiscardPanel has to switch the same ones back on.
  if (HumansTurn() && Settings.ShowDiscarded != 2) {
    SetMenuItemEnabled(CmdShowAllHands, 0);
    SetMenuItemEnabled(CmdHint, 0);
    SetMenuItemEnabled(CmdReady, 0);
    EnableActionButton(CmdDeclareButton, 0);
    EnableActionButton(CmdMahjongButton, 0);
  }
  RepaintArea(0, 0, View.Layout.BoardWidth, View.Layout.ClientHeight);
}

void HideDiscardPanel() {
  View.DiscardPanelShown = 0;
  char16_t caption[kButtonCaptionCap];
  SetActionButtonText(CmdDiscardsButton, TextView(LoadUiString(400, caption)));
  if (HumansTurn() && Settings.ShowDiscarded != 2) {
    const PlayerRecord& human = PlayerRecords[0];
    const bool readyOrPending = human.DeclaredReady || Game.ReadyDeclarationPending;
    // Under ready rule 2 a hand that is declared ready, or about to be, gets back the mahjong
    // button but not the declare button.
    if (Settings.Rules.ReadyHand == 2 && readyOrPending) {
      EnableActionButton(CmdMahjongButton, 1);
    } else {
      EnableActionButton(CmdDeclareButton, 1);
      // With rule 1 and a declaration pending, the declare button returns without the ready
      // command or the mahjong button. With rule 0 both buttons return and the ready command does
      // not.
      if (Settings.Rules.ReadyHand && !readyOrPending) SetMenuItemEnabled(CmdReady, 1);
      if (!(Settings.Rules.ReadyHand == 1 && Game.ReadyDeclarationPending)) EnableActionButton(CmdMahjongButton, 1);
    }
    if (Settings.AllowHints) SetMenuItemEnabled(CmdHint, 1);
  }
  // Relies on the shown flag having been cleared above; otherwise the panel would be laid over the
  // board again.
  ComposeBackBuffer(BoardLayer);
  RepaintArea(0, 0, View.Layout.BoardWidth, View.Layout.ClientHeight);
  SetMenuItemEnabled(CmdShowAllHands, 1);
}

// Builds the new 25-row picture on the work surface, the tile above 5 rows of clean background,
// and then copies it in one go to the screen and both layers. The tile must be lowered at the
// call: raising it twice would cut off its top 5 rows.
void RaiseHandTile(int index) {
  if (index < 0 || index > kMaxPlace) return;
  const int x = 10 + TileW() * index, y = View.Layout.HandRowY;
  DrawContext* work = Slot(WorkSurfaceSlot);
  Copy(work, 0, 0, TileW(), TileH(), Slot(BoardLayer), x, y);
  Copy(work, 0, TileH(), TileW(), 5, Slot(CleanBackground), x, y + TileH() - 5);
  CopyToScreen(x, y - 5, TileW(), TileH() + 5, work, 0, 0);
  Copy(Slot(BoardLayer), x, y - 5, TileW(), TileH() + 5, work, 0, 0);
  Copy(Slot(BackBuffer), x, y - 5, TileW(), TileH() + 5, work, 0, 0);
}

// The reverse of RaiseHandTile: 5 clean rows on top, then the tile read from its raised place.
// Calling it for a tile that is not raised would cut off its bottom 5 rows.
void LowerHandTile(int index) {
  if (index < 0 || index > kMaxPlace) return;
  const int x = 10 + TileW() * index, y = View.Layout.HandRowY - 5;
  DrawContext* work = Slot(WorkSurfaceSlot);
  Copy(work, 0, 0, TileW(), 5, Slot(CleanBackground), x, y);
  Copy(work, 0, 5, TileW(), TileH(), Slot(BoardLayer), x, y);
  CopyToScreen(x, y, TileW(), TileH() + 5, work, 0, 0);
  Copy(Slot(BoardLayer), x, y, TileW(), TileH() + 5, work, 0, 0);
  Copy(Slot(BackBuffer), x, y, TileW(), TileH() + 5, work, 0, 0);
}

void ShowDrawnTile(int player, std::u16string_view code) {
  if (player < 0 || player > 3) return;
  // The drawn tile is not in the list yet, so the count is the first free place after the hand.
  const int n = ListCount(0, HandLists[player]);
  auto pause = [] { WaitWithMessages(300); };
  if (player != 0) {
    if (IsMenuItemChecked(CmdShowAllHands))
      DrawTile(code, player, n, PlaceHand, AnimateZoomIn);
    else
      DrawTileBack(10 + TileW() * n, OpponentHandY(player), 1, AnimateZoomIn);
    pause();
    return;
  }
  // A tile at the end of the hand becomes the selected one, so a tile selected before is lowered
  // first to keep a single tile raised. With any other slot the tile is drawn unraised and the
  // selection stays.
  if (Game.DrawnTileSlot == -1 || Game.DrawnTileSlot == n) {
    if (Game.SelectedHandIndex >= 0 && Game.SelectedHandIndex != n) LowerHandTile(Game.SelectedHandIndex);
    Game.SelectedHandIndex = n;
    DrawTile(code, 0, n, PlaceRaisedHand, AnimateZoomIn);
  } else {
    DrawTile(code, 0, Game.DrawnTileSlot, PlaceHand, AnimateZoomIn);
  }
  if (Game.AutoPlay) pause();
}

void SetTileSet(int tileSet) {
  // With no game running the choice is just stored, held to 0 to 2.
  if (!GameRunning()) {
    View.TileSetInUse = std::clamp(tileSet, 0, 2);
    return;
  }
  const uint32_t picture = TileSheetPicture(tileSet);
  if (picture) {
    // The set is recorded after its picture has loaded; on failure the old number stays and
    // nothing is redrawn.
    if (!LoadSlotBitmap(View.ThemeModule, TileSheet, picture)) return;
    View.TileSetInUse = tileSet;
    RedrawTableTiles();
    return;
  }
  RedrawTableTiles();
}

void RefreshLowerBoard() {
  // While the panel is shown the back buffer holds its picture, which this copy would overwrite.
  if (View.DiscardPanelShown) return;
  const int h = View.Layout.ClientHeight;
  Copy(Slot(BackBuffer), 0, h - 80, View.Layout.BoardWidth, 80, Slot(BoardLayer), 0, h - 80);
}

void DrawTileString(WindowHandle window, std::u16string_view codes) {
  DrawContext* dc = GetWindowContext(window);
  if (!dc) return;
  // The order of these two matters: locals are destroyed in reverse, so the context goes before
  // the surface selected into it.
  SurfacePtr white;
  ContextPtr whiteDc;
  DrawContext* background = DialogMemoryDC;
  if (!background) {
    white.reset(CreateSurface(TileW(), TileH(), SurfaceColour));
    whiteDc.reset(CreateMemoryContext(nullptr));
    if (white && whiteDc) {
      FillSurface(white.get(), kPixelWhite);
      SelectSurface(whiteDc.get(), white.get());
      background = whiteDc.get();
    }
  }
  int column = 0, row = 0;
  // A leftover single character at the end is ignored: "B1C" draws one tile.
  for (size_t e = 0; 2 * e + 1 < codes.size(); ++e) {
    int c = column, r = row;
    // A code without a cell repeats the tile before it; at the start of the string that is cell 0,
    // 0.
    if (TileCellOf(codes.substr(2 * e, 2), &c, &r)) column = c, row = r;
    BlitTile(dc, Slot(TileSheet), column * TileW(), row * TileH(), 5 + TileW() * static_cast<int>(e), 5, TileW(),
             TileH(), background, 0, 0, BlitPlain, AnimateNone);
  }
  ReleaseWindowContext(window, dc);
}

void ClearTileMarkers() {
  for (TileMarker& m : View.TileMarkers) m = TileMarker{};
}

// An X of 0 means a free entry, which works because DrawTile places markers from x 10 on. When no
// entry is free the marker is not recorded.
void AddTileMarker(std::u16string_view code, int x, int y) {
  for (TileMarker& m : View.TileMarkers) {
    if (m.X != 0) continue;
    TextCopy(m.Code, code);
    m.X = x;
    m.Y = y;
    return;
  }
}

// --- tile names ----------------------------------------------------------------------

namespace {

// The buffer is emptied first, so an unknown code gives an empty name. X and Y tiles have long
// names only; their short name stays empty.
void TileName(std::u16string_view code, char16_t* buffer, int capacity, bool longName) {
  if (!buffer || capacity <= 0) return;
  buffer[0] = 0;
  if (code.size() < 2) return;
  char16_t part[41];
  const char16_t a = code[0];
  const int suitBase = longName ? 363 : 464;
  if (a == u'B' || a == u'C' || a == u'D') {
    // The suit's text is followed by the rank taken from the code: the long name of C5 is string
    // 364, a space and 5.
    LoadUiString(static_cast<uint32_t>(suitBase + (a == u'B' ? 0 : a == u'C' ? 1 : 2)), part);
    FormatText(buffer, static_cast<size_t>(capacity), u"%s %s", TextView(part), code.substr(1));
    return;
  }
  static constexpr std::u16string_view kHonours[7] = {u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"};
  for (int i = 0; i < 7; ++i)
    if (code == kHonours[i]) {
      // The strings follow the order of kHonours: WS, at position 4, is string 370 for the long
      // name and 471 for the short one.
      LoadUiString(static_cast<uint32_t>((longName ? 366 : 467) + i), part);
      TextCopy(buffer, static_cast<size_t>(capacity), TextView(part));
      return;
    }
  if (longName && (a == u'X' || a == u'Y') && code.size() == 2 && code[1] >= u'1' && code[1] <= u'4') {
    LoadUiString(static_cast<uint32_t>((a == u'X' ? 373 : 377) + (code[1] - u'1')), part);
    TextCopy(buffer, static_cast<size_t>(capacity), TextView(part));
  }
}

}  // namespace

void TileLongName(std::u16string_view code, char16_t* buffer, int capacity) {
  TileName(code, buffer, capacity, true);
}
void TileShortName(std::u16string_view code, char16_t* buffer, int capacity) {
  TileName(code, buffer, capacity, false);
}
