"""The journal's story on map 2, north-east of the start (walk north into
map 1, then east along its south edge): three NPCs standing by map 2's
west edge (gen_40_maps.JOURNAL_NPCS) write journal entries through their
scripts' journal blocks.

- NPC 0, the chronicler: "The Long Road", a long entry on the left tab
  that scrolls (entry 31, made with commands 0, 7, 1, 5 and 4).
- NPC 1, the surveyor: "The Lake Shrine" with a marker on the world map
  (left tab, entry 32) and "Rumours of the North" on the right tab
  (entry 33), both by command 8.
- NPC 2, the ferryman: "The Ferry", made and closed at once (command 6:
  rated "Completed", its marker gone; right tab, entry 34); he also shows
  the party the portals of flags 254..257 and the pair of flag 57.

Story flags 240..242 (one per NPC) make each block run once; the NPC then
says only its last line.
"""
from scripts_format import entry, groups, q, section, tail

TOLD_CHRONICLE, TOLD_SURVEY, TOLD_FERRY = 240, 241, 242

LONG_ROAD = [
    "The road from Kelvale runs north through the fields and east along the old boundary stones, "
    "past the shrine by the lake and over the ford where the ferryman waits.",
    "Travellers say the stones were set by the first settlers, who walked the whole valley "
    "in a single summer and named every hill and stream on the way.",
    "Some of the names are forgotten now, but the chronicler keeps a list of them, "
    "and will read it aloud to anyone who stays long enough to listen.",
    "Follow the boundary stones east and north, and write down what you find.",
]

PORTAL_FLAGS = [(254, 1), (255, 1), (256, 1), (257, 1), (57, 2)]

TLK_SECTIONS = {
    2: section(
        entry(0, 0, conditions=groups(none=[(TOLD_CHRONICLE, 1)]), rest=tail(
            flags=[(TOLD_CHRONICLE, 1)],
            journal=[[0, 31], [7, 31, q("The Long Road")], [1, 31, 3]]
                    + [[5, 31, q(p)] for p in LONG_ROAD] + [[4, 31, 1]],
            texts=["I have written the long road into your journal, @."])),
        entry(0, 0, rest=tail(texts=["Read it again when you are lost."])),
        entry(1, 0, conditions=groups(none=[(TOLD_SURVEY, 1)]), rest=tail(
            flags=[(TOLD_SURVEY, 1)],
            journal=[[8, 32, q("The Lake Shrine"), 6, 75, 76,
                      q("A shrine stands by the lake south of the start. The map shows where."), 1],
                     [8, 33, q("Rumours of the North"), -4,  0, 0,
                      q("Something stirs in the hills of the far north. Go carefully."), 0]],
            texts=["I marked the shrine on your map."])),
        entry(1, 0, rest=tail(texts=["The shrine is by the lake."])),
        entry(2, 0, conditions=groups(none=[(TOLD_FERRY, 1)]), rest=tail(
            flags=[(TOLD_FERRY, 1)] + PORTAL_FLAGS,
            journal=[[8, 34, q("The Ferry"), 2, 100, 30, q("You crossed the ford with the ferryman."), 0],
                     [6, 34]],
            texts=["Across we go. I have shown you the old portals too."])),
        entry(2, 0, rest=tail(texts=["Mind the current."])),
    ),
}

OSC_SECTIONS = {}
