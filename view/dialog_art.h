// The themed drawing the dialogs share: the view's fonts, push-button faces
// cut from the theme's button pictures, the small choice and letter buttons,
// the dialog background cut from the theme's dialog picture, window titles,
// text helpers, the button captions, and the placing of popups.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/draw.h"
#include "platform/window.h"

struct Font;

// Tahoma at a height (-11, -10), weight (400, 700) and escapement (0, 900);
// kept for the whole run.
Font* ViewFont(int height, int weight, int escapement = 0);

// --- button captions -----------------------------------------------------------------
// Index into View.ButtonCaptions: 0-2 the action buttons, 3-9 controls
// 2301-2307, 10-15 controls 2011-2016, 16 control 2023, 17 control 1000;
// any other id gives 0.
int ButtonCaptionIndex(int controlId);
// Sets a caption, cut to 17 characters.
void SetButtonCaption(int index, std::u16string_view text);

// --- push-button faces and dialog buttons ----------------------------------------------
// set 1: slots 45 and 46 (controls 2023 and 1000); set 0: slots 47 and 48.
int BuildDialogButtonFaces(int width, int height, int set);
void FreeDialogButtonFaces(int set);
void DrawDialogButton(WindowHandle control, int controlId);
void DrawDialogButtonPressed(WindowHandle control, int controlId);
void DrawChoiceButton(DrawContext* dc, int controlId, int disabled);
void DrawChoiceButtonPressed(DrawContext* dc, int controlId);
void DrawLetterButton(DrawContext* dc, int controlId, int disabled);
void DrawLetterButtonPressed(DrawContext* dc, int controlId);

// --- backgrounds and titles ------------------------------------------------------------
// DialogBackground (slot 54) for the dialog's client size (at most 413 x 347,
// 517 x 367 with another layout variant); whole 1 takes the picture inside
// its frame, whole 0 the picture with its title strip and frame.
int BuildDialogBackground(WindowHandle dialog, int whole);
void FreeDialogBackground();
// The title in Tahoma -11 bold, TitleTextColour. At left: cut with "..." to
// 230 pixels (the caller's text is shortened too) and drawn at (8, 5);
// otherwise centred at y 6.
void DrawWindowTitle(WindowHandle window, char16_t* text, size_t capacity, int atLeft);
void DrawWindowTitleInto(DrawContext* dc, int clientWidth, char16_t* text, size_t capacity, int atLeft);
int TextWidth(const DrawContext* dc, std::u16string_view text);
void DrawTextAt(DrawContext* dc, int x, int y, std::u16string_view text);
// Draws the text centred in the rectangle, one pixel right and down when
// pressed.
void DrawCentredCaption(DrawContext* dc, const Rect& r, std::u16string_view text, ColourRef colour, int pressed);

// --- popups ------------------------------------------------------------------------------
// Centres the popup over the reference window (taken 26 pixels shorter when
// keeping above the hand), keeps it on the screen and, when asked, above the
// human's hand row.
void PlacePopupWindow(WindowHandle popup, WindowHandle reference, int keepAboveHand);
