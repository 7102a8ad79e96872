// Bounded text helpers, the checked formatter, code page and generator.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/format.h"
#include "platform/random.h"
#include "platform/text.h"

// Pins down the results of the text, format, code page, random and clock helpers with short
// literal inputs. The buffer tests rest on one rule: the size includes the terminator, so a buffer
// of 6 units holds at most 5 characters. The random and clock tests change state that outlives
// them, so each sets its own seed or start time first, and the clock test ends by going back to
// the real clock.
TEST(TextHelpers, CopyAndAppendCutToTheBuffer) {
  char16_t buf[6];
  EXPECT_EQ(TextCopy(buf, u"Mahjong"), 5u);
  EXPECT_EQ(TextView(buf), u"Mahjo");
  TextCopy(buf, u"ab");
  // The result is the new total length, not the number added: 2 characters were there and 3 of the
  // 6 new ones fit.
  EXPECT_EQ(TextAppend(buf, u"cdefgh"), 5u);
  EXPECT_EQ(TextView(buf), u"abcde");
  // An unterminated buffer is terminated at its end, never read past.
  for (auto& c : buf) c = u'x';
  EXPECT_EQ(TextAppend(buf, u"y"), 5u);
  EXPECT_EQ(buf[5], 0);
  // With no buffer and size 0 nothing can be written, not even a terminator.
  EXPECT_EQ(TextCopy(nullptr, 0, u"a"), 0u);
}

TEST(TextHelpers, CaseBlindComparisonAndSearch) {
  EXPECT_EQ(TextCompareNoCase(u"hiscores", u"HISCORES"), 0);
  EXPECT_LT(TextCompareNoCase(u"abc", u"abd"), 0);
  // When one text is the beginning of the other, the shorter sorts first.
  EXPECT_LT(TextCompareNoCase(u"ab", u"abc"), 0);
  // Case folding has to reach beyond ASCII, here to a letter with an umlaut.
  EXPECT_TRUE(TextEqualNoCase(u"\u00e4ND", u"\u00c4nd"));
  EXPECT_EQ(TextFindNoCase(u"file.ZQ", u".zq"), 4u);
  EXPECT_EQ(TextFind(u"abc", u"d"), TextNotFound);
  EXPECT_EQ(TextFindLast(u"\\a\\b", u'\\'), 2u);
}

TEST(TextHelpers, NumberReading) {
  bool ok = false;
  EXPECT_EQ(TextToUnsigned(u"5000", &ok), 5000u);
  EXPECT_TRUE(ok);
  // The strict reader wants digits from start to end and a value that fits 32 bits; a sign, a
  // blank or a trailing letter fails the whole text.
  struct { const char16_t* text; } bad[] = {{u""}, {u"12a"}, {u"-1"}, {u"99999999999"}, {u"1 2"}};
  for (auto& b : bad) {
    TextToUnsigned(b.text, &ok);
    EXPECT_FALSE(ok) << Utf16ToUtf8(b.text);
  }
  // The signed reader is lenient: it stops at the first character that is no digit, and clamps a
  // value that is too large.
  EXPECT_EQ(TextToInt(u"-42x"), -42);
  EXPECT_EQ(TextToInt(u"99999999999"), INT32_MAX);
}

TEST(TextHelpers, Utf8RoundTrip) {
  // The last character lies above U+FFFF, so it is a surrogate pair in UTF-16 and four bytes in
  // UTF-8.
  std::u16string s = u"\u00c5land \u20ac \U0001F004";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
  // A truncated sequence becomes a replacement character, not a read past the end.
  EXPECT_EQ(Utf8ToUtf16("a\xE2\x82"), std::u16string(u"a\uFFFD\uFFFD"));
}

TEST(Formatter, RendersTheConversionsTheGameUses) {
  // The edge values matter most: -1 under %u is read as 32 unsigned bits, and INT32_MIN has no
  // positive 32-bit counterpart to take digits from.
  struct Case {
    std::u16string expected;
    std::u16string actual;
  } cases[] = {
      {u"B5", FormatToString(u"%c%i", u'B', 5)},
      {u"007", FormatToString(u"%03i", 7)},
      {u"  -3|", FormatToString(u"%4d|", -3)},
      {u"ab  |", FormatToString(u"%-4s|", u"ab")},
      {u"4294967295", FormatToString(u"%u", -1)},
      {u"ff FF", FormatToString(u"%x %X", 255u, 255u)},
      {u"100%", FormatToString(u"%li%%", 100L)},
      {u"Zan", FormatToString(u"%.3s", u"Zanquil")},
      {u"-2147483648", FormatToString(u"%ld", static_cast<long>(INT32_MIN))},
  };
  for (auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Formatter, RefusesMismatchedConversions) {
  char16_t buf[64];
  // A number where a text is expected renders nothing and does not shift the rest.
  FormatResult r = FormatText(buf, u"[%s][%i]", 5, 6);
  // The refused 5 is still used up, which is why 6 reaches the %i.
  EXPECT_EQ(TextView(buf), u"[][6]");
  EXPECT_EQ(r.mismatches, 1);
  // Too few arguments: the missing ones render as nothing.
  r = FormatText(buf, u"%s and %s", u"one");
  EXPECT_EQ(TextView(buf), u"one and ");
  EXPECT_EQ(r.mismatches, 1);
  // A text where a number is expected, an unknown conversion and a lone '%'.
  r = FormatText(buf, u"%d|%n|%", u"x");
  EXPECT_EQ(TextView(buf), u"||");
  EXPECT_EQ(r.mismatches, 3);
}

TEST(Formatter, CutsToTheBuffer) {
  char16_t buf[8];
  FormatResult r = FormatText(buf, u"%s %s", u"Mahjong", u"Zanquil");
  EXPECT_TRUE(r.truncated);
  // Seven letters and the terminator fill all 8 units, so the cut falls before the blank.
  EXPECT_EQ(TextView(buf), u"Mahjong");
  r = FormatText(buf, u"%300i", 1);  // widths are capped, never overrun
  EXPECT_EQ(TextLength(buf, 8), 7u);
}

TEST(CodePage, Windows1252Fields) {
  uint8_t field[8];
  // The limit of 7 leaves 6 characters and a zero. The Chinese character has no place in the code
  // page and becomes '?', still one byte.
  EXPECT_EQ(Utf16ToCp1252Field(u"\u20acl\u00e9ve\u4e2dxyz", field, 7), 6u);
  EXPECT_EQ(field[0], 0x80);
  EXPECT_EQ(field[2], 0xE9);
  EXPECT_EQ(field[5], '?');
  EXPECT_EQ(field[6], 0);
  char16_t out[4];
  bool term = true;
  const uint8_t unterminated[3] = {'a', 'b', 'c'};
  // No zero within the 3 bytes is not an error: all three are converted and the flag reports the
  // missing terminator.
  EXPECT_EQ(Cp1252FieldToUtf16(unterminated, 3, out, 4, &term), 3u);
  EXPECT_FALSE(term);
  EXPECT_EQ(Cp1252ToUtf16("\x93q\x94"), std::u16string(u"\u201cq\u201d"));
}

TEST(Random, IsTheFifteenBitGenerator) {
  SeedRandom(1);
  // state = 1 * 214013 + 2531011 = 2745024 -> (2745024 >> 16) & 0x7FFF = 41
  EXPECT_EQ(RandomNumber(), 41);
  EXPECT_EQ(RandomNumber(), 18467);
  EXPECT_EQ(RandomNumber(), 6334);
  // The same seed must restart the same sequence.
  SeedRandom(1);
  EXPECT_EQ(RandomNumber(), 41);
}

TEST(Clock, VirtualClockAndWrapSafeTicks) {
  LocalTime base;
  base.Year = 2026; base.Month = 12; base.Day = 31; base.Hour = 23; base.Minute = 59; base.Second = 59;
  base.Millisecond = 900;
  UseVirtualClock(0xFFFFFF00u, base);
  uint32_t start = GetTickCount32();
  AdvanceVirtualClock(0x200);
  // The counter wraps from 0xFFFFFF00 to 0x100; the unsigned difference is still 0x200.
  EXPECT_EQ(TickElapsed(start, GetTickCount32()), 0x200u);
  EXPECT_TRUE(TickReached(start + 0x100, GetTickCount32()));
  LocalTime t = GetLocalTimeNow();
  // 0x200 is 512 ms, which carries 23:59:59.900 over into the new year.
  EXPECT_EQ(t.Year, 2027);
  EXPECT_EQ(t.Month, 1);
  EXPECT_EQ(t.Day, 1);
  uint32_t a = EntropySeed32();
  EXPECT_EQ(a, EntropySeed32());  // deterministic on the virtual clock
  UseRealClock();
  EXPECT_FALSE(IsVirtualClock());
}
