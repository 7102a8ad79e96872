// The twenty limit hands and the pattern language of the five custom ones.
//
// A limit hand is paid at LimitPoints instead of item by item. Each has its
// switch in the rule string LimitHandEnabled; five are patterns whose texts
// come from the language module (strings 200, 201, 202, 204, 205) in the form
// name "/" token "/" token ..., matched group by group against a
// decomposition row (see TestCustomLimits in limit_hands.cpp).
#pragma once

#include <cstdint>
#include <string_view>

// Index of each switch in LimitHandEnabled.
enum LimitHandIndex : int {
  LimitThirteenOrphans = 0,
  LimitPattern1 = 1,
  LimitAllWinds = 2,
  LimitPattern2 = 3,
  LimitPattern3 = 4,
  LimitPattern4 = 5,
  LimitPattern5 = 6,
  LimitNineGates = 7,
  LimitHeavenly = 8,
  LimitEarthly = 9,
  LimitLastTile = 10,
  LimitReplacementTile = 11,
  LimitRobbingKong = 12,
  LimitAllGreen = 13,
  LimitFourKongs = 14,
  LimitSevenPairs = 15,   // enables seven pairs as a winning hand, not a limit
  LimitBambooGreen = 16,
  LimitCharacterRed = 17,
  LimitDotWhite = 18,
  LimitStraightHonours = 19,
  LimitHandSwitchCount = 20,
};

// LimitHandCode values written into a score sheet (0 none; 14 never written).
enum LimitHandCodeValue : int {
  CodeHeavenly = 1,
  CodeEarthly = 2,
  CodeThirteenOrphans = 3,
  CodeAllWinds = 4,
  CodePattern1 = 5,
  CodePattern3 = 6,
  CodePattern2 = 7,
  CodePattern4 = 8,
  CodeNineGates = 9,
  CodePattern5 = 10,
  CodeLastTile = 11,
  CodeReplacementTile = 12,
  CodeRobbingKong = 13,
  CodeAllGreen = 15,
  CodeFourKongs = 16,
  CodeBambooGreen = 17,
  CodeCharacterRed = 18,
  CodeDotWhite = 19,
  CodeStraightHonours = 20,
};

constexpr int CustomLimitPatternCount = 5;
constexpr int CustomLimitPatternChars = 60;   // a text is cut to 59 characters

// The five pattern texts; loaded at start-up from the language module.
extern char16_t CustomLimitPatterns[CustomLimitPatternCount][CustomLimitPatternChars];

// Loads the five patterns from strings 200, 201, 202, 204, 205.
void LoadCustomLimitPatterns();
// Sets one pattern text (cut to 59 characters); for tests and tools.
void SetCustomLimitPattern(int slot, std::u16string_view text);

// 1 when switch index of the current rules is "1".
bool LimitHandSwitchOn(int index);

// Row tests (one decomposition row of the hand test).
int TestAllWinds(std::u16string_view row);
int TestCustomLimits(std::u16string_view row);     // code, or -1
int TestSuitAndDragon(std::u16string_view row, char16_t suit, std::u16string_view dragon, int switchIndex);
int TestStraightWithHonours(std::u16string_view row);
int TestFourKongs(std::u16string_view row);

// Pattern searches: 1-based character position of the group, or 0.
int FindTerminalSet(std::u16string_view row, char16_t letter, bool caseSensitive);
int FindHonourSet(std::u16string_view row, char16_t letter, bool caseSensitive);
