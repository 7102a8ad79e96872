// File names of the high-score tables and statistics files.
#include "storage/score_files.h"

#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "storage/settings.h"

// Turns a rule preset's score file names into paths below AppPath, with one folder for the score
// tables and one for the statistics. ScoreBaseName lets through only short names of ASCII letters
// and digits, so no dot or backslash from a preset reaches a path that way. The path builders do
// not check the base they are given.
bool IsValidScoreBaseName(std::u16string_view base) {
  if (base.empty() || base.size() > kScoreBaseNameCap - 1) return false;
  for (char16_t c : base) {
    const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    if (!ok) return false;
  }
  return true;
}

void ScoreBaseName(int preset, int kind, char16_t (&out)[kScoreBaseNameCap]) {
  out[0] = 0;
  const char16_t* name = GetScoreFileName(preset, kind);
  // A null name becomes an empty view, which fails the check and leaves out empty.
  const std::u16string_view base = name ? TextView(name) : std::u16string_view();
  if (IsValidScoreBaseName(base)) TextCopy(out, base);
}

std::u16string StatsBaseName(std::u16string_view base) {
  std::u16string s(base);
  if (s.size() >= 3 && (s[2] == u'H' || s[2] == u'G')) s[2] = u'S';
  return s;
}

std::u16string HiScoreFolder() { return std::u16string(TextView(AppPath)) + u"\\Hiscores"; }
std::u16string StatsFolder() { return std::u16string(TextView(AppPath)) + u"\\Stats"; }
std::u16string ScoreTablePath(std::u16string_view base) { return HiScoreFolder() + u"\\" + std::u16string(base) + u".dat"; }
std::u16string StatsFilePath(std::u16string_view base) {
  return StatsFolder() + u"\\" + StatsBaseName(base) + u".DAT";
}
