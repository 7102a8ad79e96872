# The English language module's pictures: the splash title (138 x 74, in
# true colour and in the 16 colours of a 4-bit display) and the About
# picture (240 x 268). The areas the program writes text on stay plain:
# the splash caption from y 44 and the About caption and version around
# y 156 and y 193; the logo animation lands at (50, 7) on white.
from PIL import Image, ImageDraw

import tiles
from artlib import font, hline, new, text_centred
from program_art import LOGO_H, LOGO_RED, LOGO_W, final_logo
from theme import ZANQUIL

GOLD = (190, 150, 60)
GREEN = (36, 120, 78)

# The 16 colours of a 4-bit display: the first and last eight entries of the
# loader's built-in palette (the static system colours).
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def _spaced(img, cx, y, text, fnt, colour, spacing):
    widths = [fnt.getlength(ch) for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    x = cx - total / 2
    d = ImageDraw.Draw(img)
    for ch, w in zip(text, widths):
        d.text((x, y), ch, font=fnt, fill=colour)
        x += w + spacing


def splash_title(flat=False):
    red = (128, 0, 0) if flat else LOGO_RED
    gold = (128, 128, 0) if flat else GOLD
    img = new(LOGO_W, LOGO_H, (255, 255, 255))
    text_centred(img, LOGO_W // 2, 17, "Zanquil", font(24, bold=True, serif=True), red)
    _spaced(img, LOGO_W // 2, 32, "MAH JONG", font(8, bold=True), (0, 0, 0) if flat else (60, 40, 30), 3)
    hline(img, 20, LOGO_W - 21, 42, gold)
    # caption area: y 43 to 58 stays white
    for i in range(5):
        cx = LOGO_W // 2 - 24 + 12 * i
        c = red if i % 2 == 0 else (GREEN if not flat else (0, 128, 0))
        for k in range(3):
            hline(img, cx - k, cx + k, 64 + k, c)
            hline(img, cx - k, cx + k, 70 - k, c)
    return img


def _tile(code, look=0):
    style, name = tiles.styles(ZANQUIL)[look]
    sheet = tiles.sheet(style, name)
    order = {"WE": (3, 3), "WS": (4, 3), "WW": (5, 3), "WZ": (6, 3)}
    if code in order:
        c, r = order[code]
    else:
        kind, n = code[0], int(code[1])
        c, r = (n - 1 if kind == "X" else n + 3), 4
    return sheet.crop((16 * c, 20 * r, 16 * c + 16, 20 * r + 20))


def about_picture():
    w, h = 240, 268
    img = new(w, h, (255, 255, 255))
    # a double frame
    d = ImageDraw.Draw(img)
    d.rectangle([2, 2, w - 3, h - 3], outline=GREEN, width=2)
    d.rectangle([6, 6, w - 7, h - 7], outline=GOLD)
    # the logo's resting place stays white, with the finished logo in it
    img.paste(final_logo(), (50, 7))
    # the four winds
    for i, code in enumerate(("WE", "WS", "WW", "WZ")):
        t = _tile(code).resize((32, 40), Image.NEAREST)
        img.paste(t, (w // 2 - 66 + 33 * i, 92))
    hline(img, 40, w - 41, 143, GOLD)
    # caption (y 156) and version (y 193) areas stay plain
    hline(img, 70, w - 71, 180, GOLD)
    # flowers and seasons along the foot
    for i, code in enumerate(("X1", "X2", "X3", "X4", "Y1", "Y2", "Y3", "Y4")):
        img.paste(_tile(code), (w // 2 - 68 + 17 * i, 222))
    return img


def pictures():
    return {73: splash_title(), 74: splash_title(flat=True), 75: about_picture()}
