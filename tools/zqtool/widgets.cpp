// zqtool screen --widgets OUT.png: a full-screen dialog with one of every
// control of the platform layer and a menu bar, drawn on the headless screen
// and written as a PNG, for a look at how they read at 240 pixels.
#include <cstdio>
#include <string>

#include "platform/control.h"
#include "platform/control_draw.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/listview.h"
#include "platform/menubar.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "tools/zqtool/commands.h"

namespace {

// Builds a dialog from a template, fills its controls, adds a menu bar and saves the composed
// screen as a PNG. RunScreenWidgets drives the sequence: start the screen, create the dialog and
// bar, empty the message queue, save, then tear down. WidgetProcedure supplies the contents on
// MsgInitDialog and paints the owner-drawn button when asked. The control ids tie the template to
// the calls that fill the controls.
enum WidgetId : int {
  // The ids run on from 100 in the order written, up to IdReport at 115, and so stay clear of the
  // menu bar's ids 1 to 5.
  IdGroup = 100, IdPush, IdDefault, IdOwnerDraw, IdCheck, IdRadioA, IdRadioB,
  IdLabel, IdEdit, IdSpin, IdScroll, IdCombo, IdComboEdit, IdList, IdText, IdReport,
};

DialogControlTemplate Item(std::u16string_view cls, int id, std::u16string_view text, int x, int y, int w, int h,
                           uint32_t style) {
  DialogControlTemplate c;
  c.ClassName = std::u16string(cls);
  c.Id = id;
  c.Text = std::u16string(text);
  c.X = x, c.Y = y, c.Width = w, c.Height = h;
  // Child and visible are added here for every control, so the template's entries name only what
  // is special to them.
  c.Style = StyleChild | StyleVisible | style;
  return c;
}

DialogTemplate WidgetTemplate() {
  DialogTemplate t;
  t.Style = DialogPopup | DialogFullScreen;
  t.Caption = u"Widgets";
  // Order matters here. The spin control comes right after the number field because its auto-buddy
  // style pairs it with the control before it, and its place of 0, 0 gives way to the field's
  // right edge. Likewise IdRadioA opens the group that IdRadioB belongs to.
  t.Controls = {
      Item(kButtonClass, IdGroup, u"Buttons", 2, 0, 156, 37, ButtonGroupBox),
      Item(kButtonClass, IdPush, u"Push", 6, 10, 40, 13, ButtonPush | StyleTabStop),
      Item(kButtonClass, IdDefault, u"Default", 50, 10, 46, 13, ButtonDefault | StyleTabStop),
      Item(kButtonClass, IdOwnerDraw, u"", 100, 10, 54, 13, ButtonOwnerDraw),
      Item(kButtonClass, IdCheck, u"Check", 6, 25, 46, 10, ButtonAutoCheckBox | StyleTabStop),
      Item(kButtonClass, IdRadioA, u"One", 56, 25, 40, 10, ButtonAutoRadio | StyleGroup | StyleTabStop),
      Item(kButtonClass, IdRadioB, u"Two", 100, 25, 40, 10, ButtonAutoRadio),
      Item(kStaticClass, IdLabel, u"Number:", 4, 42, 36, 10, StaticLeft),
      Item(kEditClass, IdEdit, u"5000", 42, 40, 50, 12, EditNumber | StyleTabStop),
      Item(kUpDownClass, IdSpin, u"", 0, 0, 9, 12, UpDownAutoBuddy | UpDownSetBuddyNumber | UpDownAlignRight),
      Item(kScrollBarClass, IdScroll, u"", 150, 40, 9, 64, ScrollBarVertical),
      Item(kComboBoxClass, IdCombo, u"", 4, 56, 70, 12, ComboDropDownList | StyleTabStop),
      Item(kComboBoxClass, IdComboEdit, u"", 78, 56, 68, 12, ComboDropDown | StyleTabStop),
      Item(kListBoxClass, IdList, u"", 4, 71, 70, 33, ListBoxSort | ListBoxNotify | StyleTabStop),
      Item(kEditClass, IdText, u"", 78, 71, 68, 33, EditMultiLine | EditReadOnly | StyleVScroll | StyleBorder),
      Item(kListViewClass, IdReport, u"", 2, 107, 156, 56, ListViewReport | ListViewSingleSelect | StyleTabStop),
  };
  return t;
}

intptr_t WidgetProcedure(WindowHandle dialog, uint32_t message, uintptr_t, intptr_t lParam) {
  // The control's id is not tested, because IdOwnerDraw is the one control in the template with
  // the owner-draw style. Returning 1 reports the item as drawn.
  if (message == MsgOwnerDraw) {
    auto* item = ParamRecord<OwnerDrawItem>(lParam);
    Rect r = item->ItemRect;
    FillRectangleColour(item->Context, r, MakeColour(0, 110, 60));
    FrameRectangle(item->Context, r, GetSystemColourBrush(SysWindowFrame));
    DrawControlText(item->Context, BoldControlFont(), u"Owner", r, TextCentre | TextVCentre | TextSingleLine,
                    MakeColour(255, 255, 255));
    return 1;
  }
  // Everything but the set-up message is answered with 0, which leaves it to the dialog's default
  // handling.
  if (message != MsgInitDialog) return 0;
  CheckDialogButton(dialog, IdCheck, Checked);
  CheckDialogButton(dialog, IdRadioB, Checked);
  WindowHandle spin = GetDialogItem(dialog, IdSpin);
  // The range goes in before the position, so that 5000 lies within 0 to 10000 when it arrives. It
  // matches the text the template gives the number field.
  SendWindowMessage(spin, UpDownSetRange, 0, 10000);
  SendWindowMessage(spin, UpDownSetPos, 0, 5000);
  ScrollInfo info;
  // Position 6 lies away from both ends of the range, so the thumb is drawn with free track on
  // either side.
  info.Min = 0, info.Max = 20, info.Page = 5, info.Pos = 6;
  SendDialogItemMessage(dialog, IdScroll, ScrollSetInfo, 1, RecordParam(&info));
  WindowHandle combo = GetDialogItem(dialog, IdCombo);
  for (const char16_t* s : {u"East", u"South", u"West", u"North"}) ListAdd(combo, s);
  // This combo box has no sort style, so index 1 is the second string added, South.
  ListSelect(combo, 1);
  WindowHandle comboEdit = GetDialogItem(dialog, IdComboEdit);
  ListAdd(comboEdit, u"click.wav");
  // The text set here is not among the items: an editable combo box may show a value its list
  // lacks.
  SetDialogItemText(dialog, IdComboEdit, u"gong.wav");
  WindowHandle list = GetDialogItem(dialog, IdList);
  for (const char16_t* s : {u"Tournament", u"Beginner", u"Classic", u"Chinese"}) ListAdd(list, s);
  // The index counts in sorted order, since the list has ListBoxSort: Beginner, Chinese, Classic,
  // Tournament. Index 1 is therefore Chinese, although Beginner was added second.
  ListSelect(list, 1);
  SetDialogItemText(dialog, IdText,
                    u"A multi-line text that wraps at the field's width and scrolls with the bar beside it.");
  WindowHandle report = GetDialogItem(dialog, IdReport);
  // Both columns must exist before the rows, whose points are written into column 1.
  ListViewAddColumn(report, 0, ColumnLeft, 100, u"Player");
  ListViewAddColumn(report, 1, ColumnRight, 60, u"Points");
  const char16_t* rows[][2] = {{u"East (you)", u"1240"}, {u"South [AI]", u"860"}, {u"West [AI]", u"2010"},
                               {u"North [AI]", u"-110"}};
  for (int i = 0; i < 4; ++i) {
    // The row's own text fills column 0. The cast is there for the parameter type; the text is a
    // string literal and must not be written to.
    ListViewAddRow(report, i, const_cast<char16_t*>(rows[i][0]), 0, i);
    ListViewSetCellText(report, i, 1, rows[i][1]);
  }
  ListViewSelectRow(report, 2);
  return 0;
}

int Usage() {
  std::fputs("usage: zqtool screen --widgets OUT.png\n", stderr);
  return 2;
}

}  // namespace

int RunScreenWidgets(int argc, char** argv) {
  // RunScreenCommand has already taken off --widgets, so exactly one argument, a path that is not
  // empty, must remain.
  if (argc != 1 || !argv[0][0]) return Usage();
  const char* out = argv[0];
  ScreenOptions options;
  options.Backend = BackendHeadless;
  std::string error;
  if (!StartScreen(options, &error)) {
    std::fprintf(stderr, "zqtool screen: %s\n", error.c_str());
    return 1;
  }
  WindowHandle dialog = CreateDialogFromTemplate(WidgetTemplate(), kNoWindow, WidgetProcedure, 0);
  bool ok = dialog != kNoWindow;
  // When the dialog cannot be created, drawing and saving are skipped but the teardown below still
  // runs.
  if (ok) {
    ShowWindowRecord(dialog, true);
    SetActiveWindow(dialog);
    // The focus goes to the report list, so the picture shows its selected row as it looks in a
    // focused control.
    SetFocusWindow(GetDialogItem(dialog, IdReport));
    MenuBarTemplate bar;
    // The five buttons cover the plain, drop-down and check kinds, and the enabled, pressed and
    // disabled states.
    bar.Buttons = {MenuBarButton{1, MenuBarText, -1, MenuBarEnabled, 0, u"OK", kNoMenu},
                   MenuBarButton{2, MenuBarDropDown, -1, MenuBarEnabled, 0, u"Tools", kNoMenu},
                   MenuBarButton{3, MenuBarCheck, -1, MenuBarPressed, 0, u"Hide", kNoMenu},
                   MenuBarButton{4, MenuBarText, -1, MenuBarDisabled, 0, u"Off", kNoMenu},
                   MenuBarButton{5, MenuBarDropDown, -1, MenuBarEnabled, 0, u"  ? ", kNoMenu}};
    WindowHandle menuBar = CreateMenuBarFromTemplate(dialog, bar, kNoMenu);
    ShowMenuBar(menuBar, true);
    Message m;
    while (TakeMessage(&m)) DispatchMessageRecord(m);
    // Saving has to wait until the queue is empty, since painting is done by dispatched messages,
    // and has to come before the windows and the screen are taken down.
    ok = SaveScreenPng(out);
  }
  ResetWindowSystem();
  StopScreen();
  if (!ok) {
    std::fprintf(stderr, "zqtool screen: cannot write %s\n", out);
    return 1;
  }
  std::printf("wrote %s\n", out);
  return 0;
}
