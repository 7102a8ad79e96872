// The program's own options: --help and --version answer on one short screen
// and exit 0; an option the program does not have prints the help and exits
// 2, and never starts a game or a window.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_zqtool.h"

namespace {

int Lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace

TEST(CommandLineOptions, HelpVersionAndUnknownOptions) {
  struct Case {
    const char* Args;
    int Status;
    const char* Shows;
  } cases[] = {
      {"--help", 0, "Usage: zanquil"},
      {"-h", 0, "Usage: zanquil"},
      {"--version", 0, "Zanquil Mah Jong 1.0"},
      {"--headless --version", 0, "Zanquil Mah Jong 1.0"},
      {"--bogus", 2, "unknown option --bogus"},
      {"--headless --frobnicate game.zq", 2, "Usage: zanquil"},
      {"--scale 99", 2, "Usage: zanquil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    const ZqtoolRun r = RunBuiltProgram("zanquil", std::string(c.Args) + " </dev/null", true);
    EXPECT_EQ(r.Status, c.Status);
    const std::string shown = r.Out + r.Err;
    EXPECT_NE(shown.find(c.Shows), std::string::npos) << shown;
    EXPECT_LE(Lines(shown), 24) << "more than one screen";
  }
}
