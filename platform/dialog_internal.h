// What the dialog, control and property-sheet files share inside the
// platform layer: the dialog state record and dialog creation with options.
#pragma once

#include <memory>

#include "platform/dialog.h"
#include "platform/font.h"

// Full-screen dialogs leave the bottom menu bar's strip free.
constexpr int kMenuBarReserve = 26;

struct DialogState {
  DialogProcedure Procedure = nullptr;
  intptr_t InitParam = 0;
  Font* DialogFont = nullptr;  // DefaultControlFont() or OwnedFont
  FontPtr OwnedFont;
  int BaseX = 6, BaseY = 13;
  int DefaultId = 0;
  bool Modal = false;
  bool Nested = false;   // a property-sheet page: keys and Tab belong to the sheet
  bool DoneButton = false;
  bool Ended = false;
  bool EndSet = false;
  intptr_t EndResult = 0;
  bool ResultSet = false;
  intptr_t Result = 0;
  uint32_t TemplateId = 0;
};

void EnsureDialogClass();
// Creates a dialog (see CreateDialogFromTemplate); `nested` makes it a page
// whose keys go to the dialog around it.
WindowHandle CreateDialogWindow(const DialogTemplate& dialogTemplate, WindowHandle owner, DialogProcedure procedure,
                                intptr_t initParam, bool modal, bool nested);
