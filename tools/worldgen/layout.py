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
    # 5..10: the battle command panel's buttons, 80 x 40 each, drawn over
    # the bands where the panel answers clicks (x 463 or 547, bands of 40
    # from y 193): step forward, step back, healing potion, mana potion,
    # spell, flee.
    (320, 0, 400, 40),
    (400, 0, 480, 40),
    (480, 0, 560, 40),
    (560, 0, 640, 40),
    (320, 48, 400, 88),
    (400, 48, 480, 88),
]
# The potion buttons keep their right half free: the game writes the
# potion counts there (x 516 and 605, y 245).
EXTRA_LABELS = ["", "", "", "LOAD GAME", "SAVE GAME", "FWD", "BACK", "HP", "MP", "SPELL", "FLEE"]

# --- the window pieces (windows.bmp, 800 x 480) ---
# Dialog frames are 245 x 140; the button strips (245 x 50) are drawn right
# under a frame, at frame + (0, 140).
WIN_RECTS = [
    (0, 0, 544, 160),      # 0: message box, drawn at (48, 258); text from (73, 274)
    (295, 160, 540, 300),  # 1: dialog frame, the quit box draws it at (150, 150)
    (544, 0, 789, 50),     # 2: strip: item and skill windows
    (544, 50, 789, 100),   # 3: Yes/No strip, drawn at (150, 290)
    (544, 100, 789, 150),  # 4: strip: item window, two buttons
    (540, 350, 785, 400),  # 5: strip: options window
    (540, 160, 785, 350),  # 6: list window
    (295, 300, 540, 440),  # 7: options window frame
    (295, 440, 540, 480),  # 8: banner
    (0, 160, 295, 460),    # 9: shop panel, drawn at (50, 50)
    (540, 400, 573, 417),  # 10: trainer's - and + pair
]
# The quit box's buttons in screen pixels (inclusive), as the game tests
# clicks; the strip lies at (150, 290).
YES_BUTTON = (257, 303, 317, 327)
NO_BUTTON = (321, 303, 382, 327)
STRIP_AT = (150, 290)

# The shop panel (piece 9), drawn at SHOP_AT: its click areas in screen
# pixels (inclusive), as the shop tests them.
SHOP_AT = (50, 50)
SHOP_BUTTONS = [("BUY", (73, 318, 125, 342)), ("SELL", (127, 318, 188, 342)), ("EXIT", (276, 318, 337, 342))]
SHOP_ARROWS = [("up", (257, 59, 273, 75)), ("down", (257, 280, 273, 296))]
SHOP_ROWS = (60, 65, 255, 289)
# The trainer's pair (piece 10) at its first row's place, and its two halves.
TRAIN_PAIR_AT = (370, 171)
TRAIN_MINUS = (370, 171, 384, 187)
TRAIN_PLUS = (386, 171, 402, 187)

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
    (1, "blow effect", False),   # the damage display's picture of a blow (mode 1)
    (2, "flowers", False),
    (3, "heal effect", False),   # and of a heal (mode 3)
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
# The battle spell list draws the same list window, whose button there casts:
# it copies its own cast button over the Cancel from this free place of
# windows.bmp (right of the trainer's pair), inclusive.
SPELL_CAST_PICTURE = (580, 410, 640, 433)
# Object pictures 0..99 are the item icons of items 0..99 (0, the empty
# item, is transparent); the map objects' own pictures lie from 270 on.
ITEM_ICONS = range(100)
