// The whole program meeting damaged files: a device tree with a played
// game's files (registry, preset file, high-score tables, statistics, hand
// histories, saved games, backups, the exit autosave) and an installed folder
// (language module, theme plug-in, sound module, help page), one file damaged
// at a time in one of several ways, and the program run on it through zqtool
// drive with a script that opens the game, the dialogs that read those files,
// plays a little and quits. It must end by itself within its bounds, without
// a sanitizer report; say so where the file cannot be used (or take the
// file's default); and leave every other file as a run on the undamaged tree
// leaves it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/run_zqtool.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

enum class Damage { Truncated, Emptied, Flipped, Junk, HugeNumber, Folder, Unreadable };
constexpr Damage kDamages[] = {Damage::Truncated, Damage::Emptied,    Damage::Flipped,   Damage::Junk,
                               Damage::HugeNumber, Damage::Folder, Damage::Unreadable};
constexpr int kDamageCount = static_cast<int>(std::size(kDamages));

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::Truncated: return "truncated";
    case Damage::Emptied: return "emptied";
    case Damage::Flipped: return "bytes flipped";
    case Damage::Junk: return "replaced by junk";
    case Damage::HugeNumber: return "a huge number";
    case Damage::Folder: return "a folder in its place";
    case Damage::Unreadable: return "unreadable";
  }
  return "?";
}

constexpr unsigned Bit(Damage d) { return 1u << static_cast<int>(d); }
// The damages after which a file can no longer be used as it stands.
constexpr unsigned kUnusable = Bit(Damage::Truncated) | Bit(Damage::Emptied) | Bit(Damage::Folder) |
                               Bit(Damage::Unreadable);

// How the program starts on the tree.
enum class Start {
  Autosave,   // a plain start: the settings name the exit autosave
  SavedGame,  // the saved game on the command line
};

// The kinds of file in the tree, each with what a whole one looks like.
enum class Kind { Hive, Presets, HandTable, GameTable, Stats, Game, History, Lock, Installed };

bool IsWhole(Kind kind, const std::string& b) {
  switch (kind) {
    case Kind::Hive: return b.rfind("zanquil-registry 1\n", 0) == 0 && b.back() == '\n';
    case Kind::Presets: return !b.empty() && b.size() % 254 == 0;
    case Kind::HandTable: return b.size() == 29400;
    case Kind::GameTable: return b.size() == 66200;
    case Kind::Stats: return b.size() % 100 == 0;
    case Kind::Game: return b.size() >= 4476 && (b.size() - 4476) % 1596 == 0 && b.rfind("@&ZANQUI00.2", 0) == 0;
    case Kind::History: return !b.empty() && b.size() % 1596 == 0 && b.rfind("ZN1.0", 0) == 0;
    case Kind::Lock: return true;
    case Kind::Installed: return false;
  }
  return false;
}

// What the program may do to a file of the tree in any run: Written, it
// writes it by design (the registry and the exit autosave at the end, its
// temporary files and the hand history of the game it opens as it plays),
// so it may hold another whole file afterwards; MayGo, it may delete it.
struct Policy {
  Kind Of = Kind::Installed;
  bool Written = false;
  bool MayGo = false;
};

Policy PolicyOf(const std::string& path) {
  const auto ends = [&](const char* tail) {
    const std::string t = tail;
    return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
  };
  if (path.rfind(".registry/", 0) == 0) return {Kind::Hive, true, false};
  if (path == ".zanquil.lock") return {Kind::Lock, true, true};
  if (ends("ZANQUI.CFG")) return {Kind::Presets};
  if (path.find("/Hiscores/ZQH") != std::string::npos) return {Kind::HandTable};
  if (path.find("/Hiscores/ZQG") != std::string::npos) return {Kind::GameTable};
  if (path.find("/Stats/") != std::string::npos) return {Kind::Stats};
  if (ends("ZQAUTOBACK.BAK")) return {Kind::Game, true, false};
  if (ends("ZQTEMP.ABK") || ends("ZQTEMP.BAK")) return {Kind::Game, true, true};
  if (ends(".zq")) return {Kind::Game};
  if (ends(".TMP")) return {Kind::History, true, true};
  return {};
}

// A damaged file as the program must meet it: a message box for the damages
// in MessageFor (for the others its default, or nothing where the file is
// still of use). Gone: the program may delete the damaged file (the score
// tables and statistics go when they are short); Rebuilt: it may write the
// damaged file anew as a whole one (the preset file from the built-in
// presets); SetAside: the registry keeps a damaged hive as "NAME.bad" beside
// the new one.
struct FileCase {
  const char* Path;  // relative to the device tree, or to the installed folder
  bool Installed;
  Start How;
  unsigned MessageFor;
  bool Gone = false;
  bool Rebuilt = false;
  bool SetAside = false;
};

constexpr char kGame[] = "My Documents/Zanquil Games/Game 00001.zq";
constexpr char kGameArg[] = "\\My Documents\\Zanquil Games\\Game 00001.zq";
constexpr char kApp[] = "Program Files/Zanquil/";

const FileCase kFiles[] = {
    // The settings: a damaged hive is set aside and every setting takes its
    // default, without a word.
    {".registry/HKCU.txt", false, Start::Autosave, 0, false, true, true},
    {".registry/HKCR.txt", false, Start::Autosave, 0, false, true, true},
    // Missing records of the preset file are made again from the built-in
    // presets; a preset file that cannot be read is reported.
    {"Program Files/Zanquil/ZANQUI.CFG", false, Start::Autosave, Bit(Damage::Folder) | Bit(Damage::Unreadable), false, true},
    // A short or unreadable score table is reported (and a short one deleted).
    {"Program Files/Zanquil/Hiscores/ZQHS03.dat", false, Start::Autosave, kUnusable, true},
    {"Program Files/Zanquil/Hiscores/ZQGS03.dat", false, Start::Autosave, kUnusable, true},
    // A statistics file that cannot be opened is reported; a short one is
    // deleted.
    {"Program Files/Zanquil/Stats/ZQSS03.DAT", false, Start::Autosave, Bit(Damage::Folder) | Bit(Damage::Unreadable), true},
    // The exit autosave and the saved game: a game that cannot be read is
    // reported and opens nothing.
    {"Program Files/Zanquil/ZQAUTOBACK.BAK", false, Start::Autosave, kUnusable | Bit(Damage::Junk)},
    {kGame, false, Start::SavedGame, kUnusable | Bit(Damage::Junk)},
    // The hand history of the saved game and of the unsaved one, the
    // backups and the lock: the program writes them anew from the game it
    // opens.
    {"My Documents/Zanquil Games/Game 00001.TMP", false, Start::SavedGame, 0, true},
    {"Program Files/Zanquil/ZQTEMP.TMP", false, Start::Autosave, 0, true},
    {"Program Files/Zanquil/ZQTEMP.ABK", false, Start::Autosave, 0, true},
    {"Program Files/Zanquil/ZQTEMP.BAK", false, Start::Autosave, 0, true},
    {".zanquil.lock", false, Start::Autosave, 0, true},
    // The installed folder: without its English module the program cannot
    // start and says so; a theme plug-in that cannot be used is reported and
    // the built-in theme takes its place; without the sound module the game
    // is silent; the help page is only handed to the browser.
    {"zqlangceENG.dll", true, Start::Autosave, kUnusable | Bit(Damage::Junk)},
    {"ZQPLUG01.DLL", true, Start::Autosave, kUnusable | Bit(Damage::Junk)},
    {"ZQWAVE.DLL", true, Start::Autosave, 0},
    {"Help/Zanqui/zanquiceENG.htm", true, Start::Autosave, 0},
};
constexpr int kFileCount = static_cast<int>(std::size(kFiles));

// The run: the start (and the autosave's notice); the statistics, also of
// the saved rules (four steps along the sources); the last hand's points,
// also the best games; the rules, the language, the preferences and the
// new-game dialog, each closed again (the menu bar's Cancel closes only a
// dialog in front); the help contents; then a few turns, the snapshot, a
// few more turns, and the window closed (the exit autosave).
constexpr char kScript[] =
    "wait 3000\n"
    "command 108\nwait 300\ntap 228 280\ntap 228 280\ntap 228 280\ntap 228 280\nwait 300\nkey Escape\n"
    "command 104\nwait 300\ntap 131 281\nwait 300\nkey Escape\n"
    "command 105\ncommand 40031\n"
    "command 110\nkey Escape\n"
    "command 106\nwait 200\ncommand 40031\n"
    "command 111\nkey Escape\n"
    "command 160\n"
    "key Action\nuntil-human-turn 120000\n"
    "command 118\nwait 1000\n"
    "key Action\nuntil-human-turn 120000\n"
    "state\nquit\n";

// A tree's files: path (relative, '/'-separated) to bytes; folders as
// "<folder>".
using Tree = std::map<std::string, std::string>;
constexpr char kFolderMark[] = "<folder>";

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

Tree TreeOf(const fs::path& root) {
  Tree t;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      // Only the folders that hold nothing count: the others show in their files.
      if (fs::is_empty(it->path())) t[rel] = kFolderMark;
    } else {
      t[rel] = ReadBytes(it->path());
    }
  }
  return t;
}

std::optional<std::string> Entry(const Tree& t, const std::string& path) {
  auto it = t.find(path);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

// One run of a program with its output kept; a run that does not end within
// the bound is killed (status 124 or 137 of timeout).
struct ProcessRun {
  int Status = -1;  // exit status; -1 for a signal
  std::string Out, Err;
};

ProcessRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& work) {
  const std::string out = (work / "stdout.txt").string(), err = (work / "stderr.txt").string();
  std::vector<std::string> args = {"timeout", "-k", "10", "120"};
  args.insert(args.end(), argv.begin(), argv.end());
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<char*> cenv;
  for (std::string& e : envs) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProcessRun r;
  pid_t pid = 0;
  if (posix_spawnp(&pid, "timeout", &actions, nullptr, cargs.data(), cenv.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  r.Out = ReadBytes(out);
  r.Err = ReadBytes(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// The installed folder of the runs: the driver with the modules and help
// pages beside it (the program finds them next to its own file).
const char* const kInstalled[] = {"zqtool-drive", "zqlangceENG.dll", "ZQPLUG01.DLL", "ZQWAVE.DLL", "Help"};

void MakeInstalledFolder(const fs::path& base, const fs::path& folder) {
  fs::create_directories(folder);
  for (const char* name : kInstalled) {
    std::error_code ec;
    // The driver is linked rather than copied where the file system allows.
    if (fs::is_regular_file(base / name)) fs::create_hard_link(base / name, folder / name, ec);
    if (ec || !fs::is_regular_file(base / name)) fs::copy(base / name, folder / name, fs::copy_options::recursive);
  }
}

// The damage itself, drawn from the case's own generator.
void DamageFile(const fs::path& file, Damage how, std::mt19937* random) {
  const std::string bytes = ReadBytes(file);
  auto below = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>((*random)() % n); };
  switch (how) {
    case Damage::Truncated: WriteBytes(file, bytes.substr(0, below(bytes.size()))); break;
    case Damage::Emptied: WriteBytes(file, ""); break;
    case Damage::Flipped: {
      std::string b = bytes;
      for (int i = 0, n = 1 + static_cast<int>(below(8)); i < n && !b.empty(); ++i)
        b[below(b.size())] ^= static_cast<char>(1 + below(255));
      WriteBytes(file, b);
      break;
    }
    case Damage::Junk: {
      std::string b(1 + below(bytes.size() * 2 + 64), '\0');
      for (char& c : b) c = static_cast<char>((*random)());
      WriteBytes(file, b);
      break;
    }
    case Damage::HugeNumber: {
      std::string b = bytes;
      if (file.extension() == ".txt") {
        // A registry number at the top of its range.
        std::vector<size_t> at;
        for (size_t p = b.find(" dword "); p != std::string::npos; p = b.find(" dword ", p + 1)) at.push_back(p + 7);
        if (!at.empty()) {
          const size_t p = at[below(at.size())];
          b.replace(p, b.find('\n', p) - p, "4294967295");
        }
      } else if (b.size() >= 4) {
        // A count, size or offset word of the binary layouts.
        const size_t p = below(b.size() / 4) * 4;
        const uint32_t huge = (*random)() % 2 ? 0x7FFFFFF0u : 0xFFFFFFFFu;
        for (int k = 0; k < 4; ++k) b[p + k] = static_cast<char>(huge >> (8 * k));
      }
      WriteBytes(file, b);
      break;
    }
    case Damage::Folder:
      fs::remove_all(file);
      fs::create_directory(file);
      break;
    case Damage::Unreadable: chmod(file.c_str(), 0); break;
  }
}

class BadInputTest : public ::testing::TestWithParam<int> {
 protected:
  // The shared tree and the runs on it undamaged. A fault here fails every
  // case (a failure of the suite's own set-up would only skip them).
  static void SetUpTestSuite() {
    try {
      SetUpError = MakeFixture();
    } catch (const std::exception& e) {
      SetUpError = e.what();
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(Work, ec);
  }
  static std::string MakeFixture() {
    char tmpl[] = "/tmp/zqbadinput-XXXXXX";
    if (!mkdtemp(tmpl)) return "no temporary folder";
    Work = tmpl;
    MakeInstalledFolder(ZQ_BIN_DIR, Work / "bin");
    const std::string made = MakeDeviceTree(Work / "tree");
    if (!made.empty()) return made;
    Before = TreeOf(Work / "tree");
    for (Start how : {Start::Autosave, Start::SavedGame}) {
      const fs::path root = Work / (how == Start::Autosave ? "clean-autosave" : "clean-game");
      fs::copy(Work / "tree", root, fs::copy_options::recursive);
      Clean[static_cast<int>(how)] = RunOn(Work / "bin", root, how);
      CleanAfter[static_cast<int>(how)] = TreeOf(root);
    }
    return "";
  }

  // A played game's files: a whole game of four computer players (the
  // tables and statistics of a finished game), then in the program a game
  // with a few hands played under auto-play, saved, played on and closed;
  // the theme plug-in in use; the snapshot of the last turn beside the
  // automatic backup. "" when the tree holds every file of the cases.
  static std::string MakeDeviceTree(const fs::path& tree) {
    const ZqtoolRun play = RunZqtoolCommand("play --games 1 --seed 4 --save-dir '" + tree.string() + "'");
    if (play.Status != 0) return "zqtool play: " + play.Out;
    for (const char* name : {"game-0001.ZQ", "game-0001.TMP"}) fs::remove(tree / name);
    const fs::path script = Work / "make.txt";
    WriteBytes(script,
               "command 111\nkey Enter\ncommand 126\nwait 1200000\ncommand 126\nuntil-human-turn\nkey Escape\n"
               "until-human-turn\nkey Escape\nuntil-human-turn\ncommand 103\nkey Enter\nkey Action\n"
               "until-human-turn\nquit\n");
    const ProcessRun made = RunProgram({(Work / "bin/zqtool-drive").string(), "--root", tree.string(), "--seed", "3",
                                        script.string()}, {}, Work);
    if (made.Status != 0) return "the played game: " + made.Err;
    const fs::path hive = tree / ".registry/HKCU.txt";
    std::string text = ReadBytes(hive);
    const std::string theme = "value \"LastTheme\" string \"Zanquil\"";
    const std::string themeKey = "key \"Software\\Vostrel\\Zanquil\\1.0\\Themes\\Zanquil\"";
    const size_t at = text.find(theme);
    const size_t block = text.find(themeKey);
    if (at == std::string::npos || block == std::string::npos) return "no theme in the settings";
    text.replace(at, theme.size(), "value \"LastTheme\" string \"Lacquer\"");
    std::string lacquer = text.substr(text.find(themeKey));
    const size_t next = lacquer.find("\nkey ", 1);
    if (next != std::string::npos) lacquer.resize(next + 1);
    lacquer.replace(lacquer.find("Themes\\Zanquil"), 14, "Themes\\Lacquer");
    lacquer.replace(lacquer.find("\"ResDll\" dword 0"), 16, "\"ResDll\" dword 1");
    text += lacquer;
    WriteBytes(hive, text);
    if (!fs::exists(tree / kApp / "ZQTEMP.ABK")) return "no automatic backup";
    fs::copy_file(tree / kApp / "ZQTEMP.ABK", tree / kApp / "ZQTEMP.BAK");
    for (const FileCase& f : kFiles) {
      if (!f.Installed && !fs::exists(tree / f.Path)) return std::string("the played game left no ") + f.Path;
      if (f.Installed && !fs::exists(Work / "bin" / f.Path)) return std::string("not installed: ") + f.Path;
    }
    return "";
  }

  // The program on a tree, every system message box answered as a closed
  // box would be and logged.
  struct ProgramRun {
    ProcessRun Process;
    std::string Boxes;
  };
  static ProgramRun RunOn(const fs::path& bin, const fs::path& root, Start how) {
    const fs::path script = Work / "run.txt";
    if (!fs::exists(script)) WriteBytes(script, kScript);
    const fs::path log = root.string() + ".boxes";
    std::vector<std::string> argv = {(bin / "zqtool-drive").string(), "--root", root.string(), "--seed", "3",
                                     script.string()};
    if (how == Start::SavedGame) argv.push_back(kGameArg);
    ProgramRun r;
    r.Process = RunProgram(argv, {"ZQ_MSGBOX_ANSWERS=", "ZQ_MSGBOX_LOG=" + log.string()}, Work);
    r.Boxes = ReadBytes(log);
    fs::remove(log);
    return r;
  }

  static inline std::string SetUpError;
  static inline fs::path Work;
  static inline Tree Before;
  static inline ProgramRun Clean[2];
  static inline Tree CleanAfter[2];
};

TEST_P(BadInputTest, TheProgramRunsOnTheDamagedFile) {
  const FileCase& file = kFiles[GetParam()];
  const int how = static_cast<int>(file.How);
  ASSERT_EQ(SetUpError, "");
  ASSERT_EQ(Clean[how].Process.Status, 0) << Clean[how].Process.Err;
  ASSERT_EQ(Clean[how].Boxes, "") << "the undamaged tree brings a message";
  for (int d = 0; d < kDamageCount; ++d) {
    const Damage damage = kDamages[d];
    if (damage == Damage::Unreadable && geteuid() == 0) continue;  // root reads every file
    const uint32_t seed = 1000u * static_cast<uint32_t>(GetParam() + 1) + static_cast<uint32_t>(d);
    std::mt19937 random(seed);
    const std::string label = std::string(file.Path) + ", " + DamageName(damage) + " (seed " + std::to_string(seed) + ")";
    SCOPED_TRACE(label);
    const fs::path caseDir = Work / ("case-" + std::to_string(GetParam()) + "-" + std::to_string(d));
    const fs::path root = caseDir / "tree", bin = caseDir / "bin";
    fs::create_directories(caseDir);
    fs::copy(Work / "tree", root, fs::copy_options::recursive);
    fs::path damaged = root / file.Path;
    if (file.Installed) {
      MakeInstalledFolder(Work / "bin", bin);
      damaged = bin / file.Path;
      // The file of the case is the case's own, not a link to the shared one.
      const std::string bytes = ReadBytes(Work / "bin" / file.Path);
      fs::remove(damaged);
      WriteBytes(damaged, bytes);
    }
    const std::string undamaged = ReadBytes(damaged);
    DamageFile(damaged, damage, &random);
    Tree damagedTree = file.Installed ? Before : TreeOf(root);
    if (damage == Damage::Unreadable && !file.Installed) damagedTree[file.Path] = undamaged;

    const ProgramRun r = RunOn(file.Installed ? bin : Work / "bin", root, file.How);
    if (damage == Damage::Unreadable) chmod(damaged.c_str(), 0644);

    // It ends by itself, in its bounds, with nothing for the sanitizers.
    EXPECT_EQ(r.Process.Status, 0) << r.Process.Err;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
      EXPECT_EQ(r.Process.Err.find(report), std::string::npos) << r.Process.Err;
    // It says so where the file cannot be used.
    if (file.MessageFor & Bit(damage)) {
      EXPECT_NE(r.Boxes, "") << "no message about the damaged file";
    }

    // Every other file is as the run on the undamaged tree leaves it (or as
    // it was before, where the damage changed what the run did); the
    // damaged file stays as it is, goes, or becomes a whole file again.
    const Tree after = TreeOf(root);
    const Tree& cleanAfter = CleanAfter[how];
    std::vector<std::string> paths;
    const Tree* trees[] = {&Before, &cleanAfter, &after};
    for (const Tree* t : trees)
      for (const auto& [path, bytes] : *t) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const std::string& path : paths) {
      const std::optional<std::string> now = Entry(after, path);
      const Policy policy = PolicyOf(path);
      if (!file.Installed && path == file.Path) {
        if (now == Entry(damagedTree, path) || now == Entry(cleanAfter, path)) continue;
        if (!now) {
          EXPECT_TRUE(file.Gone || policy.MayGo) << path << ": the damaged file was deleted";
        } else {
          EXPECT_TRUE((file.Rebuilt || policy.Written) && IsWhole(policy.Of, *now))
              << path << ": the damaged file was rewritten (" << now->size() << " bytes)";
        }
        continue;
      }
      if (file.SetAside && path == std::string(file.Path) + ".bad") {
        EXPECT_EQ(now, Entry(damagedTree, file.Path)) << path << ": the damaged hive is not kept whole";
        continue;
      }
      if (now == Entry(Before, path) || now == Entry(cleanAfter, path)) continue;
      if (policy.Written && (now ? IsWhole(policy.Of, *now) : policy.MayGo)) continue;
      ADD_FAILURE() << path << ": " << (now ? "overwritten (" + std::to_string(now->size()) + " bytes)" : "deleted");
    }
    if (!HasFailure()) {
      std::error_code ec;
      fs::remove_all(caseDir, ec);
    }
  }
}

std::string CaseName(const testing::TestParamInfo<int>& info) {
  std::string name;
  for (const char* c = kFiles[info.param].Path; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BadInputTest, testing::Range(0, kFileCount), CaseName);

}  // namespace
