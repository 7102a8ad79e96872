// zqtool-drive, run by zqtool drive: the program itself driven by a script.
//   zqtool drive [--root DIR] [--seed S] SCRIPT [ARG...]
//   zqtool drive [--root DIR] --monkey N --seed S   (the random-input soak, monkey.h)
// DIR (default: a fresh temporary folder, removed at the end) is the device
// tree; ARG... is the program's command line. A bad script line stops it
// with FILE:LINE: message and exit status 2; otherwise the exit status is the
// program's own.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/zqtool/drive/drive_script.h"
#include "tools/zqtool/drive/monkey.h"

namespace {

int Usage() {
  std::fputs("usage: zqtool drive [--root DIR] [--seed S] SCRIPT [ARG...]\n"
             "       zqtool drive [--root DIR] --monkey N --seed S\n", stderr);
  return 2;
}

bool ParseSeed(const char* text, uint32_t* seed) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (!*text || *end || v > 0xFFFFFFFFull || text[0] == '-') return false;
  *seed = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  DriveOptions options;
  int monkeyGames = 0;
  int i = 1;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      options.Root = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      if (!ParseSeed(argv[++i], &options.Seed)) return Usage();
      options.HaveSeed = true;
    } else if (std::strcmp(argv[i], "--monkey") == 0 && i + 1 < argc) {
      uint32_t games = 0;
      if (!ParseSeed(argv[++i], &games) || games == 0 || games > 1000000) return Usage();
      monkeyGames = static_cast<int>(games);
    } else if (argv[i][0] == '-' && argv[i][1] == '-') {
      return Usage();
    } else {
      break;
    }
  }
  if (monkeyGames > 0) {
    if (i < argc || !options.HaveSeed) return Usage();
  } else if (i >= argc) {
    return Usage();
  }
  DriveScript script;
  if (monkeyGames == 0) {
    options.ScriptPath = argv[i++];
    for (; i < argc; ++i) options.ProgramArgs.push_back(argv[i]);
    std::ifstream in(options.ScriptPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "zqtool drive: cannot read %s\n", options.ScriptPath.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParseDriveScript(options.ScriptPath, text.str(), &script, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  bool removeRoot = false;
  fs::path root;
  if (options.Root.empty()) {
    char pattern[] = "/tmp/zqdrive-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
      std::fputs("zqtool drive: cannot make a temporary folder\n", stderr);
      return 1;
    }
    root = made;
    removeRoot = true;
  } else {
    root = options.Root;
    fs::create_directories(root, ec);
  }
  setenv("ZANQUIL_ROOT", root.c_str(), 1);
  setenv("ZQ_HEADLESS", "1", 1);
  int code = 0;
  if (monkeyGames > 0) {
    MonkeyOptions monkey;
    monkey.Games = monkeyGames;
    monkey.Seed = options.Seed;
    MonkeyFigures figures;
    code = RunMonkey(monkey, &figures);
    if (code == 0) std::printf("%s\n", MonkeyReport(monkey, figures).c_str());
  } else {
    code = RunDrive(options, script);
  }
  if (removeRoot) fs::remove_all(root, ec);
  return code;
}
