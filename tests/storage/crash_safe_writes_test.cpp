// Crash-safe saves: a child process runs the program's own writers in a loop
// (the saved game, a high-score table, a statistics file, the preset file,
// the registry), each time with the other of two known contents, and is
// killed (SIGKILL) at a random moment. Afterwards every file is whole, either
// the old content or the new one; the folder shows nothing half written; and
// the file opens as the next start opens it.
//
// ZQ_KILL_ROUNDS sets the number of kills (default 200); the seed of the
// kill moments is printed, and ZQ_KILL_SEED repeats it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "storage/high_scores.h"
#include "storage/presets.h"
#include "storage/score_files.h"
#include "storage/statistics_file.h"
#include "tests/storage/game_fixture.h"

namespace {

enum WriterKind { WriteGame, WriteHandScores, WriteStats, WritePresets, WriteRegistry, kWriterKinds };
const char* const kWriterNames[] = {"saved game", "high-score table", "statistics file", "preset file", "registry"};

constexpr std::u16string_view kGameFile = u"\\My Documents\\Killed.zq";
constexpr std::u16string_view kScoreBase = u"ZQKILL";
constexpr const char16_t* kRegistryKey = u"Software\\Vostrel\\Zanquil\\Soak";
// The longest a child may live when no kill comes (a broken test, not a pass).
constexpr int kMaxChildWrites = 200000;

class CrashSafeWritesTest : public StorageGameTest {
 protected:
  void SetUp() override {
    StorageGameTest::SetUp();
    StartGameMidHand();
    TextCopy(Settings.HiScoreFile, kScoreBase);
    ASSERT_TRUE(CreateDeviceFolder(DeviceDocumentsFolder()) || DevicePathExists(DeviceDocumentsFolder()));
    ASSERT_EQ(LoadPresetTable(), 1);
  }

  // Puts version v (0 or 1) of the kind's content in memory and writes it.
  static bool Write(int kind, int v) {
    switch (kind) {
      case WriteGame:
        PlayerRecords[0].Score = v ? 3150 : 1840;
        return SaveGame(kGameFile) == 1;
      case WriteHandScores:
        HandHiScores.Entries[0].DealSeed = v ? 77 : 11;
        TextCopy(HandHiScores.Entries[0].Name, v ? u"Second" : u"First");
        return SaveHandHiScores() == 1;
      case WriteStats:
        StatsRecordBuffer.assign(3, StatsRecord{});
        TextCopy(StatsRecordBuffer[0].Name, v ? u"Bertil" : u"Anna");
        StatsRecordBuffer[1].HandsPlayed = v ? 40 : 4;
        return WriteStatsFile(v ? 3 : 2, kScoreBase) == 1;
      case WritePresets:
        PresetTable[1].InitialPoints = static_cast<uint16_t>(v ? 5000 : 2000);
        return WritePresetRecord(1) == 1;
      case WriteRegistry: {
        RegistryKey key{};
        if (RegistryCreateKey(RegistryCurrentUser, kRegistryKey, u"", &key) != RegistryOk) return false;
        RegistrySetDword(key, u"Version", static_cast<uint32_t>(v));
        RegistrySetString(key, u"Padding", std::u16string(v ? 300u : 20u, v ? u'b' : u'a'));
        RegistryCloseKey(key);
        return RegistryFlush();
      }
      default: return false;
    }
  }

  static std::string HostPathOf(int kind) {
    std::u16string device;
    switch (kind) {
      case WriteGame: device = std::u16string(kGameFile); break;
      case WriteHandScores: device = ScoreTablePath(kScoreBase); break;
      case WriteStats: device = StatsFolder() + u"\\" + std::u16string(kScoreBase) + u".DAT"; break;
      case WritePresets: {
        char16_t path[kDevicePathMax] = {};
        PresetFilePath(path, kDevicePathMax);
        device = TextView(path);
        break;
      }
      default: return DeviceRootFolder() + "/.registry/HKCU.txt";
    }
    std::string host;
    EXPECT_TRUE(DeviceToHostPath(device, &host));
    return host;
  }

  static std::string FileBytes(const std::string& host) {
    std::string bytes;
    if (FILE* f = std::fopen(host.c_str(), "rb")) {
      char buf[8192];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      std::fclose(f);
    }
    return bytes;
  }

  // The names a device search of the file's folder shows.
  static std::vector<std::string> FolderNames(const std::string& host) {
    std::vector<std::string> names;
    const std::string folder = host.substr(0, host.find_last_of('/'));
    const std::string root = DeviceRootFolder();
    if (folder.size() < root.size() || folder.compare(0, root.size(), root) != 0) return names;
    std::u16string device = Utf8ToUtf16(folder.substr(root.size()));
    for (char16_t& c : device)
      if (c == u'/') c = u'\\';
    FileSearch search;
    FoundFile found;
    for (bool more = FindFirstDeviceFile(device + u"\\*", &search, &found); more;
         more = FindNextDeviceFile(&search, &found))
      names.push_back(Utf16ToUtf8(TextView(found.Name)));
    return names;
  }

  // The file opens as the next start opens it.
  static bool Opens(int kind) {
    switch (kind) {
      case WriteGame: return LoadGame(kGameFile) == 1;
      case WriteHandScores: return LoadHandHiScores(0) == 1;
      case WriteStats: return LoadStatsFile(kScoreBase) > 0;
      case WritePresets: return LoadPresetTable() == 1 && PresetCount >= kBuiltInPresetCount;
      default: {
        RegistryReset();
        RegistryKey key{};
        uint32_t v = 9;
        const bool ok = RegistryOpenKey(RegistryCurrentUser, kRegistryKey, &key) == RegistryOk &&
                        RegistryReadDword(key, u"Version", &v) == RegistryOk && v <= 1;
        if (ok) RegistryCloseKey(key);
        return ok && RegistryProblem().empty();
      }
    }
  }
};

uint32_t KillSeed() {
  if (const char* s = std::getenv("ZQ_KILL_SEED")) return static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
  return std::random_device{}();
}

int KillRounds() {
  if (const char* s = std::getenv("ZQ_KILL_ROUNDS")) return std::atoi(s);
  return 200;
}

TEST_F(CrashSafeWritesTest, EveryFileKilledWhileWrittenIsTheOldOrTheNewOneWhole) {
  // The two contents of each file, written here first.
  std::string contents[kWriterKinds][2];
  std::vector<std::string> names[kWriterKinds];
  for (int kind = 0; kind < kWriterKinds; ++kind) {
    for (int v = 1; v >= 0; --v) {
      ASSERT_TRUE(Write(kind, v)) << kWriterNames[kind];
      contents[kind][v] = FileBytes(HostPathOf(kind));
    }
    ASSERT_NE(contents[kind][0], contents[kind][1]) << kWriterNames[kind];
    ASSERT_FALSE(contents[kind][0].empty()) << kWriterNames[kind];
    // Opening some files makes files of their own (a saved game's hand
    // history): the folder is compared with what it shows after an opening.
    ASSERT_TRUE(Opens(kind)) << kWriterNames[kind];
    names[kind] = FolderNames(HostPathOf(kind));
  }
  const uint32_t seed = KillSeed();
  std::printf("kill moments seeded with %u (ZQ_KILL_SEED repeats them)\n", seed);
  std::mt19937 random(seed);
  const int rounds = KillRounds();
  int killedWhileWriting = 0;
  for (int round = 0; round < rounds; ++round) {
    const int kind = static_cast<int>(random() % kWriterKinds);
    const uint32_t delayUs = random() % 4000;
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << kWriterNames[kind] << ", kill after " << delayUs
                                    << " us (seed " << seed << ")");
    ASSERT_TRUE(Write(kind, 0));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      [[maybe_unused]] ssize_t w = write(ready[1], "r", 1);
      for (int n = 1; n <= kMaxChildWrites; ++n) Write(kind, n & 1);
      _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    usleep(delayUs);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedWhileWriting;
    const std::string now = FileBytes(HostPathOf(kind));
    EXPECT_TRUE(now == contents[kind][0] || now == contents[kind][1])
        << "the " << kWriterNames[kind] << " is neither the old nor the new one (" << now.size() << " bytes)";
    EXPECT_EQ(FolderNames(HostPathOf(kind)), names[kind]) << "a half-written file shows in the folder";
    EXPECT_TRUE(Opens(kind)) << "the " << kWriterNames[kind] << " does not open";
    names[kind] = FolderNames(HostPathOf(kind));
    if (HasFailure()) break;
  }
  // Nearly every child was still writing when it was killed.
  EXPECT_GE(killedWhileWriting, rounds * 9 / 10);
}

}  // namespace
