# Small drawing helpers and file writers shared by the art generator.
#
# Pictures are drawn on RGB Pillow images. PNG files are written opaque
# (no alpha, gamma or background chunks) and as palette images whenever the
# picture has at most 256 colours; BMP and ICO files are written by hand so
# their layout is exactly the classic device-independent one.
import os
import struct

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
_font_cache = {}


def font(size, bold=False, serif=False, condensed=False):
    name = "DejaVuSerif" if serif else "DejaVuSans"
    if condensed:
        name += "Condensed"
    if bold:
        name += "-Bold"
    key = (name, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(os.path.join(FONT_DIR, name + ".ttf"), size)
    return _font_cache[key]


def new(w, h, colour=(0, 0, 0)):
    return Image.new("RGB", (w, h), colour)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour."""
    if f <= 1:
        return tuple(int(round(v * f)) for v in c)
    return mix(c, (255, 255, 255), min(1.0, f - 1))


def rect(img, x0, y0, x1, y1, colour):
    """Filled rectangle, both corners inclusive."""
    if x1 < x0 or y1 < y0:
        return
    ImageDraw.Draw(img).rectangle([x0, y0, x1, y1], fill=colour)


def frame(img, x0, y0, x1, y1, colour):
    ImageDraw.Draw(img).rectangle([x0, y0, x1, y1], outline=colour)


def hline(img, x0, x1, y, colour):
    rect(img, x0, y, x1, y, colour)


def vline(img, x, y0, y1, colour):
    rect(img, x, y0, x, y1, colour)


def px(img, x, y, colour):
    if 0 <= x < img.width and 0 <= y < img.height:
        img.putpixel((x, y), colour)


def bevel(img, x0, y0, x1, y1, face, light, dark, outline=None, pressed=False):
    """A raised (or, pressed, sunken) box with a one-pixel bevel."""
    if outline is not None:
        frame(img, x0, y0, x1, y1, outline)
        x0, y0, x1, y1 = x0 + 1, y0 + 1, x1 - 1, y1 - 1
    rect(img, x0, y0, x1, y1, face)
    top, bottom = (dark, light) if pressed else (light, dark)
    hline(img, x0, x1, y0, top)
    vline(img, x0, y0, y1, top)
    hline(img, x0, x1, y1, bottom)
    vline(img, x1, y0, y1, bottom)


def round_corners(img, x0, y0, x1, y1, colour, r=1):
    """Paints the corner pixels of a box in the colour behind it."""
    for (cx, cy, dx, dy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        for i in range(r):
            for j in range(r - i):
                px(img, cx + dx * i, cy + dy * j, colour)


def gradient_v(img, x0, y0, x1, y1, top, bottom):
    h = max(1, y1 - y0)
    for y in range(y0, y1 + 1):
        hline(img, x0, x1, y, mix(top, bottom, (y - y0) / h))


def text_size(text, fnt):
    box = fnt.getbbox(text)
    return box[2] - box[0], box[3] - box[1], box


def draw_text(img, x, y, text, fnt, colour, anchor="la"):
    ImageDraw.Draw(img).text((x, y), text, font=fnt, fill=colour, anchor=anchor)


def text_centred(img, cx, cy, text, fnt, colour, shadow=None):
    if shadow is not None:
        ImageDraw.Draw(img).text((cx + 1, cy + 1), text, font=fnt, fill=shadow, anchor="mm")
    ImageDraw.Draw(img).text((cx, cy), text, font=fnt, fill=colour, anchor="mm")


# ---- bitmap glyphs --------------------------------------------------------
# Hand-made pixel glyphs for the tiles, where a font's anti-aliased outline
# would blur at 16 x 20 pixels.

def _glyphs(table):
    out = {}
    for key, rows in table.items():
        out[key] = [r for r in rows.split()]
    return out


SMALL = _glyphs({  # 3 x 5
    "0": "### #.# #.# #.# ###", "1": ".#. ##. .#. .#. ###", "2": "### ..# ### #.. ###",
    "3": "### ..# .## ..# ###", "4": "#.# #.# ### ..# ..#", "5": "### #.. ### ..# ###",
    "6": "### #.. ### #.# ###", "7": "### ..# .#. .#. .#.", "8": "### #.# ### #.# ###",
    "9": "### #.# ### ..# ###",
})

MEDIUM = _glyphs({  # 5 x 7
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": "##### ...#. ..#.. ...#. ....# #...# .###.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .#### ....# ...#. .##..",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "S": ".#### #.... #.... .###. ....# ....# ####.",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",
    "N": "#...# ##..# #.#.# #..## #...# #...# #...#",
})

LARGE = _glyphs({  # 6 x 9 (W is 7 wide), two-pixel strokes
    "1": "..##.. .###.. ####.. ..##.. ..##.. ..##.. ..##.. ..##.. ######",
    "2": ".####. ##..## ....## ....## ...##. ..##.. .##... ##.... ######",
    "3": ".####. ##..## ....## ...##. ..###. ....## ....## ##..## .####.",
    "4": "...##. ..###. .####. ##.##. ##.##. ###### ...##. ...##. ...##.",
    "5": "###### ##.... ##.... #####. ....## ....## ....## ##..## .####.",
    "6": "..###. .##... ##.... #####. ##..## ##..## ##..## ##..## .####.",
    "7": "###### ....## ....## ...##. ...##. ..##.. ..##.. .##... .##...",
    "8": ".####. ##..## ##..## .####. ##..## ##..## ##..## ##..## .####.",
    "9": ".####. ##..## ##..## ##..## .##### ....## ....## ...##. .###..",
    "E": "###### ##.... ##.... ##.... #####. ##.... ##.... ##.... ######",
    "S": ".####. ##..## ##.... ###... .####. ...### ....## ##..## .####.",
    "W": "##...## ##...## ##...## ##.#.## ##.#.## ####### ###.### ##...## #.....#",
    "N": "##..## ###.## ###.## ###### ##.### ##.### ##..## ##..## ##..##",
})


def glyph_size(glyphs, ch):
    rows = glyphs[ch]
    return len(rows[0]), len(rows)


def blit_glyph(img, x, y, glyphs, ch, colour):
    for j, row in enumerate(glyphs[ch]):
        for i, c in enumerate(row):
            if c == "#":
                px(img, x + i, y + j, colour)


def blit_pattern(img, x, y, pattern, colours):
    """Draws rows of characters; each character names a colour in colours
    ('.' and ' ' are left alone)."""
    for j, row in enumerate(pattern):
        for i, c in enumerate(row):
            if c in colours:
                px(img, x + i, y + j, colours[c])


# ---- writers ---------------------------------------------------------------

def ensure_dir(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def save_png(img, path, colours=None):
    """Writes an opaque PNG: a palette image when the picture has at most
    256 colours (or is reduced to `colours`), else true colour."""
    ensure_dir(path)
    img = img.convert("RGB")
    if colours is not None:
        img = img.quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    else:
        used = img.getcolors(256)
        if used is not None:
            img = _exact_palette(img, used)
    img.info.clear()
    img.save(path, "PNG", optimize=True)


def _exact_palette(img, used):
    colours = [c for _, c in used]
    index = {c: i for i, c in enumerate(colours)}
    out = Image.new("P", img.size)
    flat = []
    for c in colours:
        flat.extend(c)
    out.putpalette(flat)
    out.putdata([index[c] for c in img.getdata()])
    return out


def save_png_palette(img, path, palette):
    """Writes a PNG reduced to the given fixed colours (nearest colour)."""
    ensure_dir(path)
    pal = Image.new("P", (1, 1))
    flat = []
    for c in palette:
        flat.extend(c)
    flat.extend(palette[0] * (256 - len(palette)))
    pal.putpalette(flat)
    out = img.convert("RGB").quantize(palette=pal, dither=Image.Dither.NONE)
    # Keep only as many palette entries as the picture can use.
    out.putpalette(flat[: 3 * len(palette)])
    out.info.clear()
    out.save(path, "PNG", optimize=True)


def _le(fmt, *values):
    return struct.pack("<" + fmt, *values)


def bmp_bytes_rgb(img):
    """A 24-bit bottom-up BMP file."""
    img = img.convert("RGB")
    w, h = img.size
    row = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = img.getpixel((x, y))
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        pixels += line
    header = _le("IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = b"BM" + _le("IHHI", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    return file_header + header + bytes(pixels)


def mono_rows(mask, w, h):
    """Packs a mask (truthy = white bit 1) into bottom-up 1-bit rows."""
    row = ((w + 31) // 32) * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray(row)
        for x in range(w):
            if mask(x, y):
                line[x >> 3] |= 0x80 >> (x & 7)
        out += line
    return bytes(out)


def bmp_bytes_mono(img):
    """A 1-bit BMP file: colour 0 black, colour 1 white; pixels of the image
    that are white (or lighter than mid grey) are bit 1."""
    img = img.convert("L")
    w, h = img.size
    pixels = mono_rows(lambda x, y: img.getpixel((x, y)) >= 128, w, h)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    header = _le("IiiHHIIiiII", 40, w, h, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    off = 14 + 40 + len(palette)
    file_header = b"BM" + _le("IHHI", off + len(pixels), 0, 0, off)
    return file_header + header + palette + pixels


def save_bmp(img, path, mono=False):
    ensure_dir(path)
    with open(path, "wb") as f:
        f.write(bmp_bytes_mono(img) if mono else bmp_bytes_rgb(img))


def save_ico(images, path):
    """An icon file with one 32-bit entry per (image, opaque-mask) pair; the
    mask is an "L" image, 255 where the icon is opaque."""
    ensure_dir(path)
    entries = []
    for img, opaque in images:
        img = img.convert("RGB")
        w, h = img.size
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b = img.getpixel((x, y))
                a = 255 if opaque.getpixel((x, y)) >= 128 else 0
                if a == 0:
                    r = g = b = 0
                xor += bytes((b, g, r, a))
        andmask = mono_rows(lambda x, y: opaque.getpixel((x, y)) < 128, w, h)
        header = _le("IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
        entries.append((w, h, header + bytes(xor) + andmask))
    out = bytearray(_le("HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for w, h, data in entries:
        out += _le("BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in entries:
        out += data
    with open(path, "wb") as f:
        f.write(bytes(out))
