// The three rule pages of the preferences sheet: tiles and claims (page 2),
// points and payment (3), scoring (4). Each shows the selected preset's
// record, or the current rules when they are custom or the user preset was
// found edited; built-in presets are read-only, and during a game every
// rule page shows the game's rules read-only and stores nothing. Leaving a
// page stores it into Settings.Rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window.h"

struct PresetRecord;

// The states of a doubles row (its item value).
enum DoubleRowState : int {
  DoubleOff = 0,
  DoubleOn = 1,
  DoubleNotApplicable = 2,
  DoubleFixedThree = 3,  // fixed values of pay mode 2
  DoubleFixedSix = 4,
};
constexpr int kAcceptedHandsList = 1403;
constexpr int kDoublesList = 1405;

void ShowPresetOnPage(WindowHandle page, int index, int preset);
void ShowRulesOnPage(WindowHandle page, int index);
void InitRulePage(WindowHandle page, int index);
void LockRulePage(WindowHandle page, int index);
void StoreRulePage(WindowHandle page, int index);
int RulePageCommand(WindowHandle page, int index, int id, int code);
// The scoring page's list notifications (text requests, double taps).
int ScoringPageNotify(WindowHandle page, const void* header);

void SetDoubleRowState(WindowHandle list, int row, int state);
void ToggleDoubleRow(WindowHandle list);
// The value unit of string 2014 (from its second character) or 2015 (from
// its third), up to the first ")", formatted with the number.
void DoubleValueUnit(uint32_t text, int skip, int number, char16_t* out, size_t cap);
// The payment combo's item for a record's modes string: 0, 1 or 2.
int PayModeOfRecord(const PresetRecord& record);
