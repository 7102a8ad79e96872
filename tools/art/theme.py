# The pictures of a table theme: the table, compass, plates, wind discs,
# tile-edge strips, buttons, status strip, dialog art and the points dialog's
# button art, at the sizes and with the pieces where the view expects them.
from PIL import Image, ImageDraw

import tiles
from artlib import (bevel, font, frame, gradient_v, hline, mix, new, px, rect,
                    round_corners, shade, text_centred, vline)

WINDS = "ESWN"


class Theme:
    def __init__(self, **kw):
        self.__dict__.update(kw)


ZANQUIL = Theme(
    name="Zanquil",
    felt=(30, 96, 64), felt_dark=(22, 74, 50), felt_light=(44, 118, 80),
    separator=(156, 138, 84),
    texture1=(24, 80, 54), texture2=(20, 62, 60),
    wood=(96, 62, 36), wood_dark=(52, 32, 18), wood_light=(150, 104, 62),
    edge=(24, 14, 8), brass=(206, 170, 96), cream=(255, 247, 198),
    inset=(30, 20, 12),
    plate=(104, 68, 40), plate_ready=(150, 34, 30), plate_letter=(255, 247, 198),
    plate_ready_letter=(255, 222, 120),
    disc=(244, 234, 206), disc_ring=(150, 104, 62), disc_letter=(60, 34, 18),
    centre_bg=(56, 36, 22),
    paper=(246, 239, 220), paper_dark=(226, 214, 186),
    button=(112, 74, 42), button_light=(166, 118, 72), button_dark=(64, 40, 22),
    disabled=(150, 140, 128),
    tile_body=(36, 120, 78), tile_back=(36, 120, 78), tile_back_body=(236, 226, 200),
    tile_back_inset=(96, 172, 124), tile_body_alt=(40, 80, 150), tile_back_alt=(40, 80, 150),
    close=(150, 34, 30),
)

LACQUER = Theme(
    name="Lacquer",
    felt=(112, 22, 24), felt_dark=(84, 14, 18), felt_light=(140, 36, 34),
    separator=(214, 172, 72),
    texture1=(92, 18, 22), texture2=(52, 20, 32),
    wood=(40, 28, 26), wood_dark=(20, 14, 14), wood_light=(86, 64, 52),
    edge=(8, 4, 4), brass=(226, 186, 84), cream=(255, 236, 170),
    inset=(16, 8, 8),
    plate=(36, 24, 24), plate_ready=(196, 150, 40), plate_letter=(240, 200, 100),
    plate_ready_letter=(40, 16, 10),
    disc=(252, 226, 150), disc_ring=(120, 24, 22), disc_letter=(100, 14, 16),
    centre_bg=(30, 18, 18),
    paper=(62, 34, 30), paper_dark=(44, 24, 22),
    button=(88, 26, 24), button_light=(150, 60, 46), button_dark=(44, 10, 12),
    disabled=(150, 120, 110),
    tile_body=(150, 30, 30), tile_back=(150, 30, 30), tile_back_body=(236, 220, 190),
    tile_back_inset=(226, 186, 84), tile_body_alt=(30, 30, 30), tile_back_alt=(30, 30, 30),
    close=(196, 150, 40),
)


# ---- the table ---------------------------------------------------------------

ROW_TOPS = (0, 61, 122)          # opponent rows, 60 high
SEPARATORS = (60, 121, 182)
HUMAN_MELD_BAND = (183, 217)     # the human's melds lie on texture 1
SEAT_COLUMN_X = 210
STATUS_BOX = (40, 251, 195, 14)
TILES_LEFT_BOX = (5, 251, 28, 12)


def status_strip(t):
    s = new(195, 14, t.inset)
    frame(s, 0, 0, 194, 13, t.edge)
    hline(s, 1, 193, 13, shade(t.wood, 1.1))
    vline(s, 194, 1, 13, shade(t.wood, 1.1))
    hline(s, 1, 193, 1, shade(t.inset, 0.7))
    return s


def table(t):
    img = new(240, 268, t.felt)
    for top in ROW_TOPS:
        # a soft tray behind the hand line
        rect(img, 6, top + 35, 207, top + 59, t.felt_dark)
        hline(img, 6, 207, top + 35, shade(t.felt_dark, 0.85))
        hline(img, 6, 207, top + 59, t.felt_light)
    rect(img, 0, HUMAN_MELD_BAND[0], SEAT_COLUMN_X - 1, HUMAN_MELD_BAND[1], t.texture1)
    rect(img, 6, 219, 207, 246, t.felt_dark)
    hline(img, 6, 207, 218, shade(t.felt_dark, 0.85))
    # the seat column
    rect(img, SEAT_COLUMN_X, 0, 239, 246, t.felt_dark)
    vline(img, SEAT_COLUMN_X, 0, 246, shade(t.felt_dark, 0.7))
    for y in SEPARATORS:
        hline(img, 0, 239, y, t.separator)
    # the bottom band: wood with the tiles-left figure box and the status box
    gradient_v(img, 0, 247, 239, 267, t.wood, t.wood_dark)
    hline(img, 0, 239, 247, t.edge)
    hline(img, 0, 239, 248, t.wood_light)
    x, y, w, h = TILES_LEFT_BOX
    rect(img, x, y, x + w - 1, y + h - 1, t.inset)
    frame(img, x, y, x + w - 1, y + h - 1, t.edge)
    hline(img, x + 1, x + w - 1, y + h - 1, shade(t.wood, 1.1))
    x, y, w, h = STATUS_BOX
    img.paste(status_strip(t), (x, y))
    return img


# ---- seat plates ---------------------------------------------------------------

def plates(t, ready):
    img = new(112, 33, t.felt_dark)
    face = t.plate_ready if ready else t.plate
    letter = t.plate_ready_letter if ready else t.plate_letter
    f = font(17, bold=True)
    for i, ch in enumerate(WINDS):
        x = 28 * i
        rect(img, x + 1, 1, x + 26, 31, t.edge)
        bevel(img, x + 2, 2, x + 25, 30, face, shade(face, 1.35), shade(face, 0.6))
        frame(img, x + 4, 4, x + 23, 28, t.brass if not ready else shade(t.brass, 1.2))
        round_corners(img, x + 1, 1, x + 26, 31, t.felt_dark)
        text_centred(img, x + 14, 16, ch, f, letter, shadow=shade(face, 0.5))
    return img


# ---- wind discs and the compass --------------------------------------------------

def disc_image(t, letter, size, background):
    """A wind disc of the given square size on a background colour."""
    big = 8
    d = Image.new("RGB", (size * big, size * big), background)
    dr = ImageDraw.Draw(d)
    dr.ellipse([0, 0, size * big - 1, size * big - 1], fill=t.disc_ring)
    dr.ellipse([2 * big, 2 * big, (size - 2) * big - 1, (size - 2) * big - 1], fill=t.disc)
    d = d.resize((size, size), Image.LANCZOS)
    # keep the outside crisp so the mask and the picture agree
    m = disc_mask(size)
    out = Image.new("RGB", (size, size), background)
    out.paste(d, (0, 0), m.point(lambda v: 255 - v))
    text_centred(out, size / 2, size / 2, letter, font(15 if size >= 24 else 12, bold=True), t.disc_letter)
    return out


def disc_mask(size):
    """Black (0) where the disc is opaque, white elsewhere."""
    m = Image.new("L", (size, size), 255)
    ImageDraw.Draw(m).ellipse([0, 0, size - 1, size - 1], fill=0)
    return m


def wind_discs(t):
    img = new(108, 28, t.centre_bg)
    for i, ch in enumerate(WINDS):
        img.paste(disc_image(t, ch, 24, t.centre_bg), (27 * i + 2, 2))
    return img


COMPASS_TEXTURE = (30, 155, 25)
COMPASS_CENTRE = (71, 90, 37)
COMPASS_DISCS = {"E": (37, 96), "S": (77, 136), "W": (117, 96), "N": (77, 56)}
EMPTY_PIECE = (46, 158)
PIECES_UPRIGHT = {"live": (24, 43), "boundary": (24, 56), "dead": (24, 69)}
PIECES_LYING = {"live": (34, 46), "boundary": (34, 59), "dead": (34, 71), "last": (34, 76)}


def stack_piece(t, upright, kind):
    """One wall stack seen from above: 8 x 11 on the top and bottom edges,
    11 x 8 on the sides."""
    w, h = (8, 11) if upright else (11, 8)
    p = new(w, h, t.felt)
    face = tiles.styles(t)[0][0].face
    if kind in ("live", "dead", "last"):
        face = shade(face, 0.8)   # one tile left: the lower tile shows
    shadow = shade(t.felt, 0.6)
    if upright:
        rect(p, 0, 0, 6, 7, face)
        rect(p, 0, 8, 6, 9, t.tile_body)
        hline(p, 0, 7, 10, shadow)
        vline(p, 7, 0, 10, shadow)
        if kind == "boundary":
            rect(p, 0, 3, 6, 4, (200, 30, 30))
    else:
        rect(p, 0, 0, 7, 6, face)
        rect(p, 8, 0, 9, 6, t.tile_body)
        vline(p, 10, 0, 7, shadow)
        hline(p, 0, 10, 7, shadow)
        if kind == "boundary":
            rect(p, 3, 0, 4, 6, (200, 30, 30))
    return p


def compass(t):
    img = new(188, 207, t.wood)
    # title strip and wooden frame
    gradient_v(img, 0, 0, 187, 23, t.wood_dark, t.wood)
    frame(img, 0, 0, 187, 206, t.edge)
    hline(img, 1, 186, 24, t.brass)
    # the felt that carries the wall and the table
    rect(img, 6, 26, 181, 200, t.felt)
    frame(img, 5, 25, 182, 201, t.edge)
    frame(img, 4, 24, 183, 202, shade(t.brass, 0.8))
    # the table square (covered by the stretched texture on the panel)
    rect(img, 22, 41, 165, 184, t.felt)
    # the whole wall: 18 stacks per side, 8 pixels apart
    up = stack_piece(t, True, "full")
    lie = stack_piece(t, False, "full")
    for k in range(18):
        img.paste(up, (22 + 8 * k, 29))
        img.paste(up, (22 + 8 * k, 186))
        img.paste(lie, (11, 41 + 8 * k))
        img.paste(lie, (167, 41 + 8 * k))
    # the pieces stamped while the wall is used; they lie inside the table
    # square, which the panel covers with the texture
    for kind, (x, y) in PIECES_UPRIGHT.items():
        img.paste(stack_piece(t, True, kind), (x, y))
    for kind in ("dead", "last", "live", "boundary"):
        x, y = PIECES_LYING[kind]
        img.paste(stack_piece(t, False, kind), (x, y))
    # the texture cell and the empty piece are plain felt already
    cx, cy, cs = COMPASS_CENTRE
    img.paste(centre_piece(t), (cx, cy))
    for ch, (x, y) in COMPASS_DISCS.items():
        img.paste(disc_image(t, ch, 26, t.felt), (x, y))
    return img


def centre_piece(t):
    big = 8
    s = 37
    c = Image.new("RGB", (s * big, s * big), t.felt)
    dr = ImageDraw.Draw(c)
    dr.rounded_rectangle([0, 0, s * big - 1, s * big - 1], radius=7 * big, fill=t.edge)
    dr.rounded_rectangle([big, big, (s - 1) * big - 1, (s - 1) * big - 1], radius=6 * big, fill=t.brass)
    dr.rounded_rectangle([3 * big, 3 * big, (s - 3) * big - 1, (s - 3) * big - 1], radius=4 * big,
                         fill=t.centre_bg)
    c = c.resize((s, s), Image.LANCZOS)
    # the disc area (4..32) must be the plain disc background
    rect(c, 4, 4, 32, 32, t.centre_bg)
    return c


# ---- tile-edge strips ------------------------------------------------------------

def edge_strip(t, marker):
    face = tiles.styles(t)[0][0].face
    s = new(16, 9, t.edge)
    rect(s, 1, 1, 14, 4, face)
    rect(s, 1, 5, 14, 7, t.tile_body)
    hline(s, 1, 14, 1, shade(face, 1.05))
    if marker:
        # a small arrow pointing at the claimed tile below
        for i, (x0, x1) in enumerate(((5, 10), (6, 9), (7, 8))):
            hline(s, x0, x1, 2 + i, (210, 40, 30))
    return s


# ---- buttons -----------------------------------------------------------------------

def button_face(t, w, h, pressed, behind):
    b = new(w, h, t.edge)
    if pressed:
        gradient_v(b, 1, 1, w - 2, h - 2, t.button_dark, t.button)
        hline(b, 1, w - 2, 1, shade(t.button_dark, 0.7))
        vline(b, 1, 1, h - 2, shade(t.button_dark, 0.7))
    else:
        gradient_v(b, 1, 1, w - 2, h - 2, t.button_light, t.button_dark)
        hline(b, 1, w - 2, 1, shade(t.button_light, 1.25))
        vline(b, 1, 1, h - 2, shade(t.button_light, 1.1))
        hline(b, 2, w - 2, h - 2, shade(t.button_dark, 0.8))
        vline(b, w - 2, 2, h - 2, shade(t.button_dark, 0.8))
    round_corners(b, 0, 0, w - 1, h - 1, behind)
    return b


def dialog_button(t, pressed):
    """80 x 26. A face of another size is the picture's top-left part, its
    right six columns and then its bottom six rows laid over the full width;
    so the bottom six rows are alike from end to end: the face's bottom
    outline and, below it, the button's front side."""
    w, h = 80, 26
    b = new(w, h, t.paper)
    face = t.button_dark if pressed else t.button
    rect(b, 0, 0, w - 1, 20, t.edge)
    rect(b, 1, 1, w - 2, 19, face)
    if pressed:
        hline(b, 1, w - 2, 1, shade(face, 0.6))
        vline(b, 1, 1, 19, shade(face, 0.6))
    else:
        hline(b, 1, w - 2, 1, t.button_light)
        vline(b, 1, 1, 19, t.button_light)
        hline(b, 2, w - 3, 2, mix(t.button, t.button_light, 0.5))
        vline(b, w - 2, 2, 19, t.button_dark)
    round_corners(b, 0, 0, w - 1, 20, t.paper)
    # the front side, rows 20 to 25: alike in every column
    hline(b, 0, w - 1, 20, t.edge)
    side = shade(t.button_dark, 0.8) if not pressed else shade(t.button_dark, 0.65)
    rect(b, 0, 21, w - 1, 24, side)
    hline(b, 0, w - 1, 21, shade(side, 1.25))
    hline(b, 0, w - 1, 25, t.edge)
    return b


def arrow(img, cx, cy, direction, colour, size=4):
    """A filled triangle pointing "up", "down", "left" or "right" with its
    centre near (cx, cy)."""
    for i in range(size):
        if direction == "up":
            hline(img, cx - i, cx + i, cy - size // 2 + i, colour)
        elif direction == "down":
            hline(img, cx - i, cx + i, cy + size // 2 - i, colour)
        elif direction == "left":
            vline(img, cx - size // 2 + i, cy - i, cy + i, colour)
        else:
            vline(img, cx + size // 2 - i, cy - i, cy + i, colour)


def arrows_strip(t):
    img = new(84, 20, t.paper)
    for k, (direction, state) in enumerate((("up", "n"), ("down", "n"), ("up", "p"), ("down", "p"),
                                            ("up", "d"), ("down", "d"))):
        cell = button_face(t, 14, 20, state == "p", t.paper)
        if state == "d":
            cell = new(14, 20, t.edge)
            rect(cell, 1, 1, 12, 18, mix(t.button, t.paper, 0.55))
            round_corners(cell, 0, 0, 13, 19, t.paper)
        colour = t.disabled if state == "d" else t.cream
        o = 1 if state == "p" else 0
        arrow(cell, 6 + o, 9 + o, direction, colour, 5)
        img.paste(cell, (14 * k, 0))
    return img


NAV_GLYPHS = ("first", "previous", "next", "last")


def nav_glyph(img, x, y, kind, colour):
    """A navigation glyph in the 17 x 16 cell at (x, y)."""
    cx, cy = x + 8, y + 7
    if kind == "first":
        vline(img, cx - 4, cy - 3, cy + 3, colour)
        arrow(img, cx, cy, "left", colour, 4)
    elif kind == "previous":
        arrow(img, cx, cy, "left", colour, 5)
    elif kind == "next":
        arrow(img, cx, cy, "right", colour, 5)
    else:
        arrow(img, cx, cy, "right", colour, 4)
        vline(img, cx + 4, cy - 3, cy + 3, colour)


def points_bar(t, state):
    """The points dialog's button-bar picture, 80 x 26: normal, disabled or
    pressed. Its four navigation cells lie at (6 + 17k, 5), 17 x 16."""
    img = new(80, 26, t.wood)
    gradient_v(img, 0, 0, 79, 25, t.wood, t.wood_dark)
    hline(img, 0, 79, 0, t.edge)
    hline(img, 0, 79, 1, t.wood_light)
    vline(img, 0, 1, 25, shade(t.wood_dark, 0.8))
    vline(img, 79, 1, 25, shade(t.wood_dark, 0.8))
    behind = None
    for k, kind in enumerate(NAV_GLYPHS):
        x, y = 6 + 17 * k, 5
        behind = img.getpixel((x, y))
        if state == "disabled":
            cell = new(17, 16, t.edge)
            rect(cell, 1, 1, 15, 14, mix(t.button_dark, t.wood_dark, 0.5))
            round_corners(cell, 0, 0, 16, 15, behind)
            colour = shade(t.disabled, 0.8)
            o = 0
        else:
            cell = button_face(t, 17, 16, state == "pressed", behind)
            colour = t.cream
            o = 1 if state == "pressed" else 0
        nav_glyph(cell, o, o, kind, colour)
        img.paste(cell, (x, y))
    return img


def dialog_art(t):
    """251 x 297: a 24-row title strip, a header band (rows 24 to 44, only
    used for whole-picture backgrounds), the body, and a five-pixel frame on
    the left, right and bottom."""
    w, h = 251, 297
    img = new(w, h, t.paper)
    gradient_v(img, 0, 0, w - 1, 23, t.wood, t.wood_dark)
    hline(img, 0, w - 1, 0, t.wood_light)
    hline(img, 0, w - 1, 23, t.brass)
    # header band: a soft fade from the strip into the paper
    gradient_v(img, 5, 24, w - 6, 44, t.paper_dark, t.paper)
    # the frame
    for x0, x1 in ((0, 4), (w - 5, w - 1)):
        rect(img, x0, 24, x1, h - 1, t.wood)
    rect(img, 0, h - 5, w - 1, h - 1, t.wood)
    vline(img, 0, 24, h - 1, t.edge)
    vline(img, w - 1, 24, h - 1, t.edge)
    hline(img, 0, w - 1, h - 1, t.edge)
    vline(img, 4, 24, h - 5, t.brass)
    vline(img, w - 5, 24, h - 5, t.brass)
    hline(img, 4, w - 5, h - 5, t.brass)
    vline(img, 2, 24, h - 3, t.wood_light)
    vline(img, w - 3, 24, h - 3, t.wood_dark)
    hline(img, 2, w - 3, h - 3, t.wood_dark)
    return img


def close_button(t, pressed):
    b = new(16, 16, t.edge)
    face = shade(t.close, 0.7) if pressed else t.close
    bevel(b, 1, 1, 14, 14, face, shade(face, 1.4), shade(face, 0.55), pressed=pressed)
    o = 1 if pressed else 0
    for i in range(7):
        for (x, y) in ((4 + i + o, 4 + i + o), (10 - i + o, 4 + i + o)):
            px(b, x, y, t.cream)
            px(b, x + 1, y, t.cream)
    return b


def theme_picture(t, sheet, plates_img):
    """The theme's picture on the preferences' theme page, 133 x 100: a
    corner of its table with a few tiles."""
    img = new(133, 100, t.felt)
    for y in (29, 62):
        hline(img, 0, 132, y, t.separator)
    rect(img, 104, 0, 132, 86, t.felt_dark)
    vline(img, 104, 0, 86, shade(t.felt_dark, 0.7))
    back = sheet.crop((112, 60, 128, 80))
    for i in range(6):
        img.paste(back, (6 + 16 * i, 5))
    for i, (c, r) in enumerate(((0, 0), (4, 1), (8, 2), (1, 3), (0, 3), (3, 3))):
        img.paste(sheet.crop((16 * c, 20 * r, 16 * c + 16, 20 * r + 20)), (6 + 16 * i, 37))
    rect(img, 0, 66, 103, 86, t.texture1)
    for i, (c, r) in enumerate(((4, 2), (4, 2), (4, 2))):
        img.paste(sheet.crop((16 * c, 20 * r, 16 * c + 16, 20 * r + 20)), (6 + 16 * i, 66))
    img.paste(plates_img.crop((0, 0, 28, 33)), (105, 30))
    gradient_v(img, 0, 87, 132, 99, t.wood, t.wood_dark)
    hline(img, 0, 132, 87, t.edge)
    img.paste(button_face(t, 50, 10, False, t.wood_dark), (70, 89))
    return img


def pictures(t):
    """Every PNG of the theme by id, and the compass close-button bitmaps."""
    pngs = {}
    for (style, look), pid in zip(tiles.styles(t), tiles.TILE_SET_IDS):
        pngs[pid] = tiles.sheet(style, look)
    pngs[105] = table(t)
    pngs[107] = compass(t)
    pngs[114] = dialog_art(t)
    pngs[115] = edge_strip(t, False)
    pngs[116] = edge_strip(t, True)
    behind = t.wood_dark
    pngs[117] = button_face(t, 64, 16, False, behind)
    pngs[121] = button_face(t, 64, 16, True, behind)
    pngs[122] = dialog_button(t, False)
    pngs[123] = dialog_button(t, True)
    pngs[125] = plates(t, False)
    pngs[148] = plates(t, True)
    pngs[126] = wind_discs(t)
    pngs[150] = status_strip(t)
    pngs[15] = points_bar(t, "normal")
    pngs[16] = points_bar(t, "disabled")
    pngs[17] = points_bar(t, "pressed")
    pngs[127] = button_face(t, 17, 16, False, t.wood)
    pngs[129] = button_face(t, 17, 16, True, t.wood)
    pngs[173] = arrows_strip(t)
    bitmaps = {47: close_button(t, False), 48: close_button(t, True),
               128: theme_picture(t, pngs[1], pngs[125])}
    return pngs, bitmaps


# Sizes every picture must have (the view relies on them).
SIZES = {
    1: (144, 100), 111: (144, 100), 147: (144, 100), 105: (240, 268), 107: (188, 207),
    114: (251, 297), 115: (16, 9), 116: (16, 9), 117: (64, 16), 121: (64, 16),
    122: (80, 26), 123: (80, 26), 125: (112, 33), 148: (112, 33), 126: (108, 28),
    150: (195, 14), 15: (80, 26), 16: (80, 26), 17: (80, 26), 127: (17, 16), 129: (17, 16),
    173: (84, 20),
}
