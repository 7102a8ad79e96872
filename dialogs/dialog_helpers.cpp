// Small helpers every dialog uses (dialogs/dialog_helpers.h).
#include "dialogs/dialog_helpers.h"

#include <algorithm>
#include <new>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/message.h"

std::unique_ptr<char16_t[]> DuplicateString(std::u16string_view text) {
  std::unique_ptr<char16_t[]> copy(new (std::nothrow) char16_t[text.size() + 1]);
  if (!copy) return nullptr;
  std::copy(text.begin(), text.end(), copy.get());
  copy[text.size()] = 0;
  return copy;
}

int IsSipShown() { return IsInputPanelShown() ? 1 : 0; }

// Windows here have no frame to recompute: changing the style is the whole
// of it, and nothing moves.
void SetDialogStyleBit(WindowHandle window) {
  SetWindowStyle(window, GetWindowStyle(window) | kDialogStyleBit);
}

void ClearDialogStyleBit(WindowHandle window) {
  SetWindowStyle(window, GetWindowStyle(window) & ~kDialogStyleBit);
}

void FollowActionKey(ActionKeyGuard& guard, uint32_t message, uintptr_t key) {
  if (key != KeyAction) return;
  if (message == MsgKeyUp) {
    // Released, the key is held over no longer: Enter, which the held-over
    // key blocks too, works again, and so does the key's next press.
    guard.ActionKeyReleased = 1;
    guard.ActionKeyHeldOver = 0;
  } else if (message == MsgKeyDown) {
    if (TickElapsed(guard.OpenTick, GetTickCount32()) < kHeldKeyWindowMs) guard.ActionKeyHeldOver = 1;
    else if (guard.ActionKeyReleased) guard.ActionKeyHeldOver = 0;
  }
}
