// Weak defaults of the operations declared in turn_hooks.h; each is replaced
// by the strong definition of the module that owns it.
#include "engine/turn_hooks.h"

#include "engine/game_state.h"

#define ZQ_WEAK __attribute__((weak))

ZQ_WEAK void CheckHumanMissedWin(std::u16string_view, int) {}
ZQ_WEAK int ComputerPromoteFromHand(int, char16_t*) { return 0; }
ZQ_WEAK int ComputerConcealedKong(int) { return 0; }
ZQ_WEAK int ComputerPromoteDrawn(int, char16_t*) { return 0; }
ZQ_WEAK int ComputerKongWithDrawn(int, char16_t*) { return 0; }
ZQ_WEAK void HumanFalseMahjong() { Game.FalseMahjongEnded = 1; }
