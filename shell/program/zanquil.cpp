// zanquil: the game. The screen options (--headless, --scale N) are taken
// from the command line; what remains is the program's command line, such
// as the path of a saved game to open.
#include <cstdio>
#include <string>

#include "platform/screen.h"
#include "platform/text.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  ScreenOptions options;
  std::string error;
  if (!ParseScreenOptions(&argc, argv, &options, &error)) {
    std::fprintf(stderr, "zanquil: %s\n", error.c_str());
    return 2;
  }
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  if (!StartScreen(options, &error)) {
    std::fprintf(stderr, "zanquil: %s\n", error.c_str());
    return 1;
  }
  const int code = ZanquilMain(Utf8ToUtf16(commandLine));
  StopScreen();
  return code;
}
