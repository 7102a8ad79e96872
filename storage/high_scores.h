// The high-score tables of the current rules, loaded from and saved to their
// files, and the entry of each finished hand and game.
#pragma once

#include <cstdint>

#include "storage/score_tables.h"

extern HandHiScoreTable HandHiScores;  // Settings.HiScoreFile
extern GameHiScoreTable GameHiScores;  // Storage.GameHiScoreFile

// Read the table whole: 1 when it was; 0 for a missing file (an empty table,
// no message), an unreadable one (message 1050, the table cleared) or a short
// one (message 1050, the file deleted, its whole entries kept). owner 0: the
// main window.
int LoadHandHiScores(uint32_t owner);
int LoadGameHiScores(uint32_t owner);
// Write all 50 entries at once (the folder created when missing); 1 on
// success, else message 1051 with the old file left as it was.
int SaveHandHiScores();
int SaveGameHiScores();

// The winner's hand into the hand table (nothing for a drawn hand or without
// a table); the human's place into Storage.HandHiScoreRank. Returns 1 when
// the table changed.
int InsertHandHiScore();
// Every player's game into the game table, players 3 to 0.
void InsertGameHiScores();
// The per-hand part of a game entry from the hand-history file.
void FillGameHiScoreHands(GameHiScoreEntry* entry, int player);
// 1 when the player's score after the hand equals the highest of the four.
int IsTopScorer(int player);
// The player's entry name (" [AI]" for a computer player, also player 0 in
// auto-play), cut to cap - 1 characters.
void PlayerEntryName(int player, char16_t* out, size_t cap);
