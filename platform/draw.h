// Drawing contexts and what is drawn through them: pens, brushes, palettes,
// block transfers with raster operations, fills and shapes, system colours.
//
// A drawing context binds one surface, or a rectangle of one, for drawing:
//   - a memory context (CreateMemoryContext) draws on whatever surface is
//     selected into it (SelectSurface); with none selected it draws nothing;
//   - an area context (CreateAreaContext) draws on a fixed rectangle of a
//     surface, as a window draws on its part of the screen: context
//     coordinate (0, 0) is the rectangle's top-left corner and nothing is
//     drawn outside it.
// Coordinates given to drawing calls are context coordinates. Every drawing
// call is clipped to the context's area, to the optional clip rectangle
// (SetClipRect / IntersectClipRect) and to the surface; every transfer also
// clips its source against the source surface (and the source context's
// area): destination pixels whose source lies outside stay as they were.
//
// A context also holds its selected font, pen and brush, the text colour,
// background colour and mode, the line raster mode, the current position of
// MoveTo/LineTo and the selected palette. Pens, brushes and palettes are
// plain records owned by their creator; a context only points at them (stock
// objects are never deleted). Palettes are kept but change nothing: the
// surfaces are true colour.
//
// Text drawing and fonts: platform/font.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw_geometry.h"
#include "platform/surface.h"

struct Font;  // platform/font.h

// --- pens, brushes, palettes ---------------------------------------------------
enum PenStyle { PenSolid = 0, PenDash = 1, PenDot = 2, PenNull = 5 };
struct Pen {
  PenStyle Style = PenSolid;
  int Width = 1;  // 0 draws as 1
  ColourRef Colour = 0;
  bool Stock = false;
};
enum BrushStyle { BrushSolid = 0, BrushNull = 1 };
struct Brush {
  BrushStyle Style = BrushSolid;
  ColourRef Colour = 0;
  bool Stock = false;
};
struct PaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
};
struct Palette {
  uint16_t Version = 0x300;
  std::vector<PaletteEntry> Entries;
};

Pen* CreatePen(PenStyle style, int width, ColourRef colour);
Brush* CreateSolidBrush(ColourRef colour);
Palette* CreatePalette(uint16_t version, const PaletteEntry* entries, int count);  // null for count < 1
void DeletePen(Pen* pen);          // null and stock pens are ignored
void DeleteBrush(Brush* brush);    // null and stock brushes are ignored
void DeletePalette(Palette* pal);  // null is ignored

enum StockObject {
  StockBlackPen, StockWhitePen, StockNullPen,
  StockBlackBrush, StockWhiteBrush, StockGreyBrush, StockNullBrush,
};
Pen* GetStockPen(StockObject which);      // null for a brush name
Brush* GetStockBrush(StockObject which);  // null for a pen name

struct PenDeleter { void operator()(Pen* p) const { DeletePen(p); } };
struct BrushDeleter { void operator()(Brush* b) const { DeleteBrush(b); } };
struct PaletteDeleter { void operator()(Palette* p) const { DeletePalette(p); } };
using PenPtr = std::unique_ptr<Pen, PenDeleter>;
using BrushPtr = std::unique_ptr<Brush, BrushDeleter>;
using PalettePtr = std::unique_ptr<Palette, PaletteDeleter>;

// --- drawing contexts ---------------------------------------------------------------
enum BackgroundMode { BackTransparent = 1, BackOpaque = 2 };
// Line raster modes (how a pen's colour P meets the destination D).
enum LineMode { LineBlack = 1, LineNot = 6, LineXor = 7, LineCopy = 13, LineWhite = 16 };

struct DrawContext {
  Surface* Target = nullptr;   // selected surface (memory) or the bound surface (area)
  bool AreaBound = false;      // an area context: Target and Area are fixed
  Rect Area;                   // surface rectangle the context may touch (area contexts)
  int OriginX = 0, OriginY = 0;  // surface position of context (0, 0)
  bool HasClip = false;
  Rect Clip;                   // extra clip, surface coordinates
  Pen* SelectedPen = nullptr;
  Brush* SelectedBrush = nullptr;
  Font* SelectedFont = nullptr;  // null: the default font
  Palette* SelectedPalette = nullptr;
  ColourRef TextColour = 0x000000;
  ColourRef BackColour = 0xFFFFFF;
  BackgroundMode BackMode = BackOpaque;
  LineMode LineRaster = LineCopy;
  int PenX = 0, PenY = 0;  // current position (context coordinates)
};

// A memory context with no surface selected, the stock black pen, white brush
// and default font. `compatible` is accepted for form (every context draws on
// the same kinds of surface).
DrawContext* CreateMemoryContext(const DrawContext* compatible = nullptr);
// A context bound to `area` of `surface` (clipped to the surface); null when
// the surface is null.
DrawContext* CreateAreaContext(Surface* surface, const Rect& area);
void DeleteContext(DrawContext* dc);  // never deletes the selected objects

struct ContextDeleter { void operator()(DrawContext* dc) const { DeleteContext(dc); } };
using ContextPtr = std::unique_ptr<DrawContext, ContextDeleter>;

// Selection; each returns what was selected before. SelectSurface does
// nothing on an area context and returns null there.
Surface* SelectSurface(DrawContext* dc, Surface* surface);
Pen* SelectPen(DrawContext* dc, Pen* pen);
Brush* SelectBrush(DrawContext* dc, Brush* brush);
Palette* SelectPalette(DrawContext* dc, Palette* pal, bool background = false);
int RealizePalette(DrawContext* dc);  // nothing to do on a true-colour screen: 0
inline Surface* SelectedSurface(const DrawContext* dc) { return dc ? dc->Target : nullptr; }

ColourRef SetTextColour(DrawContext* dc, ColourRef colour);  // return the old value
ColourRef SetBackColour(DrawContext* dc, ColourRef colour);
BackgroundMode SetBackMode(DrawContext* dc, BackgroundMode mode);
LineMode SetLineMode(DrawContext* dc, LineMode mode);

// A surface of the kind `dc` draws on: monochrome when its selected surface is
// monochrome, colour otherwise (an empty memory context gives colour, like the
// screen). Filled black; null on a bad size.
Surface* CreateCompatibleSurface(const DrawContext* dc, int width, int height);

// Clip rectangle in context coordinates (null: none beyond the area and the
// surface); IntersectClipRect narrows the current one.
void SetClipRect(DrawContext* dc, const Rect* clip);
void IntersectClipRect(DrawContext* dc, const Rect& clip);
// The rectangle drawing may touch, in context coordinates (empty without a
// surface).
Rect ContextClipBox(const DrawContext* dc);
// The surface position of context (0, 0) (an area context starts at its
// area's corner). Clip rectangles set before keep their surface position.
void SetContextOrigin(DrawContext* dc, int surfaceX, int surfaceY);

// --- raster operations ------------------------------------------------------------
// The values of the block-transfer raster operations (ternary operations of
// pattern P, source S and destination D). Any ternary code is accepted; these
// are the ones the game names.
constexpr uint32_t RopSourceCopy = 0xCC0020;     // S
constexpr uint32_t RopSourceAnd = 0x8800C6;      // S & D
constexpr uint32_t RopSourcePaint = 0xEE0086;    // S | D
constexpr uint32_t RopSourceInvert = 0x660046;   // S ^ D
constexpr uint32_t RopSourceErase = 0x440328;    // S & ~D
constexpr uint32_t RopNotSourceCopy = 0x330008;  // ~S
constexpr uint32_t RopNotSourceErase = 0x1100A6; // ~(S | D)
constexpr uint32_t RopMergePaint = 0xBB0226;     // ~S | D
constexpr uint32_t RopPatternCopy = 0xF00021;    // P
constexpr uint32_t RopPatternInvert = 0x5A0049;  // P ^ D
constexpr uint32_t RopDestInvert = 0x550009;     // ~D
constexpr uint32_t RopBlackness = 0x000042;      // 0
constexpr uint32_t RopWhiteness = 0xFF0062;      // 1
// The ternary function's truth table (bits 16-23 of the code).
constexpr uint8_t RopIndex(uint32_t rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
// Applies a ternary function to three pixels (24 bits each).
uint32_t ApplyRop3(uint8_t index, uint32_t pattern, uint32_t source, uint32_t dest);

// Pixel conversion between the two surface kinds for a transfer:
// monochrome to colour: black 0x000000, white 0xFFFFFF (the mask's own
// values); colour to monochrome: a source pixel equal to the source
// context's background colour becomes white, every other pixel black.

// Block transfer of width x height from (srcX, srcY) of `src` to (x, y) of
// `dst`. `src` may be null (or the same context) for operations that do not
// read the source. The pattern is the destination's selected brush (a null
// brush counts as black). False when a context has no surface.
bool BlockTransfer(DrawContext* dst, int x, int y, int width, int height, const DrawContext* src, int srcX,
                   int srcY, uint32_t rop);
// Stretched transfer (nearest neighbour) of srcWidth x srcHeight to width x
// height; a negative width or height on one side mirrors the picture.
bool StretchTransfer(DrawContext* dst, int x, int y, int width, int height, const DrawContext* src, int srcX,
                     int srcY, int srcWidth, int srcHeight, uint32_t rop);
// Pattern-only transfer (RopPatternCopy, RopPatternInvert, RopDestInvert,
// RopBlackness, RopWhiteness ...) with the selected brush.
bool PatternFill(DrawContext* dc, int x, int y, int width, int height, uint32_t rop);

// --- fills and shapes (context coordinates) ---------------------------------------
// Fills the rectangle with the brush (not the selected one); a null brush or
// a null-style brush fills nothing.
void FillRectangle(DrawContext* dc, const Rect& r, const Brush* brush);
void FillRectangleColour(DrawContext* dc, const Rect& r, ColourRef colour);
// Outline with the selected pen, inside filled with the selected brush; the
// shape covers left..right-1, top..bottom-1.
void DrawRectangle(DrawContext* dc, int left, int top, int right, int bottom);
void DrawRoundRect(DrawContext* dc, int left, int top, int right, int bottom, int ellipseWidth,
                   int ellipseHeight);
void DrawEllipse(DrawContext* dc, int left, int top, int right, int bottom);
void DrawPolygon(DrawContext* dc, const Point* points, int count);
// Lines with the selected pen and line raster mode; LineTo leaves out its end
// point and moves the current position there.
void MoveTo(DrawContext* dc, int x, int y, Point* previous = nullptr);
void LineTo(DrawContext* dc, int x, int y);
void DrawPolyline(DrawContext* dc, const Point* points, int count);
// Frame of the rectangle, one pixel wide, with the brush.
void FrameRectangle(DrawContext* dc, const Rect& r, const Brush* brush);
// Dotted focus frame drawn by inverting every other pixel; drawing it twice
// removes it.
void DrawFocusRect(DrawContext* dc, const Rect& r);
// Raised or sunken 3D edge in the system colours; `outer` and `inner` say
// which rings to draw. Returns the rectangle inside the drawn edge.
enum EdgeKind { EdgeRaisedOuter = 1, EdgeSunkenOuter = 2, EdgeRaisedInner = 4, EdgeSunkenInner = 8 };
constexpr int EdgeRaised = EdgeRaisedOuter | EdgeRaisedInner;
constexpr int EdgeSunken = EdgeSunkenOuter | EdgeSunkenInner;
constexpr int EdgeEtched = EdgeSunkenOuter | EdgeRaisedInner;
constexpr int EdgeBump = EdgeRaisedOuter | EdgeSunkenInner;
Rect DrawEdge3D(DrawContext* dc, const Rect& r, int edges);
// Pixels (context coordinates). GetPixelColour gives 0xFFFFFFFF outside the
// clip box; SetPixelColour returns the colour written, or 0xFFFFFFFF.
constexpr ColourRef kInvalidColour = 0xFFFFFFFF;
ColourRef GetPixelColour(const DrawContext* dc, int x, int y);
ColourRef SetPixelColour(DrawContext* dc, int x, int y, ColourRef colour);
// Moves the pixels of `scroll` (within `clip` when given) by (dx, dy) inside
// the context, overlapping safely; the uncovered part keeps its old pixels.
// `uncovered` receives the bounding box of the part left behind.
void ScrollArea(DrawContext* dc, int dx, int dy, const Rect& scroll, const Rect* clip, Rect* uncovered);

// --- system colours ---------------------------------------------------------------
enum SystemColour {
  SysScrollBar = 0, SysBackground = 1, SysActiveCaption = 2, SysInactiveCaption = 3, SysMenu = 4,
  SysWindow = 5, SysWindowFrame = 6, SysMenuText = 7, SysWindowText = 8, SysCaptionText = 9,
  SysActiveBorder = 10, SysInactiveBorder = 11, SysAppWorkspace = 12, SysHighlight = 13,
  SysHighlightText = 14, SysButtonFace = 15, SysButtonShadow = 16, SysGreyText = 17, SysButtonText = 18,
  SysInactiveCaptionText = 19, SysButtonHighlight = 20, SysDarkShadow3D = 21, SysLight3D = 22,
  SysInfoText = 23, SysInfoBackground = 24, SysStaticText = 25, SysStatic = 26,
  SysColourCount = 27,
};
ColourRef GetSystemColour(int index);  // 0 for an unknown index
Brush* GetSystemColourBrush(int index);  // stock brush of that colour; null for an unknown index

// --- display -----------------------------------------------------------------------
// The display's colour format as the game asks for it (colour planes and bits
// per pixel). The screen holds 24-bit colour; tests may set other values.
struct DisplayFormat {
  int Planes = 1;
  int BitsPerPixel = 24;
};
DisplayFormat GetDisplayFormat();
void SetDisplayFormat(const DisplayFormat& format);
