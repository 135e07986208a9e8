"""The menus' files:
- \\data\\saves.txt: the descriptions of slots 1 to 10, ten quoted lines,
  all empty in a new program folder (the slot folders themselves come from
  gen_00_folders);
- \\Gfx\\ls.bmp: the slot menu's picture, with the ten slot buttons where
  the game answers clicks (x 150..170, y 100 + 30 (i - 1) .. 120 + 30 (i - 1))
  and dark wells behind the descriptions (x 180, y 105 + 30 (i - 1)) and
  the line "Right-click to go back." (180, 425); the title (extras 3 or 4,
  300 x 40) is drawn over it at (212, 0);
- the options window's pieces in \\Gfx\\windows.bmp: the panel (piece 7)
  with its minus and plus buttons and the strip (piece 5) with SAVE, LOAD
  and CLOSE, at the offsets from the window's top left (X, Y) that the game
  tests (the strip is drawn at (X, Y + 140)).
"""
import pathlib
import struct

import layout
from canvas import Canvas, write_bmp
from palette import BLACK, BLUE, GOLD, PALETTE, STONE, WHITE

SLOT_BUTTON_X = (150, 170)
SLOT_COUNT = 10

# The options window, offsets from its top left (inclusive ranges).
OPTION_ROWS = [("GAME SPEED", 28), ("DIFFICULTY", 62), ("MOUSE SPEED", 96)]  # text y - 1
MINUS_X = (190, 205)
PLUS_X = (208, 223)
STRIP_ROW = (153, 176)
STRIP_BUTTONS = [("SAVE", (41, 102)), ("LOAD", (106, 167)), ("CLOSE", (171, 231))]
STRIP_AT = 140


def slot_button_y(i):
    return 100 + 30 * (i - 1), 120 + 30 * (i - 1)


def slot_menu(c):
    c.vgradient(0, 0, 640, 480, BLUE + 2, BLUE + 6)
    c.rect(212, 0, 300, 40, BLUE + 1)  # under the title
    c.bevel(130, 80, 400, 330, STONE + 5, STONE + 9, STONE + 2)
    for i in range(1, SLOT_COUNT + 1):
        y0, y1 = slot_button_y(i)
        x0, x1 = SLOT_BUTTON_X
        c.bevel(x0, y0, x1 - x0 + 1, y1 - y0 + 1, GOLD + 8, GOLD + 14, GOLD + 2)
        c.text(x0 + 5, y0 + 7, str(i % 10), BLACK)
        c.rect(176, y0 + 1, 340, 19, BLACK)
    c.rect(176, 421, 200, 19, BLACK)


def _read_bmp(path):
    data = path.read_bytes()
    off = struct.unpack_from("<I", data, 10)[0]
    w, h = struct.unpack_from("<ii", data, 18)
    stride = (w + 3) & ~3
    c = Canvas(w, abs(h))
    for y in range(abs(h)):
        src = abs(h) - 1 - y if h > 0 else y
        c.px[y * w:(y + 1) * w] = data[off + src * stride: off + src * stride + w]
    return c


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


def write(root: pathlib.Path) -> None:
    data = root / "data"
    (data / "saves.txt").write_bytes(b'""\r\n' * SLOT_COUNT)
    c = Canvas(640, 480)
    slot_menu(c)
    write_bmp(root / "Gfx" / "ls.bmp", c, PALETTE)
    windows = root / "Gfx" / "windows.bmp"
    c = _read_bmp(windows)
    options_pieces(c)
    write_bmp(windows, c, PALETTE)
