"""The item catalogue, the spell table and the new-game party.

Files written (layouts as documented for the party's files):
- data/pitems.itm: the item catalogue gathered from the items_<topic>.py
  modules (layout and gathering in items.py).
- data/player1.itm: 3 lines (mage, thief, warrior), each the eight item
  numbers in type order: Weapon, Shield, Torso, Helmet, Boots, Forearms,
  Legs, Ring.
- data/partyitm.itm: 40 lines, one item number each.
- data/pstats.txt: 3 lines of 19 numbers (Str, Agl, Int, Spd, StrEff, AglEff,
  IntEff, SpdEff, Power, SkillRank, TP, HP, MP, MaxHP, MaxMP, AL, EncWeight,
  EXP, Level) and the name in double quotes, padded to 20 characters.
- data/spells.txt: 30 lines: Known, Target, MPCost, the name in double
  quotes padded to 12 characters.
- data/temp/slist.dat: the working spell list, 30 signed 16-bit numbers
  (-1 = empty), which loading the spell table reads.
Text lines end in CR LF; numbers are plain decimal.
"""
import pathlib
import struct

from items import EMPTY, catalogue_bytes, gather

CATALOGUE = gather()


# The new-game party: mage, thief, warrior. Equipment in type order:
# Weapon, Shield, Torso, Helmet, Boots, Forearms, Legs, Ring.
EQUIPMENT = [
    [1, 0, 20, 0, 35, 0, 45, 0],     # mage: staff, robe, soft boots, leggings
    [5, 0, 21, 30, 35, 40, 45, 53],  # thief: short bow, vest, cap, boots, bracers, leggings, swift ring
    [2, 10, 21, 30, 36, 40, 45, 0],  # warrior: sword, buckler, vest, cap, heavy boots, bracers, leggings
]

MEMBERS = [
    dict(name="Zuziv", str=8, agl=10, int=18, spd=9, power=3, skill=0, tp=3, exp=0, level=1),
    dict(name="Syven", str=10, agl=16, int=11, spd=15, power=5, skill=0, tp=4, exp=0, level=1),
    dict(name="Xatar", str=17, agl=12, int=7, spd=10, power=8, skill=0, tp=5, exp=0, level=1),
]

# More than ten items with duplicates and a gap, the potions, and items of
# every type and every Users value (the halberd, 9, admits nobody).
INVENTORY = ([62, 62, 62, 60, 60, 61, 0, 63, 64, 65, 66, 3, 4, 9, 7, 11, 22, 31, 32, 36, 41, 42, 46,
              51, 52] + [0] * 15)


def derived(member_no, m, equipped):
    """The derived values by the documented rule, from the catalogue."""
    items = [CATALOGUE.get(n, EMPTY) for n in equipped]
    total = lambda key: sum(it[key] for it in items)
    d = {
        "agl_eff": m["agl"] + total("agl"),
        "al": total("defense"),
        "enc": total("encumb"),
        "max_hp": 2 * m["str"] + total("hp"),
        "int_eff": m["int"] + total("int"),
        "max_mp": (2 * m["int"] if member_no == 1 else 0) + total("mp"),
        "spd_eff": m["spd"] + total("spd"),
        "str_eff": m["str"] + total("str"),
    }
    for key in ("agl_eff", "enc", "str_eff", "int_eff", "spd_eff", "max_mp"):
        d[key] = max(d[key], 0)
    d["max_hp"] = max(d["max_hp"], 1)
    return d


def line(fields):
    out = []
    for f in fields:
        out.append(f'"{f}"' if isinstance(f, str) else str(f))
    return ",".join(out) + "\r\n"


# The party starts hurt, so the inn and the healing spells have work: the
# thief wounded, the warrior down (HP by member number; the others full).
START_HP = {2: 9, 3: 0}


def stats_text():
    text = ""
    for k, m in enumerate(MEMBERS):
        d = derived(k + 1, m, EQUIPMENT[k])
        hp = START_HP.get(k + 1, d["max_hp"])
        text += line([m["str"], m["agl"], m["int"], m["spd"],
                      d["str_eff"], d["agl_eff"], d["int_eff"], d["spd_eff"],
                      m["power"], m["skill"], m["tp"],
                      hp, d["max_mp"], d["max_hp"], d["max_mp"],
                      d["al"], d["enc"], m["exp"], m["level"],
                      m["name"].ljust(20)[:20]])
    return text


# The spell table: (name, battle target kind, MP cost). Target kinds:
# 0 not in battle, 1/6 a member, 2 a monster, 3/4 a row, 5 all monsters.
SPELLS = [
    ("Fire Dart", 2, 3), ("Flame Wave", 3, 6), ("Fire Storm", 3, 12), ("Inferno", 5, 18),
    ("Ice Lance", 2, 8), ("Frost Wall", 4, 14), ("Hailstones", 5, 10), ("Blizzard", 5, 24),
    ("Blind", 2, 4), ("Weaken", 2, 4), ("Hold", 2, 8), ("Thunder", 3, 20),
    ("Mass Hold", 5, 22), ("Slow", 2, 5), ("Tempest", 5, 30), ("Might", 1, 6),
    ("Haste", 1, 6), ("Nimble", 1, 6), ("Stone Skin", 1, 8), ("Lightning", 2, 12),
    ("Mass Heal", 6, 20), ("Heal", 1, 4), ("Cure", 1, 10), ("Mend", 1, 18),
    ("Restore", 1, 30), ("Revive", 1, 25), ("Resurrect", 1, 45), ("Meteor", 2, 26),
    ("Doom", 2, 35), ("Recall", 0, 10),
]
# Of the healing spells 21..26, Heal (21) and Revive (25) are known at the
# start; the spell teacher on map 20 sells Cure (22). The mage starts with
# two battle spells too: Fire Dart (0) and Hold (10), which the F key puts
# into the spell order (a new game's order holds Heal only).
KNOWN = {0, 10, 21, 25}


def spells_text():
    text = ""
    for s, (name, target, cost) in enumerate(SPELLS):
        assert len(name) <= 12
        text += line([1 if s in KNOWN else 0, target, cost, name.ljust(12)])
    return text


def write(root: pathlib.Path) -> None:
    data = root / "data"
    data.mkdir(parents=True, exist_ok=True)
    (data / "temp").mkdir(parents=True, exist_ok=True)
    assert len(SPELLS) == 30 and len(INVENTORY) == 40
    (data / "pitems.itm").write_bytes(catalogue_bytes(CATALOGUE))
    (data / "player1.itm").write_bytes("".join(line(e) for e in EQUIPMENT).encode("ascii"))
    (data / "partyitm.itm").write_bytes("".join(line([n]) for n in INVENTORY).encode("ascii"))
    (data / "pstats.txt").write_bytes(stats_text().encode("ascii"))
    (data / "spells.txt").write_bytes(spells_text().encode("ascii"))
    slist = [21] + [-1] * 29
    (data / "temp" / "slist.dat").write_bytes(struct.pack("<30h", *slist))
