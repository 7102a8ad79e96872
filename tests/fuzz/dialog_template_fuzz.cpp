// Fuzz target: the dialog-template reader (templates come from language
// modules, which are outside input). An accepted template builds back into
// bytes that read again to the same controls.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DialogTemplate dialog;
  if (!ReadDialogTemplate(data, size, &dialog)) return 0;
  const std::vector<uint8_t> bytes = BuildDialogTemplateData(dialog);
  DialogTemplate again;
  if (!ReadDialogTemplate(bytes.data(), bytes.size(), &again)) abort();
  if (again.Controls.size() != dialog.Controls.size()) abort();
  for (size_t i = 0; i < dialog.Controls.size(); ++i) {
    if (again.Controls[i].Id != dialog.Controls[i].Id) abort();
    if (again.Controls[i].ClassName != dialog.Controls[i].ClassName) abort();
    if (again.Controls[i].Text != dialog.Controls[i].Text) abort();
  }
  return 0;
}
