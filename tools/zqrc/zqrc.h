// The resource compiler: reads resource scripts (UTF-8 text, one statement a
// line) and builds one resource module from them. The parsing lives in this
// small library so tests can call it; main.cpp is only the command line.
//
// A script line is cut into tokens: words (keywords, numbers, names),
// "strings" (C escapes \" \\ \n \t \uXXXX, stored as UTF-16), and the single
// characters , { } ( ) |. `//` outside a string starts a comment.
//
// Each statement kind (STRING, PNG, ...) has one parse function in the table
// of script_statements.cpp. A parse function gets the statement's first line
// and may read further lines through NextScriptLine, so block statements
// (DIALOG ... END) fit the same table.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/resource_module.h"

// --- records -----------------------------------------------------------------

enum ScriptTokenKind { TokenWord, TokenString, TokenPunct };

struct ScriptToken {
  ScriptTokenKind Kind = TokenWord;
  std::string Text;      // words and punctuation as written (UTF-8)
  std::u16string Value;  // strings, escapes resolved
};

struct ScriptLine {
  int Number = 0;  // 1-based line number in its script
  std::vector<ScriptToken> Tokens;
};

struct ScriptDiagnostic {
  std::string File;
  int Line = 0;
  std::string Message;
};

// The state of one compiler run over all its scripts.
struct ScriptCompilation {
  std::vector<ResourceEntry> Entries;                             // in script order
  std::map<std::pair<uint32_t, uint32_t>, std::string> DefinedAt; // (type, id) -> "file:line"
  std::vector<std::string> Inputs;                                // scripts and files read
  std::vector<ScriptDiagnostic> Errors;
  uint64_t ImageSize = 0;                                         // bytes of the module so far
};

// One script being read.
struct ScriptReader {
  std::string Path;                // as given, for messages
  std::string Dir;                 // folder that relative file names start from
  std::vector<std::string> Lines;  // raw lines, line ends removed
  size_t Next = 0;                 // index of the next line to read
  ScriptCompilation* Out = nullptr;
};

using StatementParser = bool (*)(ScriptReader& reader, const ScriptLine& line);

struct StatementKind {
  std::string_view Keyword;
  StatementParser Parse;
};

// --- script_lexer.cpp ----------------------------------------------------------
// Decodes one UTF-8 sequence at s[*i] strictly (no overlong forms, surrogates
// or values past U+10FFFF); advances *i on success.
bool DecodeUtf8(std::string_view s, size_t* i, uint32_t* codePoint);
// Cuts one line into tokens; on a fault returns false with *error set.
bool TokenizeScriptLine(std::string_view text, std::vector<ScriptToken>* tokens, std::string* error);
// Reads a number token: decimal or 0x hexadecimal, 0 ... 0xFFFFFFFF.
bool ParseScriptNumber(std::string_view text, uint32_t* value);

// --- script_reader.cpp ---------------------------------------------------------
// Helpers for parse functions. Each reports its own fault (file:line) and
// returns false.
void ScriptError(ScriptReader& reader, int line, const std::string& message);
// The next line holding tokens (blank and comment lines skipped); a line that
// does not tokenize is reported and skipped. False at the end of the script.
bool NextScriptLine(ScriptReader& reader, ScriptLine* line);
bool ReadNumberToken(ScriptReader& reader, const ScriptLine& line, size_t index, uint32_t* value);
bool ReadStringToken(ScriptReader& reader, const ScriptLine& line, size_t index, std::u16string* value);
bool ExpectLineEnd(ScriptReader& reader, const ScriptLine& line, size_t index);
// Reads a file named relative to the script's folder and records it as an input.
bool ReadScriptFile(ScriptReader& reader, int line, std::u16string_view name, std::vector<uint8_t>* bytes);
// Adds a resource; refuses a (type, id) defined before in any script.
bool AddResource(ScriptReader& reader, int line, uint32_t type, uint32_t id, std::vector<uint8_t> bytes);
std::vector<uint8_t> Utf16Bytes(std::u16string_view text);
const char* ResourceTypeName(uint32_t type);

// --- script_blocks.cpp ---------------------------------------------------------
// DIALOG, MENU, MENUBAR and ACCELERATORS blocks (syntax in the file).
bool ParseDialogStatement(ScriptReader& reader, const ScriptLine& line);
bool ParseMenuStatement(ScriptReader& reader, const ScriptLine& line);
bool ParseMenuBarStatement(ScriptReader& reader, const ScriptLine& line);
bool ParseAcceleratorsStatement(ScriptReader& reader, const ScriptLine& line);

// --- script_statements.cpp -----------------------------------------------------
std::span<const StatementKind> StatementKinds();
const StatementKind* FindStatementKind(std::string_view keyword);

// --- script_compiler.cpp -------------------------------------------------------
// Compiles a script's text (path names it in messages and anchors relative file
// names). False when any fault was reported.
bool CompileScriptText(ScriptCompilation& out, const std::string& path, std::string_view text);
bool CompileScriptFile(ScriptCompilation& out, const std::string& path);
std::string FormatDiagnostic(const ScriptDiagnostic& d);  // "file:line: error: message"

// --- module_output.cpp ---------------------------------------------------------
// Every writer writes a whole file or nothing: a temporary file in the same
// folder, renamed over the old one.
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error);
bool IsCppIdentifier(std::string_view name);
// C++ source defining `std::span<const uint8_t> symbol()` over the image.
std::string ModuleImageCpp(std::span<const uint8_t> image, std::string_view symbol);
// Make-style dependency file: "target: input...".
std::string DependencyFileText(const std::string& target, const std::vector<std::string>& inputs);
