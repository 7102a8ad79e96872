// The setup tools' test fixture: runs the programs and reads their boxes.
#include "tests/setup/setup_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text.h"

// Runs a program as a child process and turns what it leaves behind into values a test can check.
// The test puts registry values and folders in place, Run starts the program with its box answers
// and log path in the environment, and Boxes then parses that log. BoxLog ties the two together
// and lies under Root, so it is valid only after SetUp. The registry helpers open and close a key
// on each call and keep no handle between calls.
extern char** environ;

void SetupTest::SetUp() {
  TempRootTest::SetUp();
  BoxLog = Root + "/.boxes.txt";
}

void SetupTest::TearDown() {
  // The variables belong to the whole test process, so they would otherwise carry over into the
  // next test.
  unsetenv("ZQ_MSGBOX_ANSWERS");
  unsetenv("ZQ_MSGBOX_LOG");
  TempRootTest::TearDown();
}

int SetupTest::Run(const std::string& program, const std::vector<std::string>& args, const std::string& answers) {
  RegistryFlush();
  RegistryReset();
  setenv("ZQ_HEADLESS", "1", 1);
  setenv("ZQ_MSGBOX_ANSWERS", answers.c_str(), 1);
  setenv("ZQ_MSGBOX_LOG", BoxLog.c_str(), 1);
  std::string path = program[0] == '/' ? program : std::string(ZQ_BIN_DIR) + "/" + program;
  std::vector<char*> argv;
  argv.push_back(path.data());
  // argv needs writable, null-terminated strings while args is const; the copies must live until
  // the spawn call returns.
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Every program started from this one inherits the write end of `tree`:
  // its read sees the end once the last of them has ended.
  int tree[2];
  if (pipe2(tree, O_CLOEXEC) != 0) return -1;
  // Only the write end loses close-on-exec, so children inherit it but not the read end.
  fcntl(tree[1], F_SETFD, 0);
  pid_t pid = 0;
  int status = 0;
  int spawned = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  // This process's own write end must go first, or the read below would never see the end of the
  // pipe.
  close(tree[1]);
  pid_t r = -1;
  if (spawned == 0) {
    do {
      r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    pollfd end{tree[0], POLLIN, 0};
    char byte;
    // A generous bound: a program left hanging fails the test instead of
    // stopping the run.
    while (poll(&end, 1, 120000) > 0 && read(tree[0], &byte, 1) > 0) {
    }
  }
  close(tree[0]);
  RegistryReset();
  // A program that exits with 3 gives 3; one killed by a signal gives -1.
  return spawned == 0 && r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash that ends the string has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    // An escaped backslash followed by n yields a backslash and an n, not a newline, because both
    // backslashes are consumed together.
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

}  // namespace

std::vector<LoggedBox> SetupTest::Boxes() const {
  std::vector<LoggedBox> boxes;
  std::ifstream in(BoxLog);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    // Fields are split before unescaping, so an escaped tab inside a caption or text does not
    // start a new field.
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) fields.push_back(field);
    if (fields.size() != 4) continue;
    boxes.push_back(LoggedBox{fields[0], static_cast<uint32_t>(std::stoul(fields[1], nullptr, 16)), Unescape(fields[2]),
                              Unescape(fields[3])});
  }
  return boxes;
}

void SetupTest::ExpectOnlyBox(const std::string& caption, const std::string& text) const {
  std::vector<LoggedBox> boxes = Boxes();
  // The assertion returns on a mismatch, which keeps boxes[0] from being read in an empty vector.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, caption);
  EXPECT_EQ(boxes[0].Text, text);
}

void SetupTest::MakeKey(RegistryKey root, std::u16string_view path) {
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryCreateKey(root, path, u"", &key), RegistryOk);
  RegistryCloseKey(key);
}

void SetupTest::SetString(RegistryKey root, std::u16string_view path, std::u16string_view name,
                          std::u16string_view value) {
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryCreateKey(root, path, u"", &key), RegistryOk);
  EXPECT_EQ(RegistrySetString(key, name, value), RegistryOk);
  RegistryCloseKey(key);
}

void SetupTest::SetDword(RegistryKey root, std::u16string_view path, std::u16string_view name, uint32_t value) {
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryCreateKey(root, path, u"", &key), RegistryOk);
  EXPECT_EQ(RegistrySetDword(key, name, value), RegistryOk);
  RegistryCloseKey(key);
}

bool SetupTest::KeyExists(RegistryKey root, std::u16string_view path) {
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(root, path, &key) != RegistryOk) return false;
  RegistryCloseKey(key);
  return true;
}

std::u16string SetupTest::StringValue(RegistryKey root, std::u16string_view path, std::u16string_view name) {
  RegistryKey key = RegistryNoKey;
  // The marker strings let a failed comparison tell a missing key from a missing value or an empty
  // one.
  if (RegistryOpenKey(root, path, &key) != RegistryOk) return u"<no key>";
  char16_t text[1024] = {};
  RegistryResult r = RegistryReadString(key, name, text, sizeof text);
  RegistryCloseKey(key);
  return r == RegistryOk ? std::u16string(TextView(text)) : u"<no value>";
}

void SetupTest::MakeHostFolder(const std::string& relative) {
  std::filesystem::create_directories(HostPath(relative));
}
