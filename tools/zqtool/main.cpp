// zqtool: the maintainers' command-line probe of the engine. Subcommands are
// listed in the table below, one source file each.
#include <cstdio>
#include <cstring>

#include "tools/zqtool/commands.h"

namespace {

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
