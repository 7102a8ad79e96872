// Block statements: DIALOG, MENU, MENUBAR and ACCELERATORS, each read up to
// its END line and stored in the platform's resource form.
//
//   DIALOG id x, y, width, height          // dialog units
//     CAPTION "text"
//     FONT points, "face"
//     STYLE POPUP | CENTRE | 0x10           // names or numbers joined by |
//     EXSTYLE number
//     CONTROL class, id, "text", x, y, width, height [, style [, exstyle]]
//                                           // HIDDEN in a control's style: not visible
//   END
//   MENU id
//     POPUP "File"
//       ITEM 101 "New game" [CHECKED] [GREYED]
//       SEPARATOR
//     END
//   END
//   MENUBAR id [MENU menu-id]
//     BUTTON id TEXT|IMAGE|DROPDOWN|CHECK ["caption"] [IMAGE n] [WIDTH n] [DISABLED|PRESSED]
//   END
//   ACCELERATORS id
//     KEY "Q" | number | ENTER ..., command [, CONTROL | SHIFT | ALT]
//   END
#include <array>
#include <set>

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/message.h"
#include "platform/text.h"
#include "tools/zqrc/zqrc.h"

namespace {

// Turns the four kinds of block statement into binary resources. Each parser checks its head line,
// then ReadBlock pulls further lines from the shared ScriptReader and passes them to a lambda that
// fills a template on the stack. A token index travels by pointer through the field readers, which
// move it past what they accept and report their own faults, so callers just return false. A bad
// body line does not stop the block, so later lines are still checked, but AddResource is reached
// only when the whole block had no fault.
bool IsWord(const ScriptLine& line, size_t i, std::string_view word) {
  return i < line.Tokens.size() && line.Tokens[i].Kind == TokenWord && line.Tokens[i].Text == word;
}
bool IsPunct(const ScriptLine& line, size_t i, char c) {
  // The lexer makes a punctuation token from exactly one character, so Text[0] is the whole token.
  // A quoted "," is a string token and does not match.
  return i < line.Tokens.size() && line.Tokens[i].Kind == TokenPunct && line.Tokens[i].Text[0] == c;
}

// A comma before the next field, when there is one.
void SkipComma(const ScriptLine& line, size_t* i) {
  // Commas between such fields are optional, so `10 20` reads like `10, 20`. Only one is skipped,
  // and a second comma fails in the next reader.
  if (IsPunct(line, *i, ',')) ++*i;
}

// The lexer leaves a leading minus in the word and ParseScriptNumber knows no sign, so it is cut
// off here and put back later: "-12" gives magnitude 12, then -12.
bool ReadSigned(ScriptReader& reader, const ScriptLine& line, size_t* i, int* value) {
  if (*i >= line.Tokens.size() || line.Tokens[*i].Kind != TokenWord) {
    ScriptError(reader, line.Number, "a number is missing");
    return false;
  }
  std::string_view text = line.Tokens[*i].Text;
  bool negative = !text.empty() && text[0] == '-';
  uint32_t magnitude;
  // The same limit holds for both signs, so neither the cast nor the negation can overflow;
  // -2147483648 is refused too. A lone "-" leaves empty text, which ParseScriptNumber rejects.
  if (!ParseScriptNumber(negative ? text.substr(1) : text, &magnitude) || magnitude > 0x7FFFFFFF) {
    ScriptError(reader, line.Number, "bad number '" + std::string(text) + "'");
    return false;
  }
  *value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
  ++*i;
  return true;
}

bool ReadUnsigned(ScriptReader& reader, const ScriptLine& line, size_t* i, uint32_t* value) {
  if (!ReadNumberToken(reader, line, *i, value)) return false;
  ++*i;
  return true;
}

// x, y, width, height in dialog units (-32768 ... 32767).
bool ReadRect(ScriptReader& reader, const ScriptLine& line, size_t* i, int* v) {
  for (int k = 0; k < 4; ++k) {
    // No comma is skipped before x: in a DIALOG head x follows the id directly, and a CONTROL line
    // skips that comma before the call.
    if (k > 0) SkipComma(line, i);
    if (!ReadSigned(reader, line, i, &v[k])) return false;
    // The first two values are positions and may be negative; the last two are sizes, so -1 is
    // accepted for x but not for width.
    if (v[k] < -32768 || v[k] > 32767 || (k >= 2 && v[k] < 0)) {
      ScriptError(reader, line.Number, "dialog units out of range");
      return false;
    }
  }
  return true;
}

// name | name | number ... for a class (empty: the dialog's own). Where
// `cleared` is given, HIDDEN collects the visible bit there to be taken off.
bool ReadStyle(ScriptReader& reader, const ScriptLine& line, size_t* i, std::u16string_view className,
               uint32_t* bits, uint32_t* cleared = nullptr) {
  *bits = 0;
  // A '|' asks for another word, so a list ending in '|' is reported as a missing style. The first
  // other token ends the list and is left for the caller.
  for (;;) {
    if (*i >= line.Tokens.size() || line.Tokens[*i].Kind != TokenWord) {
      ScriptError(reader, line.Number, "a style is missing");
      return false;
    }
    const std::string& word = line.Tokens[*i].Text;
    uint32_t v;
    // Taking a bit away cannot be written as a value to add, so HIDDEN adds 0 and records the bit
    // separately. Without `cleared`, as on a dialog's STYLE line, the word goes through the
    // ordinary lookup.
    if (cleared != nullptr && word == "HIDDEN") {
      *cleared |= StyleVisible;
      v = 0;
    } else if (!ParseScriptNumber(word, &v) && !FindStyleName(className, word, &v)) {
      ScriptError(reader, line.Number, "unknown style '" + word + "'");
      return false;
    }
    *bits |= v;
    ++*i;
    if (!IsPunct(line, *i, '|')) return true;
    ++*i;
  }
}

// Reads the lines of a block up to its END; `body` handles each other line.
template <class Body>
bool ReadBlock(ScriptReader& reader, const ScriptLine& head, const char* kind, Body body) {
  ScriptLine line;
  bool ok = true;
  while (NextScriptLine(reader, &line)) {
    // END closes the block only as the first word of a line, so `KEY END, 7` is an ordinary body
    // line. ExpectLineEnd stands before `ok` so that extra tokens after END are reported even when
    // an earlier line failed.
    if (IsWord(line, 0, "END")) return ExpectLineEnd(reader, line, 1) && ok;
    if (!body(line)) ok = false;
  }
  ScriptError(reader, head.Number, std::string(kind) + " without END");
  return false;
}

// DIALOG ----------------------------------------------------------------------------
bool ParseDialogControl(ScriptReader& reader, const ScriptLine& line, DialogTemplate* t, std::set<int>* ids) {
  size_t i = 1;
  DialogControlTemplate c;
  // A quoted class name is taken as it stands, while a bare word must pass IsKnownControlClass, so
  // a misspelt built-in name is caught here.
  if (i < line.Tokens.size() && line.Tokens[i].Kind == TokenString) {
    c.ClassName = line.Tokens[i].Value;  // a class of the program's own
  } else if (i < line.Tokens.size() && line.Tokens[i].Kind == TokenWord &&
             IsKnownControlClass(AsciiToUtf16(line.Tokens[i].Text))) {
    c.ClassName = AsciiToUtf16(line.Tokens[i].Text);
  } else {
    ScriptError(reader, line.Number, "unknown control class");
    return false;
  }
  ++i;
  SkipComma(line, &i);
  if (!ReadSigned(reader, line, &i, &c.Id)) return false;
  SkipComma(line, &i);
  if (!ReadStringToken(reader, line, i, &c.Text)) return false;
  ++i;
  SkipComma(line, &i);
  int r[4];
  if (!ReadRect(reader, line, &i, r)) return false;
  c.X = r[0], c.Y = r[1], c.Width = r[2], c.Height = r[3];
  c.Style = StyleChild | StyleVisible;
  // Unlike the commas before, this one is required: a style written without it is reported by
  // ExpectLineEnd. An extended style can only follow a style, so a control that needs just that
  // writes 0 first, as in `, 0, 0x20`.
  if (IsPunct(line, i, ',')) {
    ++i;
    uint32_t style, cleared = 0;
    if (!ReadStyle(reader, line, &i, c.ClassName, &style, &cleared)) return false;
    // The removal comes last, so HIDDEN wins over the default visible bit and also over the same
    // bit named in the list.
    c.Style = (c.Style | style) & ~cleared;
    if (IsPunct(line, i, ',')) {
      ++i;
      if (!ReadUnsigned(reader, line, &i, &c.ExStyle)) return false;
    }
  }
  if (!ExpectLineEnd(reader, line, i)) return false;
  // Labels often share the id -1 (0xFFFF); any other id names one control.
  if (c.Id != -1 && c.Id != 0xFFFF && !ids->insert(c.Id).second) {
    ScriptError(reader, line.Number, "control id " + std::to_string(c.Id) + " is used twice");
    return false;
  }
  if (t->Controls.size() >= kMaxDialogControls) {
    ScriptError(reader, line.Number, "too many controls");
    return false;
  }
  t->Controls.push_back(std::move(c));
  return true;
}

// Body lines may come in any order. A repeated CAPTION, FONT, STYLE or EXSTYLE replaces the
// earlier value, while each CONTROL is appended, so the template keeps the controls in script
// order.
bool ParseDialog(ScriptReader& reader, const ScriptLine& head) {
  uint32_t id;
  size_t i = 2;
  int r[4];
  DialogTemplate t;
  // Used when the block has no STYLE line. ReadStyle starts from zero, so a STYLE line replaces
  // both bits and has to name the visible one itself.
  t.Style = DialogPopup | StyleVisible;
  if (!ReadNumberToken(reader, head, 1, &id) || !ReadRect(reader, head, &i, r) || !ExpectLineEnd(reader, head, i))
    return false;
  t.X = r[0], t.Y = r[1], t.Width = r[2], t.Height = r[3];
  // Kept outside the lambda so that ids are compared across all CONTROL lines of this dialog; the
  // next dialog starts with an empty set.
  std::set<int> ids;
  bool ok = ReadBlock(reader, head, "DIALOG", [&](const ScriptLine& line) {
    size_t k = 1;
    if (IsWord(line, 0, "CAPTION"))
      return ReadStringToken(reader, line, 1, &t.Caption) && ExpectLineEnd(reader, line, 2);
    if (IsWord(line, 0, "FONT")) {
      uint32_t points;
      if (!ReadUnsigned(reader, line, &k, &points)) return false;
      SkipComma(line, &k);
      if (points < 1 || points > 72) {
        ScriptError(reader, line.Number, "font size out of range");
        return false;
      }
      t.FontPoints = static_cast<int>(points);
      return ReadStringToken(reader, line, k, &t.FontFace) && ExpectLineEnd(reader, line, k + 1);
    }
    if (IsWord(line, 0, "STYLE")) return ReadStyle(reader, line, &k, u"", &t.Style) && ExpectLineEnd(reader, line, k);
    if (IsWord(line, 0, "EXSTYLE")) return ReadUnsigned(reader, line, &k, &t.ExStyle) && ExpectLineEnd(reader, line, k);
    if (IsWord(line, 0, "CONTROL")) return ParseDialogControl(reader, line, &t, &ids);
    ScriptError(reader, line.Number, "unknown line in a DIALOG block");
    return false;
  });
  // After a fault in the body AddResource is not called, so the id is not entered in DefinedAt
  // either.
  return ok && AddResource(reader, head.Number, ResDialog, id, BuildDialogTemplateData(t));
}

// MENU ------------------------------------------------------------------------------
bool ParseMenuItems(ScriptReader& reader, const ScriptLine& head, std::vector<MenuTemplateItem>* items, int depth) {
  // ReadBlock returns at the END of its own level. A popup's recursive call therefore consumes its
  // items and its END, and the outer loop goes on with the line after them.
  return ReadBlock(reader, head, depth == 1 ? "MENU" : "POPUP", [&](const ScriptLine& line) {
    MenuTemplateItem item;
    if (IsWord(line, 0, "SEPARATOR")) {
      item.Flags = MenuSeparator;
      items->push_back(item);
      return ExpectLineEnd(reader, line, 1);
    }
    if (IsWord(line, 0, "POPUP")) {
      if (!ReadStringToken(reader, line, 1, &item.Text) || !ExpectLineEnd(reader, line, 2)) return false;
      // Top-level items have depth 1 and a popup's items sit one level lower, so a popup may open
      // only while depth + 1 is at most kMaxMenuDepth.
      if (depth >= kMaxMenuDepth) {
        ScriptError(reader, line.Number, "menus nest too deep");
        return false;
      }
      item.Flags = MenuPopup;
      bool ok = ParseMenuItems(reader, line, &item.Items, depth + 1);
      // The move has to wait for the recursion, which writes into item.Items through a pointer.
      items->push_back(std::move(item));
      return ok;
    }
    if (IsWord(line, 0, "ITEM")) {
      size_t k = 1;
      if (!ReadUnsigned(reader, line, &k, &item.Id)) return false;
      SkipComma(line, &k);
      if (!ReadStringToken(reader, line, k, &item.Text)) return false;
      // The first ++k steps over the caption; flags then come in any order. For any other token k
      // is still inside the line, so ExpectLineEnd reports it, returns false, and the item is not
      // added.
      for (++k; k < line.Tokens.size(); ++k) {
        if (IsWord(line, k, "CHECKED")) item.Flags |= MenuChecked;
        else if (IsWord(line, k, "GREYED")) item.Flags |= MenuGreyed;
        else return ExpectLineEnd(reader, line, k);
      }
      items->push_back(std::move(item));
      return true;
    }
    ScriptError(reader, line.Number, "unknown line in a MENU block");
    return false;
  });
}

bool ParseMenu(ScriptReader& reader, const ScriptLine& head) {
  uint32_t id;
  if (!ReadNumberToken(reader, head, 1, &id) || !ExpectLineEnd(reader, head, 2)) return false;
  std::vector<MenuTemplateItem> items;
  return ParseMenuItems(reader, head, &items, 1) && AddResource(reader, head.Number, ResMenu, id, BuildMenuData(items));
}

// MENUBAR ---------------------------------------------------------------------------
bool ParseMenuBarButton(ScriptReader& reader, const ScriptLine& line, MenuBarTemplate* bar) {
  constexpr std::array<std::pair<std::string_view, uint32_t>, 4> kKinds = {
      {{"TEXT", MenuBarText}, {"IMAGE", MenuBarImage}, {"DROPDOWN", MenuBarDropDown}, {"CHECK", MenuBarCheck}}};
  MenuBarButton b;
  size_t k = 1;
  uint32_t id;
  if (!ReadUnsigned(reader, line, &k, &id)) return false;
  b.Id = static_cast<int>(id & 0xFFFF);
  bool kindFound = false;
  // IMAGE is both a kind and an option, and only its position tells which: in `BUTTON 5 IMAGE
  // IMAGE 2` the first is the kind and the second sets b.Image to 2.
  for (const auto& [word, kind] : kKinds)
    if (IsWord(line, k, word)) b.Kind = kind, kindFound = true;
  if (!kindFound) {
    ScriptError(reader, line.Number, "a button kind (TEXT, IMAGE, DROPDOWN, CHECK) is missing");
    return false;
  }
  ++k;
  // A caption is accepted only directly after the kind; a string further on is reported as
  // unexpected.
  if (k < line.Tokens.size() && line.Tokens[k].Kind == TokenString) b.Text = line.Tokens[k++].Value;
  while (k < line.Tokens.size()) {
    uint32_t v;
    if (IsWord(line, k, "IMAGE") || IsWord(line, k, "WIDTH")) {
      bool image = IsWord(line, k, "IMAGE");
      ++k;
      if (!ReadUnsigned(reader, line, &k, &v)) return false;
      if (v > 1000) {
        ScriptError(reader, line.Number, "value out of range");
        return false;
      }
      (image ? b.Image : b.Width) = static_cast<int>(v);
    } else if (IsWord(line, k, "DISABLED")) {
      // State is assigned, not combined, so if DISABLED and PRESSED both appear the last one
      // counts.
      b.State = MenuBarDisabled, ++k;
    } else if (IsWord(line, k, "PRESSED")) {
      b.State = MenuBarPressed, ++k;
    } else {
      return ExpectLineEnd(reader, line, k);
    }
  }
  if (bar->Buttons.size() >= kMaxMenuBarButtons) {
    ScriptError(reader, line.Number, "too many buttons");
    return false;
  }
  bar->Buttons.push_back(std::move(b));
  return true;
}

bool ParseMenuBar(ScriptReader& reader, const ScriptLine& head) {
  uint32_t id;
  MenuBarTemplate bar;
  size_t k = 2;
  if (!ReadNumberToken(reader, head, 1, &id)) return false;
  // No check is made that a MENU with this id exists, so it can be defined further down or in
  // another script.
  if (IsWord(head, k, "MENU")) {
    ++k;
    if (!ReadUnsigned(reader, head, &k, &bar.MenuId)) return false;
  }
  if (!ExpectLineEnd(reader, head, k)) return false;
  bool ok = ReadBlock(reader, head, "MENUBAR", [&](const ScriptLine& line) {
    if (IsWord(line, 0, "BUTTON")) return ParseMenuBarButton(reader, line, &bar);
    ScriptError(reader, line.Number, "unknown line in a MENUBAR block");
    return false;
  });
  return ok && AddResource(reader, head.Number, ResMenuBar, id, BuildMenuBarData(bar));
}

// ACCELERATORS ------------------------------------------------------------------------
bool ReadKey(ScriptReader& reader, const ScriptLine& line, size_t* k, uint32_t* key) {
  constexpr std::array<std::pair<std::string_view, uint32_t>, 12> kKeys = {{
      {"ENTER", KeyEnter}, {"ESCAPE", KeyEscape}, {"TAB", KeyTab}, {"SPACE", KeySpace}, {"LEFT", KeyLeft},
      {"UP", KeyUp}, {"RIGHT", KeyRight}, {"DOWN", KeyDown}, {"HOME", KeyHome}, {"END", KeyEnd},
      {"DELETE", KeyDelete}, {"BACKSPACE", KeyBackspace},
  }};
  if (*k < line.Tokens.size() && line.Tokens[*k].Kind == TokenString) {
    const std::u16string& s = line.Tokens[*k].Value;
    // Quotes mean the character, bare digits the code: `KEY "7"` stores 0x37 and `KEY 7` stores 7.
    // Letters go to upper case, so "q" and "Q" are the same key and Shift must be given as a
    // modifier.
    if (s.size() != 1 || !((s[0] >= u'A' && s[0] <= u'Z') || (s[0] >= u'a' && s[0] <= u'z') ||
                           (s[0] >= u'0' && s[0] <= u'9'))) {
      ScriptError(reader, line.Number, "a key string is one letter or digit");
      return false;
    }
    *key = UpperCase(s[0]);
    ++*k;
    return true;
  }
  for (const auto& [word, code] : kKeys) {
    if (IsWord(line, *k, word)) {
      *key = code;
      ++*k;
      return true;
    }
  }
  // F5 gives KeyF1 + 4. This cannot clash with a number, because hexadecimal needs 0x. F13 falls
  // through to ReadUnsigned, which reports it as a bad number.
  if (*k < line.Tokens.size() && line.Tokens[*k].Kind == TokenWord && line.Tokens[*k].Text.size() >= 2 &&
      line.Tokens[*k].Text[0] == 'F') {
    uint32_t n;
    if (ParseScriptNumber(line.Tokens[*k].Text.substr(1), &n) && n >= 1 && n <= 12) {
      *key = KeyF1 + n - 1;
      ++*k;
      return true;
    }
  }
  if (!ReadUnsigned(reader, line, k, key)) return false;
  if (*key > 0xFF) {
    ScriptError(reader, line.Number, "key code out of range");
    return false;
  }
  return true;
}

bool ParseAccelerators(ScriptReader& reader, const ScriptLine& head) {
  uint32_t id;
  if (!ReadNumberToken(reader, head, 1, &id) || !ExpectLineEnd(reader, head, 2)) return false;
  AcceleratorTable table;
  bool ok = ReadBlock(reader, head, "ACCELERATORS", [&](const ScriptLine& line) {
    if (!IsWord(line, 0, "KEY")) {
      ScriptError(reader, line.Number, "unknown line in an ACCELERATORS block");
      return false;
    }
    size_t k = 1;
    uint32_t key, command;
    if (!ReadKey(reader, line, &k, &key)) return false;
    SkipComma(line, &k);
    if (!ReadUnsigned(reader, line, &k, &command)) return false;
    if (command > 0xFFFF) {
      ScriptError(reader, line.Number, "command out of range");
      return false;
    }
    uint32_t modifiers = 0;
    // The comma is required here, and each '|' demands another modifier, so `CONTROL |` at the end
    // of a line is reported. Repeating a modifier changes nothing.
    if (IsPunct(line, k, ',')) {
      for (++k;;) {
        if (IsWord(line, k, "CONTROL")) modifiers |= ModControl;
        else if (IsWord(line, k, "SHIFT")) modifiers |= ModShift;
        else if (IsWord(line, k, "ALT")) modifiers |= ModAlt;
        else {
          ScriptError(reader, line.Number, "a modifier (CONTROL, SHIFT, ALT) is missing");
          return false;
        }
        ++k;
        if (!IsPunct(line, k, '|')) break;
        ++k;
      }
    }
    if (!ExpectLineEnd(reader, line, k)) return false;
    if (table.Entries.size() >= kMaxAcceleratorEntries) {
      ScriptError(reader, line.Number, "too many keys");
      return false;
    }
    table.Entries.push_back({static_cast<uint16_t>(modifiers), static_cast<uint16_t>(key),
                             static_cast<uint16_t>(command)});
    return true;
  });
  return ok && AddResource(reader, head.Number, ResAccelerators, id, BuildAcceleratorData(table));
}

}  // namespace

bool ParseDialogStatement(ScriptReader& reader, const ScriptLine& line) { return ParseDialog(reader, line); }
bool ParseMenuStatement(ScriptReader& reader, const ScriptLine& line) { return ParseMenu(reader, line); }
bool ParseMenuBarStatement(ScriptReader& reader, const ScriptLine& line) { return ParseMenuBar(reader, line); }
bool ParseAcceleratorsStatement(ScriptReader& reader, const ScriptLine& line) {
  return ParseAccelerators(reader, line);
}
