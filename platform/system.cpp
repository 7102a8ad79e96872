// System services: documents folder, owner name, single-instance lock.
#include "platform/system.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/device_files.h"
#include "platform/text.h"

namespace {

struct InstanceState {
  int LockFd = -1;
  pid_t Owner = 0;  // the process that took the lock (a forked child did not)
};
InstanceState Instance;
volatile sig_atomic_t RaiseRequested = 0;

void OnRaiseSignal(int) { RaiseRequested = 1; }

// Reads the process id the holder wrote into the lock file, or 0.
pid_t ReadHolder(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buf[32] = {};
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(buf, &end, 10);
  return pid > 1 && pid < 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

bool GetDocumentsFolder(char16_t* buf, size_t cap) {
  std::u16string folder = DeviceDocumentsFolder();
  if (!buf || cap <= folder.size()) return false;
  TextCopy(buf, cap, folder);
  return true;
}

bool GetSystemOwnerName(char16_t* buf, size_t cap) {
  if (!buf || cap < 2) return false;
  passwd pw{};
  passwd* found = nullptr;
  char storage[4096];
  if (getpwuid_r(getuid(), &pw, storage, sizeof storage, &found) != 0 || !found) return false;
  std::string name;
  if (pw.pw_gecos) {
    name = pw.pw_gecos;
    name = name.substr(0, name.find(','));  // the full name is the first field
  }
  if (name.empty() && pw.pw_name) name = pw.pw_name;
  if (name.empty()) return false;
  TextCopy(buf, cap, Utf8ToUtf16(name));
  return true;
}

std::string SingleInstanceLockPath(std::string_view name) {
  std::string file = "." + std::string(name) + ".lock";
  if (const char* root = std::getenv("ZANQUIL_ROOT"); root && *root) return std::string(root) + "/" + file;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) return std::string(run) + "/" + file;
  return "/tmp/" + std::string(name) + "-" + std::to_string(getuid()) + ".lock";
}

InstanceLockResult AcquireSingleInstanceLock(std::string_view name) {
  if (Instance.LockFd >= 0 && Instance.Owner != getpid()) {
    close(Instance.LockFd);  // inherited through fork: the lock is the parent's
    Instance = InstanceState{};
  }
  if (Instance.LockFd >= 0) return InstanceLockHeld;
  std::string path = SingleInstanceLockPath(name);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLockFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    if (err != EWOULDBLOCK) return InstanceLockFailed;
    if (pid_t holder = ReadHolder(path)) kill(holder, SIGUSR1);
    return InstanceAlreadyRunning;
  }
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) != 0 || write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
    // The lock holds without the pid; a second instance then cannot raise us.
  }
  struct sigaction sa{};
  sa.sa_handler = OnRaiseSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &sa, nullptr);
  Instance.LockFd = fd;
  Instance.Owner = getpid();
  return InstanceLockHeld;
}

void ReleaseSingleInstanceLock() {
  if (Instance.LockFd < 0) return;
  if (Instance.Owner != getpid()) {
    close(Instance.LockFd);
    Instance = InstanceState{};
    return;
  }
  signal(SIGUSR1, SIG_DFL);
  if (ftruncate(Instance.LockFd, 0) != 0) {
    // Nothing to do: the lock goes with the descriptor.
  }
  close(Instance.LockFd);
  Instance = InstanceState{};
}

bool TakeRaiseRequest() {
  if (!RaiseRequested) return false;
  RaiseRequested = 0;
  return true;
}
