// zqtool scores: the three sections of a preset's score files under the
// device root, "(empty)" for missing files, and bad arguments.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs zqtool scores on a temporary device root and compares its status and text with score files
// built by hand. The fixture makes a fresh root for each test and removes it afterwards; RunScores
// passes it in the environment and collects the output. Status stays -1 when the command cannot be
// started or does not exit normally. PutWide and PutInt fill a zeroed table at fixed byte offsets,
// which is then written where the tool looks for it.
struct ScoresRun {
  std::string Out;
  int Status = -1;
};

ScoresRun RunScores(const std::string& root, const std::string& args) {
  const std::string cmd = "ZANQUIL_ROOT='" + root + "' " + std::string(ZQ_BIN_DIR) + "/zqtool scores " + args +
                          " 2>/dev/null";
  ScoresRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.Out.append(buf, n);
  const int status = pclose(p);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Writes the low byte first and no terminator: the text ends only because the buffer around it is
// already zero. "Anna" at 12 fills bytes 12 to 19.
void PutWide(std::string& b, size_t at, const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    b[at + 2 * i] = static_cast<char>(text[i] & 0xFF);
    b[at + 2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
}

// Low byte first: 300 becomes 44, 1, 0, 0.
void PutInt(std::string& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

class ZqtoolScores : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zqscores-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Root = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }
  std::string Root;
};

}  // namespace

TEST_F(ZqtoolScores, PrintsTheTablesOfThePreset) {
  ScoresRun empty = RunScores(Root, "--preset 3");
  EXPECT_EQ(empty.Status, 0);
  EXPECT_EQ(empty.Out, "hand table ZQHS03\n  (empty)\ngame table ZQGS03\n  (empty)\nstatistics ZQSS03\n  (empty)\n");

  const auto folder = std::filesystem::path(Root) / "Program Files" / "Zanquil" / "Hiscores";
  std::filesystem::create_directories(folder);
  // 50 entries of 588 bytes. Only the first is filled below, so its field offsets are also file
  // offsets.
  std::string table(29400, '\0');
  PutWide(table, 12, u"Anna");
  PutWide(table, 54, u"@East/2/R1");
  PutInt(table, 164, 1);
  PutWide(table, 168, u"East");
  PutWide(table, 180, u"B1B1");
  PutInt(table, 584, 300);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool reads it.
  std::ofstream(folder / "ZQHS03.dat", std::ios::binary) << table;
  ScoresRun one = RunScores(Root, "--preset 3");
  EXPECT_EQ(one.Status, 0);
  EXPECT_NE(one.Out.find("hand table ZQHS03\n  1. 300 Anna East self-drawn @East/2/R1 | B1B1 | \n"), std::string::npos)
      << one.Out;
}

TEST_F(ZqtoolScores, RefusesBadArguments) {
  EXPECT_EQ(RunScores(Root, "").Status, 2);
  EXPECT_EQ(RunScores(Root, "--preset x").Status, 2);
  EXPECT_EQ(RunScores(Root, "--colour 3").Status, 2);
}
