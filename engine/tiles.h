// Tile codes, seat-wind keys and the small text helpers that every part of
// the game uses to read them.
//
// A tile is a two-character wide string kept in three characters of room:
// suits "B1".."D9", dragons "LG" "LR" "LW", winds "WE" "WS" "WW" "WZ" (North
// is "WZ" so the winds sort in seat order), bonus tiles "X1".."X4" and
// "Y1".."Y4" (the digit is the seat number of the tile's own wind), "ZZ" the
// any-tile of the ready test and "A" a tile back. Codes in the tile lists are
// upper case.
//
// The seat-wind keys "East" "South" "West" "North" are internal words stored
// in player records and saved games; they are never shown. Shown names come
// from the language module (LocalizedWindName).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// --- tile codes ---------------------------------------------------------------
constexpr size_t kTileCodeCap = 3;  // two characters and the NUL
using TileCode = char16_t[kTileCodeCap];

constexpr std::u16string_view kAnyTileCode = u"ZZ";
constexpr std::u16string_view kTileBackCode = u"A";

bool IsSuitTile(std::u16string_view code);    // "B", "C" or "D" first
bool IsHonourTile(std::u16string_view code);  // "L" or "W" first
bool IsBonusTile(std::u16string_view code);   // "X" or "Y" first
bool IsDragonTile(std::u16string_view code);  // "L" first
bool IsWindTile(std::u16string_view code);    // "W" first
// One of the 42 tile codes ("B1".."D9", "LG", "LR", "LW", "WE".."WZ",
// "X1".."Y4").
bool IsValidTileCode(std::u16string_view code);
// The integer value of the text after the first character (0 when none).
int TileRank(std::u16string_view code);

// --- seat-wind keys -------------------------------------------------------------
constexpr size_t kSeatWindCap = 6;  // "North" and the NUL
constexpr std::u16string_view kEastKey = u"East";
constexpr std::u16string_view kSouthKey = u"South";
constexpr std::u16string_view kWestKey = u"West";
constexpr std::u16string_view kNorthKey = u"North";
// The keys in seat order East, South, West, North.
extern const std::u16string_view SeatWindKeys[4];

// Shown name of a wind key, at most 10 characters: short names are texts 397
// East, 395 South, 394 West, 396 North; long names 443-446 East..North. Any
// other key (also a key in another case) gives the empty string. Returns the
// buffer; nothing is written when the buffer is missing or cap is 0.
char16_t* LocalizedWindName(std::u16string_view key, char16_t* buffer, size_t cap, int longName);
// The wind phrase of the claim notice, at most 20 characters: texts 566-569.
char16_t* LocalizedWindPhrase(std::u16string_view key, char16_t* buffer, size_t cap);
template <size_t N>
inline char16_t* LocalizedWindName(std::u16string_view key, char16_t (&buffer)[N], int longName) {
  return LocalizedWindName(key, buffer, N, longName);
}
template <size_t N>
inline char16_t* LocalizedWindPhrase(std::u16string_view key, char16_t (&buffer)[N]) {
  return LocalizedWindPhrase(key, buffer, N);
}

// The letter that makes the key's wind tile with "W": "E", "S", "W", "Z", or
// the empty string for any other text.
std::u16string_view WindLetter(std::u16string_view key);
// WindLetter of the prevailing wind (Game.RoundWindName).
std::u16string_view RoundWindLetter();
// 1 East, 2 South, 3 West, 4 any other text.
int SeatWindNumber(std::u16string_view key);
// The player 0-3 whose seat wind is "East"; 0 when none is.
int FindEastSeat();
// seat - 1, and 3 for seat 0.
int PreviousSeat(int seat);
// Kongs among the sets of the player's exposed list that start at index 0-8.
int CountExposedKongs(int player);

// --- text helpers ----------------------------------------------------------------
// Convert a NUL-terminated text of at most cap characters in place; return it.
char16_t* ToLowerInPlace(char16_t* text, size_t cap);
char16_t* ToUpperInPlace(char16_t* text, size_t cap);
template <size_t N>
inline char16_t* ToLowerInPlace(char16_t (&text)[N]) { return ToLowerInPlace(text, N); }
template <size_t N>
inline char16_t* ToUpperInPlace(char16_t (&text)[N]) { return ToUpperInPlace(text, N); }
// 1-based position of the first occurrence of part in text (case-sensitive),
// 0 when absent; an empty part is found at 1, a part longer than the text
// never. The two names give the same result.
int FindSubstring(std::u16string_view text, std::u16string_view part);
int FindTextPosition(std::u16string_view text, std::u16string_view part);
