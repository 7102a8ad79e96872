// The device file system on the host: path mapping under the device root,
// case-blind lookup, the installed-folder fallback, and the file services.
#include "platform/device_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/text.h"

namespace {

// Process-wide settings behind the path functions, plus two running counters: WriteFault counts
// down to the write that must fail, and TempCounter supplies the numbers for temporary file names.
struct DeviceFilesState {
  std::string InstalledOverride;
  std::u16string AppFolder = u"\\Program Files\\Zanquil";
  int WriteFault = 0;
  uint32_t TempCounter = 0;
};
// Never destroyed: the registry's hives are written by a static destructor
// at exit, after which this state must still be there.
DeviceFilesState& Files() {
  static DeviceFilesState* state = new DeviceFilesState;
  return *state;
}

// True when this write is the one the fault injection asked to fail.
bool WriteFaultNow() {
  // Zero means off, and the countdown stops there by itself. Set to 2, the first write takes it to
  // 1 and succeeds, the second takes it to 0 and fails, and later writes succeed again.
  if (Files().WriteFault <= 0) return false;
  return --Files().WriteFault == 0;
}

// Both slashes separate, so a host-style slash in a device path can't slip through as part of a
// name.
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Separators are not tested here, because SplitDevicePath has already cut the path at them. A
// caller with an unsplit name has to check for them itself, as CreateTempDeviceFile does.
bool IsBadNameChar(char16_t c, bool allowWildcards) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case u':': case u'<': case u'>': case u'"': case u'|':
      return true;
    case u'*': case u'?':
      return !allowWildcards;
    default:
      return false;
  }
}

// Splits a device path into its components; false when any is unsafe.
bool SplitDevicePath(std::u16string_view path, std::vector<std::u16string>* parts, bool allowWildcards) {
  // Parts may be partly filled when the answer is false, so callers use them only on success. A
  // path of separators alone, or an empty one, succeeds with no parts and stands for the root.
  parts->clear();
  size_t i = 0;
  while (i < path.size() && IsSeparator(path[i])) ++i;  // leading separators
  while (i < path.size()) {
    size_t j = i;
    while (j < path.size() && !IsSeparator(path[j])) ++j;
    std::u16string_view part = path.substr(i, j - i);
    if (part.empty()) return false;  // "a\\b": an empty component
    if (part == u"." || part == u"..") return false;
    parts->emplace_back(part);
    i = j;
    // Only one separator is stepped over, so a second one shows up as an empty component on the
    // next turn. "\A\" ends here with the single part "A", while "\A\\" is refused.
    if (i < path.size()) {
      ++i;
      if (i == path.size()) break;  // one trailing separator is allowed
    }
  }
  // Names are checked after the split because wildcards are allowed only in the last part, which
  // isn't known until the whole path has been cut.
  for (size_t k = 0; k < parts->size(); ++k) {
    bool last = k + 1 == parts->size();
    for (char16_t c : (*parts)[k]) {
      if (IsBadNameChar(c, allowWildcards && last)) return false;
    }
  }
  return true;
}

// Uses stat, so a symbolic link counts as what it points to and a dangling one as missing. The
// isFolder output is left untouched on failure.
bool HostExists(const std::string& host, bool* isFolder = nullptr) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return false;
  if (isFolder) *isFolder = S_ISDIR(st.st_mode);
  return true;
}

// The entry of folder `dir` whose name equals `part` without regard to case
// (the exact spelling first, else the smallest of the case variants).
bool MatchEntry(const std::string& dir, const std::u16string& part, std::string* name) {
  std::string exact = Utf16ToUtf8(part);
  // This also saves reading the folder in the common case where the spelling is already right.
  if (HostExists(dir + "/" + exact)) {
    *name = exact;
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  bool found = false;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (!TextEqualNoCase(Utf8ToUtf16(n), part)) continue;
    // readdir gives no fixed order, so the smallest name in byte order is taken to make the choice
    // repeatable: of "README" and "Readme", a search for "readme" gets "README".
    if (!found || n < *name) *name = n;
    found = true;
  }
  closedir(d);
  return found;
}

// Resolves parts under a host folder; *allExist tells whether every
// component was found.
std::string ResolveUnder(const std::string& base, const std::vector<std::u16string>& parts, size_t from,
                         bool* allExist) {
  // Starts at index `from`, so a caller can leave out leading components that have no counterpart
  // under the base. With no parts left, the base itself comes back unchanged.
  std::string cur = base;
  bool all = true;
  for (size_t k = from; k < parts.size(); ++k) {
    std::string name;
    // After the first miss nothing deeper can exist, so the remaining parts are appended as
    // spelled without another lookup. This is how the path of a file yet to be created is formed.
    if (all && MatchEntry(cur, parts[k], &name)) {
      cur += "/" + name;
    } else {
      all = false;
      cur += "/" + Utf16ToUtf8(parts[k]);
    }
  }
  if (allExist) *allExist = all;
  return cur;
}

// Number of leading components that make up the program folder, or 0 when the
// path does not lie in it.
size_t AppFolderDepth(const std::vector<std::u16string>& parts) {
  // The program folder is split anew at each call because SetDeviceAppFolder can change it. If it
  // is set to an unsafe or empty path, the answer is 0 and the installed-folder fallback for it is
  // off. With the default folder, a path below it gives 2, and resolution under the installed
  // folder begins at the third component.
  std::vector<std::u16string> app;
  if (!SplitDevicePath(Files().AppFolder, &app, false) || app.empty()) return 0;
  if (parts.size() < app.size()) return 0;
  for (size_t k = 0; k < app.size(); ++k) {
    if (!TextEqualNoCase(parts[k], app[k])) return 0;
  }
  return app.size();
}

// The help pages' folder "\Windows\Help" maps to "Help" in the installed
// folder: 1 (only "Windows" is left out) for a path below it, else 0.
size_t HelpFolderDepth(const std::vector<std::u16string>& parts) {
  // At least three parts are needed, so the help folder itself does not qualify. For
  // "\Windows\Help\a.htm" the answer 1 keeps "Help" and "a.htm", which are then looked up in the
  // installed folder.
  if (parts.size() < 3 || !TextEqualNoCase(parts[0], u"Windows") || !TextEqualNoCase(parts[1], u"Help")) return 0;
  return 1;
}

// Resolution of a device path in the device folder.
bool ResolveDevice(std::u16string_view path, std::string* host, bool* exists,
                   std::vector<std::u16string>* partsOut = nullptr, bool allowWildcards = false) {
  // Base of the operations that must stay in the device folder, since it never looks at the
  // installed one. It returns false only for an unsafe path; a missing file is reported through
  // *exists, with *host still giving the place where it would be created.
  std::vector<std::u16string> parts;
  if (!SplitDevicePath(path, &parts, allowWildcards)) return false;
  bool all = false;
  *host = ResolveUnder(DeviceRootFolder(), parts, 0, &all);
  // The second test is needed because a dangling link is found by name in its folder although its
  // target is missing.
  if (exists) *exists = all && HostExists(*host);
  if (partsOut) *partsOut = std::move(parts);
  return true;
}

// Expects a name shorter than kDevicePathMax, which MatchFolder ensures before calling.
void FillFound(FoundFile* f, const std::u16string& name, bool folder, uint64_t size) {
  TextCopy(f->Name, name);
  f->IsFolder = folder;
  f->Size = size;
}

// The entries of host folder `dir` whose names match the pattern, sorted.
// Whole-file writes go through a temporary file of this prefix; one left by a
// write that was killed before its rename is none of the game's files.
constexpr std::string_view kWriteTempPrefix = ".zqwrite-";
// Serves both as the template that mkstemp fills in and as the length of the random part that
// IsWriteTempName expects.
constexpr std::string_view kWriteTempPattern = "XXXXXX";  // mkstemp's letters and digits

// Demands the full shape, prefix plus exactly six letters or digits, because a match may lead to
// deletion: ".zqwrite-a1B2c3" passes, ".zqwrite-old" does not.
bool IsWriteTempName(std::string_view n) {
  if (n.size() != kWriteTempPrefix.size() + kWriteTempPattern.size()) return false;
  if (n.substr(0, kWriteTempPrefix.size()) != kWriteTempPrefix) return false;
  for (char c : n.substr(kWriteTempPrefix.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// A folder that cannot be opened gives an empty list, the same as one without matches.
std::vector<FoundFile> MatchFolder(const std::string& dir, std::u16string_view pattern) {
  std::vector<FoundFile> out;
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    // The prefix alone is enough to hide a name from searches, a wider test than the one used for
    // deletion.
    if (n == "." || n == ".." || n.rfind(kWriteTempPrefix, 0) == 0) continue;
    std::u16string name = Utf8ToUtf16(n);
    // A name of 260 or more UTF-16 units would not fit FoundFile::Name with its NUL, so it is left
    // out rather than listed under a shortened name that could not be opened.
    if (name.size() >= kDevicePathMax || !WildcardMatch(pattern, name)) continue;
    struct stat st;
    // An entry may have vanished since readdir returned it, or be a dangling link; it is skipped
    // and the search goes on.
    if (stat((dir + "/" + n).c_str(), &st) != 0) continue;
    FoundFile f;
    FillFound(&f, name, S_ISDIR(st.st_mode), S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size));
    out.push_back(f);
  }
  closedir(d);
  std::sort(out.begin(), out.end(), [](const FoundFile& a, const FoundFile& b) {
    return TextCompareNoCase(TextView(a.Name), TextView(b.Name)) < 0;
  });
  return out;
}

// Works on the text alone: "/a/b" gives "/a", and a bare name gives ".", the current folder.
std::string ParentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string(".") : host.substr(0, slash);
}

// write may accept fewer bytes than asked, so the loop carries on from what was taken. On failure
// part of the data may already be in the file, which is why whole-file writes go to a temporary
// file first.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    // Counted per turn of the loop, so a partial or interrupted write uses up more than one count
    // of the injected fault.
    if (WriteFaultNow()) return false;
    ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // An empty write never enters the loop; this lets it take part in fault injection too.
  if (size == 0 && WriteFaultNow()) return false;
  return true;
}

}  // namespace

// --- roots ------------------------------------------------------------------------

std::string DeviceRootFolder() {
  // An environment variable that is set but empty counts as unset, and /tmp stands in for a
  // missing HOME. Trailing slashes are cut so that joined paths have single separators and
  // RemoveDeviceFolder can compare the root as text; a lone "/" stays.
  std::string root;
  const char* z = getenv("ZANQUIL_ROOT");
  if (z && *z) {
    root = z;
  } else {
    const char* x = getenv("XDG_DATA_HOME");
    if (x && *x) {
      root = std::string(x) + "/zanquil";
    } else {
      const char* home = getenv("HOME");
      root = std::string(home && *home ? home : "/tmp") + "/.local/share/zanquil";
    }
  }
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // The error code overload keeps a failure from throwing. The path is returned even so, and the
  // file operation that follows then fails.
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  return root;
}

std::string InstalledFolder() {
  if (!Files().InstalledOverride.empty()) return Files().InstalledOverride;
  char buf[4096];
  // readlink does not add a NUL, so one byte of the buffer is held back for the terminator written
  // below.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return ParentOf(buf);
}

void SetInstalledFolder(const std::string& hostFolder) { Files().InstalledOverride = hostFolder; }

std::u16string DeviceAppFolder() { return Files().AppFolder; }
void SetDeviceAppFolder(std::u16string_view devicePath) { Files().AppFolder = std::u16string(devicePath); }
std::u16string DeviceDocumentsFolder() { return u"\\My Documents"; }
std::u16string DeviceProgramPath() { return Files().AppFolder + u"\\zanquice.exe"; }

// --- mapping ----------------------------------------------------------------

bool IsSafeDevicePath(std::u16string_view devicePath, bool allowWildcards) {
  std::vector<std::u16string> parts;
  return SplitDevicePath(devicePath, &parts, allowWildcards);
}

bool DeviceToHostPath(std::u16string_view devicePath, std::string* hostPath) {
  return ResolveDevice(devicePath, hostPath, nullptr);
}

// The device folder is tried first, so a file there hides the installed one of the same name. Only
// when it is missing and the path lies in the program folder or below the help folder is the rest
// looked up beside the executable.
bool FindHostReadPath(std::u16string_view devicePath, std::string* hostPath) {
  std::vector<std::u16string> parts;
  bool exists = false;
  std::string host;
  if (!ResolveDevice(devicePath, &host, &exists, &parts)) return false;
  if (exists) {
    *hostPath = host;
    return true;
  }
  size_t depth = AppFolderDepth(parts);
  if (depth == 0) depth = HelpFolderDepth(parts);
  if (depth == 0) return false;
  bool all = false;
  host = ResolveUnder(InstalledFolder(), parts, depth, &all);
  // All components must have been matched; otherwise the path holds guessed spellings for a file
  // that isn't there.
  if (!all || !HostExists(host)) return false;
  *hostPath = host;
  return true;
}

// --- queries ----------------------------------------------------------------------

bool DevicePathExists(std::u16string_view devicePath) {
  std::string host;
  return FindHostReadPath(devicePath, &host);
}

// Goes through the fallback, so a folder that exists only among the installed files counts as
// well.
bool IsDeviceFolder(std::u16string_view devicePath) {
  std::string host;
  bool folder = false;
  return FindHostReadPath(devicePath, &host) && HostExists(host, &folder) && folder;
}

// --- search -------------------------------------------------------------------------

bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
  // Iterative match with one backtrack point for the last "*".
  size_t p = 0, n = 0, star = TextNotFound, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      // Let "*" match nothing at first and remember where it stood; each later mismatch comes back
      // here and gives it one more character. For "a*b" against "aab", "b" fails on the second
      // "a", the star takes that "a", and "b" then matches the last character. Only the latest
      // star needs remembering, since an earlier one gains nothing by taking more.
      star = p++;
      mark = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (star != TextNotFound) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // Once the name is used up, only stars may be left over in the pattern. So "*.*" does not match
  // a name without a dot.
  return p == pattern.size();
}

bool FindFirstDeviceFile(std::u16string_view pattern, FileSearch* search, FoundFile* found) {
  // Cleared before the pattern is checked, so after a failure FindNextDeviceFile finds nothing
  // left over from an earlier search.
  search->Found.clear();
  search->Next = 0;
  std::vector<std::u16string> parts;
  if (!SplitDevicePath(pattern, &parts, true) || parts.empty()) return false;
  std::u16string last = parts.back();
  parts.pop_back();
  bool all = false;
  std::string dir = ResolveUnder(DeviceRootFolder(), parts, 0, &all);
  // Matches are collected only if the whole folder path was found; the search result is a
  // snapshot, so files created or deleted later do not alter it.
  if (all) search->Found = MatchFolder(dir, last);
  // The last component is already removed, so this tests the folder being searched. Help pages
  // have no such second pass: only the program folder is merged here.
  size_t depth = AppFolderDepth(parts);
  if (depth > 0) {
    std::string inst = ResolveUnder(InstalledFolder(), parts, depth, &all);
    if (all) {
      for (const FoundFile& f : MatchFolder(inst, last)) {
        // An installed file with the same name as a device file, letter case aside, is dropped, in
        // line with FindHostReadPath, which would open the device one. The remainder are appended
        // after the device entries, so the two groups are each sorted but not merged into one
        // order.
        bool dup = false;
        for (size_t k = 0; k < search->Found.size() && !dup; ++k) {
          dup = TextEqualNoCase(TextView(search->Found[k].Name), TextView(f.Name));
        }
        if (!dup) search->Found.push_back(f);
      }
    }
  }
  return FindNextDeviceFile(search, found);
}

bool FindNextDeviceFile(FileSearch* search, FoundFile* found) {
  // Also ends a search that found nothing, since Next and the size are then both 0.
  if (search->Next >= search->Found.size()) return false;
  *found = search->Found[search->Next++];
  return true;
}

// --- folders ----------------------------------------------------------------------

bool CreateDeviceFolder(std::u16string_view devicePath) {
  std::string host;
  bool exists = false;
  // The exists test is blind to case, so "\SAVES" is refused when "\Saves" is there, though the
  // host might accept both.
  if (!ResolveDevice(devicePath, &host, &exists) || exists) return false;
  return mkdir(host.c_str(), 0755) == 0;
}

bool RemoveDeviceFolder(std::u16string_view devicePath) {
  std::string host;
  bool exists = false, folder = false;
  if (!ResolveDevice(devicePath, &host, &exists) || !exists) return false;
  // The device root is refused. The text comparison works because resolving an empty component
  // list returns the root string as it is. Whether the folder is empty is left to rmdir, which
  // fails on a non-empty one.
  if (!HostExists(host, &folder) || !folder || host == DeviceRootFolder()) return false;
  return rmdir(host.c_str()) == 0;
}

// --- open files ---------------------------------------------------------------------

DeviceFile& DeviceFile::operator=(DeviceFile&& other) noexcept {
  // Assigning a file to itself must change nothing; without this test the descriptor would be
  // closed and lost. Otherwise the old descriptor is closed first and the source gives up its own,
  // so each descriptor is closed once.
  if (this != &other) {
    if (Fd >= 0) close(Fd);
    Fd = other.Fd;
    other.Fd = -1;
  }
  return *this;
}

DeviceFile::~DeviceFile() {
  if (Fd >= 0) close(Fd);
}

bool OpenDeviceFile(std::u16string_view devicePath, unsigned access, FileOpenMode mode, DeviceFile* file) {
  // Closes whatever the object held before anything can fail, so after a failed open it is closed
  // and not still on the previous file.
  CloseDeviceFile(file);
  if ((access & (FileRead | FileWrite)) == 0) return false;
  int flags = O_CLOEXEC;
  if ((access & FileRead) && (access & FileWrite)) flags |= O_RDWR;
  else if (access & FileWrite) flags |= O_WRONLY;
  else flags |= O_RDONLY;
  switch (mode) {
    case FileOpenMode::CreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case FileOpenMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileOpenMode::OpenAlways: flags |= O_CREAT; break;
    case FileOpenMode::OpenExisting: break;
  }
  std::string host;
  // Just the plain read of an existing file may fall back to the installed folder. Any other
  // combination could create or change a file, so it resolves in the device folder alone.
  if (access == FileRead && mode == FileOpenMode::OpenExisting) {
    if (!FindHostReadPath(devicePath, &host)) return false;
  } else {
    bool exists = false;
    if (!ResolveDevice(devicePath, &host, &exists)) return false;
    if (mode == FileOpenMode::CreateNew && exists) return false;
  }
  int fd = open(host.c_str(), flags, 0644);
  if (fd < 0) return false;
  struct stat st;
  // The host lets a folder be opened for reading, so the type is checked on the open descriptor
  // and everything but a regular file is refused.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  file->Fd = fd;
  return true;
}

void CloseDeviceFile(DeviceFile* file) {
  if (file->Fd >= 0) close(file->Fd);
  // Marks the object closed, so closing it again or letting the destructor run does nothing.
  file->Fd = -1;
}

int64_t ReadDeviceFile(DeviceFile* file, void* buffer, size_t bytes) {
  if (!file->IsOpen()) return -1;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  // read may return less than asked before the end, so it is repeated until the buffer is full or
  // it returns 0. An error after some bytes gives -1, not the partial count, and the file position
  // has moved by then.
  while (done < bytes) {
    ssize_t n = read(file->Fd, out + done, bytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t WriteDeviceFile(DeviceFile* file, const void* buffer, size_t bytes) {
  if (!file->IsOpen()) return -1;
  // Either all bytes are written or the answer is -1; a short count is never returned.
  if (!WriteAll(file->Fd, static_cast<const uint8_t*>(buffer), bytes)) return -1;
  return static_cast<int64_t>(bytes);
}

int64_t SeekDeviceFile(DeviceFile* file, int64_t offset, SeekFrom from) {
  if (!file->IsOpen()) return -1;
  int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  off_t r = lseek(file->Fd, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t DeviceFileSize(DeviceFile* file) {
  // Taken from the descriptor, so the read position stays where it was.
  struct stat st;
  if (!file->IsOpen() || fstat(file->Fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

int64_t DeviceFileSizeOf(std::u16string_view devicePath) {
  DeviceFile f;
  // A folder gives -1 here, because OpenDeviceFile accepts regular files only.
  if (!OpenDeviceFile(devicePath, FileRead, FileOpenMode::OpenExisting, &f)) return -1;
  return DeviceFileSize(&f);
}

// --- whole files ----------------------------------------------------------------------

bool ReadWholeDeviceFile(std::u16string_view devicePath, std::vector<uint8_t>* bytes, size_t maxBytes) {
  bytes->clear();
  DeviceFile f;
  if (!OpenDeviceFile(devicePath, FileRead, FileOpenMode::OpenExisting, &f)) return false;
  int64_t size = DeviceFileSize(&f);
  // Checked before the buffer is sized, so an oversized file costs no memory; a size equal to
  // maxBytes still passes.
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
  bytes->resize(static_cast<size_t>(size));
  int64_t n = ReadDeviceFile(&f, bytes->data(), bytes->size());
  // Catches a read error and a file that shrank after its size was taken. The vector is emptied so
  // no half-read content reaches the caller.
  if (n != size) {
    bytes->clear();
    return false;
  }
  return true;
}

bool WriteWholeHostFile(const std::string& host, const uint8_t* bytes, size_t size) {
  bool folder = false;
  if (HostExists(host, &folder) && folder) return false;
  std::string parent = ParentOf(host);
  if (!HostExists(parent, &folder) || !folder) return false;
  // The temporary file sits in the target's own folder because rename can replace a file only
  // within one file system.
  std::string temp = parent + "/" + std::string(kWriteTempPrefix) + std::string(kWriteTempPattern);
  // mkstemp writes the chosen letters into temp itself, so afterwards temp holds the real name for
  // rename and unlink.
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp creates the file readable by its owner only, hence the fchmod. fsync has to come
  // before the rename, or a crash could leave the new name on data that never reached the disk.
  bool ok = WriteAll(fd, bytes, size) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  // close stands first in the condition so that it runs even when an earlier step failed; its own
  // failure also counts as a failed write.
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temp.c_str(), host.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

int RemoveStaleWriteTemps(const std::string& hostFolder, int64_t minAgeSeconds) {
  DIR* d = opendir(hostFolder.c_str());
  if (!d) return 0;
  // Belongs to the folder stream and is closed with it by closedir, so it must not be closed
  // separately.
  const int fd = dirfd(d);
  const time_t now = time(nullptr);
  int removed = 0;
  while (dirent* e = readdir(d)) {
    if (!IsWriteTempName(e->d_name)) continue;
    struct stat st;
    // Links are examined themselves and not followed, so a link bearing a matching name is no
    // regular file and stays.
    if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file 599 seconds old stays under the default limit and one of 600 goes. A modification
    // time in the future gives a negative age, so such a file is kept as well.
    if (static_cast<int64_t>(now) - static_cast<int64_t>(st.st_mtime) < minAgeSeconds) continue;
    if (unlinkat(fd, e->d_name, 0) == 0) ++removed;
  }
  closedir(d);
  return removed;
}

int RemoveStaleDeviceWriteTemps(std::u16string_view deviceFolder, int64_t minAgeSeconds) {
  std::string host;
  bool exists = false, folder = false;
  // Resolved in the device folder only; the installed folder is never tidied from here. A missing
  // or unsafe path counts as nothing removed.
  if (!ResolveDevice(deviceFolder, &host, &exists) || !exists || !HostExists(host, &folder) || !folder) return 0;
  return RemoveStaleWriteTemps(host, minAgeSeconds);
}

bool WriteWholeDeviceFile(std::u16string_view devicePath, const uint8_t* bytes, size_t size) {
  std::string host;
  if (!ResolveDevice(devicePath, &host, nullptr)) return false;
  return WriteWholeHostFile(host, bytes, size);
}

// --- copy, move, delete, temporary names --------------------------------------------

bool CopyDeviceFile(std::u16string_view from, std::u16string_view to, bool failIfExists) {
  // The source is read completely before the target is touched, so copying a file onto itself
  // works. It is bound by ReadWholeDeviceFile's default size limit.
  std::vector<uint8_t> bytes;
  if (!IsSafeDevicePath(to) || !ReadWholeDeviceFile(from, &bytes)) return false;
  // The test includes the installed folder, so a program file that exists only there also blocks
  // the copy.
  if (failIfExists && DevicePathExists(to)) return false;
  return WriteWholeDeviceFile(to, bytes.data(), bytes.size());
}

bool MoveDeviceFile(std::u16string_view from, std::u16string_view to) {
  std::string src, dst;
  bool srcExists = false, dstExists = false;
  std::vector<std::u16string> toParts;
  // The source has to be in the device folder; installed files can be copied but not moved.
  if (!ResolveDevice(from, &src, &srcExists) || !srcExists) return false;
  if (!ResolveDevice(to, &dst, &dstExists, &toParts) || toParts.empty()) return false;
  if (dstExists) {
    // Lookup ignores case, so renaming "Game.zq" to "GAME.zq" finds the source itself as the
    // target. That one is allowed; any other existing target is refused, since rename would
    // silently replace it.
    if (dst != src) return false;
    // Only the spelling changes: rename to the name as given.
    dst = ParentOf(dst) + "/" + Utf16ToUtf8(toParts.back());
  }
  return rename(src.c_str(), dst.c_str()) == 0;
}

bool DeleteDeviceFile(std::u16string_view devicePath) {
  std::string host;
  bool exists = false, folder = false;
  if (!ResolveDevice(devicePath, &host, &exists) || !exists) return false;
  // Folders are refused here and go through RemoveDeviceFolder. An installed file isn't found at
  // all, so it can't be deleted.
  if (!HostExists(host, &folder) || folder) return false;
  return unlink(host.c_str()) == 0;
}

uint32_t CreateTempDeviceFile(std::u16string_view folder, std::u16string_view prefix, char16_t* out,
                              size_t cap) {
  // The output is emptied first, so it holds no stale path if the call fails.
  if (out && cap) out[0] = 0;
  if (!IsDeviceFolder(folder)) return 0;
  std::u16string pre(prefix.substr(0, 3));
  for (char16_t c : pre) {
    // A separator in the prefix would place the file in another folder, so it is rejected along
    // with the characters not allowed in names.
    if (IsBadNameChar(c, false) || IsSeparator(c)) return 0;
  }
  if (Files().TempCounter == 0) {
    // Starting from the clock and the process id makes it unlikely that two processes try the same
    // numbers; it need not be unique, as taken names are skipped below.
    Files().TempCounter = (GetTickCount32() ^ static_cast<uint32_t>(getpid())) & 0xFFFF;
  }
  static const char16_t kHex[] = u"0123456789ABCDEF";
  for (uint32_t tries = 0; tries < 0xFFFF; ++tries) {
    // The counter itself runs on past 16 bits and only its low half is used. Zero is skipped
    // because it is the failure answer and would yield no digits.
    uint32_t number = Files().TempCounter++ & 0xFFFF;
    if (number == 0) continue;
    std::u16string digits;
    // Digits come out lowest first, so each goes in at the front: 0x1A3 gives "3", "A3", then
    // "1A3", with no leading zeros.
    for (uint32_t v = number; v; v >>= 4) digits.insert(digits.begin(), kHex[v & 0xF]);
    std::u16string path(folder);
    if (path.empty() || !IsSeparator(path.back())) path += u'\\';
    path += pre + digits + u".tmp";
    std::string host;
    bool exists = false;
    if (!ResolveDevice(path, &host, &exists) || exists) continue;
    // O_EXCL settles the race with another process that creates the same name after the check
    // above; the loop then moves on to the next number.
    int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    close(fd);
    if (out) TextCopy(out, cap, path);
    return number;
  }
  return 0;
}

// Reaches every write that goes through WriteAll, both on open files and for whole files. A new
// value replaces a countdown still running.
void SetDeviceWriteFault(int nthWrite) { Files().WriteFault = nthWrite; }
