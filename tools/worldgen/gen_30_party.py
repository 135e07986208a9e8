"""The item catalogue, the spell table and the new-game party.

Files written (layouts as documented for the party's files):
- data/pitems.itm: binary, little-endian. 2 bytes: the last entry number n
  (signed 16-bit); then entries 0..n of 57 packed bytes each: Type, Damage,
  Balance, Defense, Encumb, StrMod, AglMod, IntMod, SpdMod, HPMod, MPMod,
  Users, a spare word (13 signed 16-bit words), Name (25 single-byte
  characters, blank-padded), Price (signed 32-bit), Ranged (signed 16-bit,
  -1 = ranged weapon).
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

# Item types and users.
WEAPON, SHIELD, TORSO, HELMET, BOOTS, FOREARMS, LEGS, RING, POTION = range(1, 10)
KEY_ITEM = 10  # outside the equipment and potion types: never equipped, drunk or sold
ALL, WARRIOR, THIEF, MAGE, WARRIOR_THIEF, WARRIOR_MAGE, THIEF_MAGE = range(7)

FIELDS = ["type", "damage", "balance", "defense", "encumb", "str", "agl", "int", "spd",
          "hp", "mp", "users", "spare"]


def item(name, type_, price, users=ALL, ranged=False, **values):
    rec = {f: 0 for f in FIELDS}
    rec["type"] = type_
    rec["users"] = users
    rec.update(values)
    rec["name"] = name
    rec["price"] = price
    rec["ranged"] = -1 if ranged else 0
    return rec


EMPTY = item("", 0, 0)

CATALOGUE = {
    0: EMPTY,
    # weapons
    1: item("Oak Staff", WEAPON, 40, MAGE, damage=4, balance=2, encumb=2, int=2, mp=4),
    2: item("Short Sword", WEAPON, 60, WARRIOR_THIEF, damage=6, balance=3, encumb=3),
    3: item("Dagger", WEAPON, 25, ALL, damage=4, balance=5, encumb=1),
    4: item("Long Sword", WEAPON, 180, WARRIOR, damage=10, balance=2, encumb=6),
    5: item("Short Bow", WEAPON, 90, THIEF, True, damage=5, balance=4, encumb=3),
    6: item("War Axe", WEAPON, 260, WARRIOR, damage=14, balance=-2, encumb=9, agl=-1),
    7: item("Crossbow", WEAPON, 220, THIEF_MAGE, True, damage=8, balance=1, encumb=5),
    8: item("Rune Blade", WEAPON, 400, WARRIOR_MAGE, damage=9, balance=3, encumb=4, str=1, int=1),
    # shields
    10: item("Buckler", SHIELD, 35, WARRIOR_THIEF, defense=2, encumb=2),
    11: item("Tower Shield", SHIELD, 200, WARRIOR, defense=6, encumb=8, agl=-1, spd=-2),
    # torso
    20: item("Cloth Robe", TORSO, 30, MAGE, defense=1, encumb=1, mp=6),
    21: item("Leather Vest", TORSO, 50, ALL, defense=3, encumb=3),
    22: item("Chain Mail", TORSO, 240, WARRIOR, defense=6, encumb=9, spd=-1, hp=5),
    # helmets
    30: item("Leather Cap", HELMET, 20, ALL, defense=1, encumb=1),
    31: item("Iron Helm", HELMET, 120, WARRIOR_MAGE, defense=3, encumb=3),
    # boots
    35: item("Soft Boots", BOOTS, 30, ALL, defense=1, encumb=1, spd=1),
    36: item("Heavy Boots", BOOTS, 80, WARRIOR_THIEF, defense=2, encumb=4, spd=-1),
    # forearms
    40: item("Leather Bracers", FOREARMS, 25, ALL, defense=1, encumb=1),
    41: item("Steel Vambraces", FOREARMS, 140, WARRIOR, defense=3, encumb=3),
    # legs
    45: item("Cloth Leggings", LEGS, 20, ALL, defense=1, encumb=1),
    46: item("Chain Greaves", LEGS, 150, WARRIOR_THIEF, defense=4, encumb=5),
    # rings
    50: item("Ring of Might", RING, 300, ALL, str=2, hp=10),
    51: item("Ring of Wisdom", RING, 300, THIEF_MAGE, int=2, mp=10),
    52: item("Cursed Band", RING, 5, ALL, defense=-2, str=-3, agl=-2, hp=-20),
    53: item("Swift Ring", RING, 320, THIEF, spd=3, agl=1),
    # potions: they act by their names
    60: item("Magic Elixir", POTION, 40),
    61: item("Life Elixir", POTION, 150),
    62: item("Health Elixir", POTION, 25),
    63: item("Strength Up", POTION, 500),
    64: item("Agility Up", POTION, 500),
    65: item("Intelligence Up", POTION, 500),
    66: item("Speed Up", POTION, 500),
    # the portal stone, used up by the portals
    233: item("Portal Stone", KEY_ITEM, 0),
}
LAST_ITEM = max(CATALOGUE)


def pack_item(rec):
    words = [rec[f] for f in FIELDS]
    name = rec["name"].encode("ascii").ljust(25, b" ")[:25]
    return struct.pack("<13h", *words) + name + struct.pack("<ih", rec["price"], rec["ranged"])


def catalogue_bytes():
    out = struct.pack("<h", LAST_ITEM)
    for i in range(LAST_ITEM + 1):
        entry = pack_item(CATALOGUE.get(i, EMPTY))
        assert len(entry) == 57
        out += entry
    return out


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

INVENTORY = [62, 62, 62, 60, 60, 61, 3, 52] + [0] * 32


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


def stats_text():
    text = ""
    for k, m in enumerate(MEMBERS):
        d = derived(k + 1, m, EQUIPMENT[k])
        text += line([m["str"], m["agl"], m["int"], m["spd"],
                      d["str_eff"], d["agl_eff"], d["int_eff"], d["spd_eff"],
                      m["power"], m["skill"], m["tp"],
                      d["max_hp"], d["max_mp"], d["max_hp"], d["max_mp"],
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
KNOWN = {21}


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
    (data / "pitems.itm").write_bytes(catalogue_bytes())
    (data / "player1.itm").write_bytes("".join(line(e) for e in EQUIPMENT).encode("ascii"))
    (data / "partyitm.itm").write_bytes("".join(line([n]) for n in INVENTORY).encode("ascii"))
    (data / "pstats.txt").write_bytes(stats_text().encode("ascii"))
    (data / "spells.txt").write_bytes(spells_text().encode("ascii"))
    slist = [21] + [-1] * 29
    (data / "temp" / "slist.dat").write_bytes(struct.pack("<30h", *slist))
