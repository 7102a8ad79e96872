// Starting programs with posix_spawnp and an argument vector; the checks on
// web addresses, folders and help pages that come before.
#include "platform/launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/device_files.h"
#include "platform/screen.h"
#include "platform/text.h"

// Starts other programs and turns web addresses, device folders and help command lines into
// arguments for xdg-open. The public openers check their input first and then meet in Spawn, which
// either records the request under a headless screen or starts a child and notes its process id in
// Launch for later reaping. LaunchHostProgram goes past Spawn straight to SpawnNow, so its child
// is real on every screen and belongs to the caller, who collects it with WaitForHostProgram.
extern char** environ;

namespace {

// A zero in Children marks a free slot.
struct LaunchState {
  std::vector<LaunchRecord> Recorded;
  std::array<pid_t, 32> Children{};  // started and not yet reaped
};
LaunchState Launch;

constexpr size_t kMaxRecordedLaunches = 100;
constexpr size_t kMaxAddress = 2048;

// Collects children that have ended, so none is left a zombie for long.
void ReapChildren() {
  for (pid_t& pid : Launch.Children) {
    // waitpid gives 0 while the child still runs; its id or an error both mean there is nothing
    // left to wait for, so the slot is freed. The test for a positive id matters, since waitpid
    // with 0 would collect other children of the process group.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0) pid = 0;
  }
}

bool Remember(pid_t pid) {
  for (pid_t& slot : Launch.Children) {
    if (slot == 0) {
      slot = pid;
      return true;
    }
  }
  return false;
}

// Starts the program with its argument vector; searchPath looks a name
// without "/" up on PATH. glibc reports a failed exec as the spawn's result.
bool SpawnNow(const std::string& program, const std::vector<std::string>& args, bool searchPath, pid_t* pid) {
  // The pointers borrow the strings of program and args, which outlive the call. The program name
  // becomes argv[0], and the list must end with a null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int r = searchPath ? posix_spawnp(pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                     : posix_spawn(pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // The posix_spawn functions return the error number itself, not -1.
  return r == 0;
}

bool Spawn(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  if (IsHeadlessScreen()) {
    // Requests past the hundredth still report success but are not kept.
    if (Launch.Recorded.size() < kMaxRecordedLaunches) Launch.Recorded.push_back(LaunchRecord{program, args});
    return true;
  }
  ReapChildren();
  pid_t pid = 0;
  if (!SpawnNow(program, args, true, &pid)) return false;
  if (!Remember(pid)) waitpid(pid, nullptr, 0);  // no slot left: wait rather than leak a zombie
  return true;
}

// Refuses empty text, text over 2048 characters, and any blank or control character up to 0x20 as
// well as 0x7F.
bool SafeText(std::u16string_view text) {
  if (text.empty() || text.size() > kMaxAddress) return false;
  for (char16_t c : text) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Works byte by byte on the host path, so a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
// "#" is encoded too; left plain, it would start the anchor.
std::string PercentEncodePath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

bool OpenWebAddress(std::u16string_view address) {
  if (!SafeText(address)) return false;
  if (!TextStartsWithNoCase(address, u"http://") && !TextStartsWithNoCase(address, u"https://")) return false;
  return Spawn("xdg-open", {Utf16ToUtf8(address)});
}

bool OpenDeviceFolder(std::u16string_view devicePath) {
  std::string host;
  if (!IsDeviceFolder(devicePath) || !FindHostReadPath(devicePath, &host)) return false;
  return Spawn("xdg-open", {host});
}

bool StartProgram(const std::string& program, const std::vector<std::string>& args) { return Spawn(program, args); }

// Splits the line at its first "#", then maps the page to a host file. "file:Help\a.htm#x" becomes
// the device path "\Windows\Help\a.htm" with anchor "x". A bad anchor, an empty page name, a
// folder or a page not found gives "".
std::string HelpPageAddress(std::u16string_view commandLine) {
  std::u16string_view line = commandLine;
  if (TextStartsWithNoCase(line, u"file:")) line.remove_prefix(5);
  std::u16string_view anchor;
  size_t hash = line.find(u'#');
  if (hash != std::u16string_view::npos) {
    anchor = line.substr(hash + 1);
    line = line.substr(0, hash);
  }
  for (char16_t c : anchor) {
    bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
              c == u'-';
    if (!ok) return "";
  }
  if (line.empty()) return "";
  std::u16string device = line[0] == u'\\' ? std::u16string(line) : u"\\Windows\\" + std::u16string(line);
  std::string host;
  if (!IsSafeDevicePath(device) || !FindHostReadPath(device, &host) || IsDeviceFolder(device)) return "";
  std::string address = "file://" + PercentEncodePath(host);
  // The check above left only ASCII letters, digits, "_" and "-", so the anchor needs no encoding.
  if (!anchor.empty()) address += "#" + Utf16ToUtf8(anchor);
  return address;
}

bool StartHelpViewer(std::u16string_view commandLine) {
  std::string address = HelpPageAddress(commandLine);
  return !address.empty() && Spawn("xdg-open", {address});
}

bool StartDeviceProgram(std::u16string_view program, std::u16string_view commandLine) {
  std::u16string_view name = program;
  // Only the part after the last backslash is compared, so the folder in front of the program name
  // plays no part.
  size_t slash = TextFindLast(name, u'\\');
  if (slash != TextNotFound) name = name.substr(slash + 1);
  if (TextEqualNoCase(name, u"peghelp.exe") || TextEqualNoCase(name, u"peghelp")) return StartHelpViewer(commandLine);
  return false;
}

// The child is not put into Launch.Children: ReapChildren would otherwise collect its exit status
// before WaitForHostProgram could.
bool LaunchHostProgram(const std::string& hostPath, const std::vector<std::string>& args, int* process) {
  *process = 0;
  if (hostPath.empty() || hostPath[0] != '/') return false;
  pid_t pid = 0;
  if (!SpawnNow(hostPath, args, false, &pid)) return false;
  *process = pid;
  return true;
}

bool WaitForHostProgram(int process, int* exitStatus) {
  *exitStatus = -1;
  if (process <= 0) return false;
  int status = 0;
  pid_t r;
  do {
    // A signal can interrupt the wait without the child having ended, so EINTR repeats it.
    r = waitpid(process, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r != process) return false;
  *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

// This is the live list, not a copy: later headless launches and ClearRecordedLaunches change what
// the caller sees.
const std::vector<LaunchRecord>& RecordedLaunches() { return Launch.Recorded; }
void ClearRecordedLaunches() { Launch.Recorded.clear(); }
