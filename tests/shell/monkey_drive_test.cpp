// zqtool drive --monkey: its command line, its closing figures, and a seed
// that repeats its run input for input (so a reported seed and step can be
// followed again).
#include <string>

#include "tests/support/run_zqtool.h"
#include "tests/support/temp_root.h"

namespace {

class MonkeyDriveTest : public TempRootTest {};

// The figures that the run itself decides (not the timings).
std::string Figures(const std::string& out) {
  const size_t at = out.find("monkey: seed=");
  if (at == std::string::npos) return "";
  const size_t end = out.find(" ms_per_game=", at);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST_F(MonkeyDriveTest, BadCommandLinesAreRefused) {
  for (const char* args : {"--monkey 0 --seed 1", "--monkey 3", "--monkey x --seed 1", "--monkey 2 --seed 1 script.txt",
                           "--monkey --seed 1"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunZqtoolCommand(std::string("drive ") + args).Status, 2);
  }
}

TEST_F(MonkeyDriveTest, AShortSoakReportsItsFiguresAndRepeatsForItsSeed) {
  const ZqtoolRun first = RunZqtoolCommand("drive --root " + Root + "/a --monkey 3 --seed 19");
  ASSERT_EQ(first.Status, 0) << first.Out;
  const std::string figures = Figures(first.Out);
  EXPECT_EQ(figures.rfind("monkey: seed=19 games=3 hands=", 0), 0u) << first.Out;
  EXPECT_NE(figures.find(" violations=0"), std::string::npos) << first.Out;
  EXPECT_NE(first.Out.find("monkey: dialogs met by template id"), std::string::npos) << first.Out;
  // Memory after the first and the last game, read by the figures script.
  EXPECT_NE(first.Out.find("monkey: resident_kb after game 1="), std::string::npos) << first.Out;
  EXPECT_NE(first.Out.find("monkey: heap_kb after game 1="), std::string::npos) << first.Out;
  const ZqtoolRun again = RunZqtoolCommand("drive --root " + Root + "/b --monkey 3 --seed 19");
  ASSERT_EQ(again.Status, 0) << again.Out;
  EXPECT_EQ(Figures(again.Out), figures);
}

}  // namespace
