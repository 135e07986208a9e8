"""The battles of the demo world:
- \\data\\monscrip.dat: the battle script file, a flat stream of records of
  14 fields (cost, random flag, count, base, monsters 1..7, backdrop file,
  flee flag, song), here one record a line;
- \\data\\mstats.txt: the monster file, monster m on line m + 1: Str, Agl,
  SpdEff, Power, HP, AL, EXP, GoldReward, "Name", Level;
- \\Gfx\\battle1.bmp, \\Gfx\\battle2.bmp: the backdrops (battle_pictures.py).

Record 1 is map 41's random encounter (gen_35_startup's RANDOM_BATTLES);
record 2 the fight the NPC on map 42 starts (scripts_battle.py), record 4
the guard's on map 19 (scripts_story_chain.py).
"""
import pathlib

from battle_pictures import backdrop
from canvas import Canvas, write_bmp
from palette import BLUE, GREEN, PALETTE, STONE, BARK

# name, Str, Agl, SpdEff, Power, HP, AL, EXP, Gold, Level. The NPC's fight
# on map 42 (two Bats, two Imps: 740 experience) gives a new party a level.
MONSTERS = [
    # The weak kinds hit for a few points: a new party (its warrior down,
    # its thief wounded) gets through map 41's fights and the NPC's.
    ("Green Slime", 4, 0, 9, 3, 12, 2, 20, 5, 1),      # 0: weak
    ("Grey Wolf", 8, 5, 16, 4, 18, 3, 35, 8, 1),       # 1
    ("Goblin", 9, 4, 12, 5, 20, 5, 40, 12, 2),         # 2
    ("Imp", 3, 0, 20, 3, 7, 0, 250, 3, 1),             # 3: HP 7; worth a level
    ("Cave Ogre", 30, 10, 12, 24, 60, 12, 200, 50, 4),  # 4: strong
    ("Bat", 2, 8, 25, 2, 6, 0, 120, 2, 1),             # 5
]

# cost, random, count, base, monsters 1..7, backdrop, flee, song
RECORDS = [
    # 1: map 41 at random: 1..3 monsters of the weak kinds, flight allowed,
    # battle song 1
    (0, 1, 3, 0, [4, 0, 1, 3, 0, 5, 2], "battle1.bmp", 1, 1),
    # 2: the NPC's fight on map 42: costs 10 gold, four monsters (the Imp in
    # the back row), no flight, no song
    (10, 0, 4, 0, [5, 3, 5, 3, 0, 0, 0], "battle2.bmp", 0, 0),
    # 3: a fixed pair with the strong ogre, flight allowed
    (0, 0, 2, 0, [4, 0, 0, 0, 0, 0, 0], "battle1.bmp", 1, 1),
    # 4: the warden's guard on map 19 (scripts_story_chain.py): a lone Imp,
    # free, no flight, battle song 1
    (0, 0, 1, 0, [3, 0, 0, 0, 0, 0, 0], "battle1.bmp", 0, 1),
]


def field(v):
    return f'"{v}"' if isinstance(v, str) else str(v)


def monscrip_text():
    out = ""
    for cost, rnd, count, base, mons, back, flee, song in RECORDS:
        assert len(mons) == 7
        assert (1 <= count <= 6) if rnd == 0 else (base + max(count, 1) <= 6)
        out += ",".join(field(v) for v in [cost, rnd, count, base, *mons, back, flee, song]) + "\r\n"
    return out


def mstats_text():
    out = ""
    for name, *values, level in MONSTERS:
        assert level >= 1 and len(name) <= 20
        out += ",".join(field(v) for v in [*values, name, level]) + "\r\n"
    return out


def write(root: pathlib.Path) -> None:
    data = root / "data"
    data.mkdir(parents=True, exist_ok=True)
    (data / "monscrip.dat").write_bytes(monscrip_text().encode("ascii"))
    (data / "mstats.txt").write_bytes(mstats_text().encode("ascii"))
    for name, ground, sky in (("battle1.bmp", GREEN, BLUE), ("battle2.bmp", BARK, STONE)):
        c = Canvas(640, 480)
        backdrop(c, ground, sky)
        write_bmp(root / "Gfx" / name, c, PALETTE)
