// Painting windows: update regions, the paint message's place in the queue,
// begin and end paint, and the drawing contexts of windows.
//
// Every top-level window owns a layer: a surface of its own size holding its
// pixels and those of its children, which draw on their part of it. The
// screen is composed from the layers (platform/screen.cpp), so a window that
// is covered or hidden keeps its picture. A parent that paints may paint over
// its children, so the children it painted over are invalidated and paint
// after it (parents are painted before children).
#include <algorithm>
#include <array>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/screen.h"
#include "platform/window_internal.h"

namespace {

// Contexts handed out on windows, so that a context outlives neither the
// window nor the layer it draws on: when either goes the context is emptied
// and draws nothing.
struct OpenContext {
  DrawContext* Context = nullptr;
  WindowHandle Window = kNoWindow;
  WindowHandle TopLevel = kNoWindow;
};
constexpr int kMaxOpenContexts = 64;
std::array<OpenContext, kMaxOpenContexts> OpenContexts;

bool TrackContext(DrawContext* dc, WindowHandle window, WindowHandle top) {
  for (OpenContext& o : OpenContexts) {
    if (!o.Context) {
      o = OpenContext{dc, window, top};
      return true;
    }
  }
  return false;
}

// Forgets a tracked context; false when it is not one of ours.
bool ForgetContext(DrawContext* dc, WindowHandle* window) {
  for (OpenContext& o : OpenContexts) {
    if (o.Context == dc) {
      *window = o.Window;
      o = OpenContext{};
      return true;
    }
  }
  return false;
}

void EmptyContext(DrawContext* dc) {
  dc->Target = nullptr;
  dc->Area = Rect{};
  dc->HasClip = true;
  dc->Clip = Rect{};
}

// A context on the window's client area within its layer, or null.
DrawContext* MakeWindowContext(WindowRecord* w) {
  WindowRecord* top = nullptr;
  Rect area, visible;
  if (!WindowLayerPlace(w, &top, &area, &visible)) return nullptr;
  DrawContext* dc = CreateAreaContext(top->Layer.get(), visible);
  if (!dc) return nullptr;
  SetContextOrigin(dc, area.Left, area.Top);
  if (!TrackContext(dc, w->Handle, top->Handle)) {
    DeleteContext(dc);
    return nullptr;
  }
  ++w->OpenContexts;
  return dc;
}

void CloseWindowContext(DrawContext* dc) {
  WindowHandle h = kNoWindow;
  if (!dc || !ForgetContext(dc, &h)) return;
  DeleteContext(dc);
  if (WindowRecord* w = FindWindowRecord(h)) --w->OpenContexts;
  MarkScreenChanged();
}

}  // namespace

int CountOpenWindowContexts() {
  int n = 0;
  for (const OpenContext& o : OpenContexts) n += o.Context ? 1 : 0;
  return n;
}

void DetachWindowContexts(WindowHandle h) {
  for (OpenContext& o : OpenContexts) {
    if (o.Context && (o.Window == h || o.TopLevel == h)) EmptyContext(o.Context);
  }
}

void EnsureWindowLayer(WindowRecord* w) {
  if (w->Layer || (w->Style & StyleChild)) return;
  int width = RectWidth(w->Frame), height = RectHeight(w->Frame);
  if (width <= 0 || height <= 0) return;
  w->Layer.reset(CreateSurface(width, height, SurfaceColour));
}

void DropWindowLayer(WindowRecord* w) {
  DetachWindowContexts(w->Handle);
  w->Layer.reset();
}

bool EraseWithColour(DrawContext* dc, const Rect& r, uint32_t colour) {
  if (!dc) return false;
  FillRectangleColour(dc, r, colour);
  return true;
}

void DropWindowPaint(WindowRecord* w) {
  w->Update = Rect{};
  w->UpdateErase = false;
  w->PaintPending = false;
}

void InvalidateParentArea(const WindowRecord* child) {
  if (!(child->Style & StyleChild)) return;
  Rect r = child->Frame;
  InvalidateWindowRect(child->Parent, &r, true);
}

bool TakePaintMessage(Message* out) {
  WindowRecord* best = nullptr;
  for (WindowRecord* w : WindowSystem.Slots) {
    if (!w || w->Dead || !w->PaintPending || RectEmpty(w->Update)) continue;
    if (RectEmpty(VisibleScreenRect(w))) continue;
    if (!best || w->Serial < best->Serial) best = w;
  }
  if (!best) return false;
  // A paint handler that leaves the region invalid gets no second paint
  // until the window is invalidated again, so it cannot spin the queue.
  best->PaintPending = false;
  *out = Message{};
  out->Window = best->Handle;
  out->Code = MsgPaint;
  out->Time = GetTickCount32();
  return true;
}

bool InvalidateWindowRect(WindowHandle h, const Rect* rect, bool erase) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  Rect client = GetClientRect(h);
  Rect r = rect ? IntersectRect(*rect, client) : client;
  if (RectEmpty(r)) return true;
  w->Update = UnionRect(w->Update, r);
  w->UpdateErase = w->UpdateErase || erase;
  w->PaintPending = true;
  return true;
}

bool ValidateWindowRect(WindowHandle h, const Rect* rect) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  // The region is kept as its bounding box, so only a rectangle that covers
  // all of it empties it.
  if (!rect || RectEqual(IntersectRect(*rect, w->Update), w->Update)) DropWindowPaint(w);
  return true;
}

Rect GetUpdateRect(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Update : Rect{};
}

bool UpdateWindowNow(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  if (RectEmpty(w->Update) || RectEmpty(VisibleScreenRect(w))) return true;
  w->PaintPending = false;
  SendWindowMessage(h, MsgPaint, 0, 0);
  return true;
}

DrawContext* BeginWindowPaint(WindowHandle h, PaintInfo* paint) {
  PaintInfo empty;
  if (!paint) paint = &empty;
  *paint = PaintInfo{};
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return nullptr;
  DrawContext* dc = MakeWindowContext(w);
  if (!dc) {
    DropWindowPaint(w);
    return nullptr;
  }
  Rect update = w->Update;
  bool erase = w->UpdateErase;
  DropWindowPaint(w);
  SetClipRect(dc, &update);
  paint->Context = dc;
  paint->PaintRect = update;
  if (erase && !RectEmpty(update)) {
    paint->EraseNeeded = SendWindowMessage(h, MsgEraseBackground, reinterpret_cast<uintptr_t>(dc), 0) == 0;
  }
  return dc;
}

void EndWindowPaint(WindowHandle h, PaintInfo* paint) {
  if (!paint || !paint->Context) return;
  CloseWindowContext(paint->Context);
  paint->Context = nullptr;
  // What lies over the painted part in the same layer paints again: the
  // window's children, and for a child the siblings above it (a group box
  // paints over the buttons inside it).
  WindowRecord* w = FindWindowRecord(h);
  if (!w || RectEmpty(paint->PaintRect)) return;
  bool child = (w->Style & StyleChild) != 0;
  Rect inParent = OffsetRect(paint->PaintRect, w->Frame.Left, w->Frame.Top);
  for (WindowRecord* c : WindowSystem.Slots) {
    if (!c || c == w || c->Dead || !(c->Style & StyleChild) || !(c->Style & StyleVisible)) continue;
    Rect r;
    if (c->Parent == h) {
      r = IntersectRect(c->Frame, paint->PaintRect);
    } else if (child && c->Parent == w->Parent && c->ZOrder > w->ZOrder) {
      r = IntersectRect(c->Frame, inParent);
    } else {
      continue;
    }
    if (RectEmpty(r)) continue;
    r = OffsetRect(r, -c->Frame.Left, -c->Frame.Top);
    InvalidateWindowRect(c->Handle, &r, true);
  }
}

DrawContext* GetWindowContext(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return nullptr;
  MarkScreenChanged();
  return MakeWindowContext(w);
}

void ReleaseWindowContext(WindowHandle, DrawContext* dc) { CloseWindowContext(dc); }

bool ScrollWindowArea(WindowHandle h, int dx, int dy, const Rect* area) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  Rect client = GetClientRect(h);
  Rect scroll = area ? IntersectRect(*area, client) : client;
  if (RectEmpty(scroll) || (dx == 0 && dy == 0)) return true;
  DrawContext* dc = MakeWindowContext(w);
  if (!dc) return false;
  Rect uncovered;
  ScrollArea(dc, dx, dy, scroll, &scroll, &uncovered);
  CloseWindowContext(dc);
  // A pending update moves with the pixels it belongs to.
  if (WindowRecord* now = FindWindowRecord(h); now && !RectEmpty(now->Update)) {
    Rect moved = IntersectRect(OffsetRect(now->Update, dx, dy), client);
    now->Update = UnionRect(now->Update, moved);
  }
  return InvalidateWindowRect(h, &uncovered, true);
}
