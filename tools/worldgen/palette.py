"""The game palette: 256 colours as (red, green, blue).

Named entries the game relies on: 0 black (also the transparent colour of
keyed pictures), 3 selection text, 7 greyed text, 15 white text; 40, 56 and
120 are the closing screen's title, theme-credit and web-page colours. The
four ranges 80..87, 88..95, 128..135 and 136..143 cycle in the world view,
so each holds a visible gradient.
"""

BASE16 = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (255, 216, 64),       # 3: selection
    (128, 0, 0), (128, 0, 128), (128, 96, 0), (160, 160, 160),  # 7: greyed
    (88, 88, 88), (64, 96, 255), (64, 224, 64), (64, 224, 224),
    (224, 48, 48), (224, 64, 224), (255, 255, 96), (255, 255, 255),  # 15: white
]

# (first entry, count, from colour, to colour): each a straight ramp.
RAMPS = [
    (16, 16, (8, 8, 8), (240, 240, 240)),        # greys
    (32, 16, (64, 32, 0), (255, 232, 120)),      # earth to gold; 40 = bright gold
    (48, 16, (0, 40, 0), (160, 255, 160)),       # greens; 56 = fresh green
    (64, 16, (0, 0, 48), (120, 160, 255)),       # blues
    (80, 8, (10, 40, 150), (66, 138, 241)),      # cycles: water
    (88, 8, (160, 0, 0), (255, 240, 80)),        # cycles: fire
    (96, 16, (96, 48, 24), (255, 208, 168)),     # skin and wood
    (112, 16, (0, 48, 64), (160, 255, 255)),     # teal to ice; 120 = light cyan
    (128, 8, (96, 0, 128), (255, 128, 255)),     # cycles: magic
    (136, 8, (0, 96, 32), (200, 255, 96)),       # cycles: glow
    (144, 16, (48, 0, 0), (255, 96, 96)),        # reds
    (160, 16, (48, 48, 0), (255, 255, 128)),     # yellows
    (176, 16, (40, 0, 64), (208, 160, 255)),     # purples
    (192, 16, (32, 32, 40), (200, 200, 216)),    # stone
    (208, 16, (24, 16, 8), (200, 160, 112)),     # leather and bark
    (224, 16, (0, 32, 32), (128, 255, 200)),     # sea greens
    (240, 16, (64, 0, 32), (255, 160, 200)),     # pinks
]


def _ramp(first, count, a, b):
    return [tuple(round(a[k] + (b[k] - a[k]) * i / (count - 1)) for k in range(3)) for i in range(count)]


def build():
    pal = list(BASE16) + [(0, 0, 0)] * 240
    for first, count, a, b in RAMPS:
        pal[first:first + count] = _ramp(first, count, a, b)
    assert len(pal) == 256
    return pal


PALETTE = build()

# Handy names for the drawings.
BLACK, SELECT, GREY, DARK_GREY, WHITE = 0, 3, 7, 8, 15
GREYS, GOLD, GREEN, BLUE = 16, 32, 48, 64
WATER, FIRE, SKIN, TEAL, MAGIC, GLOW = 80, 88, 96, 112, 128, 136
RED, YELLOW, PURPLE, STONE, BARK, SEA, PINK = 144, 160, 176, 192, 208, 224, 240
