# The contact sheet: every picture at twice its size with its id, one page
# per group, for review. Not part of the resources.
import os

from PIL import Image

from artlib import draw_text, font, new

PAGE_W = 1500
GAP = 16
BG = (72, 72, 78)


class Sheet:
    def __init__(self):
        self.pages = []

    def _page(self, title, items):
        """items: (label, image) pairs laid out in rows at 2x."""
        placed = []
        x, y, row_h = GAP, 40, 0
        for label, img in items:
            big = img.convert("RGB").resize((img.width * 2, img.height * 2), Image.NEAREST)
            w = max(big.width, 150)
            if x + w > PAGE_W - GAP and x > GAP:
                x, y = GAP, y + row_h + GAP
                row_h = 0
            placed.append((x, y, label, big))
            x += w + GAP
            row_h = max(row_h, big.height + 16)
        page = new(PAGE_W, y + row_h + GAP, BG)
        draw_text(page, GAP, 10, title, font(18, bold=True), (255, 255, 255))
        for x, y, label, big in placed:
            draw_text(page, x, y, label, font(11), (230, 230, 230))
            page.paste(big, (x, y + 14))
        self.pages.append((title, page))

    def section(self, title, pngs, bitmaps, icons=None, masks=None):
        """icons: id -> (rgb, opaque) shown over a light grey; masks: image id
        -> mask, so an image list is also shown through its mask."""
        items = [("PNG %d  %dx%d" % (k, v.width, v.height), v) for k, v in sorted(pngs.items())]
        items += [("BITMAP %d  %dx%d" % (k, v.width, v.height), v) for k, v in sorted(bitmaps.items())]
        for k, mask in sorted((masks or {}).items()):
            img = bitmaps[k]
            shown = new(img.width, img.height, (212, 208, 200))
            shown.paste(img, (0, 0), mask.convert("L").point(lambda v: 255 - v))
            items.append(("BITMAP %d through its mask" % k, shown))
        for k, (rgb, opaque) in sorted((icons or {}).items()):
            shown = new(rgb.width, rgb.height, (212, 208, 200))
            shown.paste(rgb, (0, 0), opaque)
            items.append(("ICON %s  %dx%d" % (k, rgb.width, rgb.height), shown))
        self._page(title, items)

    def logo(self, strip, frame_h):
        frames = []
        n = strip.height // frame_h
        for i in range(n):
            # shown order: the lowest frame first
            k = n - 1 - i
            frames.append(("PNG 161 frame y %d" % (k * frame_h), strip.crop((0, k * frame_h, strip.width, (k + 1) * frame_h))))
        self._page("Logo strip PNG 161 (%dx%d), in the order shown" % strip.size, frames)

    def save(self, folder):
        os.makedirs(folder, exist_ok=True)
        paths = []
        for i, (title, page) in enumerate(self.pages):
            path = os.path.join(folder, "contact-sheet-%d.png" % (i + 1))
            page.save(path)
            paths.append(path)
        return paths
