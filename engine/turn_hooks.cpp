// Weak defaults of the operations declared in turn_hooks.h; each is replaced
// by the strong definition of the module that owns it.
#include "engine/turn_hooks.h"

#include "engine/game_state.h"

#define ZQ_WEAK __attribute__((weak))

ZQ_WEAK int CheckSacredDiscard(int, std::u16string_view) { return 0; }
ZQ_WEAK int CheckMissedDiscard(std::u16string_view) { return 1; }
ZQ_WEAK void CheckHumanMissedWin(std::u16string_view, int) {}
ZQ_WEAK void DeclaredReadyPenalty() {
  if (!PlayerRecords[0].DeclaredReady) return;
  PlayerRecords[0].DeclaredReady = 0;
  PlayerRecords[0].Penalty += 100;
  Game.ReadyStakePool -= 100;
}
ZQ_WEAK void CheckFeedingOneSuit(std::u16string_view, int, int) {}
ZQ_WEAK void CheckFreshTile(std::u16string_view, int, int) {}
ZQ_WEAK void SetAsideHandBonusTiles(int) {}
ZQ_WEAK int ComputerPromoteFromHand(int, char16_t*) { return 0; }
ZQ_WEAK int ComputerConcealedKong(int) { return 0; }
ZQ_WEAK int ComputerPromoteDrawn(int, char16_t*) { return 0; }
ZQ_WEAK int ComputerKongWithDrawn(int, char16_t*) { return 0; }
ZQ_WEAK void HumanFalseMahjong() { Game.FalseMahjongEnded = 1; }
