// Drives the compilation of one script: splits it into lines and hands each
// statement to its parse function from the statement table.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/zqrc/zqrc.h"

// Compiles one script into a ScriptCompilation that several scripts can share. CompileScriptFile
// records the input, reads the bytes and passes them to CompileScriptText, which copies them into
// lines; the loop and the parsers then advance one common position in the reader. An unknown
// statement is reported and skipped, so one run can show several faults.
bool CompileScriptText(ScriptCompilation& out, const std::string& path, std::string_view text) {
  ScriptReader reader;
  reader.Path = path;
  reader.Dir = std::filesystem::path(path).parent_path().string();
  if (reader.Dir.empty()) reader.Dir = ".";
  reader.Out = &out;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view one = text.substr(start, end - start);
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    reader.Lines.emplace_back(one);
    start = end + 1;
  }
  size_t errorsBefore = out.Errors.size();
  ScriptLine line;
  while (NextScriptLine(reader, &line)) {
    // NextScriptLine returns true only for a line with tokens, so Tokens[0] exists.
    const ScriptToken& first = line.Tokens[0];
    const StatementKind* kind = first.Kind == TokenWord ? FindStatementKind(first.Text) : nullptr;
    if (!kind) {
      ScriptError(reader, line.Number,
                  "unknown statement '" + (first.Kind == TokenString ? std::string("\"...\"") : first.Text) + "'");
      continue;
    }
    // A block parser also consumes its body lines, so the next round starts after them.
    kind->Parse(reader, line);
  }
  return out.Errors.size() == errorsBefore;
}

bool CompileScriptFile(ScriptCompilation& out, const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  out.Inputs.push_back((ec ? std::filesystem::path(path) : absolute).lexically_normal().string());
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec)) {
    out.Errors.push_back({path, 0, "cannot read the script"});
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return CompileScriptText(out, path, text.str());
}

std::string FormatDiagnostic(const ScriptDiagnostic& d) {
  return d.File + ":" + std::to_string(d.Line) + ": error: " + d.Message;
}
