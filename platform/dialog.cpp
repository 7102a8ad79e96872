// Dialogs from templates, modal and modeless running, dialog units, item
// access and the dialog manager (platform/dialog.h).
#include "platform/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/backend_headless.h"
#include "platform/control.h"
#include "platform/control_draw.h"
#include "platform/control_state.h"
#include "platform/dialog_internal.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace {

bool InputPanelShown = false;

// Used in place of measured units whenever a dialog has the default font. A control 50 x 14 units
// large becomes 50 * 6 / 4 = 75 by 14 * 13 / 8 = 22 pixels.
constexpr int kTahoma8BaseX = 6;
constexpr int kTahoma8BaseY = 13;

// The limit is for each parent, not for the whole dialog. Children beyond it are left out of the
// Tab and arrow order.
constexpr int kMaxDialogDescendants = 512;

// Points to pixels at 96 dpi; the added 36 is half of 72, so the division rounds to nearest. 8
// points give 804 / 72 = 11, the size CreateDialogWindow looks for when it picks the default font.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

// Children in creation order, walking into nested dialogs (property-sheet
// pages) in place, so Tab and the arrows cross into them.
void CollectItems(WindowHandle parent, std::vector<WindowHandle>* out, int depth = 0) {
  WindowHandle kids[kMaxDialogDescendants];
  // The count is cut to the buffer size, so a larger answer cannot lead the loop past the array.
  int n = std::min(ListChildWindowsInCreationOrder(parent, kids, kMaxDialogDescendants), kMaxDialogDescendants);
  for (int i = 0; i < n; ++i) {
    auto nested = ControlState<DialogState>(kids[i]);
    // A nested dialog is replaced by its own children, and a hidden one adds nothing, so the focus
    // cannot move into a page that is not on show. At depth 4 the walk stops and the nested dialog
    // is listed as a plain item.
    if (nested && nested->Nested && depth < 4) {
      if (IsWindowShown(kids[i])) CollectItems(kids[i], out, depth + 1);
      continue;
    }
    out->push_back(kids[i]);
  }
}

// The control's own visibility counts (a dialog is still hidden while it
// initialises).
bool IsTabStop(WindowHandle w) {
  return (GetWindowStyle(w) & StyleTabStop) && IsWindowShown(w) &&
         IsWindowEnabled(w);
}

// Sends a command from the dialog manager: the item's own window as lParam.
void SendDialogCommand(WindowHandle dialog, int id) {
  SendWindowMessage(dialog, MsgCommand, MakeParam(static_cast<uint32_t>(id), ButtonClicked),
                    static_cast<intptr_t>(GetDialogItem(dialog, id)));
}

// Asks by message, so the dialog's own procedure can answer before the stored id is used. The high
// half 0x534B marks a real answer: 0x534B0005 means id 5, while 0 means none is set and gives
// IDOK.
int DefaultButtonId(WindowHandle dialog) {
  intptr_t r = SendWindowMessage(dialog, DialogGetDefaultId, 0, 0);
  if (HighHalf(static_cast<uintptr_t>(r)) == 0x534B) return static_cast<int>(LowHalf(static_cast<uintptr_t>(r)));
  return IDOK;
}

// What the focus control (0: none) and the dialogs around it want of the
// key: the control's whole answer, and the keys the dialogs ask for (a
// property-sheet page on the way up, then the dialog itself).
uint32_t QueryDialogCode(WindowHandle dialog, WindowHandle focus, const Message& m) {
  constexpr uint32_t kWants =
      DialogWantsArrows | DialogWantsTab | DialogWantsAllKeys | DialogWantsEnter | DialogWantsChars;
  uintptr_t key = m.WParam;
  intptr_t record = RecordParam(&m);
  uint32_t code = 0;
  if (focus != kNoWindow) code = static_cast<uint32_t>(SendWindowMessage(focus, MsgDialogCode, key, record));
  // Without a focus control the climb starts at the dialog itself, so it is still asked.
  WindowHandle w = focus != kNoWindow ? GetParentWindow(focus) : dialog;
  for (int depth = 0; w != kNoWindow && depth < 16; ++depth) {
    // The mask keeps out the type bits. HandleDialogKey reads those as a description of the focus
    // control, and a dialog's answer must not make that control look like a push button.
    if (IsDialogWindow(w)) code |= static_cast<uint32_t>(SendWindowMessage(w, MsgDialogCode, key, record)) & kWants;
    if (w == dialog) break;
    w = GetParentWindow(w);
  }
  return code;
}

// The arrows move among the controls of one group (from a StyleGroup
// control to the next).
WindowHandle NextInGroup(WindowHandle dialog, WindowHandle from, bool previous) {
  std::vector<WindowHandle> items;
  CollectItems(dialog, &items);
  auto it = std::find(items.begin(), items.end(), from);
  // A control outside the collected list belongs to no group here, so the arrow finds no target.
  if (it == items.end()) return kNoWindow;
  size_t at = static_cast<size_t>(it - items.begin());
  // The group runs back to the nearest StyleGroup control, or the start of the list, and forward
  // to just before the next one. With StyleGroup on items 1 and 4, a start from item 2 gives items
  // 1 to 3.
  size_t start = at, end = at;
  while (start > 0 && !(GetWindowStyle(items[start]) & StyleGroup)) --start;
  while (end + 1 < items.size() && !(GetWindowStyle(items[end + 1]) & StyleGroup)) ++end;
  size_t count = end - start + 1;
  // Stopping before count leaves out the starting control, so a group of one yields nothing. In a
  // group of items 1 to 3, going forward from 2 tries 3 and then 1; going back tries 1 and then 3.
  for (size_t k = 1; k < count; ++k) {
    size_t i = previous ? start + (at - start + count - k) % count : start + (at - start + k) % count;
    // A static (text, icon, picture) takes no keys: focused by an arrow, it
    // would swallow Escape and Enter.
    if (IsWindowVisible(items[i]) && IsWindowEnabled(items[i]) &&
        !(static_cast<uint32_t>(SendWindowMessage(items[i], MsgDialogCode, 0, 0)) & DialogIsStatic))
      return items[i];
  }
  return kNoWindow;
}

intptr_t DialogWindowProcedure(WindowHandle h, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // The shared pointer keeps the state alive through this call even when the procedure destroys
  // the dialog and MsgDestroy drops the record. Messages that arrive before the state is attached
  // or after it is dropped get only the default handling.
  std::shared_ptr<DialogState> s = ControlState<DialogState>(h);
  if (!s) return DefaultWindowProcedure(h, message, wParam, lParam);
  // The procedure may cause another message to this same dialog while it runs. The flag is cleared
  // for this call and put back afterwards, so each level sees only whether SetDialogResult was
  // called at its own level.
  bool outerSet = s->ResultSet;
  s->ResultSet = false;
  intptr_t r = s->Procedure ? s->Procedure(h, message, wParam, lParam) : 0;
  bool set = s->ResultSet;
  s->ResultSet = outerSet;
  // For these two messages an explicit result counts even when it is 0. For the others a non-zero
  // return ends the handling, except for MsgDestroy, whose cleanup below must run whatever the
  // procedure answers.
  if (message == MsgNotify || message == MsgDialogCode) {
    if (set) return s->Result;
    if (r != 0) return r;
  } else if (r != 0 && message != MsgDestroy) {
    return r;
  }
  switch (message) {
    case MsgEraseBackground: {
      auto* dc = reinterpret_cast<DrawContext*>(wParam);
      FillRectangleColour(dc, GetClientRect(h), GetSystemColour(SysWindow));
      return 1;
    }
    case MsgClose:
      // Closing only sends the command; the window stays until the procedure ends the dialog.
      SendDialogCommand(h, IDCANCEL);
      return 0;
    // Reached only when the procedure returned 0. Apart from the strip's OK, commands have no
    // default effect, so a procedure must itself call EndModalDialog for IDCANCEL and its other
    // closing ids.
    case MsgCommand:
      // The top strip's OK of a full-screen dialog (a command with no control).
      if (LowHalf(wParam) == static_cast<uint32_t>(kTopStripOkCommand) && lParam == 0 && s->DoneButton && s->Modal)
        EndModalDialog(h, IDOK);
      return 0;
    case MsgKeyDown:
    case MsgCharacter: {
      // The message is rebuilt because HandleDialogKey needs the modifiers, which the parameters
      // here do not carry; Shift decides the direction of Tab. DialogOfControl takes a nested
      // page's keys to the dialog around it.
      Message m;
      m.Window = h;
      m.Code = message;
      m.WParam = wParam;
      m.LParam = lParam;
      m.Modifiers = CurrentKeyModifiers();
      if (HandleDialogKey(DialogOfControl(h), m)) return 0;
      return DefaultWindowProcedure(h, message, wParam, lParam);
    }
    case MsgActivate: {
      // Active again after another window was in front: the focus goes back
      // to the control that had it (or, when that one can no longer take
      // it, to the first tab stop), so the keys reach the dialog again.
      if (wParam == 0) return 0;
      const WindowHandle left = TakeFocusLeftBehind(h);
      // The focus is restored only while this dialog is still the active window, and a focus
      // already inside it is left alone.
      if (left == kNoWindow || GetActiveWindow() != h) return 0;
      const WindowHandle focus = GetFocusWindow();
      if (focus != kNoWindow && GetTopLevelWindow(focus) == h) return 0;
      const WindowHandle target =
          IsWindowVisible(left) && IsWindowEnabled(left) ? left : NextDialogTabItem(h, kNoWindow, false);
      if (target != kNoWindow) SetFocusWindow(target);
      return 0;
    }
    // Focus given to the dialog itself is passed on to the first tab stop. With no tab stop it
    // stays here, and keys reach the dialog manager through the key cases above.
    case MsgSetFocus: {
      WindowHandle first = NextDialogTabItem(h, kNoWindow, false);
      if (first != kNoWindow) SetFocusWindow(first);
      return 0;
    }
    case DialogGetDefaultId:
      return s->DefaultId != 0 ? static_cast<intptr_t>(MakeParam(static_cast<uint32_t>(s->DefaultId), 0x534B)) : 0;
    case DialogSetDefaultId:
      s->DefaultId = static_cast<int>(wParam);
      return 1;
    case DialogNextControl: {
      WindowHandle next = lParam ? static_cast<WindowHandle>(wParam)
                                 : NextDialogTabItem(h, GetFocusWindow(), wParam != 0);
      if (next != kNoWindow) SetFocusWindow(next);
      return 0;
    }
    case MsgDestroy:
      // Stops a modal loop, which holds its own pointer to the state. EndSet is not touched, so a
      // dialog destroyed without EndModalDialog yields IDCANCEL.
      s->Ended = true;
      DropControlState(h);
      return 0;
    default:
      return DefaultWindowProcedure(h, message, wParam, lParam);
  }
}

// Runs a dialog's own loop until it ends.
intptr_t RunModalLoop(WindowHandle dialog, std::shared_ptr<DialogState> s, WindowHandle owner, bool ownerWasEnabled) {
  // The condition is tested again after each message, so no further message is taken once the
  // dialog has ended. A dialog ended during MsgInitDialog never enters the loop body, and its
  // result is still returned.
  while (!s->Ended && IsWindowAlive(dialog) && !IsQuitPending()) {
    Message m;
    if (TakeMessage(&m)) {
      TranslateKeyMessage(m);
      DispatchMessageRecord(m);
      continue;
    }
    if (!WaitInModalLoop()) break;
  }
  // EndSet tells a chosen result of 0 apart from no result at all, as when the dialog was
  // destroyed, quit is pending or the wait gave up.
  intptr_t result = s->EndSet ? s->EndResult : IDCANCEL;
  // The owner is enabled before the dialog goes and before it is activated, so it can take input
  // at once. An owner that was already disabled, for example by an outer modal dialog, stays
  // disabled.
  if (owner != kNoWindow && IsWindowAlive(owner) && ownerWasEnabled) EnableWindowInput(owner, true);
  if (IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  // The owner may be a control inside a window, so its top-level window is the one activated.
  if (owner != kNoWindow && IsWindowAlive(owner) && IsWindowShown(owner)) SetActiveWindow(GetTopLevelWindow(owner));
  return result;
}

}  // namespace

void EnsureDialogClass() {
  // Makes repeated calls harmless. The class has no background of its own because
  // DialogWindowProcedure fills it on MsgEraseBackground.
  if (!IsWindowClassRegistered(kDialogClass))
    RegisterWindowClass(WindowClassInfo{kDialogClass, DialogWindowProcedure, kNoBackground});
}

uint32_t DialogTemplateId(WindowHandle dialog) {
  auto s = ControlState<DialogState>(dialog);
  return s ? s->TemplateId : 0;
}

// A dialog is known by its state record, so this turns false as soon as MsgDestroy has dropped the
// record.
bool IsDialogWindow(WindowHandle window) { return ControlState<DialogState>(window) != nullptr; }

DialogProcedure GetDialogProcedure(WindowHandle dialog) {
  auto s = ControlState<DialogState>(dialog);
  return s ? s->Procedure : nullptr;
}

// The order matters: the font gives the base units, the units give all sizes, the state must be
// attached before the controls exist, and the controls must exist before MsgInitDialog. The window
// stays hidden until that message has been answered. Returns kNoWindow when the window cannot be
// made or the procedure destroys it while initialising.
WindowHandle CreateDialogWindow(const DialogTemplate& t, WindowHandle owner, DialogProcedure procedure,
                                intptr_t initParam, bool modal, bool nested) {
  RegisterControlClasses();
  auto s = std::make_shared<DialogState>();
  s->Procedure = procedure;
  s->InitParam = initParam;
  s->TemplateId = t.Id;
  s->Modal = modal;
  s->Nested = nested;
  int pixels = PointsToPixels(t.FontPoints);
  if (TextEqualNoCase(t.FontFace, u"Tahoma") && pixels == 11) {
    s->DialogFont = DefaultControlFont();
  } else {
    FontSpec spec;
    spec.Face = t.FontFace;
    spec.Height = -pixels;
    // The state owns this font and DialogFont only points to it. The default font is never put
    // into OwnedFont, as it is shared. A font that cannot be created falls back to the default one
    // and its fixed units.
    s->OwnedFont.reset(CreateFont(spec));
    s->DialogFont = s->OwnedFont ? s->OwnedFont.get() : DefaultControlFont();
  }
  if (s->DialogFont == DefaultControlFont()) {
    // The device's base units of Tahoma 8, whatever face stands in for it,
    // so that layouts made for the 240-pixel screen keep fitting it.
    s->BaseX = kTahoma8BaseX;
    s->BaseY = kTahoma8BaseY;
  } else {
    int sample = ControlTextWidth(s->DialogFont, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average width of the 52 letters, rounded: a sample of 338 pixels gives 338 / 26 = 13, then
    // (13 + 1) / 2 = 7. The lower limit of 1 keeps units from collapsing to 0 pixels.
    s->BaseX = std::max(1, (sample / 26 + 1) / 2);
    s->BaseY = std::max(1, ControlLineHeight(s->DialogFont));
  }
  auto px = [&](int v, bool vertical) { return vertical ? v * s->BaseY / 8 : v * s->BaseX / 4; };

  bool child = (t.Style & StyleChild) != 0;
  WindowCreateInfo info;
  info.ClassName = kDialogClass;
  info.Text = t.Caption;
  // Visibility is held back here and applied from t.Style at the end, so the dialog does not
  // appear half built.
  info.Style = t.Style & ~StyleVisible;
  info.ExStyle = t.ExStyle;
  info.Parent = owner;
  // Top-level dialogs are cut to the screen, and to its height below the top strip. A child's size
  // is bounded only by 4096, since its parent may be of any size.
  info.Width = std::min(px(t.Width, false), child ? 4096 : kScreenWidth);
  info.Height = std::min(px(t.Height, true), child ? 4096 : kScreenHeight - kTopStripHeight);
  if (child) {
    info.X = px(t.X, false);
    info.Y = px(t.Y, true);
  } else if (t.Style & DialogFullScreen) {
    info.X = 0, info.Y = kTopStripHeight, info.Width = kScreenWidth;
    info.Height = kScreenHeight - kTopStripHeight - kMenuBarReserve;
  } else if (t.Style & DialogCentreStyle) {
    info.X = (kScreenWidth - info.Width) / 2;
    info.Y = kTopStripHeight + (kScreenHeight - kTopStripHeight - info.Height) / 2;
  } else {
    // Template positions count from below the top strip. The clamp keeps the top-left corner on
    // the screen, though the rest may still reach past the right or bottom edge.
    info.X = std::clamp(px(t.X, false), 0, kScreenWidth - 1);
    info.Y = std::clamp(kTopStripHeight + px(t.Y, true), 0, kScreenHeight - 1);
  }
  WindowHandle h = CreateWindowRecord(info);
  if (h == kNoWindow) return kNoWindow;
  // Attached before any control is made, so that messages caused by the controls already reach the
  // dialog procedure.
  SetControlStateRecord(h, ControlStateTag<DialogState>(), s);

  // Template order becomes creation order, which CollectItems follows, so it is also the Tab and
  // arrow order.
  for (const DialogControlTemplate& c : t.Controls) {
    WindowCreateInfo ci;
    ci.ClassName = c.ClassName;
    ci.Text = c.Text;
    ci.Style = c.Style | StyleChild;
    ci.ExStyle = c.ExStyle;
    ci.X = px(c.X, false), ci.Y = px(c.Y, true), ci.Width = px(c.Width, false), ci.Height = px(c.Height, true);
    ci.Parent = h;
    ci.Id = c.Id;
    WindowHandle control = IsWindowClassRegistered(ci.ClassName) ? CreateWindowRecord(ci) : kNoWindow;
    if (control == kNoWindow) {
      // A class that refused (or a program class that is not registered)
      // still shows its text.
      ci.ClassName = kStaticClass;
      // The low 16 bits are styles of the refused class and would mean something else to a static,
      // so only the general bits are kept. Id and position stay the same, so the item can still be
      // found.
      ci.Style = (c.Style & ~0xFFFFu) | StyleChild;
      control = CreateWindowRecord(ci);
    }
    // The first default push button with a non-zero id wins; later ones leave DefaultId alone.
    if (control != kNoWindow && s->DefaultId == 0 && TextEqualNoCase(c.ClassName, kButtonClass) &&
        (c.Style & ButtonKindMask) == ButtonDefault)
      s->DefaultId = c.Id;
  }
  WindowHandle first = NextDialogTabItem(h, kNoWindow, false);
  // Sent while the dialog is still hidden; finding the first tab stop works because IsTabStop
  // looks at each control's own visibility.
  intptr_t focus = SendWindowMessage(h, MsgInitDialog, static_cast<uintptr_t>(first), initParam);
  // The procedure may have destroyed the dialog while initialising.
  if (!IsWindowAlive(h)) return kNoWindow;
  if (t.Style & StyleVisible) {
    ShowWindowRecord(h, true);
    if (!child) SetActiveWindow(h);
    // The first tab stop is checked again because the procedure may have destroyed or moved it
    // during MsgInitDialog. A template without StyleVisible gets no focus here, whatever the
    // procedure answered.
    if (focus != 0 && IsWindowAlive(first) && IsDescendantOf(first, h)) SetFocusWindow(first);
  }
  return h;
}

WindowHandle CreateDialogFromTemplate(const DialogTemplate& t, WindowHandle owner, DialogProcedure procedure,
                                      intptr_t initParam) {
  // Neither modal nor nested, even with StyleChild: such a child is a dialog in its own right for
  // DialogOfControl, and a single item in its parent's Tab order.
  return CreateDialogWindow(t, owner, procedure, initParam, false, false);
}

WindowHandle CreateDialogFromModule(const ResourceModule* module, uint32_t id, WindowHandle owner,
                                    DialogProcedure procedure, intptr_t initParam) {
  DialogTemplate t;
  if (!LoadDialogTemplate(module, id, &t)) return kNoWindow;
  return CreateDialogFromTemplate(t, owner, procedure, initParam);
}

intptr_t RunModalDialogTemplate(const DialogTemplate& t, WindowHandle owner, DialogProcedure procedure,
                                intptr_t initParam) {
  // Remembered so that both the failure path and RunModalLoop give input back only to an owner
  // that had it.
  bool ownerWasEnabled = owner != kNoWindow && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindowInput(owner, false);
  // The caller's template is constant, so a copy gets the visible bit; a hidden modal dialog would
  // leave the user with a disabled owner and nothing to answer.
  DialogTemplate shown = t;
  shown.Style |= StyleVisible;
  WindowHandle h = CreateDialogWindow(shown, owner, procedure, initParam, true, false);
  std::shared_ptr<DialogState> s = ControlState<DialogState>(h);
  // The loop is never reached here, so the owner must be enabled again on this path. It also
  // covers a procedure that destroyed the dialog during MsgInitDialog.
  if (h == kNoWindow || !s) {
    if (ownerWasEnabled && IsWindowAlive(owner)) EnableWindowInput(owner, true);
    return -1;
  }
  return RunModalLoop(h, s, owner, ownerWasEnabled);
}

intptr_t RunModalDialog(const ResourceModule* module, uint32_t id, WindowHandle owner, DialogProcedure procedure,
                        intptr_t initParam) {
  DialogTemplate t;
  if (!LoadDialogTemplate(module, id, &t)) return -1;
  return RunModalDialogTemplate(t, owner, procedure, initParam);
}

bool EndModalDialog(WindowHandle dialog, intptr_t result) {
  auto s = ControlState<DialogState>(dialog);
  if (!s) return false;
  s->EndResult = result;
  s->EndSet = true;
  s->Ended = true;
  // A modal dialog is only marked: RunModalLoop destroys it later, so the procedure can go on
  // using the window after this call. A modeless one is destroyed before the call returns. Calling
  // twice before the loop ends keeps the later result.
  if (!s->Modal) DestroyWindowRecord(dialog);
  return true;
}

intptr_t SetDialogResult(WindowHandle dialog, intptr_t result) {
  auto s = ControlState<DialogState>(dialog);
  if (!s) return 0;
  intptr_t old = s->Result;
  s->Result = result;
  // Counts only for the message being handled, as DialogWindowProcedure clears the flag before
  // each call of the procedure. It must therefore be called from inside the procedure.
  s->ResultSet = true;
  return old;
}

bool GetDialogBaseUnits(WindowHandle dialog, int* baseX, int* baseY) {
  auto s = ControlState<DialogState>(dialog);
  if (!s) return false;
  if (baseX) *baseX = s->BaseX;
  if (baseY) *baseY = s->BaseY;
  return true;
}

bool MapDialogRect(WindowHandle dialog, Rect* rect) {
  int bx, by;
  if (!rect || !GetDialogBaseUnits(dialog, &bx, &by)) return false;
  // Each edge is scaled and cut on its own, so a size can differ by a pixel from that of a control
  // made from the template. With base 6, edges 1 and 4 become 1 and 6, a width of 5, while a
  // control 3 units wide gets 4.
  rect->Left = rect->Left * bx / 4;
  rect->Right = rect->Right * bx / 4;
  rect->Top = rect->Top * by / 8;
  rect->Bottom = rect->Bottom * by / 8;
  return true;
}

Font* DialogFont(WindowHandle dialog) {
  auto s = ControlState<DialogState>(dialog);
  return s ? s->DialogFont : DefaultControlFont();
}

WindowHandle GetDialogItem(WindowHandle dialog, int id) {
  // The id as given is tried first, so the other 16-bit spelling matters only when no exact match
  // exists. 0xFFFF is then looked up as -1, and -1 as 0xFFFF.
  WindowHandle item = FindChildById(dialog, id);
  if (item != kNoWindow) return item;
  // Ids are 16-bit values: 0xFFFF and -1 (a template's way of writing the
  // "no id" of statics) name the same control, and so on for 0x8000-0xFFFF.
  if (id >= 0x8000 && id <= 0xFFFF) return FindChildById(dialog, static_cast<int16_t>(id));
  if (id < 0 && id >= -0x8000) return FindChildById(dialog, id & 0xFFFF);
  return kNoWindow;
}

intptr_t SendDialogItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return SendWindowMessage(GetDialogItem(dialog, id), message, wParam, lParam);
}

bool SetDialogItemText(WindowHandle dialog, int id, std::u16string_view text) {
  WindowHandle item = GetDialogItem(dialog, id);
  if (!SetWindowTextValue(item, text)) return false;
  SendWindowMessage(item, CtlTextChanged, 0, 0);
  return true;
}

size_t GetDialogItemText(WindowHandle dialog, int id, char16_t* buf, size_t cap) {
  // Ends the buffer in advance, so the caller has an empty string even when nothing is copied.
  if (buf && cap > 0) buf[0] = 0;
  return GetWindowTextValue(GetDialogItem(dialog, id), buf, cap);
}

std::u16string DialogItemText(WindowHandle dialog, int id) {
  return std::u16string(WindowTextView(GetDialogItem(dialog, id)));
}

uint32_t GetDialogItemNumber(WindowHandle dialog, int id, bool* ok, bool isSigned) {
  bool good = false;
  uint32_t value = 0;
  WindowHandle item = GetDialogItem(dialog, id);
  if (item != kNoWindow) {
    std::u16string_view text = WindowTextView(item);
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    bool negative = isSigned && !text.empty() && text.front() == u'-';
    if (negative) text.remove_prefix(1);
    uint64_t v = 0;
    // Ten characters hold any 32-bit value and cannot overflow the 64-bit sum before the range
    // checks. Leading zeros count too, so eleven digits fail even for a small number, and a lone
    // minus sign fails as empty.
    good = !text.empty() && text.size() <= 10;
    for (char16_t c : text) {
      if (c < u'0' || c > u'9') {
        good = false;
        break;
      }
      v = v * 10 + static_cast<uint32_t>(c - u'0');
    }
    if (good && isSigned) {
      // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. A
      // signed -5 comes back as 0xFFFFFFFB, to be cast by the caller.
      good = negative ? v <= 0x80000000ull : v <= 0x7FFFFFFFull;
      if (good) value = negative ? static_cast<uint32_t>(-static_cast<int64_t>(v)) : static_cast<uint32_t>(v);
    } else if (good) {
      good = v <= 0xFFFFFFFFull;
      if (good) value = static_cast<uint32_t>(v);
    }
  }
  if (ok) *ok = good;
  return good ? value : 0;
}

bool SetDialogItemNumber(WindowHandle dialog, int id, uint32_t value, bool isSigned) {
  // The longest text, -2147483648, needs 11 characters and the terminator.
  char16_t buf[16];
  if (isSigned)
    FormatText(buf, 16, u"%i", static_cast<int>(static_cast<int32_t>(value)));
  else
    FormatText(buf, 16, u"%u", static_cast<unsigned>(value));
  return SetDialogItemText(dialog, id, TextView(buf));
}

int IsDialogButtonChecked(WindowHandle dialog, int id) {
  return static_cast<int>(SendDialogItemMessage(dialog, id, ButtonGetCheck, 0, 0));
}

bool CheckDialogButton(WindowHandle dialog, int id, int state) {
  WindowHandle b = GetDialogItem(dialog, id);
  if (b == kNoWindow) return false;
  SendWindowMessage(b, ButtonSetCheck, static_cast<uintptr_t>(state), 0);
  return true;
}

bool CheckRadioButton(WindowHandle dialog, int first, int last, int id) {
  if (first > last) std::swap(first, last);
  bool found = false;
  // Missing ids are skipped. When `id` names no button in the range, the buttons found are all
  // unchecked and the result is false.
  for (int i = first; i <= last; ++i) {
    WindowHandle b = GetDialogItem(dialog, i);
    if (b == kNoWindow) continue;
    SendWindowMessage(b, ButtonSetCheck, i == id ? Checked : Unchecked, 0);
    found = found || i == id;
  }
  return found;
}

bool SetDefaultDialogButton(WindowHandle dialog, int id) {
  return SendWindowMessage(dialog, DialogSetDefaultId, static_cast<uintptr_t>(id), 0) != 0;
}

WindowHandle NextDialogTabItem(WindowHandle dialog, WindowHandle from, bool previous) {
  std::vector<WindowHandle> items;
  CollectItems(dialog, &items);
  size_t n = items.size();
  if (n == 0) return kNoWindow;
  auto it = std::find(items.begin(), items.end(), from);
  // An unknown start is placed so that the first step lands on an end of the list: forward from n
  // - 1 comes to 0, backward from 0 comes to n - 1.
  size_t at = it == items.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(it - items.begin());
  // Runs to n inclusive, so the starting control is tried last and is returned when it is the only
  // tab stop.
  for (size_t k = 1; k <= n; ++k) {
    size_t i = previous ? (at + n - k) % n : (at + k) % n;
    if (IsTabStop(items[i])) return items[i];
  }
  return kNoWindow;
}

WindowHandle DialogOfControl(WindowHandle control) {
  WindowHandle w = control;
  for (int depth = 0; w != kNoWindow && depth < 16; ++depth) {
    auto s = ControlState<DialogState>(w);
    // Nested pages are passed over, so their controls belong to the outer dialog. The climb fails
    // at a top-level window that is no dialog, or after 16 levels.
    if (s && !s->Nested) return w;
    if (!IsChildWindow(w)) return kNoWindow;
    w = GetParentWindow(w);
  }
  return kNoWindow;
}

// False leaves the key to the caller; true means it is used up, even when nothing visible
// happened. A focus outside the dialog is treated as no focus.
bool HandleDialogKey(WindowHandle dialog, const Message& m) {
  if (dialog == kNoWindow || (m.Code != MsgKeyDown && m.Code != MsgCharacter)) return false;
  WindowHandle focus = GetFocusWindow();
  bool focusInside = focus != kNoWindow && IsDescendantOf(focus, dialog);
  uint32_t key = static_cast<uint32_t>(m.WParam);
  // Handled before the query, so a control that wants all keys does not keep F1 from the help
  // request.
  if (m.Code == MsgKeyDown && key == KeyF1) {
    SendHelpRequest(focusInside ? focus : dialog);
    return true;
  }
  uint32_t code = QueryDialogCode(dialog, focusInside ? focus : kNoWindow, m);
  if (code & DialogWantsAllKeys) return false;
  if (m.Code == MsgCharacter) {
    // The characters of the keys handled below are swallowed with them.
    if (key == u'\t') return !(code & DialogWantsTab);
    if (key == u'\r') return !(code & DialogWantsEnter);
    if (key == 0x1B) return true;
    return false;
  }
  switch (key) {
    case KeyTab: {
      if (code & DialogWantsTab) return false;
      WindowHandle next = NextDialogTabItem(dialog, focusInside ? focus : kNoWindow, (m.Modifiers & ModShift) != 0);
      if (next != kNoWindow) {
        SetFocusWindow(next);
        // An edit reached by Tab has its whole text selected.
        char16_t cls[16];
        GetWindowClassName(next, cls, 16);
        if (TextEqualNoCase(TextView(cls), kEditClass)) SendWindowMessage(next, EditSetSelection, 0, -1);
      }
      return true;
    }
    case KeyEnter:
    case KeyAction: {
      if (code & DialogWantsEnter) return false;
      // A focused push button is pressed; any other control (an owner-drawn
      // button included) leaves Enter to the dialog's default command.
      if (focusInside && (code & DialogIsButton) && (code & (DialogIsPlainButton | DialogIsDefaultButton))) {
        SendWindowMessage(focus, ButtonClick, 0, 0);
        return true;
      }
      int id = DefaultButtonId(dialog);
      WindowHandle button = GetDialogItem(dialog, id);
      // A disabled default button uses up Enter without a command. When no control has the id, the
      // command is still sent, so a dialog without an OK button can react to IDOK.
      if (button != kNoWindow && !IsWindowEnabled(button)) return true;
      SendDialogCommand(dialog, id);
      return true;
    }
    case KeyEscape:
      // Sent whether or not a Cancel button exists or is enabled.
      SendDialogCommand(dialog, IDCANCEL);
      return true;
    case KeyUp:
    case KeyDown:
    case KeyLeft:
    case KeyRight: {
      if ((code & DialogWantsArrows) || !focusInside) return false;
      WindowHandle next = NextInGroup(dialog, focus, key == KeyUp || key == KeyLeft);
      if (next != kNoWindow) {
        SetFocusWindow(next);
        // The new control is asked afresh, since `code` describes the one that had the focus. An
        // automatic radio button is also clicked, so the arrows move the selection; other controls
        // get only the focus.
        uint32_t nextCode = static_cast<uint32_t>(SendWindowMessage(next, MsgDialogCode, 0, 0));
        if ((nextCode & DialogIsRadio) && (GetWindowStyle(next) & ButtonKindMask) == ButtonAutoRadio)
          SendWindowMessage(next, ButtonClick, 0, 0);
      }
      return true;
    }
    default:
      return false;
  }
}

bool InitFullScreenDialog(WindowHandle dialog, uint32_t flags) {
  auto s = ControlState<DialogState>(dialog);
  if (!s) return false;
  // The flag is only ever set here, and MsgCommand honours it for modal dialogs alone.
  if (flags & FullScreenDoneButton) s->DoneButton = true;
  if (flags & FullScreenSize) {
    MoveWindowRecord(dialog, 0, kTopStripHeight, kScreenWidth, kScreenHeight - kTopStripHeight - kMenuBarReserve);
  }
  return true;
}

void SetInputPanelShown(bool shown) { InputPanelShown = shown; }
bool IsInputPanelShown() { return InputPanelShown; }

bool WaitInModalLoop() {
  // Drawing comes before the wait, so changes made by the last messages are on the screen while
  // the loop sleeps. The deadline has a meaning only when haveTimer is true.
  PresentScreenIfChanged();
  uint32_t deadline = 0;
  bool haveTimer = NextTimerDeadline(&deadline);
  // Headless with no timer: the idle script is the only source of input.
  bool nested = !(IsHeadlessScreen() && !haveTimer);
  return WaitForScreenInput(haveTimer, deadline, nested);
}
