// The game page (rule presets, behaviour, display, animations with their
// previews) and the players page of the preferences sheet, the Preset popup
// with its Save, Rename and Delete, and the page services that hand each
// page to its own code (rule pages: dialogs/rule_pages.cpp, theme page:
// dialogs/theme_page.cpp).
#include <algorithm>

#include "dialogs/buttons_dialog.h"
#include "dialogs/preferences_sheet.h"
#include "dialogs/preset_name_dialog.h"
#include "dialogs/rule_pages.h"
#include "dialogs/seam_shell_preferences.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/format.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "storage/seam_dialogs.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "dialogs/theme_page.h"
#include "view/dc_slots.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

// Moves settings between the Settings record and the controls of the preference pages, and runs
// the preset choice on the game page. The page services at the end switch on the page index: a
// page is filled by InitPreferencePage, answers through PreferencePageCommand and is read back by
// StorePreferencePage. The combo lists the presets in table order with a custom row last, so a row
// number doubles as a preset number. SelectedPreset, RulesAreCustom and Prefs.PresetEdited must
// change together, followed by SetPresetMenuStates. Prefs.FillingControls is raised while code
// changes the combo, so that its commands are not taken for the user's choice.
constexpr int kPresetCombo = 2202;
constexpr int kPresetButton = 2201;
constexpr int kButtonsButton = 1435;
constexpr int kDiscardsCheck = 2204, kDiscardsPerPlayer = 2205, kDiscardsOnePanel = 2206;
constexpr int kFirstPreview = 2212;
constexpr int kPreviewGap = 6;
constexpr uint32_t kPresetItemText = 250;
constexpr uint32_t kCustomRulesText = 325;
constexpr uint32_t kSaveAsNewText = 606;
constexpr uint32_t kSaveChangesText = 607;
constexpr uint32_t kDeleteQuestion = 608;
constexpr uint32_t kDeleteCaption = 609;
constexpr uint32_t kPresetWriteFailed = 1017;
constexpr uint32_t kSkillText = 305;
constexpr int kPlayerName = 2241, kPlayerSkill = 2245, kPlayerScatter = 2250;
constexpr size_t kPlayerNameChars = 12;
// Indexed by the skill number 0 to 3; the values do not rise or fall steadily, so the order must
// match the skill texts in the combo.
constexpr int kSkillThreshold[4] = {100, 30, 20, 40};

// Ties a check box to a field through a member pointer, so that filling and storing share one
// table and a new check box needs only a new row.
struct CheckSetting {
  int Id;
  int32_t SettingsRecord::*Field;
};
constexpr CheckSetting kGameChecks[] = {
    {2208, &SettingsRecord::AllowHints},       {2209, &SettingsRecord::AllowUndo},
    {2210, &SettingsRecord::AllowRestart},     {1408, &SettingsRecord::NotifyClaim},
    {1401, &SettingsRecord::ShowWallOnDeal},   {1417, &SettingsRecord::ShowSplashScreen},
    {2207, &SettingsRecord::ShowDiscardSource},
};
// Ties a number field to its setting and to the up-down control beside it. High is used only for
// the up-down range, so it means nothing where Spin is 0.
struct NumberSetting {
  int Id;
  int Spin;  // 0: none
  int High;
  int32_t SettingsRecord::*Field;
};
constexpr NumberSetting kGameNumbers[] = {
    {2215, 2221, 10, &SettingsRecord::FadeFrequency}, {2216, 2222, 10, &SettingsRecord::ZoomFrequency},
    {2217, 2223, 10, &SettingsRecord::RotateFrequency}, {2218, 2224, 999, &SettingsRecord::FadeDelay},
    {2219, 2225, 999, &SettingsRecord::ZoomDelay},    {2220, 2226, 999, &SettingsRecord::RotateDelay},
    {2211, 0, 0, &SettingsRecord::DelayTime},
};

WindowHandle GamePage() { return Prefs.PreferencePageWindows[PageGame]; }
WindowHandle Combo(WindowHandle page) { return GetDialogItem(page, kPresetCombo); }

int AskSheet(WindowHandle owner, std::u16string_view text, uint32_t captionNumber, uint32_t style) {
  char16_t caption[kUiTextCap];
  LoadUiString(captionNumber, caption);
  return ShowSystemMessageBox(owner, text, TextView(caption), style);
}

// RulePreset alone, written at once after a deletion moved it (the file has
// changed whatever the sheet's outcome).
void StoreRulePreset() {
  RegistryKey key = RegistryNoKey;
  if (RegistryCreateKey(RegistryCurrentUser, kPreferencesKeyPath, kUserKeyClass, &key) != RegistryOk) return;
  RegistrySetDword(key, u"RulePreset", static_cast<uint32_t>(Settings.RulePreset));
  RegistryCloseKey(key);
}

// --- game page ------------------------------------------------------------------------------

void ShowDiscardedControls(WindowHandle page, int value) {
  // Value 0 switches both choices off and greys them, 1 marks the choice per player and 2 the
  // single panel.
  const int on = value != 0;
  SetDlgCheck(page, kDiscardsCheck, on);
  SetDlgCheck(page, kDiscardsPerPlayer, value == 1);
  SetDlgCheck(page, kDiscardsOnePanel, value == 2);
  EnableDlgItem(page, kDiscardsPerPlayer, on);
  EnableDlgItem(page, kDiscardsOnePanel, on);
}

// Fills the page from Settings. The combo must be filled before its rows are counted, and the flag
// stays raised until the last control is set.
void InitGamePage(WindowHandle page) {
  Prefs.FillingControls = 1;
  FillPreferencePresetCombo(page);
  const UpDownAccel accel{1, 1};
  for (const NumberSetting& n : kGameNumbers) {
    if (!n.Spin) continue;
    // The range is packed with the maximum in the low half and the minimum in the high half, so a
    // plain 10 means 0 to 10.
    SendDialogItemMessage(page, n.Spin, UpDownSetRange, 0, n.High);
    SendDialogItemMessage(page, n.Spin, UpDownSetAccel, 1, RecordParam(&accel));
  }
  // The three previews stacked below the first one's corner, a tile each.
  const Rect first = GetWindowFrame(GetDialogItem(page, kFirstPreview));
  const int w = View.Layout.TileWidth, h = View.Layout.TileHeight;
  for (int i = 0; i < 3; ++i) {
    // With tiles 40 high the previews start 0, 46 and 92 below the first one's top. The frame was
    // read before the loop, so moving the first preview does not shift the others.
    MoveWindowRecord(GetDialogItem(page, kFirstPreview + i), first.Left, first.Top + i * (h + kPreviewGap), w, h);
  }
  const int last = static_cast<int>(ListCount(Combo(page))) - 1;
  // A preset number without a row falls back to the custom row: with 5 presets the rows are 0 to
  // 5, and a stored 9 becomes 5.
  if (Settings.RulePreset > last || Settings.RulePreset < 0) Settings.RulePreset = last;
  SelectedPreset = Settings.RulePreset;
  ListSelect(Combo(page), Settings.RulePreset);
  for (const CheckSetting& c : kGameChecks) SetDlgCheck(page, c.Id, Settings.*c.Field);
  for (const NumberSetting& n : kGameNumbers) {
    // The field is written as an unsigned number, so a negative setting is shown as 0 and not as a
    // huge value.
    SetDialogItemNumber(page, n.Id, static_cast<uint32_t>(std::max(0, Settings.*n.Field)), false);
    if (n.Spin) SendDialogItemMessage(page, n.Spin, UpDownSetPos, 0, Settings.*n.Field);
  }
  ShowDiscardedControls(page, Settings.ShowDiscarded);
  SendDialogItemMessage(page, kButtonsButton, CtlSetFont, 0, RecordParam(Prefs.SheetBoldFont));
  Prefs.FillingControls = 0;
}

void StoreGamePage(WindowHandle page) {
  // The reverse of ShowDiscardedControls: without the check box the result is 0 whatever the two
  // choices say, and with it anything but the choice per player counts as 2.
  Settings.ShowDiscarded = !GetDlgCheck(page, kDiscardsCheck) ? 0 : GetDlgCheck(page, kDiscardsPerPlayer) ? 1 : 2;
  for (const CheckSetting& c : kGameChecks) Settings.*c.Field = GetDlgCheck(page, c.Id);
  for (const NumberSetting& n : kGameNumbers) {
    bool ok = false;
    const uint32_t v = GetDialogItemNumber(page, n.Id, &ok, false);
    // An empty or unreadable field leaves its setting as it was.
    if (ok) Settings.*n.Field = static_cast<int32_t>(v);
  }
}

void LockGamePage(WindowHandle page) {
  EnableDlgItem(page, kPresetCombo, 0);
  // With custom rules the button stays usable, so the rules of a running game can still be saved
  // as a new preset.
  if (!RulesAreCustom) EnableDlgItem(page, kPresetButton, 0);
  for (int id : {kDiscardsCheck, kDiscardsPerPlayer, kDiscardsOnePanel}) EnableDlgItem(page, id, 0);
}

// The tile of a preview and its cell in the tile sheet.
void PreviewCell(std::u16string_view tile, int* column, int* row) {
  *row = 0;
  *column = 0;
  // Any other name, B1 included, stays at column 0 of row 0.
  if (tile == u"B2") *column = 1;
  else if (tile == u"B3") *column = 2;
  else if (tile == u"BACK") *column = 7, *row = 3;
}

void PlayPreview(WindowHandle page, int id) {
  // An animation can be asked for again while one runs; the flag drops that request and also keeps
  // DrawPreferenceItem from painting a still tile over the moving one.
  if (Prefs.PreviewRunning) return;
  Prefs.PreviewRunning = 1;
  if (id == kFirstPreview) {
    DrawAnimationPreview(page, u"B1", id, AnimateFade);
  } else if (id == kFirstPreview + 1) {
    // The third preview turns over at each click. ThirdPreviewTile names the side now showing, so
    // the next click plays the other one and a repaint draws the right tile. It changes only after
    // the animation has been drawn.
    DrawAnimationPreview(page, u"B2", id, AnimateZoomIn);
  } else if (TextView(Prefs.ThirdPreviewTile) != u"BACK") {
    DrawAnimationPreview(page, u"BACK", id, AnimateFlipEdge8);
    TextCopy(Prefs.ThirdPreviewTile, u"BACK");
  } else {
    DrawAnimationPreview(page, u"B3", id, AnimateFlipEdge9);
    TextCopy(Prefs.ThirdPreviewTile, u"B3");
  }
  Prefs.PreviewRunning = 0;
}

int GamePageCommand(WindowHandle page, int id, int code) {
  switch (id) {
    case kDiscardsCheck:
      if (code != ButtonClicked) return 0;
      // Switching the display on picks the choice per player, so that one of the two is marked;
      // switching it off clears both.
      if (GetDlgCheck(page, kDiscardsCheck)) {
        SetDlgCheck(page, kDiscardsPerPlayer, 1);
        SetDlgCheck(page, kDiscardsOnePanel, 0);
      } else {
        SetDlgCheck(page, kDiscardsPerPlayer, 0);
        SetDlgCheck(page, kDiscardsOnePanel, 0);
      }
      EnableDlgItem(page, kDiscardsPerPlayer, GetDlgCheck(page, kDiscardsCheck));
      EnableDlgItem(page, kDiscardsOnePanel, GetDlgCheck(page, kDiscardsCheck));
      return 1;
    case kPresetButton: {
      if (code != ButtonClicked || Prefs.PresetMenu == kNoMenu) return 0;
      const Rect r = GetWindowScreenRect(Combo(page));
      TrackPopupMenu(Prefs.PresetMenu, TrackLeftAlign | TrackTopAlign, r.Left - 1, r.Top, page);
      return 1;
    }
    case PresetSaveItem:
    case PresetRenameItem:
    case PresetDeleteItem:
      RunPresetMenuItem(page, id);
      return 1;
    case kPresetCombo:
      // Commands that come from filling the combo must stop here, or they would apply a preset
      // while the page is being set up.
      if (!IsComboChoiceConfirmed(page, id, code) || Prefs.FillingControls) return 0;
      SelectPresetFromCombo(page, static_cast<int>(ListSelection(Combo(page))));
      return 1;
    case kFirstPreview:
    case kFirstPreview + 1:
    case kFirstPreview + 2:
      if (code == ButtonClicked) PlayPreview(page, id);
      return 1;
    case kButtonsButton:
      if (code == ButtonClicked) ShowButtonsDialog(page);
      return 1;
    default:
      return 0;
  }
}

// --- players page -----------------------------------------------------------------------------

void InitPlayersPage(WindowHandle page) {
  for (int i = 0; i < 4; ++i) {
    SendDialogItemMessage(page, kPlayerName + i, EditLimitText, kPlayerNameChars, 0);
    SetDialogItemText(page, kPlayerName + i, TextView(PlayerNameSetting(Settings, i)));
    WindowHandle combo = GetDialogItem(page, kPlayerSkill + i);
    for (uint32_t k = 0; k < 4; ++k) {
      char16_t text[kUiTextCap];
      LoadUiString(kSkillText + k, text);
      // The texts are added without emptying the combo first, so this may run only once for each
      // page window. A row number is taken as the skill number.
      ListAdd(combo, TextView(text));
    }
    ListSelect(combo, std::clamp(*PlayerSkillSetting(Settings, i), 0, 3));
    SetDlgCheck(page, kPlayerScatter + i, *PlayerScatterSetting(Settings, i));
  }
}

void StorePlayersPage(WindowHandle page) {
  // During a game the players stay as they are, in the settings and in the records the game plays
  // with.
  if (GameIsInProgress()) return;
  for (int i = 0; i < 4; ++i) {
    char16_t name[kPlayerNameChars + 1] = {};
    GetDialogItemText(page, kPlayerName + i, name, kPlayerNameChars + 1);
    // A combo without a selection reports -1, which becomes skill 0.
    const int skill = std::clamp(static_cast<int>(ListSelection(GetDialogItem(page, kPlayerSkill + i))), 0, 3);
    const int scatter = GetDlgCheck(page, kPlayerScatter + i);
    TextCopy(PlayerNameSetting(Settings, i), kPlayerNameCap, TextView(name));
    *PlayerSkillSetting(Settings, i) = skill;
    *PlayerScatterSetting(Settings, i) = scatter;
    // The choices go into Settings and also into the live player record, where the skill sets the
    // threshold too: skill 1 gives 30.
    PlayerRecord& p = PlayerRecords[i];
    TextCopy(p.Name, TextView(name));
    p.Skill = skill;
    p.Threshold = static_cast<int16_t>(kSkillThreshold[skill]);
    p.Scatter = scatter;
  }
}

void LockPlayersPage(WindowHandle page) {
  for (int i = 0; i < 4; ++i) {
    for (int id : {kPlayerName + i, kPlayerSkill + i, kPlayerScatter + i}) EnableDlgItem(page, id, 0);
  }
}

// --- the preset popup's items ------------------------------------------------------------------

void SaveRules(WindowHandle page) {
  // Custom rules become a new preset under a name asked for; a changed user preset is written over
  // in place. A built-in or unchanged preset falls through both cases and nothing is saved.
  WindowHandle sheet = SheetOfPage(page);
  if (RulesAreCustom) {
    PresetNameInput[0] = 0;
    // A cancelled dialog or a failed save leaves PresetEdited set, so the changes still count as
    // unsaved.
    if (ShowPresetNameDialog(sheet, 0) == 1 && SaveRulesAsNewPreset(GamePage())) {
      Prefs.PresetEdited = 0;
      SetPresetMenuStates();
    }
    return;
  }
  if (SelectedPreset >= kBuiltInPresetCount && Prefs.PresetEdited) {
    UpdateCurrentPreset(sheet);
    Prefs.PresetEdited = 0;
    SetPresetMenuStates();
  }
}

// Renames a user preset in the table, the file and the combo, in that order. The custom row has
// the number PresetCount, so the second test turns it away, just as the first does the built-in
// presets.
void RenamePreset(WindowHandle page) {
  if (SelectedPreset < kBuiltInPresetCount || SelectedPreset >= PresetCount) return;
  PresetRecord& record = PresetTable[static_cast<size_t>(SelectedPreset)];
  TextCopy(PresetNameInput, TextView(record.Name));
  if (ShowPresetNameDialog(SheetOfPage(page), 1) != 1) return;
  // Kept so that a failed write can put the old name back in the table.
  PresetRecord before = record;
  TextCopy(record.Name, TextView(PresetNameInput));
  if (!WritePresetRecord(SelectedPreset)) {
    record = before;
    char16_t text[kUiTextCap];
    LoadUiString(kPresetWriteFailed, text);
    AskSheet(SheetOfPage(page), TextView(text), kSheetCaptionText, MbIconStop);
    return;
  }
  WindowHandle combo = Combo(GamePage());
  // A combo row's text cannot be changed in place, so the row is removed and inserted again. Its
  // item value and the selection are lost with it and have to be set anew.
  const intptr_t data = ListItemData(combo, SelectedPreset);
  Prefs.FillingControls = 1;
  SendWindowMessage(combo, ListDeleteString, static_cast<uintptr_t>(SelectedPreset), 0);
  SendWindowMessage(combo, ListInsertString, static_cast<uintptr_t>(SelectedPreset), RecordParam(record.Name));
  SetListItemData(combo, SelectedPreset, data);
  ListSelect(combo, SelectedPreset);
  Prefs.FillingControls = 0;
}

// Asks first, then deletes from the file, and only after success adjusts the stored preset number,
// the combo and the rules in force. The three must follow each other, because all of them count
// presets by position.
void DeleteSelectedPreset(WindowHandle page) {
  if (SelectedPreset < kBuiltInPresetCount || SelectedPreset >= PresetCount) return;
  WindowHandle sheet = SheetOfPage(page);
  WindowHandle combo = Combo(GamePage());
  char16_t format[kUiTextCap], text[kUiTextCap * 2];
  LoadUiString(kDeleteQuestion, format);
  FormatText(text, TextView(format), ListText(combo, SelectedPreset));
  if (AskSheet(sheet, TextView(text), kDeleteCaption, MbYesNo | MbIconQuestion | MbDefaultButton2) != IDYES) return;
  // SelectedPreset is changed further down, so the deleted number is kept apart.
  const int deleted = SelectedPreset;
  if (!DeletePreset(deleted)) {
    // The file is as it was: the table is read again from it.
    LoadUiString(kPresetWriteFailed, text);
    AskSheet(sheet, TextView(text), kSheetCaptionText, MbIconStop);
    LoadPresetTable();
    return;
  }
  // Presets behind the deleted one move up by one: after preset 5 is deleted, a stored 7 means 6.
  // A stored 4 needs no change.
  if (Settings.RulePreset > deleted) {
    --Settings.RulePreset;
    StoreRulePreset();
  } else if (Settings.RulePreset == deleted) {
    Settings.RulePreset = PresetCount;  // its rules stay, as custom rules
    StoreRulePreset();
  }
  Prefs.FillingControls = 1;
  SendWindowMessage(combo, ListDeleteString, static_cast<uintptr_t>(deleted), 0);
  // The rows behind the gap still carry their old numbers, so the item values are made equal to
  // the rows again.
  for (int i = 0; i < static_cast<int>(ListCount(combo)); ++i) SetListItemData(combo, i, i);
  // Without a game the preset before the deleted one takes over with its rules. During a game the
  // rules in force must not change, so they live on as custom rules under the last row.
  if (!GameIsInProgress()) {
    SelectedPreset = deleted - 1;
    ListSelect(combo, SelectedPreset);
    RulesAreCustom = 0;
    ApplyPreset(SelectedPreset);
  } else {
    SelectedPreset = static_cast<int>(ListCount(combo)) - 1;
    ListSelect(combo, SelectedPreset);
    RulesAreCustom = 1;
  }
  Prefs.FillingControls = 0;
  Prefs.PresetEdited = 0;
  ShowPresetOnPage(page, Prefs.CurrentPageIndex, SelectedPreset);
  SetPresetMenuStates();
}

}  // namespace

// --- previews -----------------------------------------------------------------------------------

void DrawAnimationPreview(WindowHandle page, std::u16string_view tile, int control, int kind) {
  WindowHandle button = GetDialogItem(page, control);
  DrawContext* sheet = DcSlots[TileSheet].Context;
  if (button == kNoWindow || !sheet) return;
  int32_t* frequency = nullptr;
  int32_t* delay = nullptr;
  int frequencyField = 0, delayField = 0;
  if (kind == AnimateFade) {
    // The pointers are set only for the animated kinds. A plain repaint leaves them null and so
    // does not touch Settings.
    frequency = &Settings.FadeFrequency, delay = &Settings.FadeDelay, frequencyField = 2215, delayField = 2218;
  } else if (kind == AnimateZoomIn) {
    frequency = &Settings.ZoomFrequency, delay = &Settings.ZoomDelay, frequencyField = 2216, delayField = 2219;
  } else if (kind == AnimateFlipEdge9 || kind == AnimateFlipEdge8) {
    frequency = &Settings.RotateFrequency, delay = &Settings.RotateDelay, frequencyField = 2217, delayField = 2220;
  }
  const int32_t savedFrequency = frequency ? *frequency : 0, savedDelay = delay ? *delay : 0;
  if (frequency) {
    bool ok = false;
    // The animation is to run with the numbers on the page, which are not stored yet, so they
    // stand in Settings while the tile is drawn. An unreadable field counts as 0, and a typed 25
    // is cut to 10.
    const uint32_t f = GetDialogItemNumber(page, frequencyField, &ok, false);
    *frequency = static_cast<int32_t>(std::min<uint32_t>(ok ? f : 0, 10));
    const uint32_t d = GetDialogItemNumber(page, delayField, &ok, false);
    *delay = static_cast<int32_t>(std::min<uint32_t>(ok ? d : 0, 1000));
  }
  int column = 0, row = 0;
  PreviewCell(tile, &column, &row);
  const int w = View.Layout.TileWidth, h = View.Layout.TileHeight;
  DrawContext* dc = GetWindowContext(button);
  if (dc) {
    // The button is first covered with the picture in DialogMemoryDC, except for a fade and for
    // the third preview, which start from what the button already shows.
    if (kind != AnimateFade && control != kFirstPreview + 2 && DialogMemoryDC) {
      BlockTransfer(dc, 0, 0, w, h, DialogMemoryDC, 0, 0, RopSourceCopy);
    }
    // The cell is turned into pixels of the tile sheet: with tiles of 30 by 40, column 7 of row 3
    // starts at 210, 120.
    BlitTile(dc, sheet, column * w, row * h, 0, 0, w, h, DialogMemoryDC, 0, 0,
             kind == AnimateNone ? BlitPlain : BlitIntoContext, kind);
    ReleaseWindowContext(button, dc);
  }
  // Puts the real settings back. A return added between the change and this point would leave the
  // page's unsaved numbers in Settings.
  if (frequency) {
    *frequency = savedFrequency;
    *delay = savedDelay;
  }
}

// --- the preset popup and combo -------------------------------------------------------------------

void BuildPresetMenu() {
  // A popup menu that belongs to no window is not freed with one, so the old menu has to be
  // destroyed before its handle is replaced.
  if (Prefs.PresetMenu != kNoMenu) DestroyMenu(Prefs.PresetMenu);
  Prefs.PresetMenu = CreatePopupMenu();
  for (int k = 0; k < 3; ++k) {
    char16_t text[kUiTextCap];
    // The texts and the item numbers both run on by one from Save to Rename and Delete, so the two
    // orders must agree.
    LoadUiString(kPresetItemText + static_cast<uint32_t>(k), text);
    AppendMenuItem(Prefs.PresetMenu, MenuString, static_cast<uint32_t>(PresetSaveItem + k), TextView(text));
  }
}

void SetPresetMenuSaveText(MenuHandle menu, uint32_t text) {
  char16_t buffer[kUiTextCap];
  LoadUiString(text, buffer);
  SetMenuItemText(menu, PresetSaveItem, ByCommand, TextView(buffer));
}

// Sets the items from the selection: custom rules allow only Save, a user preset only Rename and
// Delete, a built-in preset none. Save is off here for an unchanged and a changed preset alike,
// since PresetEdited is not looked at.
void SetPresetMenuStates() {
  MenuHandle m = Prefs.PresetMenu;
  if (m == kNoMenu) return;
  const bool custom = RulesAreCustom != 0;
  const bool user = !custom && SelectedPreset >= kBuiltInPresetCount;
  SetPresetMenuSaveText(m, custom ? kSaveAsNewText : kSaveChangesText);
  EnableMenuItem(m, PresetSaveItem, ByCommand, custom);
  EnableMenuItem(m, PresetRenameItem, ByCommand, user);
  EnableMenuItem(m, PresetDeleteItem, ByCommand, user);
}

// Rebuilds the rows so that row, item value and preset number agree. The custom row comes last
// with the value PresetCount, which is why other code finds it as the count of rows less one.
// Emptying the combo also drops its selection, so the caller selects again.
void FillPreferencePresetCombo(WindowHandle page) {
  WindowHandle combo = Combo(page);
  SendWindowMessage(combo, ListResetContent, 0, 0);
  for (int i = 0; i < PresetCount && static_cast<size_t>(i) < PresetTable.size(); ++i) {
    const intptr_t at = ListAdd(combo, TextView(PresetTable[static_cast<size_t>(i)].Name));
    SetListItemData(combo, at, i);
  }
  char16_t custom[kUiTextCap];
  LoadUiString(kCustomRulesText, custom);
  const intptr_t at = ListAdd(combo, TextView(custom));
  SetListItemData(combo, at, PresetCount);
}

void SelectPresetFromCombo(WindowHandle page, int item) {
  // One choice can report itself twice; the second report finds the item already selected and ends
  // here, so the preset is not applied again.
  if (item < 0 || item == SelectedPreset) return;
  const int last = static_cast<int>(ListCount(Combo(GamePage()))) - 1;
  SelectedPreset = item;
  if (item >= last) {
    RulesAreCustom = 1;
    // The custom row applies no rules: those in force stay, and only the name of the high-score
    // file is emptied.
    Settings.HiScoreFile[0] = 0;
  } else {
    RulesAreCustom = 0;
    ApplyPreset(item);
    Prefs.PresetEdited = 0;
  }
  ShowPresetOnPage(page, Prefs.CurrentPageIndex, SelectedPreset);
  SetPresetMenuStates();
}

void RunPresetMenuItem(WindowHandle page, int item) {
  if (item == PresetSaveItem) SaveRules(page);
  else if (item == PresetRenameItem) RenamePreset(page);
  else if (item == PresetDeleteItem) DeleteSelectedPreset(page);
}

// Adds the row for a new preset and returns its position, or -1 when the game page has no combo or
// the insertion fails.
int InsertPresetComboItem(uint32_t, int index, std::u16string_view name) {
  WindowHandle combo = Combo(GamePage());
  if (combo == kNoWindow) return -1;
  // A string view need not end in a zero, which the message expects, so the text is copied first.
  const std::u16string text(name);
  const intptr_t at = SendWindowMessage(combo, ListInsertString, static_cast<uintptr_t>(index), RecordParam(text.c_str()));
  if (at < 0) return -1;
  // The custom row and any others behind the new one have moved: inserted at 5, the row that was 5
  // is now 6 and needs that value.
  for (int i = 0; i < static_cast<int>(ListCount(combo)); ++i) SetListItemData(combo, i, i);
  return static_cast<int>(at);
}

void SelectPresetComboItem(uint32_t, int index) {
  WindowHandle combo = Combo(GamePage());
  // The earlier flag is put back instead of 0, so a call made during a longer filling does not end
  // it too soon.
  const int filling = Prefs.FillingControls;
  Prefs.FillingControls = 1;
  ListSelect(combo, index);
  Prefs.FillingControls = filling;
}

// --- the page services -----------------------------------------------------------------------------

int IsComboChoiceConfirmed(WindowHandle page, int id, int code) {
  // While the list is open, a change of selection only means moving through the rows, and the
  // choice counts once the list confirms it. With the list closed, a change by key counts at once.
  if (code == ComboSelEndOk) return 1;
  return code == ComboSelChange && !SendDialogItemMessage(page, id, ComboGetDroppedState, 0, 0) ? 1 : 0;
}

int GetDlgCheck(WindowHandle page, int id) { return IsDialogButtonChecked(page, id) == Checked ? 1 : 0; }
// Only exactly 1 sets the mark, so a setting holding any other number shows as unchecked.
void SetDlgCheck(WindowHandle page, int id, int value) { CheckDialogButton(page, id, value == 1 ? Checked : Unchecked); }
void EnableDlgItem(WindowHandle page, int id, int enable) {
  WindowHandle w = GetDialogItem(page, id);
  // A page without this control is passed over, so callers need not test for it.
  if (w != kNoWindow) EnableWindowInput(w, enable != 0);
}

void InitPreferencePage(WindowHandle page, int index) {
  switch (index) {
    case PageGame: InitGamePage(page); break;
    case PagePlayers: InitPlayersPage(page); break;
    case PageTheme: InitThemePage(page); break;
    default: InitRulePage(page, index); break;
  }
  // Locking comes after filling, so the locked controls still show their values. The theme page
  // goes through its lock even when no game runs.
  if (index == PageTheme || GameIsInProgress()) LockPreferencePage(page, index);
}

void LockPreferencePage(WindowHandle page, int index) {
  switch (index) {
    case PageGame: LockGamePage(page); break;
    case PagePlayers: LockPlayersPage(page); break;
    case PageTheme: LockThemePage(page); break;
    default: LockRulePage(page, index); break;
  }
}

void StorePreferencePage(WindowHandle page, int index) {
  // After a revert the controls may still hold the rejected values, and storing them would undo
  // it.
  if (Prefs.PreferencesReverted) return;
  switch (index) {
    case PageGame: StoreGamePage(page); break;
    case PagePlayers: StorePlayersPage(page); break;
    case PageTheme: break;  // the theme's choices stay in the theme table until OK
    default: StoreRulePage(page, index); break;
  }
}

int PreferencePageCommand(WindowHandle page, int index, int id, int code) {
  switch (index) {
    case PageGame: return GamePageCommand(page, id, code);
    // The controls of this page need no action while they are edited; they are read when the page
    // is stored.
    case PagePlayers: return 0;
    case PageTheme: return ThemePageCommand(page, id, code);
    default: return RulePageCommand(page, index, id, code);
  }
}

int PreferencePageNotify(WindowHandle page, int index, const void* header) {
  if (index == PageTheme) return ThemePageNotify(page, header);
  if (index == PageScoring) return ScoringPageNotify(page, header);
  return 0;
}

void DrawPreferenceItem(WindowHandle page, int index, const void* item) {
  const auto* draw = static_cast<const OwnerDrawItem*>(item);
  if (!draw) return;
  if (index == PageTheme) {
    DrawThemePicture(page);
    return;
  }
  // Repaints are left out during an animation, which draws on the same buttons.
  if (index != PageGame || Prefs.PreviewRunning) return;
  const int id = draw->ControlId;
  // AnimateNone draws the still tile and leaves the frequency and delay fields unread.
  if (id == kFirstPreview) DrawAnimationPreview(page, u"B1", id, AnimateNone);
  else if (id == kFirstPreview + 1) DrawAnimationPreview(page, u"B2", id, AnimateNone);
  else if (id == kFirstPreview + 2) DrawAnimationPreview(page, TextView(Prefs.ThirdPreviewTile), id, AnimateNone);
}
