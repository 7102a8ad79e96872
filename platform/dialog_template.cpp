// Reading and writing the resource form of dialog templates, and the style
// names resource scripts use (platform/dialog_template.h).
#include "platform/dialog_template.h"

#include <algorithm>
#include <array>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/dialog_bytes.h"
#include "platform/listview.h"
#include "platform/resource_module.h"
#include "platform/text.h"

namespace {

// The platform's own control classes, which IsKnownControlClass scans. The dialog class is not
// among them, so asking about "Dialog" gives false.
constexpr std::array kKnownClasses = {kButtonClass, kStaticClass,   kEditClass,     kComboBoxClass, kListBoxClass,
                                      kScrollBarClass, kListViewClass, kUpDownClass};

// Dialog units are at most this large (a 240-pixel screen needs about 160).
constexpr int kMaxDialogUnits = 4096;

// Positions keep their sign, since a control may lie left of or above the dialog's corner. The
// range also fits an int16, so a clamped value survives being written and read back.
int ClampUnits(int v) { return std::clamp(v, -kMaxDialogUnits, kMaxDialogUnits); }
// A negative size becomes 0: stored 0xFFFF reads as -1 and ends as 0.
int ClampSize(int v) { return std::clamp(v, 0, kMaxDialogUnits); }

constexpr std::u16string_view kAny = u"";
// FindStyleName scans these rows in order, so within one class the first row with a given word
// wins. One word may stand under several classes with different bits, as LEFT does for statics and
// edits.
constexpr StyleName kStyleNames[] = {
    // Every window.
    {kAny, "CHILD", StyleChild},
    {kAny, "VISIBLE", StyleVisible},
    {kAny, "DISABLED", StyleDisabled},
    {kAny, "BORDER", StyleBorder},
    {kAny, "VSCROLL", StyleVScroll},
    {kAny, "GROUP", StyleGroup},
    {kAny, "TABSTOP", StyleTabStop},
    // Dialogs.
    {kAny, "POPUP", DialogPopup},
    {kAny, "CENTRE", DialogCentreStyle},
    {kAny, "CONTROLPARENT", DialogControlParent},
    {kAny, "CONTEXTHELP", DialogContextHelp},
    // Buttons.
    {kButtonClass, "PUSH", ButtonPush},
    {kButtonClass, "DEFAULT", ButtonDefault},
    {kButtonClass, "CHECKBOX", ButtonCheckBox},
    {kButtonClass, "AUTOCHECKBOX", ButtonAutoCheckBox},
    {kButtonClass, "RADIO", ButtonRadio},
    {kButtonClass, "AUTORADIO", ButtonAutoRadio},
    {kButtonClass, "THREESTATE", ButtonThreeState},
    {kButtonClass, "AUTOTHREESTATE", ButtonAutoThreeState},
    {kButtonClass, "GROUPBOX", ButtonGroupBox},
    {kButtonClass, "OWNERDRAW", ButtonOwnerDraw},
    {kButtonClass, "PUSHLIKE", ButtonPushLike},
    // Statics.
    {kStaticClass, "LEFT", StaticLeft},
    {kStaticClass, "CENTRE", StaticCentre},
    {kStaticClass, "RIGHT", StaticRight},
    {kStaticClass, "OWNERDRAW", StaticOwnerDraw},
    {kStaticClass, "PICTURE", StaticPicture},
    {kStaticClass, "NOTIFY", StaticNotify},
    {kStaticClass, "CENTREIMAGE", StaticCentreImage},
    {kStaticClass, "SUNKEN", StaticSunken},
    // Edits.
    {kEditClass, "LEFT", EditLeft},
    {kEditClass, "CENTRE", EditCentre},
    {kEditClass, "RIGHT", EditRight},
    {kEditClass, "MULTILINE", EditMultiLine},
    {kEditClass, "AUTOSCROLL", EditAutoScroll},
    {kEditClass, "READONLY", EditReadOnly},
    {kEditClass, "NUMBER", EditNumber},
    // Combo and list boxes.
    {kComboBoxClass, "DROPDOWN", ComboDropDown},
    {kComboBoxClass, "DROPDOWNLIST", ComboDropDownList},
    {kComboBoxClass, "SORT", ComboSort},
    {kListBoxClass, "NOTIFY", ListBoxNotify},
    {kListBoxClass, "SORT", ListBoxSort},
    // Scroll bars.
    {kScrollBarClass, "HORIZONTAL", ScrollBarHorizontal},
    {kScrollBarClass, "VERTICAL", ScrollBarVertical},
    // Up-downs.
    {kUpDownClass, "WRAP", UpDownWrap},
    {kUpDownClass, "SETBUDDYNUMBER", UpDownSetBuddyNumber},
    {kUpDownClass, "ALIGNRIGHT", UpDownAlignRight},
    {kUpDownClass, "AUTOBUDDY", UpDownAutoBuddy},
    {kUpDownClass, "ARROWKEYS", UpDownArrowKeys},
    {kUpDownClass, "NOTHOUSANDS", UpDownNoThousands},
    // Report list views.
    {kListViewClass, "REPORT", ListViewReport},
    {kListViewClass, "SINGLESELECT", ListViewSingleSelect},
    {kListViewClass, "SHOWSELECTIONALWAYS", ListViewShowSelectionAlways},
    {kListViewClass, "OWNERDRAWFIXED", ListViewOwnerDrawFixed},
    {kListViewClass, "NOSCROLL", ListViewNoScroll},
    {kListViewClass, "NOCOLUMNHEADER", ListViewNoColumnHeader},
    {kListViewClass, "NOSORTHEADER", ListViewNoSortHeader},
};

}  // namespace

bool IsKnownControlClass(std::u16string_view className) {
  for (std::u16string_view k : kKnownClasses)
    if (TextEqualNoCase(k, className)) return true;
  return false;
}

// Class names match without regard to case, but the style word must match exactly. *bits is
// written only when a row is found, so callers must test the result. "CENTRE" for a static gives
// StaticCentre in the first pass; for a button, which has no such row, the second pass gives
// DialogCentreStyle.
bool FindStyleName(std::u16string_view className, std::string_view name, uint32_t* bits) {
  // A class's own word wins over the shared ones ("CENTRE" of a static).
  for (int pass = 0; pass < 2; ++pass) {
    for (const StyleName& s : kStyleNames) {
      // Shared rows are held back from the first pass, so an empty class name matches nothing
      // there and finds its words in the second.
      bool classMatch = pass == 0 ? (!s.ClassName.empty() && TextEqualNoCase(s.ClassName, className))
                                  : s.ClassName.empty();
      if (classMatch && s.Name == name) {
        *bits = s.Bits;
        return true;
      }
    }
  }
  return false;
}

// Fields are read in exactly the order BuildDialogTemplateData writes them; a change to one needs
// the same change in the other. Everything goes into a local template that is moved out only at
// the end. Bytes after the last control are ignored.
bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
  ResourceBytesReader r(data, size);
  // Null or too short data reads as version 0, so it is turned away here too.
  if (r.U16() != kDialogTemplateVersion) return false;
  DialogTemplate t;
  t.Style = r.U32();
  t.ExStyle = r.U32();
  t.X = ClampUnits(r.S16());
  t.Y = ClampUnits(r.S16());
  t.Width = ClampSize(r.S16());
  t.Height = ClampSize(r.S16());
  int points = static_cast<int>(r.U16());
  // A stored 0 gives 8 and a stored 200 gives 72.
  t.FontPoints = points == 0 ? 8 : std::min(points, 72);
  t.FontFace = r.Text();
  if (t.FontFace.empty()) t.FontFace = u"Tahoma";
  t.Caption = r.Text();
  uint32_t count = r.U16();
  // A failed read returns 0, so without the Ok test a cut-off header would pass as a dialog with
  // no controls. The count is limited before it sizes the reservation.
  if (!r.Ok() || count > kMaxDialogControls) return false;
  t.Controls.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    DialogControlTemplate c;
    c.Style = r.U32();
    c.ExStyle = r.U32();
    c.X = ClampUnits(r.S16());
    c.Y = ClampUnits(r.S16());
    c.Width = ClampSize(r.S16());
    c.Height = ClampSize(r.S16());
    c.Id = static_cast<int32_t>(r.U32());
    c.ClassName = r.Text();
    c.Text = r.Text();
    // One test covers the whole record because a failure sticks. A single cut-off control rejects
    // the entire template.
    if (!r.Ok()) return false;
    // Past the test above, an empty name really was stored empty and not produced by a failed
    // read.
    if (c.ClassName.empty()) c.ClassName = std::u16string(kStaticClass);
    t.Controls.push_back(std::move(c));
  }
  *out = std::move(t);
  return true;
}

bool LoadDialogTemplate(const ResourceModule* module, uint32_t id, DialogTemplate* out) {
  ResourceData d;
  if (!FindModuleResource(module, ResDialog, id, &d)) return false;
  if (!ReadDialogTemplate(d.Data, d.Size, out)) return false;
  // Set after parsing, because a successful read replaces the whole of *out and leaves Id at 0.
  out->Id = id;
  return true;
}

// Values outside the limits are cut without any report, and the resource id is not stored. An
// empty font face is written as it is and reads back as Tahoma.
std::vector<uint8_t> BuildDialogTemplateData(const DialogTemplate& t) {
  ResourceBytesWriter w;
  // The mask keeps the low 16 bits of the two's complement form: -10 becomes 0xFFF6, which the
  // reader's S16 turns back into -10.
  auto units = [&](int v) { w.U16(static_cast<uint32_t>(ClampUnits(v)) & 0xFFFF); };
  w.U16(kDialogTemplateVersion);
  w.U32(t.Style);
  w.U32(t.ExStyle);
  units(t.X);
  units(t.Y);
  units(t.Width);
  units(t.Height);
  w.U16(static_cast<uint32_t>(std::clamp(t.FontPoints, 0, 72)));
  w.Text(t.FontFace);
  w.Text(t.Caption);
  // The reader refuses more than kMaxDialogControls, so the number written and the loop below
  // share this limit: 300 controls are stored as the first 256.
  size_t count = std::min(t.Controls.size(), kMaxDialogControls);
  w.U16(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const DialogControlTemplate& c = t.Controls[i];
    w.U32(c.Style);
    w.U32(c.ExStyle);
    units(c.X);
    units(c.Y);
    units(c.Width);
    units(c.Height);
    w.U32(static_cast<uint32_t>(c.Id));
    w.Text(c.ClassName);
    w.Text(c.Text);
  }
  // Bytes is a member, not a local variable, so a plain return would copy the vector.
  return std::move(w.Bytes);
}
