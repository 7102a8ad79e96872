// The script language of zqtool drive.
#include "tools/zqtool/drive/drive_script.h"

#include <array>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

constexpr int kScreenW = 240;
constexpr int kScreenH = 320;
// 24 hours is 86,400,000 ms, eight digits, so the longest time allowed still gets past the
// nine-digit cap in ReadNumber.
constexpr long kMaxMs = 24L * 3600 * 1000;

struct OpName {
  std::string_view Name;
  DriveOp Op;
  int Numbers;  // numeric arguments; -1 for a text argument
};
// No count here may exceed 4, the size of both the parser's number array and DriveCommand::Args.
constexpr std::array<OpName, 13> kOps = {{
    {"tap", DriveOp::Tap, 2}, {"double", DriveOp::Double, 2}, {"hold", DriveOp::Hold, 3},
    {"drag", DriveOp::Drag, 4}, {"hover", DriveOp::Hover, 2}, {"key", DriveOp::Key, -1}, {"type", DriveOp::Type, -1},
    {"command", DriveOp::Command, 1}, {"wait", DriveOp::Wait, 1}, {"until-human-turn", DriveOp::UntilHumanTurn, 1},
    {"shot", DriveOp::Shot, -1}, {"state", DriveOp::State, 0}, {"quit", DriveOp::Quit, 0},
}};

constexpr std::array<std::string_view, 14> kKeyNames = {
    "Left", "Right", "Up", "Down", "Home", "End", "Enter", "Action", "F1", "Escape", "Ctrl+Q",
    "Button1", "Button2", "Button3"};

// Matches the whole name, case included. InjectKey turns the character after "Button" into an
// index without checking it and silently ignores a name it doesn't know, so this test is what
// keeps the index within 0 to 3.
bool IsKeyName(std::string_view name) {
  if (name == "Button4") return true;
  for (std::string_view k : kKeyNames)
    if (k == name) return true;
  return false;
}

// Digits only, so a sign is refused and CheckNumbers need not test times for being negative. Nine
// digits give at most 999999999, which fits a 32-bit long and the later cast to int.
bool ReadNumber(const std::string& word, long* out) {
  if (word.empty() || word.size() > 9) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  *out = std::strtol(word.c_str(), nullptr, 10);
  return true;
}

// Stripping '\r' lets scripts with CRLF line ends parse, since getline removes only the '\n'.
std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// Checks the numbers of a command: coordinates on the screen, times and ids in range.
const char* CheckNumbers(DriveOp op, const long* n, int count) {
  auto x = [&](int i) { return n[i] >= 0 && n[i] < kScreenW; };
  auto y = [&](int i) { return n[i] >= 0 && n[i] < kScreenH; };
  switch (op) {
    case DriveOp::Tap:
    case DriveOp::Double:
    case DriveOp::Hover:
      return x(0) && y(1) ? nullptr : "the point lies off the 240x320 screen";
    case DriveOp::Hold:
      if (!(x(0) && y(1))) return "the point lies off the 240x320 screen";
      return n[2] <= kMaxMs ? nullptr : "the time is too long";
    case DriveOp::Drag:
      return x(0) && y(1) && x(2) && y(3) ? nullptr : "a point lies off the 240x320 screen";
    case DriveOp::Command:
      return n[0] >= 1 && n[0] <= 0xFFFF ? nullptr : "a command id is 1 to 65535";
    case DriveOp::Wait:
    case DriveOp::UntilHumanTurn:
      return n[0] <= kMaxMs ? nullptr : "the time is too long";
    default:
      (void)count;
      return nullptr;
  }
}

}  // namespace

// Stops at the first bad line, leaving the commands before it in *script; *error is written only
// on failure. Empty text succeeds with no commands.
bool ParseDriveScript(const std::string& file, const std::string& text, DriveScript* script, std::string* error) {
  script->File = file;
  script->Commands.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& message) {
    *error = file + ":" + std::to_string(lineNo) + ": " + message;
    return false;
  };
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so messages give the line's real place
    // in the file.
    ++lineNo;
    std::string line = raw;
    // The cut comes before the command is known, so text arguments cannot hold a '#': "type a#b"
    // types "a".
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t space = line.find_first_of(" \t");
    const std::string name = line.substr(0, space);
    // Only the ends are trimmed; spaces inside a text argument or file name stay as written.
    const std::string rest = space == std::string::npos ? std::string() : Trim(std::string_view(line).substr(space));
    const OpName* op = nullptr;
    for (const OpName& o : kOps)
      if (o.Name == name) op = &o;
    if (!op) return fail("unknown command '" + name + "'");
    DriveCommand c;
    c.Op = op->Op;
    c.Line = lineNo;
    if (op->Numbers < 0) {
      if (rest.empty()) return fail(name + " needs an argument");
      c.Text = rest;
      if (c.Op == DriveOp::Key && !IsKeyName(rest)) return fail("unknown key '" + rest + "'");
      // The length test must come first: on a shorter text size() - 4 could wrap round and make
      // compare throw. It also demands a character before ".png".
      if (c.Op == DriveOp::Shot && (rest.size() < 5 || rest.compare(rest.size() - 4, 4, ".png") != 0))
        return fail("a shot is written to a .png file");
    } else {
      std::istringstream words(rest);
      std::vector<std::string> args;
      for (std::string w; words >> w;) args.push_back(w);
      const bool optional = c.Op == DriveOp::UntilHumanTurn;
      // The default of ten minutes is added as text, so it passes through the same count and range
      // checks as a written one.
      if (optional && args.empty()) args.push_back("600000");
      // This must precede the loop below, which writes one element of n for each word.
      if (static_cast<int>(args.size()) != op->Numbers)
        return fail(name + " takes " + std::to_string(op->Numbers) + " number" + (op->Numbers == 1 ? "" : "s"));
      long n[4] = {0, 0, 0, 0};
      for (size_t i = 0; i < args.size(); ++i)
        if (!ReadNumber(args[i], &n[i])) return fail("'" + args[i] + "' is not a number");
      if (const char* why = CheckNumbers(c.Op, n, op->Numbers)) return fail(why);
      for (int i = 0; i < 4; ++i) c.Args[i] = static_cast<int>(n[i]);
    }
    script->Commands.push_back(c);
  }
  return true;
}
