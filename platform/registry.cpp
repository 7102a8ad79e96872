// The registry store: key trees in memory, loaded from and saved to one text
// file per hive. Handles name keys by path, so a deleted key only makes the
// handles into it fail.
#include "platform/registry.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/device_files.h"
#include "platform/text.h"

namespace {

// Data holds the raw bytes whatever the type: numbers and UTF-16 units with the low byte first,
// and a string normally with its terminating NUL.
struct RegValue {
  std::u16string Name;
  RegistryType Type = RegistryTypeNone;
  std::vector<uint8_t> Data;
};

// Children are held by pointer, so a RegNode keeps its address when its parent's list grows;
// ParseHive and OpenOrCreate rely on this. Values are held directly, so a RegValue pointer does
// not survive an insertion or removal. The order of both lists is the order of enumeration and of
// the file.
struct RegNode {
  std::u16string Name;
  std::u16string Class;
  std::vector<RegValue> Values;
  std::vector<std::unique_ptr<RegNode>> Children;
};

struct Hive {
  const char* FileName;
  std::string Path;  // host file the hive was loaded from; "" = not loaded
  bool Dirty = false;
  // The root's own name and class are not written to the file, but it can hold values.
  RegNode Root;
};

// Names a key by hive and path rather than by pointer, so deleting the node leaves nothing
// dangling.
struct OpenKeyRecord {
  int HiveIndex = 0;
  std::vector<std::u16string> Path;
};

struct RegistryState {
  // The order must follow the root handles, because KeyNode computes the index as key -
  // RegistryCurrentUser.
  Hive Hives[3] = {{"HKCU.txt", "", false, {}}, {"HKCR.txt", "", false, {}}, {"HKLM.txt", "", false, {}}};
  std::map<RegistryKey, OpenKeyRecord> Keys;
  RegistryKey NextHandle = 16;
  std::u16string Problem;
  // Saves what is still unsaved when the program ends; the members are still alive while the
  // destructor's body runs.
  ~RegistryState() { RegistryFlush(); }
};
RegistryState Reg;

constexpr const char* kHiveHeader = "zanquil-registry 1";
constexpr size_t kMaxHiveFile = 64u << 20;

// --- text escaping -------------------------------------------------------------

bool NeedsEscape(char16_t c) {
  // The quote and "%" have a meaning in the format, and a control character such as a line break
  // would split the line. Surrogates are escaped one unit at a time, so even an unpaired one comes
  // back unchanged instead of passing through UTF-8.
  return c == u'"' || c == u'%' || c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF);
}

// An escaped unit becomes "%" and four hexadecimal digits, highest first: the text a"b is written
// as "a%0022b" with its quotes.
void AppendQuoted(std::string* out, std::u16string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  out->push_back('"');
  for (char16_t c : text) {
    if (NeedsEscape(c)) {
      out->push_back('%');
      for (int s = 12; s >= 0; s -= 4) out->push_back(kHex[(c >> s) & 0xF]);
    } else {
      *out += Utf16ToUtf8(std::u16string_view(&c, 1));
    }
  }
  out->push_back('"');
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at line[*pos]; moves *pos past it.
bool ParseQuoted(const std::string& line, size_t* pos, std::u16string* text) {
  size_t i = *pos;
  if (i >= line.size() || line[i] != '"') return false;
  ++i;
  text->clear();
  // Collects plain bytes so that a multi-byte UTF-8 sequence is converted whole; it is flushed
  // before each escaped unit to keep the order.
  std::string run;
  auto flush = [&] {
    *text += Utf8ToUtf16(run);
    run.clear();
  };
  while (i < line.size() && line[i] != '"') {
    if (line[i] == '%') {
      // All four digits must lie within the line. On failure *pos is not moved, but *text may
      // already hold part of the text.
      if (i + 4 >= line.size()) return false;
      int v = 0;
      for (int k = 1; k <= 4; ++k) {
        int d = HexDigit(line[i + k]);
        if (d < 0) return false;
        v = v * 16 + d;
      }
      flush();
      text->push_back(static_cast<char16_t>(v));
      i += 5;
    } else {
      run.push_back(line[i++]);
    }
  }
  if (i >= line.size()) return false;  // no closing quote
  flush();
  *pos = i + 1;
  return true;
}

void AppendHex(std::string* out, const std::vector<uint8_t>& data) {
  static const char kHex[] = "0123456789abcdef";
  for (uint8_t b : data) {
    out->push_back(kHex[b >> 4]);
    out->push_back(kHex[b & 0xF]);
  }
}

// An odd number of digits is refused; empty text is valid and gives empty data.
bool ParseHex(std::string_view text, std::vector<uint8_t>* data) {
  data->clear();
  if (text.size() % 2 != 0 || text.size() / 2 > kRegistryMaxData) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    data->push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

// String data that is exactly characters + one NUL can be written as text.
bool IsPlainStringData(const std::vector<uint8_t>& d) {
  // True when the last 16-bit unit is NUL and no earlier one is. The bytes 41 00 00 00 pass, and
  // so does 00 00 (an empty string); 41 00 alone lacks the NUL and fails.
  if (d.size() < 2 || d.size() % 2 != 0) return false;
  size_t units = d.size() / 2;
  for (size_t k = 0; k < units; ++k) {
    bool nul = d[2 * k] == 0 && d[2 * k + 1] == 0;
    if (nul != (k + 1 == units)) return false;
  }
  return true;
}

// Low byte first with a NUL added: "A" becomes 41 00 00 00.
std::vector<uint8_t> StringData(std::u16string_view text) {
  std::vector<uint8_t> d;
  d.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    d.push_back(static_cast<uint8_t>(c & 0xFF));
    d.push_back(static_cast<uint8_t>(c >> 8));
  }
  d.push_back(0);
  d.push_back(0);
  return d;
}

// --- tree helpers -----------------------------------------------------------------

RegNode* FindChild(RegNode* node, std::u16string_view name) {
  for (auto& c : node->Children) {
    if (TextEqualNoCase(c->Name, name)) return c.get();
  }
  return nullptr;
}

RegValue* FindValue(RegNode* node, std::u16string_view name) {
  for (auto& v : node->Values) {
    if (TextEqualNoCase(v.Name, name)) return &v;
  }
  return nullptr;
}

// Backslashes at either end are dropped, but an empty part in the middle, an overlong part or a
// NUL character is refused. An empty path succeeds with no parts and so means the key itself;
// callers that need a real subkey test for that.
bool SplitKeyPath(std::u16string_view path, std::vector<std::u16string>* parts) {
  parts->clear();
  while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  while (!path.empty()) {
    size_t cut = path.find(u'\\');
    std::u16string_view part = path.substr(0, cut);
    if (part.empty() || part.size() > kRegistryMaxKeyName) return false;
    for (char16_t c : part) {
      if (c == 0) return false;
    }
    parts->emplace_back(part);
    if (cut == std::u16string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return true;
}

// Writes a key before its children, because ParseHive refuses a key whose parent it has not seen.
// The root gets no key line: its values come first in the file, where the parser still has the
// root as current key.
void WriteNode(std::string* out, const RegNode& node, const std::u16string& path) {
  if (!path.empty()) {
    *out += "key ";
    AppendQuoted(out, path);
    *out += " class ";
    AppendQuoted(out, node.Class);
    *out += "\n";
  }
  // Values must come straight after their own key line and before any child, since the parser
  // gives a value to the last key it read.
  for (const RegValue& v : node.Values) {
    *out += "value ";
    AppendQuoted(out, v.Name);
    // Data that does not fit the readable form of its type is written as raw bytes under a
    // "-bytes" kind, so it comes back unchanged.
    if (v.Type == RegistryTypeDword && v.Data.size() == 4) {
      // The top byte is widened first because shifting it as an int could reach the sign bit.
      uint32_t x = v.Data[0] | (v.Data[1] << 8) | (v.Data[2] << 16) | (static_cast<uint32_t>(v.Data[3]) << 24);
      *out += " dword " + std::to_string(x);
    } else if (v.Type == RegistryTypeString && IsPlainStringData(v.Data)) {
      std::u16string text;
      // Stops before the terminating NUL, which StringData adds again on loading.
      for (size_t k = 0; k + 1 < v.Data.size() / 2; ++k) {
        text.push_back(static_cast<char16_t>(v.Data[2 * k] | (v.Data[2 * k + 1] << 8)));
      }
      *out += " string ";
      AppendQuoted(out, text);
    } else {
      *out += v.Type == RegistryTypeString ? " string-bytes " : v.Type == RegistryTypeDword ? " dword-bytes " : " binary ";
      AppendHex(out, v.Data);
    }
    *out += "\n";
  }
  for (const auto& c : node.Children) {
    WriteNode(out, *c, path.empty() ? c->Name : path + u"\\" + c->Name);
  }
}

std::string HiveText(const Hive& h) {
  std::string out = std::string(kHiveHeader) + "\n";
  WriteNode(&out, h.Root, u"");
  return out;
}

// Parses a hive file's text; on failure *error says where.
bool ParseHive(const std::string& text, RegNode* root, std::string* error) {
  size_t pos = 0, lineNo = 0;
  // The key that value lines belong to: the root until the first key line.
  RegNode* current = root;
  bool sawHeader = false;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // Also ends the loop after a last line that has no line break.
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const char* what) {
      *error = "line " + std::to_string(lineNo) + ": " + what;
      return false;
    };
    // The header must be the very first line; not even a comment or blank line may precede it.
    if (!sawHeader) {
      if (line != kHiveHeader) return fail("not a registry hive");
      sawHeader = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 4, "key ") == 0) {
      size_t i = 4;
      std::u16string path, cls;
      if (!ParseQuoted(line, &i, &path)) return fail("bad key name");
      if (line.compare(i, 7, " class ") != 0) return fail("key without class");
      i += 7;
      if (!ParseQuoted(line, &i, &cls) || i != line.size()) return fail("bad key class");
      std::vector<std::u16string> parts;
      // A path without parts would name the root, which is not declared in the file.
      if (!SplitKeyPath(path, &parts) || parts.empty()) return fail("bad key path");
      RegNode* node = root;
      // Walks to the parent; only the last part may be new.
      for (size_t k = 0; k + 1 < parts.size(); ++k) {
        node = FindChild(node, parts[k]);
        if (!node) return fail("key before its parent");
      }
      // Names compare without case, so two keys that differ only in case count as the same one.
      if (FindChild(node, parts.back())) return fail("key given twice");
      auto child = std::make_unique<RegNode>();
      child->Name = parts.back();
      child->Class = cls;
      // Taken before the move; the node stays where it is when its owner goes into the list.
      current = child.get();
      node->Children.push_back(std::move(child));
    } else if (line.compare(0, 6, "value ") == 0) {
      size_t i = 6;
      RegValue v;
      if (!ParseQuoted(line, &i, &v.Name) || v.Name.size() > kRegistryMaxValueName) return fail("bad value name");
      if (FindValue(current, v.Name)) return fail("value given twice");
      if (i >= line.size() || line[i] != ' ') return fail("value without type");
      ++i;
      // The kind ends at the next space and the rest of the line is its data: for dword 5 the kind
      // is "dword" and rest is "5". Without a second space rest is empty, which the binary kinds
      // accept as no data.
      size_t sp = line.find(' ', i);
      std::string kind = line.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
      std::string rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);
      if (kind == "dword") {
        // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum, so the range
        // test after the loop is exact.
        if (rest.empty() || rest.size() > 10) return fail("bad number");
        uint64_t x = 0;
        for (char c : rest) {
          if (c < '0' || c > '9') return fail("bad number");
          x = x * 10 + static_cast<uint64_t>(c - '0');
        }
        if (x > 0xFFFFFFFFull) return fail("bad number");
        v.Type = RegistryTypeDword;
        for (int k = 0; k < 4; ++k) v.Data.push_back(static_cast<uint8_t>(x >> (8 * k)));
      } else if (kind == "string") {
        std::u16string t;
        size_t j = 0;
        if (!ParseQuoted(rest, &j, &t) || j != rest.size()) return fail("bad string");
        // The strict limit leaves room for the NUL that StringData adds.
        if (t.size() >= kRegistryMaxData / 2) return fail("string too long");
        v.Type = RegistryTypeString;
        v.Data = StringData(t);
      } else if (kind == "string-bytes" || kind == "binary" || kind == "dword-bytes") {
        if (!ParseHex(rest, &v.Data)) return fail("bad hexadecimal data");
        v.Type = kind == "binary" ? RegistryTypeBinary : kind == "string-bytes" ? RegistryTypeString : RegistryTypeDword;
      } else {
        return fail("unknown value type");
      }
      current->Values.push_back(std::move(v));
    } else {
      return fail("unknown line");
    }
  }
  if (!sawHeader) {
    *error = "empty file";
    return false;
  }
  return true;
}

// Keeps only the latest message for RegistryProblem, and prints each one.
void Report(const std::string& message) {
  Reg.Problem = Utf8ToUtf16(message);
  fprintf(stderr, "zanquil: %s\n", message.c_str());
}

bool SaveHive(Hive& h) {
  // A hive that is unchanged or was never loaded counts as saved.
  if (!h.Dirty || h.Path.empty()) return true;
  std::error_code ec;
  // The error is not looked at here: without the folder the write below fails and is reported.
  std::filesystem::create_directories(std::filesystem::path(h.Path).parent_path(), ec);
  std::string text = HiveText(h);
  if (!WriteWholeHostFile(h.Path, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
    Report("could not write the registry hive " + h.Path);
    // Dirty stays set, so the next save tries again.
    return false;
  }
  h.Dirty = false;
  return true;
}

// Replaces the hive's tree, which leaves earlier node pointers into it invalid. Each failure ends
// with an empty, usable hive rather than an error to the caller.
void LoadHive(Hive& h, const std::string& path) {
  h.Root = RegNode();
  h.Dirty = false;
  // Set even when there is no file, so UseHive does not try to load again on each call.
  h.Path = path;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return;  // no file yet: an empty hive
  std::string text;
  char buf[65536];
  size_t n;
  bool tooBig = false;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    // Tested after each block, so an oversized file is abandoned at most one block past the limit.
    if (text.size() > kMaxHiveFile) {
      tooBig = true;
      break;
    }
  }
  bool readError = ferror(f) != 0;
  fclose(f);
  std::string error;
  if (readError) error = "read error";
  else if (tooBig) error = "file too large";
  if (error.empty() && ParseHive(text, &h.Root, &error)) return;
  // A failed parse may have left part of the tree behind.
  h.Root = RegNode();
  std::string aside = path + ".bad";
  // Moving the damaged file away keeps its contents from being overwritten by the next save.
  bool moved = rename(path.c_str(), aside.c_str()) == 0;
  Report("the registry hive " + path + " is damaged (" + error + "); " +
         (moved ? "it was set aside as " + aside : std::string("it could not be set aside")) +
         " and an empty one is used");
  if (!moved) h.Dirty = true;  // overwrite it at the next save
}

// The hive of a root handle, loaded from the current folder.
Hive* UseHive(int index) {
  Hive& h = Reg.Hives[index];
  // Worked out on each use, so a change of the environment variables behind RegistryFolder moves
  // the store: the old hive is saved to its old path before the new one is loaded.
  std::string path = RegistryFolder() + "/" + h.FileName;
  if (h.Path != path) {
    SaveHive(h);
    LoadHive(h, path);
  }
  return &h;
}

// The node a handle names, or null (bad handle, deleted key).
RegNode* KeyNode(RegistryKey key, int* hiveIndex, std::vector<std::u16string>* path = nullptr) {
  // The root handles are consecutive, are not kept in Reg.Keys and need no opening.
  if (key >= RegistryCurrentUser && key <= RegistryLocalMachine) {
    *hiveIndex = static_cast<int>(key - RegistryCurrentUser);
    if (path) path->clear();
    return &UseHive(*hiveIndex)->Root;
  }
  auto it = Reg.Keys.find(key);
  if (it == Reg.Keys.end()) return nullptr;
  *hiveIndex = it->second.HiveIndex;
  RegNode* node = &UseHive(*hiveIndex)->Root;
  // The path is walked afresh on each call. A handle to a deleted key gives null here, and works
  // again if a key is later created at the same path.
  for (const auto& part : it->second.Path) {
    node = FindChild(node, part);
    if (!node) return nullptr;
  }
  if (path) *path = it->second.Path;
  return node;
}

RegistryKey NewHandle(int hiveIndex, std::vector<std::u16string> path) {
  RegistryKey h = Reg.NextHandle++;
  // Should the counter wrap, numbering starts again at 16, so no handle below that is given out.
  if (Reg.NextHandle < 16) Reg.NextHandle = 16;
  Reg.Keys[h] = OpenKeyRecord{hiveIndex, std::move(path)};
  return h;
}

void MarkChanged(int hiveIndex) { Reg.Hives[hiveIndex].Dirty = true; }

// Saves a changed hive once no handle into it is open any more.
void SaveIfIdle(int hiveIndex) {
  // Root handles are not in Keys and so do not hold a save back.
  for (const auto& k : Reg.Keys) {
    if (k.second.HiveIndex == hiveIndex) return;
  }
  SaveHive(Reg.Hives[hiveIndex]);
}

// Walks subkey from parent and, when create is set, adds each missing key on the way. An empty
// subkey gives a second handle to the parent itself. On failure *out is RegistryNoKey.
RegistryResult OpenOrCreate(RegistryKey parent, std::u16string_view subkey, bool create, std::u16string_view cls,
                            RegistryKey* out, bool* created) {
  if (!out) return RegistryBadArgument;
  *out = RegistryNoKey;
  if (created) *created = false;
  int hive = 0;
  std::vector<std::u16string> path;
  RegNode* node = KeyNode(parent, &hive, &path);
  if (!node) return RegistryBadArgument;
  std::vector<std::u16string> parts;
  if (!SplitKeyPath(subkey, &parts)) return RegistryBadArgument;
  for (const auto& part : parts) {
    RegNode* child = FindChild(node, part);
    if (!child) {
      if (!create) return RegistryNotFound;
      auto made = std::make_unique<RegNode>();
      made->Name = part;
      // Each key made along the path gets the class; keys that exist keep their own.
      made->Class = std::u16string(cls);
      child = made.get();
      node->Children.push_back(std::move(made));
      MarkChanged(hive);
      // True when at least one key on the path was new, not only the last.
      if (created) *created = true;
    }
    // Uses the stored spelling, which may differ in case from the caller's.
    path.push_back(child->Name);
    node = child;
  }
  *out = NewHandle(hive, std::move(path));
  return RegistryOk;
}

}  // namespace

// --- keys ---------------------------------------------------------------------------

RegistryResult RegistryOpenKey(RegistryKey parent, std::u16string_view subkey, RegistryKey* key) {
  return OpenOrCreate(parent, subkey, false, u"", key, nullptr);
}

RegistryResult RegistryCreateKey(RegistryKey parent, std::u16string_view subkey, std::u16string_view className,
                                 RegistryKey* key, bool* created) {
  return OpenOrCreate(parent, subkey, true, className, key, created);
}

RegistryResult RegistryCloseKey(RegistryKey key) {
  // Closing a root handle succeeds without effect, so it does not trigger a save either.
  if (key >= RegistryCurrentUser && key <= RegistryLocalMachine) return RegistryOk;
  auto it = Reg.Keys.find(key);
  if (it == Reg.Keys.end()) return RegistryBadArgument;
  // Read before the erase, which invalidates the iterator.
  int hive = it->second.HiveIndex;
  Reg.Keys.erase(it);
  SaveIfIdle(hive);
  return RegistryOk;
}

// Removes the key with everything below it, whether or not handles into it are open; those fail
// from then on. An empty subkey is refused, so a key cannot delete itself through its own handle.
RegistryResult RegistryDeleteKeyTree(RegistryKey parent, std::u16string_view subkey) {
  int hive = 0;
  RegNode* node = KeyNode(parent, &hive);
  if (!node) return RegistryBadArgument;
  std::vector<std::u16string> parts;
  if (!SplitKeyPath(subkey, &parts) || parts.empty()) return RegistryBadArgument;
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    node = FindChild(node, parts[k]);
    if (!node) return RegistryNotFound;
  }
  auto& kids = node->Children;
  for (size_t k = 0; k < kids.size(); ++k) {
    if (TextEqualNoCase(kids[k]->Name, parts.back())) {
      kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(k));
      MarkChanged(hive);
      // Saved at once when no handle into the hive is open, otherwise when the last one is closed.
      SaveIfIdle(hive);
      return RegistryOk;
    }
  }
  return RegistryNotFound;
}

RegistryResult RegistryKeyClass(RegistryKey key, std::u16string* className) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node) return RegistryBadArgument;
  *className = node->Class;
  return RegistryOk;
}

// --- values -----------------------------------------------------------------------------

RegistryResult RegistryQueryValue(RegistryKey key, std::u16string_view name, RegistryType* type, uint8_t* data,
                                  uint32_t* size) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node) return RegistryBadArgument;
  RegValue* v = FindValue(node, name);
  if (!v) return RegistryNotFound;
  // Set before the size is tested, so the caller learns the type even when the buffer is too
  // small.
  if (type) *type = v->Type;
  uint32_t have = static_cast<uint32_t>(v->Data.size());
  // Without a buffer the call only reports type and size, which the typed readers below use to
  // check before they copy. With one, *size is its capacity on entry: for an 8-byte value and
  // *size 4 nothing is copied, *size becomes 8 and the result is RegistryMoreData.
  if (data) {
    if (!size) return RegistryBadArgument;
    if (*size < have) {
      *size = have;
      return RegistryMoreData;
    }
    for (uint32_t k = 0; k < have; ++k) data[k] = v->Data[k];
  }
  if (size) *size = have;
  return RegistryOk;
}

RegistryResult RegistryReadString(RegistryKey key, std::u16string_view name, char16_t* text, uint32_t capBytes) {
  if (!text || capBytes < 2) return RegistryBadArgument;
  // The buffer holds an empty string on each failure from here on.
  text[0] = 0;
  RegistryType type = RegistryTypeNone;
  uint32_t size = 0;
  RegistryResult r = RegistryQueryValue(key, name, &type, nullptr, &size);
  if (r != RegistryOk) return r;
  if (type != RegistryTypeString) return RegistryWrongType;
  if (size > capBytes) return RegistryMoreData;
  std::vector<uint8_t> data(size);
  RegistryQueryValue(key, name, &type, data.data(), &size);
  size_t capUnits = capBytes / 2;
  // An odd byte count is rounded up and the missing high byte read as 0: 5 bytes make 3 units.
  size_t units = (data.size() + 1) / 2, len = 0;
  while (len < units) {
    uint8_t lo = data[2 * len];
    uint8_t hi = 2 * len + 1 < data.size() ? data[2 * len + 1] : 0;
    char16_t c = static_cast<char16_t>(lo | (hi << 8));
    // The text ends at the first NUL, even if more data follows.
    if (c == 0) break;
    // Reached when the data has no NUL of its own. With 4 bytes of room and the two units "AB",
    // "A" is stored but "B" would take the place of the NUL, so the call fails with an empty text.
    if (len + 1 >= capUnits) {  // no room left for the terminating NUL
      text[0] = 0;
      return RegistryMoreData;
    }
    text[len++] = c;
  }
  text[len] = 0;
  return RegistryOk;
}

RegistryResult RegistryReadDword(RegistryKey key, std::u16string_view name, uint32_t* value) {
  if (!value) return RegistryBadArgument;
  RegistryType type = RegistryTypeNone;
  uint8_t b[4] = {};
  // The first query has no buffer and overwrites this with the stored length, which the test for 4
  // then checks. On failure *value is left untouched.
  uint32_t size = 4;
  RegistryResult r = RegistryQueryValue(key, name, &type, nullptr, &size);
  if (r != RegistryOk) return r;
  if (type != RegistryTypeDword) return RegistryWrongType;
  if (size != 4) return RegistryMoreData;
  RegistryQueryValue(key, name, &type, b, &size);
  *value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return RegistryOk;
}

RegistryResult RegistryReadBinary(RegistryKey key, std::u16string_view name, uint8_t* data, uint32_t capBytes,
                                  uint32_t* size) {
  if (!data) return RegistryBadArgument;
  RegistryType type = RegistryTypeNone;
  uint32_t have = 0;
  RegistryResult r = RegistryQueryValue(key, name, &type, nullptr, &have);
  if (r != RegistryOk) return r;
  if (type != RegistryTypeBinary) return RegistryWrongType;
  if (have > capBytes) return RegistryMoreData;
  RegistryQueryValue(key, name, &type, data, &have);
  // Written only on success.
  if (size) *size = have;
  return RegistryOk;
}

RegistryResult RegistrySetValue(RegistryKey key, std::u16string_view name, RegistryType type, const uint8_t* data,
                                uint32_t size) {
  // The file format has names for these three types only; WriteNode would write another one as
  // binary.
  if (type != RegistryTypeString && type != RegistryTypeBinary && type != RegistryTypeDword) {
    return RegistryBadArgument;
  }
  // ParseHive holds names and data to the same limits when the file is read back.
  if (size > kRegistryMaxData || (size > 0 && !data) || name.size() > kRegistryMaxValueName) {
    return RegistryBadArgument;
  }
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node) return RegistryBadArgument;
  RegValue* v = FindValue(node, name);
  if (!v) {
    node->Values.push_back(RegValue{std::u16string(name), type, {}});
    // Taken after push_back, which may move the whole list.
    v = &node->Values.back();
  }
  // An existing value takes the new type as well as the new data.
  v->Type = type;
  v->Data.assign(data, data + size);
  // Only marks the hive; it is written when its last open handle is closed or at a flush.
  MarkChanged(hive);
  return RegistryOk;
}

// Stores the text with its NUL, so 3 characters take 8 bytes. A NUL inside the text is stored too,
// but RegistryReadString stops at it.
RegistryResult RegistrySetString(RegistryKey key, std::u16string_view name, std::u16string_view text) {
  std::vector<uint8_t> d = StringData(text);
  return RegistrySetValue(key, name, RegistryTypeString, d.data(), static_cast<uint32_t>(d.size()));
}

RegistryResult RegistrySetDword(RegistryKey key, std::u16string_view name, uint32_t value) {
  uint8_t b[4];
  // Low byte first, as RegistryReadDword expects: 0x12345678 is stored as 78 56 34 12.
  for (int k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(value >> (8 * k));
  return RegistrySetValue(key, name, RegistryTypeDword, b, 4);
}

RegistryResult RegistryDeleteValue(RegistryKey key, std::u16string_view name) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node) return RegistryBadArgument;
  for (size_t k = 0; k < node->Values.size(); ++k) {
    if (TextEqualNoCase(node->Values[k].Name, name)) {
      // Later values move down by one, so a caller that deletes while enumerating must ask for the
      // same index again.
      node->Values.erase(node->Values.begin() + static_cast<std::ptrdiff_t>(k));
      MarkChanged(hive);
      return RegistryOk;
    }
  }
  return RegistryNotFound;
}

// --- enumeration -----------------------------------------------------------------------

RegistryResult RegistryEnumKey(RegistryKey key, uint32_t index, std::u16string* name) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node || !name) return RegistryBadArgument;
  if (index >= node->Children.size()) return RegistryNoMoreItems;
  *name = node->Children[index]->Name;
  return RegistryOk;
}

RegistryResult RegistryEnumValue(RegistryKey key, uint32_t index, std::u16string* name, RegistryType* type) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node || !name) return RegistryBadArgument;
  if (index >= node->Values.size()) return RegistryNoMoreItems;
  *name = node->Values[index].Name;
  if (type) *type = node->Values[index].Type;
  return RegistryOk;
}

RegistryResult RegistryCountSubkeys(RegistryKey key, uint32_t* count) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node || !count) return RegistryBadArgument;
  *count = static_cast<uint32_t>(node->Children.size());
  return RegistryOk;
}

RegistryResult RegistryCountValues(RegistryKey key, uint32_t* count) {
  int hive = 0;
  RegNode* node = KeyNode(key, &hive);
  if (!node || !count) return RegistryBadArgument;
  *count = static_cast<uint32_t>(node->Values.size());
  return RegistryOk;
}

// --- store ---------------------------------------------------------------------------------

bool RegistryFlush() {
  bool ok = true;
  // SaveHive comes first in the expression, so one failed hive does not keep the others from being
  // saved.
  for (Hive& h : Reg.Hives) ok = SaveHive(h) && ok;
  return ok;
}

// Writes pending changes, then forgets everything. The emptied paths make UseHive load each hive
// from its file again on next use. NextHandle goes on counting, so a handle from before the reset
// fails instead of naming a newer key.
void RegistryReset() {
  RegistryFlush();
  Reg.Keys.clear();
  for (Hive& h : Reg.Hives) {
    h.Path.clear();
    h.Root = RegNode();
    h.Dirty = false;
  }
  Reg.Problem.clear();
}

std::u16string RegistryProblem() { return Reg.Problem; }

// Checks a hive text without touching the store: the scratch hive has no path and is not part of
// Reg. The normalized text is what a save would write, so comments and blank lines are gone and
// numbers lose leading zeros.
bool ParseRegistryHiveText(std::string_view text, std::string* normalized, std::string* error) {
  Hive scratch{"", "", false, {}};
  std::string why;
  if (!ParseHive(std::string(text), &scratch.Root, &why)) {
    if (error) *error = why;
    return false;
  }
  if (normalized) *normalized = HiveText(scratch);
  return true;
}

// The first variable that is set and not empty decides. With only HOME=/home/user the folder is
// /home/user/.config/zanquil; without HOME it lies under /tmp.
std::string RegistryFolder() {
  const char* z = getenv("ZANQUIL_ROOT");
  if (z && *z) return std::string(z) + "/.registry";
  const char* x = getenv("XDG_CONFIG_HOME");
  if (x && *x) return std::string(x) + "/zanquil";
  const char* home = getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/zanquil";
}
