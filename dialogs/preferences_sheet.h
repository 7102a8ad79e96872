// The preferences sheet: six pages (the game with the rule presets, the
// players, three pages of rules, the theme with its sounds) on the
// platform's property sheet. Values edited on a page reach Settings when the
// page is left; they reach the registry, the preset file and the theme
// records only when the player confirms the sheet (or, for presets, chooses
// Save, Rename or Delete from the Preset popup). Cancel reloads Settings
// from the registry.
//
// The sheet's state lives in `Prefs` while it is open; the preset table and
// the preset selection are storage's (storage/presets.h), the theme table
// the theme records' (storage/themes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/menu.h"
#include "platform/window.h"

struct Font;
struct DrawContext;

// --- the pages ---------------------------------------------------------------------------
enum PreferencePageIndex : int {
  PageGame = 0,
  PagePlayers = 1,
  PageTilesClaims = 2,
  PagePointsPayment = 3,
  PageScoring = 4,
  PageTheme = 5,
  kPreferencePageCount = 6,
};
struct PreferencePageInfo {
  uint32_t Template;  // in the language module
  uint32_t Title;     // UI string
  const char16_t* HelpAnchor;
};
extern const PreferencePageInfo kPreferencePages[kPreferencePageCount];

constexpr uint32_t kSheetCaptionText = 615;
constexpr int kEnterHotKey = 500;
constexpr size_t kPageTitleCap = 20;
constexpr size_t kDoubleValueCap = 30;
constexpr int kDoubleRowCount = 5;
constexpr size_t kSoundFolderCap = 260;
constexpr size_t kPreviewTileCap = 5;

// The Preset popup's items.
enum PresetMenuItem : int { PresetSaveItem = 151, PresetRenameItem = 152, PresetDeleteItem = 153 };

struct PreferencesState {
  WindowHandle PreferencePageWindows[kPreferencePageCount] = {};
  int CurrentPageIndex = 0;
  int RulesCustomAtOpen = 0;
  int PresetEdited = 0;
  int PreferencesApplied = 0;
  int CustomSaveAsked = 0;
  int ApplyRefused = 0;
  int PreferencesReverted = 0;
  int ShowDiscardedAtOpen = 0;
  int ExtendedTilesAtOpen = 0;
  int EnterHotKeyRegistered = 0;
  int FillingControls = 0;
  int PreviewRunning = 0;
  MenuHandle PresetMenu = kNoMenu;       // the popup itself ("Preset")
  Font* SheetBoldFont = nullptr;
  int SelectedTheme = 0;
  char16_t SoundFolder[kSoundFolderCap] = {};
  char16_t ThirdPreviewTile[kPreviewTileCap] = u"B3";
  // Column 0 the doubles' names, column 1 their value texts.
  char16_t DoubleRows[kDoubleRowCount][2][kDoubleValueCap + 1] = {};
  int DoubleRowsFilled = 0;
};
extern PreferencesState Prefs;
extern WindowHandle PreferencesSheetWindow;

// --- the sheet (dialogs/preferences_sheet.cpp) ----------------------------------------------
// Runs the sheet from preparation to clean-up: returns when it is gone or the
// program is stopping.
void ShowPreferences();
// Its two halves, for the tests that drive an open sheet: the opening (0
// when the sheet did not open), and the clean-up after the sheet is gone.
WindowHandle OpenPreferences();
void FinishPreferences();
int PreparePreferences(WindowHandle parent);
WindowHandle CreatePreferenceSheet(WindowHandle parent);
int PreferenceSheetCallback(WindowHandle sheet, int event, intptr_t data);
intptr_t PreferencePageProc(WindowHandle page, uint32_t message, uintptr_t wParam, intptr_t lParam);
int ValidatePreferencePage(WindowHandle page, int index);
void ApplyPreferences(WindowHandle page);
void RevertPreferences();
int CreateDialogMemoryDC();
void FreeDialogMemoryDC();
// The sheet window that owns the pages' message boxes (the page itself when
// it is not in a sheet).
WindowHandle SheetOfPage(WindowHandle page);

// --- the preset popup and combo (dialogs/preference_pages.cpp) --------------------------------
void BuildPresetMenu();
void SetPresetMenuSaveText(MenuHandle menu, uint32_t text);
// The item states for the current selection: custom, built-in or user preset.
void SetPresetMenuStates();
void FillPreferencePresetCombo(WindowHandle page);
// The Preset popup's commands, and the combo's confirmed selection.
void RunPresetMenuItem(WindowHandle page, int item);
void SelectPresetFromCombo(WindowHandle page, int item);

// --- the pages' services ---------------------------------------------------------------------
void InitPreferencePage(WindowHandle page, int index);
void LockPreferencePage(WindowHandle page, int index);
void StorePreferencePage(WindowHandle page, int index);
// The commands and notifications of a page; 1 when handled.
int PreferencePageCommand(WindowHandle page, int index, int id, int code);
int PreferencePageNotify(WindowHandle page, int index, const void* header);
// The owner-drawn previews and theme picture.
void DrawPreferenceItem(WindowHandle page, int index, const void* item);
// Plays (or, for kind 0, draws still) a preview tile ("B1", "B2", "B3",
// "BACK") in control `control` with the animation kind and the page's
// frequency and delay.
void DrawAnimationPreview(WindowHandle page, std::u16string_view tile, int control, int kind);

// Check boxes read as checked only for state 1.
int GetDlgCheck(WindowHandle page, int id);
void SetDlgCheck(WindowHandle page, int id, int value);
// A combo box's choice is confirmed: the end of a selection in its list, or
// a change made with the keys while the list is closed.
int IsComboChoiceConfirmed(WindowHandle page, int id, int code);
// Enables or disables a control of the page.
void EnableDlgItem(WindowHandle page, int id, int enable);

// 1 while a game is in progress (the players and rules cannot change then).
int GameIsInProgress();
