"""The battle's pictures: the party's battle figures (cells 0..5 of the
first monster sheet: member k standing in cell 2k, 96 x 64, down in cell
2k + 1) and the battle backdrops.

A backdrop is the whole 640 x 480 battle screen under the battlers: the
field where the monsters stand (back row y 170..265, front row 266..361,
columns from x 80 in steps of 96), the party's strip (y 384..479), the
party panel at x 470 and the command panel. The game draws the buttons of
the commands that are available (extras pieces 5..10) but none for the
skill and pass areas, so the backdrop paints those two where the panel
answers clicks: skill at x 547..630, y 193..232; pass at x 463..542,
y 313..352. The monster list (x 468..627 from y 370) gets a dark ground.
"""
from palette import BLACK, BLUE, GOLD, GREEN, GREY, GREYS, RED, SKIN, STONE, WHITE, YELLOW, BARK

# The command panel's hit areas (inclusive), as the game tests clicks.
SKILL_AREA = (547, 193, 630, 232)
PASS_AREA = (463, 313, 542, 352)
COMMAND_AREA = (463, 193, 630, 352)

# Battle figures: body colour of the mage, thief and warrior (as on the map).
BODIES = [9, 10, 12]


def member(c, x, y, k, down):
    """Member k in the 96 x 64 (standing) or 96 x 96 (down) cell at x, y."""
    body = BODIES[k]
    if down:
        # lying across the top of the cell (the game draws it at y 384)
        c.rect(x + 14, y + 34, 58, 14, body)
        c.ellipse(x + 78, y + 40, 8, 8, SKIN + 10)
        c.rect(x + 20, y + 46, 50, 3, GREY)
        return
    cx = x + 48
    c.ellipse(cx, y + 12, 8, 9, SKIN + 10)         # head
    c.rect(cx - 3, y + 9, 2, 2, BLACK)
    c.rect(cx + 2, y + 9, 2, 2, BLACK)
    c.rect(cx - 12, y + 22, 24, 26, body)            # body
    c.rect(cx - 10, y + 48, 8, 14, BLUE + 3)         # legs
    c.rect(cx + 2, y + 48, 8, 14, BLUE + 3)
    if k == 0:  # staff
        c.rect(cx + 16, y + 4, 3, 58, BARK + 8)
        c.ellipse(cx + 17, y + 4, 4, 4, YELLOW + 14)
    elif k == 1:  # bow
        for i in range(-14, 15):
            c.put(cx - 18 - (14 * 14 - i * i) // 40, y + 32 + i, BARK + 10)
        c.rect(cx - 18, y + 18, 1, 29, WHITE)
    else:  # sword and shield
        c.rect(cx + 16, y + 10, 3, 36, GREYS + 13)
        c.rect(cx + 12, y + 36, 11, 3, GOLD + 8)
        c.ellipse(cx - 16, y + 34, 8, 11, RED + 8)


def effect(c, x, y, kind):
    """A 32 x 32 effect picture the damage display draws over a combatant
    (the tile whose number is the display mode)."""
    if kind == "blow effect":
        for i in range(8):
            dx, dy = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)][i]
            c.line(x + 16, y + 16, x + 16 + 13 * dx, y + 16 + 13 * dy, YELLOW + 14)
        c.ellipse(x + 16, y + 16, 6, 6, RED + 12)
        c.ellipse(x + 16, y + 16, 3, 3, YELLOW + 15)
    else:  # heal
        c.rect(x + 13, y + 5, 6, 22, GREEN + 12)
        c.rect(x + 5, y + 13, 22, 6, GREEN + 12)
        c.rect(x + 15, y + 7, 2, 18, WHITE)
        c.rect(x + 7, y + 15, 18, 2, WHITE)


def button(c, area, label, face):
    x0, y0, x1, y1 = area
    c.bevel(x0, y0, x1 - x0 + 1, y1 - y0 + 1, face + 5, face + 10, face + 1)
    c.text(x0 + (x1 - x0 + 1 - c.text_width(label, 2)) // 2, y0 + 13, label, WHITE, 2)


def backdrop(c, ground, sky):
    """One battle backdrop; `ground` and `sky` are palette ramp starts."""
    c.vgradient(0, 0, 460, 170, sky + 2, sky + 9)
    c.vgradient(0, 170, 460, 214, ground + 9, ground + 4)
    c.vgradient(0, 384, 460, 96, STONE + 3, STONE + 1)
    # faint cells where the monsters stand
    for row, top in ((0, 170), (1, 266)):
        for col in range(3):
            c.frame(80 + 96 * col, top, 96, 96, ground + 7)
    # the party panel and the command panel
    c.rect(460, 0, 180, 480, STONE + 2)
    c.frame(462, 4, 176, 160, STONE + 6)
    x0, y0, x1, y1 = COMMAND_AREA
    c.rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, STONE + 1)
    for band in range(4):
        for side, (lx, rx) in enumerate(((463, 542), (547, 630))):
            top = 193 + 40 * band
            c.frame(lx, top, rx - lx + 1, 40, STONE + 4)
    button(c, SKILL_AREA, "SKILL", GREEN)
    button(c, PASS_AREA, "PASS", GREEN)
    c.rect(466, 366, 164, 100, BLACK)
    c.frame(466, 366, 164, 100, STONE + 6)
