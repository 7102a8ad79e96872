// The device setup library: the package installer loads it when the game is
// removed and calls its two exports. Before the removal it works out where
// the player's saved games are; afterwards it offers to delete the player's
// data files, removes the folders left empty and deletes the game's registry
// keys. It meets the game only through those files and keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/window.h"

#if defined(__GNUC__)
#define ZQ_SETUP_EXPORT __attribute__((visibility("default")))
#else
#define ZQ_SETUP_EXPORT
#endif

// --- exports (the package installer's entry points) --------------------------------
extern "C" {
// Called before the installer removes the game's files; 0 lets it go on.
ZQ_SETUP_EXPORT int Uninstall_Init(WindowHandle parent, const char16_t* installFolder);
// Called after the removal; 0 when done.
ZQ_SETUP_EXPORT int Uninstall_Exit(WindowHandle parent);
}

constexpr size_t kUninstallPathMax = 260;  // characters, NUL included

// --- module state, kept between the two calls -------------------------------------
struct UninstallState {
  char16_t InstallFolder[kUninstallPathMax] = {};
  char16_t DefaultSaveFolder[kUninstallPathMax] = {};
  // "SaveGamePath" when it names another folder than the default; else empty.
  char16_t CustomSaveFolder[kUninstallPathMax] = {};
  char16_t DocumentsFolder[kUninstallPathMax] = {};
};
extern UninstallState Uninstall;

// --- user_files.cpp -------------------------------------------------------------------
// 1 when find-first finds a match of the path or pattern (0 for an empty one).
int DeviceFileExists(std::u16string_view path);
// folder + "\" + name into out; false (out emptied) when either part is empty
// or the whole does not fit: a cut path would name another file.
bool JoinDevicePath(char16_t (&out)[kUninstallPathMax], std::u16string_view folder, std::u16string_view name);
// 1 when any saved game, high-score table, statistics file or the preset file
// is there.
int HasUserData(std::u16string_view installFolder);
// Deletes the player's data files and the game's own temporary files.
void DeleteUserFiles(std::u16string_view installFolder);
// Removes the data folders, the install folder and the save folders, each
// only when empty.
void RemoveUserFolders(std::u16string_view installFolder);

// --- registry_keys.cpp ------------------------------------------------------------------
// Deletes the game's keys under both users' hives and its file-type keys.
void RemoveRegistryKeys();
