// The program's own figures: start-up to the first presented frame on the
// headless screen (target: under 150 ms), and the CPU the real window's loop
// uses while nothing is due (target: under 1 %), measured on zanquil with
// SDL's offscreen video driver.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/registry.h"
#include "platform/screen.h"
#include "tools/zqtool/drive/drive_script.h"

namespace {

struct TempRoot {
  std::string Path;
  TempRoot() {
    char tmpl[] = "/tmp/zqbench-XXXXXX";
    Path = mkdtemp(tmpl);
    setenv("ZANQUIL_ROOT", Path.c_str(), 1);
    RegistryReset();
  }
  ~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  TempRoot root;
  DriveScript empty;
  for (auto _ : state) {
    const int presents = CountScreenPresents();
    const auto t0 = std::chrono::steady_clock::now();
    DriveOptions options;
    options.HaveSeed = true;
    options.Seed = 1;
    if (!DriveBegin(options)) {
      state.SkipWithError("the screen did not start");
      return;
    }
    while (DriveRunning() && CountScreenPresents() == presents) {
      PresentScreen();
      DriveRun(empty);
    }
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    DriveEnd();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// CPU seconds (user and system) of a process so far.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_IdleCpuOfTheWindow(benchmark::State& state) {
  TempRoot root;
  const std::string program = std::string(ZQ_BIN_DIR) + "/zanquil";
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("ZQ_HEADLESS");
      execl(program.c_str(), program.c_str(), "--sdl", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Past the splash and the start-up wait, then a quiet span.
    std::this_thread::sleep_for(std::chrono::seconds(8));
    const double before = ProcessCpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double after = ProcessCpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (before < 0 || after < 0) {
      state.SkipWithError("zanquil did not run");
      return;
    }
    state.counters["cpu_percent"] = 100.0 * (after - before) / wall;
    state.SetIterationTime(wall);
  }
}
BENCHMARK(BM_IdleCpuOfTheWindow)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
