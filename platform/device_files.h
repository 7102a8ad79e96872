// The device file system: the game's backslash paths ("\My Documents\G1.ZQ",
// AppPath + "\ZANQUI.CFG") mapped onto a folder of the host.
//
// The device root is $ZANQUIL_ROOT when set, else $XDG_DATA_HOME/zanquil,
// else ~/.local/share/zanquil. Every component of a device path is looked up
// without regard to case; a new file or folder is created with the spelling
// given. Components "." and ".." and names with path or wildcard characters
// are refused, so no path built from stored text leaves the root.
//
// Read-only program files (language modules, theme plug-ins, the sound
// module) are installed beside the executable. Reads and file searches in the
// program folder (DeviceAppFolder) look in the device folder first and then in
// that installed folder; writes always go to the device folder.
//
// Whole-file writes (WriteWholeDeviceFile, CopyDeviceFile) go to a temporary
// file in the same folder, are flushed and renamed over the old file: a failed
// or interrupted write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kDevicePathMax = 260;  // characters, NUL included

// --- roots ----------------------------------------------------------------
// Host folder of the device tree (read from the environment at every call, so
// tests may switch roots between cases). The folder is created on first use.
std::string DeviceRootFolder();
// Host folder of the installed read-only files: the executable's folder unless
// set (tests and tools may point it elsewhere; "" restores the default).
std::string InstalledFolder();
void SetInstalledFolder(const std::string& hostFolder);
// The program folder on the device ("\Program Files\Zanquil") and the
// documents folder ("\My Documents").
std::u16string DeviceAppFolder();
void SetDeviceAppFolder(std::u16string_view devicePath);
std::u16string DeviceDocumentsFolder();
// The program file on the device: DeviceAppFolder() + "\zanquice.exe".
std::u16string DeviceProgramPath();

// --- mapping ----------------------------------------------------------------
// A device path is safe when none of its components is "." or "..", empty
// between separators, or holds a control, path or wildcard character
// (wildcards are allowed in the last component when allowWildcards is set).
bool IsSafeDevicePath(std::u16string_view devicePath, bool allowWildcards = false);
// The host path where the device path lives in the device folder (existing
// components resolved without regard to case, the rest as spelled). False
// for an unsafe path.
bool DeviceToHostPath(std::u16string_view devicePath, std::string* hostPath);
// The host path of an existing file or folder, with the installed-folder
// fallback for paths in the program folder and for the help pages
// ("\Windows\Help\..." is "Help/..." there). False when nothing exists.
bool FindHostReadPath(std::u16string_view devicePath, std::string* hostPath);

// --- queries ------------------------------------------------------------------
bool DevicePathExists(std::u16string_view devicePath);  // file or folder
bool IsDeviceFolder(std::u16string_view devicePath);

// --- search -----------------------------------------------------------------
struct FoundFile {
  char16_t Name[kDevicePathMax] = {};  // name only, without the folder
  bool IsFolder = false;
  uint64_t Size = 0;
};
struct FileSearch {
  std::vector<FoundFile> Found;
  size_t Next = 0;
};
// "*" matches any run of characters, "?" any one; letters match without regard
// to case.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name);
// The pattern is a device path whose last component may hold wildcards. The
// matches are taken at once, sorted by name, device folder entries first;
// false when nothing matches.
bool FindFirstDeviceFile(std::u16string_view pattern, FileSearch* search, FoundFile* found);
bool FindNextDeviceFile(FileSearch* search, FoundFile* found);

// --- folders ----------------------------------------------------------------
// Creates one folder; fails when its parent is missing or the name exists.
bool CreateDeviceFolder(std::u16string_view devicePath);
// Removes an empty folder.
bool RemoveDeviceFolder(std::u16string_view devicePath);

// --- open files ---------------------------------------------------------------
enum FileAccess : unsigned { FileRead = 1, FileWrite = 2 };
enum class FileOpenMode {
  CreateAlways,  // create, or truncate an existing file
  CreateNew,     // fail when the file exists
  OpenAlways,    // open, creating it when missing; never truncates
  OpenExisting,  // fail when missing (read-only opens use the fallback)
};
enum class SeekFrom { Begin, Current, End };

// An open file; closes itself. Move-only.
struct DeviceFile {
  int Fd = -1;
  DeviceFile() = default;
  DeviceFile(const DeviceFile&) = delete;
  DeviceFile& operator=(const DeviceFile&) = delete;
  DeviceFile(DeviceFile&& other) noexcept : Fd(other.Fd) { other.Fd = -1; }
  DeviceFile& operator=(DeviceFile&& other) noexcept;
  ~DeviceFile();
  bool IsOpen() const { return Fd >= 0; }
};

bool OpenDeviceFile(std::u16string_view devicePath, unsigned access, FileOpenMode mode, DeviceFile* file);
void CloseDeviceFile(DeviceFile* file);
// Bytes read or written (short at the end of the file), -1 on failure.
int64_t ReadDeviceFile(DeviceFile* file, void* buffer, size_t bytes);
int64_t WriteDeviceFile(DeviceFile* file, const void* buffer, size_t bytes);
// The new position, -1 on failure.
int64_t SeekDeviceFile(DeviceFile* file, int64_t offset, SeekFrom from);
int64_t DeviceFileSize(DeviceFile* file);
// Size of a file by path (with the fallback), -1 when it cannot be read.
int64_t DeviceFileSizeOf(std::u16string_view devicePath);

// --- whole files ------------------------------------------------------------------
// Reads a whole file (with the fallback); false when missing, unreadable or
// larger than maxBytes.
bool ReadWholeDeviceFile(std::u16string_view devicePath, std::vector<uint8_t>* bytes,
                         size_t maxBytes = 64u << 20);
// Replaces (or creates) a file atomically; false, with the old file intact,
// when anything fails.
bool WriteWholeDeviceFile(std::u16string_view devicePath, const uint8_t* bytes, size_t size);

// The same atomic replacement for a file of the host (the registry's hives).
bool WriteWholeHostFile(const std::string& hostPath, const uint8_t* bytes, size_t size);

// A write killed before its rename leaves its temporary file behind. These
// remove such leftovers from one folder (not below it): regular files named
// as those writes name them, last changed at least minAgeSeconds ago, so a
// write still under way in another process is left alone. Nothing else is
// touched. They return how many files went.
constexpr int64_t kStaleWriteTempSeconds = 600;
int RemoveStaleWriteTemps(const std::string& hostFolder, int64_t minAgeSeconds = kStaleWriteTempSeconds);
int RemoveStaleDeviceWriteTemps(std::u16string_view deviceFolder,
                                int64_t minAgeSeconds = kStaleWriteTempSeconds);

// --- copy, move, delete, temporary names ------------------------------------------
bool CopyDeviceFile(std::u16string_view from, std::u16string_view to, bool failIfExists);
// Renames a file or folder; fails when the target exists.
bool MoveDeviceFile(std::u16string_view from, std::u16string_view to);
bool DeleteDeviceFile(std::u16string_view devicePath);
// Creates an empty, new file folder + "\" + prefix (up to three characters) +
// one to four upper-case hexadecimal digits + ".tmp", writes its device path
// to out and returns its number (1-0xFFFF); 0 on failure.
uint32_t CreateTempDeviceFile(std::u16string_view folder, std::u16string_view prefix, char16_t* out,
                              size_t cap);

// --- fault injection for tests ------------------------------------------------------
// After SetDeviceWriteFault(n) the n-th following write of any file fails
// (n = 1: the next one); 0 turns it off.
void SetDeviceWriteFault(int nthWrite);
