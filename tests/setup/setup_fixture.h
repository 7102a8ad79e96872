// The setup tools' tests run the built programs as a person would, in a
// fresh device root: registry values and files are put in place through the
// platform layer, the program runs headless with its message boxes answered
// from a script and logged, and the files and keys are looked at afterwards.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "tests/support/temp_root.h"

struct LoggedBox {
  std::string Answer;
  uint32_t Flags = 0;
  std::string Caption;
  std::string Text;
};

class SetupTest : public TempRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs build/bin/<program> (or the program at an absolute path) with the
  // arguments (an argument vector, no shell), the message boxes answered in
  // turn by `answers` ("yes,no"), and waits until it and every program it
  // started have ended; the exit code, or -1 when it did not end normally.
  // Open descriptors without close-on-exec are passed on.
  int Run(const std::string& program, const std::vector<std::string>& args, const std::string& answers = "");
  // The boxes the last runs showed, in order.
  std::vector<LoggedBox> Boxes() const;
  // Exactly one box was shown, with this caption and text.
  void ExpectOnlyBox(const std::string& caption, const std::string& text) const;

  // Registry helpers on the test's root (flushed before every run, reloaded
  // after it).
  static void MakeKey(RegistryKey root, std::u16string_view path);
  static void SetString(RegistryKey root, std::u16string_view path, std::u16string_view name,
                        std::u16string_view value);
  static void SetDword(RegistryKey root, std::u16string_view path, std::u16string_view name, uint32_t value);
  static bool KeyExists(RegistryKey root, std::u16string_view path);
  static std::u16string StringValue(RegistryKey root, std::u16string_view path, std::u16string_view name);

  // Host path of a path relative to the root.
  std::string HostPath(const std::string& relative) const { return Root + "/" + relative; }
  void MakeHostFolder(const std::string& relative);

  std::string BoxLog;
};
