// The saved games of zqtool play --save-dir: every game is saved at the end
// of each hand, and after the game the last save is loaded back and checked
// against what was saved (the whole snapshot and the hand history).
#pragma once

#include <cstdint>
#include <string>

#include "engine/score_sheet.h"

// Points the device root at dir (created when missing), or at a fresh
// temporary folder when dir is empty and ZANQUIL_ROOT is not set, so that
// the games' score files never land in the user's own folder. False when the
// folder cannot be made.
bool PrepareDeviceRoot(const std::string& dir);
// Removes the temporary root PrepareDeviceRoot made (if any).
void RemoveTemporaryRoot();

// The start of game k (0-based): its file and id, and valid session totals.
void BeginSavedGame(int game);
// Saves the running game to its file and keeps what was written; false with
// a problem text when the save failed.
bool SaveAfterHand(std::string* problem);
// The record of the hand just settled: record handNumber of the history when
// a new deal has begun (the deal empties CurrentHandRecord), else
// CurrentHandRecord; CurrentHandRecord too when the history cannot be read.
HandRecord SettledHandRecord(bool newDealBegun, int32_t handNumber);
// Loads the last save of the game back and compares; false with a problem.
bool CheckSavedGame(std::string* problem);
