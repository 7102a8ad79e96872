#!/usr/bin/python3
# Draws every picture, icon, image list and sound of the game's resources and
# writes them, with the resource scripts that list them, into resources/:
#   program/art/ + program/art.rc      the built-in theme, logo, icons, bitmaps
#   plugin01/art/ + plugin01/art.rc    the art of theme plug-in ZQPLUG01.DLL
#   lang/eng/art/ + lang/eng/pictures.rc  the English module's pictures
#   sound/wav/ + sound/sounds.rc       the sound module ZQWAVE.DLL
# and a contact sheet for review (not committed) into build/art/.
#
# Usage: tools/art/make_art.py [--sheet-dir DIR] [--no-sounds]
# Needs Python 3 with Pillow (Debian: python3-pil) and the DejaVu fonts.
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contact  # noqa: E402
import lang_art  # noqa: E402
import program_art  # noqa: E402
import sounds  # noqa: E402
import theme  # noqa: E402
from artlib import save_bmp, save_ico, save_png, save_png_palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")

THEME_NAMES = {
    1: "tiles_classic", 111: "tiles_numbers", 147: "tiles_contrast", 105: "table", 107: "compass",
    114: "dialog", 115: "tile_edge", 116: "tile_edge_marker", 117: "action_button",
    121: "action_button_pressed", 122: "dialog_button", 123: "dialog_button_pressed",
    125: "plates", 148: "plates_ready", 126: "wind_discs", 150: "status", 15: "points_bar",
    16: "points_bar_disabled", 17: "points_bar_pressed", 127: "small_button",
    129: "small_button_pressed", 173: "arrows",
}
THEME_BITMAP_NAMES = {47: "compass_close", 48: "compass_close_pressed", 128: "theme_picture"}
BITMAP_NAMES = {20: "wind_disc_mask", 138: "toolbar", 143: "toolbar_mask", 142: "toolbar_disabled",
                146: "toolbar_disabled_mask", 167: "results_toolbar", 169: "results_toolbar_mask",
                168: "results_toolbar_disabled", 170: "results_toolbar_disabled_mask"}
ICON_NAMES = {70: "program", 71: "saved_game", 72: "check_off", 73: "check_on", 75: "sound_off",
              76: "sound_on", 172: "winner_only", 173: "no_mark"}
LANG_NAMES = {73: "splash_title", 74: "splash_title_16", 75: "about"}

HEADER = "// Written by tools/art/make_art.py: edit the generator, not this file.\n"


def write_script(path, title, lines):
    with open(path, "w") as f:
        f.write(HEADER)
        f.write("// " + title + "\n")
        for line in lines:
            f.write(line + "\n")


def write_theme(t, folder, lines):
    pngs, bitmaps = theme.pictures(t)
    for pid, img in sorted(pngs.items()):
        assert img.size == theme.SIZES[pid], (pid, img.size)
        name = "art/%s.png" % THEME_NAMES[pid]
        save_png(img, os.path.join(folder, name))
        lines.append('PNG %d "%s"' % (pid, name))
    for bid, img in sorted(bitmaps.items()):
        name = "art/%s.bmp" % THEME_BITMAP_NAMES[bid]
        save_bmp(img, os.path.join(folder, name))
        lines.append('BITMAP %d "%s"' % (bid, name))
    return pngs, bitmaps


def write_desktop_icons(program32, document32):
    """The desktop's icons (hicolor 32 and 64 pixels) of the program and of its
    saved games: their own 32-pixel icons, and the same pixels doubled so the
    art stays sharp."""
    folder = os.path.join(RES, "desktop")
    os.makedirs(folder, exist_ok=True)
    for name, (rgb, alpha) in (("zanquil", program32), ("saved-game", document32)):
        rgba = rgb.convert("RGBA")
        rgba.putalpha(alpha)
        rgba.save(os.path.join(folder, "%s-32.png" % name))
        rgba.resize((64, 64), resample=0).save(os.path.join(folder, "%s-64.png" % name))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--sheet-dir", default=os.path.join(ROOT, "build", "art"))
    ap.add_argument("--no-sounds", action="store_true")
    args = ap.parse_args()
    sheet = contact.Sheet()

    # The program: built-in theme, logo strip, bitmaps, icons.
    folder = os.path.join(RES, "program")
    lines = ["// The built-in theme's table art."]
    pngs, tbitmaps = write_theme(theme.ZANQUIL, folder, lines)
    sheet.section("Built-in theme", pngs, tbitmaps)
    logo = program_art.logo_strip()
    save_png(logo, os.path.join(folder, "art/logo_strip.png"))
    lines += ["", "// The logo animation of the splash and About boxes: 22 frames of 138 x 74.",
              'PNG 161 "art/logo_strip.png"', "", "// Bitmaps: the wind-disc mask and the menu-bar image lists."]
    bitmaps = program_art.bitmaps()
    for bid, (img, mono) in sorted(bitmaps.items()):
        name = "art/%s.bmp" % BITMAP_NAMES[bid]
        save_bmp(img, os.path.join(folder, name), mono=mono)
        lines.append('BITMAP %d "%s"' % (bid, name))
    lines += ["", "// Icons: program, saved game and the list images."]
    icons = program_art.icons()
    for iid, images in sorted(icons.items()):
        name = "art/%s.ico" % ICON_NAMES[iid]
        save_ico(images, os.path.join(folder, name))
        lines.append('ICON %d "%s"' % (iid, name))
    write_script(os.path.join(folder, "art.rc"), "The program's own pictures.", lines)
    write_desktop_icons(icons[70][0], icons[71][0])
    sheet.logo(logo, program_art.LOGO_H)
    masks = {138: 143, 142: 146, 167: 169, 168: 170}
    sheet.section("Program bitmaps and icons", {}, {k: v[0] for k, v in bitmaps.items()},
                  icons={k: v[0] for k, v in icons.items()},
                  masks={k: bitmaps[m][0] for k, m in masks.items()})
    sheet.section("Program icons, small sizes", {}, {}, icons={"%d small" % k: v[-1] for k, v in icons.items()
                                                             if len(v) > 1})

    # The theme plug-in.
    folder = os.path.join(RES, "plugin01")
    lines = ["// The table art of the theme plug-in."]
    pngs, tbitmaps = write_theme(theme.LACQUER, folder, lines)
    write_script(os.path.join(folder, "art.rc"), "Theme plug-in art.", lines)
    sheet.section("Theme plug-in", pngs, tbitmaps)

    # The English language module's pictures.
    folder = os.path.join(RES, "lang", "eng")
    lines = []
    pics = lang_art.pictures()
    for pid, img in sorted(pics.items()):
        name = "art/%s.png" % LANG_NAMES[pid]
        if pid == 74:
            save_png_palette(img, os.path.join(folder, name), lang_art.VGA16)
        else:
            save_png(img, os.path.join(folder, name))
        lines.append('PNG %d "%s"' % (pid, name))
    write_script(os.path.join(folder, "pictures.rc"),
                 "Splash titles (true colour and 16 colours) and the About picture.", lines)
    sheet.section("English language module", pics, {})

    if not args.no_sounds:
        folder = os.path.join(RES, "sound")
        os.makedirs(os.path.join(folder, "wav"), exist_ok=True)
        lines = []
        for sid, samples in sorted(sounds.build().items()):
            name = "wav/%s.wav" % sounds.NAMES[sid]
            sounds.write_wave(os.path.join(folder, name), samples)
            lines.append('WAVE %d "%s"' % (sid, name))
        write_script(os.path.join(folder, "sounds.rc"), "The event sounds of ZQWAVE.DLL, by sound id.", lines)

    for path in sheet.save(args.sheet_dir):
        print("contact sheet:", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
