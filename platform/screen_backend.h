// The backends behind the screen: a table of operations each backend fills
// in (platform/backend_sdl.cpp, platform/backend_headless.cpp). Not for use
// outside platform/.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "platform/surface.h"

struct ScreenBackendOps {
  ScreenBackendKind Kind = BackendNone;
  bool (*Open)(int scale, std::string* error) = nullptr;
  void (*Close)() = nullptr;
  void (*Present)(const Surface& screen) = nullptr;
  void (*Poll)() = nullptr;
  bool (*Wait)(bool haveTimer, uint32_t deadline, bool nested) = nullptr;
  void (*Raise)() = nullptr;
  bool (*SetScale)(int scale) = nullptr;
};

const ScreenBackendOps* SdlBackendOps();
const ScreenBackendOps* HeadlessBackendOps();
// How a loop waits with no backend started: on the virtual clock like the
// headless backend, else by sleeping.
bool WaitWithoutBackend(bool haveTimer, uint32_t deadline, bool nested);
