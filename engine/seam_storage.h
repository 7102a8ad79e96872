// The engine's calls into the storage layer: the hand record and the session
// totals of the running game.
//
// The engine declares them here; storage implements them, and engine tests
// link the recording fakes (tests/fakes/fake_storage.cpp).
#pragma once

// Empties the current hand record at the start of a hand.
void ClearHandRecord();
// Zeroes the two per-hand claim counters of each session-totals record.
void ResetSessionHandCounters();
