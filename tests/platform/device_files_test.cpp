// The device file system: mapping under the root, case-blind lookup, the
// installed-folder fallback, search, open modes and whole-file writes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "platform/device_files.h"
#include "platform/device_module.h"
#include "platform/text.h"
#include "tests/support/temp_root.h"

namespace {

// Checks file access by device path against two real host folders: the temporary Root, which
// stands for the device, and a sibling folder of installed files that reads fall back to. Tests
// place files directly on the host with PutHostFile or PutInstalled, act through device paths, and
// then look at the result from either side. Going round the device calls in this way shows the
// spelling and location actually used on disk. The fixture sets up Root first, since the installed
// folder's name is made from it, and registers that folder before a test body runs.
class DeviceFiles : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    Installed = Root + "-installed";
    std::filesystem::create_directories(Installed);
    SetInstalledFolder(Installed);
  }
  void TearDown() override {
    // With an error code, a removal that fails does not throw out of the teardown, so the base
    // class still gets to clean up Root.
    std::error_code ec;
    std::filesystem::remove_all(Installed, ec);
    TempRootTest::TearDown();
  }
  // The name may contain folders, but they must exist: a stream creates none, and a failed open
  // would pass unnoticed here.
  void PutInstalled(const std::string& name, const std::string& bytes) {
    std::ofstream(std::filesystem::path(Installed) / name, std::ios::binary) << bytes;
  }
  bool WriteText(std::u16string_view path, const std::string& text) {
    return WriteWholeDeviceFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  std::string ReadText(std::u16string_view path) {
    std::vector<uint8_t> b;
    // The marker keeps a failed read apart from an empty file, which gives an empty string.
    if (!ReadWholeDeviceFile(path, &b)) return "<unreadable>";
    return std::string(b.begin(), b.end());
  }
  // Returns names in the order the search gives them, with a slash added to folders so that one
  // comparison covers both name and kind. A search that finds nothing gives an empty list.
  std::vector<std::u16string> FindAll(std::u16string_view pattern) {
    std::vector<std::u16string> names;
    FileSearch s;
    FoundFile f;
    for (bool ok = FindFirstDeviceFile(pattern, &s, &f); ok; ok = FindNextDeviceFile(&s, &f)) {
      names.push_back(std::u16string(TextView(f.Name)) + (f.IsFolder ? u"/" : u""));
    }
    return names;
  }
  std::string Installed;
};

TEST_F(DeviceFiles, MapsUnderTheRootWithoutRegardToCase) {
  PutHostFile("Program Files/Zanquil/Hiscores/ZQHS03.dat", "hs");
  std::string host;
  // Every part is given in the wrong case, and the host path must come back in the spelling on
  // disk.
  ASSERT_TRUE(DeviceToHostPath(u"\\PROGRAM FILES\\zanquil\\HISCORES\\zqhs03.DAT", &host));
  EXPECT_EQ(host, Root + "/Program Files/Zanquil/Hiscores/ZQHS03.dat");
  // A new name keeps the spelling given; existing parents keep theirs.
  ASSERT_TRUE(DeviceToHostPath(u"\\program files\\ZANQUIL\\Stats\\New.DAT", &host));
  // Neither Stats nor New.DAT exists, so both keep the spelling given, while the two folders above
  // them take theirs from disk.
  EXPECT_EQ(host, Root + "/Program Files/Zanquil/Stats/New.DAT");
  EXPECT_TRUE(DevicePathExists(u"\\program files\\zanquil\\hiscores"));
  EXPECT_TRUE(IsDeviceFolder(u"\\PROGRAM FILES\\ZANQUIL\\HISCORES"));
  EXPECT_FALSE(IsDeviceFolder(u"\\Program Files\\Zanquil\\Hiscores\\ZQHS03.dat"));
  // Forward slashes are accepted as separators too.
  EXPECT_EQ(ReadText(u"/program files/zanquil/hiscores/ZQHS03.DAT"), "hs");
}

TEST_F(DeviceFiles, RefusesPathsThatCouldLeaveTheRoot) {
  // The cases are climbing with two dots, also from inside a folder, a single dot, an empty part,
  // a colon, a wildcard, a control character and a bar. Each must be refused by mapping, writing
  // and folder creation alike.
  const char16_t* bad[] = {u"\\..\\etc\\passwd", u"\\My Documents\\..\\..\\x", u"\\a\\.\\b", u"\\a\\\\b",
                           u"\\a:b", u"\\a\\b*", u"\\x\x01y", u"\\a|b"};
  for (const char16_t* p : bad) {
    std::string host;
    EXPECT_FALSE(DeviceToHostPath(p, &host)) << Utf16ToUtf8(p);
    EXPECT_FALSE(WriteText(p, "x")) << Utf16ToUtf8(p);
    EXPECT_FALSE(CreateDeviceFolder(p)) << Utf16ToUtf8(p);
  }
  EXPECT_TRUE(IsSafeDevicePath(u"\\My Documents\\G1.ZQ"));
  // The second argument permits wildcards, as a search needs, but only in the last part; a star in
  // a folder name is still refused.
  EXPECT_TRUE(IsSafeDevicePath(u"\\Hiscores\\*.dat", true));
  EXPECT_FALSE(IsSafeDevicePath(u"\\Hi*\\x.dat", true));
}

TEST_F(DeviceFiles, ReadsInTheProgramFolderFallBackToTheInstalledFolder) {
  PutInstalled("zqlangceENG.dll", "installed");
  EXPECT_TRUE(DevicePathExists(u"\\Program Files\\Zanquil\\ZQLANGCEeng.DLL"));
  EXPECT_EQ(ReadText(u"\\Program Files\\Zanquil\\zqlangceENG.dll"), "installed");
  // Nine is the length of the word installed, so the size comes from the fallback file as well.
  EXPECT_EQ(DeviceFileSizeOf(u"\\Program Files\\Zanquil\\zqlangceENG.dll"), 9);
  // Outside the program folder there is no fallback, but for the help pages.
  EXPECT_FALSE(DevicePathExists(u"\\zqlangceENG.dll"));
  // PutInstalled makes no folders, so these come first. The help path below the device's Windows
  // folder maps to Help in the installed folder; neither Windows itself nor a Help folder at the
  // root does.
  std::filesystem::create_directories(std::filesystem::path(Installed) / "Help" / "Zanqui");
  PutInstalled("Help/Zanqui/zanquiceENG.htm", "<html>");
  EXPECT_EQ(ReadText(u"\\Windows\\Help\\Zanqui\\ZANQUICEeng.htm"), "<html>");
  EXPECT_FALSE(DevicePathExists(u"\\Windows\\zanquiceENG.htm"));
  EXPECT_FALSE(DevicePathExists(u"\\Help\\Zanqui\\zanquiceENG.htm"));
  // Writes go to the device folder, which is then read first.
  ASSERT_TRUE(CreateDeviceFolder(u"\\Program Files"));
  // Folders are made one level at a time, because creation fails when the parent is missing. Until
  // now the program folder existed only through the fallback.
  ASSERT_TRUE(CreateDeviceFolder(u"\\Program Files\\Zanquil"));
  ASSERT_TRUE(WriteText(u"\\Program Files\\Zanquil\\ZQLANGCEENG.DLL", "device"));
  EXPECT_EQ(ReadText(u"\\Program Files\\Zanquil\\zqlangceENG.dll"), "device");
  // The new file has the spelling used for the write, not that of the installed file it now hides.
  EXPECT_EQ(HostFileText("Program Files/Zanquil/ZQLANGCEENG.DLL"), "device");
  // A search lists both folders, the device's entries first, each name once.
  PutInstalled("ZQPLUG01.DLL", "p1");
  PutHostFile("Program Files/Zanquil/ZQPLUG02.dll", "p2");
  // ZQPLUG02 comes before ZQPLUG01 because the device's entries precede the installed ones; the
  // two are not merged into one sorted list.
  EXPECT_EQ(FindAll(u"\\Program Files\\Zanquil\\zqplug*.dll"),
            (std::vector<std::u16string>{u"ZQPLUG02.dll", u"ZQPLUG01.DLL"}));
  // Both folders hold this name in different case. It is listed once, in the device's spelling.
  EXPECT_EQ(FindAll(u"\\Program Files\\Zanquil\\zqlangce???.dll"),
            (std::vector<std::u16string>{u"ZQLANGCEENG.DLL"}));
}

TEST_F(DeviceFiles, LoadsResourceModulesByDevicePath) {
  // A module with a single string, number 100, whose letters are stored as two bytes each with the
  // low byte first.
  auto img = BuildModuleImage({{ResString, 100, {'E', 0, 'N', 0, 'G', 0}}});
  PutInstalled("zqlangceENG.dll", std::string(img.begin(), img.end()));
  // Starts as a failure value, so that finding ModuleLoaded later proves the call wrote it.
  ModuleLoadResult r = ModuleCorrupt;
  ResourceModulePtr m(LoadDeviceResourceModule(u"\\Program Files\\Zanquil\\zqlangceeng.dll", &r));
  ASSERT_TRUE(m);
  EXPECT_EQ(r, ModuleLoaded);
  EXPECT_EQ(ModuleString(m.get(), 100), u"ENG");
  EXPECT_EQ(LoadDeviceResourceModule(u"\\Program Files\\Zanquil\\zqlangceFIN.dll", &r), nullptr);
  EXPECT_EQ(r, ModuleFileMissing);
  // A path that is refused gives the same result as a file that is not there.
  EXPECT_EQ(LoadDeviceResourceModule(u"\\Program Files\\Zanquil\\..\\x.dll", &r), nullptr);
  EXPECT_EQ(r, ModuleFileMissing);
}

TEST_F(DeviceFiles, WildcardsMatchWithoutRegardToCase) {
  // A question mark stands for exactly one character, so two of them cover HS and one does not. A
  // star covers any run, even an empty one, and may pass over an earlier match: in aXbYbZc the
  // second star takes YbZ or just Z. The whole name must match, which is why a*b fails on aXbY,
  // and *.* needs a real dot.
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool match;
  } cases[] = {
      {u"*", u"anything", true},       {u"*.dat", u"ZQHS03.DAT", true}, {u"zq??03.dat", u"ZQHS03.dat", true},
      {u"zq?03.dat", u"ZQHS03.dat", false}, {u"*.*", u"noext", false},  {u"a*b*c", u"aXbYbZc", true},
      {u"a*b", u"aXbY", false},        {u"", u"", true},                {u"???", u"ab", false},
      {u"*S03*", u"zqhs03.tmp", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << Utf16ToUtf8(c.pattern) << " " << Utf16ToUtf8(c.name);
  }
}

TEST_F(DeviceFiles, SearchesFindFilesAndFolders) {
  PutHostFile("My Documents/G1.ZQ", "1");
  PutHostFile("My Documents/g2.zq", "22");
  PutHostFile("My Documents/G1.TMP", "t");
  // What a whole-file write killed before its rename leaves is not listed.
  PutHostFile("My Documents/.zqwrite-a1B2c3", "half");
  std::filesystem::create_directories(Root + "/My Documents/Games");
  EXPECT_EQ(FindAll(u"\\my documents\\*.zq"), (std::vector<std::u16string>{u"G1.ZQ", u"g2.zq"}));
  // The order ignores case and mixes files with folders: g2.zq comes before Games because a digit
  // sorts before a letter. By plain character codes Games would come first.
  EXPECT_EQ(FindAll(u"\\My Documents\\*"),
            (std::vector<std::u16string>{u"G1.TMP", u"G1.ZQ", u"g2.zq", u"Games/"}));
  // A path without wildcards finds the thing itself, file or folder.
  EXPECT_EQ(FindAll(u"\\MY DOCUMENTS"), (std::vector<std::u16string>{u"My Documents/"}));
  EXPECT_TRUE(FindAll(u"\\My Documents\\*.bak").empty());
  EXPECT_TRUE(FindAll(u"\\Missing\\*.zq").empty());
  FileSearch s;
  FoundFile f;
  ASSERT_TRUE(FindFirstDeviceFile(u"\\My Documents\\g2.ZQ", &s, &f));
  EXPECT_EQ(f.Size, 2u);
  // A path without wildcards names one thing, so there is no second result.
  EXPECT_FALSE(FindNextDeviceFile(&s, &f));
}

// What a write killed before its rename leaves goes once it is old enough;
// nothing else in the folder, below it or named almost alike is touched.
TEST_F(DeviceFiles, StaleWriteLeftoversAreRemovedAndNothingElse) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(Root) / "My Documents";
  // Old sets the file's time back, and Removed is what the clean-up must do with it. Only the
  // exact lower-case prefix followed by six letters or digits counts: five, seven or an
  // exclamation mark spare the file, as does a missing dot. One name differs from the first only
  // in case, so the host must tell case apart for both to exist.
  struct Case {
    const char* Name;
    bool Old;
    bool Removed;
  } const cases[] = {
      {".zqwrite-a1B2c3", true, true},   {".zqwrite-ZZZZZZ", true, true},
      {".zqwrite-q9Q9q9", false, false},  // a write may still be under way
      {".zqwrite-a1B2c", true, false},    {".zqwrite-a1B2c34", true, false},
      {".zqwrite-a1B2c!", true, false},   {"zqwrite-a1B2c3", true, false},
      {".ZQWRITE-a1B2c3", true, false},   {"G1.ZQ", true, false},
      {"Games/.zqwrite-a1B2c3", true, false},
  };
  // Two hours is old enough to count as left behind; files whose time is not set back are fresh.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const Case& c : cases) {
    PutHostFile(std::string("My Documents/") + c.Name, "half");
    if (c.Old) fs::last_write_time(folder / c.Name, longAgo);
  }
  // A folder and a link of the leftovers' name are no leftovers.
  fs::create_directories(folder / ".zqwrite-Folder");
  // Folder and link01 have six characters each, so both names fit the pattern and the kind of
  // entry has to be looked at too.
  fs::last_write_time(folder / ".zqwrite-Folder", longAgo);
  fs::create_symlink(folder / "G1.ZQ", folder / ".zqwrite-link01");
  // Two is the number of cases marked as removed, found here through a path in a different case.
  EXPECT_EQ(RemoveStaleDeviceWriteTemps(u"\\my documents"), 2);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.Name), !c.Removed) << c.Name;
  EXPECT_TRUE(fs::is_directory(folder / ".zqwrite-Folder"));
  EXPECT_TRUE(fs::is_symlink(folder / ".zqwrite-link01"));
  // The link pointed at this file, so its contents show that the clean-up did not reach through
  // the link.
  EXPECT_EQ(ReadText(u"\\My Documents\\G1.ZQ"), "half");
  // Nothing more to remove; a folder that is not there or a bad path removes nothing.
  EXPECT_EQ(RemoveStaleDeviceWriteTemps(u"\\My Documents"), 0);
  EXPECT_EQ(RemoveStaleDeviceWriteTemps(u"\\Missing"), 0);
  EXPECT_EQ(RemoveStaleDeviceWriteTemps(u"\\..\\My Documents"), 0);
  EXPECT_EQ(RemoveStaleDeviceWriteTemps(u"\\My Documents\\G1.ZQ"), 0);
}

TEST_F(DeviceFiles, CreatesAndRemovesFolders) {
  EXPECT_TRUE(CreateDeviceFolder(u"\\Games"));
  EXPECT_FALSE(CreateDeviceFolder(u"\\GAMES"));           // exists already
  EXPECT_FALSE(CreateDeviceFolder(u"\\Missing\\Child"));  // no parent
  EXPECT_TRUE(CreateDeviceFolder(u"\\games\\Child"));
  // The child was created through the path games, yet it lands in the existing Games folder and no
  // second one appears.
  EXPECT_TRUE(HostExists("Games/Child"));
  EXPECT_FALSE(RemoveDeviceFolder(u"\\Games"));  // not empty
  // Only empty folders can be removed, so the child has to go before its parent.
  EXPECT_TRUE(RemoveDeviceFolder(u"\\GAMES\\CHILD"));
  EXPECT_TRUE(RemoveDeviceFolder(u"\\Games"));
  EXPECT_FALSE(DevicePathExists(u"\\Games"));
  PutHostFile("file", "x");
  EXPECT_FALSE(CreateDeviceFolder(u"\\file\\sub"));  // parent is a file
  EXPECT_FALSE(RemoveDeviceFolder(u"\\file"));
}

TEST_F(DeviceFiles, OpenModesReadWriteSeekAndSize) {
  DeviceFile f;
  EXPECT_FALSE(OpenDeviceFile(u"\\a.bin", FileRead, FileOpenMode::OpenExisting, &f));
  ASSERT_TRUE(OpenDeviceFile(u"\\a.bin", FileWrite, FileOpenMode::CreateNew, &f));
  EXPECT_EQ(WriteDeviceFile(&f, "hello", 5), 5);
  CloseDeviceFile(&f);
  // CreateNew fails because a.bin already exists, though under another case.
  EXPECT_FALSE(OpenDeviceFile(u"\\A.BIN", FileWrite, FileOpenMode::CreateNew, &f));
  // Open always keeps the contents; a write at a position replaces in place.
  ASSERT_TRUE(OpenDeviceFile(u"\\A.BIN", FileRead | FileWrite, FileOpenMode::OpenAlways, &f));
  EXPECT_EQ(DeviceFileSize(&f), 5);
  // From position 1, two bytes replace the e and the first l, giving hELlo with the length still
  // 5. One before the end is position 4, where a read of 8 bytes gets only the final o.
  EXPECT_EQ(SeekDeviceFile(&f, 1, SeekFrom::Begin), 1);
  EXPECT_EQ(WriteDeviceFile(&f, "EL", 2), 2);
  EXPECT_EQ(SeekDeviceFile(&f, -1, SeekFrom::End), 4);
  char buf[8] = {};
  EXPECT_EQ(ReadDeviceFile(&f, buf, 8), 1);
  EXPECT_EQ(buf[0], 'o');
  CloseDeviceFile(&f);
  EXPECT_EQ(ReadText(u"\\a.bin"), "hELlo");
  ASSERT_TRUE(OpenDeviceFile(u"\\a.bin", FileWrite, FileOpenMode::CreateAlways, &f));
  // CreateAlways empties an existing file on opening, before anything is written.
  EXPECT_EQ(DeviceFileSize(&f), 0);
  CloseDeviceFile(&f);
  EXPECT_FALSE(HostExists("A.BIN"));  // the existing spelling was used
  // Folders are not files.
  ASSERT_TRUE(CreateDeviceFolder(u"\\dir"));
  EXPECT_FALSE(OpenDeviceFile(u"\\dir", FileRead, FileOpenMode::OpenExisting, &f));
  EXPECT_FALSE(DeleteDeviceFile(u"\\dir"));
  // The file was closed and the last open failed, so reading gives -1, which differs from the 0 of
  // an end of file.
  EXPECT_EQ(ReadDeviceFile(&f, buf, 1), -1);
}

TEST_F(DeviceFiles, CopyMoveAndDelete) {
  ASSERT_TRUE(WriteText(u"\\one.txt", "1"));
  ASSERT_TRUE(WriteText(u"\\two.txt", "2"));
  // With true as the last argument the copy refuses an existing target, found here in another
  // case; with false it replaces the contents.
  EXPECT_FALSE(CopyDeviceFile(u"\\one.txt", u"\\TWO.TXT", true));
  EXPECT_EQ(ReadText(u"\\two.txt"), "2");
  EXPECT_TRUE(CopyDeviceFile(u"\\one.txt", u"\\TWO.TXT", false));
  EXPECT_EQ(ReadText(u"\\two.txt"), "1");
  EXPECT_FALSE(CopyDeviceFile(u"\\none.txt", u"\\x.txt", false));
  EXPECT_FALSE(MoveDeviceFile(u"\\one.txt", u"\\two.txt"));  // target exists
  EXPECT_TRUE(MoveDeviceFile(u"\\one.txt", u"\\three.txt"));
  EXPECT_FALSE(DevicePathExists(u"\\one.txt"));
  // The target exists only in the sense that it is the source itself. This must not count as a
  // clash, unlike the move onto two.txt above.
  EXPECT_TRUE(MoveDeviceFile(u"\\three.txt", u"\\THREE.TXT"));  // a new spelling only
  EXPECT_TRUE(HostExists("THREE.TXT"));
  EXPECT_TRUE(DeleteDeviceFile(u"\\three.txt"));
  EXPECT_FALSE(DeleteDeviceFile(u"\\three.txt"));
}

TEST_F(DeviceFiles, TemporaryNamesAreNewFiles) {
  ASSERT_TRUE(CreateDeviceFolder(u"\\Hiscores"));
  std::set<std::u16string> seen;
  for (int i = 0; i < 20; ++i) {
    char16_t name[kDevicePathMax];
    uint32_t n = CreateTempDeviceFile(u"\\HISCORES", u"ZQ", name, kDevicePathMax);
    ASSERT_NE(n, 0u);
    std::u16string_view v = TextView(name);
    ASSERT_TRUE(TextStartsWith(v, u"\\HISCORES\\ZQ")) << Utf16ToUtf8(v);
    // The folder, its two separators and the prefix take 12 characters, and .tmp takes 4 at the
    // end. What lies between must be one to four upper-case hexadecimal digits.
    std::u16string_view digits = v.substr(12, v.size() - 12 - 4);
    EXPECT_GE(digits.size(), 1u);
    EXPECT_LE(digits.size(), 4u);
    for (char16_t c : digits) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    EXPECT_EQ(v.substr(v.size() - 4), u".tmp");
    EXPECT_TRUE(DevicePathExists(v));
    EXPECT_EQ(DeviceFileSizeOf(v), 0);
    // Each file stays on disk, so a name that came up twice would mean an existing file was handed
    // out as new.
    EXPECT_TRUE(seen.insert(std::u16string(v)).second);
  }
  EXPECT_EQ(CreateTempDeviceFile(u"\\Missing", u"ZQ", nullptr, 0), 0u);
}

TEST_F(DeviceFiles, WholeFileWritesAreAtomic) {
  ASSERT_TRUE(WriteText(u"\\ZANQUI.CFG", "old contents"));
  SetDeviceWriteFault(1);  // the write is interrupted
  EXPECT_FALSE(WriteText(u"\\zanqui.cfg", "new contents that never land"));
  // The interrupted write reported failure and left the old contents whole, neither emptied nor
  // partly replaced.
  EXPECT_EQ(ReadText(u"\\ZANQUI.CFG"), "old contents");
  // The fault has to be switched off here, or the write further down that must succeed would be
  // interrupted too.
  SetDeviceWriteFault(0);
  EXPECT_FALSE(WriteText(u"\\Missing\\x.cfg", "x"));  // no folder: fails, creates nothing
  EXPECT_FALSE(DevicePathExists(u"\\Missing"));
  EXPECT_TRUE(WriteText(u"\\zanqui.cfg", "new"));
  EXPECT_EQ(ReadText(u"\\ZANQUI.CFG"), "new");
  // No temporary file is left behind.
  int entries = 0;
  // Counts what is really on the host, since device searches hide the temporary files of writes.
  // Apart from .registry, only ZANQUI.CFG may be left.
  for (auto& e : std::filesystem::directory_iterator(Root)) {
    if (e.path().filename() != ".registry") ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
