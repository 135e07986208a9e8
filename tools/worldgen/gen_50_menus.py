"""The menus' files:
- \\data\\saves.txt: the descriptions of slots 1 to 10, ten quoted lines,
  all empty in a new program folder (the slot folders themselves come from
  gen_00_folders);
- \\Gfx\\ls.bmp: the slot menu's picture, with the ten slot buttons where
  the game answers clicks (x 150..170, y 100 + 30 (i - 1) .. 120 + 30 (i - 1))
  and dark wells behind the descriptions (x 180, y 105 + 30 (i - 1)) and
  the line "Right-click to go back." (180, 425); the title (extras 3 or 4,
  300 x 40) is drawn over it at (212, 0).
The options window's buttons are pieces of \\Gfx\\windows.bmp
(menu_pictures.py).
"""
import pathlib

from canvas import Canvas, write_bmp
from palette import BLACK, BLUE, GOLD, PALETTE, STONE

SLOT_BUTTON_X = (150, 170)
SLOT_COUNT = 10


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


def write(root: pathlib.Path) -> None:
    data = root / "data"
    (data / "saves.txt").write_bytes(b'""\r\n' * SLOT_COUNT)
    c = Canvas(640, 480)
    slot_menu(c)
    write_bmp(root / "Gfx" / "ls.bmp", c, PALETTE)
