"""The stat screen's pictures: the three full-screen sheets (stat1..3.bmp),
the item windows' button strips and the picker's list window (pieces of
windows.bmp), and the item icons (object pictures 0..99 on obj1.bmp).
Everything is drawn where layout.py says the game answers clicks."""
import items
import layout
from palette import (BARK, BLACK, BLUE, GOLD, GREEN, GREY, PURPLE, RED, SEA, SKIN, STONE, TEAL, WHITE,
                     YELLOW)

ARROW_UP, ARROW_DOWN, ARROW_LEFT, ARROW_RIGHT = "up", "down", "left", "right"


def button(c, box, label, scale=2):
    """A raised button over the inclusive box, its label centred."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0 + 1, y1 - y0 + 1
    c.bevel(x0, y0, w, h, STONE + 8, STONE + 12, STONE + 3)
    tw = c.text_width(label, scale)
    c.text(x0 + (w - tw) // 2, y0 + (h - 7 * scale) // 2, label, BLACK, scale)


def arrow_button(c, box, direction):
    x0, y0, x1, y1 = box
    w, h = x1 - x0 + 1, y1 - y0 + 1
    c.bevel(x0, y0, w, h, STONE + 8, STONE + 12, STONE + 3)
    cx, cy = x0 + w // 2, y0 + h // 2
    r = min(w, h) // 2 - 3
    tips = {
        ARROW_UP: [(cx, cy - r), (cx + r, cy + r), (cx - r, cy + r)],
        ARROW_DOWN: [(cx - r, cy - r), (cx + r, cy - r), (cx, cy + r)],
        ARROW_LEFT: [(cx - r, cy), (cx + r, cy - r), (cx + r, cy + r)],
        ARROW_RIGHT: [(cx - r, cy - r), (cx + r, cy), (cx - r, cy + r)],
    }
    c.polygon(tips[direction], BLACK)


def stat_sheet(member_index, title):
    """The full-screen picture of one member: header with the member
    arrows, the figure with its eight equipment boxes, the statistics panel,
    the inventory list with its arrows, and the options and close buttons."""
    def paint(c):
        c.vgradient(0, 0, 640, 480, STONE + 4, STONE + 1)
        # header: the name is written by the game at (70, 36)
        c.bevel(8, 16, 342, 56, STONE + 6, STONE + 10, STONE + 2)
        c.rect(56, 30, 256, 24, BLACK)
        arrow_button(c, layout.STAT_PREV, ARROW_LEFT)
        arrow_button(c, layout.STAT_NEXT, ARROW_RIGHT)
        # the figure and the equipment boxes
        c.bevel(8, 80, 342, 384, STONE + 3, STONE + 6, STONE + 1)
        c.text(20, 90, title, GOLD + 14, 2, shadow=BLACK)
        hue = (BLUE, GREEN, RED)[member_index]
        c.ellipse(182, 200, 18, 20, SKIN + 9)                    # head
        c.polygon([(140, 228), (224, 228), (236, 330), (128, 330)], hue + 6)  # body
        c.rect(120, 236, 16, 80, hue + 5)                        # arms
        c.rect(228, 236, 16, 80, hue + 5)
        c.rect(146, 330, 30, 80, hue + 4)                        # legs
        c.rect(188, 330, 30, 80, hue + 4)
        for name, (x, y) in layout.STAT_SLOTS.items():
            c.rect(x - 2, y - 2, 36, 36, GOLD + 9)
            c.rect(x, y, 32, 32, BLACK)
            label_y = y - 10 if name not in ("BOOTS",) else y + 35
            c.text(x, label_y, name, WHITE)
        # statistics panel
        x0, y0, x1, y1 = layout.STAT_TEXT_AREA
        c.bevel(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8, STONE + 5, STONE + 9, STONE + 1)
        c.rect(x0, y0, x1 - x0, y1 - y0, BLUE + 1)
        # inventory
        lx0, ly0, lx1, ly1 = layout.STAT_LIST
        c.bevel(lx0 - 12, ly0 - 28, 258, 196, STONE + 5, STONE + 9, STONE + 1)
        c.text(lx0, ly0 - 20, "INVENTORY", GOLD + 14, 2, shadow=BLACK)
        c.rect(lx0, ly0, lx1 - lx0 + 1, ly1 - ly0 + 1, BLUE + 1)
        ux0, uy0, ux1, uy1 = layout.STAT_UP
        dx0, dy0, dx1, dy1 = layout.STAT_DOWN
        # the column between the arrows
        c.rect(ux0, uy1 + 1, ux1 - ux0 + 1, dy0 - uy1 - 1, STONE + 2)
        arrow_button(c, layout.STAT_UP, ARROW_UP)
        arrow_button(c, layout.STAT_DOWN, ARROW_DOWN)
        button(c, layout.STAT_OPTIONS, "OPTIONS")
        button(c, layout.STAT_CLOSE, "CLOSE")
    return paint


def _offset(box, dx, dy):
    return (box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy)


def window_pieces(c):
    """Buttons on the pieces the item windows and the picker use, relative
    to each piece's corner: 2 (close only), 4 (use and close), 6 (the list
    window with its arrows and cancel), and the battle spell list's cast
    button, which that list draws over the cancel. Piece 3, the Yes/No
    strip, is the dialogs' own."""
    l2, t2 = layout.WIN_RECTS[2][:2]
    button(c, _offset(layout.STRIP_RIGHT, l2, t2), "CLOSE")
    l4, t4 = layout.WIN_RECTS[4][:2]
    button(c, _offset(layout.STRIP_LEFT, l4, t4), "USE")
    button(c, _offset(layout.STRIP_RIGHT, l4, t4), "CLOSE")
    l6, t6 = layout.WIN_RECTS[6][:2]
    rx0, ry0, rx1, ry1 = _offset(layout.PICKER_ROWS, l6, t6)
    c.rect(rx0, ry0, rx1 - rx0 + 1, ry1 - ry0 + 1, BLUE + 1)
    arrow_button(c, _offset(layout.PICKER_UP, l6, t6), ARROW_UP)
    arrow_button(c, _offset(layout.PICKER_DOWN, l6, t6), ARROW_DOWN)
    button(c, _offset(layout.PICKER_CANCEL, l6, t6), "CANCEL", 1)
    x0, y0, x1, y1 = layout.SPELL_CAST_PICTURE
    assert (x1 - x0, y1 - y0) == (layout.PICKER_CANCEL[2] - layout.PICKER_CANCEL[0],
                                  layout.PICKER_CANCEL[3] - layout.PICKER_CANCEL[1])
    button(c, layout.SPELL_CAST_PICTURE, "CAST", 1)


POTION_HUES = {"Health Elixir": RED, "Magic Elixir": BLUE, "Life Elixir": YELLOW,
               "Strength Up": GOLD, "Agility Up": GREEN, "Intelligence Up": PURPLE, "Speed Up": TEAL}


def item_icon(c, x, y, n, rec):
    """The 32 x 32 icon of item n, drawn by its type (colour 0 stays
    transparent around it)."""
    c.rect(x, y, 32, 32, BLACK)  # transparent
    t = rec["type"]
    hue = (BLUE, GREEN, RED, GOLD, PURPLE, TEAL, SEA, YELLOW)[n % 8]
    metal = STONE + 12
    if t == items.WEAPON:
        if rec["ranged"]:
            for k in range(-12, 13):
                c.put(x + 10 + (144 - k * k) // 16, y + 16 + k, BARK + 9)
                c.put(x + 11 + (144 - k * k) // 16, y + 16 + k, BARK + 9)
            c.rect(x + 10, y + 4, 1, 25, WHITE)
        else:
            for k in range(18):
                c.rect(x + 8 + k, y + 22 - k, 3, 3, metal)
            c.rect(x + 4, y + 20, 10, 3, GOLD + 10)
            c.rect(x + 6, y + 24, 4, 5, BARK + 6)
    elif t == items.SHIELD:
        c.polygon([(x + 5, y + 4), (x + 27, y + 4), (x + 27, y + 16), (x + 16, y + 29),
                   (x + 5, y + 16)], hue + 8)
        c.rect(x + 14, y + 6, 4, 18, GOLD + 12)
    elif t == items.TORSO:
        c.polygon([(x + 4, y + 8), (x + 11, y + 4), (x + 21, y + 4), (x + 28, y + 8),
                   (x + 25, y + 14), (x + 23, y + 12), (x + 23, y + 28), (x + 9, y + 28),
                   (x + 9, y + 12), (x + 7, y + 14)], hue + 7)
    elif t == items.HELMET:
        c.ellipse(x + 16, y + 18, 11, 11, hue + 8)
        c.rect(x + 4, y + 18, 25, 12, BLACK)
        c.rect(x + 4, y + 18, 25, 3, metal)
    elif t == items.BOOTS:
        for bx in (4, 17):
            c.rect(x + bx, y + 6, 7, 18, BARK + 7)
            c.rect(x + bx, y + 22, 11, 6, BARK + 5)
    elif t == items.FOREARMS:
        for by in (6, 18):
            c.rect(x + 6, y + by, 20, 8, hue + 7)
            c.rect(x + 6, y + by + 3, 20, 2, metal)
    elif t == items.LEGS:
        c.rect(x + 8, y + 4, 16, 6, hue + 6)
        c.rect(x + 8, y + 10, 6, 18, hue + 7)
        c.rect(x + 18, y + 10, 6, 18, hue + 7)
    elif t == items.RING:
        c.ellipse(x + 16, y + 19, 9, 9, GOLD + 12)
        c.ellipse(x + 16, y + 19, 6, 6, BLACK)
        c.ellipse(x + 16, y + 9, 4, 4, hue + 12)
    elif t == items.POTION:
        ink = POTION_HUES.get(rec["name"], GREY)
        c.rect(x + 13, y + 3, 6, 9, STONE + 10)
        c.rect(x + 12, y + 2, 8, 3, BARK + 8)
        c.ellipse(x + 16, y + 20, 10, 9, STONE + 10)
        c.ellipse(x + 16, y + 21, 8, 7, ink + 10)
    elif rec["name"]:
        c.polygon([(x + 16, y + 5), (x + 26, y + 16), (x + 16, y + 27), (x + 6, y + 16)], hue + 12)


def item_icons(c):
    """Object pictures 0..99 of the first object sheet: the item icons."""
    catalogue = items.gather()
    for n in layout.ITEM_ICONS:
        item_icon(c, 32 * (n % 20), 32 * (n // 20), n, catalogue.get(n, items.EMPTY))
