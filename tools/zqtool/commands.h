// zqtool, the maintainers' probe of the engine: one function per subcommand,
// dispatched from main.cpp. Each takes the arguments after its own name and
// returns the exit status (0 done, 2 bad arguments, usage on stderr).
#pragma once

// zqtool deal --seed S [--extended]
int RunDealCommand(int argc, char** argv);

// zqtool hand --concealed TILES [--exposed SETS] --tile TILE (--discard | --self-drawn)
//             [--seat W] [--prevailing W] [--preset N] [--tiles-left N] [--ready]
int RunHandCommand(int argc, char** argv);

// zqtool screen --demo OUT.png | --widgets OUT.png
int RunScreenCommand(int argc, char** argv);
// zqtool screen --widgets OUT.png (widgets.cpp): the arguments after --widgets.
int RunScreenWidgets(int argc, char** argv);

// zqtool play --games N --seed S [--preset P] [--skills a,b,c,d] [--scatter a,b,c,d] [--csv FILE] [--save-dir DIR]
int RunPlayCommand(int argc, char** argv);
// zqtool settings: the settings as start-up loads them, "Name: value" lines.
int RunSettingsCommand(int argc, char** argv);
// zqtool presets: "preset K: NAME" and "  RuleName: value" lines.
int RunPresetsCommand(int argc, char** argv);

// zqtool scores --preset P
int RunScoresCommand(int argc, char** argv);
