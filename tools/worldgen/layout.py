"""Where things lie on the picture sheets: the rectangles the game's tables
name, shared by the pictures (gen_20) and the table files (gen_25).

All rectangles are (left, top, right, bottom), right and bottom exclusive.
"""

# --- the title screen (640 x 480) ---
# Each choice: its band (the area the game answers clicks in: x 200..425,
# y inclusive) and where the game draws its highlight from the extras sheet.
TITLE_CHOICES = [
    # label,       band y lo..hi, highlight drawn at
    ("NEW GAME",   208, 257, (192, 209)),
    ("LOAD GAME",  272, 322, (213, 272)),
    ("QUIT",       335, 388, (251, 335)),
]
BAND_X = (200, 425)  # inclusive
VERSION_AT = (20, 445)  # the game draws the version label here

# The highlight pieces on the extras sheet: each is the title picture's
# region from the highlight's corner to the band's right and bottom edges,
# drawn with that band lit. Stacked down the left of the sheet.
def title_highlights():
    out = []
    top = 0
    for label, lo, hi, (hx, hy) in TITLE_CHOICES:
        w, h = BAND_X[1] + 1 - hx, hi + 1 - hy
        out.append((0, top, w, top + h))
        top += h + 8
    return out


EXTRA_RECTS = title_highlights() + [
    (0, 200, 300, 240),    # 3: slot menu title "LOAD GAME"
    (0, 248, 300, 288),    # 4: slot menu title "SAVE GAME"
    (320, 0, 640, 100),    # 5: battle command panel
    (320, 110, 420, 134),  # 6..10: command buttons
    (320, 140, 420, 164),
    (320, 170, 420, 194),
    (320, 200, 420, 224),
    (320, 230, 420, 254),
]
EXTRA_LABELS = ["", "", "", "LOAD GAME", "SAVE GAME", "", "ATTACK", "MAGIC", "SKILL", "ITEM", "RUN"]

# --- the window pieces (windows.bmp, 800 x 480) ---
WIN_RECTS = [
    (0, 0, 544, 160),      # 0: message box, drawn at (48, 258); text from (73, 274)
    (0, 160, 340, 300),    # 1: dialog frame, the quit box draws it at (150, 150)
    (544, 0, 800, 160),    # 2: item and skill window piece
    (0, 300, 340, 350),    # 3: Yes/No strip, drawn at (150, 290)
    (340, 160, 600, 300),  # 4: item window piece
    (600, 160, 800, 320),  # 5: options window
    (340, 300, 600, 480),  # 6: list window
    (600, 320, 800, 480),  # 7: options window
    (0, 350, 340, 390),    # 8: banner
    (0, 390, 170, 480),    # 9: shop
    (170, 390, 340, 480),  # 10: trainer
]
# The quit box's buttons in screen pixels (inclusive), as the game tests
# clicks; the strip lies at (150, 290).
YES_BUTTON = (257, 303, 317, 327)
NO_BUTTON = (321, 303, 382, 327)
STRIP_AT = (150, 290)

# --- the border (640 x 480): the hole over the world view ---
VIEW = (48, 48, 592, 432)

# --- cursors (cursors.bmp, 16 x 216): nine 16 x 24 cells ---
# (direction the arrow points as (dx, dy), hot spot x, y); 7 is also the
# plain pointer, 8 the middle of the view.
CURSORS = [
    ((0, -1), 8, 0),
    ((1, -1), 15, 0),
    ((1, 0), 15, 12),
    ((1, 1), 15, 23),
    ((0, 1), 8, 23),
    ((-1, 1), 0, 23),
    ((-1, 0), 0, 12),
    ((-1, -1), 0, 0),
    (None, 8, 12),
]

# --- tiles: what the first tile sheet holds, by global tile number ---
# (number, kind, blocks walking)
TILE_KINDS = [
    (0, "empty", False),
    (1, "grass", False),
    (2, "flowers", False),
    (3, "path", False),
    (4, "sand", False),
    (5, "water", True),
    (6, "floor", False),
    (10, "wall", True),
    (11, "tree", True),
    (12, "rock", True),
    (13, "fence", True),
    (14, "roof", False),
    (15, "door", False),
    (16, "bridge", False),
    (17, "lava", True),
    (18, "deep water", True),
    (19, "stairs", False),
]
# Cells 7..9 of the first sheet hold the nine 16 x 16 status icons.
ICON_CELLS = (7, 8, 9)
# Tiles above 2000 are drawn with the animation frame 0..3 added: groups of
# four frames from 2001 on.
ANIMATED_FIRST, ANIMATED_GROUPS = 2001, 10
# On every sheet, rows 12..14 hold generic blocking tiles.
SOLID_ROWS = range(12, 15)


def solid_tiles():
    solid = {n for n, _, blocks in TILE_KINDS if blocks}
    for sheet in range(8):
        for row in SOLID_ROWS:
            for col in range(20):
                n = sheet * 300 + row * 20 + col
                if sheet > 0 or row > 0:
                    solid.add(n)
    return solid

# --- the stat screen (stat1..3.bmp, 640 x 480) and its item windows ---
# Screen pixels where the game answers clicks, inclusive (x0, y0, x1, y1).
STAT_NAME_AT = (70, 36)           # the member's name (drawn by the game)
STAT_TEXT_AREA = (368, 24, 632, 196)  # the statistics the game writes
STAT_PREV = (25, 25, 40, 62)      # previous member
STAT_NEXT = (322, 25, 337, 62)    # next member
# The equipment boxes: 32 x 32 at these corners, by slot name.
STAT_SLOTS = {
    "HELMET": (166, 149), "FOREARMS": (258, 182), "SHIELD": (291, 274), "RING": (258, 366),
    "BOOTS": (166, 399), "LEGS": (74, 366), "WEAPON": (41, 275), "TORSO": (74, 182),
}
STAT_LIST = (381, 235, 590, 384)  # ten rows of 15 pixels
STAT_UP = (599, 215, 614, 230)
STAT_DOWN = (599, 391, 614, 406)
STAT_OPTIONS = (355, 424, 476, 455)
STAT_CLOSE = (493, 424, 615, 455)
# The strips under the item windows lie at the window + (0, 140); their two
# buttons, relative to the strip's corner (the item window at (50, 50)
# answers at x 157..217 and 221..281, y 203..226).
STRIP_LEFT = (107, 13, 167, 36)
STRIP_RIGHT = (171, 13, 231, 36)
# The picker's list window (WinRects 6), relative to its corner.
PICKER_UP = (220, 9, 235, 24)
PICKER_DOWN = (220, 115, 235, 130)
PICKER_ROWS = (15, 15, 170, 104)   # six rows of 15 pixels
PICKER_CANCEL = (171, 153, 231, 176)
# Object pictures 0..99 are the item icons of items 0..99 (0, the empty
# item, is transparent); the map objects' own pictures lie from 270 on.
ITEM_ICONS = range(100)
