// The program's own figures: start-up to the first presented frame on the
// headless screen (target: under 150 ms), and the CPU the real window's loop
// uses while nothing is due (target: under 1 %), measured on zanquil with
// SDL's offscreen video driver; and the real zanquil's start on the X
// display that DISPLAY names (bench/figures.sh starts a virtual one): from
// its exec to its first frame shown (the splash) and to the table.
#include <benchmark/benchmark.h>
#include <poll.h>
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

// One start of the real zanquil on the X display, its standard error read
// for the frame markers it writes with ZQ_FRAME_MARKERS=1: the seconds from
// the exec to the first frame shown and to the table (negative when the
// marker did not come within 30 seconds), and then the program is ended.
struct WindowStart {
  double FirstFrame = -1;
  double Table = -1;
};

WindowStart StartWindowOnce(const std::string& program) {
  WindowStart start;
  int out[2];
  if (pipe(out) != 0) return start;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("ZQ_FRAME_MARKERS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("ZQ_HEADLESS");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return start;
  }
  std::string text;
  const auto deadline = t0 + std::chrono::seconds(30);
  while (start.Table < 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the program ended
    const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    text.append(buffer, static_cast<size_t>(n));
    if (start.FirstFrame < 0 && text.find("zanquil: first frame presented\n") != std::string::npos)
      start.FirstFrame = at;
    if (text.find("zanquil: table frame presented\n") != std::string::npos) start.Table = at;
  }
  close(out[0]);
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return start;
}

void BM_WindowStartUnderX(benchmark::State& state) {
  if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
    state.SkipWithError("no X display (DISPLAY is not set; bench/figures.sh starts a virtual one)");
    return;
  }
  TempRoot root;
  const std::string program = std::string(ZQ_BIN_DIR) + "/zanquil";
  // The first start writes the settings; the timed ones start as a player's
  // next start does.
  if (StartWindowOnce(program).Table < 0) {
    state.SkipWithError("zanquil showed no table on the X display");
    return;
  }
  double table = 0;
  int starts = 0;
  for (auto _ : state) {
    const WindowStart start = StartWindowOnce(program);
    if (start.FirstFrame < 0 || start.Table < 0) {
      state.SkipWithError("zanquil showed no frame on the X display");
      return;
    }
    state.SetIterationTime(start.FirstFrame);
    table += start.Table;
    ++starts;
  }
  state.counters["table_ms"] = starts ? 1000.0 * table / starts : 0.0;
}
BENCHMARK(BM_WindowStartUnderX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
