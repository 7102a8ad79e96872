// Open and save file dialogs on the device screen (platform/filedialog.h).
#include "platform/filedialog.h"

#include <algorithm>
#include <vector>

#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

// Runs a modal open or save dialog and hands the chosen device path back through the caller's
// request. Run turns the request into a FileDialogState on its own stack, points Current at it and
// starts the modal loop; FileDialogProcedure finds the state through Current, since it gets no
// pointer of its own. Folder changes and filter changes end in Fill, which rebuilds the rows and
// the list box together. OK and a double click on a row go through Accept, which stores the path
// in Chosen; after the loop Run copies it to the request or sets LastError.
struct FilterEntry {
  std::u16string Name;
  std::vector<std::u16string> Patterns;
};

// Lives for one Run call. Fill needs Window, so that field has to be set by MsgInitDialog before
// the first listing.
struct FileDialogState {
  FileDialogRequest* Request = nullptr;
  bool Save = false;
  std::vector<FilterEntry> Filters;
  // Zero-based index into Filters, kept within range by clamping; the request's FilterIndex counts
  // from 1.
  int Filter = 0;
  std::u16string Folder;                // device path without a trailing "\" (empty: the root)
  // Folders and Files mirror the list box row by row, so a row number is turned back into a name
  // by position alone. Filling the list in another order would open or pick the wrong entry.
  std::vector<std::u16string> Folders;  // rows 0 ... Folders.size() - 1
  std::vector<std::u16string> Files;    // the rows after them
  WindowHandle Window = kNoWindow;
  std::u16string Chosen;
};
// The state of the innermost dialog, null when none is running. It points into Run's stack frame,
// so it must be put back before Run returns.
FileDialogState* Current = nullptr;
uint32_t LastError = 0;

// Splits the text at NULs, then pairs the parts up. "Games (*.zq)\0*.zq;*.sav\0\0" gives one entry
// with two patterns. The result has at least one entry, which the index clamps elsewhere depend
// on.
std::vector<FilterEntry> ParseFilter(const std::u16string& filter) {
  std::vector<std::u16string> parts;
  size_t at = 0;
  while (at < filter.size()) {
    size_t end = filter.find(u'\0', at);
    if (end == std::u16string::npos) end = filter.size();
    if (end == at) break;  // the double NUL
    parts.push_back(filter.substr(at, end - at));
    at = end + 1;
  }
  std::vector<FilterEntry> out;
  // Steps by pairs; a last name without a pattern part after it is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry e;
    e.Name = parts[i];
    std::u16string_view p = parts[i + 1];
    while (!p.empty()) {
      size_t semi = p.find(u';');
      std::u16string one(p.substr(0, semi));
      // Empty pieces, as in "*.a;;*.b", are left out.
      if (!one.empty()) e.Patterns.push_back(one);
      if (semi == std::u16string_view::npos) break;
      p.remove_prefix(semi + 1);
    }
    out.push_back(std::move(e));
  }
  if (out.empty()) out.push_back(FilterEntry{u"All files (*.*)", {u"*"}});
  return out;
}

// With the root, whose folder text is empty, this gives "\name", so the root needs no special
// case.
std::u16string Join(const std::u16string& folder, std::u16string_view name) {
  return folder + u"\\" + std::u16string(name);
}

// "*.*" is tested apart from WildcardMatch so that it also takes names without a dot.
bool Matches(const FilterEntry& f, std::u16string_view name) {
  for (const std::u16string& p : f.Patterns)
    if (p == u"*.*" || WildcardMatch(p, name)) return true;
  return false;
}

// Reads the current folder into Folders and Files, then rewrites the list box and the folder line
// from them. The filter applies to files only, so subfolders stay reachable whatever type is
// chosen.
void Fill(FileDialogState& s) {
  s.Folders.clear();
  s.Files.clear();
  FileSearch search;
  FoundFile found;
  std::u16string pattern = Join(s.Folder, u"*");
  if (FindFirstDeviceFile(pattern, &search, &found)) {
    do {
      std::u16string_view name = TextView(found.Name);
      // In a do-while loop, continue jumps to the condition, so the search still moves on to the
      // next entry.
      if (name == u"." || name == u"..") continue;
      if (found.IsFolder)
        s.Folders.emplace_back(name);
      else if (Matches(s.Filters[static_cast<size_t>(s.Filter)], name))
        s.Files.emplace_back(name);
    } while (FindNextDeviceFile(&search, &found));
  }
  WindowHandle w = s.Window;
  WindowHandle list = GetDialogItem(w, kFileDialogListId);
  SendWindowMessage(list, ListResetContent, 0, 0);
  // The brackets are for display only; Folders holds the bare name, which is what gets joined to
  // the path.
  for (const std::u16string& f : s.Folders) ListAdd(list, u"[" + f + u"]");
  for (const std::u16string& f : s.Files) ListAdd(list, f);
  SetDialogItemText(w, kFileDialogFolderId, s.Folder.empty() ? u"\\" : s.Folder);
}

// Dropping trailing backslashes keeps the rule for Folder: "\" becomes the empty root, and Join
// doesn't produce a doubled separator.
void Enter(FileDialogState& s, const std::u16string& folder) {
  s.Folder = folder;
  while (!s.Folder.empty() && s.Folder.back() == u'\\') s.Folder.pop_back();
  Fill(s);
}

// A dot counts only after the last backslash: "\a.b\c" has its dot at 2 and its backslash at 4, so
// it has no extension.
bool HasExtension(std::u16string_view name) {
  size_t dot = name.find_last_of(u'.');
  size_t slash = name.find_last_of(u'\\');
  return dot != std::u16string_view::npos && (slash == std::u16string_view::npos || dot > slash);
}

// OK with the name field's text: a folder is opened, a file is checked and
// taken. True when the dialog may end.
bool Accept(FileDialogState& s) {
  std::u16string name = DialogItemText(s.Window, kFileDialogNameId);
  while (!name.empty() && name.front() == u' ') name.erase(name.begin());
  while (!name.empty() && name.back() == u' ') name.pop_back();
  if (name.empty()) return false;
  // A leading backslash makes the name a full device path; anything else is taken relative to the
  // folder shown.
  std::u16string path = name.front() == u'\\' ? name : Join(s.Folder, name);
  // Folders are tested before the extension is added, otherwise typing a folder's name would look
  // for a file such as "name.zq". The name field is then cleared for a choice inside the new
  // folder.
  if (IsDeviceFolder(path)) {
    Enter(s, path);
    SetDialogItemText(s.Window, kFileDialogNameId, u"");
    return false;
  }
  const FileDialogRequest& r = *s.Request;
  // An existing file without an extension keeps its exact name. Otherwise "game" in "\Docs" with
  // the default "zq" becomes "\Docs\game.zq", and the checks below see that final path.
  if (!HasExtension(path) && !r.DefaultExtension.empty() && !DevicePathExists(path)) path += u"." + r.DefaultExtension;
  if (!IsSafeDevicePath(path)) {
    ShowMessageBox(s.Window, u"This is not a valid file name.", r.Title.empty() ? u"File" : r.Title, MbOk | MbIconStop);
    return false;
  }
  // The path holds at least one backslash by now, typed or added by Join, so the search can't
  // fail. An empty folder part means the root and skips the folder check.
  size_t slash = path.find_last_of(u'\\');
  std::u16string folder = path.substr(0, slash);
  if (!folder.empty() && !IsDeviceFolder(folder)) {
    ShowMessageBox(s.Window, u"The folder does not exist:\n" + folder, r.Title.empty() ? u"File" : r.Title,
                   MbOk | MbIconStop);
    return false;
  }
  bool exists = DevicePathExists(path);
  if (!s.Save && (r.Flags & FileMustExist) && !exists) {
    ShowMessageBox(s.Window, u"The file was not found:\n" + path, r.Title.empty() ? u"Open" : r.Title,
                   MbOk | MbIconStop);
    return false;
  }
  // The No button is the default, so replacing a file takes a deliberate Yes. Any other answer
  // leaves the dialog open with the name still in the field.
  if (s.Save && exists &&
      ShowMessageBox(s.Window, path + u" already exists.\nDo you want to replace it?",
                     r.Title.empty() ? u"Save As" : r.Title, MbYesNo | MbIconExclamation | MbDefaultButton2) != IDYES)
    return false;
  s.Chosen = path;
  return true;
}

// Works on the state in Current and does nothing when there is none. MsgInitDialog lays out and
// fills the controls; after that only MsgCommand matters, with the control id in the low half of
// wParam and the notification code in the high half.
intptr_t FileDialogProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t) {
  FileDialogState* s = Current;
  if (!s) return 0;
  if (message == MsgInitDialog) {
    s->Window = w;
    Rect c = GetClientRect(w);
    int width = RectWidth(c);
    auto place = [&](int id, int x, int y, int wd, int h) { MoveWindowRecord(GetDialogItem(w, id), x, y, wd, h); };
    place(kFileDialogFolderId, 4, 4, width - 44, 16);
    place(kFileDialogUpId, width - 38, 2, 34, 20);
    // The lower rows hang from the bottom edge and the list takes what is left. With a client
    // height of 320 listBottom is 242: the list covers 24 to 242, the name field 246 to 264, the
    // type box 268 to 286 and the buttons 294 to 316.
    int listBottom = RectHeight(c) - 78;
    place(kFileDialogListId, 4, 24, width - 8, listBottom - 24);
    place(1090, 4, listBottom + 6, 40, 16);
    place(kFileDialogNameId, 44, listBottom + 4, width - 48, 18);
    place(1091, 4, listBottom + 28, 40, 16);
    place(kFileDialogTypeId, 44, listBottom + 26, width - 48, 18);
    place(IDOK, width - 124, RectHeight(c) - 26, 58, 22);
    place(IDCANCEL, width - 62, RectHeight(c) - 26, 58, 22);
    WindowHandle type = GetDialogItem(w, kFileDialogTypeId);
    for (const FilterEntry& f : s->Filters) ListAdd(type, f.Name);
    ListSelect(type, s->Filter);
    // Only the last part of a proposed path is shown, as Run has already taken the folder from it.
    std::u16string name = s->Request->FileName;
    size_t slash = name.find_last_of(u'\\');
    if (slash != std::u16string::npos) name = name.substr(slash + 1);
    SetDialogItemText(w, kFileDialogNameId, name);
    Fill(*s);
    SetFocusWindow(GetDialogItem(w, kFileDialogNameId));
    return 0;
  }
  if (message != MsgCommand) return 0;
  int id = static_cast<int>(LowHalf(wParam));
  uint32_t code = HighHalf(wParam);
  switch (id) {
    case IDOK:
      if (Accept(*s)) EndModalDialog(w, IDOK);
      return 1;
    case IDCANCEL:
      EndModalDialog(w, IDCANCEL);
      return 1;
    case kFileDialogUpId: {
      // "\A\B" goes to "\A", and "\A" goes to the empty root. The root has no backslash, so Up
      // does nothing there.
      size_t slash = s->Folder.find_last_of(u'\\');
      if (slash != std::u16string::npos) Enter(*s, s->Folder.substr(0, slash));
      return 1;
    }
    case kFileDialogTypeId:
      if (code == ComboSelChange) {
        // The clamp turns a negative selection into the first filter.
        s->Filter = std::clamp(static_cast<int>(ListSelection(GetDialogItem(w, id))), 0,
                               static_cast<int>(s->Filters.size()) - 1);
        Fill(*s);
      }
      return 1;
    case kFileDialogListId: {
      if (code != ListSelChange && code != ListDoubleClick) return 1;
      int row = static_cast<int>(ListSelection(GetDialogItem(w, id)));
      int folders = static_cast<int>(s->Folders.size());
      if (row < 0) return 1;
      if (row < folders) {
        // Join builds a new string before Enter starts, so the argument survives Fill clearing
        // Folders.
        Enter(*s, Join(s->Folder, s->Folders[static_cast<size_t>(row)]));  // one tap opens a folder
        return 1;
      }
      if (row - folders < static_cast<int>(s->Files.size()))
        SetDialogItemText(w, kFileDialogNameId, s->Files[static_cast<size_t>(row - folders)]);
      // Accept reads the name field, so the row's name has to be put there first.
      if (code == ListDoubleClick && Accept(*s)) EndModalDialog(w, IDOK);
      return 1;
    }
    default:
      return 0;
  }
}

DialogControlTemplate Item(std::u16string_view cls, int id, std::u16string_view text, uint32_t style) {
  DialogControlTemplate c;
  c.ClassName = std::u16string(cls);
  c.Id = id;
  c.Text = std::u16string(text);
  c.Style = StyleChild | StyleVisible | style;
  return c;
}

// Prepares the state, runs the dialog and delivers the result. LastError is cleared first, so a
// cancel reads as 0 afterwards.
bool Run(FileDialogRequest* request, bool save) {
  LastError = 0;
  if (!request) return false;
  FileDialogState s;
  s.Request = request;
  s.Save = save;
  s.Filters = ParseFilter(request->Filter);
  // FilterIndex 1 becomes index 0; 0 also becomes 0, and a number past the end becomes the last
  // filter.
  s.Filter = std::clamp(request->FilterIndex - 1, 0, static_cast<int>(s.Filters.size()) - 1);
  std::u16string folder = request->InitialFolder;
  size_t slash = request->FileName.find_last_of(u'\\');
  // A folder in the proposed file name takes precedence over InitialFolder.
  if (slash != std::u16string::npos) folder = request->FileName.substr(0, slash);
  if (folder.empty()) folder = DeviceDocumentsFolder();
  while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
  // An InitialFolder of "\" has been stripped to empty here and stands for the root, so only a
  // named folder that doesn't exist is replaced.
  if (!folder.empty() && !IsDeviceFolder(folder)) folder = DeviceDocumentsFolder();
  s.Folder = folder;

  DialogTemplate t;
  t.Style = DialogPopup | DialogFullScreen;
  t.Caption = request->Title.empty() ? std::u16string(save ? u"Save As" : u"Open") : request->Title;
  t.Controls = {
      Item(kStaticClass, kFileDialogFolderId, u"", StaticLeft),
      Item(kButtonClass, kFileDialogUpId, u"Up", ButtonPush | StyleTabStop),
      Item(kListBoxClass, kFileDialogListId, u"", ListBoxNotify | StyleTabStop | StyleVScroll),
      Item(kStaticClass, 1090, u"Name:", StaticLeft),
      Item(kEditClass, kFileDialogNameId, u"", StyleTabStop | EditAutoScroll),
      Item(kStaticClass, 1091, u"Type:", StaticLeft),
      Item(kComboBoxClass, kFileDialogTypeId, u"", ComboDropDownList | StyleTabStop),
      Item(kButtonClass, IDOK, save ? u"Save" : u"Open", ButtonDefault | StyleTabStop),
      Item(kButtonClass, IDCANCEL, u"Cancel", ButtonPush | StyleTabStop),
  };
  // Saving the previous pointer lets a dialog opened inside another one give control back to the
  // outer state.
  FileDialogState* outer = Current;
  Current = &s;
  intptr_t r = RunModalDialogTemplate(t, request->Owner, FileDialogProcedure, 0);
  Current = outer;
  if (r != IDOK || s.Chosen.empty()) return false;
  // MaxPath counts the terminator: with 260, a path of 259 characters passes and one of 260 fails,
  // leaving FileName unchanged.
  if (s.Chosen.size() + 1 > request->MaxPath) {
    LastError = kFileDialogBufferTooSmall;
    return false;
  }
  request->FileName = s.Chosen;
  return true;
}

}  // namespace

bool ShowOpenFileDialog(FileDialogRequest* request) { return Run(request, false); }
bool ShowSaveFileDialog(FileDialogRequest* request) { return Run(request, true); }
uint32_t FileDialogError() { return LastError; }
WindowHandle CurrentFileDialog() { return Current ? Current->Window : kNoWindow; }
