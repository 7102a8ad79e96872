// The claim dialog (dialogs/claim_dialog.h).
//
// Buttons 2011-2015 stand in one centred column with the cancel button 2016
// below them; their captions are caption slots 10-15. In the claim-word form
// the dialog opens while the player may still hold the action key from the
// table: Enter and the action key choose nothing for the first 500 ms, and
// an action key that was already down is ignored until it has been released
// and pressed again. In the other forms only taps choose.
#include "dialogs/claim_dialog.h"

#include <algorithm>

#include "dialogs/box_art.h"
#include "dialogs/dialog_drag.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/message_box.h"
#include "dialogs/seam_shell.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "resources/program_resources.h"
#include "storage/seam_view.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

// Runs the modal claim popup and turns the pressed button into a word or digit in
// Game.ClaimDialogChoice. ShowClaimDialog resets this one global state and starts the modal loop;
// MsgInitDialog then picks the kong or claim form, sets captions, lays out the buttons and builds
// the background. Taps, marked keys and OK all meet in Choose, which stores the result and calls
// CloseClaimDialog. Faces and background are shared with other boxes, so whichever box lies
// underneath must be repainted after this one closes.
ClaimDialogState ClaimDialog;

namespace {

constexpr uint32_t kGuardTimer = 1;
constexpr int kFirstButtonTop = 50;

constexpr uint32_t kClaimTitleText = 302;
constexpr uint32_t kPenaltyOnText = 303;
constexpr uint32_t kPenaltyOffText = 304;
constexpr uint32_t kMahjongText = 403;
constexpr uint32_t kNoKongText = 404;
constexpr uint32_t kPassText = 405;
constexpr uint32_t kPungButtonText = 407;
constexpr uint32_t kPairButtonText = 408;
constexpr uint32_t kPungWord = 422;
constexpr uint32_t kChowWord = 434;
constexpr uint32_t kChowButtonText = 448;
constexpr uint32_t kPairWord = 453;

// Covers 2011 to 2016, the five choices and the cancel button.
bool IsClaimButton(int id) { return id >= kFirstClaimButton && id <= kClaimCancelButton; }

// The text without its "&" marks ("&&" stands for one "&"), and the
// character after the first mark (0 when none): the button's key.
char16_t StripMarks(std::u16string_view text, char16_t* out, size_t cap) {
  char16_t key = 0;
  size_t n = 0;
  // The limit n + 1 < cap keeps one place free for the terminator.
  for (size_t i = 0; i < text.size() && n + 1 < cap; ++i) {
    // "&Pung" gives "Pung" with key P, and "A&&B" gives "A&B" with no key. A mark at the very end
    // has nothing to mark and is copied as it is.
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&' && key == 0) key = text[i];
    }
    out[n++] = text[i];
  }
  if (cap > 0) out[n] = 0;
  return key;
}

// Shows the caption without its marks and remembers the key it gives.
void SetClaimCaption(int id, std::u16string_view text) {
  char16_t shown[kBoxCaptionCap];
  const char16_t key = StripMarks(text, shown, kBoxCaptionCap);
  SetBoxButtonCaption(id, TextView(shown));
  const int k = id - kFirstClaimButton;
  // Index 5 is the cancel button, which is why the key array has one place more than there are
  // choices.
  if (k >= 0 && k <= kClaimButtonCount) ClaimDialog.ButtonKeys[k] = key;
}

void SetCaption(int id, uint32_t text) {
  char16_t buffer[kUiTextCap];
  LoadUiString(text, buffer);
  SetClaimCaption(id, TextView(buffer));
}

// The caption equals language text `number` (both without their marks).
bool EqualsText(std::u16string_view s, uint32_t number) {
  char16_t buffer[kUiTextCap];
  char16_t plain[kUiTextCap];
  LoadUiString(number, buffer);
  StripMarks(TextView(buffer), plain, kUiTextCap);
  // An empty language text matches nothing, so an empty caption is not taken for a text that came
  // back empty.
  return plain[0] != 0 && TextEqual(s, TextView(plain));
}

// Places the fixed buttons and one button per chow choice in a column
// (five at most) and the cancel button below them, or hides it.
void LayoutClaimButtons(WindowHandle dialog, int fixed, bool cancel) {
  const Rect place = GetWindowScreenRect(dialog);
  // Only the width is settled here; the height follows in FinishBackground once the bottom of the
  // column is known.
  MoveWindowRecord(dialog, place.Left, place.Top, kClaimDialogWidth, std::max(RectHeight(place), 1));
  const int bw = BoxButtonWidth(), bh = BoxButtonHeight();
  const int x = (RectWidth(GetClientRect(dialog)) - bw) / 2;
  const std::u16string_view chows = TextView(Game.ChowChoices);
  // Four fixed buttons and three chows make 7, cut to 5; nothing at all still shows one button.
  const int shown = std::clamp(fixed + static_cast<int>(chows.size()), 1, kClaimButtonCount);
  int y = kFirstButtonTop;
  for (int k = 0; k < kClaimButtonCount; ++k) {
    WindowHandle b = GetDialogItem(dialog, kFirstClaimButton + k);
    if (k < shown) {
      MoveWindowRecord(b, x, y, bw, bh);
      ShowWindowRecord(b, true);
      // Buttons stand 2 pixels apart: with a height of 20 their tops are at 50, 72 and 94.
      y += bh + 2;
    } else {
      ShowWindowRecord(b, false);
    }
  }
  WindowHandle c = GetDialogItem(dialog, kClaimCancelButton);
  if (cancel) {
    MoveWindowRecord(c, x, y, bw, bh);
    ShowWindowRecord(c, true);
    // Three buttons of height 20 leave y at 116, so the bottom is 141 with the cancel button and
    // 121 without it.
    ClaimDialog.ClaimButtonsBottom = y + bh + 5;
  } else {
    ShowWindowRecord(c, false);
    ClaimDialog.ClaimButtonsBottom = y + 5;
  }
  for (int k = fixed; k < shown; ++k) {
    // Each character of ChowChoices is the lowest rank of a chow: '5' becomes the caption "5-6-7",
    // which Choose later cuts back to "5".
    const int r = chows[static_cast<size_t>(k - fixed)] - u'0';
    char16_t text[kBoxCaptionCap];
    FormatText(text, u"%i-%i-%i", r, r + 1, r + 2);
    SetClaimCaption(kFirstClaimButton + k, TextView(text));
  }
}

// Sets the final height before building the picture, because the picture is made for the dialog's
// client size. The extra pixels are the space left under the column.
void FinishBackground(WindowHandle dialog, int extra) {
  const Rect place = GetWindowScreenRect(dialog);
  MoveWindowRecord(dialog, place.Left, place.Top, RectWidth(place), ClaimDialog.ClaimButtonsBottom + extra);
  BuildBoxBackground(dialog);
}

// The note is drawn into the background picture, not onto the window, so ordinary repaints keep
// it. It has to be drawn again each time the picture is rebuilt.
void DrawPenaltyNote(WindowHandle dialog) {
  DrawContext* bg = BoxBackground();
  if (!bg) return;
  char16_t note[kUiTextCap];
  LoadUiString((ClaimDialog.Mode & ClaimPenaltyOn) ? kPenaltyOnText : kPenaltyOffText, note);
  Font* old = SelectFont(bg, BoxFont(400));
  SetBackMode(bg, BackTransparent);
  SetTextColour(bg, BoxTextColour(0));
  const int w = RectWidth(GetClientRect(dialog));
  Rect r{5, ClaimDialog.ClaimButtonsBottom, w - 5, ClaimDialog.ClaimButtonsBottom + 16};
  DrawTextInRect(bg, TextView(note), &r, TextCentre | TextSingleLine | TextEndEllipsis);
  // The old font is put back so that the shared context does not keep the box's font selected.
  SelectFont(bg, old);
}

void Choose(WindowHandle dialog, int id);

// A key that a shown button's caption marks chooses that button.
bool ChooseByKey(WindowHandle dialog, char16_t key) {
  // Enter, Tab, space and Escape are never treated as marked keys and stay with the normal button
  // and dialog handling.
  if (key == 0 || key == u'\r' || key == u'\t' || key == u' ' || key == 0x1B) return false;
  for (int k = 0; k <= kClaimButtonCount; ++k) {
    WindowHandle b = GetDialogItem(dialog, kFirstClaimButton + k);
    // A hidden button can still hold a key from an earlier caption, so only shown and enabled
    // buttons count. If two share a key, the first one wins.
    if (ClaimDialog.ButtonKeys[k] == 0 || !IsWindowShown(b) || !IsWindowEnabled(b)) continue;
    if (FoldCase(ClaimDialog.ButtonKeys[k]) != FoldCase(key)) continue;
    Choose(dialog, kFirstClaimButton + k);
    return true;
  }
  return false;
}

// The buttons' procedure in front of their own: follows the action key and
// lets Enter and the action key reach the dialog as OK.
intptr_t ClaimButtonProc(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const int k = GetWindowId(w) - kFirstClaimButton;
  // A window whose own procedure was not saved gets the default handling, since there is nothing
  // to call through to.
  WindowProcedure own = k >= 0 && k <= kClaimButtonCount ? ClaimDialog.ButtonProcedures[k] : nullptr;
  if (!own) return DefaultWindowProcedure(w, message, wParam, lParam);
  if (message == MsgDialogCode) return DialogIsButton;
  if (message == MsgCharacter && ChooseByKey(GetParentWindow(w), static_cast<char16_t>(wParam))) return 0;
  // The guard sees the key before the button's own procedure does, so its state is current if the
  // button acts on that key.
  if (ClaimDialog.Mode & ClaimWords) FollowActionKey(ClaimDialog.Keys, message, wParam);
  return CallWindowProcedure(own, w, message, wParam, lParam);
}

// Saves each button's own procedure under its index, where ClaimButtonProc finds it and
// CloseClaimDialog takes it to undo the change.
void SubclassButtons(WindowHandle dialog) {
  for (int k = 0; k <= kClaimButtonCount; ++k) {
    WindowHandle b = GetDialogItem(dialog, kFirstClaimButton + k);
    if (b != kNoWindow) ClaimDialog.ButtonProcedures[k] = SetWindowProcedure(b, ClaimButtonProc);
  }
  ClaimDialog.Subclassed = 1;
}

void CloseClaimDialog(WindowHandle dialog) {
  // Ended lets the teardown run once only, so a second request to close does nothing.
  if (ClaimDialog.Ended) return;
  ClaimDialog.Ended = 1;
  // The buttons get their own procedures back while the dialog's windows still exist, before the
  // modal loop is told to end.
  if (ClaimDialog.Subclassed) {
    for (int k = 0; k <= kClaimButtonCount; ++k) {
      WindowHandle b = GetDialogItem(dialog, kFirstClaimButton + k);
      if (b != kNoWindow && ClaimDialog.ButtonProcedures[k]) SetWindowProcedure(b, ClaimDialog.ButtonProcedures[k]);
    }
    ClaimDialog.Subclassed = 0;
  }
  KillWindowTimer(dialog, kGuardTimer);
  FreeBoxBackground();
  FreeBoxButtonFaces(0);
  ClaimDialog.ClaimDialogOpen = 0;
  EndModalDialog(dialog, 1);
}

void OpenKongForm(WindowHandle dialog) {
  ClaimDialog.KongForm = 1;
  // LayoutClaimButtons adds a button for every character in ChowChoices, so leftover chows would
  // appear below the kongs.
  Game.ChowChoices[0] = 0;
  SetCaption(kClaimCancelButton, kNoKongText);
  // This title is also the result: in the kong form Choose returns it for every button except
  // cancel.
  TextCopy(ClaimDialog.Title, u"Kong");
  int fixed = 1;
  if (ClaimDialog.Mode & ClaimSeveralKongs) {
    fixed = 0;
    for (int k = 0; k < 4; ++k) {
      // The count ends one past the last filled text, so texts at 0 and 2 with a gap at 1 still
      // give three places.
      if (k < 3 && Game.KongChoiceTexts[k][0] != 0) fixed = k + 1;
      if (k < kClaimButtonCount) SetClaimCaption(kFirstClaimButton + k, TextView(Game.KongChoiceTexts[k]));
    }
    fixed = std::max(fixed, 1);
  } else {
    SetClaimCaption(kFirstClaimButton, u"Kong");
  }
  LayoutClaimButtons(dialog, fixed, true);
  FinishBackground(dialog, 10);
}

void OpenClaimForm(WindowHandle dialog) {
  // The mode bits are tested one after another, not as exclusive cases, so a later form overwrites
  // captions and layout set by an earlier one.
  const int mode = ClaimDialog.Mode;
  const bool words = (mode & ClaimWords) != 0;
  SetCaption(kClaimCancelButton, kPassText);
  if (words) {
    // The claim words stand alone: no chow choices below them.
    Game.ChowChoices[0] = 0;
    SetCaption(kFirstClaimButton, kChowButtonText);
    SetCaption(kFirstClaimButton + 1, kPungButtonText);
    SetClaimCaption(kFirstClaimButton + 2, u"Kong");
    SetCaption(kFirstClaimButton + 3, kMahjongText);
    LayoutClaimButtons(dialog, 4, true);
    // Under this rule value the mahjong button stays disabled until player 0 has declared ready;
    // Choose refuses a disabled button too.
    const bool readyFirst = Settings.Rules.ReadyHand == 1 && !PlayerRecords[0].DeclaredReady;
    EnableWindowInput(GetDialogItem(dialog, kFirstClaimButton + 3), !readyFirst);
  }
  if (mode & ClaimKongButton) {
    SetClaimCaption(kFirstClaimButton, u"Kong");
    // Passing words as the last argument shows the pass button only when the claim words are in
    // the mode.
    LayoutClaimButtons(dialog, 1, words);
  }
  if (mode & ClaimPungButton) {
    SetCaption(kFirstClaimButton, kPungButtonText);
    int fixed = 1;
    if (mode & ClaimPairButton) {
      SetCaption(kFirstClaimButton + 1, kPairButtonText);
      fixed = 2;
    }
    LayoutClaimButtons(dialog, fixed, words);
  } else if (mode & ClaimPairButton) {
    SetCaption(kFirstClaimButton, kPairButtonText);
    LayoutClaimButtons(dialog, 1, words);
  }
  // With no fixed buttons the column starts with the chows: "35" gives "3-4-5" and "5-6-7".
  if (mode & ClaimChowChoices) LayoutClaimButtons(dialog, 0, words);
  if (!words && !(mode & (ClaimKongButton | ClaimPungButton | ClaimPairButton | ClaimChowChoices)))
    LayoutClaimButtons(dialog, 0, true);  // nothing to offer: at least a way out
  char16_t title[kUiTextCap];
  LoadUiString(kClaimTitleText, title);
  TextCopy(ClaimDialog.Title, TextView(title));
  // The word form takes 25 pixels instead of 15 to make room for the 16-pixel note, which can be
  // drawn only after the picture exists.
  FinishBackground(dialog, words ? 25 : 15);
  if (words) DrawPenaltyNote(dialog);
}

void InitClaimDialog(WindowHandle dialog) {
  ClaimDialog.Window = dialog;
  ClaimDialog.Keys.OpenTick = GetTickCount32();
  SetDialogStyleBit(dialog);
  BuildBoxButtonFaces(BoxButtonWidth(), BoxButtonHeight(), 0);
  // The form sets the dialog's final size, so it must come before PlaceBox positions the window.
  if (ClaimDialog.Mode & (ClaimOneKong | ClaimSeveralKongs)) OpenKongForm(dialog);
  else OpenClaimForm(dialog);
  SetDialogItemText(dialog, kClaimTitleStatic, TextView(ClaimDialog.Title));
  SubclassButtons(dialog);
  // Only this timer clears ClaimOkBlocked. Without the claim words it is not started, so the flag
  // stays 1 and IDOK chooses nothing.
  if (ClaimDialog.Mode & ClaimWords) SetWindowTimer(dialog, kGuardTimer, kOkGuardMs);
  PlaceBox(dialog, BoxOwner(), 1);
  SetFocusWindow(GetDialogItem(dialog, kFirstClaimButton));
}

// The choice of a button, as the claim resolution reads it.
void Choose(WindowHandle dialog, int id) {
  WindowHandle b = GetDialogItem(dialog, id);
  // Commands can name any id, so hidden, disabled and foreign controls are turned away here, and
  // the dialog stays open.
  if (!IsClaimButton(id) || b == kNoWindow || !IsWindowShown(b) || !IsWindowEnabled(b)) return;
  // Clearing first means that cancel, which skips the block below, leaves the empty choice that
  // stands for a pass.
  Game.ClaimDialogChoice[0] = 0;
  if (id != kClaimCancelButton) {
    char16_t choice[kBoxCaptionCap];
    TextCopy(choice, BoxButtonCaption(id));
    if (ClaimDialog.KongForm) {
      TextCopy(choice, TextView(ClaimDialog.Title));
    } else if (EqualsText(TextView(choice), kPassText) || EqualsText(TextView(choice), kNoKongText)) {
      choice[0] = 0;
    } else {
      // Captions are in the user's language, so they are compared with language texts and replaced
      // by fixed words. "Kong" needs no case because its caption is already that word.
      if (EqualsText(TextView(choice), kPungWord)) TextCopy(choice, u"Pung");
      else if (EqualsText(TextView(choice), kChowWord)) TextCopy(choice, u"Chow");
      else if (EqualsText(TextView(choice), kPairWord)) TextCopy(choice, u"Pair");
      else if (EqualsText(TextView(choice), kMahjongText)) TextCopy(choice, u"Mahjong");
      else if (choice[0] >= u'0' && choice[0] <= u'9') choice[1] = 0;
    }
    TextCopy(Game.ClaimDialogChoice, TextView(choice));
  }
  CloseClaimDialog(dialog);
}

// Copies the finished picture over the whole client area and leaves the window untouched while no
// picture exists.
void PaintClaimDialog(WindowHandle dialog, DrawContext* dc) {
  const Rect client = GetClientRect(dialog);
  if (DrawContext* bg = BoxBackground())
    BlockTransfer(dc, 0, 0, RectWidth(client), RectHeight(client), bg, 0, 0, RopSourceCopy);
}

intptr_t ClaimDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitClaimDialog(dialog);
      return 0;
    case MsgPaint: {
      PaintInfo paint;
      if (DrawContext* dc = BeginWindowPaint(dialog, &paint)) {
        PaintClaimDialog(dialog, dc);
        // Unlike the penalty note, the title is not part of the picture and is drawn on top at
        // each paint.
        DrawBoxTitle(dc, RectWidth(GetClientRect(dialog)), TextView(ClaimDialog.Title));
      }
      EndWindowPaint(dialog, &paint);
      return 0;
    }
    case MsgEraseBackground:
      PaintClaimDialog(dialog, reinterpret_cast<DrawContext*>(wParam));
      // Reports the background as erased, so it is not filled with a plain colour as well.
      return 1;
    case MsgOwnerDraw: {
      const auto* item = ParamRecord<const OwnerDrawItem>(lParam);
      if (!item || item->Kind != OwnerDrawButton) return 0;
      DrawBoxButton(*item);
      // The first button may have the focus before its draw request carries the focused state. It
      // then gets its frame from this test, until FocusDrawn shows that a frame has been drawn
      // once.
      const bool firstOfColumn = item->ControlId == kFirstClaimButton && !ClaimDialog.FocusDrawn;
      if ((item->State & ItemFocused) || (firstOfColumn && GetFocusWindow() == item->Control)) {
        // With a margin of 5 the frame lies 7 pixels inside each edge of the button.
        const int inset = ClaimDialog.FocusMargin + 2;
        const Rect r = item->ItemRect;
        DrawFocusRect(item->Context, Rect{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset});
        ClaimDialog.FocusDrawn = 1;
      }
      return 1;
    }
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      if (id == IDOK) {
        if (ClaimDialog.ClaimOkBlocked || ClaimDialog.Keys.ActionKeyHeldOver) return 1;
        WindowHandle focus = GetFocusWindow();
        // The focus may be in another window, so only a direct child of this dialog is taken as
        // the choice.
        if (GetParentWindow(focus) == dialog) Choose(dialog, GetWindowId(focus));
        return 1;
      }
      if (id == IDCANCEL) {
        Game.ClaimDialogChoice[0] = 0;
        CloseClaimDialog(dialog);
        return 1;
      }
      Choose(dialog, id);
      return 1;
    }
    case MsgTimer:
      if (wParam == kGuardTimer) {
        // Window timers repeat, so the guard is stopped at its first tick.
        KillWindowTimer(dialog, kGuardTimer);
        ClaimDialog.ClaimOkBlocked = 0;
      }
      return 0;
    case MsgPenDown:
      BeginDialogDrag(ParamX(lParam), ParamY(lParam), static_cast<uint32_t>(wParam), dialog);
      return 0;
    case MsgPenMove:
      TrackDialogDrag(ParamX(lParam), ParamY(lParam), dialog);
      return 0;
    case MsgPenUp:
      EndDialogDrag(ParamX(lParam), ParamY(lParam), dialog);
      return 0;
    case MsgHelp:
      SetHelpTopic(ClaimDialog.KongForm ? u"dlgkong" : u"dlgtileclaimed");
      ShowHelpTopic();
      return 1;
    case MsgDestroy:
      // The state may already belong to another claim dialog, so the handle is cleared only if it
      // is this one's.
      if (ClaimDialog.Window == dialog) ClaimDialog.Window = kNoWindow;
      return 0;
    default:
      return 0;
  }
}

}  // namespace

int IsClaimDialogOpen() { return ClaimDialog.ClaimDialogOpen; }

void RepaintClaimDialog() {
  WindowHandle dialog = ClaimDialog.Window;
  if (!IsWindowAlive(dialog)) return;
  // Building the picture anew loses the note, so the note comes after it and the repaint request
  // last.
  BuildBoxBackground(dialog);
  if (ClaimDialog.Mode & ClaimWords) DrawPenaltyNote(dialog);
  BuildBoxButtonFaces(BoxButtonWidth(), BoxButtonHeight(), 0);
  InvalidateWindowRect(dialog, nullptr, true);
}

void ShowClaimDialog(int mode) {
  // A claim dialog asked for while one is up is shown over it; the other
  // one then goes on as it was.
  const bool nested = ClaimDialog.ClaimDialogOpen && IsWindowAlive(ClaimDialog.Window);
  // Every procedure here works on the one global state, so the outer dialog's copy is kept aside
  // while the new one starts from defaults.
  const ClaimDialogState outer = ClaimDialog;
  ClaimDialog = ClaimDialogState{};
  ClaimDialog.Mode = mode;
  ClaimDialog.FocusMargin = GetLayoutVariant() ? 6 : 5;
  ClaimDialog.ClaimOkBlocked = 1;
  Game.ClaimDialogChoice[0] = 0;
  const WindowHandle main = BoxOwner();
  // Turn timer, hold timer, pen capture and an unfinished drag are all ended before the modal loop
  // takes over input.
  StopTurnTimer();
  StopHoldTimer(main);
  if (GetPenCapture() != kNoWindow) ReleasePenCapture();
  View.HoldHelpText[0] = 0;
  ClearDialogDrag();
  ClaimDialog.ClaimDialogOpen = 1;
  HoldMenuBarsForBox(1);
  RunModalDialog(ProgramResources(), kClaimDialogTemplate, main, ClaimDialogProc);
  HoldMenuBarsForBox(0);
  // A dialog that could not be made, or died unended, leaves nothing behind.
  FreeBoxBackground();
  FreeBoxButtonFaces(0);
  ClearDialogDrag();
  ClaimDialog.ClaimDialogOpen = 0;
  ClaimDialog.Window = kNoWindow;
  if (nested && IsWindowAlive(outer.Window)) {
    // The state must be back before the repaint, which reads its window and mode. The repaint is
    // needed because closing the inner dialog freed the shared picture and faces.
    ClaimDialog = outer;
    RepaintClaimDialog();
  } else if (IsMessageBoxOpen()) {
    RepaintMessageBox(MessageBox);
  }
}
