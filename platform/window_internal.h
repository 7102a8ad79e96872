// The window system's own records, shared by the window table, the queue,
// the timers and the screen. Not for use outside platform/.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/message.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "platform/window.h"

struct WindowClassRecord {
  bool Used = false;
  char16_t Name[kMaxClassName] = {};
  WindowProcedure Procedure = nullptr;
  uint32_t Background = kNoBackground;
};

struct WindowRecord {
  WindowHandle Handle = kNoWindow;
  uint32_t Serial = 0;          // creation order
  int ClassIndex = -1;
  WindowProcedure Procedure = nullptr;
  std::u16string Text;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  WindowHandle Parent = kNoWindow;  // children only
  WindowHandle Owner = kNoWindow;   // top-level windows only
  int Id = 0;
  Rect Frame;                   // parent client (children) or screen (top-level) coordinates
  uint64_t ZOrder = 0;          // larger is higher among siblings
  intptr_t UserData = 0;
  std::array<intptr_t, kWindowExtraSlots> Extra{};
  Rect Update;                  // bounding box of the update region (client coordinates)
  bool UpdateErase = false;
  bool PaintPending = false;    // a paint message is due for the update region
  int DispatchDepth = 0;        // procedure calls under way on this window
  bool DestroyStarted = false;
  bool Dead = false;            // handle no longer valid; freed when DispatchDepth drops to 0
  SurfacePtr Layer;             // top-level windows: the pixels of the window and its children
  WindowHandle FocusLeft = kNoWindow;  // top-level windows: the focus they held when last deactivated
  int OpenContexts = 0;
};

struct WindowSystemState {
  std::array<WindowRecord*, kMaxWindows> Slots{};
  std::array<WindowClassRecord, kMaxWindowClasses> Classes{};
  uint32_t NextSerial = 1;
  uint64_t NextZOrder = 1;
  WindowHandle Capture = kNoWindow;
  WindowHandle Focus = kNoWindow;
  WindowHandle Active = kNoWindow;
  bool AppFocused = true;
};
extern WindowSystemState WindowSystem;

// window.cpp
WindowRecord* FindWindowRecord(WindowHandle window);  // live windows only
// Calls a procedure with the record kept alive across the call.
intptr_t CallProcedureGuarded(WindowHandle window, WindowProcedure procedure, uint32_t message, uintptr_t wParam,
                              intptr_t lParam);
// Screen rectangle of the window clipped by its ancestors (empty when hidden).
Rect VisibleScreenRect(const WindowRecord* w);
// The top-level window's layer rectangle of a window's client area, and the
// part of it that its ancestors leave visible.
bool WindowLayerPlace(const WindowRecord* w, WindowRecord** top, Rect* area, Rect* visible);

// window_paint.cpp
void DropWindowPaint(WindowRecord* w);
bool TakePaintMessage(Message* out);
void InvalidateParentArea(const WindowRecord* child);
void EnsureWindowLayer(WindowRecord* w);
void DropWindowLayer(WindowRecord* w);       // empties the contexts drawing on it
void DetachWindowContexts(WindowHandle window);
int CountOpenWindowContexts();

// screen_input.cpp
// An input message as it is taken from the queue: it was routed when it
// came in, but the pen may have been captured since (by the window its down
// went to, handling that down): then a pen message goes to the capture
// window, wherever the pen is. False when it has nowhere to go, or its
// window has been disabled since.
bool RouteInputMessageOnDelivery(Message* m);

// message.cpp
Message MakeQueuedMessage(WindowHandle window, uint32_t code, uintptr_t wParam, intptr_t lParam);
void QueueInputMessage(const Message& m);
void ResetMessageQueue();
void PurgeWindowHotKeys(WindowHandle window);
bool FindHotKey(uint32_t modifiers, uint32_t key, WindowHandle* window, int* id);
void ResetHotKeys();

// timer.cpp
void CollectDueTimers(uint32_t now);
bool TakeTimerMessage(Message* out);
void PurgeWindowTimers(WindowHandle window);
TimerCallback FindTimerCallback(WindowHandle window, uint32_t id);
void ResetTimers();
// Fills a client rectangle with a 0x00BBGGRR colour (the default erase).
bool EraseWithColour(DrawContext* dc, const Rect& r, uint32_t colour);
