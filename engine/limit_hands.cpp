// Limit hands (being built: the entry points exist so callers compile).
#include "engine/limit_hands.h"

char16_t CustomLimitPatterns[CustomLimitPatternCount][CustomLimitPatternChars];

void LoadCustomLimitPatterns() {}
void SetCustomLimitPattern(int, std::u16string_view) {}
bool LimitHandSwitchOn(int) { return false; }
int TestAllWinds(std::u16string_view) { return 0; }
int TestCustomLimits(std::u16string_view) { return -1; }
int TestSuitAndDragon(std::u16string_view, char16_t, std::u16string_view, int) { return 0; }
int TestStraightWithHonours(std::u16string_view) { return 0; }
int TestFourKongs(std::u16string_view) { return 0; }
int FindTerminalSet(std::u16string_view, char16_t, bool) { return 0; }
int FindHonourSet(std::u16string_view, char16_t, bool) { return 0; }
