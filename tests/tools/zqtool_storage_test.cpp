// zqtool settings and zqtool presets: the output formats that checks outside
// the tests rely on, run on a fresh device root.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ZqtoolStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zqtool-root-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Root = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(Root); }
  // Runs zqtool in the root; returns stdout lines and sets *status.
  std::vector<std::string> Run(const std::string& args, int* status) {
    std::string cmd = "ZANQUIL_ROOT='" + Root + "' " + std::string(ZQ_BIN_DIR) + "/zqtool " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  std::string Root;
};

TEST_F(ZqtoolStorage, SettingsOnAFreshRootPrintsTheDefaults) {
  int status = -1;
  std::vector<std::string> lines = Run("settings", &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 79u);
  EXPECT_EQ(lines[0], "LastLang: ENG");
  EXPECT_EQ(lines[1], "DelayTime: 5000");
  EXPECT_EQ(lines[9], "AppButtons: 0 0 0 0");
  EXPECT_EQ(lines[12], "RulePreset: 3");
  EXPECT_EQ(lines[60], "HiScoreFile: ZQHS03");
  EXPECT_EQ(lines[78], "LastTheme: Zanquil");
  // The second run reads what the first wrote.
  EXPECT_EQ(Run("settings", &status), lines);
  // A damaged hive is set aside and the defaults come back.
  std::ofstream(Root + "/.registry/HKCU.txt") << "garbage\n";
  EXPECT_EQ(Run("settings", &status), lines);
  EXPECT_TRUE(std::filesystem::exists(Root + "/.registry/HKCU.txt.bad"));
  EXPECT_EQ(Run("settings extra", &status).size(), 0u);
  EXPECT_EQ(status, 2);
}

TEST_F(ZqtoolStorage, PresetsPrintsEveryRecordsDecodedRules) {
  int status = -1;
  std::vector<std::string> lines = Run("presets", &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 8u * 41);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(lines[k * 41].rfind("preset " + std::to_string(k) + ": ", 0), 0u) << lines[k * 41];
    EXPECT_EQ(lines[k * 41 + 1], "  UseExtendedTiles: " + std::string(k == 0 || k == 2 || k == 7 ? "1" : "0"));
  }
  EXPECT_EQ(lines[7 * 41 + 17], "  PayToWinnerOnly: 2");
  EXPECT_EQ(std::filesystem::file_size(Root + "/Program Files/Zanquil/ZANQUI.CFG"), 2032u);
}

}  // namespace
