// The table of state records by window handle (platform/control_state.h).
#include "platform/control_state.h"

#include <unordered_map>

namespace {

struct StateEntry {
  const void* Tag = nullptr;
  std::shared_ptr<void> Record;
};

std::unordered_map<WindowHandle, StateEntry>& States() {
  static std::unordered_map<WindowHandle, StateEntry> states;
  return states;
}

// Handles are never reused, so records of windows that died without a
// destroy message reaching their class (a reset) are only memory: drop them
// now and then.
void PurgeDeadStates() {
  auto& states = States();
  for (auto it = states.begin(); it != states.end();) {
    if (!IsWindowAlive(it->first))
      it = states.erase(it);
    else
      ++it;
  }
}

}  // namespace

void SetControlStateRecord(WindowHandle window, const void* tag, std::shared_ptr<void> record) {
  auto& states = States();
  if (states.size() % 64 == 63) PurgeDeadStates();
  states[window] = StateEntry{tag, std::move(record)};
}

std::shared_ptr<void> FindControlStateRecord(WindowHandle window, const void* tag) {
  auto& states = States();
  auto it = states.find(window);
  if (it == states.end() || it->second.Tag != tag) return nullptr;
  return it->second.Record;
}

void DropControlState(WindowHandle window) { States().erase(window); }

void DropAllControlStates() { States().clear(); }
