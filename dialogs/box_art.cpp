// The look of the program's own boxes (dialogs/box_art.h), drawn plainly in
// the system's colours: a white background under a grey title strip, raised
// push buttons, and tiles as framed faces with their wind letter.
#include "dialogs/box_art.h"

#include <algorithm>
#include <array>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kTileWidth = 16;
constexpr int kTileHeight = 20;
constexpr int kTitleStrip = 24;
constexpr int kHandRowTop = 26 + 224;  // the human's hand row on the screen

struct CaptionSlot {
  int ControlId;
  char16_t Text[kBoxCaptionCap];
};
std::array<CaptionSlot, 8> Captions = {{{2011, {}}, {2012, {}}, {2013, {}}, {2014, {}},
                                        {2015, {}}, {2016, {}}, {2023, {}}, {1000, {}}}};

struct Background {
  ContextPtr Context;
  SurfacePtr Bitmap;
};
Background BoxPicture;

CaptionSlot* FindCaption(int controlId) {
  for (CaptionSlot& c : Captions)
    if (c.ControlId == controlId) return &c;
  return nullptr;
}

}  // namespace

Font* BoxFont(int weight) {
  static FontPtr normal, bold;
  FontPtr& f = weight >= 700 ? bold : normal;
  if (!f) {
    FontSpec spec;
    spec.Height = -11;
    spec.Weight = weight;
    f.reset(CreateFont(spec));
  }
  return f.get();
}

int BoxButtonWidth() { return kButtonWidth; }
int BoxButtonHeight() { return kButtonHeight; }
int BoxTileWidth() { return kTileWidth; }
int BoxTileHeight() { return kTileHeight; }

void SetBoxButtonCaption(int controlId, std::u16string_view text) {
  if (CaptionSlot* c = FindCaption(controlId)) TextCopy(c->Text, text);
}

std::u16string_view BoxButtonCaption(int controlId) {
  const CaptionSlot* c = FindCaption(controlId);
  return c ? TextView(c->Text) : std::u16string_view();
}

int BuildBoxButtonFaces(int, int, int) { return 1; }
void FreeBoxButtonFaces(int) {}

void DrawBoxButton(const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  if (!dc) return;
  const bool pressed = (item.State & ItemSelected) != 0;
  const bool disabled = (item.State & ItemDisabled) != 0;
  Rect r = item.ItemRect;
  FillRectangleColour(dc, r, GetSystemColour(SysButtonFace));
  DrawEdge3D(dc, r, pressed ? EdgeSunken : EdgeRaised);
  if (pressed) {
    r.Left += 1;
    r.Top += 1;
  }
  Font* old = SelectFont(dc, BoxFont(400));
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, disabled ? GetSystemColour(SysGreyText) : GetSystemColour(SysButtonText));
  DrawTextInRect(dc, BoxButtonCaption(item.ControlId), &r, TextCentre | TextVCentre | TextSingleLine | TextEndEllipsis);
  SelectFont(dc, old);
}

int BuildBoxBackground(WindowHandle dialog) {
  const Rect client = GetClientRect(dialog);
  const int w = std::max(1, RectWidth(client));
  const int h = std::max(1, RectHeight(client));
  FreeBoxBackground();
  BoxPicture.Context.reset(CreateMemoryContext());
  BoxPicture.Bitmap.reset(CreateSurface(w, h, SurfaceColour));
  if (!BoxPicture.Context || !BoxPicture.Bitmap) {
    FreeBoxBackground();
    return 0;
  }
  DrawContext* dc = BoxPicture.Context.get();
  SelectSurface(dc, BoxPicture.Bitmap.get());
  FillRectangleColour(dc, Rect{0, 0, w, h}, MakeColour(255, 255, 255));
  FillRectangleColour(dc, Rect{0, 0, w, std::min(h, kTitleStrip)}, MakeColour(200, 208, 216));
  Brush* frame = GetSystemColourBrush(SysWindowFrame);
  FrameRectangle(dc, Rect{0, 0, w, h}, frame);
  return 1;
}

DrawContext* BoxBackground() { return BoxPicture.Context.get(); }

void FreeBoxBackground() {
  if (BoxPicture.Context) SelectSurface(BoxPicture.Context.get(), nullptr);
  BoxPicture.Context.reset();
  BoxPicture.Bitmap.reset();
}

void DrawBoxTitle(DrawContext* dc, int clientWidth, std::u16string_view text) {
  if (!dc) return;
  Font* old = SelectFont(dc, BoxFont(700));
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, MakeColour(0, 0, 0));
  Rect r{4, 6, clientWidth - 4, kTitleStrip};
  DrawTextInRect(dc, text, &r, TextCentre | TextSingleLine | TextEndEllipsis);
  SelectFont(dc, old);
}

void DrawBoxTile(DrawContext* dc, int column, int row, int x, int y, int) {
  if (!dc) return;
  const Rect r{x, y, x + kTileWidth, y + kTileHeight};
  const bool back = row == 3 && column == 7;
  FillRectangleColour(dc, r, back ? MakeColour(40, 120, 80) : MakeColour(250, 246, 232));
  FrameRectangle(dc, r, GetStockBrush(StockBlackBrush));
  static constexpr char16_t kWinds[] = u"ESWN";
  if (row == 3 && column >= 3 && column <= 6) {
    Font* old = SelectFont(dc, BoxFont(700));
    SetBackMode(dc, BackTransparent);
    SetTextColour(dc, MakeColour(0, 0, 0));
    Rect t = r;
    DrawTextInRect(dc, std::u16string_view(&kWinds[column - 3], 1), &t, TextCentre | TextVCentre | TextSingleLine);
    SelectFont(dc, old);
  }
}

void StretchBoxCell(DrawContext* dc, int, int, const Rect& to) {
  if (dc) FillRectangleColour(dc, to, MakeColour(30, 96, 60));
}

ColourRef BoxTextColour(int plate) { return plate ? MakeColour(255, 255, 255) : MakeColour(0, 0, 0); }

void PlaceBox(WindowHandle popup, WindowHandle reference, int keepAboveHand) {
  const Rect box = GetWindowScreenRect(popup);
  Rect area = reference != kNoWindow ? GetWindowScreenRect(reference)
                                     : Rect{0, kTopStripHeight, kScreenWidth, kScreenHeight};
  if (keepAboveHand) area.Bottom = std::min(area.Bottom, kHandRowTop);
  const int w = RectWidth(box), h = RectHeight(box);
  int x = area.Left + (RectWidth(area) - w) / 2;
  int y = area.Top + (RectHeight(area) - h) / 2;
  x = std::clamp(x, 0, std::max(0, kScreenWidth - w));
  y = std::clamp(y, kTopStripHeight, std::max(kTopStripHeight, kScreenHeight - h));
  MoveWindowRecord(popup, x, y, w, h);
}
