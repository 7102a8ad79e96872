// Small helpers every dialog uses: a copy of a text on the heap, whether the
// soft input panel is up, the dialog style bit of a window, and the guard
// against an action key held down from before a box opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/window.h"

// The window style bit the dialogs set on the window they run over while
// they are open (the device shell shows no close box for it).
constexpr uint32_t kDialogStyleBit = 0x00010000;

// A heap copy of the text with its terminator; null when memory is short.
std::unique_ptr<char16_t[]> DuplicateString(std::u16string_view text);
// 1 when the soft input panel is shown, else 0.
int IsSipShown();
// Sets or clears kDialogStyleBit; the window keeps its place, size and order.
void SetDialogStyleBit(WindowHandle window);
void ClearDialogStyleBit(WindowHandle window);

// An action key that goes down within kHeldKeyWindowMs of the opening was
// held from before (or pressed at once): it counts as held over until it has
// been released. While it is held over, neither it nor Enter presses OK.
constexpr uint32_t kHeldKeyWindowMs = 1000;
struct ActionKeyGuard {
  int ActionKeyReleased = 0;
  int ActionKeyHeldOver = 0;
  uint32_t OpenTick = 0;  // when the box opened
};
// Follows a key message of a box's button (only the action key counts).
void FollowActionKey(ActionKeyGuard& guard, uint32_t message, uintptr_t key);
