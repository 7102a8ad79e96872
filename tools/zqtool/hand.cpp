// zqtool hand: runs the hand test on a hand given on the command line and
// prints its decompositions and score sheet, or, with --ready and the tile
// ZZ, whether the hand waits and on which tiles.
//
// The tested player is player 0 (not in auto-play) in the given seat; the
// wall is mid-hand (TilesLeft 50 unless --tiles-left), every seat has
// discarded once, there is no replacement tile and no kong being robbed.
// With --discard the tile is the last discard of the seat before player 0.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/limit_hands.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "tools/zqtool/commands.h"

namespace {

constexpr const char* kHandUsage =
    "usage: zqtool hand --concealed TILES [--exposed SETS] --tile TILE (--discard | --self-drawn)\n"
    "                   [--seat East|South|West|North] [--prevailing East|South|West|North]\n"
    "                   [--preset N] [--tiles-left N] [--ready]\n"
    "  TILES: tile codes without the tested tile, e.g. B1B1B1C2C3C4\n"
    "  SETS:  comma-separated pXX (exposed pung), kXX (claimed kong), KXX (concealed kong),\n"
    "         cXX (exposed chow from its lowest tile)\n";

// Returns 2 so that a caller can hand a bad argument straight back as the command's result; 1 is
// kept for a missing language module and 0 for a test that ran, whatever it found.
int HandUsage(const std::string& problem) {
  std::fprintf(stderr, "zqtool hand: %s\n%s", problem.c_str(), kHandUsage);
  return 2;
}

// The order carries meaning: three suits of nine kinds each, then the seven honours from index 27.
// For a suit tile k / 9 is the suit and k % 9 the rank less one, so C5 at index 13 gives 1 and 4.
// The chow check and the chow's tile + d rely on this.
const char* const kTileKinds[34] = {"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "C1", "C2", "C3",
                                    "C4", "C5", "C6", "C7", "C8", "C9", "D1", "D2", "D3", "D4", "D5", "D6",
                                    "D7", "D8", "D9", "LG", "LR", "LW", "WE", "WS", "WW", "WZ"};

// The match is exact and case-sensitive. ZZ is not in the table and gives -1 like an unknown code,
// so the caller must deal with it first.
int KindIndex(const std::string& code) {
  for (int k = 0; k < 34; ++k) {
    if (code == kTileKinds[k]) return k;
  }
  return -1;
}

struct ExposedArg {
  char Kind;  // p, k, K, c
  int Tile;   // kind index of the first tile
};

// Takes the text two characters at a time and appends to the list as it goes, so after a failure
// the list may hold the tiles before the bad one. Empty text passes and adds nothing; the count
// check in RunHandCommand judges the number.
bool ParseTiles(const std::string& text, std::vector<int>* tiles, std::string* problem) {
  if (text.size() % 2 != 0) {
    *problem = "the tiles '" + text + "' are not a list of two-character tile codes";
    return false;
  }
  for (size_t i = 0; i < text.size(); i += 2) {
    int k = KindIndex(text.substr(i, 2));
    if (k < 0) {
      *problem = "unknown tile code '" + text.substr(i, 2) + "'";
      return false;
    }
    tiles->push_back(k);
  }
  return true;
}

bool ParseSets(const std::string& text, std::vector<ExposedArg>* sets, std::string* problem) {
  size_t start = 0;
  // The test is <= so that a trailing comma still yields one more, empty set, which the length
  // check refuses: after "pB1," start is 4, equal to the size.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string set = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The length is tested first because strchr also finds the terminating zero, so an empty set
    // would otherwise pass the letter test.
    if (set.size() != 3 || std::strchr("pkKc", set[0]) == nullptr) {
      *problem = "malformed set '" + set + "' (expected pXX, kXX, KXX or cXX)";
      return false;
    }
    int k = KindIndex(set.substr(1));
    if (k < 0) {
      *problem = "unknown tile code '" + set.substr(1) + "' in set '" + set + "'";
      return false;
    }
    // Keeps Tile + 2 inside the same suit. C7 is index 15 and 15 % 9 = 6, so C7 C8 C9 is accepted;
    // C8 gives 7 and would run on into D1.
    if (set[0] == 'c' && (k >= 27 || k % 9 > 6)) {
      *problem = "a chow must start at a suit tile of rank 1 to 7: '" + set + "'";
      return false;
    }
    sets->push_back(ExposedArg{set[0], k});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

int SeatIndex(const std::string& key) {
  for (int s = 0; s < 4; ++s) {
    if (Utf16ToUtf8(SeatWindKeys[s]) == key) return s;
  }
  return -1;
}

std::u16string Code(int kind) { return AsciiToUtf16(kTileKinds[kind]); }

// Looks for the module in the directory of the running executable, not in the working directory.
// readlink writes no terminating zero, so the path is built from the returned length.
bool LoadLanguageModule() {
  char exe[4096] = {};
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return false;
  std::string dir(exe, static_cast<size_t>(n));
  dir = dir.substr(0, dir.rfind('/'));
  ResourceModule* module = LoadResourceModuleFile(dir + "/zqlangceENG.dll");
  if (!module) return false;
  LanguageModule = module;
  return true;
}

// The value is attached to the entry at the index that ListAdd returned; for an exposed tile it is
// the marker of its set's type.
void AddItem(TileList* list, int kind, int32_t value) {
  int at = ListAdd(0, list, Code(kind));
  ListSetData(0, list, at, value);
}

}  // namespace

// Works in three stages: read the options, check the hand as a whole, then set up the engine's
// global state and run the test. All argument errors return before the global state is touched.
int RunHandCommand(int argc, char** argv) {
  std::string concealed, exposed, tile;
  bool haveConcealed = false, haveTile = false, discard = false, selfDrawn = false, ready = false;
  // Seat and prevailing wind are indices into SeatWindKeys; preset -1 leaves the default settings
  // in force.
  int seat = 1, prevailing = 0, preset = -1;
  int32_t tilesLeft = 50;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference and moves it past the value, so the loop does not read the value as
    // an option. The next argument is taken as it stands, even if it begins with dashes.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--concealed") {
      if (!value(&concealed)) return HandUsage("--concealed needs the tile codes");
      haveConcealed = true;
    } else if (a == "--exposed") {
      if (!value(&exposed)) return HandUsage("--exposed needs the sets");
    } else if (a == "--tile") {
      if (!value(&tile)) return HandUsage("--tile needs a tile code");
      haveTile = true;
    } else if (a == "--discard") {
      discard = true;
    } else if (a == "--self-drawn") {
      selfDrawn = true;
    } else if (a == "--ready") {
      ready = true;
    } else if (a == "--seat" || a == "--prevailing") {
      if (!value(&v)) return HandUsage(a + " needs East, South, West or North");
      int s = SeatIndex(v);
      if (s < 0) return HandUsage(a + " must be East, South, West or North, not '" + v + "'");
      (a == "--seat" ? seat : prevailing) = s;
    } else if (a == "--preset" || a == "--tiles-left") {
      if (!value(&v)) return HandUsage(a + " needs a number");
      bool ok = false;
      uint32_t n = TextToUnsigned(AsciiToUtf16(v), &ok);
      if (!ok || v.empty()) return HandUsage(a + " needs a number, not '" + v + "'");
      if (a == "--preset") {
        // Compared while still unsigned, so a huge number is refused before the cast to int could
        // change it.
        if (n >= static_cast<uint32_t>(kBuiltInPresetCount)) return HandUsage("--preset must be 0 to 7");
        preset = static_cast<int>(n);
      } else {
        if (n > 144) return HandUsage("--tiles-left must be 0 to 144");
        tilesLeft = static_cast<int32_t>(n);
      }
    } else {
      return HandUsage("unknown argument '" + a + "'");
    }
  }
  if (!haveConcealed) return HandUsage("--concealed is required");
  if (!haveTile) return HandUsage("--tile is required");
  // Equal flags mean neither or both were given, so one test covers the two mistakes.
  if (discard == selfDrawn) return HandUsage("give exactly one of --discard and --self-drawn");

  std::string problem;
  std::vector<int> tiles;
  std::vector<ExposedArg> sets;
  if (!ParseTiles(concealed, &tiles, &problem)) return HandUsage(problem);
  // An empty --exposed value means no sets; ParseSets would refuse it as malformed.
  if (!exposed.empty() && !ParseSets(exposed, &sets, &problem)) return HandUsage(problem);
  // Stays -1 for ZZ, and the code below tests for that before using it as an index.
  int testedKind = -1;
  if (tile == "ZZ") {
    if (!ready) return HandUsage("the tile ZZ is only for --ready");
  } else {
    if (ready) return HandUsage("--ready needs --tile ZZ");
    testedKind = KindIndex(tile);
    if (testedKind < 0) return HandUsage("unknown tile code '" + tile + "'");
  }
  // Must come before the subtraction below, which is unsigned: five sets would make 13 - 15 wrap
  // to a huge number.
  if (sets.size() > 4) return HandUsage("at most four exposed sets");
  // A kong counts as three tiles here although it holds four, its fourth being extra to the hand.
  // Two exposed sets therefore leave 7 concealed tiles, and four leave 1.
  size_t wanted = 13 - 3 * sets.size();
  if (tiles.size() != wanted) {
    return HandUsage("with " + std::to_string(sets.size()) + " exposed set(s) the concealed tiles must be " +
                     std::to_string(wanted) + " (without the tested tile), not " + std::to_string(tiles.size()));
  }
  // Counts the whole hand by kind, with kongs at their full four tiles and the tested tile
  // included. An exposed kC5 tested with C5 makes five and is refused. The counts later pick the
  // spare discard and limit the waits.
  int copies[34] = {};
  for (int k : tiles) ++copies[k];
  for (const ExposedArg& s : sets) {
    if (s.Kind == 'c') {
      for (int d = 0; d < 3; ++d) ++copies[s.Tile + d];
    } else {
      copies[s.Tile] += (s.Kind == 'p') ? 3 : 4;
    }
  }
  if (testedKind >= 0) ++copies[testedKind];
  for (int k = 0; k < 34; ++k) {
    if (copies[k] > 4) return HandUsage(std::string("more than four ") + kTileKinds[k] + " in the hand");
  }

  // The table.
  ResetGameState();
  SetDefaultSettings();
  if (preset >= 0) {
    PresetCount = kBuiltInPresetCount;
    CreateDefaultPresets();
    ApplyPreset(preset);
  }
  // Derived from the rules in force, so it has to follow ApplyPreset.
  Game.FanCountScoring = Settings.Rules.PayToWinnerOnly == 2 ? 1 : 0;
  if (!LoadLanguageModule()) {
    std::fprintf(stderr, "zqtool hand: the language module zqlangceENG.dll (the limit-hand patterns) is missing\n");
    return 1;
  }
  LoadCustomLimitPatterns();
  CreateTileLists();
  ResetHandTestOutputs();
  // Seats run on from player 0 and wrap round: with seat 1, players 0 to 3 get keys 1, 2, 3 and 0.
  for (int p = 0; p < kSeatCount; ++p) TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[(seat + p) % 4]);
  TextCopy(Game.RoundWindName, SeatWindKeys[prevailing]);
  Game.AutoPlay = 0;
  Game.TilesLeft = tilesLeft;
  Game.DrewReplacementTile = 0;
  Game.KongBeingRobbed = 0;
  Game.CurrentSeat = 0;  // a claimed tile comes from seat 3, the seat before player 0
  // The tested tile is left out of the list; it goes to TestHandAndScore as its own argument.
  for (int k : tiles) ListAdd(0, HandLists[0], Code(k));
  for (const ExposedArg& s : sets) {
    int32_t marker = s.Kind == 'p' ? SetMarkerPung : s.Kind == 'k' ? SetMarkerClaimedKong
                   : s.Kind == 'K' ? SetMarkerConcealedKong : SetMarkerChow;
    int count = (s.Kind == 'k' || s.Kind == 'K') ? 4 : 3;
    // Every tile of a set carries the set's marker. A chow steps up through three kinds, while the
    // other sets repeat one kind.
    for (int d = 0; d < count; ++d) AddItem(ExposedLists[0], s.Kind == 'c' ? s.Tile + d : s.Tile, marker);
  }
  // Every seat has discarded once (a tile of a kind the hand has fewest of).
  int spare = 0;
  // The hand holds at most 18 tiles, fewer than the 34 kinds, so the kind found has no copy in it.
  // Among equals the lowest index wins.
  for (int k = 1; k < 34; ++k) {
    if (copies[k] < copies[spare]) spare = k;
  }
  for (int p = 0; p < kSeatCount; ++p) {
    // With ZZ no kind is known yet, so seat 3 also gets the spare; the --ready loop then replaces
    // it for each kind tried.
    int kind = (discard && p == 3 && testedKind >= 0) ? testedKind : spare;
    ListAdd(0, DiscardLists[p], Code(kind));
    ListAdd(0, AllDiscardsList, Code(kind));
  }
  const int claimMode = discard ? 1 : 0;

  if (ready) {
    ClearScoreSheet(0);
    // First asks about the hand with ZZ in place of a real tile; the loop below then finds the
    // waits by testing each real kind as the winning tile.
    int isReady = TestHandAndScore(0, u"ZZ", 0, 1);
    std::string waits;
    for (int k = 0; k < 34; ++k) {
      if (copies[k] >= 4) continue;  // no fifth copy exists
      if (discard) {  // the seat before player 0 discarded the tile
        ListReset(0, DiscardLists[3]);
        ListAdd(0, DiscardLists[3], Code(k));
      }
      // Sheet and total are cleared before each test so that no trial starts with the figures of
      // the one before.
      ClearScoreSheet(0);
      FinalTotals[0] = 0;
      if (TestHandAndScore(0, Code(k), claimMode, 0)) {
        waits += (waits.empty() ? "" : " ") + std::string(kTileKinds[k]);
      }
    }
    std::printf("ready: %d\nwaits: %s\n", isReady, waits.c_str());
    return 0;
  }

  ClearScoreSheet(0);
  FinalTotals[0] = 0;
  int result = TestHandAndScore(0, Code(testedKind), claimMode, 0);
  const PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[0];
  std::printf("result: %d\n", result);
  for (int r = 0; r <= HandTestRows.HandTestRowCount; ++r) {
    std::u16string_view row = HandTestRowText(r);
    // Rows shorter than a complete decomposition are left out of the output.
    if (row.size() >= HandTestRowCompleteLength) std::printf("row: %s\n", Utf16ToUtf8(row).c_str());
  }
  std::printf("limit: %d\n", sheet.LimitHandCode);
  std::string items, doubles;
  for (int i = 0; i < PointItemCount; ++i) {
    // Only entries other than zero are printed, as index=value; a value of 2 at index 3 appears as
    // 3=2.
    if (sheet.PointItems[i]) {
      items += (items.empty() ? "" : " ") + std::to_string(i) + "=" + std::to_string(sheet.PointItems[i]);
    }
  }
  for (int i = 0; i < DoubleCountCount; ++i) {
    if (sheet.DoubleCounts[i]) {
      doubles += (doubles.empty() ? "" : " ") + std::to_string(i) + "=" + std::to_string(sheet.DoubleCounts[i]);
    }
  }
  std::printf("items: %s\ndoubles: %s\n", items.c_str(), doubles.c_str());
  // The total comes from FinalTotals, cleared before the test, while the other three figures come
  // from the sheet.
  std::printf("base: %d\ndoubled: %d\nrounded: %d\ntotal: %d\n", sheet.BasePoints, sheet.DoubledPoints,
              sheet.RoundedPoints, FinalTotals[0]);
  return 0;
}
