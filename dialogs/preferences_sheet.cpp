// The preferences sheet as a whole (dialogs/preferences_sheet.h): opening
// and clean-up, the page procedure every page shares, leaving a page with
// its validation, the apply with its questions about custom and changed
// rules, and the cancel that reloads the settings.
#include "dialogs/preferences_sheet.h"

#include "dialogs/dialog_lines.h"
#include "dialogs/preset_name_dialog.h"
#include "dialogs/rule_pages.h"
#include "dialogs/theme_page.h"
#include "dialogs/seam_shell.h"
#include "dialogs/seam_shell_preferences.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/propsheet.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "view/action_buttons.h"
#include "view/compass.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

// Runs the preferences sheet from opening to clean-up. OpenPreferences resets the shared state in
// Prefs, loads what the pages need and creates a modeless sheet whose pages all use one procedure.
// Leaving a page validates its fields and then stores them in Settings. OK makes the apply path
// ask its questions, save and destroy the sheet, while Cancel loads the settings again.
// ShowPreferences pumps messages until the sheet is gone, and FinishPreferences then releases the
// resources and updates the main window for what changed.
PreferencesState Prefs;
WindowHandle PreferencesSheetWindow = kNoWindow;

// The order must follow PreferencePageIndex, because the page index is used directly as the
// subscript here and in Prefs.PreferencePageWindows. Each row holds the template, the title text
// and the help anchor.
const PreferencePageInfo kPreferencePages[kPreferencePageCount] = {
    {208, 600, u"dlgpref1"}, {209, 601, u"dlgpref2"}, {210, 602, u"dlgpref3"},
    {211, 603, u"dlgpref4"}, {212, 604, u"dlgpref5"}, {80, 605, u"dlgpref6"},
};

namespace {

constexpr uint32_t kPresetFileFailed = 1005;
constexpr uint32_t kNoPreviewMemory = 1006;
constexpr uint32_t kPresetWriteFailed = 1017;
constexpr uint32_t kSaveCustomQuestion = 499;
constexpr uint32_t kSavePresetQuestion = 610;
constexpr uint32_t kMahjongText = 403;
constexpr uint32_t kReadyMahjongText = 421;
constexpr uint32_t kSheetStyleBit = 0x00080000;
constexpr int kSheetVersion = 524;
constexpr size_t kCaptionCap = 256;
constexpr size_t kQuestionCap = 512;
constexpr int kMahjongButtonCaption = 2;

// One field of the validation table.
struct FieldRange {
  // The page whose leaving triggers the check; rows of other pages are skipped.
  int Page;
  int Id;
  // Both bounds are inclusive.
  uint32_t Low, High;
  bool ZeroAllowed;  // 0 is valid besides Low-High
  // UI string shown when the field fails the check.
  uint32_t Message;
};
// Rows are checked from top to bottom and the first failure ends the check, so their order decides
// which field is reported first. For 2211, 0 passes through ZeroAllowed, 99 fails and 100 passes;
// for 2262, 0 fails because it lies below 50.
constexpr FieldRange kFieldRanges[] = {
    {PageGame, 2211, 100, 10000, true, 1008},  {PageGame, 2215, 0, 10, false, 1009},
    {PageGame, 2216, 0, 10, false, 1010},      {PageGame, 2217, 0, 10, false, 1011},
    {PageGame, 2218, 0, 999, false, 1012},     {PageGame, 2219, 0, 999, false, 1013},
    {PageGame, 2220, 0, 999, false, 1014},     {PagePointsPayment, 2261, 0, 10000, false, 1015},
    {PagePointsPayment, 2262, 50, 10000, false, 1016},
};

int ShowSheetMessage(WindowHandle owner, std::u16string_view text, uint32_t style) {
  char16_t caption[kCaptionCap];
  LoadUiString(kSheetCaptionText, caption, static_cast<int>(kCaptionCap));
  return ShowSystemMessageBox(owner, text, TextView(caption), style);
}

int ShowSheetText(WindowHandle owner, uint32_t number, uint32_t style) {
  char16_t text[kUiTextCap];
  LoadUiString(number, text);
  return ShowSheetMessage(owner, TextView(text), style);
}

// A window that is not in the table gives 0, the same answer as PageGame, so callers cannot tell
// an unknown page from the first one.
int PageIndexOf(WindowHandle page) {
  for (int i = 0; i < kPreferencePageCount; ++i)
    if (Prefs.PreferencePageWindows[i] == page) return i;
  return 0;
}

// Keeps the outcome and not just the attempt: after a failed registration the flag stays 0, and
// the next MsgActivate tries again.
void RegisterEnterHotKey(WindowHandle page) {
  // The device shell holds Enter for itself; here the key is free, so the
  // page takes it directly.
  Prefs.EnterHotKeyRegistered = RegisterHotKeyBinding(page, kEnterHotKey, 0, KeyEnter) ? 1 : 0;
}

// The press is posted and not sent, so the page finishes its current message before OK is handled,
// which may destroy the sheet and the page with it.
void PressSheetOk(WindowHandle page) {
  WindowHandle sheet = SheetOfPage(page);
  if (sheet != kNoWindow) PostWindowMessage(sheet, SheetPressButton, SheetButtonOk, 0);
}

// Runs before any notification is handled, so that a help request opens the topic of the page that
// sent it.
void NoteSendingPage(WindowHandle page) {
  Prefs.CurrentPageIndex = PageIndexOf(page);
  SetHelpTopic(kPreferencePages[Prefs.CurrentPageIndex].HelpAnchor);
  SetHelpTargetWindow(page);
}

// The apply notification of one page; returns the sheet's answer.
intptr_t ApplyFromPage(WindowHandle page) {
  StopSounds();
  // After a refusal, exactly one further apply notification gets the same answer without a new
  // question; the flag is then cleared.
  if (Prefs.ApplyRefused) {
    Prefs.ApplyRefused = 0;
    return SheetApplyInvalidStay;
  }
  WindowHandle sheet = SheetOfPage(page);
  // Asks only when the rules became custom while this sheet was open. A sheet opened on custom
  // rules is applied without the question, and CustomSaveAsked stops further apply notifications
  // from asking again.
  if (RulesAreCustom && !Prefs.RulesCustomAtOpen && !Prefs.CustomSaveAsked) {
    Prefs.CustomSaveAsked = 1;
    char16_t text[kUiTextCap];
    LoadUiString(kSaveCustomQuestion, text);
    const int answer = ShowSheetMessage(sheet, TextView(text), MbYesNoCancel | MbIconQuestion);
    // Only Yes and No let the apply go on; Cancel or any other answer refuses it. After No,
    // ApplyPreferences records the rules as custom.
    bool refused = answer != IDYES && answer != IDNO;
    if (answer == IDYES) {
      // The name dialog takes PresetNameInput as its initial name, so it is emptied to start
      // without one.
      PresetNameInput[0] = 0;
      // The evaluation order matters: the rules are saved as a new preset only after the name
      // dialog has returned 1. A cancelled dialog or a failed save both count as a refusal.
      refused = ShowPresetNameDialog(sheet, 0) != 1 || !SaveRulesAsNewPreset(Prefs.PreferencePageWindows[PageGame]);
      if (!refused) SetPresetMenuStates();
    }
    if (refused) {
      // The player stays in the sheet and may press OK again later, so the question has to be
      // allowed once more.
      Prefs.CustomSaveAsked = 0;
      Prefs.ApplyRefused = 1;
      return SheetApplyInvalidStay;
    }
  }
  // Must come before the sheet is destroyed, because its questions and error messages use the
  // sheet as their owner.
  ApplyPreferences(page);
  // The sheet is finished: it goes now, which ends the pump of ShowPreferences.
  if (sheet != kNoWindow) DestroyWindowRecord(sheet);
  // With the handle cleared, the loop in ShowPreferences ends and FinishPreferences does not
  // destroy the sheet a second time.
  PreferencesSheetWindow = kNoWindow;
  SetPreferencesSheetWindow(kNoWindow);
  return SheetApplyNoError;
}

// For apply, leaving and activation, the answer to the sheet goes through SetDialogResult; the
// returned 1 only says that the notification was handled.
intptr_t PageNotify(WindowHandle page, const NotifyHeader* header) {
  const int index = PageIndexOf(page);
  NoteSendingPage(page);
  switch (header->Code) {
    case SheetNotifyHelp:
      ShowHelpTopic();
      return 1;
    case SheetNotifyReset:
      RevertPreferences();
      return 1;
    case SheetNotifyApply:
      SetDialogResult(page, ApplyFromPage(page));
      return 1;
    case SheetNotifyKillActive: {
      StopSounds();
      // Settings receives the page's values only after every check has passed. The result 0 lets
      // the player leave the page and 1 keeps it active, so an invalid entry never gets as far as
      // StorePreferencePage here.
      const int valid = ValidatePreferencePage(page, index);
      if (valid) StorePreferencePage(page, index);
      SetDialogResult(page, valid ? 0 : 1);
      return 1;
    }
    case SheetNotifySetActive:
      // The page is filled for SelectedPreset each time it becomes active, not just when it is
      // created.
      ShowPresetOnPage(page, index, SelectedPreset);
      if (index == PageTheme) ResetSoundChoice(page);
      SetDialogResult(page, 0);
      return 1;
    case ListViewNotifyReturn:
      // Enter inside a list arrives as a notification and not as the hot key, so it is sent down
      // the same path to OK.
      PressSheetOk(page);
      return 1;
    default:
      return PreferencePageNotify(page, index, header);
  }
}

bool CheckField(WindowHandle page, const FieldRange& f) {
  bool ok = false;
  // A field whose number cannot be read leaves ok false and fails like a value out of range, so an
  // unreadable entry is not mistaken for a permitted 0.
  const uint32_t v = GetDialogItemNumber(page, f.Id, &ok, false);
  if (ok && ((f.ZeroAllowed && v == 0) || (v >= f.Low && v <= f.High))) return true;
  ShowSheetText(SheetOfPage(page), f.Message, MbIconStop);
  // Focus is set after the message box has closed, so the player returns straight to the field
  // that failed.
  SetFocusWindow(GetDialogItem(page, f.Id));
  return false;
}

void ShowDiscardsButton() {
  WindowHandle button = ActionButtonWindow(CmdDiscardsButton);
  if (button == kNoWindow) return;
  if (Settings.ShowDiscarded != 0) {
    ShowWindowRecord(button, true);
    // While discards are shown, the button is visible but takes no input.
    EnableWindowInput(button, false);
  } else {
    ShowWindowRecord(button, false);
  }
}

void RefreshMahjongButton() {
  char16_t text[kUiTextCap];
  LoadUiString(Settings.Rules.ReadyHand == 1 ? kReadyMahjongText : kMahjongText, text);
  // The caption is stored in View even when the button window does not exist yet, hence the copy
  // before the window check.
  TextCopy(View.ButtonCaptions[kMahjongButtonCaption], TextView(text));
  WindowHandle button = ActionButtonWindow(CmdMahjongButton);
  if (button == kNoWindow) return;
  // The button is enabled just for the immediate repaint, so it is drawn in its enabled look, and
  // is then disabled again. Moving UpdateWindowNow after the last line would draw it disabled.
  EnableWindowInput(button, true);
  InvalidateWindowRect(button, nullptr, false);
  UpdateWindowNow(button);
  EnableWindowInput(button, false);
}

}  // namespace

// --- opening and clean-up -----------------------------------------------------------------

WindowHandle SheetOfPage(WindowHandle page) {
  WindowHandle parent = GetParentWindow(page);
  return parent != kNoWindow && IsPropertySheet(parent) ? parent : page;
}

int GameIsInProgress() { return Game.NoGameInProgress ? 0 : 1; }

WindowHandle OpenPreferences() {
  // Clears every flag and handle of the previous run. The earlier menu and font must already have
  // been released by FinishPreferences, since this assignment drops their handles without freeing
  // them.
  Prefs = PreferencesState();
  RulesAreCustom = 0;
  // A working copy: choosing another preset moves SelectedPreset, while ApplyPreferences decides
  // what Settings.RulePreset becomes.
  SelectedPreset = Settings.RulePreset;
  Prefs.ExtendedTilesAtOpen = Settings.Rules.UseExtendedTiles;
  Prefs.ShowDiscardedAtOpen = Settings.ShowDiscarded;
  // An empty theme table makes ApplyPreferences leave the current theme and its sounds alone.
  ThemeTable.clear();
  WindowHandle main = static_cast<WindowHandle>(GetMainWindowHandle());
  if (!PreparePreferences(main)) {
    PresetTable.clear();
    ThemeTable.clear();
    if (Prefs.PresetMenu != kNoMenu) DestroyMenu(Prefs.PresetMenu);
    // ShowPreferences calls FinishPreferences even after a failed opening, so the handle is reset
    // to keep the menu from being destroyed twice.
    Prefs.PresetMenu = kNoMenu;
    return kNoWindow;
  }
  PreferencesSheetWindow = CreatePreferenceSheet(main);
  SetPreferencesSheetWindow(PreferencesSheetWindow);
  return PreferencesSheetWindow;
}

void FinishPreferences() {
  // The sheet can still be alive here when Game.StopRequested ended the message loop. It has to go
  // before the bold font is deleted below.
  if (PreferencesSheetWindow != kNoWindow && IsWindowAlive(PreferencesSheetWindow)) {
    DestroyWindowRecord(PreferencesSheetWindow);
  }
  PreferencesSheetWindow = kNoWindow;
  SetPreferencesSheetWindow(kNoWindow);
  SetHelpTargetWindow(kNoWindow);
  Prefs.DoubleRowsFilled = 0;
  FreeDialogMemoryDC();
  if (Prefs.PresetMenu != kNoMenu) DestroyMenu(Prefs.PresetMenu);
  Prefs.PresetMenu = kNoMenu;
  if (Prefs.SheetBoldFont) DeleteFont(Prefs.SheetBoldFont);
  Prefs.SheetBoldFont = nullptr;
  PresetTable.clear();
  ThemeTable.clear();

  // Compares with the values noted at opening, so the discard panel and the compass are rebuilt
  // only after a real change. With ShowDiscarded 0 at opening and 1 now, the button appears and
  // the panel is created.
  if (Settings.ShowDiscarded != Prefs.ShowDiscardedAtOpen) {
    ShowDiscardsButton();
    CreateDiscardPanel();
  }
  if (Settings.Rules.UseExtendedTiles != Prefs.ExtendedTilesAtOpen) ResizeCompassPanel();
  if (!GameIsInProgress()) RefreshMahjongButton();
  UpdateRuleMenuItems();
  // This only enables the hint command and never disables it. It requires a running game, seat 0
  // to move, no turn tick due or timer running, and hints allowed.
  if (GameIsInProgress() && Game.CurrentSeat == 0 && !Game.TurnTickDue && !TurnTimerIsRunning() &&
      Settings.AllowHints) {
    SetMenuItemEnabled(CmdHint, 1);
  }
}

void ShowPreferences() {
  if (OpenPreferences() != kNoWindow) {
    // The sheet is modeless, so this loop is what keeps the caller waiting. It ends when the apply
    // clears the handle, when the window dies in another way, or when the program is stopping.
    while (!Game.StopRequested && PreferencesSheetWindow != kNoWindow && IsWindowAlive(PreferencesSheetWindow)) {
      PumpOneMessage();
    }
  }
  FinishPreferences();
}

int PreparePreferences(WindowHandle parent) {
  BuildPresetMenu();
  TextCopy(Prefs.ThirdPreviewTile, u"B3");
  uint32_t failure = 0;
  // The steps are chained: no drawing memory is requested once the preset table has failed to
  // load, and only one message is shown. OpenPreferences releases what was already built.
  if (!LoadPresetTable()) failure = kPresetFileFailed;
  else if (!CreateDialogMemoryDC()) failure = kNoPreviewMemory;
  if (failure) {
    ShowSheetText(parent, failure, MbIconStop);
    return 0;
  }
  // Any index outside 0 to PresetCount - 1 means custom rules. With PresetCount 5, both -1 and 5
  // are custom while 4 is a preset; ApplyPreferences writes PresetCount itself as the custom mark.
  RulesAreCustom = Settings.RulePreset < 0 || Settings.RulePreset >= PresetCount ? 1 : 0;
  Prefs.RulesCustomAtOpen = RulesAreCustom;
  // Has to follow the two lines above, because the menu states depend on whether the rules are
  // custom.
  SetPresetMenuStates();
  Prefs.ShowDiscardedAtOpen = Settings.ShowDiscarded;
  Prefs.DoubleRowsFilled = 0;
  return 1;
}

WindowHandle CreatePreferenceSheet(WindowHandle parent) {
  PropertySheetInfo info;
  info.Owner = parent;
  char16_t caption[kCaptionCap];
  LoadUiString(kSheetCaptionText, caption, static_cast<int>(kCaptionCap));
  info.Caption = TextView(caption);
  for (int i = 0; i < kPreferencePageCount; ++i) {
    PropertySheetPage page;
    page.Module = LanguageModule;
    page.TemplateId = kPreferencePages[i].Template;
    char16_t title[kPageTitleCap];
    LoadUiString(kPreferencePages[i].Title, title);
    page.Title = TextView(title);
    page.Procedure = PreferencePageProc;
    // Comes back as lParam of MsgInitDialog, which is how the shared procedure learns which page
    // it serves.
    page.Param = i;
    page.HasHelp = true;
    info.Pages.push_back(page);
  }
  info.StartPage = 0;
  // Being modeless, the sheet is returned while still open and needs the loop in ShowPreferences.
  // Without an Apply button, ApplyFromPage can treat a successful apply as the end of the sheet.
  info.Flags = SheetNoApplyButton | SheetUseCallback | SheetHasHelp | SheetModeless | SheetMaximize;
  info.Callback = PreferenceSheetCallback;
  return CreatePropertySheet(info);
}

int PreferenceSheetCallback(WindowHandle, int event, intptr_t data) {
  switch (event) {
    case SheetCallbackInitialized:
      // Made once and kept for the whole sheet; FinishPreferences deletes it.
      if (!Prefs.SheetBoldFont) Prefs.SheetBoldFont = CreateBoldDialogFont();
      return 0;
    case SheetCallbackPreCreate: {
      // At this event data points to the sheet's dialog template. The style has to be changed now,
      // before the window is created from it.
      auto* t = reinterpret_cast<DialogTemplate*>(data);
      if (t && !(t->Style & kSheetStyleBit)) t->Style |= kSheetStyleBit;
      return 0;
    }
    case SheetCallbackGetVersion:
      return kSheetVersion;
    default:
      return 0;
  }
}

int CreateDialogMemoryDC() {
  // Releases an earlier context first, so a repeated call replaces it instead of leaking it. It
  // also leaves DialogMemoryDC null if one of the steps below fails.
  FreeDialogMemoryDC();
  const int w = View.Layout.TileWidth, h = View.Layout.TileHeight;
  DrawContext* dc = CreateMemoryContext();
  if (!dc) return 0;
  // Each side is at least 1, so a layout without a tile size yet, such as 0 by 0, still gets a 1
  // by 1 surface.
  Surface* surface = CreateCompatibleSurface(dc, w > 0 ? w : 1, h > 0 ? h : 1);
  if (!surface) {
    DeleteContext(dc);
    return 0;
  }
  SelectSurface(dc, surface);
  FillRectangleColour(dc, Rect{0, 0, w, h}, 0x000000);
  FillRectangleColour(dc, Rect{0, 0, w, h}, GetSystemColour(SysStatic));
  // Published only when context and surface both exist, so a non-null DialogMemoryDC always has a
  // surface selected by this function.
  DialogMemoryDC = dc;
  return 1;
}

void FreeDialogMemoryDC() {
  if (!DialogMemoryDC) return;
  // The surface is remembered nowhere but in the context. Selecting null hands it back, so that it
  // can be deleted after the context.
  Surface* surface = SelectSurface(DialogMemoryDC, nullptr);
  DeleteContext(DialogMemoryDC);
  DeleteSurface(surface);
  DialogMemoryDC = nullptr;
}

// --- the page procedure -------------------------------------------------------------------

intptr_t PreferencePageProc(WindowHandle page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog: {
      RegisterEnterHotKey(page);
      // The page index set as Param by CreatePreferenceSheet; a value out of range falls back to
      // the first page.
      int index = static_cast<int>(lParam);
      if (index < 0 || index >= kPreferencePageCount) index = 0;
      Prefs.CurrentPageIndex = index;
      // Recorded before InitPreferencePage runs, because filling the controls may send messages
      // that look the page up through PageIndexOf.
      Prefs.PreferencePageWindows[index] = page;
      SetHelpTopic(kPreferencePages[index].HelpAnchor);
      SetHelpTargetWindow(page);
      InitPreferencePage(page, index);
      return 1;
    }
    case MsgActivate:
      // A nonzero wParam means the page is becoming active. The hot key is given up while the page
      // is inactive, so Enter reaches the window in front, and the flag prevents registering or
      // releasing it twice.
      if (wParam && !Prefs.EnterHotKeyRegistered) {
        RegisterEnterHotKey(page);
      } else if (!wParam && Prefs.EnterHotKeyRegistered) {
        UnregisterHotKeyBinding(page, kEnterHotKey);
        Prefs.EnterHotKeyRegistered = 0;
      }
      return 0;
    case MsgDestroy:
      UnregisterHotKeyBinding(page, kEnterHotKey);
      // Forgets the dead window, so a later lookup cannot match a handle that no longer belongs to
      // a page.
      for (WindowHandle& w : Prefs.PreferencePageWindows)
        if (w == page) w = kNoWindow;
      return 0;
    case MsgHotKey:
      if (static_cast<int>(wParam) == kEnterHotKey) PressSheetOk(page);
      return 1;
    case MsgOwnerDraw:
      DrawPreferenceItem(page, PageIndexOf(page), ParamRecord<OwnerDrawItem>(lParam));
      return 1;
    case MsgCommand:
      // The low half of wParam is the control's id and the high half its notification code.
      return PreferencePageCommand(page, PageIndexOf(page), static_cast<int>(LowHalf(wParam)),
                                   static_cast<int>(HighHalf(wParam)));
    case MsgNotify: {
      const NotifyHeader* header = ParamRecord<NotifyHeader>(lParam);
      if (!header) return 0;
      return PageNotify(page, header);
    }
    default:
      return 0;
  }
}

// --- validation, apply and cancel -------------------------------------------------------------

int ValidatePreferencePage(WindowHandle page, int index) {
  // Only these two pages have rows in kFieldRanges; the others can be left at any time.
  if (index != PageGame && index != PagePointsPayment) return 1;
  // The game page cannot be left while an animation preview runs. No message is shown for this.
  if (index == PageGame && Prefs.PreviewRunning) return 0;
  for (const FieldRange& f : kFieldRanges) {
    if (f.Page == index && !CheckField(page, f)) return 0;
  }
  return 1;
}

void ApplyPreferences(WindowHandle page) {
  // More than one page can deliver an apply notification, but the question and the saving must
  // happen once.
  if (Prefs.PreferencesApplied) return;
  WindowHandle sheet = SheetOfPage(page);
  // Asks only if a loaded preset was changed. The index is checked against the table before it is
  // used, because custom rules may leave it outside.
  if (IsPresetModified() && SelectedPreset >= 0 && static_cast<size_t>(SelectedPreset) < PresetTable.size()) {
    PresetRecord& record = PresetTable[static_cast<size_t>(SelectedPreset)];
    char16_t format[kUiTextCap], text[kQuestionCap];
    LoadUiString(kSavePresetQuestion, format);
    FormatText(text, TextView(format), TextView(record.Name));
    if (ShowSheetMessage(sheet, TextView(text), MbYesNo | MbIconQuestion) == IDYES) {
      StoreCurrentRules(record);
      if (WritePresetRecord(SelectedPreset)) {
        Settings.RulePreset = SelectedPreset;
      } else {
        // The preset keeps its old rules on disk; what the player set is kept
        // as custom rules and the rest of the sheet is still saved.
        ShowSheetText(sheet, kPresetWriteFailed, MbIconStop);
        // PresetCount lies one past the last preset and so marks custom rules: with 5 presets the
        // stored value is 5, which PreparePreferences recognises at the next opening.
        Settings.RulePreset = PresetCount;
      }
    } else {
      // After No, the preset keeps its own rules, and the changed ones live on in Settings as
      // custom rules.
      Settings.RulePreset = PresetCount;
    }
  } else {
    Settings.RulePreset = RulesAreCustom ? PresetCount : SelectedPreset;
  }
  if (!ThemeTable.empty()) {
    // A selection outside the table falls back to theme 0, which exists because the table is not
    // empty here.
    const int t = Prefs.SelectedTheme >= 0 && static_cast<size_t>(Prefs.SelectedTheme) < ThemeTable.size()
                      ? Prefs.SelectedTheme
                      : 0;
    const ThemeRecord& theme = ThemeTable[static_cast<size_t>(t)];
    // The paths are copied out because FinishPreferences clears ThemeTable after the sheet has
    // closed.
    for (int k = 0; k < kThemeSoundCount; ++k) TextCopy(ThemeSoundPaths[k], TextView(theme.SoundPaths[k]));
    TextCopy(Settings.LastTheme, TextView(theme.Name));
    CurrentResDll = theme.ResDll;
    SaveThemes(static_cast<int>(ThemeTable.size()));
  }
  // Comes last so that the preset index and theme name set above are saved along with the values
  // stored by the pages.
  SaveSettings(Game.NoGameInProgress);
  Prefs.PreferencesApplied = 1;
}

void RevertPreferences() {
  StopSounds();
  // Leaving a page has already changed Settings in memory, so Cancel must load the saved values
  // over them. The flag limits this to one load when several pages send a reset.
  if (!Prefs.PreferencesReverted) LoadSettings(Game.NoGameInProgress);
  Prefs.PreferencesReverted = 1;
  // The bold font stays until the sheet's windows are gone (FinishPreferences):
  // its buttons draw with it until then.
}
