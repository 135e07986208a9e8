"""The party's items, numbers 1..99: the new-game equipment and inventory
and the potions, which act by their names. Items 60 and 62 are the potions
battles set aside (mana and healing)."""
from items import (ALL, BOOTS, FOREARMS, HELMET, LEGS, MAGE, NOBODY, POTION, RING, SHIELD, THIEF,
                   THIEF_MAGE, TORSO, WARRIOR, WARRIOR_MAGE, WARRIOR_THIEF, WEAPON, item)

ITEMS = {
    # weapons
    1: item("Oak Staff", WEAPON, 40, MAGE, damage=4, balance=2, encumb=2, int=2, mp=4),
    2: item("Short Sword", WEAPON, 60, WARRIOR_THIEF, damage=6, balance=3, encumb=3),
    3: item("Dagger", WEAPON, 25, ALL, damage=4, balance=5, encumb=1),
    4: item("Long Sword", WEAPON, 180, WARRIOR, damage=10, balance=2, encumb=6),
    5: item("Short Bow", WEAPON, 90, THIEF, True, damage=5, balance=4, encumb=3),
    6: item("War Axe", WEAPON, 260, WARRIOR, damage=14, balance=-2, encumb=9, agl=-1),
    7: item("Crossbow", WEAPON, 220, THIEF_MAGE, True, damage=8, balance=1, encumb=5),
    8: item("Rune Blade", WEAPON, 400, WARRIOR_MAGE, damage=9, balance=3, encumb=4, str=1, int=1),
    9: item("Rusted Halberd", WEAPON, 2, NOBODY, damage=11, balance=-4, encumb=12),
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
    32: item("Wizard Hat", HELMET, 90, MAGE, defense=1, encumb=1, int=1, mp=5),
    # boots
    35: item("Soft Boots", BOOTS, 30, ALL, defense=1, encumb=1, spd=1),
    36: item("Heavy Boots", BOOTS, 80, WARRIOR_THIEF, defense=2, encumb=4, spd=-1),
    # forearms
    40: item("Leather Bracers", FOREARMS, 25, ALL, defense=1, encumb=1),
    41: item("Steel Vambraces", FOREARMS, 140, WARRIOR, defense=3, encumb=3),
    42: item("Thief's Gloves", FOREARMS, 110, THIEF, defense=1, agl=2),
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
}
