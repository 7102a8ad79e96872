// zqtool scores: the hand and game high-score tables and the statistics of a
// rule preset, as stored under the device root (ZANQUIL_ROOT).
//
// Output, one section per file, used entries only:
//   hand table ZQHS03
//    1. 300 Anna East self-drawn @East/2/R1 | B1B2B3... | lrlrlr
//   game table ZQGS03
//    1. 2300 Anna hands 16 game 777
//   statistics ZQSS03
//    Anna: games 1 top 1 hands 16 settlement 500 totals 900 received 700 paid 300 wins 1/0/2/0 dealt-in 3 claims 4 claimed 5
// An empty table or a missing file prints "  (empty)".
#include <cstdio>
#include <string>

#include "engine/settings_record.h"
#include "platform/text.h"
#include "storage/high_scores.h"
#include "storage/presets.h"
#include "storage/score_files.h"
#include "storage/statistics_file.h"
#include "storage/storage_state.h"
#include "tools/zqtool/commands.h"

namespace {

// Turns a preset number into the base names of its three score files, loads each one into the
// storage layer's shared tables and prints the entries as UTF-8 text. RunScoresCommand has to put
// the names into Settings.HiScoreFile and Storage.GameHiScoreFile before the printers run, because
// the two high-score loaders are called without a name. The statistics printer gets its base name
// as a parameter instead.
std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// Returns the exit code 2, so that a caller can report and leave in one return statement.
int ScoresUsage(const char* problem) {
  std::fprintf(stderr, "zqtool scores: %s\nusage: zqtool scores --preset P\n", problem);
  return 2;
}

void PrintHandTable() {
  std::printf("hand table %s\n", Utf8(TextView(Settings.HiScoreFile)).c_str());
  LoadHandHiScores(0);
  int shown = 0;
  for (int i = 0; i < kScoreTableEntries; ++i) {
    const HandHiScoreEntry& e = HandHiScores.Entries[i];
    // A skipped slot still uses up its number: with slots 0 and 2 filled, the lines start with 1.
    // and 3.
    if (!IsHandEntryUsed(e)) continue;
    std::printf("  %d. %d %s %s %s %s | %s | %s\n", i + 1, e.HandTotal, Utf8(TextView(e.Name)).c_str(),
                Utf8(TextView(e.SeatWind)).c_str(), e.SelfDrawn ? "self-drawn" : "on-discard",
                Utf8(TextView(e.Title)).c_str(), Utf8(TextView(e.HandText)).c_str(),
                Utf8(TextView(e.MeldText)).c_str());
    ++shown;
  }
  if (!shown) std::printf("  (empty)\n");
}

void PrintGameTable() {
  std::printf("game table %s\n", Utf8(TextView(Storage.GameHiScoreFile)).c_str());
  LoadGameHiScores(0);
  int shown = 0;
  for (int i = 0; i < kScoreTableEntries; ++i) {
    const GameHiScoreEntry& e = GameHiScores.Entries[i];
    if (!IsGameEntryUsed(e)) continue;
    std::printf("  %d. %d %s hands %d game %d\n", i + 1, e.FinalScore, Utf8(TextView(e.Name)).c_str(), e.HandCount,
                e.GameId);
    ++shown;
  }
  // Judged by the entries shown, not by the loader's result, so a table whose slots are all unused
  // also counts as empty.
  if (!shown) std::printf("  (empty)\n");
}

void PrintStatistics(std::u16string_view base) {
  std::printf("statistics %s\n", Utf8(StatsBaseName(base)).c_str());
  const int n = LoadStatsFile(base);
  // Unlike the two tables, the records need no test for use: the loader's count bounds them.
  for (int i = 0; i < n; ++i) {
    const StatsRecord& r = ShownStatsRecords[static_cast<size_t>(i)];
    std::printf("  %s: games %d top %d hands %d settlement %d totals %d received %d paid %d wins %d/%d/%d/%d "
                "dealt-in %d claims %d claimed %d\n",
                Utf8(TextView(r.Name)).c_str(), r.GamesFinished, r.TopScoreGames, r.HandsPlayed, r.SettlementSum,
                r.HandTotalSum, r.Received, r.Paid, r.Wins[0], r.Wins[1], r.Wins[2], r.Wins[3], r.DealtIn,
                r.ClaimsMade, r.DiscardsClaimed);
  }
  if (n == 0) std::printf("  (empty)\n");
}

}  // namespace

int RunScoresCommand(int argc, char** argv) {
  // -1 stands for "not given", which keeps 0 usable as a preset number.
  int preset = -1;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--preset" && i + 1 < argc) {
      bool ok = false;
      const uint32_t p = TextToUnsigned(AsciiToUtf16(argv[++i]), &ok);
      // The bound of 9999 also keeps the cast to int below in range. An empty argument is refused
      // by its own test, whatever the conversion reports.
      if (!ok || argv[i][0] == 0 || p > 9999) return ScoresUsage("--preset needs a preset number");
      preset = static_cast<int>(p);
    } else {
      // The joined string is a temporary that lives until ScoresUsage has returned, so its c_str()
      // is valid for the whole call.
      return ScoresUsage(("unknown argument '" + arg + "'").c_str());
    }
  }
  if (preset < 0) return ScoresUsage("--preset is required");
  char16_t base[kScoreBaseNameCap];
  ScoreBaseName(preset, ScoreFileHandTable, base);
  TextCopy(Settings.HiScoreFile, TextView(base));
  ScoreBaseName(preset, ScoreFileGameTable, Storage.GameHiScoreFile);
  char16_t stats[kScoreBaseNameCap];
  ScoreBaseName(preset, ScoreFileStatistics, stats);
  // An empty hand table name marks a preset without score files; the test comes before the first
  // load.
  if (!base[0]) {
    std::fprintf(stderr, "zqtool scores: preset %d has no score files\n", preset);
    return 1;
  }
  PrintHandTable();
  PrintGameTable();
  PrintStatistics(TextView(stats));
  return 0;
}
