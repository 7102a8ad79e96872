// Fuzz target: the script reader of zqtool drive. Any text is read into
// commands or refused with one "FILE:LINE: message"; an accepted script has a
// line number in range for every command and points inside the 240 x 320
// screen for every tap, hold and drag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/zqtool/drive/drive_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DriveScript script;
  std::string error;
  if (!ParseDriveScript("fuzz.txt", text, &script, &error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) abort();
    return 0;
  }
  int lines = 1;
  for (char c : text) lines += c == '\n';
  auto onScreen = [](int x, int y) { return x >= 0 && x < 240 && y >= 0 && y < 320; };
  for (const DriveCommand& c : script.Commands) {
    if (c.Line < 1 || c.Line > lines) abort();
    const bool point = c.Op == DriveOp::Tap || c.Op == DriveOp::Double || c.Op == DriveOp::Hold || c.Op == DriveOp::Drag;
    if (point && !onScreen(c.Args[0], c.Args[1])) abort();
    if (c.Op == DriveOp::Drag && !onScreen(c.Args[2], c.Args[3])) abort();
  }
  return 0;
}
