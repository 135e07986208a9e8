"""The saved games' script: on map 1 the pilgrim (NPC 1, gen_40_maps.py)
says one line and leaves (action 1, "this NPC leaves"), so that a save and
a load show an NPC that a script removed stays removed.

Entry fields: "*", the NPC's index, the four condition groups (each count
0: they hold), the action, then the tail: the flag-assignment count, the
text count and the texts. A section ends with its "blank" line.
"""

PILGRIM = 1
PILGRIM_TEXT = "The pilgrim nods, shoulders his pack and walks off to the north."

TLK_SECTIONS = {
    1: f'*,{PILGRIM},0,0,0,0,1,0,1,"{PILGRIM_TEXT}"\r\nblank\r\n',
}
OSC_SECTIONS = {}
