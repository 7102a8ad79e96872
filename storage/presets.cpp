// The preset file: records read and written field by field, the eight
// built-in presets, the rule encoding, and the operations the preferences,
// the new-game dialog, the points dialog and the saved-game loader use.
//
// The file is always replaced whole (temporary file, then rename), so a
// failed or interrupted write leaves the old file as it was. A size that is
// not a multiple of 254 keeps its whole records; the rest is ignored.
#include "storage/presets.h"

#include <string>

#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/byte_io.h"
#include "storage/file_helpers.h"
#include "storage/seam_dialogs.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"

// Keeps the table of rule presets and translates the rules between three forms: the numbers in
// Settings.Rules, strings of digits, and 254-byte file records. EncodeRuleStrings packs the
// settings into strings and ApplyPreset unpacks them, so both must agree on every position.
// Adding, updating and deleting change PresetTable first and then rewrite the file. The first
// eight records are the built-in presets and the user's own follow. LoadPresetTable has to run
// before the functions that index the table, while the lookups at the end read the file directly.
RuleStrings EncodedRuleStrings;
std::vector<PresetRecord> PresetTable;
int PresetCount = 0;
int SelectedPreset = 0;
// While this is set, IsPresetModified answers 0, as the rules belong to no preset they could
// differ from; saving them as a preset clears it.
int RulesAreCustom = 0;
// SaveRulesAsNewPreset takes the name of the new preset from here, so it must be filled before
// that call.
char16_t PresetNameInput[kPresetNameCap] = {};

namespace {

constexpr int kPresetNameFirst = 620;  // 620-627: the built-in names
constexpr int kCustomRulesName = 325;
constexpr int kPresetUpdated = 326;
constexpr int kPresetCaption = 615;
constexpr int kPresetWriteFailed = 1017;
constexpr int kPresetNoMemory = 1018;
constexpr int kPresetFileUnreadable = 1024;
// The largest file read whole: 254 x 65536 = 16,646,144 bytes.
constexpr size_t kMaxPresetFileBytes = kPresetRecordSize * 65536;

// One built-in preset as constants. The name is not among them because it comes from the language
// module. The strings have the form EncodeRuleStrings produces: 22, 9, 7, 5 and 20 digits.
struct BuiltInRow {
  const char16_t* HiScoreFile;
  uint16_t Initial, Limit, Min, MaxChows;
  const char16_t* Flags;
  const char16_t* Modes;
  const char16_t* Accepts;
  const char16_t* Doubles;
  const char16_t* LimitHands;
};
// The row index is the preset number. It also picks the name text (620 + i) and equals the digit
// GetScoreFileName puts into the file name, so the rows must keep their order.
constexpr BuiltInRow kBuiltIns[kBuiltInPresetCount] = {
    {u"ZQHS00", 8000, 2000, 20, 4, u"1101000011110100101000", u"010010001", u"1111111", u"11111", u"11111111111111111111"},
    {u"ZQHS01", 2000, 500, 20, 4, u"0111001001100100100000", u"011010001", u"1000001", u"10000", u"00000000000000000000"},
    {u"ZQHS02", 4000, 1000, 20, 4, u"1111000011110111100000", u"010010001", u"1000001", u"00001", u"11011111111111100000"},
    {u"ZQHS03", 2000, 500, 20, 4, u"0111000011100111100000", u"010010001", u"1000001", u"11100", u"11011111110000000000"},
    {u"ZQHS04", 2000, 500, 20, 4, u"0111100110000011100000", u"010001001", u"1111111", u"11100", u"11111111110000000000"},
    {u"ZQHS05", 8000, 1500, 20, 4, u"0111101110000011100000", u"010101001", u"1111111", u"11100", u"11111111110000000000"},
    {u"ZQHS06", 2000, 500, 20, 4, u"0100000011100111011000", u"100010000", u"1000001", u"11100", u"11111111111111101111"},
    {u"ZQHS07", 0, 64, 0, 4, u"1111000010000110000011", u"010000100", u"0000000", u"11100", u"10010101000000011110"},
};

// --- field helpers ------------------------------------------------------------------

// A digit of an encoded string; anything that is not a digit reads as 0.
int32_t Digit(const char16_t* s, size_t i) {
  char16_t c = s[i];
  return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}
// Unlike Digit, this is true only for the character 0 itself. A position past the end of a short
// text counts as not zero, which decides the branch taken in ApplyPreset.
bool IsZero(const char16_t* s, size_t i) { return s[i] == u'0'; }

void ShowMessage(uint32_t owner, int textNumber, const char16_t* caption) {
  char16_t text[kUiTextCap];
  LoadUiString(textNumber, text);
  ShowSystemMessageBox(owner, TextView(text), TextView(caption), SystemMessageIconStop);
}

void ShowMessageCaption615(uint32_t owner, int textNumber) {
  char16_t caption[kUiTextCap];
  LoadUiString(kPresetCaption, caption);
  ShowMessage(owner, textNumber, caption);
}

std::u16string PresetFile() {
  char16_t path[kDevicePathMax];
  PresetFilePath(path, kDevicePathMax);
  return std::u16string(TextView(path));
}

// Encodes the first count records back to back, which is the whole file format. The count must not
// exceed the size of PresetTable.
std::vector<uint8_t> TableBytes(int count) {
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * kPresetRecordSize);
  for (int i = 0; i < count; ++i) {
    EncodePresetRecord(PresetTable[static_cast<size_t>(i)], bytes.data() + static_cast<size_t>(i) * kPresetRecordSize);
  }
  return bytes;
}

// The preset file opened for reading, or why not.
enum class PresetFileState { Missing, Unreadable, Open };
// A missing file is kept apart from an unreadable one because callers fall back to the built-in
// presets without a message when there is none. The size is set only once the file has been
// opened.
PresetFileState OpenPresetFile(DeviceFile* file, int64_t* size) {
  std::u16string path = PresetFile();
  if (!FileExists(path)) return PresetFileState::Missing;
  if (!OpenDeviceFile(path, FileRead, FileOpenMode::OpenExisting, file)) return PresetFileState::Unreadable;
  *size = DeviceFileSize(file);
  return *size < 0 ? PresetFileState::Unreadable : PresetFileState::Open;
}

// The same; a file that cannot be opened is reported (string 1024).
PresetFileState OpenPresetFileOrTell(DeviceFile* file, int64_t* size) {
  PresetFileState state = OpenPresetFile(file, size);
  if (state == PresetFileState::Unreadable) ShowMessage(GetMainWindowHandle(), kPresetFileUnreadable, u"Zanquil");
  return state;
}

// Reads one record by its position without touching PresetTable. A record cut off by the end of
// the file counts as a failure and leaves *record unchanged.
bool ReadPresetAt(DeviceFile* file, int index, PresetRecord* record) {
  uint8_t bytes[kPresetRecordSize];
  if (index < 0 || SeekDeviceFile(file, static_cast<int64_t>(index) * kPresetRecordSize, SeekFrom::Begin) < 0) return false;
  if (ReadDeviceFile(file, bytes, kPresetRecordSize) != static_cast<int64_t>(kPresetRecordSize)) return false;
  DecodePresetRecord(bytes, record);
  return true;
}

// The division drops a partial record at the end: 2100 bytes give 8 records, and the last 68 bytes
// are not counted.
int RecordCount(int64_t size) { return static_cast<int>(size / static_cast<int64_t>(kPresetRecordSize)); }

// The name of a score file of the given kind: the third character of the
// base name becomes "G" (game table) or "S" (statistics).
std::u16string DerivedScoreName(std::u16string_view base, int kind) {
  // "ZQHS00" becomes "ZQGS00" for kind 1 and "ZQSS00" for kind 2. Kind 0, and a name of fewer than
  // three characters, stay as they are.
  std::u16string name(base);
  if (name.size() >= 3 && kind == 1) name[2] = u'G';
  if (name.size() >= 3 && kind == 2) name[2] = u'S';
  return name;
}

// A base name stands for three files, so it is free only when none of them exists and no preset in
// memory leads to one of them. For "ZQ1A" these are ZQ1A and ZQGA in the high-score folder and
// ZQSA in the statistics folder.
bool ScoreNameInUse(std::u16string_view base) {
  std::u16string app(TextView(AppPath));
  for (int kind = 0; kind < 3; ++kind) {
    std::u16string derived = DerivedScoreName(base, kind);
    std::u16string file = kind == 2 ? app + u"\\Stats\\" + derived + u".DAT" : app + u"\\Hiscores\\" + derived + u".dat";
    if (FileExists(file)) return true;
    for (const PresetRecord& r : PresetTable) {
      // Compares derived names because different bases can meet there: "ZQ1A" and "ZQ2A" both give
      // "ZQGA", a clash that comparing the bases alone would miss.
      if (TextEqualNoCase(DerivedScoreName(TextView(r.HiScoreFile), kind), derived)) return true;
    }
  }
  return false;
}

}  // namespace

// --- the record --------------------------------------------------------------------

void EncodePresetRecord(const PresetRecord& r, uint8_t* bytes) {
  ByteSpan b(bytes, kPresetRecordSize);
  // Wide texts take two bytes a character, so the 36 characters of the name fill bytes 0 to 71 and
  // the score file name starts at 72.
  PutFixedWideText(b, 0, 36, TextView(r.Name));
  PutFixedWideText(b, 72, 9, TextView(r.HiScoreFile));
  // The numbers are stored as 16-bit patterns and DecodePresetRecord reads them as unsigned, so
  // 40000 comes back as 40000 and not as -25536.
  PutInt16LE(b, 90, static_cast<int16_t>(r.InitialPoints));
  PutInt16LE(b, 92, static_cast<int16_t>(r.LimitPoints));
  PutInt16LE(b, 94, static_cast<int16_t>(r.MinPoints));
  PutInt16LE(b, 96, static_cast<int16_t>(r.MaxChows));
  PutFixedWideText(b, 98, 23, TextView(r.Flags));
  PutFixedWideText(b, 144, 10, TextView(r.Modes));
  PutFixedWideText(b, 164, 8, TextView(r.Accepts));
  PutFixedWideText(b, 180, 6, TextView(r.Doubles));
  PutFixedWideText(b, 192, 21, TextView(r.LimitHands));
  // Carried through unchanged in both directions, so rewriting a record keeps bytes to which this
  // code gives no meaning.
  for (size_t k = 0; k < kPresetReservedSize; ++k) b[234 + k] = r.Reserved[k];
}

// The bytes must hold a whole record; ReadPresetAt makes sure by the length read,
// LoadPresetTableFromBytes by the record count.
void DecodePresetRecord(const uint8_t* bytes, PresetRecord* r) {
  ConstByteSpan b(bytes, kPresetRecordSize);
  *r = PresetRecord();
  GetFixedWideText(b, 0, 36, r->Name);
  GetFixedWideText(b, 72, 9, r->HiScoreFile);
  r->InitialPoints = static_cast<uint16_t>(GetInt16LE(b, 90));
  r->LimitPoints = static_cast<uint16_t>(GetInt16LE(b, 92));
  r->MinPoints = static_cast<uint16_t>(GetInt16LE(b, 94));
  r->MaxChows = static_cast<uint16_t>(GetInt16LE(b, 96));
  GetFixedWideText(b, 98, 23, r->Flags);
  GetFixedWideText(b, 144, 10, r->Modes);
  GetFixedWideText(b, 164, 8, r->Accepts);
  GetFixedWideText(b, 180, 6, r->Doubles);
  GetFixedWideText(b, 192, 21, r->LimitHands);
  for (size_t k = 0; k < kPresetReservedSize; ++k) r->Reserved[k] = b[234 + k];
}

void PresetFilePath(char16_t* path, size_t cap) { FormatText(path, cap, u"%s\\ZANQUI.CFG", AppPath); }

// Combines the constants of a row with the name in the current language. An index outside the
// built-in presets gives an empty record.
PresetRecord BuiltInPreset(int i) {
  PresetRecord r;
  if (i < 0 || i >= kBuiltInPresetCount) return r;
  const BuiltInRow& row = kBuiltIns[i];
  LoadUiString(static_cast<uint32_t>(kPresetNameFirst + i), r.Name, 35);
  TextCopy(r.HiScoreFile, row.HiScoreFile);
  r.InitialPoints = row.Initial;
  r.LimitPoints = row.Limit;
  r.MinPoints = row.Min;
  r.MaxChows = row.MaxChows;
  TextCopy(r.Flags, row.Flags);
  TextCopy(r.Modes, row.Modes);
  TextCopy(r.Accepts, row.Accepts);
  TextCopy(r.Doubles, row.Doubles);
  TextCopy(r.LimitHands, row.LimitHands);
  return r;
}

// --- loading and writing the file ------------------------------------------------------

void LoadPresetTableFromBytes(const uint8_t* bytes, size_t size) {
  PresetCount = RecordCount(static_cast<int64_t>(size));
  PresetTable.assign(static_cast<size_t>(PresetCount), PresetRecord());
  for (int i = 0; i < PresetCount; ++i) {
    DecodePresetRecord(bytes + static_cast<size_t>(i) * kPresetRecordSize, &PresetTable[static_cast<size_t>(i)]);
  }
  // Built-in names follow the language.
  for (int i = 0; i < PresetCount && i < kBuiltInPresetCount; ++i) {
    // Replaces the stored name only in memory, so a file written under another language still
    // shows names in the current one. The rest of the record stays as read.
    LoadUiString(static_cast<uint32_t>(kPresetNameFirst + i), PresetTable[static_cast<size_t>(i)].Name, 35);
  }
}

// A missing file is no error: the built-in presets are created and written as a new file. A file
// that exists but cannot be read gives 0 and is not replaced by the defaults, so the user's
// presets in it are not overwritten.
int LoadPresetTable() {
  std::u16string path = PresetFile();
  if (FileExists(path)) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeDeviceFile(path, &bytes, kMaxPresetFileBytes)) return 0;
    LoadPresetTableFromBytes(bytes.data(), bytes.size());
    return 1;
  }
  // CreateDefaultPresets makes as many records as PresetCount says, so the count has to be set
  // first.
  PresetCount = kBuiltInPresetCount;
  if (!CreateDefaultPresets()) return 0;
  std::vector<uint8_t> bytes = TableBytes(PresetCount);
  return WriteWholeDeviceFile(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int CreateDefaultPresets() {
  if (PresetCount < 0) PresetCount = 0;
  PresetTable.assign(static_cast<size_t>(PresetCount), PresetRecord());
  // With a PresetCount above eight, the records after the built-in ones stay empty.
  for (int i = 0; i < PresetCount && i < kBuiltInPresetCount; ++i) PresetTable[static_cast<size_t>(i)] = BuiltInPreset(i);
  return 1;
}

// Reads the file whole, replaces the 254 bytes of record i and writes everything back. Other
// records changed only in memory do not reach the file this way. The file must already exist.
int WritePresetRecord(int i) {
  if (i < 0 || static_cast<size_t>(i) >= PresetTable.size()) return 0;
  std::u16string path = PresetFile();
  if (!FileExists(path)) return 0;
  std::vector<uint8_t> bytes;
  if (!ReadWholeDeviceFile(path, &bytes, kMaxPresetFileBytes)) return 0;
  size_t at = static_cast<size_t>(i) * kPresetRecordSize;
  // Lets a new preset extend the file: index 8 needs 9 x 254 = 2286 bytes.
  if (bytes.size() < at + kPresetRecordSize) bytes.resize(at + kPresetRecordSize, 0);
  EncodePresetRecord(PresetTable[static_cast<size_t>(i)], bytes.data() + at);
  return WriteWholeDeviceFile(path, bytes.data(), bytes.size()) ? 1 : 0;
}

// Presets after the removed one move down by one, so a higher index held elsewhere, such as
// SelectedPreset, then names a different record or none.
int DeletePreset(int i) {
  // The last condition protects TableBytes, which reads PresetCount records from the table.
  if (i < 0 || i >= PresetCount || static_cast<size_t>(PresetCount) > PresetTable.size()) return 0;
  PresetTable.erase(PresetTable.begin() + i);
  --PresetCount;
  std::vector<uint8_t> bytes = TableBytes(PresetCount);
  return WriteWholeDeviceFile(PresetFile(), bytes.data(), bytes.size()) ? 1 : 0;
}

// --- the rule encoding ----------------------------------------------------------------

void EncodeRuleStrings() {
  const RuleSet& r = Settings.Rules;
  RuleStrings& e = EncodedRuleStrings;
  // The helpers below append, so the strings have to start empty.
  e = RuleStrings();
  // Expects a value of one digit. A longer number would take more places and shift every later
  // position that ApplyPreset reads.
  auto flag = [](char16_t* s, size_t cap, int32_t v) {
    char16_t digits[16];
    FormatText(digits, u"%i", v);
    TextAppend(s, cap, TextView(digits));
  };
  // Turns a choice into its fixed group of digits. A value outside the list adds nothing and so
  // shifts the positions after it; the choices must stay in range.
  auto group = [](char16_t* s, size_t cap, int32_t v, std::initializer_list<const char16_t*> codes) {
    if (v >= 0 && static_cast<size_t>(v) < codes.size()) TextAppend(s, cap, codes.begin()[v]);
  };
  char16_t* f = e.Flags;
  flag(f, kFlagsCap, r.UseExtendedTiles);
  flag(f, kFlagsCap, r.AllowChows);
  flag(f, kFlagsCap, r.AllowChowOnMahjongOnly);
  flag(f, kFlagsCap, r.AllowPairOnMahjong);
  // Fills positions 4 and 5. ApplyPreset looks at 4 first and needs 5 only to tell choice 1 from
  // choice 2.
  group(f, kFlagsCap, r.SacredDiscarded, {u"00", u"10", u"11"});
  // Says only whether ReadyHand is on; which of its two kinds is meant stands in positions 2 and 3
  // of Modes. RoundToTen is split the same way, over position 16 here and 7 and 8 there.
  TextAppend(f, kFlagsCap, r.ReadyHand != 0 ? u"1" : u"0");
  flag(f, kFlagsCap, r.PassDealOnDraw);
  flag(f, kFlagsCap, r.AllowLimitHands);
  flag(f, kFlagsCap, r.CountPairForLosers);
  flag(f, kFlagsCap, r.Count3DragonsForLosers);
  flag(f, kFlagsCap, r.CountExtraDoubleForLosers);
  flag(f, kFlagsCap, r.PayAfterDraw);
  flag(f, kFlagsCap, r.AllowEasyValueless);
  flag(f, kFlagsCap, r.AllowMJPenalty);
  flag(f, kFlagsCap, r.AllowClaimPenalty);
  TextAppend(f, kFlagsCap, r.RoundToTen != 0 ? u"1" : u"0");
  flag(f, kFlagsCap, r.MissedDiscarded);
  flag(f, kFlagsCap, r.DealerBonus);
  flag(f, kFlagsCap, r.DiscarderPaysAll);
  flag(f, kFlagsCap, r.Allow5Penalty);
  flag(f, kFlagsCap, r.Allow9Penalty);

  // The first digit is 0 when AllowChowAll is 1, which is why ApplyPreset tests it for zero.
  group(e.Modes, kModesCap, r.AllowChowAll, {u"10", u"01"});
  group(e.Modes, kModesCap, r.ReadyHand, {u"00", u"10", u"01"});
  group(e.Modes, kModesCap, r.PayToWinnerOnly, {u"100", u"010", u"001"});
  // Runs the other way round than ReadyHand: the value 1 gives "01", so position 7 is 0 for 1 and
  // 1 for 2.
  group(e.Modes, kModesCap, r.RoundToTen, {u"00", u"01", u"10"});

  for (int32_t v : {r.AcceptConcealed, r.AcceptSimples, r.AcceptTerminalHonor, r.Accept4Triplets3Concealed,
                    r.Accept3ConcealedTriplets, r.Accept1Thru9, r.AcceptNoSimples}) {
    flag(e.Accepts, kAcceptsCap, v);
  }
  for (int32_t v : {r.WaysOutDouble, r.ValuelessDouble, r.NoChowsDouble, r.OneSuit4Double, r.AllFlowers3Double}) {
    flag(e.Doubles, kDoublesCap, v);
  }
  TextCopy(e.LimitHands, TextView(r.LimitHandEnabled));
}

// Unpacks a preset into Settings.Rules and takes over its score file name, so later scores go to
// the files of that preset. SelectedPreset, RulesAreCustom and the high-score tables in memory are
// left as they are. An index outside the table changes nothing.
void ApplyPreset(int i) {
  if (i < 0 || static_cast<size_t>(i) >= PresetTable.size()) return;
  const PresetRecord& p = PresetTable[static_cast<size_t>(i)];
  const char16_t* F = p.Flags;
  const char16_t* M = p.Modes;
  RuleSet& r = Settings.Rules;
  r.UseExtendedTiles = Digit(F, 0);
  r.AllowChows = Digit(F, 1);
  // The mahjong-only flag is taken from the preset only together with AllowChowAll; otherwise it
  // is forced to 0, whatever Flags holds.
  if (IsZero(M, 0)) {
    r.AllowChowAll = 1;
    r.AllowChowOnMahjongOnly = Digit(F, 2);
  } else {
    r.AllowChowAll = 0;
    r.AllowChowOnMahjongOnly = 0;
  }
  r.AllowPairOnMahjong = Digit(F, 3);
  r.SacredDiscarded = IsZero(F, 4) ? 0 : IsZero(F, 5) ? 1 : 2;
  // Built-in preset 1 has a 1 at position 6 of Flags and a 1 at position 2 of Modes, which gives
  // 1. With a 0 at position 2 it would be 2.
  r.ReadyHand = IsZero(F, 6) ? 0 : IsZero(M, 2) ? 2 : 1;
  r.PassDealOnDraw = Digit(F, 7);
  r.MissedDiscarded = Digit(F, 17);
  r.DealerBonus = Digit(F, 18);
  r.InitialPoints = p.InitialPoints;
  r.LimitPoints = p.LimitPoints;
  r.AllowLimitHands = Digit(F, 8);
  // Positions 4 and 5 of Modes select the settlement: a 1 at 4 means 0, "01" means 1 and "00"
  // means 2. The three loser counts are read only for the first and cleared for the others.
  if (!IsZero(M, 4)) {
    r.PayToWinnerOnly = 0;
    r.CountPairForLosers = Digit(F, 9);
    r.Count3DragonsForLosers = Digit(F, 10);
    r.CountExtraDoubleForLosers = Digit(F, 11);
  } else {
    r.CountPairForLosers = 0;
    r.Count3DragonsForLosers = 0;
    r.CountExtraDoubleForLosers = 0;
    if (IsZero(M, 5)) {
      r.PayToWinnerOnly = 2;
      r.DiscarderPaysAll = Digit(F, 19);
    } else {
      r.PayToWinnerOnly = 1;
      r.PayAfterDraw = Digit(F, 12);
    }
  }
  // Position 6 is 1 for settlement 2. Only one of the two stored numbers is used: there MinPoints
  // with MaxChows fixed at 4, otherwise MaxChows with a minimum of 20. Built-in preset 7 (Modes
  // "010000100") gets 4 chows and a minimum of 0.
  if (IsZero(M, 6)) {
    r.MaxChows = p.MaxChows;
    r.MinPoints = 20;
  } else {
    r.MaxChows = 4;
    r.MinPoints = p.MinPoints;
  }
  r.AllowEasyValueless = Digit(F, 13);
  r.AllowMJPenalty = Digit(F, 14);
  r.AllowClaimPenalty = Digit(F, 15);
  // Built-in preset 0 has a 1 at position 16 of Flags and a 0 at position 7 of Modes, so the
  // result is 1.
  r.RoundToTen = IsZero(F, 16) ? 0 : IsZero(M, 7) ? 1 : 2;
  // Depends on PayToWinnerOnly, so it has to stay after the settlement branch above.
  r.Allow5Penalty = (r.PayToWinnerOnly == 1 || r.DiscarderPaysAll) ? 0 : Digit(F, 20);
  r.Allow9Penalty = Digit(F, 21);
  const char16_t* A = p.Accepts;
  // The order must match the Accepts loop in EncodeRuleStrings, because digit k goes to pointer k.
  int32_t* accepts[] = {&r.AcceptConcealed, &r.AcceptSimples, &r.AcceptTerminalHonor, &r.Accept4Triplets3Concealed,
                        &r.Accept3ConcealedTriplets, &r.Accept1Thru9, &r.AcceptNoSimples};
  for (size_t k = 0; k < 7; ++k) *accepts[k] = Digit(A, k);
  const char16_t* D = p.Doubles;
  int32_t* doubles[] = {&r.WaysOutDouble, &r.ValuelessDouble, &r.NoChowsDouble, &r.OneSuit4Double,
                        &r.AllFlowers3Double};
  for (size_t k = 0; k < 5; ++k) *doubles[k] = Digit(D, k);
  TextCopy(r.LimitHandEnabled, TextView(p.LimitHands));
  TextCopy(Settings.HiScoreFile, TextView(p.HiScoreFile));
}

// Encodes the current rules and compares them with the selected user preset, which overwrites
// EncodedRuleStrings on the way. A built-in preset or custom rules give 0 before anything is
// compared.
int IsPresetModified() {
  if (SelectedPreset < kBuiltInPresetCount || RulesAreCustom) return 0;
  if (static_cast<size_t>(SelectedPreset) >= PresetTable.size()) return 0;
  const PresetRecord& p = PresetTable[static_cast<size_t>(SelectedPreset)];
  const RuleSet& r = Settings.Rules;
  EncodeRuleStrings();
  // The strings carry none of these four numbers, so they are compared on their own.
  if (r.InitialPoints != p.InitialPoints || r.LimitPoints != p.LimitPoints || r.MinPoints != p.MinPoints ||
      r.MaxChows != p.MaxChows) {
    return 1;
  }
  const RuleStrings& e = EncodedRuleStrings;
  if (!TextEqualNoCase(TextView(e.Flags), TextView(p.Flags)) || !TextEqualNoCase(TextView(e.Modes), TextView(p.Modes)) ||
      !TextEqualNoCase(TextView(e.Accepts), TextView(p.Accepts)) ||
      !TextEqualNoCase(TextView(e.Doubles), TextView(p.Doubles)) ||
      !TextEqualNoCase(TextView(e.LimitHands), TextView(p.LimitHands))) {
    return 1;
  }
  return 0;
}

// --- adding and updating presets --------------------------------------------------------

void StoreCurrentRules(PresetRecord& p) {
  // Encoded afresh here, so callers need not do it first. The name, score file name and reserved
  // bytes of the record are left alone.
  EncodeRuleStrings();
  const RuleSet& r = Settings.Rules;
  p.InitialPoints = static_cast<uint16_t>(r.InitialPoints);
  p.LimitPoints = static_cast<uint16_t>(r.LimitPoints);
  p.MinPoints = static_cast<uint16_t>(r.MinPoints);
  p.MaxChows = static_cast<uint16_t>(r.MaxChows);
  const RuleStrings& e = EncodedRuleStrings;
  TextCopy(p.Flags, TextView(e.Flags));
  TextCopy(p.Modes, TextView(e.Modes));
  TextCopy(p.Accepts, TextView(e.Accepts));
  TextCopy(p.Doubles, TextView(e.Doubles));
  TextCopy(p.LimitHands, TextView(e.LimitHands));
}

// Has the platform create a temporary file in the score folder, takes its name up to the first dot
// and deletes the file. Nothing on disk holds the name afterwards; it is taken only once a preset
// carries it. Gives up when no temporary file can be made or after 1000 names in use.
bool MakeFreshScoreFileName(char16_t* name, size_t cap) {
  std::u16string folder = std::u16string(TextView(AppPath)) + u"\\HISCORES";
  if (!IsDeviceFolder(folder)) CreateDirectoryPath(folder);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char16_t temp[kDevicePathMax];
    if (!CreateTempDeviceFile(folder, u"ZQ", temp, kDevicePathMax)) return false;
    if (FileExists(TextView(temp))) DeleteDeviceFile(TextView(temp));
    std::u16string_view t = TextView(temp);
    size_t slash = TextFindLast(t, u'\\');
    std::u16string_view file = slash == TextNotFound ? t : t.substr(slash + 1);
    // A path ending in "\ZQ1A2.tmp" gives "ZQ1A2"; without a dot the whole name is taken.
    std::u16string_view base = file.substr(0, file.find(u'.'));
    if (ScoreNameInUse(base)) continue;
    TextCopy(name, cap, base);
    return true;
  }
  return false;
}

// PresetCount goes up only after the list entry and the file record both exist. After a failure
// the extra table slot therefore lies beyond the count, and the next attempt resets and reuses it.
int SaveRulesAsNewPreset(uint32_t parent) {
  if (PresetCount < 0 || static_cast<size_t>(PresetCount) > PresetTable.size()) return 0;
  PresetTable.resize(static_cast<size_t>(PresetCount) + 1);
  PresetRecord& p = PresetTable[static_cast<size_t>(PresetCount)];
  p = PresetRecord();
  TextCopy(p.Name, TextView(PresetNameInput));
  StoreCurrentRules(p);
  char16_t oldName[kHiScoreFileCap];
  // Kept so that a later failure can put the settings back on the previous score files.
  TextCopy(oldName, TextView(Settings.HiScoreFile));
  if (!MakeFreshScoreFileName(p.HiScoreFile, kPresetScoreFileCap)) {
    ShowMessageCaption615(parent, kPresetWriteFailed);
    return 0;
  }
  TextCopy(Settings.HiScoreFile, TextView(p.HiScoreFile));
  if (InsertPresetComboItem(parent, PresetCount, TextView(p.Name)) < 0) {
    TextCopy(Settings.HiScoreFile, TextView(oldName));
    return 0;
  }
  if (!WritePresetRecord(PresetCount)) {
    ShowMessageCaption615(parent, kPresetWriteFailed);
    TextCopy(Settings.HiScoreFile, TextView(oldName));
    return 0;
  }
  SelectPresetComboItem(parent, PresetCount);
  // The new record sits at the old count, so the selection has to be set before the count goes up.
  SelectedPreset = PresetCount;
  ++PresetCount;
  RulesAreCustom = 0;
  return 1;
}

// Stores the current rules under a new score file name. The old table is copied before the record
// is written and deleted only afterwards, so a failed write can be undone with the old scores
// still in place.
void UpdateCurrentPreset(uint32_t parent) {
  if (SelectedPreset < kBuiltInPresetCount || SelectedPreset >= PresetCount ||
      static_cast<size_t>(SelectedPreset) >= PresetTable.size()) {
    return;  // built-in presets are read-only
  }
  PresetRecord& p = PresetTable[static_cast<size_t>(SelectedPreset)];
  StoreCurrentRules(p);
  char16_t oldName[kHiScoreFileCap], newName[kPresetScoreFileCap];
  TextCopy(oldName, TextView(Settings.HiScoreFile));
  char16_t oldRecordName[kPresetScoreFileCap];
  // Saved apart from the name in Settings, because the two may differ and each is restored to its
  // own value on failure.
  TextCopy(oldRecordName, TextView(p.HiScoreFile));
  if (!MakeFreshScoreFileName(newName, kPresetScoreFileCap)) {
    ShowMessageCaption615(parent, kPresetWriteFailed);
    return;
  }
  TextCopy(p.HiScoreFile, TextView(newName));
  char16_t oldFile[kDevicePathMax], newFile[kDevicePathMax];
  FormatText(oldFile, u"%s\\HISCORES\\%s.dat", AppPath, oldName);
  FormatText(newFile, u"%s\\HISCORES\\%s.dat", AppPath, newName);
  // The name becomes part of a path, so only a plain one is used. Without an old table copied
  // stays false, and neither file is deleted later.
  bool copied = IsPlainScoreFileName(oldName) && FileExists(TextView(oldFile)) &&
                CopyDeviceFile(TextView(oldFile), TextView(newFile), false);
  TextCopy(Settings.HiScoreFile, TextView(newName));
  if (!WritePresetRecord(SelectedPreset)) {
    // Nothing moved: the old name and its table stay in force.
    if (copied) DeleteDeviceFile(TextView(newFile));
    TextCopy(p.HiScoreFile, TextView(oldRecordName));
    TextCopy(Settings.HiScoreFile, TextView(oldName));
    ShowMessageCaption615(parent, kPresetWriteFailed);
    return;
  }
  // The record on disk now names the new table, so this preset no longer needs the old one.
  if (copied) DeleteDeviceFile(TextView(oldFile));
  ShowMessageCaption615(parent, kPresetUpdated);
}

// --- looking presets up in the file -------------------------------------------------------

int CountPresets() {
  DeviceFile file;
  int64_t size = 0;
  // The built-in presets exist without a file, so they are counted even when none can be read.
  if (OpenPresetFileOrTell(&file, &size) != PresetFileState::Open) return kBuiltInPresetCount;
  return RecordCount(size);
}

// Index i is a hint that is tried first. After it only user records are searched, so a built-in
// preset is found only through i. Names are compared without regard to case.
int FindPresetByHiScoreFile(int i, const char16_t* name) {
  DeviceFile file;
  int64_t size = 0;
  // Set again only on a match, so a failed search leaves it empty. The name passed in must not be
  // this same buffer, or it would be gone before the comparison.
  Settings.HiScoreFile[0] = 0;
  if (OpenPresetFileOrTell(&file, &size) != PresetFileState::Open) return kBuiltInPresetCount;
  int n = RecordCount(size);
  auto matches = [&](int index, bool* readFailed) {
    PresetRecord r;
    if (!ReadPresetAt(&file, index, &r)) {
      *readFailed = true;
      return false;
    }
    return TextEqualNoCase(TextView(name), TextView(r.HiScoreFile));
  };
  bool readFailed = false;
  // Record i first (when it lies in the file), then the user records.
  bool found = i >= 0 && i < n && matches(i, &readFailed);
  int at = i;
  for (int k = kBuiltInPresetCount; !found && !readFailed && k < n; ++k) {
    if (k == i) continue;
    found = matches(k, &readFailed);
    at = k;
  }
  if (readFailed) {
    ShowMessage(GetMainWindowHandle(), kPresetFileUnreadable, u"Zanquil");
    return n;
  }
  // n is one past the last record, an index that GetScoreFileName and ReadPresetName treat as
  // custom rules.
  if (!found) return n;
  TextCopy(Settings.HiScoreFile, TextView(name));
  return at;
}

namespace {
// The two functions below return pointers to these buffers, so a result holds only until the next
// call of the same function; copy it to keep it longer.
char16_t ScoreFileNameText[kPresetScoreFileCap];
char16_t PresetNameText[101];
}  // namespace

// Kind 0 is the hand table, 1 the game table and 2 the statistics. Built-in presets need no file:
// preset 3 with kind 1 is "ZQGS03". An empty text means there is no usable name.
const char16_t* GetScoreFileName(int preset, int kind) {
  ScoreFileNameText[0] = 0;
  if (preset < 0 || kind < 0 || kind > 2) return ScoreFileNameText;
  if (preset < kBuiltInPresetCount) {
    static const char16_t* const kFormats[3] = {u"ZQHS0%i", u"ZQGS0%i", u"ZQSS0%i"};
    FormatText(ScoreFileNameText, kFormats[kind], preset);
    return ScoreFileNameText;
  }
  DeviceFile file;
  int64_t size = 0;
  if (OpenPresetFileOrTell(&file, &size) != PresetFileState::Open) return ScoreFileNameText;
  std::u16string base;
  // Record n begins at byte n x 254, so in a file of 2540 bytes index 10 is the first beyond the
  // end.
  if (static_cast<int64_t>(preset) * static_cast<int64_t>(kPresetRecordSize) >= size) {
    // Beyond the file (custom rules): the current name, in the kind asked for.
    if (!IsPlainScoreFileName(Settings.HiScoreFile)) return ScoreFileNameText;
    base = TextView(Settings.HiScoreFile);
  } else {
    PresetRecord r;
    if (!ReadPresetAt(&file, preset, &r)) {
      ShowMessage(GetMainWindowHandle(), kPresetFileUnreadable, u"Zanquil");
      return ScoreFileNameText;
    }
    // A name from the file becomes a file name only when it is plain.
    if (!IsPlainScoreFileName(r.HiScoreFile) || TextLength(r.HiScoreFile, kPresetScoreFileCap) < 3) {
      // With fewer than three characters DerivedScoreName has nothing to replace, and all three
      // kinds would share one name.
      return ScoreFileNameText;
    }
    base = TextView(r.HiScoreFile);
  }
  TextCopy(ScoreFileNameText, DerivedScoreName(base, kind));
  return ScoreFileNameText;
}

const char16_t* ReadPresetName(uint32_t owner, int index) {
  PresetNameText[0] = 0;
  DeviceFile file;
  int64_t size = 0;
  PresetFileState state = OpenPresetFile(&file, &size);
  // Without a file the index is not looked at: the choice falls back to built-in preset 3, and
  // Settings.RulePreset is changed to agree with the name returned.
  if (state == PresetFileState::Missing) {
    Settings.RulePreset = 3;
    LoadUiString(kPresetNameFirst + 3, PresetNameText);
    return PresetNameText;
  }
  if (index < 0) return PresetNameText;
  // Comes before the check for an unreadable file, since built-in names do not depend on it; the
  // message appears only for higher indexes.
  if (index < kBuiltInPresetCount) {
    LoadUiString(static_cast<uint32_t>(kPresetNameFirst + index), PresetNameText);
    return PresetNameText;
  }
  if (state == PresetFileState::Unreadable) {
    ShowMessage(owner, kPresetFileUnreadable, u"Zanquil");
    return PresetNameText;
  }
  if (static_cast<int64_t>(index) * static_cast<int64_t>(kPresetRecordSize) >= size) {
    LoadUiString(kCustomRulesName, PresetNameText, 21);
    return PresetNameText;
  }
  PresetRecord r;
  if (!ReadPresetAt(&file, index, &r)) {
    ShowMessage(owner, kPresetFileUnreadable, u"Zanquil");
    return PresetNameText;
  }
  TextCopy(PresetNameText, TextView(r.Name));
  return PresetNameText;
}
