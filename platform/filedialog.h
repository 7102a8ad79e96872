// Open and save file dialogs drawn on the device screen: the folder shown,
// its subfolders and the files that match the chosen filter, a name field,
// the filter choice, OK and Cancel. Paths are device paths
// (platform/device_files.h).
//
// The filter is pairs of texts, each ended by a NUL, the whole ended by a
// second NUL: "Games (*.zq)\0*.ZQ\0\0" (several patterns of a pair are
// separated by ";"). A chosen name without an extension gets the default
// extension. The open dialog with FileMustExist refuses a name that does not
// exist (with a message); the save dialog asks before it returns a file that
// already exists. OK on a folder's name opens the folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/window.h"

constexpr uint32_t FileOverwritePrompt = 0x2;
constexpr uint32_t FileHideReadOnly = 0x4;
constexpr uint32_t FileNoChangeDir = 0x8;
constexpr uint32_t FilePathMustExist = 0x800;
constexpr uint32_t FileMustExist = 0x1000;
constexpr uint32_t FileExplorer = 0x80000;

constexpr uint32_t kFileDialogBufferTooSmall = 0x3003;
constexpr uint32_t kFileDialogBadFolder = 0x3002;

struct FileDialogRequest {
  WindowHandle Owner = kNoWindow;
  std::u16string Filter;
  int FilterIndex = 1;              // 1-based
  std::u16string InitialFolder;     // empty: the documents folder
  std::u16string Title;             // empty: "Open" or "Save As"
  uint32_t Flags = 0;
  std::u16string DefaultExtension;  // without the dot
  std::u16string FileName;          // in: the proposed name or path; out: the chosen path
  size_t MaxPath = 260;             // the caller's buffer, terminator included
};

// True with the chosen path in request->FileName; false when cancelled or
// failed (FileDialogError tells which: 0 for a cancel).
bool ShowOpenFileDialog(FileDialogRequest* request);
bool ShowSaveFileDialog(FileDialogRequest* request);
uint32_t FileDialogError();

// The dialog being shown (0 when none), and its control ids, for tests.
WindowHandle CurrentFileDialog();
constexpr int kFileDialogListId = 1120;
constexpr int kFileDialogNameId = 1152;
constexpr int kFileDialogTypeId = 1136;
constexpr int kFileDialogFolderId = 1088;
constexpr int kFileDialogUpId = 1089;
