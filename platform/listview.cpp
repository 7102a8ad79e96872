// The report list view (platform/listview.h): columns, rows of cells,
// selection and focus, images, on-demand texts, owner-drawn rows, scrolling
// by pixels, sorting, and the notifications to the parent.
#include "platform/listview.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/control_draw.h"
#include "platform/control_images.h"
#include "platform/control_internal.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/text.h"

namespace {

// Implements a scrolling table control as a window procedure over a ListViewState that holds
// columns, rows and scroll position. ListViewProcedure fetches the state, then paints, handles pen
// and keys, or answers list messages; the typed helpers at the end just send those messages.
// Painting and hit testing share the geometry helpers built on Body and RowRect, so both agree on
// where a row lies. Notify asks or tells the parent in the middle of an operation, and the parent
// may change rows then, so row indexes are checked again after such calls. Selection and focus
// change through ChangeState.
constexpr size_t kMaxRows = 100000;
constexpr int kMaxColumns = 64;
// Counts the terminating NUL, so a requested cell text has at most 259 characters.
constexpr size_t kCellTextCap = 260;
constexpr uint32_t kDoubleTapMs = 500;

struct Cell {
  // Stays empty while OnRequest is set; the text is then asked from the parent each time it is
  // needed.
  std::u16string Text;
  bool OnRequest = false;
};
struct Row {
  std::vector<Cell> Cells;  // one per column at most; missing cells are empty
  // Index into the small image list. A row added without an image shows image 0; a negative index
  // draws none and leaves no gap.
  int Image = 0;
  // Holds the selected and focused bits together with the number of the state image.
  uint32_t State = 0;
  intptr_t Param = 0;
};
struct Column {
  int Format = ColumnLeft;
  int Width = 60;
  std::u16string Text;
};

// Everything one list view remembers between messages. Scroll positions are in pixels, not rows,
// so a row can be partly hidden at the top.
struct ListViewState {
  std::vector<Column> Columns;
  std::vector<Row> Rows;
  // Both image lists are borrowed: the state never frees them, and they must stay alive as long as
  // they are set here.
  const ImageList* Small = nullptr;
  const ImageList* StateImages = nullptr;
  uint32_t ExStyle = ListViewFullRowSelect;
  int TopPixel = 0;
  int LeftPixel = 0;
  int RowHeight = kListViewRowHeight;
  // Row and time of the last tap in the body, kept to recognise a double tap; -1 when no tap can
  // be continued.
  int LastTapRow = -1;
  uint32_t LastTapTime = 0;
  int ScrollHeld = 0;  // pen on the vertical scroll bar: -1 up, 1 down
};

bool ValidRow(const ListViewState& s, int row) { return row >= 0 && static_cast<size_t>(row) < s.Rows.size(); }
bool ValidColumn(const ListViewState& s, int col) { return col >= 0 && static_cast<size_t>(col) < s.Columns.size(); }

int HeaderHeight(WindowHandle w) { return (GetWindowStyle(w) & ListViewNoColumnHeader) ? 0 : kListViewHeaderHeight; }
int TotalWidth(const ListViewState& s) {
  int t = 0;
  for (const Column& c : s.Columns) t += c.Width;
  return t;
}
int ContentHeight(const ListViewState& s) { return static_cast<int>(s.Rows.size()) * s.RowHeight; }
// Measures against the client area and not against Body, because Body calls this function to
// decide whether to leave room for the bar.
bool HasVScroll(WindowHandle w, const ListViewState& s) {
  if (GetWindowStyle(w) & ListViewNoScroll) return false;
  return ContentHeight(s) > RectHeight(GetClientRect(w)) - HeaderHeight(w);
}
// The area left for rows: the client rectangle without the header strip at the top and, when the
// rows overflow, without the scroll bar at the right.
Rect Body(WindowHandle w, const ListViewState& s) {
  Rect c = GetClientRect(w);
  c.Top += HeaderHeight(w);
  if (HasVScroll(w, s)) c.Right -= kScrollBarWidth;
  return c;
}
// The largest useful TopPixel, which puts the last row at the bottom edge; 0 when all rows fit.
// With 20 rows of 18 pixels and a body of 100 it is 260.
int MaxTop(WindowHandle w, const ListViewState& s) {
  return std::max(0, ContentHeight(s) - RectHeight(Body(w, s)));
}
int MaxLeft(WindowHandle w, const ListViewState& s) {
  return std::max(0, TotalWidth(s) - RectWidth(Body(w, s)));
}
// Gives client coordinates after scrolling, which may lie outside the body. With the body starting
// at 20, rows of 18 and TopPixel 10, row 3 starts at 20 + 54 - 10 = 64. The row is at least as
// wide as the body even when its columns are narrower.
Rect RowRect(WindowHandle w, const ListViewState& s, int row) {
  Rect b = Body(w, s);
  int top = b.Top + row * s.RowHeight - s.TopPixel;
  return Rect{b.Left - s.LeftPixel, top, b.Left - s.LeftPixel + std::max(TotalWidth(s), RectWidth(b)), top + s.RowHeight};
}

WindowHandle Parent(WindowHandle w) { return GetParentWindow(w); }

// Fills in the sender and returns the parent's answer. The record lives on the caller's stack and
// is passed by address, so the parent can write results into it but must not keep it after
// answering.
intptr_t Notify(WindowHandle w, NotifyHeader* header, int code) {
  header->From = w;
  header->FromId = GetWindowId(w);
  header->Code = code;
  return SendWindowMessage(Parent(w), MsgNotify, static_cast<uintptr_t>(header->FromId), RecordParam(header));
}

// The text a cell shows: its own, or the parent's answer to the request.
std::u16string CellText(WindowHandle w, const ListViewState& s, int row, int col) {
  // A list without columns has no valid cell, so even column 0 reads as empty there.
  if (!ValidRow(s, row) || !ValidColumn(s, col)) return {};
  const Row& r = s.Rows[static_cast<size_t>(row)];
  // A cell never set is given on request when the row's first cell is.
  bool onRequest = static_cast<size_t>(col) < r.Cells.size() ? r.Cells[static_cast<size_t>(col)].OnRequest
                                                             : !r.Cells.empty() && r.Cells[0].OnRequest;
  if (!onRequest) return static_cast<size_t>(col) < r.Cells.size() ? r.Cells[static_cast<size_t>(col)].Text : std::u16string();
  // Zeroed first, so a parent that writes nothing gives an empty text.
  char16_t buf[kCellTextCap] = {};
  NotifyListViewText n;
  n.Item.Mask = ItemText;
  n.Item.Item = row;
  n.Item.SubItem = col;
  n.Item.Text = buf;
  n.Item.TextCap = kCellTextCap;
  n.Item.Param = r.Param;
  Notify(w, &n.Header, ListViewNotifyGetText);
  // Ends the text even when the parent filled the whole buffer.
  buf[kCellTextCap - 1] = 0;
  // The parent may point Text at a text of its own.
  const char16_t* text = n.Item.Text && n.Item.Text != kListViewTextCallback ? n.Item.Text : buf;
  // The length is bounded because the parent may have pointed Text at a longer string; the result
  // is a copy, so that string need not last.
  return std::u16string(text, TextLength(text, kCellTextCap - 1));
}

// Changes row states under the mask, telling the parent (which may refuse
// a change while it is still coming).
bool ChangeState(WindowHandle w, ListViewState& s, int row, uint32_t state, uint32_t mask) {
  if (!ValidRow(s, row)) return false;
  uint32_t old = s.Rows[static_cast<size_t>(row)].State;
  // Bits outside the mask are kept. With old 0101, state 0010 and mask 0011, the kept part is 0100
  // and the result 0110.
  uint32_t next = (old & ~mask) | (state & mask);
  // Setting a state the row already has succeeds without telling the parent.
  if (next == old) return true;
  NotifyListView n;
  n.Item = row;
  n.OldState = old;
  n.NewState = next;
  n.Changed = ItemState;
  n.Param = s.Rows[static_cast<size_t>(row)].Param;
  // A nonzero answer refuses the change, and the row keeps its old state.
  if (Notify(w, &n.Header, ListViewNotifyItemChanging) != 0) return false;
  // The parent may have deleted rows while it answered, so the index has to be checked again
  // before it is used.
  if (!ValidRow(s, row)) return false;
  s.Rows[static_cast<size_t>(row)].State = next;
  InvalidateWindowRect(w, nullptr, false);
  NotifyListView done = n;
  Notify(w, &done.Header, ListViewNotifyItemChanged);
  return true;
}

// Single selection: the row becomes selected and focused, every other row
// loses both.
void SelectOnly(WindowHandle w, std::shared_ptr<ListViewState> s, int row) {
  // The old rows are cleared before the new one is set, so the parent hears of the loss first. The
  // row count is read afresh on each pass because a notification can change it. A row whose change
  // the parent refuses keeps its bits.
  for (int i = 0; i < static_cast<int>(s->Rows.size()); ++i)
    if (i != row && (s->Rows[static_cast<size_t>(i)].State & (ItemSelectedState | ItemFocusedState)))
      ChangeState(w, *s, i, 0, ItemSelectedState | ItemFocusedState);
  if (ValidRow(*s, row)) ChangeState(w, *s, row, ItemSelectedState | ItemFocusedState, ItemSelectedState | ItemFocusedState);
}

// Scrolls no further than needed. With rows of 18, a body of 100 and TopPixel 0, row 10 spans 180
// to 198, so TopPixel becomes 98. A row already in full view leaves the position as it is, and a
// row taller than the body ends with its bottom edge in view.
void EnsureVisible(WindowHandle w, ListViewState& s, int row) {
  if (!ValidRow(s, row)) return;
  int bodyHeight = RectHeight(Body(w, s));
  int top = row * s.RowHeight;
  if (top < s.TopPixel) s.TopPixel = top;
  if (top + s.RowHeight > s.TopPixel + bodyHeight) s.TopPixel = top + s.RowHeight - bodyHeight;
  s.TopPixel = std::clamp(s.TopPixel, 0, MaxTop(w, s));
  InvalidateWindowRect(w, nullptr, false);
}

void PaintRow(WindowHandle w, ListViewState& s, DrawContext* dc, int row, bool focused) {
  Rect rr = RowRect(w, s, row);
  const Row r = s.Rows[static_cast<size_t>(row)];  // a copy: text requests may change the rows
  bool selected = (r.State & ItemSelectedState) != 0;
  // Without the focus, the highlight is shown only under ListViewShowSelectionAlways; the row's
  // selected state itself does not change.
  bool showSelection = selected && (focused || (GetWindowStyle(w) & ListViewShowSelectionAlways));
  // The parent draws the entire row. The item carries the real selected state, not showSelection,
  // and none of the cell, image or focus drawing below takes place.
  if (GetWindowStyle(w) & ListViewOwnerDrawFixed) {
    OwnerDrawItem item;
    item.Kind = OwnerDrawListView;
    item.ControlId = GetWindowId(w);
    item.ItemIndex = row;
    item.Control = w;
    item.Context = dc;
    item.ItemRect = rr;
    item.State = (selected ? ItemSelected : 0u) | ((r.State & ItemFocusedState) ? ItemFocused : 0u);
    item.ItemData = r.Param;
    SendWindowMessage(Parent(w), MsgOwnerDraw, static_cast<uintptr_t>(item.ControlId), RecordParam(&item));
    return;
  }
  if (showSelection) FillRectangleColour(dc, Rect{rr.Left, rr.Top, rr.Left + TotalWidth(s), rr.Bottom}, GetSystemColour(SysHighlight));
  ColourRef ink = GetSystemColour(showSelection ? SysHighlightText : SysWindowText);
  Font* font = ControlFont(w);
  // Already shifted by LeftPixel through RowRect, so the columns scroll sideways with the row.
  int x = rr.Left;
  for (size_t c = 0; c < s.Columns.size(); ++c) {
    const Column& col = s.Columns[c];
    Rect cell{x, rr.Top, x + col.Width, rr.Bottom};
    int textLeft = cell.Left + 3;
    if (c == 0) {
      // State images are numbered from 1, with 0 meaning none, hence the state - 1 when drawing.
      int state = StateImageOf(r.State);
      if (s.StateImages && state > 0) {
        DrawImageListImage(s.StateImages, state - 1, dc, textLeft - 1, rr.Top + (s.RowHeight - s.StateImages->Height) / 2);
        // Each image moves the text of the first column to the right, so both images and the text
        // share that column's width.
        textLeft += s.StateImages->Width + 1;
      }
      if (s.Small && r.Image >= 0) {
        DrawImageListImage(s.Small, r.Image, dc, textLeft - 1, rr.Top + (s.RowHeight - s.Small->Height) / 2);
        textLeft += s.Small->Width + 2;
      }
    }
    unsigned align = col.Format == ColumnRight ? TextRight : col.Format == ColumnCentre ? TextCentre : TextLeft;
    DrawControlText(dc, font, CellText(w, s, row, static_cast<int>(c)), Rect{textLeft, cell.Top, cell.Right - 3, cell.Bottom},
                    align | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis, ink);
    x += col.Width;
  }
  if (focused && (r.State & ItemFocusedState))
    DrawFocusRect(dc, Rect{rr.Left, rr.Top, rr.Left + std::min(TotalWidth(s), RectWidth(rr)), rr.Bottom});
}

void Paint(WindowHandle w, ListViewState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect c = GetClientRect(w);
  FillRectangleColour(dc, c, GetSystemColour(SysWindow));
  // Rows, columns or the window size may have changed since the last scroll, so both positions are
  // brought back into range before anything is measured from them.
  s.TopPixel = std::clamp(s.TopPixel, 0, MaxTop(w, s));
  s.LeftPixel = std::clamp(s.LeftPixel, 0, MaxLeft(w, s));
  Rect body = Body(w, s);
  bool focused = HasControlFocus(w);
  SetClipRect(dc, &body);
  // The first row at least partly in view: TopPixel 50 with rows of 18 gives row 2, of which 14
  // pixels are hidden.
  int first = s.TopPixel / std::max(1, s.RowHeight);
  for (int row = first; ValidRow(s, row); ++row) {
    if (RowRect(w, s, row).Top >= body.Bottom) break;
    PaintRow(w, s, dc, row, focused);
    // Text requests and owner drawing run the parent's code, which may destroy this window.
    if (!IsWindowAlive(w)) break;
  }
  // Drawn after the rows, because a highlighted row would otherwise paint over its own line.
  if (s.ExStyle & ListViewGridLines) {
    for (int row = first; ValidRow(s, row); ++row) {
      Rect rr = RowRect(w, s, row);
      if (rr.Top >= body.Bottom) break;
      FillRectangleColour(dc, Rect{rr.Left, rr.Bottom - 1, rr.Left + TotalWidth(s), rr.Bottom}, GetSystemColour(SysLight3D));
    }
  }
  SetClipRect(dc, nullptr);
  int header = HeaderHeight(w);
  if (header > 0) {
    Rect strip{c.Left, c.Top, c.Right, c.Top + header};
    SetClipRect(dc, &strip);
    FillRectangleColour(dc, strip, GetSystemColour(SysButtonFace));
    // The header follows the sideways scroll but not the vertical one, so titles stay above their
    // columns.
    int x = body.Left - s.LeftPixel;
    for (const Column& col : s.Columns) {
      Rect cell{x, strip.Top, x + col.Width, strip.Bottom};
      DrawEdge3D(dc, cell, EdgeRaisedOuter);
      unsigned align = col.Format == ColumnRight ? TextRight : col.Format == ColumnCentre ? TextCentre : TextLeft;
      DrawControlText(dc, ControlFont(w), col.Text, Rect{cell.Left + 3, cell.Top, cell.Right - 3, cell.Bottom},
                      align | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis, GetSystemColour(SysButtonText));
      x += col.Width;
    }
    SetClipRect(dc, nullptr);
  }
  if (HasVScroll(w, s)) {
    Rect bar{body.Right, body.Top, c.Right, c.Bottom};
    FillRectangleColour(dc, bar, GetSystemColour(SysScrollBar));
    Rect up{bar.Left, bar.Top, bar.Right, bar.Top + kScrollBarWidth};
    Rect down{bar.Left, bar.Bottom - kScrollBarWidth, bar.Right, bar.Bottom};
    DrawButtonFace(dc, up, s.ScrollHeld < 0, false);
    DrawButtonFace(dc, down, s.ScrollHeld > 0, false);
    DrawArrow(dc, up, ArrowUp, GetSystemColour(SysButtonText));
    DrawArrow(dc, down, ArrowDown, GetSystemColour(SysButtonText));
    int track = RectHeight(bar) - 2 * kScrollBarWidth;
    int content = std::max(1, ContentHeight(s));
    // On a very short bar only the two arrows are drawn.
    if (track > 8) {
      // The thumb has the same share of the track as the body has of the content. A track of 80, a
      // body of 100 and a content of 400 give a thumb of 20; at TopPixel 150 of at most 300 it
      // starts (80 - 20) * 150 / 300 = 30 below the up arrow. It never gets smaller than 8 pixels.
      int thumb = std::max(8, track * RectHeight(body) / content);
      int top = up.Bottom + (track - thumb) * s.TopPixel / std::max(1, MaxTop(w, s));
      DrawButtonFace(dc, Rect{bar.Left, top, bar.Right, top + thumb}, false, false);
    }
  }
  // The frame comes last, as header, rows and scroll bar all reach the client edge.
  FrameRectangle(dc, c, GetSystemColourBrush(SysButtonShadow));
  EndWindowPaint(w, &paint);
}

void ScrollPixels(WindowHandle w, ListViewState& s, int dx, int dy) {
  s.TopPixel = std::clamp(s.TopPixel + dy, 0, MaxTop(w, s));
  s.LeftPixel = std::clamp(s.LeftPixel + dx, 0, MaxLeft(w, s));
  InvalidateWindowRect(w, nullptr, false);
}

// Gives -1 outside the body, below the last row and to the right of the last column, even though
// RowRect may reach further to the right.
int RowAt(WindowHandle w, const ListViewState& s, Point p) {
  Rect body = Body(w, s);
  if (!PointInRect(body, p.X, p.Y) || p.X - body.Left + s.LeftPixel >= TotalWidth(s)) return -1;
  int row = (p.Y - body.Top + s.TopPixel) / std::max(1, s.RowHeight);
  return ValidRow(s, row) ? row : -1;
}

// Adds up the widths from the scrolled left edge. Columns of 60 and 40 with LeftPixel 10 put x =
// 55 in column 1, which covers 50 to 89. A column of width 0 is never hit.
int ColumnAt(WindowHandle w, const ListViewState& s, int x) {
  int at = Body(w, s).Left - s.LeftPixel;
  for (size_t c = 0; c < s.Columns.size(); ++c) {
    if (x >= at && x < at + s.Columns[c].Width) return static_cast<int>(c);
    at += s.Columns[c].Width;
  }
  return -1;
}

// A press is sorted by place: scroll bar first, then header, then rows. Scrolling and header taps
// return early, so they change neither the selection nor the double tap memory.
void PenDown(WindowHandle w, std::shared_ptr<ListViewState> s, Point p) {
  if (GetFocusWindow() != w) SetFocusWindow(w);
  Rect c = GetClientRect(w);
  if (HasVScroll(w, *s) && p.X >= c.Right - kScrollBarWidth && p.Y >= HeaderHeight(w)) {
    // A page is one row less than the body, so a row of context stays in view, but at least one
    // row: 100 - 18 = 82 pixels.
    int page = std::max(s->RowHeight, RectHeight(Body(w, *s)) - s->RowHeight);
    // The arrows move by one row. Between them the side is decided by the middle of the bar, not
    // by the thumb: with a header of 20 and a bottom of 220, presses above 120 page up.
    int dy = p.Y < HeaderHeight(w) + kScrollBarWidth ? -s->RowHeight
             : p.Y >= c.Bottom - kScrollBarWidth   ? s->RowHeight
             : p.Y < (HeaderHeight(w) + c.Bottom) / 2 ? -page : page;
    s->ScrollHeld = dy < 0 ? -1 : 1;
    ScrollPixels(w, *s, 0, dy);
    // With the capture the pen-up reaches this window even when the pen has left it, so ScrollHeld
    // gets cleared.
    SetPenCapture(w);
    return;
  }
  if (p.Y < HeaderHeight(w)) {
    int col = ColumnAt(w, *s, p.X);
    if (col >= 0 && !(GetWindowStyle(w) & ListViewNoSortHeader)) {
      NotifyListView n;
      n.SubItem = col;
      n.Where = p;
      Notify(w, &n.Header, ListViewNotifyColumnClick);
    }
    return;
  }
  int row = RowAt(w, *s, p);
  uint32_t now = GetTickCount32();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x64 is
  // 356 ms, still within the limit.
  bool twice = row >= 0 && row == s->LastTapRow && now - s->LastTapTime <= kDoubleTapMs;
  // A double tap clears the memory, so a third quick tap counts as a new single one. This is
  // stored before the calls below, which run the parent's code.
  s->LastTapRow = twice ? -1 : row;
  s->LastTapTime = now;
  if (row >= 0) SelectOnly(w, s, row);
  // Sent even when no row was hit, with Item -1; the selection is left alone in that case.
  NotifyListViewActivate a;
  a.Item = row;
  a.SubItem = ColumnAt(w, *s, p.X);
  a.Where = p;
  Notify(w, &a.Header, twice ? ListViewNotifyDoubleClick : ListViewNotifyClick);
}

void ListKeyDown(WindowHandle w, std::shared_ptr<ListViewState> s, uint32_t key) {
  NotifyListViewKey k;
  k.Key = key;
  // The parent hears of the key before the list acts on it, and the rows are counted only
  // afterwards, as it may have changed them.
  Notify(w, &k.Header, ListViewNotifyKeyDown);
  // Enter is reported even for an empty list and moves nothing.
  if (key == KeyEnter || key == KeyAction) {
    NotifyHeader h;
    Notify(w, &h, ListViewNotifyReturn);
    return;
  }
  int n = static_cast<int>(s->Rows.size());
  if (n == 0) return;
  int current = -1;
  for (int i = 0; i < n; ++i)
    if (s->Rows[static_cast<size_t>(i)].State & ItemFocusedState) current = i;
  int page = std::max(1, RectHeight(Body(w, *s)) / std::max(1, s->RowHeight));
  // With no focused row, up, down and page up go to row 0, while page down counts from row 0.
  // Results are held within 0 and n - 1.
  int next = current;
  switch (key) {
    case KeyUp: next = current < 0 ? 0 : std::max(0, current - 1); break;
    case KeyDown: next = current < 0 ? 0 : std::min(n - 1, current + 1); break;
    case KeyPageUp: next = std::max(0, current - page); break;
    case KeyPageDown: next = std::min(n - 1, std::max(0, current) + page); break;
    case KeyHome: next = 0; break;
    case KeyEnd: next = n - 1; break;
    default: return;
  }
  SelectOnly(w, s, next);
  EnsureVisible(w, *s, next);
}

// The caller must have checked the row and a column of at least 0. The cells grow as far as the
// column set, so short rows store no trailing cells.
void SetCell(ListViewState& s, int row, int col, const char16_t* text) {
  Row& r = s.Rows[static_cast<size_t>(row)];
  if (r.Cells.size() <= static_cast<size_t>(col)) r.Cells.resize(static_cast<size_t>(col) + 1);
  Cell& c = r.Cells[static_cast<size_t>(col)];
  // The callback marker is recognised by its pointer value and never read as text. A null text
  // empties the cell.
  c.OnRequest = text == kListViewTextCallback;
  c.Text = c.OnRequest || !text ? std::u16string() : std::u16string(TextView(text).substr(0, 4096));
}

intptr_t CopyOut(const std::u16string& text, ListViewItem* item) {
  if (!item->Text || item->Text == kListViewTextCallback || item->TextCap == 0) return 0;
  return static_cast<intptr_t>(TextCopy(item->Text, item->TextCap, text));
}

}  // namespace

intptr_t ListViewProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  intptr_t answer;
  // The shared pointer is held for the whole message, so the state outlives a window that the
  // parent destroys during a notification. When there is no state, the answer has already been
  // filled in.
  std::shared_ptr<ListViewState> s = BeginControlMessage<ListViewState>(w, message, wParam, lParam, &answer);
  if (!s) return answer;
  // Many messages carry an index in wParam; the signed cast brings back -1. Despite its name it is
  // a column index in the column messages.
  int row = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case MsgPaint:
      Paint(w, *s);
      return 0;
    case MsgPenDown:
      PenDown(w, s, Point{ParamX(lParam), ParamY(lParam)});
      return 0;
    case MsgPenUp:
    case MsgCancelMode:
      // Repaints the arrow as released, also when the press was cancelled.
      if (s->ScrollHeld != 0) {
        s->ScrollHeld = 0;
        InvalidateWindowRect(w, nullptr, false);
      }
      if (GetPenCapture() == w) ReleasePenCapture();
      return 0;
    case MsgKeyDown:
      // These keys go to the dialog and are not reported as ListViewNotifyKeyDown.
      if (wParam == KeyTab || wParam == KeyEscape || wParam == KeyF1) {
        ForwardDialogKey(w, message, wParam, lParam);
        return 0;
      }
      ListKeyDown(w, s, static_cast<uint32_t>(wParam));
      return 0;
    case MsgCharacter:
      // The character forms of Tab and Escape; all other characters are swallowed.
      if (wParam == u'\t' || wParam == 0x1B) ForwardDialogKey(w, message, wParam, lParam);
      return 0;
    case MsgDialogCode:
      // Enter is claimed because ListKeyDown turns it into ListViewNotifyReturn.
      return DialogWantsArrows | DialogWantsChars | DialogWantsEnter;
    case MsgSetFocus:
    case MsgKillFocus: {
      InvalidateWindowRect(w, nullptr, false);
      NotifyHeader h;
      Notify(w, &h, message == MsgSetFocus ? ListViewNotifySetFocus : ListViewNotifyKillFocus);
      return 0;
    }
    // What child list views (name columns) tell their parent goes on to ours.
    case MsgNotify:
    case MsgOwnerDraw:
    case MsgCommand:
      return SendWindowMessage(Parent(w), message, wParam, lParam);
    case MsgSize:
      s->TopPixel = std::clamp(s->TopPixel, 0, MaxTop(w, *s));
      return 0;

    case ListViewInsertColumn: {
      const auto* c = ParamRecord<const ListViewColumn>(lParam);
      if (!c || static_cast<int>(s->Columns.size()) >= kMaxColumns) return -1;
      // An index past the end appends, and so does a negative one, which becomes a huge unsigned
      // value.
      size_t at = std::min(static_cast<size_t>(wParam), s->Columns.size());
      s->Columns.insert(s->Columns.begin() + static_cast<std::ptrdiff_t>(at),
                        Column{c->Format, std::clamp(c->Width, 0, 4096), std::u16string(c->Text.substr(0, 260))});
      // Stored cells must shift along with their columns. Rows too short to reach the new column
      // need nothing, since missing cells are allowed.
      for (Row& r : s->Rows)
        if (r.Cells.size() > at) r.Cells.insert(r.Cells.begin() + static_cast<std::ptrdiff_t>(at), Cell{});
      InvalidateWindowRect(w, nullptr, false);
      return static_cast<intptr_t>(at);
    }
    case ListViewDeleteColumn:
      if (!ValidColumn(*s, row)) return 0;
      s->Columns.erase(s->Columns.begin() + row);
      // The cell goes with its column; otherwise all later texts would show one column too far
      // right.
      for (Row& r : s->Rows)
        if (r.Cells.size() > static_cast<size_t>(row)) r.Cells.erase(r.Cells.begin() + row);
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    case ListViewGetColumnWidth:
      return ValidColumn(*s, row) ? s->Columns[static_cast<size_t>(row)].Width : 0;
    case ListViewSetColumnWidth:
      if (!ValidColumn(*s, row)) return 0;
      s->Columns[static_cast<size_t>(row)].Width = std::clamp(static_cast<int>(lParam), 0, 4096);
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    case ListViewGetColumnCount:
      return static_cast<intptr_t>(s->Columns.size());
    case ListViewInsertItem: {
      const auto* item = ParamRecord<const ListViewItem>(lParam);
      if (!item || s->Rows.size() >= kMaxRows || item->SubItem != 0) return -1;
      // A negative index appends, and one past the end is cut to the end.
      size_t at = item->Item < 0 ? s->Rows.size() : std::min(static_cast<size_t>(item->Item), s->Rows.size());
      Row r;
      if (item->Mask & ItemImage) r.Image = item->Image;
      if (item->Mask & ItemParam) r.Param = item->Param;
      // A new row never starts selected or focused; those bits have to go through ChangeState,
      // which tells the parent.
      if (item->Mask & ItemState) r.State = item->State & item->StateMask & ~uint32_t(ItemSelectedState | ItemFocusedState);
      s->Rows.insert(s->Rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(r));
      // SetCell finds the row by index, so the row must be inserted first.
      if (item->Mask & ItemText) SetCell(*s, static_cast<int>(at), 0, item->Text);
      InvalidateWindowRect(w, nullptr, false);
      return static_cast<intptr_t>(at);
    }
    case ListViewDeleteItem:
      if (!ValidRow(*s, row)) return 0;
      s->Rows.erase(s->Rows.begin() + row);
      // The content is now shorter, and a list scrolled to its end would otherwise show a gap
      // below the last row.
      s->TopPixel = std::clamp(s->TopPixel, 0, MaxTop(w, *s));
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    case ListViewDeleteAllItems:
      s->Rows.clear();
      s->TopPixel = 0;
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    case ListViewGetItem: {
      auto* item = ParamRecord<ListViewItem>(lParam);
      if (!item || !ValidRow(*s, item->Item) || item->SubItem < 0 ||
          (item->SubItem > 0 && !ValidColumn(*s, item->SubItem)))
        return 0;
      const Row& r = s->Rows[static_cast<size_t>(item->Item)];
      if (item->Mask & ItemImage) item->Image = r.Image;
      if (item->Mask & ItemParam) item->Param = r.Param;
      if (item->Mask & ItemState) item->State = r.State & item->StateMask;
      if (item->Mask & ItemText) CopyOut(CellText(w, *s, item->Item, item->SubItem), item);
      return 1;
    }
    case ListViewSetItem: {
      const auto* item = ParamRecord<const ListViewItem>(lParam);
      if (!item || !ValidRow(*s, item->Item) || item->SubItem < 0 ||
          (item->SubItem > 0 && !ValidColumn(*s, item->SubItem)))
        return 0;
      Row& r = s->Rows[static_cast<size_t>(item->Item)];
      if (item->Mask & ItemImage) r.Image = item->Image;
      if (item->Mask & ItemParam) r.Param = item->Param;
      if (item->Mask & ItemText) SetCell(*s, item->Item, item->SubItem, item->Text);
      InvalidateWindowRect(w, nullptr, false);
      // Done last, because the notifications may change the rows and the reference r must not be
      // used after them.
      if (item->Mask & ItemState) return ChangeState(w, *s, item->Item, item->State, item->StateMask) ? 1 : 0;
      return 1;
    }
    case ListViewGetItemCount:
      return static_cast<intptr_t>(s->Rows.size());
    case ListViewSetItemState: {
      const auto* item = ParamRecord<const ListViewItem>(lParam);
      if (!item) return 0;
      // Row -1 addresses all rows and skips the single-row rule below, so this can select or clear
      // the entire list.
      if (row == -1) {
        for (int i = 0; i < static_cast<int>(s->Rows.size()); ++i) ChangeState(w, *s, i, item->State, item->StateMask);
        return 1;
      }
      if (!ValidRow(*s, row)) return 0;
      // One selected, focused row at a time.
      uint32_t single = item->State & item->StateMask & (ItemSelectedState | ItemFocusedState);
      // Other rows lose just the bits being set here: moving only the focus leaves the selection
      // where it is.
      if (single)
        for (int i = 0; i < static_cast<int>(s->Rows.size()); ++i)
          if (i != row) ChangeState(w, *s, i, 0, single);
      return ChangeState(w, *s, row, item->State, item->StateMask) ? 1 : 0;
    }
    case ListViewGetItemState:
      return ValidRow(*s, row) ? static_cast<intptr_t>(s->Rows[static_cast<size_t>(row)].State & static_cast<uint32_t>(lParam)) : 0;
    case ListViewGetNextItem: {
      uint32_t flags = static_cast<uint32_t>(lParam);
      uint32_t want = ((flags & NextFocused) ? ItemFocusedState : 0u) | ((flags & NextSelected) ? ItemSelectedState : 0u);
      // The search starts after the given row, so -1 starts at row 0 and 4 at row 5. With both
      // flags a row needs both bits; with neither, the next row matches.
      for (int i = std::max(0, row + 1); i < static_cast<int>(s->Rows.size()); ++i)
        if ((s->Rows[static_cast<size_t>(i)].State & want) == want) return i;
      return -1;
    }
    case ListViewEnsureVisible:
      if (!ValidRow(*s, row)) return 0;
      EnsureVisible(w, *s, row);
      return 1;
    case ListViewGetTopIndex:
      // Rounds down, so a partly hidden first row counts as the top one.
      return s->Rows.empty() ? 0 : s->TopPixel / std::max(1, s->RowHeight);
    case ListViewGetCountPerPage:
      // Counts whole rows: a body of 100 with rows of 18 gives 5.
      return RectHeight(Body(w, *s)) / std::max(1, s->RowHeight);
    case ListViewScroll:
      ScrollPixels(w, *s, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
      return 1;
    case ListViewSortItems: {
      auto compare = reinterpret_cast<ListViewCompare>(lParam);
      if (!compare) return 0;
      intptr_t sortParam = static_cast<intptr_t>(wParam);
      // The callback sees just the two row parameters, not the texts. Rows that compare equal keep
      // their order, and each row moves with its cells and state, so the selection follows it.
      std::stable_sort(s->Rows.begin(), s->Rows.end(), [&](const Row& a, const Row& b) {
        return compare(a.Param, b.Param, sortParam) < 0;
      });
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    }
    case ListViewSetImageList: {
      const ImageList* old = wParam == ImageListState ? s->StateImages : s->Small;
      (wParam == ImageListState ? s->StateImages : s->Small) = reinterpret_cast<const ImageList*>(lParam);
      InvalidateWindowRect(w, nullptr, false);
      return reinterpret_cast<intptr_t>(old);
    }
    case ListViewGetImageList:
      return reinterpret_cast<intptr_t>(wParam == ImageListState ? s->StateImages : s->Small);
    case ListViewSetExtendedStyle: {
      uint32_t old = s->ExStyle;
      // A zero wParam replaces all style bits; otherwise only masked bits change, so old 101 with
      // mask 001 and value 000 gives 100.
      uint32_t mask = wParam ? static_cast<uint32_t>(wParam) : 0xFFFFFFFFu;
      s->ExStyle = (old & ~mask) | (static_cast<uint32_t>(lParam) & mask);
      InvalidateWindowRect(w, nullptr, false);
      return old;
    }
    case ListViewGetItemRect: {
      auto* r = ParamRecord<Rect>(lParam);
      if (!r || !ValidRow(*s, row)) return 0;
      *r = RowRect(w, *s, row);
      return 1;
    }
    case ListViewHitTest: {
      const auto* p = ParamRecord<const Point>(lParam);
      return p ? RowAt(w, *s, *p) : -1;
    }
    case ListViewRedrawItems:
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    case ListViewSetItemText: {
      const auto* item = ParamRecord<const ListViewItem>(lParam);
      if (!item || !ValidRow(*s, row) || !ValidColumn(*s, item->SubItem)) return 0;
      SetCell(*s, row, item->SubItem, item->Text);
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    }
    case ListViewGetItemText: {
      auto* item = ParamRecord<ListViewItem>(lParam);
      if (!item) return 0;
      if (!ValidRow(*s, row) || !ValidColumn(*s, item->SubItem)) {
        // Empties the caller's buffer for an invalid cell, so that no stale text is read from it.
        if (item->Text && item->Text != kListViewTextCallback && item->TextCap > 0) item->Text[0] = 0;
        return 0;
      }
      return CopyOut(CellText(w, *s, row, item->SubItem), item);
    }
    case ListViewSetRowHeight:
      // TopPixel is not converted to the new height; the next paint brings it back into range.
      s->RowHeight = std::clamp(static_cast<int>(wParam), 4, 200);
      InvalidateWindowRect(w, nullptr, false);
      return 1;
    case ListViewFindParam:
      // A linear search that gives the first match when several rows share a parameter.
      for (size_t i = 0; i < s->Rows.size(); ++i)
        if (s->Rows[i].Param == lParam) return static_cast<intptr_t>(i);
      return -1;
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}

// --- typed helpers ------------------------------------------------------------------------

int ListViewAddColumn(WindowHandle list, int index, int format, int width, std::u16string_view header) {
  ListViewColumn c{format, width, header};
  return static_cast<int>(SendWindowMessage(list, ListViewInsertColumn, static_cast<uintptr_t>(index), RecordParam(&c)));
}

// Passing kListViewTextCallback as text makes the row ask its parent for texts. The const_cast is
// fine for inserting, which only reads the text.
int ListViewAddRow(WindowHandle list, int index, const char16_t* text, int image, intptr_t param) {
  ListViewItem item;
  item.Mask = ItemText | ItemImage | ItemParam;
  item.Item = index;
  item.Text = const_cast<char16_t*>(text);
  item.Image = image;
  item.Param = param;
  return static_cast<int>(SendWindowMessage(list, ListViewInsertItem, 0, RecordParam(&item)));
}

bool ListViewSetCellText(WindowHandle list, int row, int column, std::u16string_view text) {
  // SetCell reads up to a NUL, which a view need not have, so a terminated copy is sent. The list
  // stores its own copy before the call returns.
  std::u16string copy(text);
  ListViewItem item;
  item.SubItem = column;
  item.Text = copy.data();
  return SendWindowMessage(list, ListViewSetItemText, static_cast<uintptr_t>(row), RecordParam(&item)) != 0;
}

std::u16string ListViewCellText(WindowHandle list, int row, int column) {
  // Zeroed, so an invalid cell reads as empty; texts longer than the buffer come back cut.
  char16_t buf[kCellTextCap] = {};
  ListViewItem item;
  item.SubItem = column;
  item.Text = buf;
  item.TextCap = kCellTextCap;
  SendWindowMessage(list, ListViewGetItemText, static_cast<uintptr_t>(row), RecordParam(&item));
  return std::u16string(TextView(buf));
}

int ListViewRowCount(WindowHandle list) { return static_cast<int>(SendWindowMessage(list, ListViewGetItemCount, 0, 0)); }

bool ListViewSelectRow(WindowHandle list, int row) {
  ListViewItem item;
  // Row -1 clears selection and focus on all rows, since the message takes -1 as every row.
  item.State = row >= 0 ? (ItemSelectedState | ItemFocusedState) : 0;
  item.StateMask = ItemSelectedState | ItemFocusedState;
  return SendWindowMessage(list, ListViewSetItemState, static_cast<uintptr_t>(static_cast<intptr_t>(row)), RecordParam(&item)) != 0;
}

int ListViewSelectedRow(WindowHandle list) {
  // Starting at -1 finds the first selected row; -1 comes back when there is none.
  return static_cast<int>(SendWindowMessage(list, ListViewGetNextItem, static_cast<uintptr_t>(-1), NextSelected));
}

intptr_t ListViewRowParam(WindowHandle list, int row) {
  ListViewItem item;
  item.Mask = ItemParam;
  item.Item = row;
  // A missing row gives 0, which cannot be told from a row whose parameter is 0.
  return SendWindowMessage(list, ListViewGetItem, 0, RecordParam(&item)) ? item.Param : 0;
}

int ListViewTopRow(WindowHandle list) { return static_cast<int>(SendWindowMessage(list, ListViewGetTopIndex, 0, 0)); }
