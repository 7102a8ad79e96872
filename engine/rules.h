// The rules of a game: three dozen switches and numbers that steer play,
// scoring and payments. Settings.Rules is the current set; the storage layer
// keeps them in the registry, the preset file and saved games.
//
// Field names are the registry value names. Every number is a 32-bit
// registry DWORD, held signed here (all values are small).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kLimitHandCount = 20;
constexpr size_t kLimitHandEnabledCap = 31;  // registry size 62 bytes

struct RuleSet {
  int32_t UseExtendedTiles = 0;
  int32_t AllowChows = 1;
  int32_t AllowChowAll = 1;
  int32_t AllowChowOnMahjongOnly = 1;
  int32_t AllowPairOnMahjong = 1;
  int32_t SacredDiscarded = 0;  // 0-2
  int32_t MissedDiscarded = 0;
  int32_t DealerBonus = 0;
  int32_t ReadyHand = 0;  // 0-2
  int32_t PassDealOnDraw = 0;
  int32_t InitialPoints = 2000;
  int32_t LimitPoints = 500;
  int32_t MinPoints = 20;
  int32_t MaxChows = 4;
  int32_t AllowLimitHands = 1;
  // One "0"/"1" per limit hand (character i for limit hand i).
  char16_t LimitHandEnabled[kLimitHandEnabledCap] = u"11011111110000000000";
  int32_t PayToWinnerOnly = 0;  // 0-2, 2 = fan-count scoring
  int32_t DiscarderPaysAll = 0;
  int32_t CountPairForLosers = 1;
  int32_t Count3DragonsForLosers = 1;
  int32_t CountExtraDoubleForLosers = 0;
  int32_t PayAfterDraw = 0;
  int32_t AllowEasyValueless = 1;
  int32_t WaysOutDouble = 1;
  int32_t ValuelessDouble = 1;
  int32_t NoChowsDouble = 1;
  int32_t OneSuit4Double = 0;
  int32_t AllFlowers3Double = 1;
  int32_t AcceptConcealed = 1;
  int32_t AcceptSimples = 0;
  int32_t AcceptTerminalHonor = 0;
  int32_t Accept4Triplets3Concealed = 0;
  int32_t Accept3ConcealedTriplets = 0;
  int32_t Accept1Thru9 = 0;
  int32_t AcceptNoSimples = 1;
  int32_t AllowMJPenalty = 1;
  int32_t AllowClaimPenalty = 1;
  int32_t Allow5Penalty = 0;
  int32_t Allow9Penalty = 0;
  int32_t RoundToTen = 1;  // 0-2
};

// The registry defaults of the rules (the built-in preset 3 except
// AllFlowers3Double, which is 1 here).
void SetDefaultRules(RuleSet& rules);
