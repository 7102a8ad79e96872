// TEMPORARY weak defaults of the engine operations declared in
// engine/engine_hooks.h. The owning module's strong definition replaces each
// one at link time; remove a line here once its owner has landed.
#include "engine/engine_hooks.h"

#include "engine/game_state.h"

#define ZQ_WEAK_DEFAULT __attribute__((weak))

ZQ_WEAK_DEFAULT void DeclareReadyFor(int seat) {
  if (seat >= 0 && seat < kSeatCount) PlayerRecords[seat].DeclaredReady = 1;
}
ZQ_WEAK_DEFAULT void SetAsideDealtBonusTiles(int) {}
ZQ_WEAK_DEFAULT void SetAsideDrawnBonusTile(int, char16_t*) {}
