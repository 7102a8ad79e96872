// "-install": the package and the program placed in the setup folder, the
// shortcuts and the uninstall entry, and the manager started on the setup
// information file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "platform/device_files.h"
#include "platform/launch.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "setup/desktop/desktop_setup.h"

namespace {

constexpr std::u16string_view kFilesMissing = u"Could not find all files needed for the setup.";
constexpr std::u16string_view kPreparationFailed = u"Preparation of the setup package failed.";
constexpr std::u16string_view kNoActiveSync =
    u"Could not find ActiveSync.\n\nThe setup files for Zanquil for Pocket PC have been placed in\nthe ZanquiPPC "
    u"sub folder under your system program folder.\n\nYou can install Zanquil manually by copying "
    u"zanquice.PPC2002_ARM.CAB\non your Pocket PC and starting it with Pocket PC File Explorer.\n";
constexpr std::u16string_view kNoLaunch =
    u"Could not launch ActiveSync.\n\nThe setup files for Zanquil for Pocket PC have been placed in\nthe ZanquiPPC "
    u"sub folder under ActiveSync program folder.\n\nInstead of using an application manager, you can install "
    u"Zanquil\nalso manually by copying zanquice.PPC2002_ARM.CAB on your\nPocket PC and starting it with Pocket PC "
    u"File Explorer.\n";

constexpr std::array<std::string_view, 3> kPackageFiles = {kCabinetFile, kSetupInfoFile, kIconFile};
constexpr size_t kMaxCopyBytes = size_t{256} << 20;

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Copies the program and the package from the program folder into the
// setup folder; a failed copy is not reported.
void CopyPackage(std::u16string_view setupFolder) {
  std::string target = HostPathOf(setupFolder);
  if (target.empty()) return;
  CopyHostFile(OwnProgramPath(), target + "/" + std::string(kProgramFile), 0755);
  std::string source = ProgramFolder();
  for (std::string_view file : kPackageFiles) {
    CopyHostFile(source + "/" + std::string(file), target + "/" + std::string(file), 0644);
  }
}

// The manager started on the setup information file: first registering it
// when the manager knows the switch. False when a start failed.
bool HandToAppManager(const SetupPaths& paths) {
  std::string manager = HostPathOf(TextView(paths.AppManager));
  std::string info = HostPathOf(TextView(paths.SetupInfo));
  if (manager.empty() || info.empty()) return false;
  RegistryFlush();  // the manager reads and writes the same hives
  int process = 0;
  if (AppManagerSupportsRegister()) {
    if (!LaunchHostProgram(manager, {"/register", info}, &process)) return false;
    // Registering is done before the manager gets the file itself: two
    // managers at once would compete for the same registration.
    int status = 0;
    WaitForHostProgram(process, &status);
  }
  return LaunchHostProgram(manager, {info}, &process);
}

}  // namespace

int SetupFileExists(const std::string& hostPath) {
  struct stat st;
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

bool CopyHostFile(const std::string& from, const std::string& to, unsigned mode) {
  if (SameHostFile(from, to)) return true;  // a folder's file copied onto itself would be lost
  int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0 && bytes.size() + static_cast<size_t>(n) <= kMaxCopyBytes) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  if (n != 0) return false;  // a read error, or larger than a package file can be
  return WriteWholeHostFile(to, bytes.data(), bytes.size()) && chmod(to.c_str(), mode) == 0;
}

int CreateSetupFolderPath(std::u16string_view path) {
  if (IsDeviceFolder(path)) return 1;
  if (path.empty() || path[0] != u'\\') return 0;
  // Each component from the top, created when it is not there.
  for (size_t end = path.find(u'\\', 1);; end = path.find(u'\\', end + 1)) {
    std::u16string_view part = path.substr(0, end);
    if (!DevicePathExists(part) && !CreateDeviceFolder(part)) return 0;
    if (end == std::u16string_view::npos) break;
  }
  return IsDeviceFolder(path) ? 1 : 0;
}

int PrepareSetupPackage() {
  SetupPaths paths;
  if (!FindSetupPaths(&paths)) return 0;
  std::u16string_view folder = TextView(paths.SetupFolder);
  if (!CreateSetupFolderPath(folder)) return 0;
  CopyPackage(folder);
  char16_t webShortcut[kSetupPathMax];
  if (JoinSetupPath(webShortcut, folder, kWebShortcutFile)) CreateInternetShortcut(TextView(webShortcut), WebPageAddress());
  CreateShellLink(paths, kInstallLinkName, LinkToProgram, HostPathOf(TextView(paths.AppManager)),
                  HostPathOf(TextView(paths.SetupInfo)));
  CreateShellLink(paths, kWebLinkName, LinkToWebPage, WebPageAddress(), "");
  WriteUninstallEntry(folder);
  if (paths.AppManager[0] == 0) {
    SetupMessage(kNoActiveSync, kCaptionSetup, MbOk);
    OpenDeviceFolder(folder);
    return 1;
  }
  if (!HandToAppManager(paths)) {
    SetupMessage(kNoLaunch, kCaptionSetup, MbOk);
    OpenDeviceFolder(folder);
  }
  return 1;
}

void RunInstall() {
  std::string folder = ProgramFolder();
  for (std::string_view file : kPackageFiles) {
    if (folder.empty() || !SetupFileExists(folder + "/" + std::string(file))) {
      SetupMessage(kFilesMissing, kCaptionSetup, MbOk);
      return;
    }
  }
  if (!PrepareSetupPackage()) SetupMessage(kPreparationFailed, kCaptionSetup, MbOk);
}
