// The settings record and the rule set with their default values.
#include "engine/settings_record.h"

// Holds the program-wide settings record, resets it or a caller's record by assigning a freshly
// built one, and turns a player number into a pointer to that player's field.
SettingsRecord Settings;

void SetDefaultRules(RuleSet& rules) { rules = RuleSet{}; }

// The values come from the member initializers in the struct, so a new field needs its default
// only there. The nested Rules are replaced too, and names already filled in are emptied.
void SetDefaultSettings(SettingsRecord& settings) { settings = SettingsRecord{}; }
void SetDefaultSettings() { SetDefaultSettings(Settings); }

// The pointer leads into s itself, so writing through it changes the record; there is room for 12
// characters plus the NUL.
char16_t* PlayerNameSetting(SettingsRecord& s, int player) {
  switch (player) {
    case 0: return s.Player0Name;
    case 1: return s.Player1Name;
    case 2: return s.Player2Name;
    case 3: return s.Player3Name;
    default: return nullptr;
  }
}

int32_t* PlayerSkillSetting(SettingsRecord& s, int player) {
  switch (player) {
    case 0: return &s.Player0Skill;
    case 1: return &s.Player1Skill;
    case 2: return &s.Player2Skill;
    case 3: return &s.Player3Skill;
    default: return nullptr;
  }
}

// The per-player fields are separate members, not an array, hence the switch; check for null
// before dereferencing.
int32_t* PlayerScatterSetting(SettingsRecord& s, int player) {
  switch (player) {
    case 0: return &s.Player0Scatter;
    case 1: return &s.Player1Scatter;
    case 2: return &s.Player2Scatter;
    case 3: return &s.Player3Scatter;
    default: return nullptr;
  }
}
