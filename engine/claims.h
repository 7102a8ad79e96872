// The claim round: after every discard the tile is offered to the other
// seats at the next step; each seat's claim is evaluated into a ClaimTable
// row ("MAHJONG", "KONG", "PUNG", "CHOW", later "PAIR"/"IRREGULAR" during a
// winning claim, "ILLEGAL" for an answered human tap) and the rows go to the
// claim resolution (claim_resolution.h).
#pragma once

#include <string_view>

#include "engine/ai_common.h"

// Claim words.
inline constexpr std::u16string_view kClaimMahjong = u"MAHJONG";
inline constexpr std::u16string_view kClaimKong = u"KONG";
inline constexpr std::u16string_view kClaimPung = u"PUNG";
inline constexpr std::u16string_view kClaimChow = u"CHOW";
inline constexpr std::u16string_view kClaimPair = u"PAIR";
inline constexpr std::u16string_view kClaimIrregular = u"IRREGULAR";
inline constexpr std::u16string_view kClaimIllegal = u"ILLEGAL";

// claims.cpp
void RunClaimRound();
void EvaluateClaim(int seat, Tile2 tile, int onlyWin);
void ClearClaimTable();
int CanChow(int seat, Tile2 tile);

// A seat's claim row.
std::u16string_view ClaimRow(int seat);
void SetClaimRow(int seat, std::u16string_view word);
bool ClaimRowIs(int seat, std::u16string_view word);

// Chows may be claimed from this discarder (left neighbour with chows on,
// or any seat when open chows are allowed).
bool ChowPermitted(int seat, int discarder);

// The penalty suffix of a faulty claim ("\n" and text 391 with the claim
// penalty, else nothing), and the refusal notice itself (sound, message
// with caption 383, penalty points).
void FaultyClaimSuffix(char16_t* buffer, size_t cap);
void ShowFaultyClaim(std::u16string_view text);
