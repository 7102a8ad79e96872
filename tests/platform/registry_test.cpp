// The registry store: keys and classes, typed values with byte lengths, the
// fixed-buffer read rule, trees, enumeration, persistence and damaged hives.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/text.h"
#include "tests/support/temp_root.h"

namespace {

// Each test works on hive files under a temporary root. Create opens the key, making it if needed,
// and the caller closes the handle; that matters beyond tidiness, since a changed hive is written
// to its file when the last open key is closed.
class Registry : public TempRootTest {
 protected:
  RegistryKey Create(RegistryKey root, std::u16string_view path, std::u16string_view cls = u"Application Per-User Data") {
    RegistryKey k = RegistryNoKey;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(RegistryCreateKey(root, path, cls, &k), RegistryOk);
    return k;
  }
};

TEST_F(Registry, KeysAreFoundWithoutRegardToCaseAndKeepTheirClass) {
  bool created = false;
  RegistryKey k = RegistryNoKey;
  // One call makes every missing level of the path. The levels in between get the class too, as
  // the check on "Vostrel" below shows.
  ASSERT_EQ(RegistryCreateKey(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0", u"Application Per-User Data",
                              &k, &created),
            RegistryOk);
  EXPECT_TRUE(created);
  RegistryCloseKey(k);
  // Finds the existing key in spite of the spelling, so created turns false and the class "Other"
  // is ignored.
  ASSERT_EQ(RegistryCreateKey(RegistryCurrentUser, u"SOFTWARE\\vostrel", u"Other", &k, &created), RegistryOk);
  EXPECT_FALSE(created);
  std::u16string cls;
  ASSERT_EQ(RegistryKeyClass(k, &cls), RegistryOk);
  EXPECT_EQ(cls, u"Application Per-User Data");  // the class of the creation stays
  std::u16string name;
  ASSERT_EQ(RegistryEnumKey(k, 0, &name), RegistryOk);
  EXPECT_EQ(name, u"Zanquil");
  // One past the last subkey ends an enumeration with its own result code rather than an argument
  // error.
  EXPECT_EQ(RegistryEnumKey(k, 1, &name), RegistryNoMoreItems);
  RegistryCloseKey(k);
  EXPECT_EQ(RegistryOpenKey(RegistryCurrentUser, u"software\\VOSTREL\\zanquil\\1.0", &k), RegistryOk);
  RegistryCloseKey(k);
  EXPECT_EQ(RegistryOpenKey(RegistryCurrentUser, u"Software\\Missing", &k), RegistryNotFound);
  // A failed open overwrites the handle variable, so the old handle value does not linger in it.
  EXPECT_EQ(k, RegistryNoKey);
  EXPECT_EQ(RegistryOpenKey(RegistryClassesRoot, u"Software", &k), RegistryNotFound);  // another hive
  // The path holds two backslashes in a row, so its middle part is empty. That is a malformed
  // path, not a missing key.
  EXPECT_EQ(RegistryOpenKey(RegistryCurrentUser, u"a\\\\b", &k), RegistryBadArgument);
  EXPECT_EQ(RegistryOpenKey(12345, u"x", &k), RegistryBadArgument);
}

TEST_F(Registry, ValuesKeepTypeAndByteLength) {
  RegistryKey k = Create(RegistryCurrentUser, u"Software\\Test");
  ASSERT_EQ(RegistrySetString(k, u"LastLang", u"ENG"), RegistryOk);
  ASSERT_EQ(RegistrySetDword(k, u"DelayTime", 5000), RegistryOk);
  const uint8_t bin[16] = {1, 0, 0, 0, 2};
  ASSERT_EQ(RegistrySetValue(k, u"AppButtons", RegistryTypeBinary, bin, 16), RegistryOk);
  RegistryType type = RegistryTypeNone;
  uint32_t size = 0;
  // With no buffer the query still succeeds and reports the type and the size needed.
  ASSERT_EQ(RegistryQueryValue(k, u"lastlang", &type, nullptr, &size), RegistryOk);
  EXPECT_EQ(type, RegistryTypeString);
  EXPECT_EQ(size, 8u);  // three characters and the NUL, two bytes each
  uint8_t small[4];
  size = 4;
  // Four bytes cannot hold the eight stored. The call fails, but size is set to the full length so
  // that the caller can try again with enough room.
  EXPECT_EQ(RegistryQueryValue(k, u"LastLang", &type, small, &size), RegistryMoreData);
  EXPECT_EQ(size, 8u);
  uint32_t count = 0;
  ASSERT_EQ(RegistryCountValues(k, &count), RegistryOk);
  EXPECT_EQ(count, 3u);
  std::u16string name;
  // Index 2 is the value set third: the values come in the order they were set, not by name, which
  // would put "AppButtons" first.
  ASSERT_EQ(RegistryEnumValue(k, 2, &name, &type), RegistryOk);
  EXPECT_EQ(name, u"AppButtons");
  EXPECT_EQ(type, RegistryTypeBinary);
  EXPECT_EQ(RegistryDeleteValue(k, u"APPBUTTONS"), RegistryOk);
  // The delete above, under another spelling, removed this very value.
  EXPECT_EQ(RegistryDeleteValue(k, u"AppButtons"), RegistryNotFound);
  RegistryCloseKey(k);
}

TEST_F(Registry, FixedBufferReadsFailWhenLargerOrOfAnotherType) {
  RegistryKey k = Create(RegistryCurrentUser, u"Software\\Test");
  RegistrySetString(k, u"Three", u"ENG");
  // Four characters and the NUL take 10 bytes, two more than the 8-byte buffer below; "ENG" takes
  // exactly 8.
  RegistrySetString(k, u"Four", u"ENGL");
  RegistrySetDword(k, u"Number", 7);
  uint8_t bin[17] = {};
  RegistrySetValue(k, u"Bin16", RegistryTypeBinary, bin, 16);
  RegistrySetValue(k, u"Bin17", RegistryTypeBinary, bin, 17);
  // Eight bytes fit the buffer by size, but they hold no NUL. The string read must refuse them, or
  // the caller would get text without an end.
  const uint8_t unterminated[8] = {'A', 0, 'B', 0, 'C', 0, 'D', 0};
  RegistrySetValue(k, u"NoNul", RegistryTypeString, unterminated, 8);
  // Each row reads one value through the reader chosen by kind and names the result. A wrong type
  // and a value too large give different codes.
  struct Case {
    const char16_t* name;
    char kind;  // s string (8 bytes), d number, b binary (16 bytes)
    RegistryResult expect;
  } cases[] = {
      {u"Three", 's', RegistryOk},        {u"Four", 's', RegistryMoreData},   {u"Number", 's', RegistryWrongType},
      {u"Three", 'd', RegistryWrongType}, {u"Number", 'd', RegistryOk},        {u"Bin16", 'b', RegistryOk},
      {u"Bin17", 'b', RegistryMoreData},  {u"Number", 'b', RegistryWrongType}, {u"Missing", 's', RegistryNotFound},
      {u"NoNul", 's', RegistryMoreData},
  };
  for (const Case& c : cases) {
    // Filled with x so that a failed read which left the buffer alone would show. The array is 8
    // bytes, the size passed to the string read.
    char16_t text[4] = {u'x', u'x', u'x', u'x'};
    uint32_t number = 0, size = 0;
    uint8_t data[16];
    RegistryResult r = c.kind == 's'   ? RegistryReadString(k, c.name, text, 8)
                       : c.kind == 'd' ? RegistryReadDword(k, c.name, &number)
                                       : RegistryReadBinary(k, c.name, data, 16, &size);
    EXPECT_EQ(r, c.expect) << Utf16ToUtf8(c.name) << " " << c.kind;
    if (c.kind == 's') {
      // Reads as "if the call succeeded, the text is ENG"; the next line says that a failed call
      // leaves an empty string.
      EXPECT_TRUE(r != RegistryOk || TextView(text) == u"ENG");
      EXPECT_TRUE(r == RegistryOk || text[0] == 0);
    }
  }
  RegistryCloseKey(k);
}

TEST_F(Registry, DeletesWholeTreesAndCountsSubkeys) {
  RegistryKey k = Create(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0\\Themes\\Zanquil");
  RegistrySetDword(k, u"ResDll", 0);
  RegistryKey other = Create(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0\\Themes\\Jade");
  RegistryKey themes = Create(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0\\Themes");
  uint32_t n = 0;
  ASSERT_EQ(RegistryCountSubkeys(themes, &n), RegistryOk);
  // The theme keys "Zanquil" and "Jade"; opening "Themes" again added nothing.
  EXPECT_EQ(n, 2u);
  // The tree goes although k, other and themes are still open inside it.
  EXPECT_EQ(RegistryDeleteKeyTree(RegistryCurrentUser, u"software\\vostrel\\ZANQUIL\\1.0"), RegistryOk);
  // Handles into the deleted tree fail; the parent stays.
  EXPECT_EQ(RegistrySetDword(k, u"ResDll", 1), RegistryBadArgument);
  EXPECT_EQ(RegistryCountSubkeys(themes, &n), RegistryBadArgument);
  RegistryKey v = RegistryNoKey;
  EXPECT_EQ(RegistryOpenKey(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil", &v), RegistryOk);
  ASSERT_EQ(RegistryCountSubkeys(v, &n), RegistryOk);
  // Only the "1.0" branch is gone: its parent is still there and now has no subkeys.
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(RegistryDeleteKeyTree(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0"), RegistryNotFound);
  for (RegistryKey h : {k, other, themes, v}) RegistryCloseKey(h);
}

TEST_F(Registry, HivesPersistAsReadableTextAndReloadExactly) {
  RegistryKey k = Create(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0\\Preferences");
  RegistrySetString(k, u"Player0Name", u"Zo\u00eb \"Q\" 100%");
  RegistrySetString(k, u"Empty", u"");
  RegistrySetDword(k, u"DelayTime", 4294967295u);
  // Three bytes are not a whole number of UTF-16 units. The store must keep type and bytes as
  // given, without rounding or adding a NUL.
  const uint8_t odd[3] = {0x41, 0, 0x42};
  RegistrySetValue(k, u"Odd", RegistryTypeString, odd, 3);
  const uint8_t bin[4] = {0xDE, 0xAD, 0, 1};
  RegistrySetValue(k, u"Bin", RegistryTypeBinary, bin, 4);
  // The empty name is a value like any other, the key's default one.
  RegistrySetString(k, u"", u"default value");
  RegistryKey cr = Create(RegistryClassesRoot, u".ZQ", u"File Association Key");
  RegistrySetString(cr, u"", u"Zanqui");
  RegistryCloseKey(cr);
  RegistryCloseKey(k);  // the last open key: the hive is written
  std::string text = HostFileText(".registry/HKCU.txt");
  EXPECT_NE(text.find("value \"DelayTime\" dword 4294967295"), std::string::npos) << text;
  // A quote or percent sign is written as % and four hex digits: 0x22 becomes %0022 and 0x25
  // becomes %0025. The percent sign must be escaped too, or text that happens to contain "%0022"
  // would come back as a quote. The accented letter stays readable as it is.
  EXPECT_NE(text.find("Zo\u00eb %0022Q%0022 100%0025"), std::string::npos) << text;
  EXPECT_TRUE(HostExists(".registry/HKCR.txt"));

  RegistryReset();  // forget everything in memory and read the files again
  ASSERT_EQ(RegistryOpenKey(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0\\Preferences", &k), RegistryOk);
  char16_t name[32];
  // The limit is in bytes, so sizeof is right here: 64 for 32 characters.
  ASSERT_EQ(RegistryReadString(k, u"Player0Name", name, sizeof name), RegistryOk);
  EXPECT_EQ(TextView(name), u"Zo\u00eb \"Q\" 100%");
  ASSERT_EQ(RegistryReadString(k, u"Empty", name, sizeof name), RegistryOk);
  EXPECT_EQ(TextView(name), u"");
  uint32_t d = 0;
  ASSERT_EQ(RegistryReadDword(k, u"DelayTime", &d), RegistryOk);
  EXPECT_EQ(d, 4294967295u);
  RegistryType type;
  uint8_t buf[8];
  uint32_t size = sizeof buf;
  ASSERT_EQ(RegistryQueryValue(k, u"Odd", &type, buf, &size), RegistryOk);
  EXPECT_EQ(type, RegistryTypeString);
  EXPECT_EQ(size, 3u);
  // The odd last byte came through the text file as well.
  EXPECT_EQ(buf[2], 0x42);
  size = sizeof buf;
  ASSERT_EQ(RegistryQueryValue(k, u"Bin", &type, buf, &size), RegistryOk);
  EXPECT_EQ(type, RegistryTypeBinary);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(buf[0], 0xDE);
  ASSERT_EQ(RegistryReadString(k, u"", name, sizeof name), RegistryOk);
  EXPECT_EQ(TextView(name), u"default value");
  std::u16string cls;
  RegistryKeyClass(k, &cls);
  EXPECT_EQ(cls, u"Application Per-User Data");
  RegistryCloseKey(k);
  EXPECT_EQ(RegistryOpenKey(RegistryClassesRoot, u".zq", &cr), RegistryOk);
  RegistryCloseKey(cr);
  EXPECT_EQ(RegistryProblem(), u"");
}

TEST_F(Registry, ADamagedHiveIsReportedSetAsideAndReplaced) {
  const std::string header = "zanquil-registry 1\n";
  // One fault per row: no header, a number above 4294967295, a child before its parent, one name
  // twice in different case, a missing closing quote, a digit that is not hex, an unknown type,
  // and an empty file. The rows with a good header and first key check that the reader does not
  // keep what it had already read.
  const std::string damaged[] = {
      "garbage\n",
      header + "key \"Software\" class \"x\"\nvalue \"DelayTime\" dword 99999999999\n",
      header + "key \"Software\\Child\" class \"x\"\n",  // child before its parent
      header + "key \"Software\" class \"x\"\nvalue \"A\" dword 1\nvalue \"a\" dword 2\n",
      header + "key \"Software\" class \"x\"\nvalue \"A\" string \"unterminated\n",
      header + "key \"Software\" class \"x\"\nvalue \"A\" binary 0g\n",
      header + "key \"Software\" class \"x\"\nvalue \"A\" float 1.5\n",
      "",
  };
  for (const std::string& bytes : damaged) {
    // Comes before the file is put in place, so that the open below reads the file instead of
    // answering from memory.
    RegistryReset();
    PutHostFile(".registry/HKCU.txt", bytes);
    // Takes away the previous row's copy, so that the check below proves this row made its own. On
    // the first row there is nothing to remove, which is no error.
    std::filesystem::remove(Root + "/.registry/HKCU.txt.bad");
    RegistryKey k = RegistryNoKey;
    // Nothing of the damaged file is used, not even the part before the fault.
    EXPECT_EQ(RegistryOpenKey(RegistryCurrentUser, u"Software", &k), RegistryNotFound) << bytes;
    EXPECT_NE(RegistryProblem(), u"") << bytes;
    EXPECT_TRUE(HostExists(".registry/HKCU.txt.bad")) << bytes;
    // The copy set aside holds the damaged bytes unchanged, so nothing the user had is lost.
    EXPECT_EQ(HostFileText(".registry/HKCU.txt.bad"), bytes);
    EXPECT_FALSE(HostExists(".registry/HKCU.txt")) << bytes;
  }
  // The replacement hive works and is saved normally.
  RegistryKey k = Create(RegistryCurrentUser, u"Software");
  RegistrySetDword(k, u"X", 1);
  RegistryCloseKey(k);
  // Drops the keys in memory, so the open below can succeed only from the saved file.
  RegistryReset();
  EXPECT_EQ(RegistryOpenKey(RegistryCurrentUser, u"Software", &k), RegistryOk);
  RegistryCloseKey(k);
  // The report of the damage does not outlive the reset and a good load.
  EXPECT_EQ(RegistryProblem(), u"");
}

TEST_F(Registry, AFailedHiveWriteKeepsTheOldFile) {
  RegistryKey k = Create(RegistryCurrentUser, u"Software");
  RegistrySetDword(k, u"X", 1);
  RegistryCloseKey(k);
  std::string before = HostFileText(".registry/HKCU.txt");
  k = Create(RegistryCurrentUser, u"Software");
  // Changes the key in memory; the file still holds 1 until the key is closed.
  RegistrySetDword(k, u"X", 2);
  // Has to stand between the first save and the second close: earlier it would spoil the file to
  // compare with, later it would miss the write.
  SetDeviceWriteFault(1);
  RegistryCloseKey(k);
  EXPECT_EQ(HostFileText(".registry/HKCU.txt"), before);
  // The close is where the write fails, and the problem text is how the program learns of it.
  EXPECT_NE(RegistryProblem(), u"");
  SetDeviceWriteFault(0);
  EXPECT_TRUE(RegistryFlush());  // still changed: written at the next chance
  EXPECT_NE(HostFileText(".registry/HKCU.txt"), before);
}

}  // namespace
