// The seat compass: a small floating window that shows the table from above
// (the four seat-wind discs round the prevailing wind, each player's plate,
// and the wall round the table square with its three side markers), the
// seat rotation and the wind-disc scroll that play on it at a deal, and the
// press-and-hold texts of its parts.
//
// The panel is composed in CompassPanel (slot 59) from the compass picture
// (CompassArt, slot 53); the window only copies it.
#pragma once

#include <cstdint>

#include "platform/message.h"
#include "platform/window.h"

// Picture pieces (x, y in the compass picture) and sizes.
constexpr int kCompassCloseButtonId = 1400;

int CreateCompassBuffer(int noBase);
void DrawCompassBase();
void DrawCompassPlates();
void ResizeCompassPanel();
void DestroyCompassWindow();
intptr_t CompassWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
WindowHandle GetCompassWindowHandle();

// Side markers: marker 1 (index 0) the live end, 2 the dead end, 3 the
// dead-wall boundary.
enum CompassPiece : int {
  PieceEmpty = 0,     // where wall stacks are gone
  PieceLiveEnd = 1,   // one tile left of the live end's stack
  PieceBoundary = 2,  // the dead-wall boundary
  PieceDeadEnd = 3,   // one tile left of the dead end's stack
  PieceLastTile = 4,  // the wall's last tile
};
void StampSidePiece(int marker, int piece);
// One step of marker 1 (index 0) or of markers 2 and 3 (indexes 1, 2) on the
// track round the table square.
void StepMarkerOnTrack(int marker);
void StepSideMarker(int repaint);
void StepSideMarkers(int withMarker3);
// The press-and-hold text of a point of the compass window.
void CompassHoldText(int x, int y);

// The seat rotation and the prevailing-wind disc scroll.
void ScrollWindDisc();
// Steps the seat rotation takes for the current deal (78 at a game's first
// deal, else 18).
int SeatRotationSteps();
