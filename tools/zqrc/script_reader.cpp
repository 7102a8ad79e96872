// Helpers the statement parsers share: reading lines and tokens, reading the
// files a script names, adding resources, reporting faults.
#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "tools/zqrc/zqrc.h"

namespace {

// A module's data must stay well inside what the reader accepts (1 GiB).
constexpr uint64_t kMaxImageSize = uint64_t(1) << 29;
// Counted over the whole run, not per script, because ScriptError looks at the shared Errors list.
constexpr size_t kMaxReportedErrors = 100;

std::string Describe(const ScriptToken& t) {
  // Strings keep their content in Value and leave Text empty; words and punctuation do the
  // opposite.
  if (t.Kind == TokenString) return "\"" + Utf16ToUtf8(t.Value) + "\"";
  return "'" + t.Text + "'";
}

}  // namespace

void ScriptError(ScriptReader& reader, int line, const std::string& message) {
  if (reader.Out->Errors.size() >= kMaxReportedErrors) return;
  reader.Out->Errors.push_back({reader.Path, line, message});
}

bool NextScriptLine(ScriptReader& reader, ScriptLine* line) {
  while (reader.Next < reader.Lines.size()) {
    // Next moves before the line is cut, so a line that fails to tokenize is passed and not read
    // again.
    size_t index = reader.Next++;
    line->Number = static_cast<int>(index) + 1;
    std::string error;
    if (!TokenizeScriptLine(reader.Lines[index], &line->Tokens, &error)) {
      ScriptError(reader, line->Number, error);
      continue;
    }
    if (!line->Tokens.empty()) return true;
  }
  return false;
}

bool ReadNumberToken(ScriptReader& reader, const ScriptLine& line, size_t index, uint32_t* value) {
  if (index >= line.Tokens.size()) {
    ScriptError(reader, line.Number, "a number is missing");
    return false;
  }
  const ScriptToken& t = line.Tokens[index];
  if (t.Kind != TokenWord || !ParseScriptNumber(t.Text, value)) {
    ScriptError(reader, line.Number, "bad number " + Describe(t));
    return false;
  }
  return true;
}

bool ReadStringToken(ScriptReader& reader, const ScriptLine& line, size_t index, std::u16string* value) {
  if (index >= line.Tokens.size()) {
    ScriptError(reader, line.Number, "a string is missing");
    return false;
  }
  const ScriptToken& t = line.Tokens[index];
  if (t.Kind != TokenString) {
    ScriptError(reader, line.Number, "expected a string, found " + Describe(t));
    return false;
  }
  *value = t.Value;
  return true;
}

bool ExpectLineEnd(ScriptReader& reader, const ScriptLine& line, size_t index) {
  // `index` is the first token the caller has not used, so reaching the size means the whole line
  // was consumed.
  if (index >= line.Tokens.size()) return true;
  ScriptError(reader, line.Number, "unexpected " + Describe(line.Tokens[index]) + " after the statement");
  return false;
}

bool ReadScriptFile(ScriptReader& reader, int line, std::u16string_view name, std::vector<uint8_t>* bytes) {
  std::string utf8 = Utf16ToUtf8(name);
  if (utf8.empty()) {
    ScriptError(reader, line, "empty file name");
    return false;
  }
  std::filesystem::path path(utf8);
  // With the script `res/game.txt`, the name `art/a.png` opens `res/art/a.png`, whatever the
  // working directory. An absolute name is used as it stands.
  if (path.is_relative()) path = std::filesystem::path(reader.Dir) / path;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  std::string full = (ec ? path : absolute).lexically_normal().string();
  reader.Out->Inputs.push_back(full);  // listed even when missing, so creating it rebuilds
  std::ifstream in(full, std::ios::binary);
  // On some platforms a stream can open a directory, so that case is tested separately.
  if (!in || std::filesystem::is_directory(full, ec)) {
    ScriptError(reader, line, "cannot read file '" + utf8 + "' (" + full + ")");
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast. The limit is applied before
  // the buffer is allocated.
  if (size < 0 || static_cast<uint64_t>(size) > kMaxImageSize) {
    ScriptError(reader, line, "file '" + utf8 + "' is too large");
    return false;
  }
  in.seekg(0, std::ios::beg);
  bytes->assign(static_cast<size_t>(size), 0);
  // An empty file is accepted and gives an empty vector.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes->data()), size)) {
    ScriptError(reader, line, "cannot read file '" + utf8 + "'");
    return false;
  }
  return true;
}

bool AddResource(ScriptReader& reader, int line, uint32_t type, uint32_t id, std::vector<uint8_t> bytes) {
  ScriptCompilation& out = *reader.Out;
  std::string here = reader.Path + ":" + std::to_string(line);
  // emplace leaves an existing entry alone, so on a duplicate `it` points at the first definition
  // and the message can name its place. The key holds type and id together, so STRING 5 and MENU 5
  // can both exist.
  auto [it, added] = out.DefinedAt.emplace(std::make_pair(type, id), here);
  if (!added) {
    ScriptError(reader, line,
                std::string(ResourceTypeName(type)) + " " + std::to_string(id) + " is already defined at " +
                    it->second);
    return false;
  }
  // Data counts in whole groups of four bytes: 5 bytes count as (5 + 3) & ~3 = 8, and 8 stay 8.
  // The module header is not part of ImageSize and is added only for the comparison below.
  out.ImageSize += kModuleEntrySize + ((bytes.size() + 3) & ~size_t(3));
  if (out.ImageSize + kModuleHeaderSize > kMaxImageSize) {
    ScriptError(reader, line, "the module grows too large");
    return false;
  }
  out.Entries.push_back({type, id, std::move(bytes)});
  return true;
}

// Writes the low byte first, whatever the machine's own order, and adds no length or terminator:
// U+20AC becomes AC 20.
std::vector<uint8_t> Utf16Bytes(std::u16string_view text) {
  std::vector<uint8_t> v;
  v.reserve(text.size() * 2);
  for (char16_t c : text) {
    v.push_back(static_cast<uint8_t>(c & 0xFF));
    v.push_back(static_cast<uint8_t>(c >> 8));
  }
  return v;
}

// The names equal the keywords of the statement table, so a duplicate is reported in the script's
// own terms. A type without a case here shows up as "resource".
const char* ResourceTypeName(uint32_t type) {
  switch (type) {
    case ResString: return "STRING";
    case ResDialog: return "DIALOG";
    case ResMenu: return "MENU";
    case ResMenuBar: return "MENUBAR";
    case ResAccelerators: return "ACCELERATORS";
    case ResIcon: return "ICON";
    case ResBitmap: return "BITMAP";
    case ResPng: return "PNG";
    case ResWave: return "WAVE";
    case ResData: return "DATA";
  }
  return "resource";
}
