// Names and paths of a preset's score files: the hand table
// "Hiscores\<base>.dat", the game table (same folder) and the statistics
// file "Stats\<base>.DAT", whose base name has its third character "H" or
// "G" turned into "S" ("ZQHS03" -> "ZQSS03").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/storage_state.h"

enum ScoreFileKind : int { ScoreFileHandTable = 0, ScoreFileGameTable = 1, ScoreFileStatistics = 2 };

// A base name that may become a file name: 1-8 ASCII letters and digits.
bool IsValidScoreBaseName(std::u16string_view base);
// The preset's base name of the kind (GetScoreFileName), cut to the buffer;
// empty when the preset has none or the name is not a valid base name.
void ScoreBaseName(int preset, int kind, char16_t (&out)[kScoreBaseNameCap]);
// The statistics form of a base name (third character "H" or "G" -> "S").
std::u16string StatsBaseName(std::u16string_view base);

// AppPath + "\Hiscores" and "\Stats" (created with that spelling, found
// without regard to case).
std::u16string HiScoreFolder();
std::u16string StatsFolder();
// AppPath + "\Hiscores\<base>.dat"; AppPath + "\Stats\<stats base>.DAT".
std::u16string ScoreTablePath(std::u16string_view base);
std::u16string StatsFilePath(std::u16string_view base);
