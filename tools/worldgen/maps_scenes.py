"""The cut scenes' places: map 23 (east of map 22), the square of Eastbrook
with the elder's house, whose roof the first scene lifts, and the indoor
map 402, the hall under the hill that the first scene cuts to (command 0
with map 403). Map 23 has the two NPCs whose script entries start the
scenes (scripts_scenes.py): the storyteller (NPC 0) and the sage (NPC 1).
"""


def square(lib):
    r = lib.outdoor_plain()
    # The square: a sandy plaza where the road crosses, 41..54 x 44..52.
    r.fill(41, 44, 54, 52, 0, lib.L_SAND)
    # The elder's house north-west of the square: walls on layer 1, a door
    # to the south, its floor under a roof on layer 3.
    r.fill(40, 38, 45, 42, 0, lib.L_FLOOR)
    r.fill(40, 38, 45, 38, 1, lib.L_WALL)
    r.fill(40, 38, 40, 42, 1, lib.L_WALL)
    r.fill(45, 38, 45, 42, 1, lib.L_WALL)
    r.fill(40, 42, 45, 42, 1, lib.L_WALL)
    r.set(43, 42, 1, 0)
    r.fill(40, 38, 45, 42, 3, lib.L_ROOF)
    # Trees round the square.
    for x, y in [(39, 46), (39, 50), (56, 45), (56, 51), (50, 54)]:
        r.set(x, y, 1, lib.L_TREE)
    return r


def hall(lib):
    r = lib.Record()
    r.fill(0, 0, 95, 95, 0, lib.L_FLOOR)
    r.fill(40, 40, 56, 40, 1, lib.L_WALL)
    r.fill(40, 56, 56, 56, 1, lib.L_WALL)
    r.fill(40, 40, 40, 56, 1, lib.L_WALL)
    r.fill(56, 40, 56, 56, 1, lib.L_WALL)
    r.fill(47, 56, 49, 56, 1, 0)                 # the way out, south
    r.fill(48, 41, 48, 55, 0, lib.L_PATH)        # a carpet to the high seat
    return r


def maps(lib):
    return {
        23: {
            "record": square(lib),
            "npcs": [
                lib.npc(1440, 1568, lib.NPC_STANDING),   # the storyteller: scene 1
                lib.npc(1632, 1440, lib.NPC_FARMER),     # the sage: the last scene
            ],
            "objs": [
                lib.obj(1344, 1280, lib.OBJ_CHEST),      # inside the elder's house
                lib.obj(1280, 1248, lib.OBJ_LAMP, no_outline=1),
                lib.obj(1600, 1632, lib.OBJ_BARREL),
            ],
        },
        402: {
            "record": hall(lib),
            "objs": [
                lib.obj(1440, 1344, lib.OBJ_STATUE),     # the high seat's statues
                lib.obj(1600, 1344, lib.OBJ_STATUE),
                lib.obj(1376, 1472, lib.OBJ_LAMP),
                lib.obj(1696, 1472, lib.OBJ_LAMP),
                lib.obj(1536, 1696, lib.OBJ_RUG, solid=0),
            ],
        },
    }
