// Registration of the control classes and what the controls share
// (platform/control.h, platform/control_internal.h).
#include <algorithm>
#include <unordered_map>

#include "platform/control_draw.h"
#include "platform/control_internal.h"
#include "platform/dialog.h"
#include "platform/dialog_internal.h"
#include "platform/dialog_template.h"
#include "platform/listview.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

// Fonts set per control, keyed by window handle; the map does not own them. As a function-local
// static it is built on first use.
std::unordered_map<WindowHandle, Font*>& StoredFonts() {
  static std::unordered_map<WindowHandle, Font*> fonts;
  return fonts;
}

}  // namespace

// The dialog class is ensured first, then each control class is registered unless its name is
// already known, so a repeated call adds just what is absent.
void RegisterControlClasses() {
  EnsureDialogClass();
  struct ClassRow {
    std::u16string_view Name;
    WindowProcedure Procedure;
  };
  const ClassRow rows[] = {
      {kButtonClass, ButtonProcedure},     {kStaticClass, StaticProcedure},       {kEditClass, EditProcedure},
      {kListBoxClass, ListBoxProcedure},   {kComboBoxClass, ComboBoxProcedure},   {kScrollBarClass, ScrollBarProcedure},
      {kUpDownClass, UpDownProcedure},     {kListViewClass, ListViewProcedure},
  };
  for (const ClassRow& r : rows)
    if (!IsWindowClassRegistered(r.Name)) RegisterWindowClass(WindowClassInfo{r.Name, r.Procedure, kNoBackground});
}

void NotifyParentCommand(WindowHandle control, uint32_t code) {
  WindowHandle parent = GetParentWindow(control);
  if (parent == kNoWindow) return;
  SendWindowMessage(parent, MsgCommand, MakeParam(static_cast<uint32_t>(GetWindowId(control)), code),
                    static_cast<intptr_t>(control));
}

// Returns true when the control need do nothing more with the key. The key is rebuilt as a Message
// with the current modifiers, since HandleDialogKey takes a whole record and not the loose
// parameters.
bool ForwardKeyToDialog(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message != MsgKeyDown && message != MsgCharacter) return false;
  WindowHandle dialog = DialogOfControl(control);
  if (dialog == kNoWindow) {
    // Outside a dialog F1 still asks for help, which goes up to the parent.
    if (message != MsgKeyDown || wParam != KeyF1) return false;
    SendHelpRequest(control);
    return true;
  }
  Message m;
  m.Window = control;
  m.Code = message;
  m.WParam = wParam;
  m.LParam = lParam;
  m.Modifiers = CurrentKeyModifiers();
  return HandleDialogKey(dialog, m);
}

// The parent may change the text colour of dc while it answers, so a caller with a default ink
// must set it before this call and read it back afterwards.
Brush* QueryControlColour(WindowHandle control, DrawContext* dc) {
  WindowHandle parent = GetParentWindow(control);
  if (parent == kNoWindow) return nullptr;
  return reinterpret_cast<Brush*>(
      SendWindowMessage(parent, MsgControlColour, reinterpret_cast<uintptr_t>(dc), static_cast<intptr_t>(control)));
}

bool HasControlFocus(WindowHandle control) { return GetFocusWindow() == control; }

Font* StoredControlFont(WindowHandle control) {
  auto it = StoredFonts().find(control);
  return it == StoredFonts().end() ? nullptr : it->second;
}

intptr_t HandleFontMessage(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam, bool* handled) {
  *handled = true;
  if (message == CtlSetFont) {
    auto& fonts = StoredFonts();
    // Entries normally go at MsgDestroy below; past 256 of them this sweep also drops those whose
    // window is no longer alive.
    if (fonts.size() > 256) {
      for (auto it = fonts.begin(); it != fonts.end();) it = IsWindowAlive(it->first) ? std::next(it) : fonts.erase(it);
    }
    // A null font is stored as such, and ControlFont then goes on to the dialog's font as if none
    // had been set.
    fonts[control] = reinterpret_cast<Font*>(lParam);
    if (wParam) InvalidateWindowRect(control, nullptr, true);
    return 0;
  }
  if (message == CtlGetFont) return reinterpret_cast<intptr_t>(StoredControlFont(control));
  // The font entry goes, but the message stays unhandled so that the control can still clean up
  // its own record.
  if (message == MsgDestroy) StoredFonts().erase(control);
  *handled = false;
  return 0;
}

// Tries the control's own font, then the nearest dialog among at most eight ancestors, then the
// default. The walk is needed because a control may sit inside another window of the dialog, not
// directly in it.
Font* ControlFont(WindowHandle control) {
  if (Font* f = StoredControlFont(control)) return f;
  WindowHandle dialog = GetParentWindow(control);
  for (int depth = 0; dialog != kNoWindow && depth < 8; ++depth) {
    if (IsDialogWindow(dialog)) return DialogFont(dialog);
    dialog = GetParentWindow(dialog);
  }
  return DefaultControlFont();
}

int GetCheckState(WindowHandle button) { return static_cast<int>(SendWindowMessage(button, ButtonGetCheck, 0, 0)); }
void SetCheckState(WindowHandle button, int state) {
  SendWindowMessage(button, ButtonSetCheck, static_cast<uintptr_t>(state), 0);
}

// The message reads text up to its terminator, which a view need not have, so a terminated copy is
// sent. It lives until the send returns, and the list stores its own copy.
intptr_t ListAdd(WindowHandle list, std::u16string_view text) {
  std::u16string s(text);
  return SendWindowMessage(list, ListAddString, 0, reinterpret_cast<intptr_t>(s.c_str()));
}
intptr_t ListCount(WindowHandle list) { return SendWindowMessage(list, ListGetCount, 0, 0); }
intptr_t ListSelection(WindowHandle list) { return SendWindowMessage(list, ListGetCurSel, 0, 0); }
intptr_t ListSelect(WindowHandle list, intptr_t index) {
  return SendWindowMessage(list, ListSetCurSel, static_cast<uintptr_t>(index), 0);
}
intptr_t ListItemData(WindowHandle list, intptr_t index) {
  return SendWindowMessage(list, ListGetItemData, static_cast<uintptr_t>(index), 0);
}
bool SetListItemData(WindowHandle list, intptr_t index, intptr_t value) {
  return SendWindowMessage(list, ListSetItemData, static_cast<uintptr_t>(index), value) != kListError;
}
std::u16string ListText(WindowHandle list, intptr_t index) {
  intptr_t n = SendWindowMessage(list, ListGetTextLength, static_cast<uintptr_t>(index), 0);
  if (n < 0) return {};
  // One more than the length, for the terminator that the copy writes; the resize below takes it
  // off again.
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  TextBuffer b{s.data(), s.size()};
  intptr_t got = SendWindowMessage(list, ListGetText, static_cast<uintptr_t>(index), RecordParam(&b));
  s.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return s;
}

// --- the string list of list boxes and combo boxes -------------------------------------

intptr_t HandleStringListMessage(StringList& list, uint32_t message, uintptr_t wParam, intptr_t lParam, bool* handled) {
  *handled = true;
  auto count = static_cast<intptr_t>(list.Items.size());
  // The signed cast turns a wParam of -1 back into -1, which the cases below use for the end or
  // for no selection.
  auto index = static_cast<intptr_t>(wParam);
  bool valid = index >= 0 && index < count;
  auto textOf = [](intptr_t p) {
    const auto* t = reinterpret_cast<const char16_t*>(p);
    // Null counts as an empty text, and longer texts are cut to 4096 characters.
    return t ? std::u16string(TextView(t).substr(0, 4096)) : std::u16string();
  };
  switch (message) {
    case ListAddString:
    case ListInsertString: {
      if (list.Items.size() >= kMaxListItems) return kListError;
      std::u16string text = textOf(lParam);
      // The end is the default place; it holds for an unsorted add and for an insert with a
      // negative index.
      size_t at = list.Items.size();
      // An explicit insert ignores Sorted, while the search below relies on the items already
      // being in order.
      if (message == ListInsertString) {
        if (index > count) return kListError;
        if (index >= 0) at = static_cast<size_t>(index);
      } else if (list.Sorted) {
        // Equal texts go after the ones already there.
        at = static_cast<size_t>(std::upper_bound(list.Items.begin(), list.Items.end(), text,
                                                  [](const std::u16string& t, const StringListItem& item) {
                                                    return TextCompareNoCase(t, item.Text) < 0;
                                                  }) -
                                 list.Items.begin());
      }
      list.Items.insert(list.Items.begin() + static_cast<std::ptrdiff_t>(at), StringListItem{std::move(text), 0});
      // Keeps the same item selected: with item 2 selected, an insert at 1 makes it 3. With no
      // selection, -1 is below every position and stays.
      if (list.Selection >= static_cast<int>(at)) ++list.Selection;
      return static_cast<intptr_t>(at);
    }
    case ListDeleteString:
      if (!valid) return kListError;
      list.Items.erase(list.Items.begin() + index);
      // Deleting the selected item clears the selection; deleting one above it moves it up, so 3
      // becomes 2 when item 1 goes.
      if (list.Selection == index) list.Selection = -1;
      else if (list.Selection > index) --list.Selection;
      // Keeps Top on an existing row, or 0 for an empty list: with Top 2 and two items left it
      // becomes 1.
      list.Top = std::clamp(list.Top, 0, std::max(0, static_cast<int>(list.Items.size()) - 1));
      return static_cast<intptr_t>(list.Items.size());
    case ListResetContent:
      list.Items.clear();
      list.Selection = -1;
      list.Top = 0;
      return 0;
    case ListGetCount: return count;
    case ListGetCurSel: return list.Selection;
    case ListSetCurSel:
      // Clearing also answers kListError, so the return value does not tell it from a bad index.
      if (index == -1) {
        list.Selection = -1;
        return kListError;
      }
      if (!valid) return kListError;
      list.Selection = static_cast<int>(index);
      return index;
    case ListGetItemData: return valid ? list.Items[static_cast<size_t>(index)].Data : kListError;
    case ListSetItemData:
      if (!valid) return kListError;
      list.Items[static_cast<size_t>(index)].Data = lParam;
      return 0;
    case ListGetText: {
      auto* b = ParamRecord<TextBuffer>(lParam);
      if (!valid || !b || !b->Data || b->Cap == 0) return kListError;
      return static_cast<intptr_t>(TextCopy(b->Data, b->Cap, list.Items[static_cast<size_t>(index)].Text));
    }
    case ListGetTextLength: return valid ? static_cast<intptr_t>(list.Items[static_cast<size_t>(index)].Text.size()) : kListError;
    case ListFindExact: {
      std::u16string text = textOf(lParam);
      // A start that is no valid index searches from the top. With four items and a start of 2 the
      // order is 3, 0, 1, 2, so the start item itself comes last.
      intptr_t start = valid ? index : -1;
      for (intptr_t k = 0; k < count; ++k) {
        intptr_t i = (start + 1 + k) % count;
        if (TextEqualNoCase(list.Items[static_cast<size_t>(i)].Text, text)) return i;
      }
      return kListError;
    }
    case ListGetTopIndex: return list.Top;
    case ListSetTopIndex:
      if (!valid) return kListError;
      list.Top = static_cast<int>(index);
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

// Draws from Top down until the items or the height run out. The last row is drawn at full height
// even when it reaches below r.Bottom.
void DrawStringListRows(DrawContext* dc, Font* font, const StringList& list, Rect r, int rowHeight, bool enabled) {
  int y = r.Top;
  for (size_t i = static_cast<size_t>(std::max(0, list.Top)); i < list.Items.size() && y < r.Bottom; ++i) {
    Rect row{r.Left, y, r.Right, y + rowHeight};
    bool selected = static_cast<int>(i) == list.Selection;
    if (selected) FillRectangleColour(dc, row, GetSystemColour(SysHighlight));
    // Grey wins over the highlight ink, so a disabled list still shows its selection bar but with
    // grey text.
    ColourRef ink = GetSystemColour(!enabled ? SysGreyText : selected ? SysHighlightText : SysWindowText);
    DrawControlText(dc, font, list.Items[i].Text, Rect{row.Left + 3, row.Top, row.Right - 2, row.Bottom},
                    TextLeft | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis, ink);
    y += rowHeight;
  }
}
