"""The picture sheets under \\Gfx\\, drawn here as 8-bit bitmaps in the game
palette. The table PICTURES says what each one holds; the painters below
and those of the helper modules draw it: the demo maps' tiles
(map_tiles.py), the journal's buttons on the first tile sheet
(journal_pictures.py), the party's and the NPCs' figures and the map
objects (actor_pictures.py), the item icons and the item windows' buttons
(stat_pictures.py), the options window's buttons (menu_pictures.py), the
battle figures and effects (battle_pictures.py). Colour 0 is transparent on
the keyed sheets (tiles, characters, monsters, objects, cursors, border).
The slot menu (ls.bmp), the world map (map.bmp) and the battle backdrops
are written by gen_50_menus, gen_55_journal and gen_70_battle."""
import pathlib

import actor_pictures
import battle_pictures
import journal_pictures
import layout
import map_tiles
import menu_pictures
import stat_pictures
from canvas import Canvas, write_bmp
from palette import (BARK, BLACK, BLUE, DARK_GREY, FIRE, GLOW, GOLD, GREEN, GREY, MAGIC, PALETTE, PINK,
                     PURPLE, RED, SEA, SELECT, SKIN, STONE, TEAL, WATER, WHITE, YELLOW)

HUES = [GREEN, BLUE, RED, GOLD, PURPLE, TEAL, SEA, PINK, YELLOW, STONE, BARK, SKIN]


# --- tiles ---------------------------------------------------------------

def tile(c, x, y, kind, n):
    """One 32 x 32 tile of a named kind."""
    if kind == "empty":
        return
    if kind.endswith(" effect"):
        battle_pictures.effect(c, x, y, kind)
        return
    if kind in ("grass", "flowers"):
        c.rect(x, y, 32, 32, GREEN + 6)
        for i in range(0, 32, 4):
            c.put(x + (i * 7) % 32, y + i, GREEN + 9)
            c.put(x + (i * 13 + 5) % 32, y + (i + 2) % 32, GREEN + 4)
        if kind == "flowers":
            for fx, fy, col in ((6, 8, PINK + 12), (20, 5, YELLOW + 14), (14, 22, WHITE), (26, 24, PINK + 10)):
                c.rect(x + fx, y + fy, 2, 2, col)
    elif kind == "path":
        c.rect(x, y, 32, 32, BARK + 9)
        for i in range(0, 32, 6):
            c.rect(x + (i * 5) % 30, y + i, 2, 1, BARK + 6)
    elif kind == "sand":
        c.rect(x, y, 32, 32, YELLOW + 11)
        for i in range(0, 32, 5):
            c.put(x + (i * 11) % 32, y + i, YELLOW + 8)
    elif kind in ("water", "deep water"):
        base = 0 if kind == "water" else 2
        for r in range(32):
            c.rect(x, y + r, 32, 1, WATER + (r // 4 + base) % 8)
    elif kind == "lava":
        for r in range(32):
            c.rect(x, y + r, 32, 1, FIRE + (r // 4) % 8)
    elif kind == "floor":
        c.rect(x, y, 32, 32, STONE + 8)
        c.frame(x, y, 32, 32, STONE + 5)
        c.rect(x + 16, y, 1, 32, STONE + 5)
    elif kind == "wall":
        c.rect(x, y, 32, 32, STONE + 6)
        for r in range(0, 32, 8):
            c.rect(x, y + r, 32, 1, STONE + 2)
            off = 0 if (r // 8) % 2 == 0 else 8
            for b in range(off, 32, 16):
                c.rect(x + b, y + r, 1, 8, STONE + 2)
    elif kind == "tree":
        c.rect(x + 14, y + 20, 4, 12, BARK + 5)
        c.ellipse(x + 16, y + 13, 12, 11, GREEN + 4)
        c.ellipse(x + 13, y + 10, 5, 4, GREEN + 8)
    elif kind == "rock":
        c.ellipse(x + 16, y + 18, 13, 10, STONE + 7)
        c.ellipse(x + 12, y + 14, 5, 3, STONE + 11)
    elif kind == "fence":
        for px in (3, 15, 27):
            c.rect(x + px, y + 8, 3, 22, BARK + 8)
        c.rect(x, y + 12, 32, 3, BARK + 10)
        c.rect(x, y + 22, 32, 3, BARK + 10)
    elif kind == "roof":
        for r in range(32):
            c.rect(x, y + r, 32, 1, RED + 6 + (r % 4 == 0) * 3)
    elif kind == "door":
        c.rect(x, y, 32, 32, STONE + 6)
        c.rect(x + 8, y + 4, 16, 28, BARK + 6)
        c.put(x + 20, y + 18, YELLOW + 14)
    elif kind == "bridge":
        c.rect(x, y, 32, 32, BARK + 10)
        for r in range(0, 32, 6):
            c.rect(x, y + r, 32, 1, BARK + 5)
    elif kind == "stairs":
        for r in range(0, 32, 8):
            c.rect(x, y + r, 32, 8, STONE + 4 + r // 4)
    else:
        raise ValueError(kind)


def generic_tile(c, x, y, sheet, n):
    """A tile of the later sheets: a tinted pattern with its number, framed
    in red where it blocks walking."""
    hue = HUES[(sheet + (n % 300) // 20) % len(HUES)]
    c.rect(x, y, 32, 32, hue + 5)
    c.rect(x + 2, y + 2, 28, 28, hue + 7 + (n % 3))
    c.text(x + 3, y + 3, str(n % 1000), hue + 13)
    if n in SOLID:
        c.frame(x, y, 32, 32, RED + 12, 2)


def animated_tile(c, x, y, n):
    """Tiles 2001 on: four frames per group; the ripple moves by frame."""
    group, frame = divmod(n - layout.ANIMATED_FIRST, 4)
    base = (WATER, FIRE, MAGIC, GLOW)[group % 4]
    for r in range(32):
        c.rect(x, y + r, 32, 1, base + (r // 4 + frame * 2) % 8)


def status_icons(c):
    """Nine 16 x 16 icons at x 224 + 16 (n mod 5), y 16 (n div 5)."""
    colours = [RED + 12, GREEN + 12, PURPLE + 12, BLUE + 12, YELLOW + 14, GREY, SEA + 12, PINK + 12, FIRE + 6]
    c.rect(224, 0, 96, 32, BLACK)
    for n, col in enumerate(colours):
        x, y = 224 + 16 * (n % 5), 16 * (n // 5)
        c.ellipse(x + 7, y + 7, 6, 6, col)
        c.text(x + 5, y + 4, str(n + 1), BLACK)


def tile_sheet(sheet):
    def paint(c):
        first = (sheet - 1) * 300
        kinds = {n: k for n, k, _ in layout.TILE_KINDS}
        painted_elsewhere = map_tiles.cells_on(sheet)
        if sheet == 1:
            painted_elsewhere |= set(journal_pictures.BUTTON_TILES)
        for cell in range(300):
            n = first + cell
            x, y = 32 * (cell % 20), 32 * (cell // 20)
            if cell in painted_elsewhere:
                continue
            if n in kinds:
                tile(c, x, y, kinds[n], n)
            elif layout.ANIMATED_FIRST <= n < layout.ANIMATED_FIRST + 4 * layout.ANIMATED_GROUPS:
                animated_tile(c, x, y, n)
            elif sheet == 1 and cell < 20:
                continue  # the rest of the first row: free, or the icons
            else:
                generic_tile(c, x, y, sheet, n)
        if sheet == 1:
            status_icons(c)
            journal_pictures.paint_buttons(c)
        map_tiles.paint(c, sheet)
    return paint


SOLID = layout.solid_tiles()


# --- characters, objects, monsters ---------------------------------------

def figure(c, x, y, body, facing, step):
    """A walking figure in a 32 x 32 cell: facing 0 down, 1 right, 2 up,
    3 left; step 0..3 moves the legs."""
    legs = (0, 2, 0, -2)[step]
    c.rect(x + 11, y + 24, 4, 7 + legs // 2, BARK + 4)
    c.rect(x + 17, y + 24, 4, 7 - legs // 2, BARK + 4)
    c.rect(x + 9, y + 13, 14, 12, body)
    c.rect(x + 9, y + 13, 14, 2, body + 3)
    c.ellipse(x + 16, y + 8, 6, 6, SKIN + 11)
    if facing == 0:
        c.put(x + 14, y + 8, BLACK)
        c.put(x + 18, y + 8, BLACK)
    elif facing == 1:
        c.put(x + 19, y + 8, BLACK)
    elif facing == 3:
        c.put(x + 13, y + 8, BLACK)
    else:
        c.rect(x + 10, y + 2, 12, 5, BARK + 3)  # the back of the head


def char_sheet(sheet):
    """Sixteen frames per character: facing 0, 4, 8, 12 plus the step."""
    def paint(c):
        for cell in range(300):
            n = (sheet - 1) * 300 + cell
            if n >= 1184:
                break
            if n in actor_pictures.FIGURE_CELLS:
                continue
            who, frame = divmod(n, 16)
            body = HUES[who % len(HUES)] + 6 + (who // len(HUES)) % 4
            figure(c, 32 * (cell % 20), 32 * (cell // 20), body, frame // 4, frame % 4)
            actor_pictures.outline(c, 32 * (cell % 20), 32 * (cell // 20))
        if sheet == 1:
            actor_pictures.paint_figures(c)
    return paint


def thing(c, x, y, kind, hue):
    """Map objects: chest, barrel, sign, crate, pot, statue, lamp, gem."""
    if kind == 0:
        c.rect(x + 4, y + 12, 24, 16, BARK + 7)
        c.rect(x + 4, y + 18, 24, 2, YELLOW + 12)
        c.rect(x + 15, y + 17, 3, 4, YELLOW + 15)
    elif kind == 1:
        c.ellipse(x + 16, y + 18, 10, 12, BARK + 8)
        c.rect(x + 6, y + 12, 21, 2, STONE + 4)
        c.rect(x + 6, y + 24, 21, 2, STONE + 4)
    elif kind == 2:
        c.rect(x + 15, y + 16, 3, 15, BARK + 5)
        c.rect(x + 5, y + 5, 22, 12, BARK + 11)
        c.text(x + 8, y + 8, "INN"[: 3], BLACK)
    elif kind == 3:
        c.rect(x + 5, y + 8, 22, 22, BARK + 10)
        c.frame(x + 5, y + 8, 22, 22, BARK + 4, 2)
        c.line(x + 6, y + 9, x + 25, y + 28, BARK + 4)
    elif kind == 4:
        c.ellipse(x + 16, y + 20, 9, 9, hue + 8)
        c.rect(x + 13, y + 7, 6, 6, hue + 10)
    elif kind == 5:
        c.rect(x + 8, y + 24, 16, 6, STONE + 5)
        c.ellipse(x + 16, y + 14, 6, 10, STONE + 10)
    elif kind == 6:
        c.rect(x + 15, y + 12, 2, 19, STONE + 3)
        c.ellipse(x + 16, y + 9, 5, 5, YELLOW + 15)
    else:
        c.polygon([(x + 16, y + 6), (x + 26, y + 16), (x + 16, y + 28), (x + 6, y + 16)], hue + 12)


def obj_sheet(sheet):
    def paint(c):
        for cell in range(300):
            n = (sheet - 1) * 300 + cell
            if n in actor_pictures.OBJECT_CELLS:
                continue
            thing(c, 32 * (cell % 20), 32 * (cell // 20), n % 8, HUES[(n // 8) % len(HUES)])
        if sheet == 1:
            stat_pictures.item_icons(c)
            actor_pictures.paint_objects(c)
    return paint


def monster(c, x, y, w, h, n):
    """A monster in its cell: a body with eyes and feet, hue by number."""
    hue = HUES[n % len(HUES)]
    cx, cy = x + w // 2, y + h // 2 + 4
    rx, ry = w // 2 - 10 - (n % 3) * 4, h // 2 - 12
    c.ellipse(cx, cy, rx, ry, hue + 6)
    c.ellipse(cx - rx // 3, cy - ry // 3, rx // 3, ry // 3, hue + 10)
    for ex in (-rx // 3, rx // 3):
        c.ellipse(cx + ex, cy - ry // 2, 4, 4, WHITE)
        c.rect(cx + ex - 1, cy - ry // 2 - 1, 3, 3, BLACK)
    c.rect(cx - rx // 2 - 4, cy + ry - 2, 8, 6, hue + 3)
    c.rect(cx + rx // 2 - 4, cy + ry - 2, 8, 6, hue + 3)


def mon_sheet(sheet):
    """Thirty 96 x 96 cells; on the first sheet cells 0..5 are the party's
    battle figures (cells 0, 2 and 4, standing, only 96 x 64: the game's
    table cuts them), and monster m is cell m + 6 counted over the sheets."""
    def paint(c):
        for cell in range(30):
            n = (sheet - 1) * 30 + cell
            x, y = 96 * (cell % 6), 96 * (cell // 6)
            if n < 6:
                battle_pictures.member(c, x, y, n // 2, n % 2 == 1)
            else:
                monster(c, x, y, 96, 96, n)
    return paint


# --- full-screen pictures -------------------------------------------------

def extras(c):
    """Title highlights (rects 0..2), slot-menu titles (3, 4) and the
    battle command panel (5..10)."""
    for i, (label, lo, hi, (hx, hy)) in enumerate(layout.TITLE_CHOICES):
        lit = Canvas(640, 480)
        title_picture(lit, lit_choice=i)
        left, top, right, bottom = layout.EXTRA_RECTS[i]
        c.blit(lit, hx, hy, right - left, bottom - top, left, top)
    for i in range(3, 11):
        left, top, right, bottom = layout.EXTRA_RECTS[i]
        c.bevel(left, top, right - left, bottom - top, BLUE + 5, BLUE + 10, BLUE + 1)
        label = layout.EXTRA_LABELS[i]
        scale = 3 if i in (3, 4) else 2
        x = left + 8 if i in (3, 4, 7, 8) else left + (right - left - c.text_width(label, scale)) // 2
        c.text(x, top + (bottom - top - 7 * scale) // 2, label, WHITE, scale)


def border(c):
    """A stone frame with a transparent hole over the world view."""
    c.vgradient(0, 0, 640, 480, STONE + 9, STONE + 4)
    x0, y0, x1, y1 = layout.VIEW
    c.frame(x0 - 6, y0 - 6, x1 - x0 + 12, y1 - y0 + 12, STONE + 12, 2)
    c.frame(x0 - 3, y0 - 3, x1 - x0 + 6, y1 - y0 + 6, STONE + 2, 3)
    c.rect(x0, y0, x1 - x0, y1 - y0, BLACK)
    # The shadow in a dark grey, not colour 0: 0 is the transparent key, and
    # the map would show through it.
    c.text(48, 18, "KELGAME", GOLD + 14, 2, shadow=DARK_GREY)


def arrow(c, y, direction):
    """A cursor cell: an arrow pointing in `direction`, or a ring (None)."""
    if direction is None:
        c.ellipse(8, y + 12, 6, 6, WHITE)
        c.ellipse(8, y + 12, 4, 4, BLACK)
        c.rect(7, y + 11, 3, 3, WHITE)
        return
    dx, dy = direction
    # Arrow head at the cell edge it points to, tail toward the centre.
    tip = (8 + dx * 8 - (dx > 0), y + 12 + dy * 12 - (dy > 0))
    back = (8 - dx * 5, y + 12 - dy * 7)
    # Perpendicular of the direction, for the head's width.
    px, py = -dy, dx
    head = [tip, (tip[0] - dx * 7 + px * 6, tip[1] - dy * 7 + py * 6),
            (tip[0] - dx * 7 - px * 6, tip[1] - dy * 7 - py * 6)]
    c.polygon(head, WHITE)
    for ox, oy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        c.line(tip[0] - dx + ox, tip[1] - dy + oy, back[0] + ox, back[1] + oy, WHITE)
    c.put(tip[0], tip[1], SELECT)


def cursors(c):
    for i, (direction, hx, hy) in enumerate(layout.CURSORS):
        arrow(c, 24 * i, direction)


def _button(c, x, y, w, h, label):
    c.bevel(x, y, w, h, STONE + 8, STONE + 12, STONE + 3)
    if label:
        c.text(x + (w - c.text_width(label, 2)) // 2, y + (h - 14) // 2, label, BLACK, 2)


def _arrow_button(c, x, y, w, h, up):
    """A button with a triangle pointing up or down."""
    c.bevel(x, y, w, h, STONE + 8, STONE + 12, STONE + 3)
    mx, top, bottom = x + w // 2, y + 4, y + h - 5
    c.polygon([(mx, top), (x + w - 4, bottom), (x + 3, bottom)] if up
              else [(x + 3, top), (x + w - 4, top), (mx, bottom)], BLACK)


def windows(c):
    """The window pieces; buttons lie where the game answers clicks."""
    for i, (left, top, right, bottom) in enumerate(layout.WIN_RECTS):
        w, h = right - left, bottom - top
        if i == 10:
            continue
        c.bevel(left, top, w, h, BLUE + 4, BLUE + 9, BLUE + 1)
        c.frame(left + 4, top + 4, w - 8, h - 8, GOLD + 10)
    sx, sy = layout.STRIP_AT
    left, top = layout.WIN_RECTS[3][:2]
    for label, (bx0, by0, bx1, by1) in (("YES", layout.YES_BUTTON), ("NO", layout.NO_BUTTON)):
        _button(c, left + bx0 - sx, top + by0 - sy, bx1 - bx0 + 1, by1 - by0 + 1, label)
    # The shop panel: a dark list well, the scroll arrows and the tab and
    # exit buttons.
    sx, sy = layout.SHOP_AT
    left, top = layout.WIN_RECTS[9][:2]
    rx0, ry0, rx1, ry1 = layout.SHOP_ROWS
    c.rect(left + rx0 - sx, top + ry0 - sy - 2, rx1 - rx0 + 1, ry1 - ry0 + 5, BLUE + 1)
    for label, (bx0, by0, bx1, by1) in layout.SHOP_BUTTONS:
        _button(c, left + bx0 - sx, top + by0 - sy, bx1 - bx0 + 1, by1 - by0 + 1, label)
    for name, (bx0, by0, bx1, by1) in layout.SHOP_ARROWS:
        _arrow_button(c, left + bx0 - sx, top + by0 - sy, bx1 - bx0 + 1, by1 - by0 + 1, name == "up")
    # The trainer's minus and plus.
    left, top = layout.WIN_RECTS[10][:2]
    px, py = layout.TRAIN_PAIR_AT
    for (bx0, by0, bx1, by1), plus in ((layout.TRAIN_MINUS, False), (layout.TRAIN_PLUS, True)):
        x, y, w, h = left + bx0 - px, top + by0 - py, bx1 - bx0 + 1, by1 - by0 + 1
        c.bevel(x, y, w, h, STONE + 8, STONE + 12, STONE + 3)
        c.rect(x + 3, y + h // 2 - 1, w - 6, 2, BLACK)
        if plus:
            c.rect(x + w // 2 - 1, y + 3, 2, h - 6, BLACK)
    stat_pictures.window_pieces(c)
    menu_pictures.options_pieces(c)


def title_picture(c, lit_choice=None):
    """The title: sky, mountains, the name, and the three choice bands at
    the places the game answers clicks."""
    c.vgradient(0, 0, 640, 300, BLUE + 1, BLUE + 8)
    c.vgradient(0, 300, 640, 180, GREEN + 4, GREEN + 1)
    c.polygon([(0, 320), (120, 180), (230, 300), (350, 150), (480, 290), (560, 200), (640, 280), (640, 330), (0, 330)],
              STONE + 4)
    c.polygon([(350, 150), (385, 190), (365, 185), (340, 195), (325, 178)], WHITE)
    title = "KELGAME"
    c.text((640 - c.text_width(title, 8)) // 2, 60, title, GOLD + 15, 8, shadow=BLACK)
    # Each button fits its highlight: it starts where the game draws the lit
    # piece (never left of or above the band), so lighting it covers it all.
    band_x0, x1 = layout.BAND_X
    for i, (label, lo, hi, (hx, hy)) in enumerate(layout.TITLE_CHOICES):
        x0, top = max(band_x0, hx), max(lo, hy)
        lit = i == lit_choice
        face = GOLD + (12 if lit else 5)
        c.bevel(x0, top, x1 - x0 + 1, hi - top + 1, face, GOLD + 15, GOLD + 1)
        ink = BLACK if lit else WHITE
        c.text(x0 + (x1 - x0 + 1 - c.text_width(label, 3)) // 2, top + (hi - top + 1 - 21) // 2, label, ink, 3)
    c.rect(10, 440, 300, 25, BLACK)  # dark ground under the version label


# --- what each picture file holds ------------------------------------------
# file,           width, height, painter,           contents
PICTURES = (
    [(f"{s}.bmp", 640, 480, tile_sheet(s), f"tile sheet {s}: global tiles {300 * (s - 1)}..{300 * s - 1}")
     for s in range(1, 9)]
    + [(f"char{s}.bmp", 640, 480, char_sheet(s), "walking figures, 16 frames each") for s in range(1, 5)]
    + [(f"mon{s}.bmp", 640, 480, mon_sheet(s), "monsters in 96 x 96 cells") for s in range(1, 5)]
    + [(f"obj{s}.bmp", 640, 480, obj_sheet(s), "map objects in 32 x 32 cells") for s in range(1, 3)]
    + [(f"stat{m + 1}.bmp", 640, 480, stat_pictures.stat_sheet(m, name), f"stat screen of the {name.lower()}")
       for m, name in enumerate(("MAGE", "THIEF", "WARRIOR"))]
    + [
        ("extras.bmp", 640, 480, extras, "title highlights, slot titles, battle panel"),
        ("border.bmp", 640, 480, border, "the frame around the world view"),
        ("cursors.bmp", 16, 216, cursors, "nine 16 x 24 cursors"),
        ("windows.bmp", 800, 480, windows, "the window pieces of the dialogs"),
        ("title.bmp", 640, 480, title_picture, "the title screen"),
    ]
)


def write(root: pathlib.Path) -> None:
    gfx = root / "Gfx"
    for name, width, height, paint, _ in PICTURES:
        c = Canvas(width, height)
        paint(c)
        write_bmp(gfx / name, c, PALETTE)
