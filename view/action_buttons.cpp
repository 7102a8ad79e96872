// The action buttons: creation, the button procedure with its
// click-on-release and press-and-hold help, and their faces.
#include "view/action_buttons.h"

#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog_template.h"
#include "platform/font.h"
#include "platform/text.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

namespace {

// Creates the row of action buttons, replaces their window procedure and draws their faces from a
// background picture and a caption. View holds the shared state: the windows, captions, pen point,
// help text and highlight colour. Command ids run on from CmdDiscardsButton and map to indexes
// into these arrays. A pen release inside a button posts a click, which the original button
// procedure then carries out. Changes of caption, state or highlight invalidate the button, and
// its owner-draw request comes back through DrawActionButtonItem.
constexpr uint32_t kActionButtonStyle = 0x5000000B;  // child, visible, owner-drawn push button

// Gives -1 for an id outside the row, which the public functions turn into "do nothing" or a zero
// result.
int IndexOf(int commandId) {
  const int index = commandId - CmdDiscardsButton;
  return index >= 0 && index < kActionButtonCount ? index : -1;
}

int IndexOfWindow(WindowHandle window) {
  for (int i = 0; i < kActionButtonCount; ++i)
    if (View.ActionButtons[i] == window) return i;
  return -1;
}

// The right and bottom edges lie outside: in a button 50 pixels wide, x may be 0 to 49.
bool PointInside(WindowHandle window, intptr_t lParam) {
  const Rect r = GetClientRect(window);
  const int x = ParamX(lParam), y = ParamY(lParam);
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// The help follows the caption now on the button, compared with the loaded interface text. Button
// 0 showing string 400 gets help 500, any other caption 501; button 2 gets 503 while it shows
// string 421, else 504.
void SetHoldText(int index) {
  uint32_t number = 0;
  const std::u16string_view caption = TextView(View.ButtonCaptions[index]);
  char16_t text[kButtonCaptionCap];
  if (index == 0) number = caption == TextView(LoadUiString(400, text)) ? 500 : 501;
  if (index == 1) number = 502;
  if (index == 2) number = caption == TextView(LoadUiString(421, text)) ? 503 : 504;
  LoadUiString(number, View.HoldHelpText);
}

void Face(DrawContext* dc, int slot, int index, ColourRef colour, int pressed) {
  if (!dc || index < 0 || index >= kActionButtonCount) return;
  const int w = View.Layout.ActionButtonWidth, h = View.Layout.ActionButtonHeight;
  // The picture covers the whole face and so wipes out the previous caption. Without a picture in
  // the slot, only the caption is drawn.
  if (DcSlots[slot].Context) BlockTransfer(dc, 0, 0, w, h, DcSlots[slot].Context, 0, 0, RopSourceCopy);
  Font* old = SelectFont(dc, ViewFont(-11, 400));
  DrawCentredCaption(dc, Rect{0, 0, w, h}, TextView(View.ButtonCaptions[index]), colour, pressed);
  SelectFont(dc, old);
}

}  // namespace

int CreateActionButtons() {
  RegisterControlClasses();
  const int w = View.Layout.ActionButtonWidth, h = View.Layout.ActionButtonHeight, bw = View.Layout.BoardWidth;
  // The places are counted back from the board's right edge, with 5 pixels between buttons and 3
  // at the margin. A board of 240 and buttons of 50 give 77, 132 and 187.
  const int xs[kActionButtonCount] = {bw - 3 * w - 13, bw - 2 * w - 8, bw - w - 3};
  for (int i = 0; i < kActionButtonCount; ++i) {
    if (View.ActionButtons[i] != kNoWindow && IsWindowAlive(View.ActionButtons[i])) continue;
    WindowCreateInfo info;
    info.ClassName = kButtonClass;
    info.Style = kActionButtonStyle;
    info.X = xs[i];
    info.Y = 250;
    info.Width = w;
    info.Height = h;
    info.Parent = View.MainWindow;
    info.Id = CmdDiscardsButton + i;
    View.ActionButtons[i] = CreateWindowRecord(info);
    // Gives up at the first failure, before captions are set or procedures replaced.
    if (View.ActionButtons[i] == kNoWindow) return 0;
  }
  char16_t text[kButtonCaptionCap];
  SetButtonCaption(0, TextView(LoadUiString(400, text)));
  SetButtonCaption(1, TextView(LoadUiString(402, text)));
  // The ready-hand rule chooses the third caption, and with it the help text SetHoldText picks.
  SetButtonCaption(2, TextView(LoadUiString(Settings.Rules.ReadyHand == 1 ? 421 : 403, text)));
  View.OldButtonProcedure = GetWindowProcedure(View.ActionButtons[0]);
  for (WindowHandle b : View.ActionButtons) SetWindowProcedure(b, ActionButtonProc);
  return 1;
}

intptr_t ActionButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  WindowProcedure old = View.OldButtonProcedure ? View.OldButtonProcedure : DefaultWindowProcedure;
  const int index = IndexOfWindow(window);
  switch (message) {
    case MsgPenDown:
      // A posted ButtonClick plays a press and a release through this procedure. While the flag is
      // set, both go straight to the old procedure, without starting the hold timer or posting
      // another click.
      if (View.ActionButtonClickPending) break;
      View.PenDownPoint = View.PenPoint = Point{ParamX(lParam), ParamY(lParam)};
      StartHoldTimer(window);
      if (index >= 0) SetHoldText(index);
      break;
    case MsgPenUp:
      if (View.ActionButtonClickPending) {
        // The release ends the played click, so the next press is treated as the pen's own again.
        View.ActionButtonClickPending = 0;
        break;
      }
      StopHoldTimer(window);
      ReleasePenCapture();
      View.HoldHelpText[0] = 0;
      // The old procedure hears of the release, so the face is drawn up again.
      SendWindowMessage(window, MsgCancelMode, 0, 0);
      // Sliding off the button before lifting the pen cancels the click. The click is posted, not
      // sent, so it runs after this release has been dealt with.
      if (PointInside(window, lParam)) {
        View.ActionButtonClickPending = 1;
        PostWindowMessage(window, ButtonClick, 0, 0);
      }
      // The pen's own release is kept from the old procedure, which would otherwise produce a
      // click itself.
      return 0;
    case MsgEraseBackground:
      // Reports the background as erased, which avoids a flash before the face is painted over it.
      return 1;
    default:
      break;
  }
  return old(window, message, wParam, lParam);
}

void DrawActionButton(DrawContext* dc, int index, int disabled) {
  ColourRef colour = ThemeColour(ButtonTextColour);
  // Disabled wins over highlighted, so a button that cannot be used does not take the alert
  // colour.
  if (disabled)
    colour = ThemeColour(DisabledButtonTextColour);
  else if (View.ButtonsHighlighted)
    colour = View.ButtonAlertColour;
  Face(dc, 50, index, colour, 0);
}

void DrawActionButtonPressed(DrawContext* dc, int index) { Face(dc, 51, index, ThemeColour(ButtonTextColour), 1); }

int DrawActionButtonItem(const OwnerDrawItem* item) {
  if (!item) return 0;
  const int index = IndexOf(item->ControlId);
  if (index < 0) return 0;
  // Selected is tested first, so a pressed button gets the pressed face whatever its other state
  // bits say.
  if (item->State & ItemSelected)
    DrawActionButtonPressed(item->Context, index);
  else
    DrawActionButton(item->Context, index, (item->State & (ItemDisabled | ItemGreyed)) ? 1 : 0);
  return 1;
}

WindowHandle ActionButtonWindow(int commandId) {
  const int index = IndexOf(commandId);
  return index < 0 ? kNoWindow : View.ActionButtons[index];
}

int IsActionButtonEnabled(int commandId) {
  WindowHandle b = ActionButtonWindow(commandId);
  return b != kNoWindow && IsWindowEnabled(b) ? 1 : 0;
}

void EnableActionButton(int commandId, int enabled) {
  WindowHandle b = ActionButtonWindow(commandId);
  if (b == kNoWindow) return;
  EnableWindowInput(b, enabled != 0);
  // The caption's colour depends on the enabled state, so the face must be drawn again. It is left
  // to the next paint message, not forced at once.
  InvalidateWindowRect(b, nullptr, false);
}

void DisableActionButtons() {
  for (int i = 0; i < kActionButtonCount; ++i) EnableActionButton(CmdDiscardsButton + i, 0);
}

void SetActionButtonText(int commandId, std::u16string_view text) {
  const int index = IndexOf(commandId);
  if (index < 0) return;
  // The caption is stored even when the button has no window yet.
  SetButtonCaption(index, text);
  if (View.ActionButtons[index] != kNoWindow) {
    InvalidateWindowRect(View.ActionButtons[index], nullptr, false);
    UpdateWindowNow(View.ActionButtons[index]);
  }
}

void ShowActionButtons(int show) {
  for (WindowHandle b : View.ActionButtons)
    if (b != kNoWindow) ShowWindowRecord(b, show != 0);
}

void RepaintActionButtons() {
  for (WindowHandle b : View.ActionButtons)
    if (b != kNoWindow) {
      InvalidateWindowRect(b, nullptr, false);
      UpdateWindowNow(b);
    }
}

void SetActionButtonsHighlighted(int on) {
  View.ButtonsHighlighted = on ? 1 : 0;
  // The alert colour is read from the theme when the highlight goes on. After switching off, the
  // old value stays but is not used, since DrawActionButton looks at the flag first.
  if (on) View.ButtonAlertColour = ThemeColour(ButtonAlertThemeColour);
  RepaintActionButtons();
}
