"""The NPC and object scripts of map 20, the market west of the start: two
shops, an inn, four stat trainers and one who no longer trains, and the
spell teacher's book (an object).

Entries in the script entry format: "*", the index, the four condition
groups (all empty here), the action and its operands, then the tail (flag
count, text count, texts); the shop (15) has only a text count and texts
after its stock. Every line ends CR LF, a section ends with "blank".
"""


def _entry(index, action, operands, texts=(), shop=False):
    fields = ["*", str(index), "0", "0", "0", "0", str(action)] + [str(x) for x in operands]
    if not shop:
        fields.append("0")  # no flags
    fields.append(str(len(texts)))
    fields += [f'"{t}"' for t in texts]
    return ",".join(fields) + "\r\n"


def _stock(pairs):
    out = [str(len(pairs))]
    for a, b in pairs:
        out += [str(a), str(b)]
    return out


# NPC indexes on map 20 (gen_40_maps.npcs_of(20) places them in this order).
ARMOURER, STOREKEEPER, INNKEEPER, STR_TRAINER, AGL_TRAINER, INT_TRAINER, SPD_TRAINER, OLD_TRAINER = range(8)
ARMOURER_KIND, STORE_KIND = 10, 12
ARMOURER_STOCK = [(100, 101), (102, 103), (104, 105), (106, 107)]
STORE_STOCK = [(110, 111), (62, 60), (112, 113), (114, 115)]
INN_PRICE = "25"
TRAINER_PRICES = {1: "100", 2: "080", 3: "120", 4: "90"}
# The spell teacher's book: object 0 of map 20; it sells Cure (spell 22).
BOOK, BOOK_SPELL, BOOK_PRICE = 0, 22, "150"

TLK_SECTIONS = {
    20: "".join([
        _entry(ARMOURER, 15, [ARMOURER_KIND] + _stock(ARMOURER_STOCK), ["Mind the straw hat, it bites."], shop=True),
        _entry(STOREKEEPER, 15, [STORE_KIND] + _stock(STORE_STOCK), [], shop=True),
        _entry(INNKEEPER, 16, [INN_PRICE], ["Come back any time, @."]),
        _entry(STR_TRAINER, 17, [1, TRAINER_PRICES[1]]),
        _entry(AGL_TRAINER, 17, [2, TRAINER_PRICES[2]]),
        _entry(INT_TRAINER, 17, [3, TRAINER_PRICES[3]]),
        _entry(SPD_TRAINER, 17, [4, TRAINER_PRICES[4]]),
        _entry(OLD_TRAINER, 17, [5, 0]),
    ]) + "blank\r\n",
}

OSC_SECTIONS = {
    20: _entry(BOOK, 17, [BOOK_SPELL, BOOK_PRICE], ["The book's pages go blank."]) + "blank\r\n",
}
