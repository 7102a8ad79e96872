// The look of the program's own boxes (dialogs/box_art.h): the table view's
// themed dialog art (button faces, the dialog picture, titles, tiles and
// theme colours), for the controls and cells the boxes use.
#include "dialogs/box_art.h"

#include <algorithm>

#include "engine/seam_view.h"
#include "platform/font.h"
#include "platform/text.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

// Gives the boxes the table view's theme: sizes come from View.Layout, pictures from the shared
// DcSlots, and the drawing itself is passed on to the view's dialog and tile code. Faces and
// background live in shared storage, so a box builds them before drawing and frees them by a
// separate call. This id check stands before each caption lookup, so ButtonCaptionIndex is asked
// only about the ids listed here.
bool IsBoxButton(int controlId) {
  return (controlId >= 2011 && controlId <= 2016) || controlId == 2023 || controlId == 1000;
}

DrawContext* Sheet() { return DcSlots[TileSheet].Context; }

}  // namespace

Font* BoxFont(int weight) { return ViewFont(-11, weight); }

int BoxButtonWidth() { return View.Layout.DialogButtonWidth; }
int BoxButtonHeight() { return View.Layout.DialogButtonHeight; }
int BoxTileWidth() { return View.Layout.TileWidth; }
int BoxTileHeight() { return View.Layout.TileHeight; }

// Other ids are ignored without a sign, and BoxButtonCaption answers them with an empty view.
void SetBoxButtonCaption(int controlId, std::u16string_view text) {
  if (IsBoxButton(controlId)) SetButtonCaption(ButtonCaptionIndex(controlId), text);
}

std::u16string_view BoxButtonCaption(int controlId) {
  if (!IsBoxButton(controlId)) return {};
  return TextView(View.ButtonCaptions[ButtonCaptionIndex(controlId)]);
}

int BuildBoxButtonFaces(int width, int height, int set) { return BuildDialogButtonFaces(width, height, set); }
void FreeBoxButtonFaces(int set) { FreeDialogButtonFaces(set); }

void DrawBoxButton(const OwnerDrawItem& item) {
  if (item.State & ItemSelected) DrawDialogButtonPressed(item.Control, item.ControlId);
  else DrawDialogButton(item.Control, item.ControlId);
}

int BuildBoxBackground(WindowHandle dialog) { return BuildDialogBackground(dialog, 0); }

// The slot's bitmap, not its context, tells whether a picture exists; callers must be ready for
// null.
DrawContext* BoxBackground() {
  const DcSlot& slot = DcSlots[DialogBackground];
  return slot.Bitmap ? slot.Context : nullptr;
}

void FreeBoxBackground() { FreeDialogBackground(); }

void DrawBoxTitle(DrawContext* dc, int clientWidth, std::u16string_view text) {
  if (!dc) return;
  char16_t title[kBoxTitleCap];
  TextCopy(title, text);
  DrawWindowTitleInto(dc, clientWidth, title, kBoxTitleCap, 0);
}

// The cell is turned into sheet pixels: with tiles of 20 x 30, column 3 and row 2 start at (60,
// 60).
void DrawBoxTile(DrawContext* dc, DrawContext* background, int column, int row, int x, int y, int animation) {
  if (!dc || !Sheet()) return;
  const int w = BoxTileWidth(), h = BoxTileHeight();
  BlitTile(dc, Sheet(), column * w, row * h, x, y, w, h, background ? background : dc, x, y, BlitIntoContext,
           animation);
}

// The source is one whole cell, scaled to the width and height of the rectangle.
void StretchBoxCell(DrawContext* dc, int column, int row, const Rect& to) {
  if (!dc || !Sheet()) return;
  const int w = BoxTileWidth(), h = BoxTileHeight();
  StretchTransfer(dc, to.Left, to.Top, RectWidth(to), RectHeight(to), Sheet(), column * w, row * h, w, h,
                  RopSourceCopy);
}

ColourRef BoxTextColour(int plate) { return ThemeColour(plate ? PlateTextColour : ListTextColour); }

// Falls back to a search while the view has no main window recorded.
WindowHandle BoxOwner() { return View.MainWindow != kNoWindow ? View.MainWindow : FindProgramMainWindow(); }

void PlaceBox(WindowHandle popup, WindowHandle reference, int keepAboveHand) {
  PlacePopupWindow(popup, reference, keepAboveHand);
}
