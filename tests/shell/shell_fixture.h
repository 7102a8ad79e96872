// The program itself on the headless screen, for the shell tests: a fresh
// device root, the program started with a command line, scripts of the
// zqtool drive language run against it, and its end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "platform/sound.h"
#include "shell/input.h"
#include "shell/shell_state.h"
#include "tests/support/temp_root.h"
#include "tools/zqtool/drive/drive_script.h"

class ShellTest : public TempRootTest {
 protected:
  void TearDown() override {
    if (DriveRunning()) DriveEnd();
    TempRootTest::TearDown();
  }
  // Starts the program (the seed fixes the deals).
  void Start(std::vector<std::string> args = {}, uint32_t seed = 7) {
    // Each start is a new run of the program: nothing of the last one is
    // kept in memory.
    Settings = SettingsRecord{};
    Options = DriveOptions{};
    Options.HaveSeed = true;
    Options.Seed = seed;
    Options.ProgramArgs = std::move(args);
    Options.Output = &Output;
    Options.NestedIdle = [this] { return NestedIdle && NestedIdle(); };
    ASSERT_TRUE(DriveBegin(Options));
    ASSERT_TRUE(DriveRunning());
  }
  // Runs script lines (the drive language) until they are used up.
  void Run(const std::string& text) {
    std::string error;
    ASSERT_TRUE(ParseDriveScript("test", text, &Scripts.emplace_back(), &error)) << error;
    DriveRun(Scripts.back());
  }
  int End() { return DriveEnd(); }
  // A new game, played until the human must discard.
  void NewGameToHumanTurn() {
    Run("command 111\nkey Enter # the new-game dialog\nuntil-human-turn\n");
    ASSERT_EQ(Game.NoGameInProgress, 0);
    ASSERT_EQ(Game.CurrentSeat, 0);
  }
  // The human discards the first tile of his row by a double tap; the play
  // goes on until he must discard again.
  void DiscardFirstTileToHumanTurn() {
    const int x = kHandRowX + kTileWidth / 2;
    Run("double " + std::to_string(x) + " " + std::to_string(26 + kHandRowY + kTileHeight / 2) +
        "\nuntil-human-turn\n");
  }
  std::string Output;
  DriveOptions Options;
  std::function<bool()> NestedIdle;
  std::vector<DriveScript> Scripts;  // kept alive while the program runs
};
