# The tile sheets: 144 x 100 pictures of 9 x 5 cells of 16 x 20.
#
# Rows: bamboo 1-9; characters 1-9; dots 1-9; green, red and white dragon,
# east, south, west and north wind, the tile back and texture 1; flowers 1-4,
# seasons 1-4 and texture 2. Three looks share the layout: "classic" (pips
# and sticks), "numbers" (a large rank figure over a suit emblem) and
# "contrast" (faces coloured by suit with black figures).
from artlib import (LARGE, MEDIUM, SMALL, blit_glyph, blit_pattern, glyph_size,
                    hline, mix, new, px, rect, shade, vline)

W, H = 16, 20

# Suit emblems and honour pictures as pixel patterns.
WAN = [  # a stylised "ten thousand" character for the characters suit
    "..#....#..",
    "##########",
    "..#....#..",
    ".########.",
    ".#..##..#.",
    ".########.",
    "#...##...#",
    "#.######.#",
]
CENTRE = [  # red dragon: the "middle" character
    ".....#.....",
    ".....#.....",
    "###########",
    "#....#....#",
    "#....#....#",
    "#....#....#",
    "###########",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    ".....#.....",
]
PROSPER = [  # green dragon: a stylised "prosperity" character
    ".##.#.#.##.",
    "..###.###..",
    ".#.#...#.#.",
    "###########",
    "..#.....#..",
    ".####.####.",
    "....#.#..#.",
    ".####..##..",
    ".#....#..#.",
    ".####.#..#.",
    "....###..##",
]
FLOWER = [
    ".#.#.",
    "##o##",
    ".ooo.",
    "##o##",
    ".#.#.",
]
FLOWER_BIG = [
    "..##.##..",
    ".####.##.",
    "###oo####",
    ".##ooo##.",
    "###oo####",
    ".##.####.",
    "..##.##..",
    "....g....",
    "...gg....",
]
SEASON = {
    1: [  # spring: a sprout
        "....gg...",
        "...gggg..",
        "gg..gg...",
        "gggggg...",
        ".gg.g....",
        "....g....",
        "....g....",
        "...bbb...",
        "..bbbbb..",
    ],
    2: [  # summer: the sun
        "o...o...o",
        ".o..o..o.",
        "...ooo...",
        "..ooooo..",
        "ooooooooo",
        "..ooooo..",
        "...ooo...",
        ".o..o..o.",
        "o...o...o",
    ],
    3: [  # autumn: a leaf
        "......oo.",
        "....oooo.",
        "..ooooo#.",
        ".oooo#oo.",
        ".ooo#ooo.",
        ".oo#ooo..",
        ".o#ooo...",
        ".#.......",
        "#........",
    ],
    4: [  # winter: a snowflake
        "....b....",
        ".b..b..b.",
        "..b.b.b..",
        "...bbb...",
        "bbbbbbbbb",
        "...bbb...",
        "..b.b.b..",
        ".b..b..b.",
        "....b....",
    ],
}
STICK = [  # a bamboo stick, 2 wide
    "##",
    "##",
    "lh",
    "##",
    "##",
]


class TileStyle:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def face_base(style):
    """A blank tile: outline, face and the tile's thickness at the bottom."""
    t = new(W, H, style.outline)
    rect(t, 1, 1, 14, 18, style.face)
    rect(t, 1, 17, 14, 18, style.body)
    hline(t, 1, 14, 16, style.face_shadow)
    hline(t, 1, 14, 1, style.face_light)
    vline(t, 1, 1, 15, style.face_light)
    return t


def back_tile(style):
    t = new(W, H, style.outline)
    rect(t, 1, 1, 14, 18, style.back)
    rect(t, 1, 17, 14, 18, style.back_body)
    hline(t, 1, 14, 16, shade(style.back, 0.75))
    hline(t, 1, 14, 1, shade(style.back, 1.25))
    vline(t, 1, 1, 15, shade(style.back, 1.25))
    # an inset border and a small central emblem
    rect(t, 3, 3, 12, 14, style.back_inset)
    rect(t, 4, 4, 11, 13, style.back)
    blit_pattern(t, 5, 6, [".##.", "####", "####", ".##."], {"#": style.back_inset})
    return t


def texture(colour):
    return new(W, H, colour)


# ---- classic ---------------------------------------------------------------

def pip(t, x, y, size, colour, ring=None, face=None):
    """A round dot with its top-left corner at (x, y)."""
    soft = mix(colour, face or (250, 244, 226), 0.55)
    if size == 3:
        blit_pattern(t, x, y, ["s#s", "###", "s#s"], {"#": colour, "s": soft})
    elif size == 4:
        blit_pattern(t, x, y, ["s##s", "####", "####", "s##s"], {"#": colour, "s": soft})
    elif size == 5:
        blit_pattern(t, x, y, [".###.", "#####", "##o##", "#####", ".###."],
                     {"#": colour, "o": ring or colour})
    else:
        blit_pattern(t, x, y, [".####.", "######", "##oo##", "##oo##", "######", ".####."],
                     {"#": colour, "o": ring or colour})


def classic_dots(t, n, s):
    b, r, g = s.dot_blue, s.dot_red, s.dot_green
    if n == 1:
        blit_pattern(t, 2, 2, [
            "...####...",
            ".########.",
            ".##oooo##.",
            "##oo##oo##",
            "##o#rr#o##",
            "##o#rr#o##",
            "##oo##oo##",
            ".##oooo##.",
            ".########.",
            "...####...",
        ], {"#": b, "o": g, "r": r})
        # centre it: the pattern is 10 wide in a 14-wide face
        return
    if n == 2:
        pip(t, 5, 2, 6, g, s.face)
        pip(t, 5, 9, 6, b, s.face)
    elif n == 3:
        pip(t, 2, 2, 4, b)
        pip(t, 6, 6, 4, r)
        pip(t, 10, 10, 4, g)
    elif n == 4:
        for (x, y, c) in ((2, 2, b), (9, 2, g), (2, 9, g), (9, 9, b)):
            pip(t, x, y, 5, c, s.face)
    elif n == 5:
        for (x, y, c) in ((2, 2, b), (10, 2, g), (2, 10, g), (10, 10, b)):
            pip(t, x, y, 4, c)
        pip(t, 6, 6, 4, r)
    elif n == 6:
        for j in range(3):
            for i in range(2):
                pip(t, 3 + 6 * i, 2 + 5 * j, 4, g if j == 0 else r)
    elif n == 7:
        for k in range(3):
            pip(t, 2 + 4 * k, 1 + 2 * k, 3, g)
        for j in range(2):
            for i in range(2):
                pip(t, 3 + 6 * i, 7 + 4 * j, 4, r)
    elif n in (8, 9):
        # a three-by-three grid; eight leaves the centre free
        for j in range(3):
            for i in range(3):
                if n == 8 and i == 1 and j == 1:
                    continue
                colour = b if n == 8 else (b, r, g)[j]
                pip(t, 2 + 5 * i, 2 + 5 * j, 3, colour)


def stick(t, x, y, colour, node, height=5):
    for j in range(height):
        c = node if j == height // 2 else colour
        px(t, x, y + j, c)
        px(t, x + 1, y + j, shade(c, 0.8))


def classic_bamboo(t, n, s):
    g, r, b = s.bam_green, s.bam_red, s.bam_blue
    node = s.bam_node
    if n == 1:
        # a bird standing on a stalk
        blit_pattern(t, 2, 2, [
            "....rr....",
            "...rrrr...",
            "..ggrrg#..",
            ".gggggg...",
            "ggbggggg..",
            "gbbbgggg..",
            ".bbbbggg..",
            "..bbbgg...",
            "....rr....",
            "...r..r...",
            "..rr..rr..",
        ], {"g": g, "r": r, "b": b, "#": s.outline})
        return
    rows = {
        2: [(7, 2), (7, 9)],
        3: [(7, 2), (4, 9), (10, 9)],
        4: [(4, 2), (10, 2), (4, 9), (10, 9)],
        5: [(3, 2), (11, 2), (7, 6), (3, 10), (11, 10)],
        6: [(3, 2), (7, 2), (11, 2), (3, 9), (7, 9), (11, 9)],
        7: [(7, 1), (3, 6), (7, 6), (11, 6), (3, 11), (7, 11), (11, 11)],
        8: [(2, 2), (5, 2), (9, 2), (12, 2), (2, 9), (5, 9), (9, 9), (12, 9)],
        9: [(3, 1), (7, 1), (11, 1), (3, 6), (7, 6), (11, 6), (3, 11), (7, 11), (11, 11)],
    }[n]
    height = 5 if n in (7, 9) else 6
    for k, (x, y) in enumerate(rows):
        colour = g
        if (n == 5 and k == 2) or (n == 7 and k == 0) or (n == 9 and k in (1, 4, 7)):
            colour = r
        if n == 8 and k in (1, 2, 5, 6):
            colour = b
        stick(t, x, y, colour, node, height)


def classic_characters(t, n, s):
    blit_glyph(t, 5, 2, MEDIUM, str(n), s.char_figure)
    blit_pattern(t, 3, 9, WAN, {"#": s.char_red})


def honour(t, code, s, glyphs=LARGE, letter_colour=None):
    if code == "LR":
        blit_pattern(t, 2, 3, CENTRE, {"#": s.dragon_red})
        # thicken the middle stroke
        for y in range(3, 14):
            px(t, 8, y, s.dragon_red)
    elif code == "LG":
        blit_pattern(t, 2, 3, PROSPER, {"#": s.dragon_green})
    elif code == "LW":
        rect(t, 3, 3, 12, 14, s.dragon_white)
        rect(t, 4, 4, 11, 13, s.face)
        rect(t, 5, 5, 10, 12, s.dragon_white)
        rect(t, 6, 6, 9, 11, s.face)
    else:
        ch = {"WE": "E", "WS": "S", "WW": "W", "WZ": "N"}[code]
        w, h = glyph_size(glyphs, ch)
        blit_glyph(t, (16 - w) // 2, 3 + (12 - h) // 2, glyphs, ch, letter_colour or s.wind)


def bonus(t, kind, n, s):
    """Flowers (kind "X") and seasons ("Y") with their seat number."""
    if kind == "X":
        petal = s.flower_colours[n - 1]
        blit_pattern(t, 4, 6, FLOWER_BIG, {"#": petal, "o": s.flower_heart, "g": s.bam_green})
        blit_glyph(t, 2, 2, SMALL, str(n), s.flower_figure)
    else:
        colours = {"g": s.bam_green, "b": s.season_brown, "o": s.season_colours[n - 1],
                   "#": s.season_brown}
        if n == 4:
            colours["b"] = s.season_colours[3]
        blit_pattern(t, 4, 6, SEASON[n], colours)
        blit_glyph(t, 2, 2, SMALL, str(n), s.season_figure)
    # a small corner mark tells flowers and seasons apart: a dot for flowers,
    # a bar for seasons
    if kind == "X":
        blit_pattern(t, 11, 2, [".#.", "###", ".#."], {"#": s.flower_figure})
    else:
        rect(t, 11, 3, 13, 4, s.season_figure)


# ---- numbers: a large figure over a small suit emblem ------------------------

def number_tile(t, suit, n, s):
    colour = {"B": s.bam_green, "C": s.char_red, "D": s.dot_blue}[suit]
    w, h = glyph_size(LARGE, str(n))
    blit_glyph(t, (16 - w) // 2, 2, LARGE, str(n), colour)
    if suit == "B":
        for x in (4, 7, 10):
            stick(t, x, 12, s.bam_green, s.bam_node, 4)
    elif suit == "C":
        blit_pattern(t, 3, 12, WAN[1:5], {"#": s.char_red})
    else:
        for x in (3, 7, 11):
            pip(t, x - 1, 12, 4, s.dot_blue)


# ---- contrast: faces coloured by suit ----------------------------------------

def contrast_face(style, colour):
    t = face_base(style)
    rect(t, 1, 1, 14, 15, colour)
    hline(t, 1, 14, 16, shade(colour, 0.7))
    return t


def contrast_tile(suit, n, s):
    colour = {"B": s.bam_face, "C": s.char_face, "D": s.dot_face}[suit]
    t = contrast_face(s, colour)
    w, h = glyph_size(LARGE, str(n))
    blit_glyph(t, (16 - w) // 2, 2, LARGE, str(n), s.figure)
    # suit mark under the figure in black: sticks, a bar pattern, or dots
    if suit == "B":
        for x in (4, 7, 10):
            vline(t, x, 12, 14, s.figure)
            vline(t, x + 1, 12, 14, s.figure)
    elif suit == "C":
        hline(t, 3, 12, 12, s.figure)
        hline(t, 3, 12, 14, s.figure)
        vline(t, 5, 12, 14, s.figure)
        vline(t, 10, 12, 14, s.figure)
    else:
        for x in (3, 7, 11):
            blit_pattern(t, x, 12, [".#.", "###", ".#."], {"#": s.figure})
    return t


# ---- sheets --------------------------------------------------------------------

def sheet(style, look):
    img = new(144, 100, style.outline)

    def put(tile, col, row):
        img.paste(tile, (16 * col, 20 * row))

    for row, suit in enumerate("BCD"):
        for n in range(1, 10):
            if look == "contrast":
                t = contrast_tile(suit, n, style)
            else:
                t = face_base(style)
                if look == "numbers":
                    number_tile(t, suit, n, style)
                elif suit == "B":
                    classic_bamboo(t, n, style)
                elif suit == "C":
                    classic_characters(t, n, style)
                else:
                    classic_dots(t, n, style)
            put(t, n - 1, row)
    for col, code in enumerate(("LG", "LR", "LW", "WE", "WS", "WW", "WZ")):
        if look == "contrast":
            # dragons on their suit-like colours, winds on yellow
            colour = {"LG": style.bam_face, "LR": style.char_face}.get(code, style.honour_face)
            t = contrast_face(style, colour)
            honour(t, code, style.contrast_honours, letter_colour=style.figure)
        else:
            t = face_base(style)
            honour(t, code, style)
        put(t, col, 3)
    put(back_tile(style), 7, 3)
    put(texture(style.texture1), 8, 3)
    for n in range(1, 5):
        for kind, col in (("X", n - 1), ("Y", n + 3)):
            if look == "contrast":
                t = contrast_face(style, style.honour_face)
            else:
                t = face_base(style)
            bonus(t, kind, n, style)
            put(t, col, 4)
    put(texture(style.texture2), 8, 4)
    return img


def styles(theme):
    """The three looks for a theme (its back colour, textures and outline)."""
    base = dict(
        outline=(52, 40, 30), face=(250, 244, 226), face_light=(255, 252, 242),
        face_shadow=(222, 210, 184),
        dot_blue=(28, 70, 170), dot_red=(196, 30, 36), dot_green=(20, 130, 60),
        bam_green=(20, 128, 58), bam_red=(196, 30, 36), bam_blue=(28, 70, 170), bam_node=(120, 200, 120),
        char_figure=(20, 30, 90), char_red=(196, 30, 36),
        dragon_red=(200, 24, 30), dragon_green=(16, 128, 50), dragon_white=(28, 70, 170),
        wind=(24, 24, 40),
        flower_colours=[(220, 60, 110), (150, 70, 190), (230, 150, 20), (200, 40, 40)],
        flower_heart=(250, 210, 40), flower_figure=(196, 30, 36),
        season_colours=[(40, 150, 60), (230, 120, 10), (200, 90, 20), (40, 110, 200)],
        season_brown=(120, 70, 30), season_figure=(28, 70, 170),
        texture1=theme.texture1, texture2=theme.texture2,
        body=theme.tile_body, back=theme.tile_back, back_body=theme.tile_back_body,
        back_inset=theme.tile_back_inset,
    )
    classic = TileStyle(**base)
    numbers = TileStyle(**dict(base, face=(255, 250, 236), body=theme.tile_body_alt,
                               back=theme.tile_back_alt, back_body=(236, 226, 200),
                               back_inset=shade(theme.tile_back_alt, 1.35)))
    hc = dict(base, outline=(0, 0, 0), face=(255, 255, 255), face_light=(255, 255, 255),
              face_shadow=(170, 170, 170), body=(40, 40, 40), figure=(0, 0, 0),
              bam_face=(150, 230, 140), char_face=(255, 170, 160), dot_face=(160, 200, 255),
              honour_face=(255, 236, 120), back=(30, 30, 30), back_body=(255, 255, 255),
              back_inset=(255, 210, 0))
    contrast = TileStyle(**hc)
    contrast.contrast_honours = TileStyle(**dict(hc, face=(255, 236, 120), dragon_red=(200, 0, 0),
                                                 dragon_green=(0, 110, 0), dragon_white=(0, 0, 160),
                                                 wind=(0, 0, 0)))
    contrast.bam_green = (0, 110, 0)
    contrast.flower_figure = (0, 0, 0)
    contrast.season_figure = (0, 0, 0)
    return [(classic, "classic"), (numbers, "numbers"), (contrast, "contrast")]


TILE_SET_IDS = (1, 111, 147)
