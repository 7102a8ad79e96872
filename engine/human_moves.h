// The human player's moves on his turn, called by the shell's command,
// stylus, key and hardware-button handlers: the discard (a second tap on the
// raised tile), taking it back while it is on show (Undo), the Mahjong button
// (a win, a Ready declaration, or a false Mahjong with its penalty) and the
// Declare button (robbing a kong, or choosing and making a kong).
//
// Every move is refused, changing nothing, when it is not the human's turn
// (or, for Undo, when his discard is no longer on show), while the engine is
// busy, in auto-play, or when its tile or kong is not there.
#pragma once

// Discards the raised tile (SelectedHandIndex; the hand's count means the
// drawn tile). With pass 1 nothing is discarded and the turn only passes on
// (the wall ran out during his kong). Returns 1 when the move was made.
int HumanDiscard(int pass);
// Takes back the last discard while it is on show. Returns 1 when done.
int UndoHumanDiscard();
// The Mahjong button: a win on the drawn tile or the claimed discard, a Ready
// declaration under ReadyHand 1, or a false Mahjong.
void DeclareMahjongOrReady();
// The Declare button: robs the kong on offer, or makes a kong the human
// chooses among up to four candidates.
void DeclareHumanKong();
// Ends the hand with the false-Mahjong penalty.
void FalseMahjongPenalty();
// The same for the claim resolution.
void HumanFalseMahjong();
// 1 when it is the human's turn to move (he holds a drawn tile or has just
// claimed) and the engine is idle.
int HumanMayMove();
