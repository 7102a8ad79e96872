// The state records of controls, dialogs, property sheets and menu bars,
// kept by window handle. A procedure takes a shared reference at the start
// of its dispatch, so a window destroyed inside a handler (a sheet closed by
// its own apply notification) keeps its record until the handler returns.
#pragma once

#include <memory>

#include "platform/window.h"

// An opaque type tag per record type.
template <class T>
inline const void* ControlStateTag() {
  static const char tag = 0;
  return &tag;
}

void SetControlStateRecord(WindowHandle window, const void* tag, std::shared_ptr<void> record);
std::shared_ptr<void> FindControlStateRecord(WindowHandle window, const void* tag);
// Forgets the window's records (those who hold a reference keep theirs alive).
void DropControlState(WindowHandle window);
// Forgets every record (with ResetWindowSystem).
void DropAllControlStates();

template <class T>
std::shared_ptr<T> MakeControlState(WindowHandle window) {
  auto record = std::make_shared<T>();
  SetControlStateRecord(window, ControlStateTag<T>(), record);
  return record;
}
template <class T>
std::shared_ptr<T> ControlState(WindowHandle window) {
  return std::static_pointer_cast<T>(FindControlStateRecord(window, ControlStateTag<T>()));
}
