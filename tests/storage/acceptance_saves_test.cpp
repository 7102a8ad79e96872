// Worked cases of saving and reopening games that the other saved-game tests
// leave out: a game played under a user preset that has since gone from the
// preset file, and saving twice to the same file.
#include "storage/byte_io.h"
#include "storage/presets.h"
#include "tests/storage/game_fixture.h"

namespace {

constexpr std::u16string_view kGamePath = u"\\My Documents\\G2.ZQ";

class AcceptanceSavesTest : public StorageGameTest {
 protected:
  void SetUp() override {
    StorageGameTest::SetUp();
    ASSERT_TRUE(CreateDeviceFolder(u"\\My Documents"));
  }
};

// The preset file holds no user preset: a file made under user preset 9
// loads as custom rules with no score files, whatever its platform tag.
TEST_F(AcceptanceSavesTest, AGoneUserPresetLoadsAsCustomRules) {
  for (std::u16string_view tag : {u"ZQCEV1", u"ZQPC14"}) {
    SCOPED_TRACE(Utf16ToUtf8(tag));
    StartGameMidHand();
    SavedGameSnapshot snap;
    CaptureSnapshot(&snap);
    snap.RulePreset = 9;
    TextCopy(snap.HiScoreFile, u"ZQHU09");
    TextCopy(snap.PlatformTag, tag);
    std::vector<uint8_t> b(kSnapshotSize);
    EncodeSnapshot(snap, b);
    ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
    Settings.RulePreset = 3;
    TextCopy(Settings.HiScoreFile, u"ZQHS03");
    ASSERT_EQ(LoadGame(kGamePath), 1);
    EXPECT_EQ(Settings.RulePreset, CountPresets());
    EXPECT_EQ(TextView(Settings.HiScoreFile), u"");
  }
}

TEST_F(AcceptanceSavesTest, SavingTwiceRewritesTheFileWithTheRecordsInHandOrder) {
  StartGameMidHand();
  TextCopy(Storage.CurrentGamePath, kGamePath);
  WriteHistory(3);
  ASSERT_EQ(SaveGame(kGamePath), 1);
  ASSERT_EQ(DeviceBytes(kGamePath).size(), 4476u + 3 * 1596u);
  // A hand later the same file is written again, whole.
  WriteHistory(4);
  Game.HandNumber = 5;
  ASSERT_EQ(SaveGame(kGamePath), 1);
  const std::vector<uint8_t> b = DeviceBytes(kGamePath);
  ASSERT_EQ(b.size(), 4476u + 4 * 1596u);
  EXPECT_EQ(CurrentSnapshotBytes(), std::vector<uint8_t>(b.begin(), b.begin() + 4476));
  for (int h = 1; h <= 4; ++h) EXPECT_EQ(GetInt32LE(b, 4476 + (h - 1) * 1596 + 56), h);
}

}  // namespace
