// The new-game dialog (template 76 of the language module): before a game
// starts the player confirms the name he plays under, chosen from the names
// found in the statistics files, and the rule preset, chosen from the preset
// file. OK applies the preset to the current rules when it differs, stores
// the settings and starts the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"
#include "storage/presets.h"

// Controls of template 76.
enum NewGameControl : int {
  NewGamePresetList = 1431,  // drop-down list: item value = the preset's index
  NewGameNameCombo = 1432,   // drop-down combo with an edit field, 12 characters
  NewGameNotStoredNote = 1433,
  NewGameHeading = 1434,     // bold, in the highlight colour
};

constexpr int kNewGameTemplate = 76;
constexpr int kPlayerNameChars = 12;

// --- the name list ----------------------------------------------------------------------
// The names of "Stats\ZQ*.DAT" (AppPath) without the computer players' ("[AI]"
// in the name), each once (compared without regard to case), sorted without
// regard to case. Unreadable files and short records add nothing.
std::vector<std::u16string> CollectStatisticsNames();
// The items of the name combo: the collected names, and player 0's current
// name when it is not among them (in its sorted place); *selected is its index.
std::vector<std::u16string> PlayerNameChoices(std::u16string_view playerName, int* selected);

// --- the preset list ---------------------------------------------------------------------
struct PresetChoice {
  char16_t Name[kPresetNameCap] = {};
  int Preset = 0;  // the preset's index in the file (Settings.RulePreset for custom rules)
};
struct PresetChoiceList {
  std::vector<PresetChoice> Items;
  int Selected = -1;   // index of the item whose preset is Settings.RulePreset
  int NotStored = 0;   // the current rules are not a stored preset
};
// The items of the preset list from "ZANQUI.CFG": every whole record (the
// built-ins named by texts 620-627), then text 325 for the current rules
// when Settings.RulePreset lies beyond the file. A missing file, or one of
// fewer than eight records, is written anew with the built-ins; an
// unreadable one is deleted and written anew once. When no file can be had
// the list holds text 325 alone.
PresetChoiceList ReadPresetChoices();

// Applies preset p to the current rules (nothing when p is Settings.RulePreset)
// and stores the settings; 1 on success, 0 after message 1046 when the
// record cannot be read (the rules are then unchanged). *tilesChanged tells
// whether UseExtendedTiles changed (the compass panel then changes size).
int ApplyPresetChoice(int p, int* tilesChanged);

// --- the dialog --------------------------------------------------------------------------
// Runs the dialog; starts a new game when it was accepted.
void ShowNewGameDialog();
// The two halves of ShowNewGameDialog around its message loop: the dialog
// made over the main window with the OK and Cancel bar (0 when the template
// is missing), and the bar and the window in front given back; 1 when the
// game is to start.
WindowHandle OpenNewGameDialog();
int CloseNewGameDialog(WindowHandle before);
intptr_t NewGameDlgProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The selected preset applied (1) or refused (0) by the open dialog.
int AcceptPresetChoice();
// The Enter-key path: accept, take the name, close.
void AcceptNewGameDialog();
