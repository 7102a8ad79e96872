// zqtool play: whole games of four computer players, headless, on the
// virtual clock. After every step the table is checked (every tile in
// exactly one place, hand sizes), after every hand the payments and scores,
// and at every new deal the rotation of dealer, winds and deals; the first
// violation stops the run with a message and exit status 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/ai_common.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"
#include "tools/zqtool/commands.h"
#include "tools/zqtool/play_driver.h"
#include "tools/zqtool/play_saves.h"

namespace {

// Reads the command line into a PlayOptions, plays the requested games one after another through
// PlayOneGame and reports each on stdout and, if asked, in a CSV file. Bad arguments end the run
// with status 2 before a folder or file is touched. The device root is prepared ahead of the first
// game, since the hooks set here use files under it, and a scope guard removes a temporary root on
// return. Totals of the finished games feed the closing summary line.
constexpr const char* kPlayUsage =
    "usage: zqtool play --games N --seed S [--preset P] [--skills a,b,c,d] [--scatter a,b,c,d] [--csv FILE] [--save-dir DIR]";

int PlayUsage(const std::string& problem) {
  std::fprintf(stderr, "zqtool play: %s\n%s\n", problem.c_str(), kPlayUsage);
  return 2;
}

// Writes *out even when it returns false, so a caller must not use the value unless the result is
// true.
bool ReadNumber(const char* text, uint32_t* out) {
  bool ok = false;
  *out = TextToUnsigned(AsciiToUtf16(text), &ok);
  // An empty text is refused here whatever the conversion reports, which also turns away a part
  // left empty between two commas, as in 0,,5,0.
  return ok && text[0] != 0;
}

// Four comma-separated numbers, each at most max.
bool ReadFour(const char* text, uint32_t max, int32_t (&out)[4]) {
  std::string s = text;
  size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    size_t end = s.find(',', start);
    // The first three numbers must be followed by a comma and the fourth must not: 1,2,3 fails at
    // k = 2 and 1,2,3,0,1 at k = 3.
    if ((k < 3) != (end != std::string::npos)) return false;
    std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    uint32_t v = 0;
    if (!ReadNumber(part.c_str(), &v) || v > max) return false;
    out[k] = static_cast<int32_t>(v);
    start = end + 1;
  }
  return true;
}

}  // namespace

int RunPlayCommand(int argc, char** argv) {
  PlayOptions options;
  bool haveGames = false, haveSeed = false;
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps i onto the option's value so that the loop does not take it for an option; gives null
    // when the option is the last argument.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--games") {
      const char* v = value("--games");
      uint32_t n = 0;
      // Zero is refused too because the summary divides the time by the number of games.
      if (!v || !ReadNumber(v, &n) || n == 0 || n > 1000000) return PlayUsage("--games needs a number from 1 to 1000000");
      options.Games = static_cast<int>(n);
      haveGames = true;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      if (!v || !ReadNumber(v, &options.Seed)) return PlayUsage("--seed needs a number from 0 to 4294967295");
      haveSeed = true;
    } else if (arg == "--preset") {
      const char* v = value("--preset");
      uint32_t p = 0;
      if (!v || !ReadNumber(v, &p) || p > 7) return PlayUsage("--preset needs a built-in preset 0 to 7");
      options.Preset = static_cast<int>(p);
    } else if (arg == "--skills") {
      const char* v = value("--skills");
      if (!v || !ReadFour(v, 3, options.Skills)) return PlayUsage("--skills needs four skills 0-3, as 0,1,2,3");
      options.HaveSkills = true;
    } else if (arg == "--scatter") {
      const char* v = value("--scatter");
      if (!v || !ReadFour(v, 1000, options.Scatter)) return PlayUsage("--scatter needs four numbers, as 0,0,5,0");
      options.HaveScatter = true;
    } else if (arg == "--save-dir") {
      const char* v = value("--save-dir");
      if (!v || !v[0]) return PlayUsage("--save-dir needs a folder");
      options.SaveDir = v;
    } else if (arg == "--csv") {
      const char* v = value("--csv");
      if (!v || !v[0]) return PlayUsage("--csv needs a file name");
      options.CsvPath = v;
    } else {
      return PlayUsage("unknown argument '" + arg + "'");
    }
  }
  if (!haveGames) return PlayUsage("--games is required");
  if (!haveSeed) return PlayUsage("--seed is required");
  if (!PrepareDeviceRoot(options.SaveDir)) {
    std::fprintf(stderr, "zqtool play: cannot use the folder '%s'\n", options.SaveDir.c_str());
    return 1;
  }
  // The hooks are set with or without --save-dir: without it SaveAfterHand and CheckSavedGame
  // succeed at once, while BeginSavedGame still resets the storage state for each game.
  options.BeginGame = BeginSavedGame;
  options.AfterHand = SaveAfterHand;
  options.AfterGame = CheckSavedGame;
  options.SettledRecord = SettledHandRecord;
  // Runs on every return below, failed games included. A folder given with --save-dir stays, since
  // RemoveTemporaryRoot acts only on a root that PrepareDeviceRoot made itself.
  struct TemporaryRootGuard {
    ~TemporaryRootGuard() { RemoveTemporaryRoot(); }
  } rootGuard;

  FILE* csv = nullptr;
  if (!options.CsvPath.empty()) {
    csv = std::fopen(options.CsvPath.c_str(), "w");
    if (!csv) {
      std::fprintf(stderr, "zqtool play: cannot write '%s'\n", options.CsvPath.c_str());
      return 1;
    }
    std::fprintf(csv, "game,hands,draws,score0,score1,score2,score3,kongs,bonus\n");
  }

  PlayTotals totals;
  double totalMs = 0;
  for (int k = 0; k < options.Games; ++k) {
    GameResult result;
    const auto start = std::chrono::steady_clock::now();
    // The seed wraps at 32 bits: with --seed 4294967295 the second game gets seed 0, and
    // PlayOneGame still finds game index 1 by subtracting in the same arithmetic.
    const bool ok = PlayOneGame(options, options.Seed + static_cast<uint32_t>(k), &result);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
      std::fflush(stdout);
      std::fprintf(stderr, "zqtool play: game %d, hand %d: %s\n", k + 1, result.Hands, result.Violation.c_str());
      if (csv) std::fclose(csv);
      return 1;
    }
    AddGameResult(result, &totals);
    std::printf("game %d: hands=%d scores=%d,%d,%d,%d\n", k + 1, result.Hands, result.Scores[0], result.Scores[1],
                result.Scores[2], result.Scores[3]);
    if (csv)
      std::fprintf(csv, "%d,%d,%d,%d,%d,%d,%d,%d,%d\n", k + 1, result.Hands, result.Draws, result.Scores[0],
                   result.Scores[1], result.Scores[2], result.Scores[3], result.Kongs, result.BonusTiles);
  }
  if (csv) std::fclose(csv);
  // A run of drawn games has no wins, so the average is set to 0.0 instead of dividing by zero.
  const double avgWin = totals.WinCount ? static_cast<double>(totals.WinTotal) / totals.WinCount : 0.0;
  std::printf("summary: games=%d hands=%d draws=%d wins=%d,%d,%d,%d avgwin=%.1f ms_per_game=%.2f\n", options.Games,
              totals.Hands, totals.Draws, totals.Wins[0], totals.Wins[1], totals.Wins[2], totals.Wins[3], avgWin,
              totalMs / options.Games);
  return 0;
}
