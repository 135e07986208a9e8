"""The demo story as one chain of flags, from the new game to the credits.

1. A talk and a journal entry: the elder on the start map (map 21, NPC 1,
   scripts_story.py) gives his errand (his ring, and his word for the
   warden with the way to him and the vest to bring), sets flag 200 and
   writes "The Elder's Errand" into the journal.
2. A shop: the armourer of the market (map 20, scripts_shops.py) sells a
   Padded Vest (item 101).
3. The warden at the crossroads west of the market (map 19, NPC 0) sends a
   party without the elder's word back, asks one without a vest for one,
   and takes the vest: flag 280, and his journal entry "The Warden's Road".
4. A fight: the warden's guard (NPC 1) fights the party (battle record 4,
   a lone Imp) and leaves when beaten: flag 281.
5. The warden then hands over a portal stone (item 233): flag 282.
6. A save (the game menu or F1; nothing a script can see).
7. A portal: the old portal on the road (object 0) takes the stone and
   wakes (flag 283); stepped on again it carries the party to Eastbrook
   (map 23), between the storyteller and the sage.
8. The final scene: the storyteller tells the tale (scene 1, flag 230,
   scripts_scenes.py); the sage plays the end (scene 2: the credits, then
   the end of the game) only when flags 230 and 283 are both 1.

Flags of this chain: 280..283 (283 read by scripts_scenes.py, 280 by the
elder in scripts_story.py, who points the way until the warden has the vest).
"""
from scripts_format import entry, groups, q, section, tail

from maps_story_chain import GUARD, PORTAL, WARDEN

ELDER_ASKED = 200     # scripts_story.QUEST: 1 once the elder gave his errand
VEST_GIVEN, GUARD_BEATEN, STONE_GIVEN, PORTAL_AWAKE = 280, 281, 282, 283
VEST = 101            # the armourer's Padded Vest (items_shops.py)
PORTAL_STONE = 233
GUARD_FIGHT = 4       # battle record (gen_70_battle.py)
JOURNAL_ID = 20
EASTBROOK = 23        # the scenes' map
ARRIVAL = (1536, 1504)

WARDEN_JOURNAL = [
    [8, JOURNAL_ID, q("The Warden's Road"), 1, 150, 250,
     q("The warden of the crossroads took our vest. His guard wants a fight before the way east opens."), 1],
]
STONE_JOURNAL = [
    [5, JOURNAL_ID, q("The warden gave us a portal stone for the old portal on the road.")],
    [6, JOURNAL_ID],
]


def say(*texts, flags=(), journal=None):
    return tail(flags=flags, texts=texts, journal=journal)


TLK_19 = section(
    # The warden, in the order of the story.
    entry(WARDEN, 0, conditions=groups(none=[(ELDER_ASKED, 1), (ELDER_ASKED, 2)]),
          rest=say("Nobody passes the crossroads without the word of Kelvale's elder.")),
    entry(WARDEN, 5, [VEST], conditions=groups(all_=[(VEST_GIVEN, 0)]),
          rest=say("A padded vest from the market! The elder sent you, then. My guard will test you first.",
                   flags=[(VEST_GIVEN, 1)], journal=WARDEN_JOURNAL)),
    entry(WARDEN, 0, conditions=groups(all_=[(VEST_GIVEN, 0)]),
          rest=say("Bring me a padded vest from the armourer in the market, east of here.")),
    entry(WARDEN, 3, [PORTAL_STONE], conditions=groups(all_=[(GUARD_BEATEN, 1), (STONE_GIVEN, 0)]),
          rest=say("You beat my guard. Take this portal stone: the old portal on the road will carry you east.",
                   flags=[(STONE_GIVEN, 1)], journal=STONE_JOURNAL)),
    entry(WARDEN, 0, conditions=groups(all_=[(STONE_GIVEN, 1)]),
          rest=say("Step on the old portal, and may the road be kind to you.")),
    entry(WARDEN, 0, rest=say("Show my guard what you can do.")),
    # The guard fights once the vest is given, and leaves when beaten.
    entry(GUARD, 22, [-1, 1, q("The guard draws his sword. Show me, then!"), GUARD_FIGHT],
          conditions=groups(all_=[(VEST_GIVEN, 1)]),
          rest=say("The guard bows and walks off down the road.", flags=[(GUARD_BEATEN, 1)])),
    entry(GUARD, 0, rest=say("Only the warden says who may fight me.")),
)

OSC_19 = section(
    entry(PORTAL, 14, [EASTBROOK + 1, *ARRIVAL], conditions=groups(all_=[(PORTAL_AWAKE, 1)]),
          rest=say("The portal carries you east to Eastbrook.")),
    entry(PORTAL, 16, [0], conditions=groups(all_=[(STONE_GIVEN, 1)]),
          rest=say("The portal stone melts into the old stones, and the portal wakes.",
                   flags=[(PORTAL_AWAKE, 1)])),
    entry(PORTAL, 0, rest=say("An old portal, cold and dark.")),
)

TLK_SECTIONS = {19: TLK_19}
OSC_SECTIONS = {19: OSC_19}
