"""The journal screen's button art, which gen_20_pictures paints into cells
of the first tile sheet (\\Gfx\\1.bmp): 20 the party, 26 an entry's marker,
22..25 arrows, 27..30 the two tabs, 40 centre on the party, 41 centre on the
marker, 42 first, 43 last, 44 and 45 leave, 46 the portal switch. The
buttons answer clicks 20 x 20 pixels at offset (6, 6) of their cell (leave:
(0, 6)), so the art is drawn there. No map may use these tiles
(gen_55_journal checks).
"""
import math

from canvas import Canvas
from palette import GOLD, PURPLE, RED, STONE, WHITE

BUTTON_TILES = (20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41, 42, 43, 44, 45, 46)


def _arrow(c, x, y, direction):
    """A 20 x 20 button at (x, y) with an arrow: 'up', 'down', 'left', 'right'."""
    c.bevel(x, y, 20, 20, STONE + 8, STONE + 13, STONE + 3)
    mx, my = x + 10, y + 10
    pts = {"up": [(mx, y + 4), (x + 15, y + 13), (x + 5, y + 13)],
           "down": [(mx, y + 15), (x + 15, y + 6), (x + 5, y + 6)],
           "left": [(x + 4, my), (x + 13, y + 5), (x + 13, y + 15)],
           "right": [(x + 15, my), (x + 6, y + 5), (x + 6, y + 15)]}[direction]
    c.polygon(pts, STONE + 1)


def _button(c, x, y, w=20, h=20):
    c.bevel(x, y, w, h, STONE + 8, STONE + 13, STONE + 3)


def paint_buttons(c):
    """Paints every button cell of the first tile sheet whole."""
    def put(tile, paint):
        cell = Canvas(32, 32)
        paint(cell)
        n = tile % 300
        c.blit(cell, 0, 0, 32, 32, 32 * (n % 20), 32 * (n // 20))

    def party(c):  # a gold shield with a dark rim
        c.ellipse(16, 16, 7, 7, GOLD + 3)
        c.ellipse(16, 16, 5, 5, GOLD + 15)
        c.rect(15, 12, 2, 9, RED + 8)
        c.rect(12, 15, 9, 2, RED + 8)

    def marker(c):  # a red cross on a pale disc
        c.ellipse(16, 16, 7, 7, WHITE)
        for d in range(-5, 6):
            for w in (0, 1):
                c.put(16 + d + w, 16 + d, RED + 12)
                c.put(16 + d + w, 16 - d, RED + 12)

    def wide(face, light, dark, label, left):
        """A 40 x 20 button drawn whole, then split: `left` is where its art
        starts in each half's cell."""
        whole = Canvas(40, 20)
        whole.bevel(0, 0, 40, 20, face, light, dark)
        whole.text((40 - 6 * len(label) + 1) // 2, 6, label, WHITE)

        def half(k):
            def paint(c):
                for y in range(20):
                    for x in range(20):
                        c.put(left + x, 6 + y, whole.get(20 * k + x, y))
            return paint
        return half(0), half(1)

    def centre_party(c):
        _button(c, 6, 6)
        c.ellipse(16, 16, 5, 5, GOLD + 3)
        c.ellipse(16, 16, 3, 3, GOLD + 15)

    def centre_marker(c):
        _button(c, 6, 6)
        for d in range(-4, 5):
            c.put(16 + d, 16 + d, RED + 12)
            c.put(16 + d, 16 - d, RED + 12)

    def first(c):
        _arrow(c, 6, 6, "left")
        c.rect(10, 11, 2, 10, STONE + 1)

    def last(c):
        _arrow(c, 6, 6, "right")
        c.rect(21, 11, 2, 10, STONE + 1)

    def portals(c):
        _button(c, 6, 6)
        for r, col in ((6, PURPLE + 12), (5, PURPLE + 8), (2, PURPLE + 14)):
            for a in range(0, 360, 6):
                c.put(16 + round(r * math.cos(math.radians(a))), 16 + round(r * math.sin(math.radians(a))), col)

    put(20, party)
    put(26, marker)
    for tile, direction in ((22, "up"), (23, "down"), (24, "left"), (25, "right")):
        put(tile, lambda c, d=direction: _arrow(c, 6, 6, d))
    for first_tile, label in ((27, "MAIN"), (29, "SIDE")):
        a, b = wide(GOLD + 6, GOLD + 12, GOLD + 1, label, 6)
        put(first_tile, a)
        put(first_tile + 1, b)
    put(40, centre_party)
    put(41, centre_marker)
    put(42, first)
    put(43, last)
    a, b = wide(RED + 6, RED + 12, RED + 1, "EXIT", 0)
    put(44, a)
    put(45, b)
    put(46, portals)
