"""Map 19, the warden's crossroads west of the market (map 20): where the
demo story's chain of flags comes together (scripts_story_chain.py). A
party walking west along the road from the market arrives at its east
edge and finds the warden and his guard north of the road and the old
portal on it. The record is the plain outdoor one (a road right across).
"""
from scripts_story import GEM, HUE

WARDEN, GUARD = 0, 1          # NPC indexes
PORTAL = 0                    # object index
PORTAL_PICTURE = GEM + 5 * HUE
# Where the party stands after the walk west (checked by the play-through).
PORTAL_AT = (2912, 1504)


def maps(lib):
    return {
        19: {
            "npcs": [
                lib.npc(2880, 1408, lib.NPC_STANDING),   # the warden
                lib.npc(2816, 1408, lib.NPC_FARMER),     # his guard, who fights and then leaves
            ],
            "objs": [
                lib.obj(*PORTAL_AT, PORTAL_PICTURE, solid=0),   # the portal, walked over
            ],
        },
    }
