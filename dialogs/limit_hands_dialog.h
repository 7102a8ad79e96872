// The limit-hands dialog (template 214 of the language module): the twenty
// limit hands with an on/off mark each, the name and tiles of the hand in
// focus, and, when allowed, double taps that switch hands on and off. OK
// rewrites the rule string LimitHandEnabled from the marks. The rule pages
// open it for the preset they show; it edits only a user's own preset and
// only while no game is in progress.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/rules.h"
#include "platform/window.h"

enum LimitHandsControl : int {
  LimitHandsList = 2323,
  LimitHandsName = 2324,
  LimitHandsEditNote = 0xFFFF,  // shown only while the dialog may edit
};
constexpr int kLimitHandsTemplate = 214;
constexpr size_t kLimitHandNameCap = 200;
constexpr size_t kLimitHandTilesCap = 50;

struct LimitHandsState {
  char16_t Names[kLimitHandCount][kLimitHandNameCap] = {};
  char16_t Tiles[kLimitHandCount][kLimitHandTilesCap] = {};
  int Editable = 0;
  int ShownLimitHand = 0;  // the focused row, -1 none
  WindowHandle Window = kNoWindow;
  int SipWasShown = 0;
};
extern LimitHandsState LimitHands;

// Loads the names (texts 206-225; under PayToWinnerOnly 1 hand 15 is text
// 319) and the tile strings (texts 2300-2319).
void LoadLimitHandTexts(int payToWinnerOnly);
// The mark of row i (1 on) for the rule string: on when its character is "1".
int LimitHandMark(const char16_t* enabled, int i);
// The rule string from the twenty marks, "1" for on, "0" for off.
void BuildLimitHandString(const int (&marks)[kLimitHandCount], char16_t* out, size_t cap);
// The name of the shown hand ("" for -1 or a row outside 0-19).
const char16_t* ShownLimitHandName();

void ShowLimitHandsDialog(WindowHandle parent, int editable);
// The dialog made over its parent, as ShowLimitHandsDialog makes it before
// its message loop (0 when the template is missing). It edits only when
// `editable` is set and no game is in progress.
WindowHandle OpenLimitHandsDialog(WindowHandle parent, int editable);
intptr_t LimitHandsDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
