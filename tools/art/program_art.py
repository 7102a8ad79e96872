# The program's own pictures outside the theme: the logo strip of the splash
# and About boxes, the wind-disc mask, the icons and the menu-bar image lists.
from PIL import Image, ImageDraw

import tiles
from artlib import font, new, rect
from theme import ZANQUIL, disc_mask

LOGO_W, LOGO_H, LOGO_FRAMES = 138, 74, 22
LOGO_TILES = ("LR", "LG", "LW", "WE")
LOGO_RED = (150, 24, 28)


def _tile_cell(code, look=0):
    style, name = tiles.styles(ZANQUIL)[look]
    sheet = tiles.sheet(style, name)
    col = ("LG", "LR", "LW", "WE", "WS", "WW", "WZ").index(code)
    return sheet.crop((16 * col, 60, 16 * col + 16, 80))


def _logo_parts():
    cells = [_tile_cell(c).resize((32, 40), Image.NEAREST) for c in LOGO_TILES]
    word = Image.new("L", (LOGO_W, 26), 0)
    ImageDraw.Draw(word).text((LOGO_W // 2, 13), "Zanquil", font=font(22, bold=True, serif=True),
                              fill=255, anchor="mm")
    return cells, word


def logo_frame(step):
    """Frame `step` of the animation, 0 = the first shown, 21 = the finished
    logo. Tiles drop in one by one, the name wipes in, a light runs across."""
    img = new(LOGO_W, LOGO_H, (255, 255, 255))
    cells, word = _logo_parts()
    for i, cell in enumerate(cells):
        start = 2 * i          # tile i lands at step start + 3
        t = step - start
        if t < 3:
            # the tile's place, waiting for it
            ImageDraw.Draw(img).rounded_rectangle([5 + 33 * i, 3, 5 + 33 * i + 31, 42], radius=3,
                                                  outline=(222, 218, 210))
        if t < 0:
            continue
        y = 3 - max(0, 3 - t) * 12
        if y > -40:
            # a soft shadow under a landed tile
            if t >= 3:
                rect(img, 5 + 33 * i + 2, 3 + 40, 5 + 33 * i + 32, 3 + 41, (210, 204, 196))
            img.paste(cell, (5 + 33 * i, y))
    reveal = max(0, min(LOGO_W, (step - 10) * LOGO_W // 7))
    if reveal > 0:
        part = word.crop((0, 0, reveal, word.height))
        img.paste(Image.new("RGB", part.size, LOGO_RED), (0, 46), part)
    if 17 <= step <= 20:
        # a light band sweeping across the tiles
        x0 = (step - 17) * 40 - 10
        over = img.crop((0, 3, LOGO_W, 43))
        band = Image.new("L", over.size, 0)
        ImageDraw.Draw(band).polygon([(x0, 0), (x0 + 14, 0), (x0 + 4, 40), (x0 - 10, 40)], fill=90)
        over.paste(Image.new("RGB", over.size, (255, 255, 255)), (0, 0), band)
        img.paste(over, (0, 3))
    return img


def logo_strip():
    """22 frames stacked vertically: the first shown is the lowest."""
    img = new(LOGO_W, LOGO_H * LOGO_FRAMES, (255, 255, 255))
    for step in range(LOGO_FRAMES):
        img.paste(logo_frame(step), (0, LOGO_H * (LOGO_FRAMES - 1 - step)))
    return img


def final_logo():
    return logo_frame(LOGO_FRAMES - 1)


# ---- icons -------------------------------------------------------------------

def _hi(size, scale=8):
    """A supersampled RGBA canvas and a function that brings it down."""
    img = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))

    def done():
        small = img.resize((size, size), Image.LANCZOS)
        rgb = small.convert("RGB")
        alpha = small.getchannel("A").point(lambda v: 255 if v >= 110 else 0)
        return rgb, alpha
    return img, ImageDraw.Draw(img), scale, done


def icon_program(size):
    img, d, s, done = _hi(size)
    u = size * s / 32.0

    def box(x0, y0, x1, y1):
        return [x0 * u, y0 * u, x1 * u, y1 * u]
    # a green tile back behind, an ivory tile in front with the red dragon
    d.rounded_rectangle(box(10, 1, 31, 27), radius=3 * u, fill=(20, 60, 36, 255))
    d.rounded_rectangle(box(11, 2, 30, 26), radius=2.5 * u, fill=(36, 130, 80, 255))
    d.rounded_rectangle(box(1, 5, 23, 31), radius=3 * u, fill=(52, 40, 30, 255))
    d.rounded_rectangle(box(2, 6, 22, 30), radius=2.5 * u, fill=(36, 120, 78, 255))
    d.rounded_rectangle(box(2, 6, 22, 27), radius=2.5 * u, fill=(250, 244, 226, 255))
    red = (200, 24, 30, 255)
    d.rectangle(box(5, 12, 19, 20), outline=red, width=int(2.2 * u))
    d.rectangle(box(10.8, 8, 13.2, 25), fill=red)
    return done()


def icon_document(size):
    img, d, s, done = _hi(size)
    u = size * s / 32.0

    def box(x0, y0, x1, y1):
        return [x0 * u, y0 * u, x1 * u, y1 * u]
    d.polygon([(4 * u, 1 * u), (21 * u, 1 * u), (28 * u, 8 * u), (28 * u, 31 * u), (4 * u, 31 * u)],
              fill=(60, 60, 70, 255))
    d.polygon([(5.5 * u, 2.5 * u), (20.5 * u, 2.5 * u), (26.5 * u, 8.5 * u), (26.5 * u, 29.5 * u),
               (5.5 * u, 29.5 * u)], fill=(255, 255, 255, 255))
    d.polygon([(20.5 * u, 2.5 * u), (20.5 * u, 8.5 * u), (26.5 * u, 8.5 * u)], fill=(200, 200, 210, 255))
    d.rounded_rectangle(box(9, 12, 23, 28), radius=2 * u, fill=(36, 120, 78, 255))
    d.rounded_rectangle(box(9, 12, 23, 25.5), radius=2 * u, fill=(250, 244, 226, 255))
    d.rounded_rectangle(box(9, 12, 23, 28), radius=2 * u, outline=(52, 40, 30, 255), width=int(1.2 * u))
    red = (200, 24, 30, 255)
    d.rectangle(box(11.5, 16, 20.5, 21), outline=red, width=int(1.6 * u))
    d.rectangle(box(15.2, 13.5, 16.8, 24.5), fill=red)
    return done()


def icon_check(on):
    img, d, s, done = _hi(16)
    d.rectangle([2 * s, 2 * s, 14 * s - 1, 14 * s - 1], fill=(70, 70, 80, 255))
    d.rectangle([3 * s, 3 * s, 13 * s - 1, 13 * s - 1], fill=(255, 255, 255, 255))
    if on:
        d.line([(4.5 * s, 8 * s), (7 * s, 11 * s), (12 * s, 4.5 * s)], fill=(20, 130, 50, 255),
               width=int(2.2 * s), joint="curve")
    return done()


def icon_speaker(on):
    img, d, s, done = _hi(16)
    colour = (40, 60, 130, 255) if on else (160, 160, 168, 255)
    d.polygon([(1.5 * s, 6 * s), (4.5 * s, 6 * s), (8.5 * s, 2.5 * s), (8.5 * s, 13.5 * s),
               (4.5 * s, 10 * s), (1.5 * s, 10 * s)], fill=colour)
    if on:
        for r in (3.2, 5.6):
            d.arc([(8.5 - r) * s, (8 - r) * s, (8.5 + r) * s, (8 + r) * s], -50, 50,
                  fill=(40, 140, 60, 255), width=int(1.5 * s))
    else:
        d.line([(10.5 * s, 5.5 * s), (14.5 * s, 10.5 * s)], fill=(160, 160, 168, 255), width=int(1.3 * s))
        d.line([(14.5 * s, 5.5 * s), (10.5 * s, 10.5 * s)], fill=(160, 160, 168, 255), width=int(1.3 * s))
    return done()


def icon_mark(on):
    img, d, s, done = _hi(16)
    if on:
        # a gold crown: counts for the winner only
        d.polygon([(2 * s, 12.5 * s), (2 * s, 5 * s), (5 * s, 8.5 * s), (8 * s, 3 * s), (11 * s, 8.5 * s),
                   (14 * s, 5 * s), (14 * s, 12.5 * s)], fill=(120, 80, 10, 255))
        d.polygon([(3 * s, 11.5 * s), (3 * s, 7 * s), (5.2 * s, 9.8 * s), (8 * s, 5 * s), (10.8 * s, 9.8 * s),
                   (13 * s, 7 * s), (13 * s, 11.5 * s)], fill=(240, 190, 40, 255))
    else:
        d.ellipse([6 * s, 6 * s, 10 * s - 1, 10 * s - 1], fill=(170, 170, 176, 255))
    return done()


def icons():
    """ICO files by id: a list of (rgb, opaque mask) per size."""
    return {
        70: [icon_program(32), icon_program(16)],
        71: [icon_document(32), icon_document(16)],
        72: [icon_check(False)], 73: [icon_check(True)],
        75: [icon_speaker(False)], 76: [icon_speaker(True)],
        172: [icon_mark(True)], 173: [icon_mark(False)],
    }


# ---- menu-bar image lists -----------------------------------------------------------

def toolbar_save(d, s, c):
    d.rectangle([1.5 * s, 1.5 * s, 14.5 * s, 14.5 * s], fill=c["body"])
    d.rectangle([4 * s, 1.5 * s, 12 * s, 6.5 * s], fill=c["light"])
    d.rectangle([9.5 * s, 2.5 * s, 11 * s, 5.5 * s], fill=c["body"])
    d.rectangle([3.5 * s, 9 * s, 12.5 * s, 14.5 * s], fill=c["label"])
    d.polygon([(12 * s, 1.5 * s), (14.5 * s, 4 * s), (14.5 * s, 1.5 * s)], fill=(0, 0, 0, 0))


def toolbar_compass(d, s, c):
    d.ellipse([1 * s, 1 * s, 15 * s, 15 * s], fill=c["body"])
    d.ellipse([2.5 * s, 2.5 * s, 13.5 * s, 13.5 * s], fill=c["light"])
    d.polygon([(8 * s, 2.5 * s), (9.8 * s, 8 * s), (6.2 * s, 8 * s)], fill=c["accent"])
    d.polygon([(8 * s, 13.5 * s), (9.8 * s, 8 * s), (6.2 * s, 8 * s)], fill=c["body"])
    d.ellipse([7 * s, 7 * s, 9 * s, 9 * s], fill=c["label"])


def toolbar_pause(d, s, c):
    d.rectangle([3.5 * s, 2 * s, 6.5 * s, 14 * s], fill=c["body"])
    d.rectangle([9.5 * s, 2 * s, 12.5 * s, 14 * s], fill=c["body"])


TOOLBAR_NORMAL = {"body": (30, 60, 120, 255), "light": (235, 235, 240, 255), "label": (200, 40, 40, 255),
                  "accent": (200, 30, 30, 255)}
TOOLBAR_DISABLED = {"body": (140, 140, 140, 255), "light": (215, 215, 215, 255), "label": (170, 170, 170, 255),
                    "accent": (170, 170, 170, 255)}


def toolbar_image(draw, colours):
    img, d, s, done = _hi(16)
    draw(d, s, colours)
    return done()


def image_list(draws, colours):
    """A strip of 16 x 16 images and its mask (white = transparent); the
    image is black where the mask is white."""
    n = len(draws)
    strip = new(16 * n, 16, (0, 0, 0))
    mask = Image.new("L", (16 * n, 16), 255)
    for i, draw in enumerate(draws):
        rgb, opaque = toolbar_image(draw, colours)
        black = Image.new("RGB", (16, 16), (0, 0, 0))
        black.paste(rgb, (0, 0), opaque)
        strip.paste(black, (16 * i, 0))
        mask.paste(opaque.point(lambda v: 0 if v >= 128 else 255), (16 * i, 0))
    return strip, mask


def bitmaps():
    """BMP pictures by id: (image, monochrome)."""
    out = {20: (disc_mask(26), True)}
    main = (toolbar_save, toolbar_compass, toolbar_pause)
    for (img_id, mask_id, colours, draws) in ((138, 143, TOOLBAR_NORMAL, main),
                                              (142, 146, TOOLBAR_DISABLED, main),
                                              (167, 169, TOOLBAR_NORMAL, (toolbar_compass,)),
                                              (168, 170, TOOLBAR_DISABLED, (toolbar_compass,))):
        strip, mask = image_list(draws, colours)
        out[img_id] = (strip, False)
        out[mask_id] = (mask, True)
    return out
