// Scripted answers of the system message box (platform/msgbox.h) on the
// headless backend.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

// SetMessageBoxScript and ClearMessageBoxScript replace the whole record, so no field survives
// from one script to the next.
struct ScriptState {
  bool Checked = false;  // the environment has been looked at
  bool Active = false;
  std::vector<int> Answers;
  // Index of the next unused answer; once it reaches Answers.size() each box gets the fallback.
  size_t Next = 0;
  std::string LogPath;
  bool FromEnvironment = false;  // the answers left are passed on to programs started later
};
ScriptState Script;

constexpr size_t kMaxAnswers = 64;

// The match is exact: "Yes" or " yes" gives 0.
int AnswerNamed(std::string_view name) {
  if (name == "ok") return IDOK;
  if (name == "cancel") return IDCANCEL;
  if (name == "yes") return IDYES;
  if (name == "no") return IDNO;
  return 0;  // never one of a box's buttons: the box takes its fallback
}

std::string_view AnswerName(int id) {
  switch (id) {
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case IDYES: return "yes";
    case IDNO: return "no";
    default: return "?";
  }
}

bool Offers(uint32_t flags, int id) {
  switch (flags & MbButtonMask) {
    case MbOkCancel: return id == IDOK || id == IDCANCEL;
    case MbYesNoCancel: return id == IDYES || id == IDNO || id == IDCANCEL;
    case MbYesNo: return id == IDYES || id == IDNO;
    default: return id == IDOK;
  }
}

// Works on UTF-8 bytes: the four escaped characters are ASCII and cannot occur inside a multi-byte
// sequence.
void AppendEscaped(std::string* out, std::u16string_view text) {
  for (char c : Utf16ToUtf8(text)) {
    if (c == '\\') *out += "\\\\";
    else if (c == '\n') *out += "\\n";
    else if (c == '\t') *out += "\\t";
    else if (c == '\r') *out += "\\r";
    else *out += c;
  }
}

// The file is opened in append mode for each box, so lines already there stay. A log that cannot
// be opened is skipped and the answer still stands.
void LogBox(int answer, uint32_t flags, std::u16string_view caption, std::u16string_view text) {
  if (Script.LogPath.empty()) return;
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", flags);
  std::string line(AnswerName(answer));
  line += '\t';
  line += hex;
  line += '\t';
  AppendEscaped(&line, caption);
  line += '\t';
  AppendEscaped(&line, text);
  line += '\n';
  if (FILE* f = std::fopen(Script.LogPath.c_str(), "a")) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int MessageBoxFallbackAnswer(uint32_t flags) {
  switch (flags & MbButtonMask) {
    case MbYesNo: return IDNO;
    case MbOk: return IDOK;
    default: return IDCANCEL;
  }
}

void SetMessageBoxScript(std::string_view answers, const std::string& logHostPath) {
  Script = ScriptState{};
  Script.Checked = true;
  Script.Active = true;
  Script.LogPath = logHostPath;
  // "yes,,no" gives IDYES, 0, IDNO; a comma at the very end adds nothing. Names after the 64th are
  // ignored.
  while (!answers.empty() && Script.Answers.size() < kMaxAnswers) {
    size_t comma = answers.find(',');
    Script.Answers.push_back(AnswerNamed(answers.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    answers.remove_prefix(comma + 1);
  }
}

// Checked stays true, so the environment is not read again and cannot bring a script back.
void ClearMessageBoxScript() {
  Script = ScriptState{};
  Script.Checked = true;
}

bool MessageBoxScriptActive() {
  // Checked is set only once the screen is headless, so an earlier call does not use up the one
  // look at the environment.
  if (!Script.Checked && IsHeadlessScreen()) {
    Script.Checked = true;
    if (const char* answers = std::getenv("ZQ_MSGBOX_ANSWERS")) {
      const char* log = std::getenv("ZQ_MSGBOX_LOG");
      SetMessageBoxScript(answers, log ? log : "");
      // Must follow SetMessageBoxScript, which resets this field.
      Script.FromEnvironment = true;
    }
  }
  return Script.Active && IsHeadlessScreen();
}

bool AnswerScriptedMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags, int* answer) {
  if (!MessageBoxScriptActive()) return false;
  // An answer is used up even when the box does not offer it.
  int id = Script.Next < Script.Answers.size() ? Script.Answers[Script.Next++] : 0;
  // With "ok,maybe,no" the first box leaves "?,no": the unknown name is written as "?", which
  // reads back as 0 and keeps its place. When all are used the variable is set but empty.
  if (Script.FromEnvironment) {
    std::string rest;
    for (size_t k = Script.Next; k < Script.Answers.size(); ++k) {
      if (!rest.empty()) rest += ',';
      rest += AnswerName(Script.Answers[k]);
    }
    setenv("ZQ_MSGBOX_ANSWERS", rest.c_str(), 1);
  }
  *answer = Offers(flags, id) ? id : MessageBoxFallbackAnswer(flags);
  LogBox(*answer, flags, caption, text);
  return true;
}
