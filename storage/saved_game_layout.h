// The saved-game snapshot: 4476 bytes that hold the whole table of a game in
// progress (the tile table and wall, every hand, exposed set, discard and
// bonus tile, the unseen counts, the players, the rules, the compass markers
// and the counters), followed in the file by the game's hand records.
//
// A snapshot is decoded into a SavedGameSnapshot, a scratch record with one
// field per stored value, and validated as a whole before anything of the
// running game changes. Texts are 8-bit (Windows-1252), NUL-terminated within
// their fields; numbers are 32-bit little-endian unless noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/game_state.h"
#include "engine/rules.h"
#include "engine/tiles.h"
#include "storage/byte_io.h"
#include "storage/stats_layout.h"

constexpr size_t kSnapshotSize = 4476;
constexpr std::u16string_view kSnapshotMagic20 = u"@&ZANQUI00.20";
constexpr std::u16string_view kSnapshotMagic19 = u"@&ZANQUI00.19";
constexpr std::u16string_view kPlatformTagDevice = u"ZQCEV1";
constexpr std::u16string_view kPlatformTagDesktop = u"ZQPC14";
constexpr size_t kSessionBlockOffset = 4221;

// Field widths (bytes of 8-bit text, NUL included) and value counts.
constexpr size_t kSnapHandTextCap = 27;     // 13 tiles
constexpr size_t kSnapHandValues = 13;
constexpr size_t kSnapOpenTextCap = 55;     // 27 tiles
constexpr size_t kSnapOpenValues = 16;
constexpr size_t kSnapDiscardTextCap = 81;  // 40 tiles
constexpr size_t kSnapAllDiscardCap = 321;  // 160 tiles
constexpr size_t kSnapBonusTextCap = 17;    // 8 tiles
constexpr size_t kSnapUnseenCap = 35;       // 34 digits
constexpr size_t kSnapDiscardLogCap = 41;
constexpr size_t kSnapHiScoreFileCap = 255;
constexpr int kUnseenKinds = 34;

struct SnapshotPlayer {
  char16_t SeatWind[kSeatWindCap];
  char16_t Name[kPlayerNameFieldCap];
  int32_t Score;
  int32_t Ready;
  int32_t DeclaredReady;
  int16_t Threshold;
  int32_t Skill;
  int32_t Scatter;
  int32_t TargetHand;
  int16_t HandValue;
  int32_t BonusFan;
  int32_t ChowsClaimed;
  int32_t Penalty;        // ".20" files only
  int32_t FreshTileFlag;  // ".20" files only
  int32_t LiableSeat;     // ".20" files only
};

struct SavedGameSnapshot {
  int32_t Version;  // 20 or 19 (the magic)
  char16_t SnapshotText[128];
  int32_t DelayTime;
  int32_t TileCount;
  int32_t TilesLeft;
  char16_t TileCodes[kTileTableSize][kTileCodeCap];  // slots 1 .. TileCount
  int16_t TileKeys[kTileTableSize];
  char16_t HandText[4][kSnapHandTextCap];
  int32_t HandValues[4][kSnapHandValues];
  char16_t OpenText[4][kSnapOpenTextCap];
  int32_t OpenValues[4][kSnapOpenValues];
  char16_t DiscardText[4][kSnapDiscardTextCap];
  char16_t AllDiscardText[kSnapAllDiscardCap];
  char16_t BonusText[4][kSnapBonusTextCap];
  char16_t UnseenDigits[4][kSnapUnseenCap];
  SnapshotPlayer Players[4];
  int32_t RoundNumber;
  int32_t RepeatCount;
  char16_t RoundWindName[kSeatWindCap];
  int32_t DealNumber;
  char16_t HumanDrawnTile[kTileCodeCap];
  int32_t HandNumber;
  int32_t WallFront;
  int32_t WallEndIndex;
  RuleSet Rules;
  int32_t ShowDiscarded;
  int32_t EastWinCount;
  int32_t RulePreset;
  int32_t ThirteenOrphansWaiter;
  int32_t DiscarderSeat;
  char16_t DiscardLog[kSnapDiscardLogCap];
  MarkerPoint SideMarkerPos[3];
  MarkerPoint SideMarkerStartPos[3];
  int32_t SideMarkerState[2];
  int32_t SideMarkerStartState[3];
  int32_t TileSetInUse;
  int32_t LayoutVariant;
  int32_t DrewReplacementTile;
  int32_t LastHandDrawn;
  int32_t PendingGameAction;
  int32_t DealSeed;
  int32_t GameId;
  char16_t PlatformTag[7];
  char16_t HiScoreFile[kSnapHiScoreFileCap];
  int32_t HasSessionBlock;  // the block at 4221 is written (GameStatsValid)
  uint8_t SessionBlock[kSessionTotalsBlockSize];
  int32_t TextsTerminated;  // decoding: every text field held its NUL
};

// Writes the snapshot into 4476 bytes (zeroed first; the magic of Version).
void EncodeSnapshot(const SavedGameSnapshot& snap, ByteSpan bytes);
// Decodes 4476 bytes into *snap (zeroed first): SnapshotShort for a smaller
// buffer, SnapshotBadMagic when the magic is neither ".20" nor ".19", else
// SnapshotOk. A ".19" snapshot gets penalty 0, fresh-tile flag 0, liable
// seat -1 and no "ListAllDiscarded" text.
enum SnapshotDecodeResult : int { SnapshotOk = 0, SnapshotShort = 1, SnapshotBadMagic = 2 };
int DecodeSnapshot(ConstByteSpan bytes, SavedGameSnapshot* snap);

// Checks every field of a decoded snapshot: tile count 136/144, the tile
// table's codes and keys, every text's tiles, seats, round 0-5, deal 1-4 (0
// only before the first deal), wall indexes within the wall, the tile set
// 0-2, the preset not negative, the rules within their ranges, the unseen
// digits of at most 34 kinds, every text terminated. Returns nullptr when the
// snapshot is sound, else a short English reason (for tools and tests).
const char* ValidateSnapshot(const SavedGameSnapshot& snap);

// IsValidTileCode (engine/tiles.h) tells a tile code as the lists hold it.
bool IsSeatWindKey(std::u16string_view key);
