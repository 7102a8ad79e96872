// zanquil: the game. The screen options (--headless, --scale N) are taken
// from the command line; what remains is the program's command line, such
// as the path of a saved game to open.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/screen.h"
#include "platform/text.h"
#include "shell/entry.h"

namespace {

constexpr char kUsage[] =
    "Usage: zanquil [OPTION]... [SAVED-GAME]\n"
    "Zanquil Mah Jong: mah-jong for four players, you and three computer players.\n"
    "\n"
    "  SAVED-GAME   a saved game (.ZQ) to open after the start\n"
    "  --scale N    show the 240x320 screen N times its size (1 to 8, default 2)\n"
    "  --headless   run without a display, on a virtual clock (for tests)\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Keys: arrows, Home and End move; Enter, Space or keypad Enter act;\n"
    "F9 to F12 are the four hardware buttons; F1 asks for help; Ctrl+Q quits.\n"
    "Games and settings are kept in $ZANQUIL_ROOT, else $XDG_DATA_HOME/zanquil.\n";

constexpr char kVersion[] = "Zanquil Mah Jong 1.0\n";

// --help and --version answer and end the program; any other word that
// starts with "--" is an option this program does not have. 0 when the
// program should go on, else the exit status plus one.
int AnswerInfoOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 1;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs(kVersion, stdout);
      return 1;
    }
    if (std::strncmp(argv[i], "--", 2) == 0) {
      std::fprintf(stderr, "zanquil: unknown option %s\n", argv[i]);
      std::fputs(kUsage, stderr);
      return 3;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ScreenOptions options;
  std::string error;
  if (!ParseScreenOptions(&argc, argv, &options, &error)) {
    std::fprintf(stderr, "zanquil: %s\n", error.c_str());
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (const int answered = AnswerInfoOptions(argc, argv)) return answered - 1;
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
