// What each point of the table is: the text that the press-and-hold bubble
// and the information popup show for a point of the main window's client
// area. Tiles are named with how many of them (and of their neighbours in
// the suit) the human has seen; seat plates tell who sits there and what he
// has scored; the counters and panels say what they are; elsewhere the text
// says what the human may do now.
#pragma once

// The marker text that asks the popup for a player's bonus tiles instead of
// words (HoldHelpHasTiles is set with it).
inline constexpr char16_t kBonusTilesMarker[] = u"FLOWER";

// Sets View.HoldHelpText (and View.HoldHelpHasTiles) for the point; leaves
// both as they were where nothing applies. Every write is cut to the buffer.
void DescribeTableItemAt(int x, int y);
