// zqtool drive --monkey: the random-input soak. The program itself, driven
// headless on the virtual clock by random taps, double taps, holds, drags,
// keys, hardware buttons, menu commands and answers to every dialog and box
// it shows, game after game. After every input the table is checked (every
// tile in exactly one place, the scores summing to the initial points); the
// first violation or crash stops the run with its seed and step.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct MonkeyOptions {
  int Games = 1;
  uint32_t Seed = 0;
  std::string* Output = nullptr;  // the report lines; null: stdout
};

struct MonkeyFigures {
  int Games = 0;        // games ended (played out, ended or replaced by the monkey)
  int64_t Steps = 0;    // idle moments at which the monkey gave an input
  int64_t Events = 0;   // inputs given (taps, keys, buttons, commands, answers)
  int Hands = 0;        // hands settled
  int Dialogs = 0;      // dialogs and boxes met (each showing counted once)
  int Restarts = 0;     // the program ended by an input and was started again
  std::map<uint32_t, int> DialogIds;  // template id (0: a message box) -> times met
  // Memory after games 1, 10, 50, every hundredth and the last: resident
  // (kB) and the heap's bytes in use (kB).
  std::map<int, std::pair<long, long>> MemoryKbAfterGame;
  long PeakResidentKb = 0;  // the whole run's
  std::string Violation;  // empty when none
  int64_t ViolationStep = 0;
  double Milliseconds = 0;  // real time of the whole run
};

// Plays options.Games games in the device tree that ZANQUIL_ROOT names.
// Returns 0 when no check failed, 1 on the first violation (reported with
// the seed and the step), 3 when the program could not start.
int RunMonkey(const MonkeyOptions& options, MonkeyFigures* figures);

// The run's figures as the closing report line.
std::string MonkeyReport(const MonkeyOptions& options, const MonkeyFigures& figures);
