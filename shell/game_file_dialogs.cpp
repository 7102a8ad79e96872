// The save and open dialogs of games and the wave-file choice, on the
// platform's file dialogs (platform/filedialog.h).
#include "shell/game_file_dialogs.h"

#include <vector>

#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/game_files.h"
#include "storage/saved_game.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "storage/storage_state.h"

namespace {

// Asks the player for a file and repeats the question until the answer is usable or cancelled.
// Saving runs from SaveGameAs into RunSaveAs, which proposes a name, checks the chosen path, saves
// the game with its history and offers the folder as the new default; opening a game and choosing
// a wave share one loop that differs in the content check. Storage.CurrentGamePath,
// Settings.SaveGamePath and LastOutcome are the shared state. LastOutcome is written by
// SaveGameAs, so LastSaveAsSaved has to be asked after it and before the next save.
constexpr char16_t kCaption[] = u"Zanquil";
constexpr size_t kDialogTextCap = 50;     // titles and filter names: 49 characters
constexpr size_t kWaveTitleCap = 100;
constexpr size_t kMaxChosenPath = 259;    // a path the game files can hold
constexpr size_t kProposalCap = 517;      // the dialog's buffer less the extension
constexpr char16_t kSoundFolder[] = u"\\Windows";

constexpr uint32_t kGameFilterText = 344;
constexpr uint32_t kOpenTitle = 345;
constexpr uint32_t kFileMissingText = 346;
constexpr uint32_t kSaveTitle = 393;
constexpr uint32_t kFreshNameFormat = 424;
constexpr uint32_t kFinalNameSuffix = 942;
constexpr uint32_t kMakeDefaultFolderText = 2006;
constexpr uint32_t kWaveTitleFormat = 2008;
constexpr uint32_t kWaveFilterText = 2009;
constexpr uint32_t kNameTooLongText = 2180;
constexpr uint32_t kNameIsFolderText = 2181;
constexpr uint32_t kNotAWaveText = 2182;

std::u16string UiText(uint32_t id, size_t cap = kUiTextCap) {
  char16_t text[kUiTextCap];
  LoadUiString(id, text);
  std::u16string out(TextView(text));
  // cap counts the ending NUL, as the fixed buffers do: with a cap of 50, a text of 60 characters
  // is cut to 49.
  if (out.size() + 1 > cap) out.resize(cap - 1);
  return out;
}

// "Name (*.zq)", NUL, the pattern, and the double NUL.
std::u16string Filter(uint32_t nameId, std::u16string_view shown, std::u16string_view pattern) {
  std::u16string f = UiText(nameId, kDialogTextCap);
  f += shown;
  // The file dialog reads NUL-ended strings in pairs, so the NULs are added as characters; a NUL
  // inside a literal appended with += would end the literal there.
  f += u'\0';
  f += pattern;
  f += u'\0';
  f += u'\0';
  return f;
}

void ShowStop(std::u16string_view text, std::u16string_view caption) {
  ShowSystemMessageBox(GetMainWindowHandle(), text, caption, SystemMessageIconStop);
}

void ShowStopWithPath(uint32_t id, std::u16string_view path, std::u16string_view caption) {
  char16_t format[kUiTextCap];
  char16_t text[1000];
  LoadUiString(id, format);
  FormatText(text, TextView(format), path);
  ShowStop(TextView(text), caption);
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && TextEqualNoCase(text.substr(text.size() - end.size()), end);
}

// The hand-history file that belongs to a saved game: its name up to and
// including the last "." of the file name, then "tmp" (".tmp" appended when
// it has none).
std::u16string HistoryPathOf(std::u16string_view game) {
  const size_t slash = TextFindLast(game, u'\\');
  const size_t dot = TextFindLast(game, u'.');
  // A dot left of the last backslash belongs to a folder name: "\My.Games\Final" gives
  // "\My.Games\Final.tmp", and "\Games\Final.zq" gives "\Games\Final.tmp".
  if (dot != TextNotFound && (slash == TextNotFound || dot > slash)) return std::u16string(game.substr(0, dot + 1)) + u"tmp";
  return std::u16string(game) + u".tmp";
}

// Cuts the three characters of ".zq" without looking at them, so the caller must pass a path that
// ends in them; CheckChosenSavePath sees to it for a chosen name. A text of fewer than three
// characters becomes empty.
std::u16string WithoutLastThree(std::u16string_view text) {
  return std::u16string(text.substr(0, text.size() >= 3 ? text.size() - 3 : 0));
}

// A file's contents set aside while a save may still fail.
struct SetAside {
  bool Held = false;
  std::vector<uint8_t> Bytes;
};

SetAside TakeAside(const std::u16string& path) {
  SetAside a;
  // Deleting waits until the bytes are in memory, and Held tells PutBack that there is something
  // to write again.
  if (DevicePathExists(path) && !IsDeviceFolder(path) && ReadWholeDeviceFile(path, &a.Bytes)) {
    a.Held = true;
    DeleteDeviceFile(path);
  }
  return a;
}

void PutBack(const std::u16string& path, const SetAside& a) {
  // What the failed save left under this name goes first, also when nothing was held: a history
  // copied for the new game must not stay behind.
  if (DevicePathExists(path) && !IsDeviceFolder(path)) DeleteDeviceFile(path);
  if (a.Held) WriteWholeDeviceFile(path, a.Bytes.data(), a.Bytes.size());
}

// Saves the running game under P, moving its hand history along. Everything
// is put back when the save fails.
bool SaveUnderNewName(const std::u16string& p) {
  // A copy is needed: Storage.CurrentGamePath is overwritten before the save and is restored from
  // here when the save fails.
  const std::u16string old(TextView(Storage.CurrentGamePath));
  const std::u16string target = WithoutLastThree(p) + u".tmp";
  // A history left beside P belongs to no open game; it must not be taken
  // into the new file.
  const SetAside staleHistory = TakeAside(target);
  const std::u16string source = old.empty() ? std::u16string() : HistoryPathOf(old);
  const bool movesHistory = !source.empty() && DevicePathExists(source) && !TextEqualNoCase(source, target);
  // The history is copied, not moved, so the old game keeps its own until the new save has
  // succeeded.
  if (movesHistory) CopyDeviceFile(source, target, false);
  TextCopy(Storage.CurrentGamePath, p);
  if (SaveGame(p) != 1) {
    PutBack(target, staleHistory);
    TextCopy(Storage.CurrentGamePath, old);
    return false;
  }
  // With the save done the game belongs to P and uses the history beside P; the old game file
  // itself is left in place.
  if (movesHistory) DeleteDeviceFile(source);
  return true;
}

// Step after a save elsewhere: offer the folder as the new default.
void OfferDefaultFolder(const std::u16string& p) {
  const size_t slash = TextFindLast(p, u'\\');
  if (slash == TextNotFound) return;
  const std::u16string folder = p.substr(0, slash);
  if (TextEqualNoCase(folder, TextView(Settings.SaveGamePath))) return;
  char16_t format[kUiTextCap];
  char16_t text[1000];
  LoadUiString(kMakeDefaultFolderText, format);
  FormatText(text, TextView(format), folder);
  if (ShowSystemMessageBox(GetMainWindowHandle(), TextView(text), kCaption, MbYesNo | MbIconQuestion) !=
      IDYES)
    return;
  TextCopy(Settings.SaveGamePath, folder);
  SaveSaveGamePath();
}

// A chosen save path checked: the extension, the length, not a folder. False
// (after a message) when the name cannot be used.
bool CheckChosenSavePath(std::u16string* p) {
  // The extension is added before the length check because it counts: a name of 257 characters
  // without it grows to 260 and is refused, one of 256 grows to 259 and passes that test. Case is
  // ignored, so "A.ZQ" stays as typed.
  if (!EndsWithNoCase(*p, u".zq")) *p += u".zq";
  if (p->size() > kMaxChosenPath || !IsSafeDevicePath(*p)) {
    ShowStopWithPath(kNameTooLongText, *p, UiText(kSaveTitle, kDialogTextCap));
    return false;
  }
  if (IsDeviceFolder(*p)) {
    ShowStopWithPath(kNameIsFolderText, *p, UiText(kSaveTitle, kDialogTextCap));
    return false;
  }
  return true;
}

// The open dialog until an existing file (a wave, when asked) is chosen: 1
// with its path in `path`, 0 when cancelled.
int RunOpenDialog(FileDialogRequest* r, bool wave, char16_t* path) {
  for (;;) {
    // A refused name must not come back as the proposal of the next round.
    r->FileName.clear();
    if (!ShowOpenFileDialog(r)) return 0;
    // The dialog's answer is tested again here; a path over 259 characters gets the same message
    // as a missing file.
    if (!DevicePathExists(r->FileName) || IsDeviceFolder(r->FileName) || r->FileName.size() > kMaxChosenPath) {
      ShowStopWithPath(kFileMissingText, r->FileName, r->Title);
      continue;
    }
    std::vector<uint8_t> bytes;
    WaveFormat format;
    if (wave && (!ReadWholeDeviceFile(r->FileName, &bytes) || !ParseWave(bytes.data(), bytes.size(), &format))) {
      ShowStopWithPath(kNotAWaveText, r->FileName, r->Title);
      continue;
    }
    if (path) TextCopy(path, kGamePathCap, r->FileName);
    return 1;
  }
}

// The outcome of the save dialog.
enum SaveAsOutcome { SaveAsCancelled, SaveAsSavedInPlace, SaveAsSaved, SaveAsFailed };
SaveAsOutcome LastOutcome = SaveAsCancelled;

SaveAsOutcome RunSaveAs(char16_t* buffer, int propose, WindowHandle owner) {
  std::u16string proposal;
  if (propose) {
    const std::u16string s = FileNameSafeText(UiText(kFinalNameSuffix, kDialogTextCap));
    const std::u16string_view current = TextView(Storage.CurrentGamePath);
    // The current name loses ".zq" and gets the suffix: "\Games\A.zq" with a suffix "-end" is
    // proposed as "\Games\A-end". An unsaved game, or a name that would grow too long, gets the
    // suffix alone.
    proposal = !current.empty() && current.size() + s.size() + 2 <= kGamePathCap ? WithoutLastThree(current) + s : s;
  } else {
    proposal = ProposeFreshGameName();
  }
  if (proposal.size() > kProposalCap) proposal.resize(kProposalCap);
  if (!CreateDirectoryPath(TextView(Settings.SaveGamePath))) TextCopy(Settings.SaveGamePath, TextView(AppPath));

  FileDialogRequest r;
  r.Owner = owner;
  r.Filter = Filter(kGameFilterText, u" (*.zq)", u"*.ZQ");
  r.FilterIndex = 1;
  r.FileName = proposal;
  r.InitialFolder = std::u16string(TextView(Settings.SaveGamePath));
  r.Title = UiText(kSaveTitle, kDialogTextCap);
  r.Flags = FileHideReadOnly | 0x400;
  r.DefaultExtension = u"zq";
  r.MaxPath = 4 * kGamePathCap;  // longer names are refused below, with a message
  std::u16string p;
  for (;;) {
    if (!ShowSaveFileDialog(&r)) return SaveAsCancelled;
    p = r.FileName;
    if (CheckChosenSavePath(&p)) break;
  }
  // Choosing the game's own file takes the ordinary save. SaveUnderNewName would first set aside
  // and delete the history of the very game being saved.
  if (DevicePathExists(p) && TextEqualNoCase(p, TextView(Storage.CurrentGamePath))) {
    SaveCurrentGame();
    return SaveAsSavedInPlace;
  }
  if (!SaveUnderNewName(p)) return SaveAsFailed;
  OfferDefaultFolder(p);
  if (buffer) TextCopy(buffer, kGamePathCap, p);
  return SaveAsSaved;
}

}  // namespace

std::u16string FreshNameNumber(int n) {
  char16_t text[16];
  const char16_t* format = n < 10 ? u"0000%i" : n < 100 ? u"000%i" : n < 10000 ? u"00%i" : n < 100000 ? u"0%i" : u"%i";
  FormatText(text, format, n);
  return std::u16string(TextView(text));
}

std::u16string FileNameSafeText(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c < 0x20 || c == 0x7F) continue;
    switch (c) {
      case u'\\': case u'/': case u':': case u'<': case u'>': case u'"': case u'|': case u'*': case u'?':
        continue;
      default:
        out += c;
    }
  }
  return out;
}

std::u16string ProposeFreshGameName() {
  // The text is cleaned before it is filled in; "%" is not among the dropped characters, so the
  // number's placeholder survives.
  const std::u16string format = FileNameSafeText(UiText(kFreshNameFormat, kGameNameCap));
  const std::u16string folder(TextView(Settings.SaveGamePath));
  auto unused = [&](const std::u16string& name) { return !FileExists(folder + u"\\" + name + u".ZQ"); };
  std::u16string previous;
  // previous starts empty, so an empty text ends the search in the first round, and a text without
  // a number ends it in the second when its one name is taken.
  for (int n = 1; n <= kFreshNameTries && !Game.StopRequested; ++n) {
    char16_t name[kGameNameCap];
    FormatText(name, format, FreshNameNumber(n));
    const std::u16string candidate(TextView(name));
    if (candidate == previous) break;  // the text holds no number
    if (unused(candidate)) return candidate;
    previous = candidate;
  }
  for (int n = 1; n <= kFreshNameTries && !Game.StopRequested; ++n)
    if (unused(FreshNameNumber(n))) return FreshNameNumber(n);
  // Nothing free, or a stop was requested: the first number is proposed although its file may
  // exist.
  return FreshNameNumber(1);
}

int SaveGameAs(char16_t* path, int proposeFromCurrent, WindowHandle owner) {
  // LastOutcome keeps apart what the return value folds together: a cancel, a failed save and a
  // save in place are all 0 here, and path is filled for a save under a new name alone.
  LastOutcome = RunSaveAs(path, proposeFromCurrent, owner);
  return LastOutcome == SaveAsSaved ? 1 : 0;
}

int LastSaveAsSaved() { return LastOutcome == SaveAsSaved || LastOutcome == SaveAsSavedInPlace ? 1 : 0; }

int ChooseGameToOpen(char16_t* path) {
  FileDialogRequest r;
  r.Owner = static_cast<WindowHandle>(GetMainWindowHandle());
  r.Filter = Filter(kGameFilterText, u" (*.zq)", u"*.ZQ");
  r.FilterIndex = 1;
  r.Title = UiText(kOpenTitle, kDialogTextCap);
  r.Flags = FileExplorer | FilePathMustExist | FileMustExist | FileHideReadOnly;
  r.DefaultExtension = u"zq";
  r.MaxPath = 4 * kGamePathCap;
  return RunOpenDialog(&r, false, path);
}

int ChooseWaveFile(char16_t* path, std::u16string_view argument) {
  char16_t format[kUiTextCap];
  char16_t title[kWaveTitleCap];
  LoadUiString(kWaveTitleFormat, format);
  FormatText(title, TextView(format), argument);
  FileDialogRequest r;
  r.Owner = static_cast<WindowHandle>(GetMainWindowHandle());
  r.Filter = Filter(kWaveFilterText, u" (*.wav)", u"*.wav");
  r.FilterIndex = 1;
  r.InitialFolder = kSoundFolder;
  r.Title = std::u16string(TextView(title));
  r.Flags = FilePathMustExist | FileMustExist | FileHideReadOnly;
  r.DefaultExtension = u"wav";
  r.MaxPath = 4 * kGamePathCap;
  return RunOpenDialog(&r, true, path);
}
