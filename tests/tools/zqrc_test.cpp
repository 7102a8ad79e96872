// The resource compiler: tokens, escapes, comments, file paths, every fault it
// reports, and modules that read back through the module reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resource_module.h"
#include "platform/text.h"
#include "tools/zqrc/zqrc.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed afterwards.
struct TempFolder {
  // Empty when the folder could not be made; the destructor then removes nothing.
  fs::path Path;
  // mkdtemp replaces the XXXXXX inside the buffer it is given, so the pattern must be a writable
  // string, and it holds the real folder name afterwards.
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zqrc_test_XXXXXX").string();
    Path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  // The error_code form of remove_all reports file system failures without throwing, which matters
  // because an exception leaving a destructor ends the program.
  ~TempFolder() {
    std::error_code ec;
    if (!Path.empty()) fs::remove_all(Path, ec);
  }
  // Creates missing parent folders, so names such as sub/art/tile.png work directly. Binary mode
  // keeps line ends and zero bytes as given. The stream is a temporary that closes at the end of
  // its statement, so the file is complete before its path is returned.
  std::string Write(const std::string& name, const std::string& text) const {
    fs::path p = Path / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
};

std::string Messages(const ScriptCompilation& c) {
  std::string s;
  for (const auto& d : c.Errors) s += FormatDiagnostic(d) + "\n";
  return s;
}

// Packs the compiled entries into an image and loads it from memory, so checks go through the
// reader without a module file on disk.
ResourceModulePtr ModuleOf(const ScriptCompilation& c) {
  std::vector<uint8_t> image = BuildModuleImage(c.Entries);
  return ResourceModulePtr(LoadResourceModuleMemory(image.data(), image.size()));
}

// Compiles one script text and returns string `id` read back from the module.
std::u16string CompiledString(const std::string& script, uint32_t id) {
  ScriptCompilation c;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns a string.
  EXPECT_TRUE(CompileScriptText(c, "t.rc", script)) << Messages(c);
  // The temporary module lives until the returned string has been built.
  return ModuleString(ModuleOf(c).get(), id);
}

}  // namespace

// Raw literals hand the backslashes to the resource compiler untouched; the two UTF-8 cases use
// ordinary literals to produce real bytes. U+1F004 becomes the pair D83C DC04. In the last case
// the doubled backslash is consumed first, so u0041 stays plain text and does not turn into A.
TEST(Zqrc, StringEscapesAndUtf8BecomeUtf16) {
  struct Case {
    const char* Literal;
    std::u16string Expected;
  } cases[] = {
      {R"("East")", u"East"},
      {R"("")", u""},
      {R"("say \"hi\"")", u"say \"hi\""},
      {R"("back\\slash")", u"back\\slash"},
      {R"("two\nlines\tand tab")", u"two\nlines\tand tab"},
      {R"("\u00e9\u4E2D")", u"\u00e9\u4e2d"},
      {"\"caf\xC3\xA9 \xE4\xB8\xAD\"", u"caf\u00e9 \u4e2d"},        // 2- and 3-byte UTF-8
      {"\"\xF0\x9F\x80\x84\"", u"\U0001F004"},                          // 4 bytes: a surrogate pair
      {R"("a // not a comment")", u"a // not a comment"},
      {R"("\\u0041")", u"\\u0041"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Literal);
    EXPECT_EQ(CompiledString(std::string("STRING 7 ") + c.Literal, 7), c.Expected);
  }
}

TEST(Zqrc, CommentsBlankLinesAndLineEnds) {
  // Mixes a byte order mark, both kinds of line end, a line holding only a tab, a comment touching
  // the closing quote and a last line without an end.
  std::string script =
      "\xEF\xBB\xBF// a header comment\r\n"
      "\r\n"
      "   // indented comment\n"
      "STRING 1 \"one\"   // trailing comment\r\n"
      "\t\n"
      "STRING 0x10 \"sixteen\"//tight comment\n"
      "STRING 2 \"two\"";  // no final line end
  ScriptCompilation c;
  ASSERT_TRUE(CompileScriptText(c, "t.rc", script)) << Messages(c);
  auto m = ModuleOf(c);
  // Exactly three entries, so no comment or blank line produced one.
  EXPECT_EQ(CountModuleResources(m.get()), 3u);
  EXPECT_EQ(ModuleString(m.get(), 1), u"one");
  // 0x10 in the script is id 16.
  EXPECT_EQ(ModuleString(m.get(), 16), u"sixteen");
  EXPECT_EQ(ModuleString(m.get(), 2), u"two");
}

TEST(Zqrc, FilesAreNamedRelativeToTheScript) {
  TempFolder t;
  // The length is passed explicitly because the content has a zero byte, where a plain C string
  // would stop after PNG.
  t.Write("sub/art/tile.png", std::string("PNG\0\x01", 5));
  t.Write("sub/snd/click.wav", "RIFF");
  t.Write("sub/x.bmp", "BM");
  t.Write("sub/x.ico", "ICO");
  t.Write("sub/blob.bin", "");
  t.Write("art/tile.png", "wrong one");  // beside the folder, not beside the script
  std::string script = t.Write("sub/files.rc",
                               "PNG 1 \"art/tile.png\"\nWAVE 102 \"snd/click.wav\"\nBITMAP 70 \"x.bmp\"\n"
                               "ICON 70 \"x.ico\"\nDATA 5 \"blob.bin\"\n");
  ScriptCompilation c;
  ASSERT_TRUE(CompileScriptFile(c, script)) << Messages(c);
  auto m = ModuleOf(c);
  struct Want {
    uint32_t Type, Id;
    std::string Bytes;
  } wants[] = {{ResPng, 1, std::string("PNG\0\x01", 5)}, {ResWave, 102, "RIFF"}, {ResBitmap, 70, "BM"},
               {ResIcon, 70, "ICO"},                      {ResData, 5, ""}};
  // The bitmap and the icon share id 70 and are told apart by type. The empty blob.bin must still
  // be found, with size 0.
  for (const Want& w : wants) {
    ResourceData d;
    ASSERT_TRUE(FindModuleResource(m.get(), w.Type, w.Id, &d)) << w.Type << " " << w.Id;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.Data), d.Size), w.Bytes);
  }
  // The script and every file it read are inputs of the build.
  ASSERT_EQ(c.Inputs.size(), 6u);
  // The script comes first, then the files in the order of their statements: one script and five
  // files make six.
  EXPECT_EQ(fs::path(c.Inputs[0]).filename(), "files.rc");
  // The compiler records resolved paths, so the expected path is resolved too; the temporary
  // folder may be reached through a symbolic link.
  EXPECT_EQ(fs::path(c.Inputs[1]), fs::weakly_canonical(t.Path / "sub/art/tile.png"));
}

// Number faults include 4294967296, one more than 32 bits hold. In the UTF-8 cases, C3 must be
// followed by a byte from 80 to BF, which 28 is not, and ED A0 80 would encode the surrogate D800.
// A bad byte is refused even inside a comment. The file name "." names a folder, which cannot be
// read as a file.
TEST(Zqrc, FaultsNameTheirLine) {
  struct Case {
    const char* Script;
    int Line;
    const char* Message;
  } cases[] = {
      {"STRING 1 \"a\"\nSTRINGS 2 \"b\"", 2, "unknown statement 'STRINGS'"},
      {"string 1 \"a\"", 1, "unknown statement"},
      {"\"loose\"", 1, "unknown statement"},
      {"// c\n\nSTRING 12a \"x\"", 3, "bad number '12a'"},
      {"STRING -1 \"x\"", 1, "bad number"},
      {"STRING 0x \"x\"", 1, "bad number"},
      {"STRING 4294967296 \"x\"", 1, "bad number"},
      {"STRING \"x\"", 1, "bad number"},
      {"STRING", 1, "a number is missing"},
      {"STRING 1", 1, "a string is missing"},
      {"STRING 1 two", 1, "expected a string"},
      {"STRING 1 \"open", 1, "unterminated string"},
      {"STRING 1 \"ends in backslash\\", 1, "unterminated string"},
      {"\nSTRING 1 \"a\" \"b\"", 2, "unexpected"},
      {"STRING 1 \"\\q\"", 1, "unknown escape \\q"},
      {"STRING 1 \"\\u12\"", 1, "four hexadecimal digits"},
      {"STRING 1 \"\xC3\x28\"", 1, "invalid UTF-8"},
      {"STRING 1 \"\xC0\xAF\"", 1, "invalid UTF-8"},       // overlong
      {"STRING 1 \"\xED\xA0\x80\"", 1, "invalid UTF-8"},   // a surrogate
      {"STRING 1 \"x\" // \xFF", 1, "invalid UTF-8"},
      {"PNG 1 \"no/such.png\"", 1, "cannot read file 'no/such.png'"},
      {"PNG 1 \"\"", 1, "empty file name"},
      {"PNG 1 \".\"", 1, "cannot read file"},
      {"STRING 1 \"a\"\nSTRING 1 \"b\"", 2, "STRING 1 is already defined at "},
  };
  // File names in the scripts are looked up beside bad.rc, so an empty folder ensures that
  // no/such.png does not exist. bad.rc itself is never written; only its path is used.
  TempFolder t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Script);
    ScriptCompilation out;
    std::string path = (t.Path / "bad.rc").string();
    EXPECT_FALSE(CompileScriptText(out, path, c.Script));
    // Exactly one diagnostic: a fault must not set off further ones on the same line.
    ASSERT_EQ(out.Errors.size(), 1u) << Messages(out);
    EXPECT_EQ(out.Errors[0].Line, c.Line);
    std::string text = FormatDiagnostic(out.Errors[0]);
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(text.rfind(path + ":" + std::to_string(c.Line) + ": error: ", 0), 0u) << text;
    EXPECT_NE(text.find(c.Message), std::string::npos) << text;
  }
}

TEST(Zqrc, ReportsEveryFaultAndKeepsGoodLines) {
  ScriptCompilation c;
  EXPECT_FALSE(CompileScriptText(c, "t.rc", "BAD\nSTRING 1 \"ok\"\nSTRING x \"y\"\nSTRING 2 \"ok\"\n"));
  ASSERT_EQ(c.Errors.size(), 2u);
  EXPECT_EQ(c.Errors[0].Line, 1);
  EXPECT_EQ(c.Errors[1].Line, 3);
  EXPECT_EQ(c.Entries.size(), 2u);
}

// Both scripts compile into the same ScriptCompilation, which is how the second sees what the
// first defined. DATA 1 and STRING 1 do not clash because their types differ.
TEST(Zqrc, SameTypeAndIdTwiceAcrossScripts) {
  TempFolder t;
  std::string a = t.Write("a.rc", "// area a\nSTRING 397 \"East\"\nDATA 1 \"a.rc\"\n");
  std::string b = t.Write("b.rc", "STRING 1 \"a string 1 is no DATA 1\"\nSTRING 397 \"Again\"\n");
  ScriptCompilation c;
  EXPECT_TRUE(CompileScriptFile(c, a));
  EXPECT_FALSE(CompileScriptFile(c, b));
  ASSERT_EQ(c.Errors.size(), 1u);
  EXPECT_EQ(c.Errors[0].File, b);
  EXPECT_EQ(c.Errors[0].Line, 2);
  EXPECT_NE(c.Errors[0].Message.find("STRING 397 is already defined at " + a + ":2"), std::string::npos)
      << c.Errors[0].Message;
}

TEST(Zqrc, MissingScriptIsAFault) {
  TempFolder t;
  ScriptCompilation c;
  EXPECT_FALSE(CompileScriptFile(c, (t.Path / "none.rc").string()));
  ASSERT_EQ(c.Errors.size(), 1u);
  EXPECT_NE(FormatDiagnostic(c.Errors[0]).find("none.rc:0: error: cannot read the script"), std::string::npos);
}

TEST(Zqrc, ModuleRoundTripsThroughTheReader) {
  TempFolder t;
  std::string png(1000, '\0');
  // Because 7 is odd, i * 7 taken modulo 256 passes through every byte value, zero included, well
  // within 1000 bytes.
  for (size_t i = 0; i < png.size(); ++i) png[i] = static_cast<char>(i * 7);
  t.Write("art/big.png", png);
  std::string script = t.Write("m.rc", "STRING 1 \"Zanquil Mah Jong\"\nPNG 3 \"art/big.png\"\nSTRING 2 \"odd\"\n"
                                       "STRING 4294967295 \"last\"\n");
  ScriptCompilation c;
  ASSERT_TRUE(CompileScriptFile(c, script)) << Messages(c);
  std::vector<uint8_t> image = BuildModuleImage(c.Entries);
  // Starts as a failure value, so ModuleLoaded below can only have been set by the loader.
  ModuleLoadResult result = ModuleCorrupt;
  ResourceModulePtr m(LoadResourceModuleMemory(image.data(), image.size(), &result));
  ASSERT_TRUE(m);
  EXPECT_EQ(result, ModuleLoaded);
  ASSERT_EQ(CountModuleResources(m.get()), 4u);
  char16_t buf[64];
  // The result is the length without the terminator: the title has 16 characters. The next line
  // relies on the terminator being in the buffer.
  EXPECT_EQ(LoadModuleString(m.get(), 1, buf, 64), 16);
  EXPECT_EQ(std::u16string(buf), u"Zanquil Mah Jong");
  EXPECT_EQ(ModuleString(m.get(), 2), u"odd");
  EXPECT_EQ(ModuleString(m.get(), 4294967295u), u"last");
  ResourceData d;
  ASSERT_TRUE(FindModuleResource(m.get(), ResPng, 3, &d));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.Data), d.Size), png);
  // Directory order is script order.
  uint32_t type = 0, id = 0;
  ASSERT_TRUE(ModuleResourceAt(m.get(), 1, &type, &id, &d));
  // Entry 1 is the PNG, the second statement; sorting by id would have put STRING 2 here.
  EXPECT_EQ(type, static_cast<uint32_t>(ResPng));
  EXPECT_EQ(id, 3u);
}

TEST(Zqrc, EmbeddedSourceAndDependencyFile) {
  std::vector<uint8_t> image = {0x5a, 0x51, 0x00, 0xff};
  std::string cpp = ModuleImageCpp(image, "MyImage");
  EXPECT_NE(cpp.find("kModuleImage[4] = {"), std::string::npos);
  EXPECT_NE(cpp.find("0x5a, 0x51, 0x00, 0xff,"), std::string::npos);
  EXPECT_NE(cpp.find("std::span<const uint8_t> MyImage() { return kModuleImage; }"), std::string::npos);
  EXPECT_TRUE(IsCppIdentifier("ProgramResourceImage"));
  // The name is written into C++ source as it stands, so an empty name, a leading digit and
  // characters outside identifiers must be refused.
  for (const char* bad : {"", "1x", "a-b", "a b", "a;b"}) EXPECT_FALSE(IsCppIdentifier(bad)) << bad;
  // A space inside a path is escaped with a backslash, or make would read it as two names.
  EXPECT_EQ(DependencyFileText("/b/out.dll", {"/s/a.rc", "/s/my art/x.png"}),
            "/b/out.dll: \\\n  /s/a.rc \\\n  /s/my\\ art/x.png\n");
}

// The command line as the build runs it: a fault writes no module and exits
// non-zero; success writes the module, the embedded source and the depfile.
TEST(Zqrc, CommandLine) {
  TempFolder t;
  // Runs the built zqrc program, so it must exist in the build's output folder before this test
  // starts.
  std::string zqrc = std::string(ZQ_BIN_DIR) + "/zqrc";
  std::string good = t.Write("good.rc", "STRING 1 \"Zanquil\"\n");
  std::string bad = t.Write("bad.rc", "STRING 1 \"again\"\n");
  std::string out = (t.Path / "out.dll").string();
  std::string log = (t.Path / "log.txt").string();
  // Each run overwrites the log with its error output, so a message has to be read before the next
  // run.
  auto run = [&](const std::string& args) { return std::system((zqrc + " " + args + " 2>" + log).c_str()); };

  // Each script is valid alone; together they define STRING 1 twice, so this also shows that one
  // run checks all its scripts as a whole.
  EXPECT_NE(run("-o " + out + " " + good + " " + bad), 0);
  EXPECT_FALSE(fs::exists(out));
  std::ifstream logFile(log);
  std::string firstLine;
  std::getline(logFile, firstLine);
  EXPECT_EQ(firstLine, bad + ":1: error: STRING 1 is already defined at " + good + ":1");

  EXPECT_NE(run(good), 0);                                            // no -o
  EXPECT_NE(run("-o " + out + " --cpp 9bad x.cpp " + good), 0);       // not a C++ name
  EXPECT_FALSE(fs::exists(out));

  std::string cpp = (t.Path / "img.cpp").string();
  std::string dep = (t.Path / "out.d").string();
  ASSERT_EQ(run("-o " + out + " --cpp Img " + cpp + " --depfile " + dep + " " + good), 0);
  ResourceModulePtr m(LoadResourceModuleFile(out));
  ASSERT_TRUE(m);
  EXPECT_EQ(ModuleString(m.get(), 1), u"Zanquil");
  EXPECT_TRUE(fs::exists(cpp));
  std::ifstream depFile(dep);
  std::string depText((std::istreambuf_iterator<char>(depFile)), std::istreambuf_iterator<char>());
  // Only the script is listed, because a STRING statement reads no other file.
  EXPECT_EQ(depText, out + ": \\\n  " + good + "\n");

  // Reuses the same output path, so the count of zero below also shows that the earlier module was
  // replaced.
  ASSERT_EQ(run("-o " + out), 0);  // no scripts: an empty module
  m.reset(LoadResourceModuleFile(out));
  ASSERT_TRUE(m);
  EXPECT_EQ(CountModuleResources(m.get()), 0u);
}
