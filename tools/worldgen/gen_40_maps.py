"""The demo world's maps: map file, block indexes, the tile lists' index,
tile lists, and the NPC and OBJ masters (also the templates that every
start copies into \\data\\temp\\). The tiles' numbers and pictures are in
map_tiles.py, the actors' in actor_pictures.py.

Layouts (all integers little-endian):
- map.dat: one 73,728-byte record per map, 36,864 signed 16-bit map-local
  tile numbers, x fastest (0..95), then y (0..95), then layer (0..3).
- map.idx, npc.idx, obj.idx: one signed 32-bit 1-based position per map
  number n at byte 4*n.
- lis.idx: text, line n+1 holds map n's 1-based position in lis.dat.
- lis.dat: at a map's position, 256 integers separated by commas or line
  ends: the global tile numbers of map-local tiles 0..255.
- npc.dat: per map in map order a signed 16-bit count 0..50, then that many
  32-byte records of 16 signed 16-bit fields: StepLeft, X, Y, Moves, Facing,
  Anim, Base, MaxX, MinX, StepX, spare, MaxY, MinY, StepY, spare, Active.
- obj.dat: the same with counts 0..200 and 12-byte records: X, Y, Active,
  Graphic, Solid, NoOutline.

Every map 0..499 has a valid entry in every index. Map 21 (the new-game
map, start at 1920, 1920) has a lake of animated blocking water, a wall to
walk and slide along out to the east edge, a pillar that blocks only with
its narrow picture, a roof patch and a house with a roof on layer 3, solid,
walkable, removed and never-outlined objects, a wandering and a standing
NPC. Map 22 has a wall on its west edge where that slide arrives, so the
arrival slides on. Its other neighbours 1, 20, 41 and every other outdoor
map use a plain record with walkable edges; indoor maps 400..499 use a
walled room. Row 0 and column 0 of layers 1..3 stay empty.

The maps of other modules come from every maps_<topic>.py (extra_maps).
"""
import pathlib
import struct
import types

import modules
import scripts_story  # the NPCs and objects that the story scripts of maps 21, 22, 400, 401 use
from actor_pictures import (NPC_FARMER, NPC_STANDING, NPC_WANDERER, OBJ_BARREL, OBJ_CHEST, OBJ_CRATE,
                            OBJ_LAMP, OBJ_RUG, OBJ_STATUE)
from map_tiles import (INDOOR, L_FLOOR, L_GRASS, L_PATH, L_PILLAR, L_ROOF, L_SAND, L_TREE, L_WALL,
                       L_WATER, OUTDOOR)

N_MAPS = 500
SIZE = 96
CELLS = SIZE * SIZE * 4

def tile_list(local_to_global):
    lst = [0] * 256
    for local, glob in local_to_global.items():
        lst[local] = glob
    return lst


OUTDOOR_LIST = tile_list(OUTDOOR)
INDOOR_LIST = tile_list(INDOOR)


class Record:
    def __init__(self):
        self.cells = [0] * CELLS

    def set(self, x, y, layer, v):
        if layer > 0:
            assert x > 0 and y > 0, "row 0 and column 0 of layers 1..3 stay empty"
        self.cells[x + SIZE * y + SIZE * SIZE * layer] = v

    def fill(self, x0, y0, x1, y1, layer, v):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, layer, v)

    def bytes(self):
        return struct.pack("<%dh" % CELLS, *self.cells)


def outdoor_plain():
    r = Record()
    r.fill(0, 0, 95, 95, 0, L_GRASS)
    r.fill(1, 47, 95, 48, 0, L_PATH)          # a road right across, edge to edge
    r.fill(47, 1, 48, 95, 0, L_PATH)
    for (x, y) in [(20, 20), (21, 20), (70, 25), (30, 70), (75, 75), (12, 60)]:
        r.set(x, y, 1, L_TREE)
    return r


def map21():
    r = outdoor_plain()
    # A lake of animated, blocking water west of the start, with a sandy shore.
    r.fill(50, 52, 58, 60, 0, L_SAND)
    r.fill(51, 53, 57, 59, 0, L_WATER)
    # A wall south of the start, out to the east edge: walking down-right
    # slides along it and crosses into map 22 at y 2016.
    r.fill(55, 65, 95, 65, 1, L_WALL)
    # A pillar west of the start: a blocking tile that is transparent but
    # for a narrow column, so the party gets closer than a whole cell.
    r.set(58, 61, 1, L_PILLAR)
    # A roof patch north of the start (layer 3, not blocking): the party
    # walks under it and it disappears.
    r.fill(61, 57, 62, 58, 3, L_ROOF)
    # A house north-east of the start: walls on layer 1, a door, a roof on layer 3.
    r.fill(66, 49, 72, 55, 0, L_FLOOR)
    r.fill(66, 49, 72, 49, 1, L_WALL)
    r.fill(66, 49, 66, 55, 1, L_WALL)
    r.fill(72, 49, 72, 55, 1, L_WALL)
    r.fill(66, 55, 72, 55, 1, L_WALL)
    r.set(69, 55, 1, 0)                         # the door
    r.fill(66, 49, 72, 55, 3, L_ROOF)
    # Tree tops over the trunks' row: layer 2 lies over the party.
    r.fill(30, 40, 34, 40, 2, L_TREE)
    return r


def map22():
    r = outdoor_plain()
    # A wall on the west edge where the slide along map 21's wall arrives
    # (x 8, y 2016): the arrival spot is blocked and the party slides on
    # to the first free offset (+35, y 2051).
    r.fill(1, 63, 2, 64, 1, L_WALL)
    return r


def indoor_room():
    r = Record()
    r.fill(0, 0, 95, 95, 0, L_FLOOR)
    r.fill(10, 10, 85, 10, 1, L_WALL)
    r.fill(10, 85, 85, 85, 1, L_WALL)
    r.fill(10, 10, 10, 85, 1, L_WALL)
    r.fill(85, 10, 85, 85, 1, L_WALL)
    r.fill(46, 10, 49, 10, 1, 0)                # openings to the chain north and south
    r.fill(46, 85, 49, 85, 1, 0)
    r.fill(40, 40, 55, 55, 3, L_ROOF)           # a canopy
    return r


def npc(x, y, base, moves=0, facing=0, box=64, active=1, limits=None):
    # StepLeft, X, Y, Moves, Facing, Anim, Base, MaxX, MinX, StepX, spare, MaxY, MinY, StepY, spare, Active
    max_x, min_x, max_y, min_y = limits or (x + box, x - box, y + box, y - box)
    return struct.pack("<16h", 0, x, y, moves, facing, 0, base, max_x, min_x, 0, 0, max_y, min_y, 0, 0, active)


def obj(x, y, graphic, solid=1, no_outline=0, active=1):
    return struct.pack("<6h", x, y, active, graphic, solid, no_outline)


# Map 20, the market by the road west of the start, where a party walking
# west along the road (y 1472..1535) arrives: the NPCs of scripts_shops.py
# in its index order, all standing. North of the road the armourer, the
# storekeeper, the innkeeper and the trainer who no longer trains; south of
# it the trainers of strength, agility, intelligence and speed; on the
# road's south edge the spell teacher's book (walked over).
MARKET_NPCS = [
    (2880, 1408, NPC_STANDING),  # 0 armourer (shop kind 10)
    (2816, 1408, NPC_FARMER),    # 1 storekeeper (shop kind 12)
    (2752, 1408, NPC_WANDERER),  # 2 innkeeper
    (2880, 1600, NPC_FARMER),    # 3 strength trainer
    (2816, 1600, NPC_STANDING),  # 4 agility trainer
    (2752, 1600, NPC_FARMER),    # 5 intelligence trainer
    (2688, 1600, NPC_STANDING),  # 6 speed trainer
    (2688, 1408, NPC_FARMER),    # 7 the trainer of kind 5
]
MARKET_BOOK = (2656, 1530)  # by the road, near enough to a party walking west to right-click


def market_npcs():
    return [npc(x, y, base) for x, y, base in MARKET_NPCS]


# Map 2, north-east of the start: the journal's chronicler, surveyor and
# ferryman (scripts_journal.py, in this order), standing by the west edge
# where a party walking east along map 1's south edge arrives.
JOURNAL_NPCS = [
    (128, 2848, NPC_STANDING),
    (224, 2848, NPC_FARMER),
    (320, 2848, NPC_WANDERER),
]


def npcs_of(m):
    return own_npcs_of(m) + [npc(d["x"], d["y"], d["base"], moves=d["moves"], active=d["active"])
                             for d in scripts_story.NPCS.get(m, [])]


def objs_of(m):
    return own_objs_of(m) + [obj(d["x"], d["y"], d["graphic"], solid=d["solid"], active=d["active"])
                             for d in scripts_story.OBJECTS.get(m, [])]


def own_npcs_of(m):
    if m == 2:
        return [npc(x, y, base) for x, y, base in JOURNAL_NPCS]
    if m == 21:
        return [
            # wanders in the box x 1728..1888, y 1952..2016 (32-pixel multiples)
            npc(1792, 1984, NPC_WANDERER, moves=1, limits=(1888, 1728, 2016, 1952)),
            npc(2080, 1984, NPC_STANDING),          # stands; right-click it
            npc(1664, 1568, NPC_FARMER, moves=1, facing=4),
        ]
    if m == 1:
        return [
            npc(1504 + 32 * (m % 5), 1408, NPC_WANDERER, moves=1),
            # 1: a pilgrim just north of the way in from map 21, whose script
            # sends him away (scripts_saves.py): a save and a load keep him gone
            npc(1920, 2848, NPC_STANDING),
        ]
    if m == 20:
        return market_npcs()
    if m in (22, 41):
        return [npc(1504 + 32 * (m % 5), 1408, NPC_WANDERER, moves=1)]
    if m == 42:
        # stands by the west edge where the party comes in from map 41; his
        # script starts a fight (scripts_battle.py)
        return [npc(800, 448, NPC_STANDING)]
    if m == 400:
        return [npc(1504, 1504, NPC_STANDING)]
    return []


def own_objs_of(m):
    if m == 21:
        return [
            obj(1856, 1824, OBJ_CRATE),                 # solid
            obj(1952, 1984, OBJ_RUG, solid=0),          # walked over
            obj(2048, 1920, OBJ_BARREL, active=0),      # removed: never drawn, never blocks
            obj(2112, 1856, OBJ_LAMP, no_outline=1),    # solid, never outlined
            obj(2176, 1632, OBJ_CHEST),                 # in the house
        ]
    if m == 20:
        return [obj(*MARKET_BOOK, OBJ_STATUE, solid=0)]   # the spell teacher's book (scripts_shops.BOOK)
    if m in (1, 22, 41):
        return [obj(1216, 1216, OBJ_STATUE)]
    if m == 400:
        return [obj(1600, 1600, OBJ_CHEST), obj(1664, 1600, OBJ_CHEST)]
    return []


def extra_maps():
    """The maps that other modules own: each tools/worldgen/maps_<topic>.py
    defines maps(lib) -> {map number: {"record": Record, "npcs": [...],
    "objs": [...]}} (any key may be left out), lib being this module's
    helpers (Record, npc, obj, outdoor_plain, indoor_room, the tile and
    picture numbers). A map belongs to one module only."""
    lib = types.SimpleNamespace(**{k: v for k, v in globals().items() if not k.startswith("_")})
    found = {}
    for module in modules.load("maps_"):
        for m, parts in module.maps(lib).items():
            assert m not in found, "map %d is claimed twice" % m
            found[m] = parts
    return found


def write(root: pathlib.Path) -> None:
    data = root / "data"
    (data / "temp").mkdir(parents=True, exist_ok=True)

    extra = extra_maps()
    records = [outdoor_plain(), map21(), indoor_room(), map22()]
    extra_record = {}
    for m in sorted(extra):
        if "record" in extra[m]:
            extra_record[m] = len(records)
            records.append(extra[m]["record"])

    def record_of(m):
        if m in extra_record:
            return extra_record[m]
        if m == 21:
            return 1
        if m == 22:
            return 3
        return 2 if m >= 400 else 0
    (data / "map.dat").write_bytes(b"".join(r.bytes() for r in records))
    (data / "map.idx").write_bytes(b"".join(struct.pack("<i", record_of(m) * 2 * CELLS + 1) for m in range(N_MAPS)))

    # Tile lists: one section per map, in map order.
    lis, lis_idx = b"", []
    for m in range(N_MAPS):
        lis_idx.append(str(len(lis) + 1))
        lst = INDOOR_LIST if m >= 400 else OUTDOOR_LIST
        lines = [",".join(str(v) for v in lst[i:i + 16]) for i in range(0, 256, 16)]
        lis += ("\r\n".join(lines) + "\r\n").encode()
    (data / "lis.dat").write_bytes(lis)
    (data / "lis.idx").write_bytes(("\r\n".join(lis_idx) + "\r\n").encode())
    # NPC and OBJ masters, blocks in map order, and their indexes.
    for name, of, limit in (("npc", npcs_of, 50), ("obj", objs_of, 200)):
        blob, idx = b"", b""
        for m in range(N_MAPS):
            recs = extra[m].get(name + "s", []) if m in extra else of(m)
            assert len(recs) <= limit
            idx += struct.pack("<i", len(blob) + 1)
            blob += struct.pack("<h", len(recs)) + b"".join(recs)
        (data / (name + ".dat")).write_bytes(blob)
        (data / (name + ".idx")).write_bytes(idx)
        (data / "temp" / (name + ".dat")).write_bytes(blob)
