// Drawing contexts and the objects selected into them: pens, brushes,
// palettes, stock objects, system colours and the display format.
#include "platform/draw.h"
#include "platform/draw_internal.h"

#include <array>
#include <new>

// --- pens, brushes, palettes --------------------------------------------------------
Pen* CreatePen(PenStyle style, int width, ColourRef colour) {
  Pen* p = new (std::nothrow) Pen;
  if (!p) return nullptr;
  p->Style = style;
  // Widths below 1 are raised to 1, so a pen asked for with width 0 still draws a one-pixel line.
  p->Width = width < 1 ? 1 : width;
  p->Colour = colour;
  return p;
}

Brush* CreateSolidBrush(ColourRef colour) {
  Brush* b = new (std::nothrow) Brush;
  if (!b) return nullptr;
  b->Style = BrushSolid;
  b->Colour = colour;
  return b;
}

Palette* CreatePalette(uint16_t version, const PaletteEntry* entries, int count) {
  if (count < 1 || count > 65536 || !entries) return nullptr;
  Palette* p = new (std::nothrow) Palette;
  if (!p) return nullptr;
  p->Version = version;
  // The check above keeps the count between 1 and 65536. The entries are copied, so the caller
  // keeps its own array.
  p->Entries.assign(entries, entries + count);
  return p;
}

void DeletePen(Pen* pen) {
  // Stock pens are members of a static object and did not come from new, so they must never reach
  // delete. Contexts hold a bare pointer to their pen: select another one before deleting a pen
  // that is in use.
  if (pen && !pen->Stock) delete pen;
}
void DeleteBrush(Brush* brush) {
  // The same guard covers the system colour brushes, which are marked as stock too.
  if (brush && !brush->Stock) delete brush;
}
void DeletePalette(Palette* pal) { delete pal; }

namespace {

// The last value of each initialiser is the Stock flag that DeletePen and DeleteBrush test.
struct StockObjects {
  Pen BlackPen{PenSolid, 1, 0x000000, true};
  Pen WhitePen{PenSolid, 1, 0xFFFFFF, true};
  Pen NullPen{PenNull, 1, 0x000000, true};
  Brush BlackBrush{BrushSolid, 0x000000, true};
  Brush WhiteBrush{BrushSolid, 0xFFFFFF, true};
  Brush GreyBrush{BrushSolid, 0x808080, true};
  Brush NullBrush{BrushNull, 0, true};
};
StockObjects& Stock() {
  // Built on the first call and kept until the program ends, so the pointers handed out stay valid
  // and need no release.
  static StockObjects stock;
  return stock;
}

// The look of the device's system colours: plain grey controls, white
// windows, a blue selection, pale yellow tips.
constexpr std::array<ColourRef, SysColourCount> kSystemColours = {
    MakeColour(192, 192, 192),  // scroll bar
    MakeColour(0, 128, 128),    // desktop
    MakeColour(0, 51, 153),     // active caption
    MakeColour(128, 128, 128),  // inactive caption
    MakeColour(255, 255, 255),  // menu
    MakeColour(255, 255, 255),  // window
    MakeColour(0, 0, 0),        // window frame
    MakeColour(0, 0, 0),        // menu text
    MakeColour(0, 0, 0),        // window text
    MakeColour(255, 255, 255),  // caption text
    MakeColour(192, 192, 192),  // active border
    MakeColour(192, 192, 192),  // inactive border
    MakeColour(128, 128, 128),  // application workspace
    MakeColour(0, 51, 153),     // highlight
    MakeColour(255, 255, 255),  // highlight text
    MakeColour(212, 208, 200),  // button face
    MakeColour(128, 128, 128),  // button shadow
    MakeColour(128, 128, 128),  // grey text
    MakeColour(0, 0, 0),        // button text
    MakeColour(212, 208, 200),  // inactive caption text
    MakeColour(255, 255, 255),  // button highlight
    MakeColour(64, 64, 64),     // 3D dark shadow
    MakeColour(232, 232, 232),  // 3D light
    MakeColour(0, 0, 0),        // tip text
    MakeColour(255, 255, 225),  // tip background
    MakeColour(0, 0, 0),        // static text
    MakeColour(212, 208, 200),  // static background
};

struct SystemBrushes {
  std::array<Brush, SysColourCount> Brushes;
  SystemBrushes() {
    // Each brush sits at the index of its colour in kSystemColours, so one index serves both
    // GetSystemColour and GetSystemColourBrush.
    for (size_t i = 0; i < Brushes.size(); ++i) Brushes[i] = Brush{BrushSolid, kSystemColours[i], true};
  }
};

DisplayFormat gDisplayFormat;

}  // namespace

// Only the pen identifiers are answered here; a brush identifier gives null, just as a pen
// identifier does in GetStockBrush.
Pen* GetStockPen(StockObject which) {
  switch (which) {
    case StockBlackPen: return &Stock().BlackPen;
    case StockWhitePen: return &Stock().WhitePen;
    case StockNullPen: return &Stock().NullPen;
    default: return nullptr;
  }
}

Brush* GetStockBrush(StockObject which) {
  switch (which) {
    case StockBlackBrush: return &Stock().BlackBrush;
    case StockWhiteBrush: return &Stock().WhiteBrush;
    case StockGreyBrush: return &Stock().GreyBrush;
    case StockNullBrush: return &Stock().NullBrush;
    default: return nullptr;
  }
}

ColourRef GetSystemColour(int index) {
  // The result for a bad index is 0, the same value as black, so a caller cannot tell the two
  // apart.
  if (index < 0 || index >= SysColourCount) return 0;
  return kSystemColours[static_cast<size_t>(index)];
}

Brush* GetSystemColourBrush(int index) {
  static SystemBrushes brushes;
  // FillRectangle ignores a null brush, so a bad index passed straight on to it draws nothing.
  if (index < 0 || index >= SysColourCount) return nullptr;
  return &brushes.Brushes[static_cast<size_t>(index)];
}

// Returned by value: a copy taken earlier does not follow a later SetDisplayFormat.
DisplayFormat GetDisplayFormat() { return gDisplayFormat; }
void SetDisplayFormat(const DisplayFormat& format) { gDisplayFormat = format; }

// --- contexts ---------------------------------------------------------------------
DrawContext* CreateMemoryContext(const DrawContext*) {
  DrawContext* dc = new (std::nothrow) DrawContext;
  if (!dc) return nullptr;
  // SelectPen and SelectBrush refuse null, so a context that starts with these two objects keeps a
  // pen and a brush. To draw without one, select the null pen or null brush.
  dc->SelectedPen = GetStockPen(StockBlackPen);
  dc->SelectedBrush = GetStockBrush(StockWhiteBrush);
  return dc;
}

DrawContext* CreateAreaContext(Surface* surface, const Rect& area) {
  if (!surface) return nullptr;
  DrawContext* dc = CreateMemoryContext();
  if (!dc) return nullptr;
  dc->Target = surface;
  dc->AreaBound = true;
  dc->Area = area;
  // Context (0, 0) becomes the top left corner of the area. With an area starting at (100, 50),
  // the context point (5, 5) lands on surface pixel (105, 55).
  dc->OriginX = area.Left;
  dc->OriginY = area.Top;
  return dc;
}

void DeleteContext(DrawContext* dc) { delete dc; }

Surface* SelectSurface(DrawContext* dc, Surface* surface) {
  // An area context stays tied to the surface it was made for. Null is also returned when no
  // surface was selected before, so it does not by itself mean failure.
  if (!dc || dc->AreaBound) return nullptr;
  Surface* old = dc->Target;
  dc->Target = surface;
  return old;
}

Pen* SelectPen(DrawContext* dc, Pen* pen) {
  // Null is refused and leaves the current pen in place. The old pen is handed back, not deleted,
  // so that the caller can select it again later.
  if (!dc || !pen) return nullptr;
  Pen* old = dc->SelectedPen;
  dc->SelectedPen = pen;
  return old;
}

Brush* SelectBrush(DrawContext* dc, Brush* brush) {
  if (!dc || !brush) return nullptr;
  Brush* old = dc->SelectedBrush;
  dc->SelectedBrush = brush;
  return old;
}

Palette* SelectPalette(DrawContext* dc, Palette* pal, bool) {
  if (!dc) return nullptr;
  Palette* old = dc->SelectedPalette;
  // Unlike a pen or brush, a palette may be null, which takes the current one out of the context.
  dc->SelectedPalette = pal;
  return old;
}

int RealizePalette(DrawContext*) { return 0; }

ColourRef SetTextColour(DrawContext* dc, ColourRef colour) {
  if (!dc) return kInvalidColour;
  ColourRef old = dc->TextColour;
  // Only the low 24 bits are kept, so the stored colour, which a later call returns as the old
  // one, has a clear top byte.
  dc->TextColour = colour & 0xFFFFFF;
  return old;
}

ColourRef SetBackColour(DrawContext* dc, ColourRef colour) {
  if (!dc) return kInvalidColour;
  ColourRef old = dc->BackColour;
  dc->BackColour = colour & 0xFFFFFF;
  return old;
}

BackgroundMode SetBackMode(DrawContext* dc, BackgroundMode mode) {
  if (!dc) return BackOpaque;
  BackgroundMode old = dc->BackMode;
  // An unknown mode changes nothing, yet the current mode is still returned, so this also works as
  // a query.
  if (mode == BackTransparent || mode == BackOpaque) dc->BackMode = mode;
  return old;
}

LineMode SetLineMode(DrawContext* dc, LineMode mode) {
  if (!dc) return LineCopy;
  LineMode old = dc->LineRaster;
  // The mode is stored unchecked; PutLinePixel treats a value it does not know as a plain copy of
  // the pen.
  dc->LineRaster = mode;
  return old;
}

Surface* CreateCompatibleSurface(const DrawContext* dc, int width, int height) {
  // Without a context or a selected surface the new surface is a colour one.
  bool mono = dc && dc->Target && dc->Target->Kind == SurfaceMono;
  return CreateSurface(width, height, mono ? SurfaceMono : SurfaceColour);
}

void SetClipRect(DrawContext* dc, const Rect* clip) {
  if (!dc) return;
  dc->HasClip = clip != nullptr;
  // The clip is stored in surface coordinates, using the origin of this moment. A later
  // SetContextOrigin moves the drawing but not the clip.
  if (clip) dc->Clip = ToSurface(dc, *clip);
}

void IntersectClipRect(DrawContext* dc, const Rect& clip) {
  if (!dc) return;
  Rect r = ToSurface(dc, clip);
  // Without a clip the old Clip value means nothing and must not be intersected. If the two do not
  // overlap, the result is an empty rectangle with HasClip still set, so nothing is drawn until
  // the clip is changed.
  dc->Clip = dc->HasClip ? IntersectRect(dc->Clip, r) : r;
  dc->HasClip = true;
}

Rect ContextClipBox(const DrawContext* dc) {
  Rect r = SurfaceClip(dc);
  // A null context also leaves here, because SurfaceClip gives an empty rectangle for it; the
  // origin below is then never read.
  if (RectEmpty(r)) return Rect{};
  return OffsetRect(r, -dc->OriginX, -dc->OriginY);
}

void SetContextOrigin(DrawContext* dc, int surfaceX, int surfaceY) {
  if (!dc) return;
  // Origin and coordinates are each held within 2^20 either way, so their sum stays within 2^21
  // and fits an int.
  dc->OriginX = ClampCoord(surfaceX);
  dc->OriginY = ClampCoord(surfaceY);
}

// --- shared by the drawing files ----------------------------------------------
Rect SurfaceBounds(const DrawContext* dc) {
  if (!dc || !dc->Target) return Rect{};
  Rect r{0, 0, dc->Target->Width, dc->Target->Height};
  // The area may reach past the surface; only the part on it counts.
  if (dc->AreaBound) r = IntersectRect(r, dc->Area);
  return r;
}

Rect SurfaceClip(const DrawContext* dc) {
  Rect r = SurfaceBounds(dc);
  // The empty test comes first because it also stops a null context before HasClip is read.
  if (!RectEmpty(r) && dc->HasClip) r = IntersectRect(r, dc->Clip);
  return r;
}
