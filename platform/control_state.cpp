// The table of state records by window handle (platform/control_state.h).
#include "platform/control_state.h"

#include <map>
#include <utility>

namespace {

// One record per window and record type (a property sheet is a dialog too).
using StateKey = std::pair<WindowHandle, const void*>;

std::map<StateKey, std::shared_ptr<void>>& States() {
  static std::map<StateKey, std::shared_ptr<void>> states;
  return states;
}

// Handles are never reused, so records of windows that died without a
// destroy message reaching their class (a reset) are only memory: drop them
// now and then.
void PurgeDeadStates() {
  auto& states = States();
  for (auto it = states.begin(); it != states.end();) {
    if (!IsWindowAlive(it->first.first))
      it = states.erase(it);
    else
      ++it;
  }
}

}  // namespace

void SetControlStateRecord(WindowHandle window, const void* tag, std::shared_ptr<void> record) {
  auto& states = States();
  if (states.size() % 64 == 63) PurgeDeadStates();
  states[StateKey{window, tag}] = std::move(record);
}

std::shared_ptr<void> FindControlStateRecord(WindowHandle window, const void* tag) {
  auto& states = States();
  auto it = states.find(StateKey{window, tag});
  return it == states.end() ? nullptr : it->second;
}

void DropControlState(WindowHandle window) {
  auto& states = States();
  states.erase(states.lower_bound(StateKey{window, nullptr}), states.lower_bound(StateKey{window + 1, nullptr}));
}

void DropAllControlStates() { States().clear(); }
