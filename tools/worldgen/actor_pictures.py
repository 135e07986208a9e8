"""The actors' pictures the demo maps use, which gen_20_pictures paints
into the first character and object sheets:

- \\Gfx\\char1.bmp, 640 x 480, 8-bit, colour 0 transparent: 32 x 32 cells,
  cell n at (32 * (n % 20), 32 * (n // 20)). Cells 0..47 are the party:
  16 per member (mage, thief, warrior), four groups of four by facing
  (0 down, 4 right, 8 up, 12 left), each group the walking steps 0..3.
  Cells 48..95 are three NPC figures laid out the same way (bases 49, 65
  and 81 in the NPC records).
- \\Gfx\\obj1.bmp, the same grid: object pictures 270..275 (crate, rug,
  barrel, lamp, chest, statue).

Every frame differs: the body colour tells the figure, the face and an
arrow on the chest the facing, and one to four dots on the belt the step
(the legs move too). Every figure has a near-black outline, and the faces
are skin-coloured, not yellow, so the people stand out on every ground of
the demo maps (grass, road, sand, floor, wall, roof, water).
"""
from canvas import Canvas
from palette import BARK, PURPLE, SKIN as SKIN_TONES

# NPC bases (1-based first frames): 1, 17 and 33 are the party's own
# figures; the NPCs' figures follow.
NPC_WANDERER, NPC_STANDING, NPC_FARMER = 49, 65, 81
FIGURE_CELLS = range(96)

# Object pictures (ObjFrames cells on the first object sheet; 0..99 are the
# item icons).
OBJ_CRATE, OBJ_RUG, OBJ_BARREL, OBJ_LAMP, OBJ_CHEST, OBJ_STATUE = range(270, 276)
OBJECT_CELLS = range(270, 276)

# Body colours (game palette indices): mage, thief, warrior, then the NPCs
# (none the brown of the road and the floor).
BODIES = [9, 10, 12, 13, 11, PURPLE + 12]
SKIN, HAIR, EYE, MARK, LEG = SKIN_TONES + 12, BARK + 4, 8, 15, 1
OUTLINE = 16  # the darkest grey: colour 0 would be transparent


def outline(c, x0, y0, w=32, h=32, colour=OUTLINE):
    """Rings the picture in the w x h cell at (x0, y0) of canvas c: every
    transparent pixel of the cell next to (or diagonal to) a drawn one
    takes the colour."""
    ring = []
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if c.get(x, y):
                continue
            if any(x0 <= x + dx < x0 + w and y0 <= y + dy < y0 + h and c.get(x + dx, y + dy)
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                ring.append((x, y))
    for x, y in ring:
        c.put(x, y, colour)


def cell_painter(c, n):
    """Clears cell n of a 640 x 480 sheet; returns a put() in its pixels."""
    cx, cy = 32 * (n % 20), 32 * (n // 20)
    c.rect(cx, cy, 32, 32, 0)

    def put(x, y, v):
        if 0 <= x < 32 and 0 <= y < 32:
            c.put(cx + x, cy + y, v)
    return put


def figure(put, body, facing, step):
    """facing 0 down, 1 right, 2 up, 3 left; step 0..3."""
    # Legs: each step its own stride.
    left_len, right_len = [(8, 8), (5, 8), (8, 8), (8, 5)][step]
    shift = [0, -1, 0, 1][step]
    for y in range(24, 24 + left_len):
        for x in range(11 + shift, 15 + shift):
            put(x, y, LEG)
    for y in range(24, 24 + right_len):
        for x in range(17 - shift, 21 - shift):
            put(x, y, LEG)
    # Body with the facing arrow and the step dots.
    for y in range(12, 24):
        for x in range(9, 23):
            put(x, y, body)
    arrows = {0: [(16, 14), (16, 15), (16, 16), (16, 17), (14, 16), (18, 16), (15, 17), (17, 17)],
              1: [(13, 16), (14, 16), (15, 16), (16, 16), (17, 16), (16, 14), (16, 18), (17, 15), (17, 17)],
              2: [(16, 14), (16, 15), (16, 16), (16, 17), (14, 15), (18, 15), (15, 14), (17, 14)],
              3: [(14, 16), (15, 16), (16, 16), (17, 16), (18, 16), (15, 14), (15, 18), (14, 15), (14, 17)]}
    for x, y in arrows[facing]:
        put(x, y, MARK)
    for i in range(step + 1):
        put(11 + 3 * i, 21, MARK)
        put(11 + 3 * i, 22, MARK)
    # Head, face by facing.
    for y in range(1, 12):
        for x in range(10, 23):
            if (x - 16) ** 2 + (y - 6) ** 2 <= 26:
                put(x, y, SKIN)
    if facing == 0:
        put(14, 6, EYE)
        put(18, 6, EYE)
    elif facing == 1:
        put(19, 6, EYE)
        put(21, 7, EYE)
    elif facing == 3:
        put(13, 6, EYE)
        put(11, 7, EYE)
    else:
        for y in range(1, 10):
            for x in range(11, 22):
                if (x - 16) ** 2 + (y - 6) ** 2 <= 20:
                    put(x, y, HAIR)


def paint_figures(c):
    """Cells 0..95 of the first character sheet, each painted whole."""
    for who, body in enumerate(BODIES):
        for frame in range(16):
            cell = Canvas(32, 32)
            figure(cell.put, body, frame // 4, frame % 4)
            outline(cell, 0, 0)
            n = 16 * who + frame
            c.blit(cell, 0, 0, 32, 32, 32 * (n % 20), 32 * (n // 20))


def paint_objects(c):
    """Cells 270..275 of the first object sheet."""

    def box(put, x0, y0, x1, y1, v):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                put(x, y, v)

    put = cell_painter(c, OBJ_CRATE)
    box(put, 4, 4, 27, 27, 6)
    for i in range(4, 28):
        put(i, i, 8)
        put(31 - i, i, 8)
        put(4, i, 8), put(27, i, 8), put(i, 4, 8), put(i, 27, 8)
    put = cell_painter(c, OBJ_RUG)
    box(put, 3, 10, 28, 24, 4)
    box(put, 6, 13, 25, 21, 12)
    put = cell_painter(c, OBJ_BARREL)
    for y in range(6, 30):
        for x in range(6, 26):
            if ((x - 16) / 10) ** 2 + ((y - 18) / 12) ** 2 <= 1:
                put(x, y, 6 if y not in (11, 24) else 7)
    put = cell_painter(c, OBJ_LAMP)
    box(put, 15, 12, 16, 30, 8)
    box(put, 11, 28, 20, 30, 8)
    for y in range(2, 14):
        for x in range(10, 22):
            if (x - 16) ** 2 + (y - 8) ** 2 <= 25:
                put(x, y, 14)
    put = cell_painter(c, OBJ_CHEST)
    box(put, 4, 12, 27, 27, 6)
    box(put, 4, 18, 27, 19, 14)
    box(put, 14, 16, 17, 21, 14)
    put = cell_painter(c, OBJ_STATUE)
    box(put, 8, 24, 23, 29, 7)
    for y in range(2, 24):
        for x in range(9, 23):
            if ((x - 16) / 6) ** 2 + ((y - 13) / 11) ** 2 <= 1:
                put(x, y, 7 if (x + y) % 5 else 15)
