// The binary layouts of the hand record, the high-score entries, the
// statistics record and the session-totals block, checked byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/text.h"
#include "storage/byte_io.h"
#include "storage/hand_record_layout.h"
#include "storage/score_tables.h"
#include "storage/stats_layout.h"

namespace {

// Takes an explicit length so that NUL bytes stay in the string; the expected literals pass their
// length for the same reason.
std::string Bytes(const std::vector<uint8_t>& b, size_t o, size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + o), n);
}

HandRecord SampleRecord() {
  HandRecord r;
  // Zeroing the whole struct also settles padding and the characters behind each terminator, which
  // the memcmp of the round trip compares too.
  std::memset(&r, 0, sizeof r);
  TextCopy(r.Tag, u"ZN1.0");
  TextCopy(r.Title, u"@East/2/R1");
  r.HandNumber = 7;
  r.SettledRepeatCount = 1;
  r.DiscarderSeat = 2;
  r.FreshTileLiableSeat = -1;
  r.NineTileLiableSeat = 3;
  // Row minus column makes each cell the negative of its mirror, so swapped indexes show up:
  // [0][1] is -100 and [1][0] is 100.
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) r.Payments[a][b] = (a - b) * 100;
  for (int p = 0; p < 4; ++p) {
    PlayerScoreSheet& s = r.Sheets[p];
    TextCopy(s.SeatWind, p == 0 ? u"East" : u"North");
    TextCopy(s.HandString, u"B1B2B3C5C5");
    TextCopy(s.MeldString, u"wewewewe");
    // Player and index are both part of the value, so a wrong sheet or a wrong item is visible:
    // item 31 of sheet 3 is 3031.
    for (int i = 0; i < 32; ++i) {
      s.PointItems[i] = p * 1000 + i;
      s.DoubleCounts[i] = -i;
    }
    s.LimitHandCode = -65;
    s.BasePoints = 30 + p;
    s.DoubledPoints = 120;
    s.RoundedPoints = 120;
    s.HandTotal = 120 + p;
    s.PenaltyPoints = -5;
    s.StakePool = 100;
    s.NetPayment = -480;
    s.ScoreAfter = 1520 + p;
  }
  return r;
}

}  // namespace

TEST(HandRecordLayout, FieldsSitAtTheirOffsets) {
  const HandRecord r = SampleRecord();
  // The filler is not zero, so a byte that the encoder skips cannot pass for a cleared one.
  std::vector<uint8_t> b(kHandRecordSize, 0xEE);
  EncodeHandRecord(r, b);
  EXPECT_EQ(Bytes(b, 0, 6), std::string("ZN1.0\0", 6));
  EXPECT_EQ(Bytes(b, 6, 11), std::string("@East/2/R1\0", 11));
  EXPECT_EQ(b[17], 0);  // zeroed before filling
  EXPECT_EQ(GetInt32LE(b, 56), 7);
  EXPECT_EQ(GetInt32LE(b, 64), 2);
  EXPECT_EQ(GetInt32LE(b, 68), -1);
  EXPECT_EQ(GetInt32LE(b, 72), 3);
  // The 4 by 4 payments are stored row by row from offset 76 and end at 76 + 64 = 140, where the
  // first sheet begins.
  EXPECT_EQ(GetInt32LE(b, 76 + 4 * 1), -100);      // [0][1]
  EXPECT_EQ(GetInt32LE(b, 76 + 16 * 3 + 0), 300);  // [3][0]
  // The last sheet starts at 1232. An error in the sheet size would be multiplied by three here,
  // which makes this sheet the most telling one to check.
  const size_t s3 = 140 + 3 * 364;
  EXPECT_EQ(Bytes(b, s3, 6), std::string("North\0", 6));
  EXPECT_EQ(Bytes(b, s3 + 6, 11), std::string("B1B2B3C5C5\0", 11));
  EXPECT_EQ(Bytes(b, s3 + 35, 9), std::string("wewewewe\0", 9));
  EXPECT_EQ(GetInt32LE(b, s3 + 72 + 4 * 31), 3031);
  EXPECT_EQ(GetInt32LE(b, s3 + 200 + 4 * 5), -5);
  EXPECT_EQ(GetInt32LE(b, s3 + 328), -65);
  // The sheet closes with nine 32-bit values from offset 328, so the hand total is the fifth, at
  // 328 + 16, and the score after is the ninth, at 328 + 32.
  EXPECT_EQ(GetInt32LE(b, s3 + 344), 123);  // hand total
  EXPECT_EQ(GetInt32LE(b, s3 + 360), 1523); // score after: the record's last field
  // The four sheets end the record: the code's sizes agree with the layout.
  EXPECT_EQ(kScoreSheetDiskSize, 364u);
  EXPECT_EQ(kHandRecordSize, 140 + 4 * kScoreSheetDiskSize);
  EXPECT_EQ(kHandRecordSize, 1596u);
}

TEST(HandRecordLayout, RoundTripsAndJudgesTheTag) {
  const HandRecord r = SampleRecord();
  std::vector<uint8_t> b(kHandRecordSize);
  EncodeHandRecord(r, b);
  HandRecord back;
  ASSERT_TRUE(DecodeHandRecord(b, &back));
  // Compares the structs in full, so the decoder must also leave the bytes behind each terminator
  // zero.
  EXPECT_EQ(std::memcmp(&r, &back, sizeof r), 0);

  b[0] = 'X';  // another tag: filled anyway, reported
  EXPECT_FALSE(DecodeHandRecord(b, &back));
  EXPECT_EQ(back.HandNumber, 7);

  // One byte less than a record. Unlike a wrong tag, this clears the output, so the 7 from the
  // decode before must be gone.
  std::vector<uint8_t> shortBuf(b.begin(), b.begin() + 1595);
  EXPECT_FALSE(DecodeHandRecord(shortBuf, &back));
  EXPECT_EQ(back.HandNumber, 0);
}

TEST(HandRecordLayout, UnterminatedTextsAreCutAndLongTextsFitTheirFields) {
  // Without terminators each text has to stop one short of its field: 5 of 6 bytes for the tag, 49
  // of 50 for the title and 36 of 37 for the melds.
  std::vector<uint8_t> b(kHandRecordSize, 'Q');  // no NUL anywhere
  HandRecord back;
  EXPECT_FALSE(DecodeHandRecord(b, &back));
  EXPECT_EQ(TextView(back.Tag).size(), 5u);
  EXPECT_EQ(TextView(back.Title).size(), 49u);
  EXPECT_EQ(TextView(back.Sheets[3].MeldString).size(), 36u);

  HandRecord r = SampleRecord();
  // Fills the array to its end and then cuts it at 28 characters, the longest text that fits the
  // 29-byte field with its terminator.
  for (auto& c : r.Sheets[0].HandString) c = u'D';
  r.Sheets[0].HandString[28] = 0;
  EncodeHandRecord(r, b);
  EXPECT_EQ(b[140 + 6 + 28], 0);  // 28 characters and the NUL fill the 29-byte field
  // The meld text starts right behind the hand text, so this byte shows that the full field did
  // not spill over.
  EXPECT_EQ(b[140 + 35], 'w');
}

TEST(ScoreTableLayout, HandEntryFieldsSitAtTheirOffsets) {
  HandHiScoreEntry e{};
  e.DealSeed = 0x12345678;
  e.RoundToTen = 2;
  TextCopy(e.Name, u"Anna [AI]");
  e.Date.Year = 2026;
  e.Date.Millisecond = 999;
  TextCopy(e.Title, u"@South/1/R0");
  e.HandNumber = 5;
  e.AlwaysOne = 1;
  e.SelfDrawn = 1;
  TextCopy(e.SeatWind, u"West");
  TextCopy(e.HandText, u"B1B1");
  TextCopy(e.MeldText, u"lglglg");
  e.PointItems[0] = 20;
  e.DoubleCounts[31] = 4;
  e.LimitHandCode = 3;
  e.HandTotal = 1000;
  std::vector<uint8_t> b(kHandHiScoreEntrySize, 0xEE);
  EncodeHandHiScoreEntry(e, b, 0);
  EXPECT_EQ(GetInt32LE(b, 0), 0x12345678);
  EXPECT_EQ(GetInt32LE(b, 8), 2);
  // Texts in the high-score entries take two bytes per character, unlike the hand record, so the
  // high byte of 'A' follows as 0.
  EXPECT_EQ(b[12], 'A');
  EXPECT_EQ(b[13], 0);
  EXPECT_EQ(GetInt16LE(b, 38), 2026);
  EXPECT_EQ(GetInt16LE(b, 52), 999);
  EXPECT_EQ(b[54], '@');
  // The title ends at 54 + 100 = 154, and two zero bytes bring the next 32-bit value to a multiple
  // of four.
  EXPECT_EQ(b[154], 0);  // padding
  EXPECT_EQ(GetInt32LE(b, 156), 5);
  EXPECT_EQ(GetInt32LE(b, 160), 1);
  EXPECT_EQ(GetInt32LE(b, 164), 1);
  EXPECT_EQ(b[168], 'W');
  EXPECT_EQ(b[180], 'B');
  EXPECT_EQ(b[238], 'l');
  EXPECT_EQ(GetInt32LE(b, 312), 20);
  EXPECT_EQ(GetInt32LE(b, 440 + 124), 4);
  EXPECT_EQ(GetInt32LE(b, 568), 3);
  EXPECT_EQ(GetInt32LE(b, 584), 1000);
  HandHiScoreEntry back;
  DecodeHandHiScoreEntry(b, 0, &back);
  // The second image starts as zeros and the first as 0xEE, so they can be equal only if the
  // encoder writes every byte. Comparing images also keeps padding inside the structs out of it.
  std::vector<uint8_t> again(kHandHiScoreEntrySize);
  EncodeHandHiScoreEntry(back, again, 0);
  EXPECT_EQ(again, b);
}

TEST(ScoreTableLayout, GameEntryFieldsSitAtTheirOffsets) {
  GameHiScoreEntry e{};
  TextCopy(e.Name, u"Bartholomew [AI]");
  e.GameId = 4242;
  e.Date.Day = 18;
  for (int i = 0; i < 4; ++i) {
    e.Wins[i] = i + 1;
    e.WinSettlements[i] = 100 * (i + 1);
  }
  e.Received = 700;
  e.Paid = 300;
  e.DealtIn = 2;
  e.FinalScore = 2400;
  e.HandTotalSum = 900;
  e.HighestHandTotal = 400;
  e.HighestSettlement = 1200;
  // Uses the full 100 hands so that the last slot is checked: it starts at 124 + 12 * 99 = 1312,
  // and its third value at 1320 ends the 1324-byte entry.
  e.HandCount = 100;
  e.Hands[99] = {2400, -30, 1};
  std::vector<uint8_t> b(kGameHiScoreEntrySize, 0xEE);
  EncodeGameHiScoreEntry(e, b, 0);
  EXPECT_EQ(b[0], 'B');
  // The name has 16 characters, so its terminator is at byte 32 of the 40 before the game id.
  EXPECT_EQ(b[2 * 16], 0);
  EXPECT_EQ(GetInt32LE(b, 40), 4242);
  EXPECT_EQ(GetInt16LE(b, 44 + 6), 18);
  EXPECT_EQ(GetInt32LE(b, 60), 1);
  EXPECT_EQ(GetInt32LE(b, 72), 4);
  EXPECT_EQ(GetInt32LE(b, 76), 700);
  EXPECT_EQ(GetInt32LE(b, 80), 300);
  EXPECT_EQ(GetInt32LE(b, 96), 400);
  EXPECT_EQ(GetInt32LE(b, 100), 2);
  EXPECT_EQ(GetInt32LE(b, 104), 2400);
  EXPECT_EQ(GetInt32LE(b, 116), 1200);
  EXPECT_EQ(GetInt32LE(b, 120), 100);
  EXPECT_EQ(GetInt32LE(b, 124 + 12 * 99), 2400);
  EXPECT_EQ(GetInt32LE(b, 124 + 12 * 99 + 4), -30);
  EXPECT_EQ(GetInt32LE(b, 1320), 1);
  GameHiScoreEntry back;
  DecodeGameHiScoreEntry(b, 0, &back);
  std::vector<uint8_t> again(kGameHiScoreEntrySize);
  EncodeGameHiScoreEntry(back, again, 0);
  EXPECT_EQ(again, b);
}

TEST(ScoreTableLayout, TablesHoldExactlyFiftyEntriesAndShortImagesKeepWholeEntries) {
  EXPECT_EQ(kHandHiScoreFileSize, 29400u);
  EXPECT_EQ(kGameHiScoreFileSize, 66200u);
  HandHiScoreTable t;
  ClearHandHiScoreTable(&t);
  TextCopy(t.Entries[0].SeatWind, u"East");
  TextCopy(t.Entries[1].SeatWind, u"West");
  std::vector<uint8_t> b(kHandHiScoreFileSize);
  EncodeHandHiScoreTable(t, b);
  // Leaves one whole entry of 588 bytes and 10 bytes of the next.
  b.resize(kHandHiScoreEntrySize + 10);
  // The table still holds "West" in entry 1 from before, so the decoder has to clear the entries
  // that the image does not fill.
  EXPECT_EQ(DecodeHandHiScoreTable(b, &t), 1);
  EXPECT_TRUE(IsHandEntryUsed(t.Entries[0]));
  EXPECT_FALSE(IsHandEntryUsed(t.Entries[1]));
}

TEST(StatsLayout, RecordFieldsSitAtTheirOffsets) {
  StatsRecord r;
  std::memset(&r, 0, sizeof r);
  TextCopy(r.Name, u"Zoe");
  r.GamesFinished = 1;
  r.TopScoreGames = 2;
  r.HandsPlayed = 3;
  r.SettlementSum = -4;
  r.HandTotalSum = 5;
  r.Received = 6;
  r.Paid = 7;
  for (int i = 0; i < 4; ++i) r.Wins[i] = 10 + i;
  r.DealtIn = 14;
  r.ClaimsMade = 15;
  r.DiscardsClaimed = 16;
  std::vector<uint8_t> b(kStatsRecordSize, 0xEE);
  EncodeStatsRecord(r, b, 0);
  EXPECT_EQ(b[0], 'Z');
  EXPECT_EQ(b[6], 0);
  // The eighth value, at offset 68, belongs to a field the sample leaves at zero; the others are
  // distinct, so two swapped fields would show.
  const int32_t expect[15] = {1, 2, 3, -4, 5, 6, 7, 0, 10, 11, 12, 13, 14, 15, 16};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(GetInt32LE(b, 40 + 4 * i), expect[i]) << i;
  StatsRecord back;
  DecodeStatsRecord(b, 0, &back);
  EXPECT_EQ(std::memcmp(&r, &back, sizeof r), 0);
}

TEST(SessionTotalsBlock, PacksAndUnpacksEveryField) {
  SessionTotalsRecord t[4];
  std::memset(t, 0, sizeof t);
  // 99999 leaves room for one filler character, while -99999 uses all six, sign included.
  const int32_t received[4] = {0, 99999, 123, -99999};
  const int32_t paid[4] = {7, 0, 45678, 500};
  for (int p = 0; p < 4; ++p) {
    t[p].HandClaimsMade = p;
    t[p].GameClaimsMade = 10 + p;
    t[p].HandDiscardsClaimed = -p;
    t[p].GameDiscardsClaimed = 100 + p;
    t[p].Received = received[p];
    t[p].Paid = paid[p];
    t[p].Total = 999;  // not part of the block
  }
  std::vector<uint8_t> b(kSessionTotalsBlockSize, 0);
  PackSessionTotalsBlock(t, b, 0);
  // The first 16 bytes are signed counts, grouped by field and then by player: hand claims at 0,
  // game claims at 4, hand discards at 8 and game discards at 12.
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[5], 11);
  EXPECT_EQ(static_cast<int8_t>(b[9]), -1);
  EXPECT_EQ(b[15], 103);
  // Each amount is decimal text in six characters, filled up on the right with X. Received takes
  // bytes 16 to 39 and paid 40 to 63.
  EXPECT_EQ(Bytes(b, 16, 24), "0XXXXX99999X123XXX-99999");
  EXPECT_EQ(Bytes(b, 40, 24), "7XXXXX0XXXXX45678X500XXX");
  SessionTotalsRecord back[4];
  UnpackSessionTotalsBlock(b, 0, back);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(back[p].HandClaimsMade, p);
    EXPECT_EQ(back[p].GameClaimsMade, 10 + p);
    EXPECT_EQ(back[p].HandDiscardsClaimed, -p);
    EXPECT_EQ(back[p].GameDiscardsClaimed, 100 + p);
    EXPECT_EQ(back[p].Received, received[p]);
    EXPECT_EQ(back[p].Paid, paid[p]);
    EXPECT_EQ(back[p].Total, 0);
  }
}

TEST(SessionTotalsBlock, OutOfRangeValuesAreClampedToWhatFits) {
  SessionTotalsRecord t[4];
  std::memset(t, 0, sizeof t);
  // Counts are limited to a signed byte, so 300 becomes 127 and -300 becomes -128. Amounts are
  // limited to six characters, which allows 999999 but only -99999, as the sign takes one.
  t[0].HandClaimsMade = 300;
  t[1].GameClaimsMade = -300;
  t[2].Received = 12345678;
  t[3].Paid = -1234567;
  std::vector<uint8_t> b(kSessionTotalsBlockSize, 0);
  PackSessionTotalsBlock(t, b, 0);
  SessionTotalsRecord back[4];
  UnpackSessionTotalsBlock(b, 0, back);
  EXPECT_EQ(back[0].HandClaimsMade, 127);
  EXPECT_EQ(back[1].GameClaimsMade, -128);
  EXPECT_EQ(back[2].Received, 999999);
  EXPECT_EQ(back[3].Paid, -99999);
  // Garbage fields read as their leading number (none: 0).
  std::vector<uint8_t> junk(kSessionTotalsBlockSize, 'Z');
  UnpackSessionTotalsBlock(junk, 0, back);
  EXPECT_EQ(back[0].Received, 0);
}
