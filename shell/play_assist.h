// The commands that help the human play or change what the table shows: the
// hint, the Ready declaration, auto-play, showing all hands, the compass
// panel, the tile set, the discards shown over the opponents; and the table
// operations the engine and these commands share: turning hands face up and
// down, a seat's last-discard mark and the flash of the action buttons.
//
// The check marks of the main menus are the live switches (121 animated
// deal, 122 all hands shown, 123 announcements, 124 sound, 126 auto-play,
// 162 compass, 163/164/169 tile set, 128 discards over the opponents);
// the rest of the program reads them with IsMenuItemChecked.
//
// RevealHands is the engine's call (engine/seam_shell.h), ToggleCompassPanel
// and ToggleCompassFromResults the view's (view/seam_shell.h).
#pragma once

// Hint (127): raises the tile the computer players' logic would discard for
// the human; nothing is raised when he can go out (or claim the discard).
void ShowHint();
// Ready (117) under either Ready rule.
void DeclareReady();
// Auto-play (126); switched on during the human's idle turn it plays his
// move at once.
void ToggleAutoPlay();
// Show all hands (122).
void ToggleShowAllHands();
// Tile set 0, 1 or 2 (163, 164, 169).
void SelectTileSet(int tileSet);
// Discards over the opponents (128).
void ToggleDiscardsOverOpponents();

// The computer players' hands turned face down again (humanOnly 0, while 122
// is checked), or the human's own (humanOnly 1, while it is not).
void HideHands(int humanOnly);
// A seat's last-discard mark in the seat column shown (with the pending
// discard) or taken away.
void UpdateLastDiscardMark(int seat, int show);
// The action buttons' captions in the alert colour for five seconds (a kong
// the human could rob).
void HighlightActionButtons();
