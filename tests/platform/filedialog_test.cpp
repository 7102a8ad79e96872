// The open and save dialogs on the device screen: folders and filtered
// files, the name field, the default extension, the overwrite question on
// save, cancel.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "tests/platform/ui_fixture.h"
#include <stdlib.h>

#include <filesystem>

#include "platform/registry.h"

namespace {

// Drives the open and save dialogs through scripted taps and typing, against a throwaway folder
// tree. SetUp builds the tree and TearDown removes it. Each test fills a request with GameRequest,
// queues its steps with Script and only then makes the Show call, whose result, file name and
// error code it checks. The steps are closures, so they look up the current dialog when they run,
// not when they are queued.
class FileDialogTest : public UiTest {
 protected:
  std::string Root;
  std::u16string Docs;

  void SetUp() override {
    UiTest::SetUp();
    // mkdtemp overwrites the XXXXXX in place, so the template has to be a writable array, and Root
    // is copied from it only afterwards.
    char tmpl[] = "/tmp/zqroot-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Root = tmpl;
    // Set before DeviceDocumentsFolder and the file calls below, so that they work under the
    // temporary root.
    setenv("ZANQUIL_ROOT", Root.c_str(), 1);
    RegistryReset();
    Docs = DeviceDocumentsFolder();
    CreateDeviceFolder(Docs);
    CreateDeviceFolder(Docs + u"\\Games");
    for (const char16_t* name : {u"\\G1.ZQ", u"\\notes.txt", u"\\Games\\old.zq"}) {
      const uint8_t byte = 1;
      WriteWholeDeviceFile(Docs + name, &byte, 1);
    }
  }
  void TearDown() override {
    UiTest::TearDown();
    RegistryReset();
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
    unsetenv("ZANQUIL_ROOT");
  }
  static FileDialogRequest GameRequest() {
    FileDialogRequest r;
    // The explicit length keeps the embedded nulls, where a plain conversion would stop after
    // "Games (*.zq)". It counts 12 + 1 + 4 + 1 + 1 characters and the literal's own terminator, 20
    // in all.
    r.Filter = std::u16string(u"Games (*.zq)\0*.ZQ\0\0", 20);
    r.DefaultExtension = u"zq";
    r.Title = u"Save game";
    return r;
  }
  static std::vector<std::u16string> Rows() {
    WindowHandle list = GetDialogItem(CurrentFileDialog(), kFileDialogListId);
    std::vector<std::u16string> rows;
    for (int i = 0; i < ListCount(list); ++i) rows.push_back(ListText(list, i));
    return rows;
  }
  // The name is captured by value because the step runs after the caller's argument is gone.
  static std::function<void()> TypeName(std::u16string name) {
    return [name] {
      SetDialogItemText(CurrentFileDialog(), kFileDialogNameId, name);
    };
  }
  // A message box takes precedence over the file dialog beneath it, so the same Press(IDOK) can
  // confirm the dialog in one step and dismiss its message in the next. The tap lands on the
  // centre of the button.
  static std::function<void()> Press(int id) {
    return [id] {
      WindowHandle w = CurrentMessageBox() != kNoWindow ? CurrentMessageBox() : CurrentFileDialog();
      Rect r = GetWindowScreenRect(GetDialogItem(w, id));
      InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
  }
};

}  // namespace

TEST_F(FileDialogTest, ListsFoldersAndFilteredFilesAndOpensAFolder) {
  std::vector<std::u16string> first, inside;
  FileDialogRequest r = GameRequest();
  r.Flags = FileMustExist | FilePathMustExist | FileHideReadOnly | FileExplorer;
  Script({[&] { first = Rows(); },
          [&] {
            WindowHandle list = GetDialogItem(CurrentFileDialog(), kFileDialogListId);
            Rect rr = GetWindowScreenRect(list);
            InputTap(rr.Left + 10, rr.Top + 1 + 8);  // the folder row
          },
          [&] { inside = Rows(); }, Press(IDCANCEL)});
  EXPECT_FALSE(ShowOpenFileDialog(&r));
  EXPECT_EQ(FileDialogError(), 0u);
  // notes.txt is in the folder too, but the *.ZQ filter drops it. The lower-case old.zq below
  // shows that the filter ignores case.
  EXPECT_EQ(first, (std::vector<std::u16string>{u"[Games]", u"G1.ZQ"}));
  EXPECT_EQ(inside, (std::vector<std::u16string>{u"old.zq"}));
}

TEST_F(FileDialogTest, OpenReturnsAnExistingFileAndRefusesAMissingOne) {
  FileDialogRequest r = GameRequest();
  r.Flags = FileMustExist;
  // The first OK is refused with a message, the second closes that message, and the dialog is
  // still there to take "G1".
  Script({TypeName(u"missing"), Press(IDOK), Press(IDOK) /* the message */, TypeName(u"G1"), Press(IDOK)});
  ASSERT_TRUE(ShowOpenFileDialog(&r));
  EXPECT_TRUE(TextEqualNoCase(r.FileName, Docs + u"\\G1.ZQ")) << Utf16ToUtf8(r.FileName);
  EXPECT_EQ(StepsLeft(), 0);
}

TEST_F(FileDialogTest, SaveAddsTheExtensionAndAsksBeforeOverwriting) {
  FileDialogRequest r = GameRequest();
  r.FileName = u"00001";
  r.Flags = FileHideReadOnly;
  Script({Press(IDOK)});
  ASSERT_TRUE(ShowSaveFileDialog(&r));
  EXPECT_EQ(r.FileName, Docs + u"\\00001.zq");
  // An existing file: No keeps the dialog, Yes takes the file.
  bool asked = false;
  r.FileName = u"G1.ZQ";
  // The first OK raises the question, No returns to the dialog, the second OK raises it again and
  // Yes accepts. The request carries no overwrite flag.
  Script({Press(IDOK), [&] { asked = CurrentMessageBox() != kNoWindow; }, Press(IDNO), Press(IDOK), Press(IDYES)});
  ASSERT_TRUE(ShowSaveFileDialog(&r));
  EXPECT_TRUE(asked);
  EXPECT_EQ(r.FileName, Docs + u"\\G1.ZQ");
  EXPECT_EQ(StepsLeft(), 0);
}

TEST_F(FileDialogTest, CancelAndATooSmallBuffer) {
  FileDialogRequest r = GameRequest();
  Script({Press(IDCANCEL)});
  EXPECT_FALSE(ShowSaveFileDialog(&r));
  EXPECT_EQ(FileDialogError(), 0u);
  r.FileName = u"G2";
  // Five characters can't hold the result: "\G2.zq" alone takes six, before the folder is counted.
  // The error code tells this failure from a cancel, which reports 0, and the name in the request
  // stays as it was.
  r.MaxPath = 5;
  Script({Press(IDOK)});
  EXPECT_FALSE(ShowSaveFileDialog(&r));
  EXPECT_EQ(FileDialogError(), kFileDialogBufferTooSmall);
  EXPECT_EQ(r.FileName, u"G2");
}
