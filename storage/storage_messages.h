// The file notices of the storage layer: a language-module text (formatted
// with a path where it takes one) in the system message box, caption
// "Zanquil", stop icon.
#pragma once

#include <cstdint>
#include <string_view>

// The text numbers of storage's file notices.
enum StorageMessage : int {
  MsgSavedGameUnreadable = 1029,
  MsgNotASavedGame = 1030,
  MsgSavedGameNotWritten = 1034,
  MsgHandHistoryNotWritten = 1035,
  MsgScoreFileUnreadable = 1050,
  MsgScoreFileNotWritten = 1051,
  MsgBackupUnreadable = 1055,
};

// The number of the last notice shown (0 none), for tools and tests.
extern int LastStorageMessage;

// owner 0: the main window. The path is passed to the text's "%s" (a text
// without one shows as it is).
void ShowStorageMessage(int textNumber, std::u16string_view path = {}, uint32_t owner = 0);
