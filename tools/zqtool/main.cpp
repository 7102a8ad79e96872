// zqtool: the maintainers' command-line probe of the engine. Subcommands are
// listed in the table below, one source file each.
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/zqtool/commands.h"

namespace {

// zqtool drive runs the program itself, so it is a program of its own
// (zqtool-drive, beside zqtool) that links the real shell, view and dialogs.
int RunDriveCommand(int argc, char** argv) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = 0;
  std::string path(self);
  path = path.substr(0, path.find_last_of('/') + 1) + "zqtool-drive";
  std::vector<char*> args;
  args.push_back(path.data());
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(path.c_str(), args.data());
  std::fprintf(stderr, "zqtool: cannot start %s\n", path.c_str());
  return 1;
}

struct Subcommand {
  const char* Name;
  int (*Run)(int argc, char** argv);
  const char* Usage;
};

const Subcommand kSubcommands[] = {
    {"deal", RunDealCommand, "zqtool deal --seed S [--extended]"},
    {"hand", RunHandCommand,
     "zqtool hand --concealed TILES [--exposed SETS] --tile TILE (--discard | --self-drawn) "
     "[--seat East|South|West|North] [--prevailing East|South|West|North] [--preset N] [--tiles-left N] "
     "[--ready]"},
    {"scores", RunScoresCommand, "zqtool scores --preset P"},
    {"screen", RunScreenCommand, "zqtool screen --demo OUT.png | --widgets OUT.png"},
    {"play", RunPlayCommand,
     "zqtool play --games N --seed S [--preset P] [--skills a,b,c,d] [--scatter a,b,c,d] [--csv FILE] [--save-dir DIR]"},
    {"settings", RunSettingsCommand, "zqtool settings"},
    {"presets", RunPresetsCommand, "zqtool presets"},
    {"drive", RunDriveCommand, "zqtool drive [--root DIR] [--seed S] SCRIPT [ARG...]"},
};

int Usage() {
  std::fputs("usage:\n", stderr);
  for (const Subcommand& c : kSubcommands) std::fprintf(stderr, "  %s\n", c.Usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Subcommand& c : kSubcommands) {
    if (std::strcmp(argv[1], c.Name) == 0) return c.Run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "zqtool: unknown subcommand '%s'\n", argv[1]);
  return Usage();
}
