// The whole-game driver of zqtool play (also used by the benchmarks): plays
// one game of four computer players on the virtual clock with the seam
// fakes standing in for the table, and checks the table's invariants as it
// goes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/score_sheet.h"

struct PlayOptions {
  int Games = 1;
  uint32_t Seed = 0;
  int Preset = -1;  // -1: the default rules
  bool HaveSkills = false;
  int32_t Skills[4] = {0, 1, 2, 3};
  bool HaveScatter = false;
  int32_t Scatter[4] = {0, 0, 0, 0};
  bool CheckInvariants = true;
  std::string CsvPath;
  std::string SaveDir;  // --save-dir: each game saved after every hand, then loaded back
  // Hooks of zqtool play's saved games (play_saves.h); null: none, and the
  // settled hand is read from CurrentHandRecord.
  void (*BeginGame)(int game) = nullptr;
  bool (*AfterHand)(std::string* problem) = nullptr;
  bool (*AfterGame)(std::string* problem) = nullptr;
  HandRecord (*SettledRecord)(bool newDealBegun, int32_t handNumber) = nullptr;
};

struct GameResult {
  int Hands = 0;
  int Draws = 0;
  int Wins[4] = {0, 0, 0, 0};
  int64_t WinTotal = 0;  // sum of the winners' hand totals
  int32_t Scores[4] = {0, 0, 0, 0};
  int Kongs = 0;       // kongs declared or claimed, over all hands
  int BonusTiles = 0;  // flowers and seasons set aside, over all hands
  std::string Violation;  // the first invariant broken, empty when none
};

struct PlayTotals {
  int Hands = 0;
  int Draws = 0;
  int Wins[4] = {0, 0, 0, 0};
  int WinCount = 0;
  int64_t WinTotal = 0;
};

// The rules of built-in preset 0-7 into Settings.Rules (the preset store's
// records and decoding).
void ApplyBuiltInPresetRules(int preset);

// Plays one whole game seeded with seed; false on the first violation.
bool PlayOneGame(const PlayOptions& options, uint32_t seed, GameResult* result);
void AddGameResult(const GameResult& result, PlayTotals* totals);
