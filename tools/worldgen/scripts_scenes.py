"""NPC script entries that start the cut scenes, on map 23.

NPC 0, the storyteller, tells scene 1 and sets flag 230; NPC 1, the sage,
plays the last scene (the credits, then the end of the game) once flag 230
is 1 and the story's chain has brought the party through the portal (flag
283, scripts_story_chain.py), and otherwise sends it on its way. The entry fields: "*",
the NPC index, the four condition groups (All, Any, NotAll, None: a count,
then flag/value pairs), the action (0: nothing), the flag assignments (a
count, then pairs), the texts (a count, then the lines), and "%" with the
scene number.
"""

SCENE_FLAG = 230
CHAIN_DONE = 283  # the portal woken at the end of the story's chain

TLK_SECTIONS = {
    23: (
        '*,0,0,0,0,0,0,1,%d,1,1,"Sit with me, and I will tell you how Eastbrook began.",%%,1\r\n'
        '*,1,2,%d,1,%d,1,0,0,0,0,0,1,"So you have heard the tale. Then hear its end.",%%,2\r\n'
        '*,1,1,%d,1,0,0,0,0,0,1,"Your road is not walked yet: the warden west of the market waits for you."\r\n'
        '*,1,0,0,0,0,0,0,1,"Hear the storyteller first; my part comes at the end."\r\n'
        'blank\r\n'
    ) % (SCENE_FLAG, SCENE_FLAG, CHAIN_DONE, SCENE_FLAG),
}

OSC_SECTIONS = {}
