// "-uninstall" in two stages. The first asks, copies the program to a
// temporary file and starts the copy with a handle on itself: the read end
// of a pipe whose write end only the first stage holds, so that the read
// sees the end of the pipe once the first stage has ended. The second stage
// waits for that, lets the manager remove the game from the handheld, and
// removes the desktop files, the first stage's program file among them.
//
// The second stage runs only for exactly the argument vector the first
// writes ("-" and the handle's number, "-" and the first stage's program),
// only after its wait succeeded, and only when that program is the setup
// folder's own; anything else removes nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/launch.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "setup/desktop/desktop_setup.h"

namespace {

constexpr std::u16string_view kAskWithManager =
    u"This will launch ActiveSync so that you can uninstall Zanquil Mah Jong\neither from the desktop or your "
    u"Pocket PC device, or both.\n\nDo you want to continue uninstallation?";
constexpr std::u16string_view kAskDesktopOnly =
    u"This will remove Zanquil Mah Jong for Pocket PC 2002 setup files\nfrom the desktop computer.\n\nDo you want "
    u"to continue?";
constexpr std::u16string_view kAskFinnish =
    u"You have Zanquil Mah Jong for Pocket PC\nFinnish language setup package still on your PC. Do you want to "
    u"remove it, as well?";
constexpr std::u16string_view kRemoved = u"The desktop files were successfully removed.";
constexpr std::u16string_view kFinnishCabinet = u"zanquicefin.PPC2002_ARM.CAB";
constexpr std::u16string_view kFinnishSetupInfo = u"zanquicefin.ini";
constexpr int kLowestHandle = 3;  // never standard input, output or error
constexpr size_t kMaxHandleDigits = 9;

std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && dir[0] == '/' ? std::string(dir) : std::string("/tmp");
}

// The handle of "-N": a number of at most nine digits from 3 up; -1 otherwise.
int ParseHandle(std::string_view arg) {
  if (arg.size() < 2 || arg.size() > kMaxHandleDigits + 1 || arg[0] != '-') return -1;
  int value = 0;
  for (char c : arg.substr(1)) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value >= kLowestHandle ? value : -1;
}

// The first stage's program of "-PATH": an absolute path without control
// characters; empty otherwise.
std::string ParseStageOneProgram(std::string_view arg) {
  if (arg.size() < 3 || arg.size() > PATH_MAX || arg[0] != '-' || arg[1] != '/') return "";
  for (unsigned char c : arg) {
    if (c < 0x20 || c == 0x7F) return "";
  }
  return std::string(arg.substr(1));
}

// Waits until the first stage has ended: the handle must be the read end of
// a pipe, on which the first stage wrote nothing. False for anything else.
bool WaitForFirstStage(int handle) {
  int flags = fcntl(handle, F_GETFL);
  struct stat st;
  if (flags < 0 || (flags & O_ACCMODE) != O_RDONLY || fstat(handle, &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
  char byte;
  ssize_t n;
  do {
    n = read(handle, &byte, 1);
  } while (n < 0 && errno == EINTR);
  close(handle);
  return n == 0;
}

// The path with every link and "." or ".." resolved; "" when it names nothing.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return "";
  std::string out(real);
  std::free(real);
  return out;
}

bool DeleteInFolder(std::u16string_view folder, std::u16string_view name) {
  char16_t path[kSetupPathMax];
  return JoinSetupPath(path, folder, name) && DevicePathExists(TextView(path)) && DeleteDeviceFile(TextView(path));
}

// The manager shown so that the user can remove the game from the handheld;
// true when the game is no longer registered afterwards.
bool LetAppManagerRemoveGame(const SetupPaths& paths) {
  std::string manager = HostPathOf(TextView(paths.AppManager));
  RegistryFlush();
  int process = 0, status = 0;
  if (manager.empty() || !LaunchHostProgram(manager, {}, &process)) return false;
  WaitForHostProgram(process, &status);
  RegistryReset();  // the manager has changed the hive files
  return !IsAppRegisteredWithAppManager();
}

}  // namespace

void RunFirstUninstallStage() {
  std::u16string_view question = IsAppRegisteredWithAppManager() ? kAskWithManager : kAskDesktopOnly;
  if (SetupMessage(question, kCaptionUninstall, MbYesNo) != IDYES) return;

  std::string self = OwnProgramPath();
  std::string copy = TemporaryFolder() + "/DelXXXXXX.tmp";
  int fd = mkstemps(copy.data(), 4);
  if (fd < 0) return;
  close(fd);
  if (self.empty() || !CopyHostFile(self, copy, 0700)) {
    unlink(copy.c_str());
    return;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    unlink(copy.c_str());
    return;
  }
  int handle = ends[0];
  if (handle < kLowestHandle) {
    handle = fcntl(ends[0], F_DUPFD_CLOEXEC, kLowestHandle);
    close(ends[0]);
  }
  int process = 0;
  // Only the copy inherits the read end; the write end closes with this
  // process.
  if (handle >= 0 && fcntl(handle, F_SETFD, 0) == 0) {
    LaunchHostProgram(copy, {"-" + std::to_string(handle), "-" + self}, &process);
  }
  if (handle >= 0) close(handle);
  // The running copy keeps its file until it ends; the name goes now, as a
  // file opened to be deleted on close does.
  unlink(copy.c_str());
}

void RunSecondUninstallStage(int argc, char** argv) {
  if (argc != 3) return;
  int handle = ParseHandle(argv[1]);
  std::string stageOne = ParseStageOneProgram(argv[2]);
  if (handle < 0 || stageOne.empty()) return;
  if (!WaitForFirstStage(handle)) return;
  RemoveDesktopFiles(stageOne);
}

int RemoveDesktopFiles(const std::string& stageOneProgram) {
  SetupPaths paths;
  if (!FindSetupPaths(&paths)) return 1;
  std::u16string_view folder = TextView(paths.SetupFolder);
  char16_t ownProgram[kSetupPathMax];
  if (!JoinSetupPath(ownProgram, folder, Utf8ToUtf16(kProgramFile))) return 1;
  std::string own = RealPath(HostPathOf(TextView(ownProgram)));
  if (own.empty() || RealPath(stageOneProgram) != own) return 1;  // not the setup folder's program

  if (IsAppRegisteredWithAppManager() && paths.AppManager[0] != 0 && !LetAppManagerRemoveGame(paths)) {
    return 1;  // the user kept the game on the handheld
  }
  bool deleted = unlink(own.c_str()) == 0;
  deleted |= DeleteInFolder(folder, Utf8ToUtf16(kCabinetFile));
  deleted |= DeleteInFolder(folder, Utf8ToUtf16(kSetupInfoFile));
  deleted |= DeleteInFolder(folder, Utf8ToUtf16(kIconFile));
  deleted |= DeleteInFolder(folder, kWebShortcutFile);
  char16_t finnish[kSetupPathMax];
  if (JoinSetupPath(finnish, folder, kFinnishCabinet) && DevicePathExists(TextView(finnish)) &&
      SetupMessage(kAskFinnish, kCaptionUninstall, MbYesNo) == IDYES) {
    deleted |= DeleteInFolder(folder, kFinnishCabinet);
    deleted |= DeleteInFolder(folder, kFinnishSetupInfo);
  }
  RemoveSetupShortcuts(paths);
  RemoveDeviceFolder(folder);
  DeleteUninstallEntry();
  if (deleted) SetupMessage(kRemoved, kCaptionUninstall, MbOk);
  return 1;
}
