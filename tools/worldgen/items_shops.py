"""The shops' stock, numbers 100..149."""
from items import (ALL, BOOTS, FOREARMS, HELMET, LEGS, MAGE, RING, SHIELD, THIEF, THIEF_MAGE, TORSO, WARRIOR,
                   WARRIOR_THIEF, WEAPON, item)

ITEMS = {
    # the armourer's (kind 10: shields to legs; rings only after a sale)
    100: item("Wooden Shield", SHIELD, 45, WARRIOR_THIEF, defense=2, encumb=3),
    101: item("Padded Vest", TORSO, 5, ALL, defense=1, encumb=2),      # sells for 1
    102: item("Straw Hat", HELMET, 3, ALL, defense=0, encumb=1),       # sells for 0
    103: item("Sandals", BOOTS, 12, ALL, encumb=1, spd=1),
    104: item("Iron Bracers", FOREARMS, 95, WARRIOR, defense=2, encumb=3),
    105: item("Wool Leggings", LEGS, 18, ALL, defense=1, encumb=1),
    106: item("Scale Armor", TORSO, 310, WARRIOR, defense=5, encumb=8, spd=-1),
    107: item("Horned Helm", HELMET, 150, WARRIOR, defense=3, encumb=3, str=1),
    # the general store's (kind 12: everything)
    110: item("Iron Dagger", WEAPON, 30, ALL, damage=5, balance=4, encumb=1),
    111: item("Hunting Bow", WEAPON, 120, THIEF, True, damage=6, balance=3, encumb=3),
    112: item("Copper Ring", RING, 55, ALL, defense=1),
    113: item("Mage's Sash", TORSO, 70, MAGE, defense=1, encumb=1, int=1, mp=4),
    114: item("Moon Ring", RING, 240, THIEF_MAGE, int=1, mp=6),
    115: item("Studded Cap", HELMET, 28, WARRIOR, defense=2, encumb=2),
}
