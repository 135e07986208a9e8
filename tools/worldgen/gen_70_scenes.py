"""The cut scenes: data/cutscr.dat.

Layout: a text file of fields separated by commas or line ends, text in
double quotes. A scene is the field "*", its number, then its commands,
each a command field and its operands; it ends at the next "*" (the last
scene is followed by a closing "*"). Commands: 0 map (1-based) shown,
1 text, 2 x, y, speed (camera glide), 3 actor, sprite, x, y (place),
4 actor (remove), 5 actor, direction, x, y, step (walk), 6 actor,
direction (turn), 7 nothing, 8 wait for Space, 9 x, y (camera jump),
10 run the walks and the glide, 11 roof off / on, 12 credits, 13 end the
game, 14 n (scene song CutScene<n>). Directions are keypad codes: 8 north,
6 east, 2 south, 4 west.

Scene 1, on map 23 (started by the storyteller, NPC 0 of map 23): every
command but 12 and 13, with a diagonal walk and a camera glide, the roof
of the elder's house lifted, and a cut to the hall of map 402.
Scene 2, the end (the sage, NPC 1 of map 23): the party's three figures,
the credits, and the end of the game.
"""
import pathlib

# Character figures (first frames, 1-based): the party, then the NPCs'.
MAGE, THIEF, WARRIOR = 1, 17, 33
WANDERER, STANDING, FARMER = 49, 65, 81
NORTH, EAST, SOUTH, WEST = 8, 6, 2, 4

SCENES = {
    1: [
        (14, 1),
        (9, 1504, 1620),
        (3, 0, WANDERER, 1312, 1600),
        (3, 1, STANDING, 1440, 1568),
        (3, 2, FARMER, 1696, 1440),
        (1, "Long ago, when Eastbrook was a square and one house, three friends came down the road."),
        (5, 0, EAST, 1408, 1600, 2),
        (10,),
        (6, 1, WEST),
        (1, "Storyteller: The elder's house stood where it stands now, and it kept a secret."),
        (5, 2, WEST, 1472, 1344, 2),        # diagonal, to the house's door
        (2, 1376, 1312, 2),                 # the camera glides to the house
        (10,),
        (11,),                              # the roof lifted
        (1, "Under its roof the elder's chest waited for @, $ and ^."),
        (8,),
        (11,),
        (4, 0), (4, 1), (4, 2),
        (0, 403),                           # the hall of map 402
        (9, 1536, 1500),
        (3, 3, THIEF, 1504, 1696),
        (5, 3, NORTH, 1504, 1408, 3),
        (10,),
        (7,),
        (1, "Far under the hill, the hall of the old kings waited as well."),
        (8,),
    ],
    2: [
        (14, 2),
        (9, 1504, 1620),
        (3, 0, MAGE, 1440, 1600),
        (3, 1, THIEF, 1504, 1600),
        (3, 2, WARRIOR, 1568, 1600),
        (5, 0, NORTH, 1440, 1504, 1),
        (5, 1, NORTH, 1504, 1504, 1),
        (5, 2, NORTH, 1568, 1504, 1),
        (10,),
        (1, "And so the three friends stayed, and the square of Eastbrook became a town."),
        (12,),
        (13,),
    ],
}


def field(v):
    return '"%s"' % v if isinstance(v, str) else str(v)


def scene_file():
    lines = []
    for number, commands in SCENES.items():
        lines.append("*,%d" % number)
        lines += [",".join(field(v) for v in c) for c in commands]
    lines.append("*")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def write(root: pathlib.Path) -> None:
    data = root / "data"
    data.mkdir(parents=True, exist_ok=True)
    (data / "cutscr.dat").write_bytes(scene_file())
