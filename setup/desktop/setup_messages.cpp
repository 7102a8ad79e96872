// The program's message boxes: the platform's system message box on a screen
// started when the first box is needed.
#include <cstdio>
#include <string>

#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "setup/desktop/desktop_setup.h"

namespace {

enum ScreenState { ScreenNotTried, ScreenStarted, ScreenMissing };
ScreenState Screen = ScreenNotTried;

void StartMessageScreen() {
  ScreenOptions options;
  std::string error;
  char name[] = "zqppc";
  char* args[] = {name, nullptr};
  int count = 1;  // the command line is the program's own: only the environment chooses the screen
  if (ParseScreenOptions(&count, args, &options, &error) && StartScreen(options, &error)) {
    Screen = ScreenStarted;
  } else {
    Screen = ScreenMissing;
    std::fprintf(stderr, "zqppc: %s\n", error.c_str());
  }
}

}  // namespace

int SetupMessage(std::u16string_view text, std::u16string_view caption, uint32_t flags) {
  if (Screen == ScreenNotTried) StartMessageScreen();
  if (Screen == ScreenStarted && (!IsHeadlessScreen() || MessageBoxScriptActive())) {
    return ShowMessageBox(kNoWindow, text, caption, flags);
  }
  std::fprintf(stderr, "%s\n\n%s\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
  return MessageBoxFallbackAnswer(flags);
}

void EndSetupMessages() {
  if (Screen == ScreenStarted) StopScreen();
  Screen = ScreenNotTried;
}
