// Field-by-field writer, reader and validator of the saved-game snapshot.
#include "storage/saved_game_layout.h"

#include <cstring>

#include "platform/text.h"

namespace {

// --- the fixed places -----------------------------------------------------------------
constexpr size_t kOffText = 14, kOffDelay = 144, kOffTileCount = 148, kOffTilesLeft = 152, kOffTiles = 162;
// These places are the file format, so moving one makes existing saves unreadable. Neighbours meet
// without slack in places: 144 tile records of 6 bytes from 162 end at 1026, where the hands
// begin.
constexpr size_t kOffHands = 1026, kOffHandValues = 1136, kOffOpen = 1344, kOffOpenValues = 1564;
constexpr size_t kOffDiscards = 1852, kOffAllDiscards = 2176, kOffBonus = 2497, kOffUnseen = 2565;
// Four blocks of 72 bytes from 2708 end at 2996, which is the place of RoundNumber in kIntFields,
// so a player block cannot grow.
constexpr size_t kOffPlayers = 2708, kPlayerBlockSize = 72;
constexpr size_t kOffRoundWind = 3004, kOffDrawnTile = 3016, kOffLimitHands = 3124, kOffDiscardLog = 3256;
constexpr size_t kOffMarkers = 3300, kOffTag = 3456, kOffHiScoreFile = 3711;

// Pairs a place with a pointer to member, so that the writer and the reader walk the same table
// and cannot disagree about where a number lives.
struct IntField {
  size_t Offset;
  int32_t SavedGameSnapshot::*Field;
};
// A field added to the snapshot needs an entry here, or it is neither written nor read back.
// Entries may stand in any order, but each takes four bytes that no other field may use.
constexpr IntField kIntFields[] = {
    {kOffDelay, &SavedGameSnapshot::DelayTime},
    {kOffTileCount, &SavedGameSnapshot::TileCount},
    {kOffTilesLeft, &SavedGameSnapshot::TilesLeft},
    {2996, &SavedGameSnapshot::RoundNumber},
    {3000, &SavedGameSnapshot::RepeatCount},
    {3012, &SavedGameSnapshot::DealNumber},
    {3020, &SavedGameSnapshot::HandNumber},
    {3024, &SavedGameSnapshot::WallFront},
    {3028, &SavedGameSnapshot::WallEndIndex},
    {3052, &SavedGameSnapshot::ShowDiscarded},
    {3184, &SavedGameSnapshot::EastWinCount},
    {3188, &SavedGameSnapshot::RulePreset},
    {3196, &SavedGameSnapshot::ThirteenOrphansWaiter},
    {3200, &SavedGameSnapshot::DiscarderSeat},
    {3372, &SavedGameSnapshot::TileSetInUse},
    {3376, &SavedGameSnapshot::LayoutVariant},
    {3380, &SavedGameSnapshot::DrewReplacementTile},
    {3384, &SavedGameSnapshot::LastHandDrawn},
    {3420, &SavedGameSnapshot::PendingGameAction},
    {3448, &SavedGameSnapshot::DealSeed},
    {3452, &SavedGameSnapshot::GameId},
};

// The 39 numeric rules at their places, with the largest value each takes.
struct RuleField {
  // Same idea as IntField, for the nested RuleSet. Max is inclusive and the lower bound is 0 for
  // each rule, as ValidateSnapshot applies it.
  size_t Offset;
  int32_t RuleSet::*Field;
  int32_t Max;
};
// Since this one bound serves the whole group, a loaded switch may hold 2; code that reads it
// should test for the values it means and not assume 0 or 1.
constexpr int32_t kSwitch = 2;  // switches are 0/1; a few take 0-2
constexpr int32_t kPoints = 1000000;
// The rules are not one contiguous block: 3184 and 3188, between DealerBonus and PassDealOnDraw,
// belong to kIntFields. Check both tables before giving a gap to a new rule.
constexpr RuleField kRuleFields[] = {
    {3032, &RuleSet::InitialPoints, kPoints},
    {3036, &RuleSet::LimitPoints, kPoints},
    {3040, &RuleSet::MaxChows, 4},
    {3044, &RuleSet::MinPoints, kPoints},
    {3048, &RuleSet::ReadyHand, 2},
    {3060, &RuleSet::AllowChows, kSwitch},
    {3064, &RuleSet::AllowChowAll, kSwitch},
    {3068, &RuleSet::AllowMJPenalty, kSwitch},
    {3072, &RuleSet::AllowClaimPenalty, kSwitch},
    {3076, &RuleSet::Allow5Penalty, kSwitch},
    {3080, &RuleSet::Allow9Penalty, kSwitch},
    {3084, &RuleSet::AllowLimitHands, kSwitch},
    {3088, &RuleSet::AllowChowOnMahjongOnly, kSwitch},
    {3092, &RuleSet::AllowPairOnMahjong, kSwitch},
    {3096, &RuleSet::UseExtendedTiles, 1},
    {3112, &RuleSet::PayToWinnerOnly, 2},
    {3116, &RuleSet::PayAfterDraw, kSwitch},
    {3120, &RuleSet::DiscarderPaysAll, kSwitch},
    {3156, &RuleSet::CountPairForLosers, kSwitch},
    {3160, &RuleSet::Count3DragonsForLosers, kSwitch},
    {3164, &RuleSet::CountExtraDoubleForLosers, kSwitch},
    {3168, &RuleSet::RoundToTen, 2},
    {3172, &RuleSet::SacredDiscarded, 2},
    {3176, &RuleSet::MissedDiscarded, kSwitch},
    {3180, &RuleSet::DealerBonus, kSwitch},
    {3192, &RuleSet::PassDealOnDraw, kSwitch},
    {3204, &RuleSet::AllowEasyValueless, kSwitch},
    {3208, &RuleSet::WaysOutDouble, kSwitch},
    {3212, &RuleSet::ValuelessDouble, kSwitch},
    {3216, &RuleSet::NoChowsDouble, kSwitch},
    {3220, &RuleSet::OneSuit4Double, kSwitch},
    {3224, &RuleSet::AllFlowers3Double, kSwitch},
    {3228, &RuleSet::AcceptConcealed, kSwitch},
    {3232, &RuleSet::AcceptSimples, kSwitch},
    {3236, &RuleSet::AcceptTerminalHonor, kSwitch},
    {3240, &RuleSet::Accept4Triplets3Concealed, kSwitch},
    {3244, &RuleSet::Accept3ConcealedTriplets, kSwitch},
    {3248, &RuleSet::Accept1Thru9, kSwitch},
    {3252, &RuleSet::AcceptNoSimples, kSwitch},
};

// Slots count from 1: slot 1 is at 162, slot 2 at 168 and slot 144 at 1020. Slot 0 would land at
// 156, before the table. A record is a 3-byte code, one unused byte and a 2-byte key.
size_t TileOffset(int slot) { return kOffTiles + 6 * static_cast<size_t>(slot - 1); }

// Fills one 72-byte block at o. The bytes it skips, such as 19 and 34 to 35, keep the zeros
// EncodeSnapshot put there, so the buffer must be cleared first.
void EncodePlayer(const SnapshotPlayer& p, ByteSpan b, size_t o) {
  PutFixedText(b, o + 0, 6, TextView(p.SeatWind));
  PutFixedText(b, o + 6, 13, TextView(p.Name));
  PutInt32LE(b, o + 20, p.Score);
  PutInt32LE(b, o + 24, p.Ready);
  PutInt32LE(b, o + 28, p.DeclaredReady);
  PutInt16LE(b, o + 32, p.Threshold);
  PutInt32LE(b, o + 36, p.Skill);
  PutInt32LE(b, o + 40, p.Scatter);
  PutInt32LE(b, o + 44, p.TargetHand);
  PutInt16LE(b, o + 48, p.HandValue);
  PutInt32LE(b, o + 52, p.BonusFan);
  PutInt32LE(b, o + 56, p.ChowsClaimed);
  // This and the next two fields are written under either magic, but DecodePlayer takes them from
  // the file only for version 20.
  PutInt32LE(b, o + 60, p.Penalty);
  PutInt32LE(b, o + 64, p.FreshTileFlag);
  PutInt32LE(b, o + 68, p.LiableSeat);
}

// Reads the block EncodePlayer writes and returns false when either text lacks its terminator. It
// checks no values; that is left to ValidatePlayer.
bool DecodePlayer(ConstByteSpan b, size_t o, bool current, SnapshotPlayer* p) {
  bool terminated = GetFixedText(b, o + 0, 6, p->SeatWind);
  // The &= does not short-circuit, so the name is read even when the seat wind has already failed.
  terminated &= GetFixedText(b, o + 6, 13, p->Name);
  p->Score = GetInt32LE(b, o + 20);
  p->Ready = GetInt32LE(b, o + 24);
  p->DeclaredReady = GetInt32LE(b, o + 28);
  p->Threshold = GetInt16LE(b, o + 32);
  p->Skill = GetInt32LE(b, o + 36);
  p->Scatter = GetInt32LE(b, o + 40);
  p->TargetHand = GetInt32LE(b, o + 44);
  p->HandValue = GetInt16LE(b, o + 48);
  p->BonusFan = GetInt32LE(b, o + 52);
  p->ChowsClaimed = GetInt32LE(b, o + 56);
  p->Penalty = current ? GetInt32LE(b, o + 60) : 0;
  p->FreshTileFlag = current ? GetInt32LE(b, o + 64) : 0;
  // A version 19 file gets -1 here and not 0, because 0 is a valid seat and would make that player
  // liable.
  p->LiableSeat = current ? GetInt32LE(b, o + 68) : -1;
  return terminated;
}

}  // namespace

// The caller must supply at least kSnapshotSize bytes: a shorter buffer is left untouched and
// nothing reports it.
void EncodeSnapshot(const SavedGameSnapshot& s, ByteSpan b) {
  if (b.size() < kSnapshotSize) return;
  // Clearing first gives gaps, unused tile slots and a missing session block a fixed content,
  // where stale buffer bytes would otherwise reach the file.
  std::memset(b.data(), 0, kSnapshotSize);
  // Any Version other than 19 is written with the version 20 magic, including a record whose
  // Version was never set.
  PutFixedText(b, 0, 14, s.Version == 19 ? kSnapshotMagic19 : kSnapshotMagic20);
  PutFixedText(b, kOffText, 128, TextView(s.SnapshotText));
  for (const IntField& f : kIntFields) PutInt32LE(b, f.Offset, s.*f.Field);
  // Only the loop bound is limited; the TileCount already written stays as it was. A count of 200
  // therefore writes no tiles, never indexes past the arrays, and is refused by ValidateSnapshot
  // when read back.
  const int tiles = s.TileCount >= 0 && s.TileCount <= kMaxTileCount ? s.TileCount : 0;
  for (int slot = 1; slot <= tiles; ++slot) {
    PutFixedText(b, TileOffset(slot), 3, TextView(s.TileCodes[slot]));
    PutInt16LE(b, TileOffset(slot) + 4, s.TileKeys[slot]);
  }
  for (int p = 0; p < 4; ++p) {
    PutFixedText(b, kOffHands + kSnapHandTextCap * p, kSnapHandTextCap, TextView(s.HandText[p]));
    // The stride for number arrays is in bytes, hence the factor 4, while the last argument counts
    // elements. The text strides need no factor because their caps are already byte sizes.
    PutInt32Array(b, kOffHandValues + 4 * kSnapHandValues * p, s.HandValues[p], kSnapHandValues);
    PutFixedText(b, kOffOpen + kSnapOpenTextCap * p, kSnapOpenTextCap, TextView(s.OpenText[p]));
    PutInt32Array(b, kOffOpenValues + 4 * kSnapOpenValues * p, s.OpenValues[p], kSnapOpenValues);
    PutFixedText(b, kOffDiscards + kSnapDiscardTextCap * p, kSnapDiscardTextCap, TextView(s.DiscardText[p]));
    PutFixedText(b, kOffBonus + kSnapBonusTextCap * p, kSnapBonusTextCap, TextView(s.BonusText[p]));
    PutFixedText(b, kOffUnseen + kSnapUnseenCap * p, kSnapUnseenCap, TextView(s.UnseenDigits[p]));
    EncodePlayer(s.Players[p], b, kOffPlayers + kPlayerBlockSize * p);
  }
  PutFixedText(b, kOffAllDiscards, kSnapAllDiscardCap, TextView(s.AllDiscardText));
  PutFixedText(b, kOffRoundWind, 6, TextView(s.RoundWindName));
  PutFixedText(b, kOffDrawnTile, 3, TextView(s.HumanDrawnTile));
  for (const RuleField& f : kRuleFields) PutInt32LE(b, f.Offset, s.Rules.*f.Field);
  PutFixedText(b, kOffLimitHands, kLimitHandEnabledCap, TextView(s.Rules.LimitHandEnabled));
  PutFixedText(b, kOffDiscardLog, kSnapDiscardLogCap, TextView(s.DiscardLog));
  // Positions fill 3300 to 3323 and start positions 3324 to 3347. For i = 2 the start position is
  // at 3340 and 3344, ending just where SideMarkerState begins at 3348.
  for (int i = 0; i < 3; ++i) {
    PutInt32LE(b, kOffMarkers + 8 * i, s.SideMarkerPos[i].X);
    PutInt32LE(b, kOffMarkers + 8 * i + 4, s.SideMarkerPos[i].Y);
    PutInt32LE(b, kOffMarkers + 24 + 8 * i, s.SideMarkerStartPos[i].X);
    PutInt32LE(b, kOffMarkers + 24 + 8 * i + 4, s.SideMarkerStartPos[i].Y);
    PutInt32LE(b, 3360 + 4 * i, s.SideMarkerStartState[i]);
  }
  // There are three marker positions but only two of these states, so they stay outside the loop.
  PutInt32LE(b, 3348, s.SideMarkerState[0]);
  PutInt32LE(b, 3352, s.SideMarkerState[1]);
  PutFixedText(b, kOffTag, 7, TextView(s.PlatformTag));
  PutFixedText(b, kOffHiScoreFile, kSnapHiScoreFileCap, TextView(s.HiScoreFile));
  // HasSessionBlock itself is not stored. Without a block its area stays zero, and DecodeSnapshot
  // will still set the flag.
  if (s.HasSessionBlock) std::memcpy(b.data() + kSessionBlockOffset, s.SessionBlock, kSessionTotalsBlockSize);
}

// Turns bytes into a record and fails only on length or magic. SnapshotOk does not mean the values
// are usable: ValidateSnapshot must pass before anything indexes with them. The record is reset
// first, so a refused file leaves no fields from an earlier decode.
int DecodeSnapshot(ConstByteSpan b, SavedGameSnapshot* s) {
  *s = SavedGameSnapshot{};
  // This one length check covers the fixed-place reads below, so it has to stay ahead of them. A
  // longer buffer is accepted and the bytes after the snapshot are ignored.
  if (b.size() < kSnapshotSize) return SnapshotShort;
  char16_t magic[14];
  const bool magicTerminated = GetFixedText(b, 0, 14, magic);
  // The termination test comes first so that TextView is not asked to find the end of a magic that
  // fills all 14 places.
  if (magicTerminated && TextView(magic) == kSnapshotMagic20) s->Version = 20;
  else if (magicTerminated && TextView(magic) == kSnapshotMagic19) s->Version = 19;
  else return SnapshotBadMagic;
  const bool current = s->Version == 20;
  bool terminated = GetFixedText(b, kOffText, 128, s->SnapshotText);
  for (const IntField& f : kIntFields) s->*f.Field = GetInt32LE(b, f.Offset);
  // The count comes straight from the file and has not been validated yet, so it is limited before
  // it drives the loop. A count of 1000 reads no tiles here and is refused later as "tile count".
  const int tiles = s->TileCount >= 0 && s->TileCount <= kMaxTileCount ? s->TileCount : 0;
  for (int slot = 1; slot <= tiles; ++slot) {
    terminated &= GetFixedText(b, TileOffset(slot), 3, s->TileCodes[slot]);
    s->TileKeys[slot] = GetInt16LE(b, TileOffset(slot) + 4);
  }
  for (int p = 0; p < 4; ++p) {
    terminated &= GetFixedText(b, kOffHands + kSnapHandTextCap * p, kSnapHandTextCap, s->HandText[p]);
    GetInt32Array(b, kOffHandValues + 4 * kSnapHandValues * p, s->HandValues[p], kSnapHandValues);
    terminated &= GetFixedText(b, kOffOpen + kSnapOpenTextCap * p, kSnapOpenTextCap, s->OpenText[p]);
    GetInt32Array(b, kOffOpenValues + 4 * kSnapOpenValues * p, s->OpenValues[p], kSnapOpenValues);
    terminated &= GetFixedText(b, kOffDiscards + kSnapDiscardTextCap * p, kSnapDiscardTextCap, s->DiscardText[p]);
    terminated &= GetFixedText(b, kOffBonus + kSnapBonusTextCap * p, kSnapBonusTextCap, s->BonusText[p]);
    terminated &= GetFixedText(b, kOffUnseen + kSnapUnseenCap * p, kSnapUnseenCap, s->UnseenDigits[p]);
    terminated &= DecodePlayer(b, kOffPlayers + kPlayerBlockSize * p, current, &s->Players[p]);
  }
  // For version 19 the text stays empty from the reset above, which IsTileText accepts.
  if (current) terminated &= GetFixedText(b, kOffAllDiscards, kSnapAllDiscardCap, s->AllDiscardText);
  terminated &= GetFixedText(b, kOffRoundWind, 6, s->RoundWindName);
  terminated &= GetFixedText(b, kOffDrawnTile, 3, s->HumanDrawnTile);
  for (const RuleField& f : kRuleFields) s->Rules.*f.Field = GetInt32LE(b, f.Offset);
  terminated &= GetFixedText(b, kOffLimitHands, kLimitHandEnabledCap, s->Rules.LimitHandEnabled);
  terminated &= GetFixedText(b, kOffDiscardLog, kSnapDiscardLogCap, s->DiscardLog);
  for (int i = 0; i < 3; ++i) {
    s->SideMarkerPos[i] = {GetInt32LE(b, kOffMarkers + 8 * i), GetInt32LE(b, kOffMarkers + 8 * i + 4)};
    s->SideMarkerStartPos[i] = {GetInt32LE(b, kOffMarkers + 24 + 8 * i), GetInt32LE(b, kOffMarkers + 24 + 8 * i + 4)};
    s->SideMarkerStartState[i] = GetInt32LE(b, 3360 + 4 * i);
  }
  s->SideMarkerState[0] = GetInt32LE(b, 3348);
  s->SideMarkerState[1] = GetInt32LE(b, 3352);
  terminated &= GetFixedText(b, kOffTag, 7, s->PlatformTag);
  terminated &= GetFixedText(b, kOffHiScoreFile, kSnapHiScoreFileCap, s->HiScoreFile);
  std::memcpy(s->SessionBlock, b.data() + kSessionBlockOffset, kSessionTotalsBlockSize);
  s->HasSessionBlock = 1;
  // One missing terminator does not stop decoding; it is remembered here and becomes the first
  // thing ValidateSnapshot refuses.
  s->TextsTerminated = terminated ? 1 : 0;
  return SnapshotOk;
}

// --- validation ----------------------------------------------------------------------------
bool IsSeatWindKey(std::u16string_view key) {
  // The match is exact and case-sensitive, and an empty text fails, so a record whose winds were
  // never filled in cannot pass validation.
  return key == u"East" || key == u"South" || key == u"West" || key == u"North";
}

namespace {

// A text of whole tile codes; at most maxTiles of them.
bool IsTileText(std::u16string_view text, size_t maxTiles) {
  // Codes are two characters, so 26 characters are 13 tiles and 27 are refused. The even length
  // also guarantees that each substr below yields a full pair. An empty text passes.
  if (text.size() % 2 != 0 || text.size() / 2 > maxTiles) return false;
  for (size_t i = 0; i < text.size(); i += 2)
    if (!IsValidTileCode(text.substr(i, 2))) return false;
  return true;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Returns nullptr when the player passes, otherwise a literal naming the first failing check,
// which the caller must not free.
const char* ValidatePlayer(const SnapshotPlayer& p) {
  if (!IsSeatWindKey(TextView(p.SeatWind))) return "seat wind";
  if (!InRange(p.Ready, 0, 1) || !InRange(p.DeclaredReady, 0, 1)) return "ready flags";
  if (!InRange(p.Skill, 0, 3)) return "skill";
  if (p.Scatter < 0) return "scatter";  // only compared with a drawn number
  if (!InRange(p.TargetHand, 0, 16)) return "target hand";
  if (!InRange(p.ChowsClaimed, 0, 4)) return "chows claimed";
  if (!InRange(p.BonusFan, 0, 64)) return "bonus fan";
  if (!InRange(p.LiableSeat, -1, 3)) return "liable seat";
  if (!InRange(p.FreshTileFlag, 0, 1)) return "fresh-tile flag";
  // The limits keep later sums far from overflow: score plus penalty is at most 20,000,000 in
  // size, well inside 32 bits.
  if (!InRange(p.Score, -10000000, 10000000) || !InRange(p.Penalty, -10000000, 10000000)) return "score";
  return nullptr;
}

}  // namespace

// Returns nullptr for an acceptable snapshot, or the first reason for refusing it. The order
// matters, because later checks rely on terminated texts and on a valid TileCount.
const char* ValidateSnapshot(const SavedGameSnapshot& s) {
  if (!s.TextsTerminated) return "unterminated text";
  // Must come before the loop, which uses the count to index the tile table, and before the wall
  // checks, which derive their limits from it.
  if (s.TileCount != 136 && s.TileCount != 144) return "tile count";
  for (int slot = 1; slot <= s.TileCount; ++slot) {
    if (!IsValidTileCode(TextView(s.TileCodes[slot]))) return "tile table code";
    if (!InRange(s.TileKeys[slot], 0, 999)) return "tile table key";  // three digits in the wall
  }
  // With 136 tiles, TilesLeft may run from -1 to 136, but the two wall indexes below stop at 135
  // because they are zero-based.
  if (!InRange(s.TilesLeft, -1, s.TileCount)) return "tiles left";
  if (!InRange(s.WallFront, -1, s.TileCount - 1)) return "wall front";
  if (!InRange(s.WallEndIndex, -1, s.TileCount - 1)) return "wall end";
  if (!InRange(s.RoundNumber, 0, 5)) return "round";
  if (!InRange(s.DealNumber, 0, 4)) return "deal";
  // Deal 0 exists only before the first deal of a game.
  if (s.DealNumber == 0 && (s.RoundNumber != 0 || s.HandNumber != 0)) return "deal";
  if (!InRange(s.RepeatCount, 0, 1000) || !InRange(s.EastWinCount, 0, 1000)) return "repeat count";
  if (!InRange(s.HandNumber, 0, 9999)) return "hand number";
  if (!IsSeatWindKey(TextView(s.RoundWindName))) return "prevailing wind";
  // An empty text is allowed and means there is no drawn tile to check.
  if (s.HumanDrawnTile[0] && !IsValidTileCode(TextView(s.HumanDrawnTile))) return "drawn tile";
  if (!InRange(s.DiscarderSeat, -1, 3) || !InRange(s.ThirteenOrphansWaiter, -1, 3)) return "seat";
  if (!InRange(s.TileSetInUse, 0, 2)) return "tile set";
  if (!InRange(s.LayoutVariant, 0, 1)) return "layout variant";
  if (s.RulePreset < 0) return "preset";
  if (!InRange(s.DelayTime, 0, 600000)) return "delay time";
  if (!InRange(s.ShowDiscarded, 0, 2)) return "discards display";
  if (!InRange(s.DrewReplacementTile, 0, 1) || !InRange(s.LastHandDrawn, 0, 1)) return "hand flags";
  const int32_t action = s.PendingGameAction;
  // 10 is the one accepted value outside 0 to 3; 4 to 9 are refused.
  if (!InRange(action, 0, 3) && action != 10) return "pending game action";
  for (const RuleField& f : kRuleFields)
    if (!InRange(s.Rules.*f.Field, 0, f.Max)) return "rule value";
  const std::u16string_view limits = TextView(s.Rules.LimitHandEnabled);
  // The length must match exactly, one digit per limit hand, unlike the unseen counts below, which
  // may be shorter.
  if (limits.size() != kLimitHandCount) return "limit-hand switches";
  for (char16_t c : limits)
    if (c != u'0' && c != u'1') return "limit-hand switches";
  for (int p = 0; p < 4; ++p) {
    // The limit is the length of the matching value array, so each tile in the text has its own
    // entry in HandValues.
    if (!IsTileText(TextView(s.HandText[p]), kSnapHandValues)) return "hand tiles";
    if (!IsTileText(TextView(s.OpenText[p]), kSnapOpenValues)) return "exposed tiles";
    // The length check just above keeps i inside OpenValues. Only entries that belong to a tile
    // are checked: a text of 6 characters tests entries 0 to 2 and ignores whatever the rest hold.
    for (size_t i = 0; i < TextView(s.OpenText[p]).size() / 2; ++i) {
      const int32_t m = s.OpenValues[p][i];
      if (m != 13 && m != 21 && m != 41 && m != 42 && m != 51 && m != 52 && m != 55 && m != 99) return "set marker";
    }
    if (!IsTileText(TextView(s.DiscardText[p]), 40)) return "discards";
    if (!IsTileText(TextView(s.BonusText[p]), 8)) return "bonus tiles";
    const std::u16string_view unseen = TextView(s.UnseenDigits[p]);
    if (unseen.size() > kUnseenKinds) return "unseen counts";
    for (char16_t c : unseen)
      if (c < u'0' || c > u'5') return "unseen counts";
    if (const char* why = ValidatePlayer(s.Players[p])) return why;
  }
  // 160 is the four players' limit of 40 discards each, taken together.
  if (!IsTileText(TextView(s.AllDiscardText), 160)) return "all discards";
  const std::u16string_view log = TextView(s.DiscardLog);
  // Each entry is a two-character tile code followed by a digit 0 to 3, so 9 characters hold three
  // entries. The length test lets the loop read log[i + 2] without passing the end.
  if (log.size() % 3 != 0) return "discard log";
  for (size_t i = 0; i < log.size(); i += 3)
    if (!IsValidTileCode(log.substr(i, 2)) || log[i + 2] < u'0' || log[i + 2] > u'3') return "discard log";
  for (int i = 0; i < 3; ++i) {
    if (!InRange(s.SideMarkerStartState[i], -64, 64)) return "marker state";
    const MarkerPoint points[2] = {s.SideMarkerPos[i], s.SideMarkerStartPos[i]};
    for (const MarkerPoint& m : points)
      if (!InRange(m.X, -1, 1000) || !InRange(m.Y, -1, 1000)) return "marker position";
  }
  if (!InRange(s.SideMarkerState[0], -64, 64) || !InRange(s.SideMarkerState[1], -64, 64)) return "marker state";
  return nullptr;
}
