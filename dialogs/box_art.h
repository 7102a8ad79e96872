// The look of the program's own boxes (the message box and the claim
// dialog): the button captions and faces, the background with its title
// strip, the title, the tiles of the seat draw, the colours of the text, the
// window a box runs over and where it is placed. The boxes draw through these
// calls only; they stand on the table view's themed dialog art.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/draw.h"
#include "platform/message.h"
#include "platform/window.h"

constexpr size_t kBoxCaptionCap = 18;  // 17 characters and the terminator
constexpr size_t kBoxTitleCap = 256;

struct Font;

// Tahoma -11 of the weight (400 or 700), kept for the whole run.
Font* BoxFont(int weight);

// Sizes of the theme's push buttons and tiles.
int BoxButtonWidth();
int BoxButtonHeight();
int BoxTileWidth();
int BoxTileHeight();

// The caption an owner-drawn button of a box shows (controls 2011-2016, 2023
// and 1000), cut to 17 characters.
void SetBoxButtonCaption(int controlId, std::u16string_view text);
std::u16string_view BoxButtonCaption(int controlId);

// Button faces of width x height; set 1 for the message box, 0 for the
// claim dialog. 1 on success.
int BuildBoxButtonFaces(int width, int height, int set);
void FreeBoxButtonFaces(int set);
// Answers an owner-draw request of a box's button: the pressed face while
// selected, else the normal one (its caption greyed when disabled).
void DrawBoxButton(const OwnerDrawItem& item);

// The background picture for the dialog's client size; its context (null
// when none is built), and its release.
int BuildBoxBackground(WindowHandle dialog);
DrawContext* BoxBackground();
void FreeBoxBackground();
// The title centred at the top of the box.
void DrawBoxTitle(DrawContext* dc, int clientWidth, std::u16string_view text);

// A tile of the tile sheet by cell (column, row) into a context at (x, y),
// its corners showing `background` at the same place (the context itself when
// null), with the turn-over animation when `animation` is 2.
void DrawBoxTile(DrawContext* dc, DrawContext* background, int column, int row, int x, int y, int animation);
// A cell stretched over a rectangle (the cloth of the seat draw).
void StretchBoxCell(DrawContext* dc, int column, int row, const Rect& to);

// The colour of a box's text: on the seat-draw cloth (plate 1) or plain.
ColourRef BoxTextColour(int plate);

// The window the boxes run over: the main window.
WindowHandle BoxOwner();
// Centres the popup over the reference window and keeps it on the screen
// (and above the human's hand row when asked).
void PlaceBox(WindowHandle popup, WindowHandle reference, int keepAboveHand);
