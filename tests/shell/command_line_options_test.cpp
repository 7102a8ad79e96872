// The program's own options: --help and --version answer on one short screen
// and exit 0; an option the program does not have prints the help and exits
// 2, and never starts a game or a window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
  std::string Out;
  int Status = -1;
};

ProgramRun RunZanquil(const std::string& args) {
  const std::string cmd = std::string(ZQ_BIN_DIR) + "/zanquil " + args + " 2>&1 </dev/null";
  ProgramRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.Out.append(buf, n);
  const int status = pclose(p);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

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
    const ProgramRun r = RunZanquil(c.Args);
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_NE(r.Out.find(c.Shows), std::string::npos) << r.Out;
    EXPECT_LE(Lines(r.Out), 24) << "more than one screen";
  }
}
