// The statement table: one parse function per statement kind. Block
// statements (dialogs, menus, accelerators) add their rows here and read their
// body lines with NextScriptLine.
#include <array>

#include "tools/zqrc/zqrc.h"

namespace {

// STRING id "text"
bool ParseString(ScriptReader& reader, const ScriptLine& line) {
  // Tokens are read at fixed positions and no comma is skipped: `STRING 5 "Hi"` is accepted,
  // `STRING 5, "Hi"` fails at the comma.
  uint32_t id;
  std::u16string text;
  if (!ReadNumberToken(reader, line, 1, &id) || !ReadStringToken(reader, line, 2, &text) || !ExpectLineEnd(reader, line, 3))
    return false;
  return AddResource(reader, line.Number, ResString, id, Utf16Bytes(text));
}

// <KIND> id "file": the file's bytes, unchanged.
bool ParseFileResource(ScriptReader& reader, const ScriptLine& line, uint32_t type) {
  uint32_t id;
  std::u16string name;
  if (!ReadNumberToken(reader, line, 1, &id) || !ReadStringToken(reader, line, 2, &name) || !ExpectLineEnd(reader, line, 3))
    return false;
  std::vector<uint8_t> bytes;
  // The file is touched only after the whole line has been checked, so a malformed line adds
  // nothing to Inputs.
  if (!ReadScriptFile(reader, line.Number, name, &bytes)) return false;
  return AddResource(reader, line.Number, type, id, std::move(bytes));
}

// StatementParser has no type argument, so each file kind needs a small function that supplies its
// own.
bool ParsePng(ScriptReader& r, const ScriptLine& l) { return ParseFileResource(r, l, ResPng); }
bool ParseBitmap(ScriptReader& r, const ScriptLine& l) { return ParseFileResource(r, l, ResBitmap); }
bool ParseIcon(ScriptReader& r, const ScriptLine& l) { return ParseFileResource(r, l, ResIcon); }
bool ParseWave(ScriptReader& r, const ScriptLine& l) { return ParseFileResource(r, l, ResWave); }
bool ParseData(ScriptReader& r, const ScriptLine& l) { return ParseFileResource(r, l, ResData); }

// The array takes its length from the rows, which works because each one spells out StatementKind.
constexpr std::array kStatements = {
    StatementKind{"STRING", ParseString}, StatementKind{"PNG", ParsePng},   StatementKind{"BITMAP", ParseBitmap},
    StatementKind{"ICON", ParseIcon},     StatementKind{"WAVE", ParseWave}, StatementKind{"DATA", ParseData},
    StatementKind{"DIALOG", ParseDialogStatement},       StatementKind{"MENU", ParseMenuStatement},
    StatementKind{"MENUBAR", ParseMenuBarStatement},     StatementKind{"ACCELERATORS", ParseAcceleratorsStatement},
};

}  // namespace

// The table has static storage, so the span and the pointers from FindStatementKind stay valid
// throughout the run.
std::span<const StatementKind> StatementKinds() { return kStatements; }

const StatementKind* FindStatementKind(std::string_view keyword) {
  // The match is exact and case-sensitive, so `string` finds nothing; CompileScriptText reports
  // the null result as an unknown statement.
  for (const StatementKind& k : kStatements)
    if (k.Keyword == keyword) return &k;
  return nullptr;
}
