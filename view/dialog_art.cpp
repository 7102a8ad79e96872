// Themed dialog art: fonts, faces, backgrounds, titles, captions and popup
// placement.
#include "view/dialog_art.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "view/dc_slots.h"
#include "view/view_state.h"

namespace {

// Draws the themed parts of dialogs by copying strips out of the pictures held in DcSlots and
// writing text over them. Button faces and the dialog background are first cut to size into slots
// of their own, and the drawing functions then copy from those slots, so building must come before
// drawing. The button functions pick a slot and a state and leave the work to DrawDialogButtonFace
// or DrawSmallFace. Sizes, captions and the layout variant come from the shared View. Fonts come
// from ViewFont, and each drawing function selects the previous font back when it is done.
struct CachedFont {
  int Height, Weight, Escapement;
  Font* Handle;
};
std::array<CachedFont, 8> Fonts{};
// Number of entries of Fonts in use, filled from the front; the search in ViewFont stops here.
int FontCount = 0;

void Copy(DrawContext* dst, int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  // Empty or negative sizes are dropped here, so callers may subtract borders freely: a background
  // 20 high asks for a body of 20 - 24 = -4 rows and gets none. A slot without a context draws
  // nothing.
  if (dst && src && w > 0 && h > 0) BlockTransfer(dst, x, y, w, h, src, sx, sy, RopSourceCopy);
}

Rect ClientOf(WindowHandle w) { return GetClientRect(w); }

std::u16string_view BoundedView(const char16_t* text, size_t capacity) {
  // The view points into the caller's buffer, so it has to be taken again after the text is
  // rewritten.
  return std::u16string_view(text, TextLength(text, capacity));
}

int FaceSlot(int controlId, int pressed) {
  const bool first = controlId == 2023 || controlId == 1000;
  // The pressed face follows the normal one: control 2023 pressed gives 45 + 1 = 46, control 2011
  // at rest gives 47.
  return (first ? 45 : 47) + (pressed ? 1 : 0);
}

void DrawSmallFace(DrawContext* dc, int faceSlot, int controlId, int disabled, int pressed, std::u16string_view text) {
  Copy(dc, 0, 0, View.Layout.ChoiceButtonWidth, View.Layout.ChoiceButtonHeight, DcSlots[faceSlot].Context, 0, 0);
  (void)controlId;
  Font* old = SelectFont(dc, ViewFont(-10, 400));
  // Pressed wins over disabled, so a pressed face has the normal text colour whatever `disabled`
  // says.
  const ColourRef colour = ThemeColour(pressed || !disabled ? ButtonTextColour : DisabledButtonTextColour);
  DrawCentredCaption(dc, Rect{0, 0, View.Layout.ChoiceButtonWidth, View.Layout.ChoiceButtonHeight}, text, colour,
                     pressed);
  SelectFont(dc, old);
}

std::u16string_view LetterOf(int controlId) {
  // The ids do not follow the order of the letters. Any other id gives an empty text, and the face
  // is drawn bare.
  switch (controlId) {
    case 2312: return u"A";
    case 2306: return u"B";
    case 2307: return u"C";
    default: return u"";
  }
}

}  // namespace

Font* ViewFont(int height, int weight, int escapement) {
  // Fonts are shared between callers by their three values, so a caller must select the font out
  // again and must not delete it.
  for (int i = 0; i < FontCount; ++i)
    if (Fonts[i].Height == height && Fonts[i].Weight == weight && Fonts[i].Escapement == escapement)
      return Fonts[i].Handle;
  FontSpec spec;
  spec.Height = height;
  spec.Weight = weight;
  spec.Escapement = escapement;
  Font* font = CreateFont(spec);
  // A failed creation is not stored, so the next call with the same values tries again.
  if (font && FontCount < static_cast<int>(Fonts.size())) Fonts[FontCount++] = CachedFont{height, weight, escapement, font};
  return font;
}

int ButtonCaptionIndex(int controlId) {
  // Control 2306 gives 3 + 5 = 8, for example. The fallback 0 is also a real caption index, so an
  // unknown id shows the first caption rather than none.
  if (controlId >= 2301 && controlId <= 2307) return 3 + controlId - 2301;
  if (controlId >= 2011 && controlId <= 2016) return 10 + controlId - 2011;
  if (controlId == 2023) return 16;
  if (controlId == 1000) return 17;
  return 0;
}

void SetButtonCaption(int index, std::u16string_view text) {
  if (index < 0 || index >= kButtonCaptionCount) return;
  TextCopy(View.ButtonCaptions[index], text);
}

int TextWidth(const DrawContext* dc, std::u16string_view text) {
  if (!dc) return 0;
  return MeasureText(dc, text).Width;
}

void DrawTextAt(DrawContext* dc, int x, int y, std::u16string_view text) {
  if (!dc) return;
  TextExtent e = MeasureText(dc, text);
  // The rectangle has exactly the measured size, which puts the text's top left corner at (x, y).
  Rect r{x, y, x + e.Width, y + e.Height};
  DrawTextInRect(dc, text, &r, TextLeft | TextTop | TextSingleLine | TextNoPrefix | TextNoClip);
}

void DrawCentredCaption(DrawContext* dc, const Rect& r, std::u16string_view text, ColourRef colour, int pressed) {
  if (!dc) return;
  Rect box = r;
  // The whole box moves, not just its left and top edges, so the text keeps its centring and
  // shifts by one full pixel.
  if (pressed) box = Rect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  SetTextColour(dc, colour);
  SetBackMode(dc, BackTransparent);
  DrawTextInRect(dc, text, &box, TextCentre | TextVCentre | TextSingleLine | TextNoPrefix);
}

// --- faces ---------------------------------------------------------------------------

int BuildDialogButtonFaces(int width, int height, int set) {
  const int first = set ? 45 : 47;
  const int bw = View.Layout.DialogButtonWidth, bh = View.Layout.DialogButtonHeight;
  if (width < 1 || height < 1) return 0;
  for (int k = 0; k < 2; ++k) {
    const int slot = first + k;
    // The contexts must have been created before. A failure at the second face leaves the first
    // one built.
    if (!DcSlots[slot].Context) return 0;
    // The slot takes over the surface and releases its old one, so a rebuild at another size needs
    // no free in between.
    if (!SetSlotBitmap(slot, CreateSurface(width, height, SurfaceColour))) return 0;
    DrawContext* dc = DcSlots[slot].Context;
    DrawContext* source = DcSlots[k == 0 ? 10 : 11].Context;
    Copy(dc, 0, 0, width, height, source, 0, 0);
    // The first copy brings the left and top borders; the right and bottom ones are laid over it
    // from the far edges of the picture. With bw 80 and width 60, columns 54 to 59 come from
    // picture columns 74 to 79.
    Copy(dc, width - 6, 0, 6, height, source, bw - 6, 0);
    Copy(dc, 0, height - 6, width, 6, source, 0, bh - 6);
    // The corner of the right edge and the bottom edge.
    Copy(dc, width - 6, height - 6, 6, 6, source, bw - 6, bh - 6);
  }
  return 1;
}

void FreeDialogButtonFaces(int set) {
  const int first = set ? 45 : 47;
  // Only the bitmaps go; the contexts stay for the next build.
  ReleaseSlotBitmap(first);
  ReleaseSlotBitmap(first + 1);
}

namespace {

void DrawDialogButtonFace(WindowHandle control, int controlId, int pressed) {
  DrawContext* dc = GetWindowContext(control);
  if (!dc) return;
  const Rect r = ClientOf(control);
  // Copied without scaling, so the faces should have been built at this control's client size.
  Copy(dc, 0, 0, RectWidth(r), r.Bottom - r.Top, DcSlots[FaceSlot(controlId, pressed)].Context, 0, 0);
  Font* old = SelectFont(dc, ViewFont(-11, 400));
  const bool enabled = pressed || IsWindowEnabled(control);
  const ColourRef colour = ThemeColour(enabled ? ButtonTextColour : DisabledButtonTextColour);
  // The last argument is 0 for a pressed button too: here the caption stays in place and only the
  // face changes, unlike in DrawSmallFace.
  DrawCentredCaption(dc, r, TextView(View.ButtonCaptions[ButtonCaptionIndex(controlId)]), colour, 0);
  SelectFont(dc, old);
  ReleaseWindowContext(control, dc);
}

}  // namespace

void DrawDialogButton(WindowHandle control, int controlId) { DrawDialogButtonFace(control, controlId, 0); }
void DrawDialogButtonPressed(WindowHandle control, int controlId) { DrawDialogButtonFace(control, controlId, 1); }

void DrawChoiceButton(DrawContext* dc, int controlId, int disabled) {
  if (!dc) return;
  // Control 2301 shows a piece of a picture instead of a caption: slot 55, 56 when disabled, 57
  // when pressed.
  if (controlId == 2301) {
    Copy(dc, 0, 0, View.Layout.ChoiceButtonWidth, View.Layout.ChoiceButtonHeight,
         DcSlots[disabled ? 56 : 55].Context, 23, 5);
    return;
  }
  DrawSmallFace(dc, 41, controlId, disabled, 0, TextView(View.ButtonCaptions[ButtonCaptionIndex(controlId)]));
}

void DrawChoiceButtonPressed(DrawContext* dc, int controlId) {
  if (!dc) return;
  if (controlId == 2301) {
    Copy(dc, 0, 0, View.Layout.ChoiceButtonWidth, View.Layout.ChoiceButtonHeight, DcSlots[57].Context, 23, 5);
    return;
  }
  DrawSmallFace(dc, 42, controlId, 0, 1, TextView(View.ButtonCaptions[ButtonCaptionIndex(controlId)]));
}

void DrawLetterButton(DrawContext* dc, int controlId, int disabled) {
  // Letter buttons share faces 41 and 42 with the choice buttons; only the text differs.
  if (dc) DrawSmallFace(dc, 41, controlId, disabled, 0, LetterOf(controlId));
}

void DrawLetterButtonPressed(DrawContext* dc, int controlId) {
  if (dc) DrawSmallFace(dc, 42, controlId, 0, 1, LetterOf(controlId));
}

// --- background and title --------------------------------------------------------------

int BuildDialogBackground(WindowHandle dialog, int whole) {
  if (!DcSlots[DialogBackground].Context) return 0;
  const Rect client = ClientOf(dialog);
  const bool variant = View.LayoutVariant != 0;
  // The lower bound 1 keeps an empty client area from asking for an empty surface. A client 600
  // wide gets 413, or 517 with the variant.
  const int w = std::clamp(RectWidth(client), 1, variant ? 517 : 413);
  const int h = std::clamp(client.Bottom - client.Top, 1, variant ? 367 : 347);
  Surface* bitmap = CreateSurface(w, h, SurfaceColour);
  if (!bitmap) return 0;
  // If the art slot has no context the copies below do nothing, and the background stays white.
  FillSurface(bitmap, kPixelWhite);
  if (!SetSlotBitmap(DialogBackground, bitmap)) return 0;
  DrawContext* dc = DcSlots[DialogBackground].Context;
  DrawContext* art = DcSlots[DialogArt].Context;
  const int aw = View.Layout.DialogArtWidth, ah = View.Layout.DialogArtHeight;
  if (whole) {
    Copy(dc, 0, 0, w, h, art, 5, 24);
    return 1;
  }
  // Centres the cut in the art: aw 413 and w 313 give 50. A dialog wider than the art starts at 0.
  const int ox = std::max((aw - w) / 2, 0);
  Copy(dc, 0, 0, w, 24, art, ox, 0);
  // The body continues at art row 45, so rows 24 to 44 of the art are left out.
  Copy(dc, 0, 24, w, h - 24, art, ox, 45);
  // The centred cut misses the art's side borders, so they are copied over it afterwards. The
  // bottom strip then covers the lower ends of the sides, and the two corners must come last.
  const int left = variant ? 6 : 5;
  Copy(dc, 0, 0, left, 24, art, 0, 0);
  Copy(dc, 0, 24, left, h - 24, art, 0, 45);
  Copy(dc, w - 5, 0, 5, 24, art, aw - 5, 0);
  Copy(dc, w - 5, 24, 5, h - 24, art, aw - 5, 45);
  Copy(dc, 0, h - 5, w, 5, art, ox, ah - 5);
  Copy(dc, 0, h - 5, left, 5, art, 0, ah - 5);
  Copy(dc, w - 5, h - 5, 5, 5, art, aw - 5, ah - 5);
  return 1;
}

void FreeDialogBackground() { ReleaseSlotBitmap(DialogBackground); }

void DrawWindowTitleInto(DrawContext* dc, int clientWidth, char16_t* text, size_t capacity, int atLeft) {
  if (!dc || !text || capacity == 0) return;
  Font* old = SelectFont(dc, ViewFont(-11, 700));
  SetTextColour(dc, ThemeColour(TitleTextColour));
  SetBackMode(dc, BackTransparent);
  if (atLeft) {
    // A copy is needed because the loop overwrites `text`; every attempt is cut from the full
    // title, not from one that already ends in dots.
    const std::u16string original(BoundedView(text, capacity));
    // Starting at 3 makes room for the dots, so the text never grows: "Settings" becomes
    // "Setti...", then "Sett...".
    size_t cut = 3;
    // The second condition keeps size - cut from wrapping below zero; the shortest result is "..."
    // alone.
    while (TextWidth(dc, BoundedView(text, capacity)) > 230 && cut <= original.size()) {
      std::u16string shortened = original.substr(0, original.size() - cut) + u"...";
      TextCopy(text, capacity, shortened);
      ++cut;
    }
    DrawTextAt(dc, 8, 5, BoundedView(text, capacity));
  } else {
    const std::u16string_view t = BoundedView(text, capacity);
    const int w = TextWidth(dc, t);
    DrawTextAt(dc, (clientWidth - w) / 2, static_cast<int>(6 * View.Layout.LayoutScale), t);
  }
  SelectFont(dc, old);
}

void DrawWindowTitle(WindowHandle window, char16_t* text, size_t capacity, int atLeft) {
  DrawContext* dc = GetWindowContext(window);
  if (!dc) return;
  DrawWindowTitleInto(dc, RectWidth(ClientOf(window)), text, capacity, atLeft);
  ReleaseWindowContext(window, dc);
}

// --- popups ------------------------------------------------------------------------------

void PlacePopupWindow(WindowHandle popup, WindowHandle reference, int keepAboveHand) {
  if (!IsWindowAlive(popup)) return;
  const Rect p = GetWindowScreenRect(popup);
  const int pw = RectWidth(p), ph = p.Bottom - p.Top;
  // Without a live reference window the popup is centred on the screen.
  Rect ref = IsWindowAlive(reference) ? GetWindowScreenRect(reference) : Rect{0, 0, kScreenWidth, kScreenHeight};
  if (keepAboveHand) ref.Bottom -= 26;
  int x = ref.Left + (RectWidth(ref) - pw) / 2;
  int y = ref.Top + (ref.Bottom - ref.Top - ph) / 2;
  // The inner max keeps the upper bound at 0 or more, as std::clamp requires; a popup wider than
  // the screen starts at 0.
  x = std::clamp(x, 0, std::max(kScreenWidth - pw, 0));
  // With ref.Top 20, HandRowY 200 and ph 100 the bottom may reach 215 at most, so y becomes 115.
  if (keepAboveHand && y + ph > ref.Top + View.Layout.HandRowY - 5) y = ref.Top + View.Layout.HandRowY - 5 - ph;
  // Done after the hand limit, so staying on the screen wins when a tall popup cannot do both.
  y = std::clamp(y, 0, std::max(kScreenHeight - ph, 0));
  // A child popup is placed in its parent's client coordinates.
  WindowHandle parent = GetParentWindow(popup);
  if (parent != kNoWindow) {
    // Converted last, because the limits above are in screen coordinates.
    Point origin = ClientToScreen(parent, Point{0, 0});
    x -= origin.X;
    y -= origin.Y;
  }
  MoveWindowRecord(popup, x, y, pw, ph, true);
}
