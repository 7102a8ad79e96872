// What the program reads and writes in the registry: where the application
// manager and the program-files and Start-menu folders are, whether the
// manager has the game registered, and the uninstall entry; and who counts
// as an administrator.
#include <grp.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "platform/device_files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "setup/desktop/desktop_setup.h"

namespace {

constexpr std::u16string_view kAppPathsKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";
constexpr std::u16string_view kCurrentVersionKey = u"Software\\Microsoft\\Windows\\CurrentVersion";
constexpr std::u16string_view kShellFoldersKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::u16string_view kUninstallKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zanquil Mah Jong 1.0 for Pocket PC 2002";
// Only the presence of this key is tested, as the sign that the manager has the game registered.
constexpr std::u16string_view kRegistrationKey =
    u"Software\\Microsoft\\Windows CE Services\\AppMgr\\Apps\\Vostrel Zanquil Mah Jong";
constexpr std::u16string_view kCeServicesKey = u"Software\\Microsoft\\Windows CE Services";
constexpr std::u16string_view kDisplayName = u"Zanquil Mah Jong 1.0 for Pocket PC 2002";
// Two folder levels. RemoveSetupShortcuts removes the upper one only when its name matches
// kGroupParent in setup_shortcuts.cpp, so the two constants must change together.
constexpr std::u16string_view kProgramsGroup = u"Zanqui\\Zanquil Mah Jong for Pocket PC 2002";
// Our hive holds no program-files value of the system's own: the device
// tree's "\Program Files" stands in for it.
constexpr std::u16string_view kDefaultProgramFiles = u"\\Program Files";
constexpr std::array<const char*, 3> kAdministratorGroups = {"sudo", "wheel", "admin"};

// A string value that fits the path buffer; false when missing, of another
// type or too long.
bool ReadPathValue(RegistryKey root, std::u16string_view keyPath, std::u16string_view name,
                   char16_t (&out)[kSetupPathMax]) {
  out[0] = 0;
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(root, keyPath, &key) != RegistryOk) return false;
  // The size passed is in bytes, 520 for the 260 characters of the buffer.
  bool ok = RegistryReadString(key, name, out, static_cast<uint32_t>(sizeof out)) == RegistryOk;
  RegistryCloseKey(key);
  if (!ok) out[0] = 0;
  // An empty string value counts as missing, so callers need no check of their own for it.
  return ok && out[0] != 0;
}

// An absolute device path that stays in the device tree, without a trailing
// separator.
bool UsableDevicePath(char16_t (&path)[kSetupPathMax]) {
  // Trailing separators are cut first, so "\Apps\" becomes "\Apps". The root "\" alone is refused,
  // since at least one character must follow the leading separator.
  size_t n = TextLength(path, kSetupPathMax);
  while (n > 1 && path[n - 1] == u'\\') path[--n] = 0;
  return n > 1 && path[0] == u'\\' && IsSafeDevicePath(TextView(path));
}

bool InGroup(gid_t gid) {
  // The effective group is compared separately because getgroups need not include it in its list.
  if (getegid() == gid) return true;
  int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  n = getgroups(n, groups.data());
  for (int i = 0; i < n; ++i) {
    if (groups[static_cast<size_t>(i)] == gid) return true;
  }
  return false;
}

// The setup folder under `folder` and the setup information file in it.
bool PlaceSetupFolder(SetupPaths* paths, std::u16string_view folder) {
  // SetupInfo is written only after both joins have succeeded; on failure SetupFolder is emptied,
  // so no half-made pair of paths is left.
  char16_t info[kSetupPathMax];
  if (!JoinSetupPath(paths->SetupFolder, folder, kSetupFolderName) ||
      !JoinSetupPath(info, TextView(paths->SetupFolder), Utf8ToUtf16(kSetupInfoFile))) {
    paths->SetupFolder[0] = 0;
    return false;
  }
  TextCopy(paths->SetupInfo, TextView(info));
  return true;
}

}  // namespace

// The buffer is emptied before folder is read, so folder must not be a view of out. The sum leaves
// room for the NUL: a folder of 250 characters, a separator and a name of 8 make 259 and fit,
// while a name of 9 makes 260 and is refused. A folder already ending in a separator gets no
// second one.
bool JoinSetupPath(char16_t (&out)[kSetupPathMax], std::u16string_view folder, std::u16string_view name) {
  out[0] = 0;
  bool separator = !folder.empty() && folder.back() == u'\\';
  if (name.empty() || folder.size() + (separator ? 0 : 1) + name.size() >= kSetupPathMax) return false;
  TextCopy(out, folder);
  if (!separator) TextAppend(out, u"\\");
  TextAppend(out, name);
  return true;
}

std::string HostPathOf(std::u16string_view devicePath) {
  std::string host;
  if (devicePath.empty() || !DeviceToHostPath(devicePath, &host)) return "";
  return host;
}

bool ReadAppManagerPath(SetupPaths* paths) {
  paths->AppManager[0] = 0;
  if (!ReadPathValue(RegistryLocalMachine, kAppPathsKey, u"", paths->AppManager) ||
      !UsableDevicePath(paths->AppManager)) {
    paths->AppManager[0] = 0;
    return false;
  }
  std::u16string_view manager = TextView(paths->AppManager);
  // The manager "\Tools\Sync\CEAppMgr.exe" gives the folder "\Tools\Sync" and so the setup folder
  // "\Tools\Sync\ZanquiPPC". UsableDevicePath has already ensured that there is a separator to
  // find.
  std::u16string_view folder = manager.substr(0, TextFindLast(manager, u'\\'));
  if (!PlaceSetupFolder(paths, folder)) {
    // PrepareSetupPackage and RemoveDesktopFiles take an empty AppManager to mean that there is no
    // manager, so a path whose setup folder does not fit must not stay here.
    paths->AppManager[0] = 0;
    return false;
  }
  return true;
}

bool ReadProgramFilesPath(SetupPaths* paths) {
  char16_t folder[kSetupPathMax];
  // ReadPathValue fails alike for a missing and for an unsuitable value. The query below, which
  // asks for no data, tells them apart: the default folder replaces only a value or key that is
  // not there, while an empty, overlong or wrongly typed value makes the lookup fail.
  if (!ReadPathValue(RegistryLocalMachine, kCurrentVersionKey, u"ProgramFilesPath", folder)) {
    RegistryKey key = RegistryNoKey;
    bool missing = true;
    if (RegistryOpenKey(RegistryLocalMachine, kCurrentVersionKey, &key) == RegistryOk) {
      RegistryType type = RegistryTypeNone;
      uint32_t size = 0;
      missing = RegistryQueryValue(key, u"ProgramFilesPath", &type, nullptr, &size) == RegistryNotFound;
      RegistryCloseKey(key);
    }
    if (!missing) return false;  // there, but not a path that fits
    TextCopy(folder, kDefaultProgramFiles);
  }
  return UsableDevicePath(folder) && PlaceSetupFolder(paths, TextView(folder));
}

// A failure here does not stop the setup: with an empty group, CreateShellLink and
// RemoveSetupShortcuts return without doing anything.
void ReadProgramsMenuPath(SetupPaths* paths) {
  char16_t programs[kSetupPathMax];
  if (!ReadPathValue(RegistryCurrentUser, kShellFoldersKey, u"Programs", programs) || !UsableDevicePath(programs) ||
      !JoinSetupPath(paths->ProgramsGroup, TextView(programs), kProgramsGroup)) {
    paths->ProgramsGroup[0] = 0;
  }
}

bool FindSetupPaths(SetupPaths* paths) {
  *paths = SetupPaths{};
  // The program-files folder is tried only when the manager gives no setup folder. Install and
  // uninstall both work out the folder here from the current registry, and RemoveDesktopFiles
  // removes nothing unless the first stage's program is the one in that folder.
  if (!ReadAppManagerPath(paths) && !ReadProgramFilesPath(paths)) return false;
  ReadProgramsMenuPath(paths);
  return true;
}

// The entry is left out silently when the program's path does not fit or has no host path.
void WriteUninstallEntry(std::u16string_view setupFolder) {
  char16_t program[kSetupPathMax];
  if (!JoinSetupPath(program, setupFolder, Utf8ToUtf16(kProgramFile))) return;
  std::string host = HostPathOf(TextView(program));
  if (host.empty()) return;
  RegistryKey key = RegistryNoKey;
  if (RegistryCreateKey(RegistryLocalMachine, kUninstallKey, u"Application Global Data", &key) != RegistryOk) return;
  RegistrySetString(key, u"DisplayName", kDisplayName);
  // The quotes keep a host path with spaces as one word, as in "/opt/my apps/zqppc" -uninstall.
  // The switch must stay exactly the text that SetupMain compares.
  RegistrySetString(key, u"UninstallString", Utf8ToUtf16("\"" + host + "\" -uninstall"));
  RegistryCloseKey(key);
  RegistryFlush();
}

void DeleteUninstallEntry() {
  RegistryDeleteKeyTree(RegistryLocalMachine, kUninstallKey);
  RegistryFlush();
}

// RemoveDesktopFiles asks this before running the manager and LetAppManagerRemoveGame asks again
// afterwards, so the key is opened anew on each call and no answer is kept.
int IsAppRegisteredWithAppManager() {
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(RegistryLocalMachine, kRegistrationKey, &key) != RegistryOk) return 0;
  RegistryCloseKey(key);
  return 1;
}

int AppManagerSupportsRegister() {
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(RegistryLocalMachine, kCeServicesKey, &key) != RegistryOk) return 0;
  uint32_t version = 0;
  bool ok = RegistryReadDword(key, u"MajorVersion", &version) == RegistryOk;
  RegistryCloseKey(key);
  // A missing key or value counts as no support; HandToAppManager then skips the "/register" run
  // and starts the manager once, with the setup information file alone.
  return ok && version >= 3 ? 1 : 0;
}

int IsUserAdmin() {
  if (geteuid() == 0) return 1;
  for (const char* name : kAdministratorGroups) {
    // getgrnam returns null for a group the system does not have, and the next name is tried.
    // Membership in one of the groups is enough, even when the process is not running as root.
    if (const group* g = getgrnam(name); g && InGroup(g->gr_gid)) return 1;
  }
  return 0;
}

// Linux has users and rights throughout.
int IsWindowsNT() { return 1; }
