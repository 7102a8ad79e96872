// Score sheets and the record of one hand.
//
// Each player's result of a hand is a PlayerScoreSheet: 32 point items, 32
// double counts, the limit-hand code and the totals. The hand test fills the
// winner's sheet, the settlement the losers' sheets and the payments; the
// hand-record store completes the record (title, hands, sets) and keeps it.
#pragma once

#include <cstdint>

constexpr int PointItemCount = 32;
constexpr int DoubleCountCount = 32;

// Point items (index into PlayerScoreSheet::PointItems).
enum PointItem : int {
  ItemMahjong = 0,
  ItemWaitWin = 1,             // won on a single, closed or edge wait
  ItemSelfDrawn = 2,
  ItemConcealedOnDiscard = 3,
  ItemDragonPair = 4,
  ItemSeatWindPair = 5,
  ItemPrevailingWindPair = 6,
  ItemExposedTerminalPung = 7,
  ItemConcealedTerminalPung = 8,
  ItemExposedDragonPung = 9,
  ItemConcealedDragonPung = 10,
  ItemExposedWindPung = 11,
  ItemConcealedWindPung = 12,
  ItemExposedSimplePung = 13,
  ItemConcealedSimplePung = 14,
  ItemExposedTerminalKong = 15,
  ItemConcealedTerminalKong = 16,
  ItemExposedDragonKong = 17,
  ItemConcealedDragonKong = 18,
  ItemExposedWindKong = 19,
  ItemConcealedWindKong = 20,
  ItemExposedSimpleKong = 21,
  ItemConcealedSimpleKong = 22,
  ItemBonusX = 23,
  ItemBonusY = 24,
  ItemNoChows = 25,
  ItemValueless = 26,
  ItemRobbingKong = 27,
  ItemLastTileDrawn = 28,
  ItemLastDiscard = 29,
  ItemReplacementTile = 30,
  ItemSevenPairs = 31,
};

// Doubles (index into PlayerScoreSheet::DoubleCounts).
enum DoubleItem : int {
  DoubleConcealedSelfDrawn = 0,
  DoubleNoChows = 1,
  DoubleValueless = 2,
  DoubleRobbingKong = 3,
  DoubleLastTileDrawn = 4,
  DoubleLastDiscard = 5,
  DoubleReplacementTile = 6,
  DoubleOneSuitWithHonours = 7,
  DoubleOneSuit = 8,
  DoubleTerminalsAndHonours = 9,
  DoubleDeclaredReady = 10,
  DoubleDragonPungs = 11,
  DoubleSeatWindPung = 12,
  DoublePrevailingWindPung = 13,
  DoubleDragonKongs = 14,
  DoubleSeatWindKong = 15,
  DoublePrevailingWindKong = 16,
  DoubleOwnBonusX = 17,
  DoubleOwnBonusY = 18,
  DoubleAllBonusX = 19,
  DoubleAllBonusY = 20,
  DoubleFourPungsThreeConcealed = 21,
  DoubleThreeConcealedPungs = 22,
  DoubleLittleDragons = 23,
  DoubleAllSimples = 24,
  DoubleTerminalOrHonourEverySet = 25,
  DoubleStraight = 26,
  DoubleFanBigDragons = 27,    // fan-count only: pattern result 8 or big three dragons
  DoubleFanAllHonours = 28,    // fan-count only: pattern result 7
  DoubleFanNoBonusTiles = 29,  // fan-count only
  DoubleUnusedX = 30,
  DoubleUnusedY = 31,
};

struct PlayerScoreSheet {
  char16_t SeatWind[6];
  char16_t HandString[29];
  char16_t MeldString[37];
  int32_t PointItems[PointItemCount];
  int32_t DoubleCounts[DoubleCountCount];
  int32_t LimitHandCode;   // 0 none; after the record is built, below 0: bonus tiles
  int32_t BasePoints;
  int32_t DoubledPoints;
  int32_t RoundedPoints;
  int32_t HandTotal;
  int32_t PenaltyPoints;
  int32_t StakePool;
  int32_t NetPayment;
  int32_t ScoreAfter;
};

struct HandRecord {
  char16_t Tag[6];
  char16_t Title[50];
  int32_t HandNumber;
  int32_t SettledRepeatCount;
  int32_t DiscarderSeat;        // -1 self-drawn or none
  int32_t FreshTileLiableSeat;  // -1 none
  int32_t NineTileLiableSeat;   // -1 none
  int32_t Payments[4][4];       // [a][b]: what a received from b (negative: paid)
  PlayerScoreSheet Sheets[4];
};

// The record of the hand being played (scored, settled, then stored).
extern HandRecord CurrentHandRecord;

// Each player's hand total after doubles and rounding.
extern int32_t FinalTotals[4];

// score_sheet.cpp
void ClearScoreSheet(int player);  // zeroes the whole sheet, texts included
// (ClearHandRecord, which empties the whole record, belongs to the
// hand-record store: engine/seam_storage.h.)
