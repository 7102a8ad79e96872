// A fresh, empty device root for one test: ZANQUIL_ROOT points at a new
// temporary folder while the fixture lives, the registry forgets its hives,
// and the folder is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/device_files.h"
#include "platform/registry.h"

class TempRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zqroot-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Root = tmpl;
    setenv("ZANQUIL_ROOT", Root.c_str(), 1);
    RegistryReset();
    SetDeviceWriteFault(0);
    SetInstalledFolder("");
    SetDeviceAppFolder(u"\\Program Files\\Zanquil");
  }
  void TearDown() override {
    RegistryReset();
    SetDeviceWriteFault(0);
    SetInstalledFolder("");
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
    unsetenv("ZANQUIL_ROOT");
  }
  // Host path of a file inside the root, written with the given bytes.
  void PutHostFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(Root) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string HostFileText(const std::string& relative) {
    std::ifstream in(std::filesystem::path(Root) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool HostExists(const std::string& relative) {
    return std::filesystem::exists(std::filesystem::path(Root) / relative);
  }
  std::string Root;
};
