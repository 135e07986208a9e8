"""The item catalogue, gathered from the topic modules items_<topic>.py.

Each topic module defines ITEMS = {item number: item(...)} for its own
range of numbers (the party's 1..99, shops 100..149, battles 150..199,
scripts 200..260, ...); a number claimed twice is an error. Entry 0, the
empty item, is defined here: every empty slot and inventory place looks it
up, so its Type 0 and Users 0 make it fit every slot of the equipment
picker.

Catalogue layout (data/pitems.itm): binary, little-endian. 2 bytes: the
last entry number n (signed 16-bit); then entries 0..n of 57 packed bytes
each: Type, Damage, Balance, Defense, Encumb, StrMod, AglMod, IntMod,
SpdMod, HPMod, MPMod, Users, a spare word (13 signed 16-bit words), Name
(25 single-byte characters, blank-padded), Price (signed 32-bit), Ranged
(signed 16-bit, -1 = ranged weapon). Entries no module defines are empty.
"""
import struct

import modules

# Item types and users.
EMPTY_TYPE = 0
WEAPON, SHIELD, TORSO, HELMET, BOOTS, FOREARMS, LEGS, RING, POTION = range(1, 10)
KEY_ITEM = 10  # outside the equipment and potion types: never equipped, drunk or sold
ALL, WARRIOR, THIEF, MAGE, WARRIOR_THIEF, WARRIOR_MAGE, THIEF_MAGE = range(7)
NOBODY = 7  # a Users value that admits no member

FIELDS = ["type", "damage", "balance", "defense", "encumb", "str", "agl", "int", "spd",
          "hp", "mp", "users", "spare"]


def item(name, type_, price, users=ALL, ranged=False, **values):
    assert len(name) <= 25, name
    rec = {f: 0 for f in FIELDS}
    rec["type"] = type_
    rec["users"] = users
    rec.update(values)
    rec["name"] = name
    rec["price"] = price
    rec["ranged"] = -1 if ranged else 0
    return rec


EMPTY = item("", EMPTY_TYPE, 0)


def gather():
    """Entry 0 and every topic module's ITEMS, by number."""
    catalogue = {0: EMPTY}
    owner = {0: "items"}
    for module in modules.load("items_"):
        for n, rec in module.ITEMS.items():
            assert 0 < n <= 400, (module.__name__, n)
            assert n not in catalogue, f"item {n} defined by {owner[n]} and {module.__name__}"
            catalogue[n] = rec
            owner[n] = module.__name__
    return catalogue


def pack_item(rec):
    words = [rec[f] for f in FIELDS]
    name = rec["name"].encode("ascii").ljust(25, b" ")[:25]
    return struct.pack("<13h", *words) + name + struct.pack("<ih", rec["price"], rec["ranged"])


def catalogue_bytes(catalogue):
    last = max(catalogue)
    out = struct.pack("<h", last)
    for i in range(last + 1):
        entry = pack_item(catalogue.get(i, EMPTY))
        assert len(entry) == 57
        out += entry
    return out
