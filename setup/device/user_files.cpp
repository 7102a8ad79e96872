// The player's data files: what counts as user data, what the clean-up
// deletes, and the folders it removes once they are empty.
//
// Only the game's own files go. In the save folders those are the saved
// games ("*.zq"), the hand history beside each of them (the saved game's name
// with "TMP" after its last ".") and the unsaved game's history
// "ZQTEMP.TMP"; any other ".tmp" there belongs to someone else.
#include <array>

#include "platform/device_files.h"
#include "platform/text.h"
#include "setup/device/uninstall.h"

namespace {

enum FolderKind { InstallFolder, SaveFolders };

struct FilePattern {
  std::u16string_view Pattern;
  FolderKind Folder;
  bool UserData;   // counts for HasUserData
  bool Wildcard;   // every match is deleted (else one named file)
};

constexpr std::array<FilePattern, 8> kFiles = {{
    {u"Hiscores\\*.dat", InstallFolder, true, true},
    {u"Stats\\*.dat", InstallFolder, true, true},
    {u"*.zq", SaveFolders, true, true},
    {u"zanqui.cfg", InstallFolder, true, false},
    {u"zqtemp.bak", InstallFolder, false, false},
    {u"zqtemp.abk", InstallFolder, false, false},
    {u"ZQAUTOBACK.BAK", InstallFolder, false, false},
    {u"ZQTEMP.TMP", InstallFolder, false, false},
}};
constexpr std::u16string_view kUnsavedHistory = u"ZQTEMP.TMP";

// The folders a pattern applies to (the custom save folder only when set).
int FoldersOf(FolderKind kind, std::u16string_view installFolder, std::array<std::u16string_view, 2>* folders) {
  if (kind == InstallFolder) {
    (*folders)[0] = installFolder;
    return 1;
  }
  (*folders)[0] = TextView(Uninstall.DefaultSaveFolder);
  (*folders)[1] = TextView(Uninstall.CustomSaveFolder);
  return Uninstall.CustomSaveFolder[0] ? 2 : 1;
}

// The folder part of a pattern ("Hiscores" of "Hiscores\*.dat"), with its
// separator.
std::u16string_view PatternFolder(std::u16string_view pattern) {
  size_t slash = TextFindLast(pattern, u'\\');
  return slash == TextNotFound ? std::u16string_view() : pattern.substr(0, slash + 1);
}

void DeleteIfPresent(std::u16string_view path) {
  if (DeviceFileExists(path)) DeleteDeviceFile(path);
}

// The hand history of a saved game: its name with "TMP" after the last ".".
bool HistoryOf(char16_t (&out)[kUninstallPathMax], std::u16string_view folder, std::u16string_view name) {
  size_t dot = TextFindLast(name, u'.');
  char16_t history[kUninstallPathMax];
  if (dot == TextNotFound || dot + 4 > kUninstallPathMax) return false;
  TextCopy(history, name.substr(0, dot + 1));
  TextAppend(history, u"TMP");
  return JoinDevicePath(out, folder, TextView(history));
}

// Deletes every file (never a folder) matching the pattern in the folder; a
// saved game takes its hand history with it.
void DeleteMatches(std::u16string_view folder, const FilePattern& file) {
  char16_t pattern[kUninstallPathMax];
  char16_t matchFolder[kUninstallPathMax];
  if (!JoinDevicePath(pattern, folder, file.Pattern)) return;
  std::u16string_view sub = PatternFolder(file.Pattern);
  if (sub.empty()) {
    TextCopy(matchFolder, folder);
  } else if (!JoinDevicePath(matchFolder, folder, sub.substr(0, sub.size() - 1))) {
    return;
  }
  bool savedGames = file.Folder == SaveFolders;
  FileSearch search;
  FoundFile found;
  for (bool more = FindFirstDeviceFile(TextView(pattern), &search, &found); more;
       more = FindNextDeviceFile(&search, &found)) {
    if (found.IsFolder) continue;
    char16_t path[kUninstallPathMax];
    if (!JoinDevicePath(path, TextView(matchFolder), TextView(found.Name))) continue;
    char16_t history[kUninstallPathMax];
    if (savedGames && HistoryOf(history, TextView(matchFolder), TextView(found.Name))) DeleteIfPresent(TextView(history));
    DeleteDeviceFile(TextView(path));
  }
}

bool IsDocumentsFolder(std::u16string_view folder) {
  std::u16string_view documents = TextView(Uninstall.DocumentsFolder);
  while (folder.size() > 1 && folder.back() == u'\\') folder.remove_suffix(1);
  while (documents.size() > 1 && documents.back() == u'\\') documents.remove_suffix(1);
  return !documents.empty() && TextEqualNoCase(folder, documents);
}

void RemoveIfEmpty(std::u16string_view folder) {
  if (!folder.empty() && !IsDocumentsFolder(folder)) RemoveDeviceFolder(folder);
}

}  // namespace

int DeviceFileExists(std::u16string_view path) {
  if (path.empty()) return 0;
  FileSearch search;
  FoundFile found;
  return FindFirstDeviceFile(path, &search, &found) ? 1 : 0;
}

bool JoinDevicePath(char16_t (&out)[kUninstallPathMax], std::u16string_view folder, std::u16string_view name) {
  out[0] = 0;
  if (folder.empty() || name.empty()) return false;
  bool separator = folder.back() == u'\\';
  if (folder.size() + (separator ? 0 : 1) + name.size() >= kUninstallPathMax) return false;
  TextCopy(out, folder);
  if (!separator) TextAppend(out, u"\\");
  TextAppend(out, name);
  return true;
}

int HasUserData(std::u16string_view installFolder) {
  for (const FilePattern& file : kFiles) {
    if (!file.UserData) continue;
    std::array<std::u16string_view, 2> folders;
    int n = FoldersOf(file.Folder, installFolder, &folders);
    for (int k = 0; k < n; ++k) {
      char16_t path[kUninstallPathMax];
      if (JoinDevicePath(path, folders[static_cast<size_t>(k)], file.Pattern) && DeviceFileExists(TextView(path))) {
        return 1;
      }
    }
  }
  return 0;
}

void DeleteUserFiles(std::u16string_view installFolder) {
  for (const FilePattern& file : kFiles) {
    std::array<std::u16string_view, 2> folders;
    int n = FoldersOf(file.Folder, installFolder, &folders);
    for (int k = 0; k < n; ++k) {
      std::u16string_view folder = folders[static_cast<size_t>(k)];
      if (file.Wildcard) {
        DeleteMatches(folder, file);
        continue;
      }
      char16_t path[kUninstallPathMax];
      if (JoinDevicePath(path, folder, file.Pattern)) DeleteIfPresent(TextView(path));
    }
  }
  std::array<std::u16string_view, 2> saves;
  int n = FoldersOf(SaveFolders, installFolder, &saves);
  for (int k = 0; k < n; ++k) {
    char16_t path[kUninstallPathMax];
    if (JoinDevicePath(path, saves[static_cast<size_t>(k)], kUnsavedHistory)) DeleteIfPresent(TextView(path));
  }
}

void RemoveUserFolders(std::u16string_view installFolder) {
  for (std::u16string_view sub : {u"Hiscores", u"Stats"}) {
    char16_t path[kUninstallPathMax];
    if (JoinDevicePath(path, installFolder, sub)) RemoveIfEmpty(TextView(path));
  }
  RemoveIfEmpty(installFolder);
  RemoveIfEmpty(TextView(Uninstall.DefaultSaveFolder));
  RemoveIfEmpty(TextView(Uninstall.CustomSaveFolder));
}
