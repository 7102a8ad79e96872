// zqrc: the resource compiler's command line.
//   zqrc -o OUT.dll [--cpp SYMBOL OUT.cpp] [--depfile OUT.d] SCRIPT...
// Compiles the scripts into one module file; --cpp also writes a C++ source
// embedding the module; --depfile lists every script and file read, for the
// build. Faults are printed as file:line and give exit code 1.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/zqrc/zqrc.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: zqrc -o OUT.dll [--cpp SYMBOL OUT.cpp] [--depfile OUT.d] SCRIPT...\n");
  return 2;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::string error;
  if (WriteWholeFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &error)) return true;
  std::fprintf(stderr, "zqrc: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outPath, cppSymbol, cppPath, depPath;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      outPath = argv[++i];
    } else if (std::strcmp(argv[i], "--cpp") == 0 && i + 2 < argc) {
      cppSymbol = argv[++i];
      cppPath = argv[++i];
    } else if (std::strcmp(argv[i], "--depfile") == 0 && i + 1 < argc) {
      depPath = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != 0) {
      return Usage();
    } else {
      scripts.push_back(argv[i]);
    }
  }
  if (outPath.empty()) return Usage();
  if (!cppPath.empty() && !IsCppIdentifier(cppSymbol)) {
    std::fprintf(stderr, "zqrc: '%s' is not a C++ name\n", cppSymbol.c_str());
    return 2;
  }

  ScriptCompilation out;
  for (const std::string& s : scripts) CompileScriptFile(out, s);
  if (!out.Errors.empty()) {
    for (const ScriptDiagnostic& d : out.Errors) std::fprintf(stderr, "%s\n", FormatDiagnostic(d).c_str());
    // The dependency file still names every input, so fixing one rebuilds.
    if (!depPath.empty()) WriteText(depPath, DependencyFileText(outPath, out.Inputs));
    return 1;
  }

  std::vector<uint8_t> image = BuildModuleImage(out.Entries);
  std::string error;
  if (!WriteWholeFile(outPath, image, &error)) {
    std::fprintf(stderr, "zqrc: %s\n", error.c_str());
    return 1;
  }
  if (!cppPath.empty() && !WriteText(cppPath, ModuleImageCpp(image, cppSymbol))) return 1;
  if (!depPath.empty() && !WriteText(depPath, DependencyFileText(outPath, out.Inputs))) return 1;
  return 0;
}
