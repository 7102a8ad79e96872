// The limit-hands dialog: the twenty hands with their marks, the focused
// hand's name and tiles, and the marks turned into the rule string on OK.
#include "dialogs/limit_hands_dialog.h"

#include "engine/ui_text.h"
#include "platform/text.h"

LimitHandsState LimitHands;

namespace {
constexpr uint32_t kLimitHandNameText = 206;
constexpr uint32_t kSevenPairsAlternative = 319;
constexpr uint32_t kLimitHandTilesText = 2300;
constexpr int kSevenPairs = 15;
}  // namespace

void LoadLimitHandTexts(int payToWinnerOnly) {
  for (int i = 0; i < kLimitHandCount; ++i) {
    uint32_t name = kLimitHandNameText + static_cast<uint32_t>(i);
    if (i == kSevenPairs && payToWinnerOnly == 1) name = kSevenPairsAlternative;
    LoadUiString(name, LimitHands.Names[i]);
    LoadUiString(kLimitHandTilesText + static_cast<uint32_t>(i), LimitHands.Tiles[i]);
  }
}

int LimitHandMark(const char16_t* enabled, int i) {
  if (!enabled || i < 0 || i >= kLimitHandCount) return 0;
  // The string may be shorter than twenty characters: the rest counts as off.
  for (int k = 0; k < i; ++k) {
    if (enabled[k] == 0) return 0;
  }
  return enabled[i] == u'1' ? 1 : 0;
}

void BuildLimitHandString(const int (&marks)[kLimitHandCount], char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  size_t n = 0;
  for (int i = 0; i < kLimitHandCount && n + 1 < cap; ++i) out[n++] = marks[i] ? u'1' : u'0';
  out[n] = 0;
}

const char16_t* ShownLimitHandName() {
  const int i = LimitHands.ShownLimitHand;
  return i >= 0 && i < kLimitHandCount ? LimitHands.Names[i] : u"";
}
