// Runs the built zqtool with arguments and collects its standard output,
// optionally its standard error, and its exit status (the tools tests check
// the output formats that checks outside the tests rely on).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct ZqtoolRun {
  std::string Out, Err;
  int Status = -1;
};

// Any program of the build folder (zqtool, zanquil, ...) with arguments.
inline ZqtoolRun RunBuiltProgram(const std::string& program, const std::string& args, bool keepErr = false) {
  static int calls = 0;
  const std::string err = testing::TempDir() + "/zqtool_err_" + std::to_string(getpid()) + "_" +
                          std::to_string(++calls) + ".txt";
  const std::string cmd = std::string(ZQ_BIN_DIR) + "/" + program + " " + args +
                          (keepErr ? " 2>" + err : std::string(" 2>/dev/null"));
  ZqtoolRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.Out.append(buf, n);
  const int status = pclose(p);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (keepErr) {
    if (FILE* e = fopen(err.c_str(), "r")) {
      while ((n = fread(buf, 1, sizeof buf, e)) > 0) r.Err.append(buf, n);
      fclose(e);
    }
    std::remove(err.c_str());
  }
  return r;
}

inline ZqtoolRun RunZqtoolCommand(const std::string& args, bool keepErr = false) {
  return RunBuiltProgram("zqtool", args, keepErr);
}
