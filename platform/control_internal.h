// What the control files share: class procedures, parent notification, key
// forwarding to the dialog manager, and the list of strings behind list
// boxes and combo boxes.
#pragma once

#include <string>
#include <vector>

#include <memory>

#include "platform/control.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"

// Class procedures (control_*.cpp, listview.cpp, propsheet.cpp).
intptr_t ButtonProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t StaticProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t EditProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ListBoxProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ComboBoxProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ScrollBarProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t UpDownProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ListViewProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Sends the parent MsgCommand (id, code) from the control.
void NotifyParentCommand(WindowHandle control, uint32_t code);
// Hands a key message to the dialog manager of the control's dialog; true
// when it took it (ForwardKeyToDialog of platform/dialog.h).
inline bool ForwardDialogKey(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return ForwardKeyToDialog(control, message, wParam, lParam);
}
// The colour query: the parent may answer MsgControlColour with a brush for
// the background and set the text colour in dc. Returns the brush or null.
Brush* QueryControlColour(WindowHandle control, DrawContext* dc);
bool HasControlFocus(WindowHandle control);

// Font selection set by CtlSetFont, kept per control.
Font* StoredControlFont(WindowHandle control);
intptr_t HandleFontMessage(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam, bool* handled);

// The start of a control procedure: font messages are answered here, a
// message before the control's create message gets the default answer, and
// the create message makes the state record (init fills it in) and is
// answered with 0. Returns the record for every other message; null when the
// message was answered, with the answer in *answer.
template <class State, class Init>
std::shared_ptr<State> BeginControlMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                                           intptr_t* answer, Init init) {
  bool handled;
  intptr_t fr = HandleFontMessage(w, message, wParam, lParam, &handled);
  if (handled) {
    *answer = fr;
    return nullptr;
  }
  std::shared_ptr<State> s = ControlState<State>(w);
  if (s) return s;
  if (message != MsgCreate) {
    *answer = DefaultWindowProcedure(w, message, wParam, lParam);
    return nullptr;
  }
  init(*MakeControlState<State>(w));
  *answer = 0;
  return nullptr;
}
template <class State>
std::shared_ptr<State> BeginControlMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                                           intptr_t* answer) {
  return BeginControlMessage<State>(w, message, wParam, lParam, answer, [](State&) {});
}

// The strings of a list box or combo box.
struct StringListItem {
  std::u16string Text;
  intptr_t Data = 0;
};
struct StringList {
  std::vector<StringListItem> Items;
  bool Sorted = false;
  int Selection = -1;
  int Top = 0;
};
constexpr size_t kMaxListItems = 32767;
// Handles the shared ListAddString ... ListSetTopIndex messages; *handled
// tells whether the message was one of them.
intptr_t HandleStringListMessage(StringList& list, uint32_t message, uintptr_t wParam, intptr_t lParam, bool* handled);
// Draws rows from list.Top in r with the selected row highlighted.
void DrawStringListRows(DrawContext* dc, Font* font, const StringList& list, Rect r, int rowHeight, bool enabled);
