"""The options window's pieces in \\Gfx\\windows.bmp, which gen_20_pictures
paints over the window pieces: the panel (piece 7) with its minus and plus
buttons and the strip (piece 5) with SAVE, LOAD and CLOSE, at the offsets
from the window's top left (X, Y) that the game tests (the strip is drawn
at (X, Y + 140))."""
import layout
from palette import BLACK, STONE

# The options window, offsets from its top left (inclusive ranges).
OPTION_ROWS = [("GAME SPEED", 28), ("DIFFICULTY", 62), ("MOUSE SPEED", 96)]  # text y - 1
MINUS_X = (190, 205)
PLUS_X = (208, 223)
STRIP_ROW = (153, 176)
STRIP_BUTTONS = [("SAVE", (41, 102)), ("LOAD", (106, 167)), ("CLOSE", (171, 231))]
STRIP_AT = 140


def _button(c, x, y, w, h, label):
    c.bevel(x, y, w, h, STONE + 8, STONE + 12, STONE + 3)
    c.text(x + (w - c.text_width(label)) // 2, y + (h - 7) // 2, label, BLACK)


def options_pieces(c):
    left, top, right, bottom = layout.WIN_RECTS[7]
    for _, dy in OPTION_ROWS:
        for (x0, x1), plus in ((MINUS_X, False), (PLUS_X, True)):
            x, y, w, h = left + x0, top + dy, x1 - x0 + 1, 16
            if x + w > right:
                continue  # a piece too narrow for its buttons
            c.bevel(x, y, w, h, STONE + 8, STONE + 12, STONE + 3)
            c.rect(x + 3, y + 7, w - 6, 2, BLACK)
            if plus:
                c.rect(x + w // 2 - 1, y + 3, 2, h - 6, BLACK)
    left, top, right, bottom = layout.WIN_RECTS[5]
    y0, y1 = STRIP_ROW
    for label, (x0, x1) in STRIP_BUTTONS:
        if left + x1 >= right:
            continue
        _button(c, left + x0, top + y0 - STRIP_AT, x1 - x0 + 1, y1 - y0 + 1, label)
