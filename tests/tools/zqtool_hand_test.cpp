// zqtool hand: the exact output lines that checks outside the tests rely on,
// the ready test with its waits, and a clear error with exit status 2 for a
// hand of the wrong size, unknown codes and malformed sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/run_zqtool.h"

namespace {

using HandRun = ZqtoolRun;
HandRun RunHand(const std::string& args) { return RunZqtoolCommand("hand " + args, true); }

TEST(ZqtoolHand, PrintsRowsAndTheScoreSheet) {
  HandRun r = RunHand("--concealed B2B3B4C3C4C5D4D5D6D6D7D8B5 --tile B5 --self-drawn");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "result: 1\n"
            "row: CB2TB5CC3CD4CD6\n"
            "limit: 0\n"
            "items: 0=20\n"
            "doubles: 0=1 2=1\n"
            "base: 20\n"
            "doubled: 80\n"
            "rounded: 80\n"
            "total: 80\n");
}

TEST(ZqtoolHand, ClaimedTileExposedSetsSeatAndPrevailingWind) {
  HandRun r = RunHand("--concealed WSWSWSB2B3B4D3D4LRLR --exposed cC5 --tile D5 --discard --seat South "
                      "--prevailing South");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "result: 1\n"
            "row: CB2cD3TLRPWScC5\n"
            "limit: 0\n"
            "items: 0=20 4=2 12=8\n"
            "doubles: 12=1 13=1\n"
            "base: 30\n"
            "doubled: 120\n"
            "rounded: 120\n"
            "total: 120\n");
}

TEST(ZqtoolHand, LimitHandsAndIncompleteHands) {
  HandRun r = RunHand("--concealed B1B9C1C9D1D9LGLRLWWEWSWWWZ --tile WE --self-drawn");
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out.substr(0, 19), "result: 1\nlimit: 3\n");
  r = RunHand("--concealed B1B9C1C9D1D9LGLRLWWEWSWWWZ --tile B5 --self-drawn");
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out.substr(0, 19), "result: 0\nlimit: 0\n");
}

TEST(ZqtoolHand, ReadyAndWaits) {
  HandRun r = RunHand("--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile ZZ --ready --self-drawn");
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "ready: 1\nwaits: D6 D9\n");
  r = RunHand("--concealed B2B3B4C5C6C7D3D4D5D7D8WEWS --tile ZZ --ready --discard");
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "ready: 0\nwaits: \n");
  // Preset 6 allows chows only from the seat before: the discard comes from there.
  r = RunHand("--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile ZZ --ready --discard --preset 6");
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "ready: 1\nwaits: D6 D9\n");
}

TEST(ZqtoolHand, BadInputIsRefused) {
  const char* bad[] = {
      "--concealed B2B3B4 --tile B5 --self-drawn",                              // wrong size
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WEXX --tile D6 --self-drawn",          // unknown code
      "--concealed B2B3B4C5C6C7D3D4D5D7 --exposed q B1 --tile D6 --self-drawn",  // malformed set
      "--concealed B2B3B4C5C6C7D3D4D5D7 --exposed pB1,cB9 --tile D6 --self-drawn",
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile D6",                       // no mode
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile D6 --discard --self-drawn",
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile ZZ --self-drawn",          // ZZ without --ready
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile D6 --self-drawn --seat Up",
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WEWE --tile D6 --self-drawn --preset 9",
      "--concealed B5B5B5B5C6C7D3D4D5D7D8WEWE --tile B5 --self-drawn",          // a fifth B5
      "--concealed B2B3B4C5C6C7D3D4D5D7D8WE --tile D6 --self-drawn",             // odd code length
  };
  for (const char* args : bad) {
    HandRun r = RunHand(args);
    EXPECT_EQ(r.Status, 2) << args;
    EXPECT_EQ(r.Out, "") << args;
    EXPECT_NE(r.Err.find("zqtool hand: "), std::string::npos) << args;
  }
}

}  // namespace
