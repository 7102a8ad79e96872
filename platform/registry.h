// The registry store: three hives (current user, classes root, local machine)
// of keys and typed values, each kept in a human-readable text file.
//
// Hive files live in $ZANQUIL_ROOT/.registry/ when ZANQUIL_ROOT is set, else
// in $XDG_CONFIG_HOME/zanquil/ (else ~/.config/zanquil/): "HKCU.txt",
// "HKCR.txt", "HKLM.txt". A hive is loaded on first use and written
// atomically when the last open key of a changed hive is closed, on
// RegistryFlush and at exit. A hive file that cannot be parsed is reported
// (RegistryProblem and standard error), renamed aside to "<name>.bad" and
// replaced by an empty hive: it is never half-read.
//
// Keys are paths of names separated by "\", compared without regard to case
// and stored with the spelling they were created with; each key has a class
// string. Values are strings (UTF-16, stored with their byte length, normally
// characters + 1 times 2), 32-bit numbers or binary data. Reading into a
// fixed buffer fails when the stored data is larger or of another type.
//
// Hive file format (UTF-8, one item a line):
//   zanquil-registry 1
//   key "Software\Vostrel" class "Application Per-User Data"
//   value "DelayTime" dword 5000
//   value "LastLang" string "ENG"
//   value "AppButtons" binary 00000000
//   value "Odd" string-bytes 414200
// Quoted texts escape '"', '%', control characters and surrogates as %XXXX
// (four hexadecimal digits of the UTF-16 unit). Value lines belong to the key
// line before them; "string" holds text whose stored bytes are the characters
// and one NUL, "string-bytes" any other string data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using RegistryKey = uint32_t;
constexpr RegistryKey RegistryNoKey = 0;
constexpr RegistryKey RegistryCurrentUser = 1;
constexpr RegistryKey RegistryClassesRoot = 2;
constexpr RegistryKey RegistryLocalMachine = 3;

enum RegistryType : uint32_t {
  RegistryTypeNone = 0,
  RegistryTypeString = 1,
  RegistryTypeBinary = 3,
  RegistryTypeDword = 4,
};

enum RegistryResult : int {
  RegistryOk = 0,
  RegistryNotFound = 2,      // key or value missing
  RegistryBadArgument = 87,  // bad handle, name or buffer
  RegistryMoreData = 234,    // the data is larger than the buffer
  RegistryNoMoreItems = 259, // enumeration past the end
  RegistryWrongType = 1000,  // the value is of another type than asked for
};

constexpr size_t kRegistryMaxKeyName = 255;      // characters per key name
constexpr size_t kRegistryMaxValueName = 16383;  // characters per value name
constexpr uint32_t kRegistryMaxData = 1u << 20;  // bytes per value

// --- keys -----------------------------------------------------------------------
// Opens an existing key below parent (a root or an open key). An empty subkey
// opens parent again as a new handle.
RegistryResult RegistryOpenKey(RegistryKey parent, std::u16string_view subkey, RegistryKey* key);
// Opens the key, creating it and any missing keys on the way with the class
// string; *created tells whether the last key was new.
RegistryResult RegistryCreateKey(RegistryKey parent, std::u16string_view subkey, std::u16string_view className,
                                 RegistryKey* key, bool* created = nullptr);
RegistryResult RegistryCloseKey(RegistryKey key);
// Deletes the subkey with all its subkeys and values.
RegistryResult RegistryDeleteKeyTree(RegistryKey parent, std::u16string_view subkey);
// The class string of a key.
RegistryResult RegistryKeyClass(RegistryKey key, std::u16string* className);

// --- values -----------------------------------------------------------------------
// Reads a value of any type. With data null only *type and *size are set; else
// *size is the buffer's size on entry and the data's on return, and a buffer
// too small gives RegistryMoreData (nothing copied). The empty name is the
// key's default value.
RegistryResult RegistryQueryValue(RegistryKey key, std::u16string_view name, RegistryType* type, uint8_t* data,
                                  uint32_t* size);
// Fixed-buffer reads: fail (RegistryWrongType / RegistryMoreData) unless the
// value has the type and fits. A string read gets a terminated text; capBytes
// counts bytes as the game gives them (characters x 2).
RegistryResult RegistryReadString(RegistryKey key, std::u16string_view name, char16_t* text, uint32_t capBytes);
RegistryResult RegistryReadDword(RegistryKey key, std::u16string_view name, uint32_t* value);
RegistryResult RegistryReadBinary(RegistryKey key, std::u16string_view name, uint8_t* data, uint32_t capBytes,
                                  uint32_t* size);
// Writes a value: raw bytes, a string (stored as characters + 1 times 2
// bytes), a number.
RegistryResult RegistrySetValue(RegistryKey key, std::u16string_view name, RegistryType type, const uint8_t* data,
                                uint32_t size);
RegistryResult RegistrySetString(RegistryKey key, std::u16string_view name, std::u16string_view text);
RegistryResult RegistrySetDword(RegistryKey key, std::u16string_view name, uint32_t value);
RegistryResult RegistryDeleteValue(RegistryKey key, std::u16string_view name);

// --- enumeration ------------------------------------------------------------------
// Subkeys and values in the order they were created.
RegistryResult RegistryEnumKey(RegistryKey key, uint32_t index, std::u16string* name);
RegistryResult RegistryEnumValue(RegistryKey key, uint32_t index, std::u16string* name, RegistryType* type);
RegistryResult RegistryCountSubkeys(RegistryKey key, uint32_t* count);
RegistryResult RegistryCountValues(RegistryKey key, uint32_t* count);

// --- store ------------------------------------------------------------------------
// Writes every changed hive now; false when a write failed (the hive stays
// changed and is tried again later).
bool RegistryFlush();
// Forgets the hives in memory (changes are flushed first); the next use loads
// them again from their files. Every open key is closed.
void RegistryReset();
// The last problem reported about a hive file ("" when none), for tests and
// for the program's messages.
std::u16string RegistryProblem();
// Parses the text of a hive file without touching the store; on success
// *normalized is the text the store would write for it, else *error says
// what is wrong where (for tests and fuzzing).
bool ParseRegistryHiveText(std::string_view text, std::string* normalized, std::string* error);
// The host folder of the hive files.
std::string RegistryFolder();
