"""The tiles the demo maps are laid with: their map-local numbers (shared by
every map's tile list), their global numbers, which of them block walking,
and their pictures, which gen_20_pictures paints into the tile sheets.

Sheet 6 holds global tiles 1500..1799: the grounds and walls from 1500 on.
2001..2004 are the four frames of the animated water on sheet 7; the water
blocks by its own number (2001), its frames only choose the picture.
"""

# Map-local tile numbers, shared by every tile list.
L_GRASS, L_PATH, L_WALL, L_ROOF, L_TREE, L_FLOOR, L_SAND, L_WATER = 1, 2, 3, 4, 5, 6, 7, 10
L_PILLAR = 8

# Global tile numbers.
G_GRASS, G_PATH, G_WALL, G_ROOF, G_TREE, G_FLOOR, G_SAND = 1500, 1501, 1502, 1503, 1504, 1505, 1506
G_PILLAR = 1507
G_WATER = 2001
SOLID = [G_WALL, G_TREE, G_PILLAR, G_WATER]

OUTDOOR = {L_GRASS: G_GRASS, L_PATH: G_PATH, L_WALL: G_WALL, L_ROOF: G_ROOF, L_TREE: G_TREE,
           L_SAND: G_SAND, L_WATER: G_WATER, L_FLOOR: G_FLOOR, L_PILLAR: G_PILLAR}
INDOOR = {L_FLOOR: G_FLOOR, L_WALL: G_WALL, L_ROOF: G_ROOF, L_PATH: G_PATH}


# Each picture: the palette index of pixel (x, y) of the 32 x 32 cell
# (0 transparent).
def _grass(x, y):
    return 2 if (x * 7 + y * 13) % 11 else 10


def _path(x, y):
    return 6 if (x + y) % 9 else 8


def _wall(x, y):
    return 7 if (y % 8 == 0 or (x + (y // 8) * 8) % 16 == 0) else 8


def _roof(x, y):
    return 4 if (x + y) % 8 < 4 else 12


def _tree(x, y):
    return 2 if (x - 16) ** 2 + (y - 14) ** 2 < 150 else (6 if abs(x - 16) < 3 and y > 20 else 0)


def _floor(x, y):
    return 6 if y % 8 else 8


def _pillar(x, y):
    """Transparent but for a narrow column, so the party gets closer than a
    whole cell."""
    return 0 if x < 10 or x > 21 else (7 if x in (10, 21) or y % 6 == 0 else 15)


def _sand(x, y):
    return 14 if (x * 3 + y) % 7 else 6


def _water(frame):
    """Diagonal bands in the cycling range 80..87 that the palette rotation
    sets flowing."""
    return lambda x, y: 80 + ((x + y) // 4 + frame) % 8


PICTURES = {G_GRASS: _grass, G_PATH: _path, G_WALL: _wall, G_ROOF: _roof, G_TREE: _tree,
            G_FLOOR: _floor, G_SAND: _sand, G_PILLAR: _pillar}
PICTURES.update({G_WATER + f: _water(f) for f in range(4)})


def cells_on(sheet):
    """The cells of tile sheet `sheet` (1-based, 300 tiles each) that hold
    the tiles above."""
    return {t % 300 for t in PICTURES if t // 300 + 1 == sheet}


def paint(c, sheet):
    """Paints those cells whole."""
    for t, colour in PICTURES.items():
        if t // 300 + 1 != sheet:
            continue
        n = t % 300
        cx, cy = 32 * (n % 20), 32 * (n // 20)
        for y in range(32):
            for x in range(32):
                c.put(cx + x, cy + y, colour(x, y))
