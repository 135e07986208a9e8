"""The story's scripts on the start map (21), its east neighbour (22) and
the indoor maps 400 (the old house) and 401 (the cellar): NPCs and objects
for every action of both script tables, the elder's quest chained by story
flags through all four condition groups, its journal entries, teleports
into the indoor maps and back, and toggles of things on other maps.

NPCS and OBJECTS hold the things this module adds to its maps (after the
maps' own, so their indexes are the ones below); gen_40_maps.py writes them
into the NPC and OBJ files.

Story flags used here: 200..212, and the chain's 280 (the warden has the
vest), read by the elder.
"""
from scripts_format import entry, groups, q, section, tail

# ---- items and pictures -------------------------------------------------
MANA_ELIXIR, HEALTH_ELIXIR = 60, 62
RING = 201            # the elder's lost ring
PORTAL_STONE = 233
ORB_IN, ORB_OUT = 546, 547
# Object pictures from 200 on: picture n shows kind n % 8 (0 chest, 1 barrel,
# 2 sign, 3 crate, 4 pot, 5 statue, 6 lamp, 7 gem) in the hue of n // 8.
CHEST, BARREL, SIGN, CRATE, POT, STATUE, LAMP, GEM = range(200, 208)
HUE = 8  # the same kind in the next hue
LAMP_LIT, LAMP_DARK = LAMP, LAMP + HUE

# ---- flags ---------------------------------------------------------------
QUEST = 200      # the elder's errand: 0 not given, 1 given, 2 done
VEST_GIVEN = 280  # the warden has the vest (scripts_story_chain.py)
RING_SEEN = 201  # set by the ring chest
ALMS, OLD_CHEST, PURSE, CRATE = 205, 206, 207, 208
ORBS = 210       # blue orbs carried


def npc(x, y, base=65, moves=0, active=1):
    return dict(x=x, y=y, base=base, moves=moves, active=active)


def obj(x, y, graphic, solid=0, active=1):
    return dict(x=x, y=y, graphic=graphic, solid=solid, active=active)


def say(*texts, flags=(), journal=None):
    return tail(flags=flags, texts=texts, journal=journal)


def once(flag):
    """Conditions: the flag is still 0."""
    return groups(all_=[(flag, 0)])


# =========================================================================
# Map 21, the start map. Its own NPCs are 0 (the wanderer), 1 (the elder,
# standing east of the start) and 2 (the farmer); its own objects 0..4.
# Added NPCs 3..16 stand in a row behind the wall south of the start, 17..21
# in a row north of it, 22 (a ghost) appears from map 22; objects 5 and 6 lie next to the start.
# =========================================================================
ROW_SOUTH, ROW_NORTH = 2096, 1760
NPCS = {21: [npc(1664 + 32 * i, ROW_SOUTH, 65 + 16 * (i % 6)) for i in range(14)]
        + [npc(1952 + 32 * i, ROW_NORTH, 97 + 16 * (i % 4)) for i in range(5)]
        + [npc(2144, ROW_NORTH, 145, active=0)]}   # 22: the ghost, shown from map 22
OBJECTS = {21: [obj(1952, 1952, POT),             # 5: a purse by the start
                obj(1888, 1952, SIGN, active=0)]}  # 6: a signpost, put up from map 22

ELDER_JOURNAL = [
    [8, 1, q("The Elder's Errand"), 2, 310, 260,
     q("The elder of Kelvale lost his ring in the old house. Fetch it for him. He gave us his word "
       "for the warden of the crossroads, west past the market: the warden wants a padded vest, "
       "which the armourer in the market sells."), 1],
    [0, 2],
    [7, 2, q("Kelvale")],
    [5, 2, q("A quiet village by a lake.")],
    [1, 2, 1],
    [2, 2, 300, 250],
    [4, 2, 0],
]

TLK_21 = section(
    entry(0, 0, rest=say("A fine day for a walk, isn't it, $?")),
    # The elder: the errand (the ring, and his word for the warden of the
    # story's chain with the way there), the ring, then a rest whenever
    # asked; until the warden has his vest he points the way again.
    entry(1, 7, [50], conditions=groups(all_=[(QUEST, 0)]),
          rest=say("Welcome to Kelvale, @. Take these 50 gold, and would you look for my ring? "
                   "I lost it in the old house. And you have my word for the warden who keeps the "
                   "crossroads: take the road north of the lake west into the market, buy a padded "
                   "vest from the armourer, the first of its people north of the road, and bring "
                   "it to the warden, who waits just past the market's west end.",
                   flags=[(QUEST, 1)], journal=ELDER_JOURNAL)),
    entry(1, 12, [RING, 100],
          conditions=groups(all_=[(QUEST, 1)], any_=[(RING_SEEN, 0), (RING_SEEN, 1)],
                            not_all=[(202, 1), (203, 1)], none=[(204, 1)]),
          rest=say("My ring! Thank you, @, $ and ^. Here are 100 gold.", flags=[(QUEST, 2)],
                   journal=[[5, 1, q("The elder paid 100 gold for his ring.")], [6, 1]])),
    entry(1, 0, conditions=groups(all_=[(QUEST, 1), (VEST_GIVEN, 0)]),
          rest=say("Have you found my ring yet? Look in the old house north of the road. And the "
                   "warden at the crossroads, west past the market, waits for a padded vest from "
                   "the armourer.")),
    entry(1, 0, conditions=groups(all_=[(QUEST, 1)]),
          rest=say("Have you found my ring yet? Look in the old house north of the road.")),
    entry(1, 24, conditions=groups(all_=[(QUEST, 2), (VEST_GIVEN, 0)]),
          rest=say("Rest a while, friends. Then take the road west: the warden at the crossroads, "
                   "past the market, waits for a padded vest from the armourer.")),
    entry(1, 24, conditions=groups(all_=[(QUEST, 2)]), rest=say("Rest a while, friends. You look weary.")),
    # The farmer has an entry that never applies: the section's blank message.
    entry(2, 0, conditions=groups(all_=[(209, 5)]), rest=say("never shown")),
    # The row south of the start.
    entry(3, 15, [12, 1, MANA_ELIXIR, HEALTH_ELIXIR], rest=["1", q("Come again, @!")]),
    entry(4, 16, ["025"]),
    entry(5, 17, [1, 100]),
    entry(6, 11, [10, HEALTH_ELIXIR], rest=say("A Health Elixir for 10 gold. Drink it well.")),
    entry(7, 2, [HEALTH_ELIXIR], rest=say("Take this elixir, $. I must be off now.")),
    entry(8, 3, [MANA_ELIXIR], conditions=once(ALMS),
          rest=say("Here is a Mana Elixir for your mage.", flags=[(ALMS, 1)])),
    entry(8, 0, rest=say("I have nothing more to give.")),
    entry(9, 4, [MANA_ELIXIR], rest=say("A Mana Elixir! Thank you, I will leave you in peace.")),
    entry(9, 0, rest=say("Bring me a Mana Elixir and I will be on my way.")),
    entry(10, 5, [HEALTH_ELIXIR], rest=say("I will keep this Health Elixir safe.")),
    entry(10, 0, rest=say("I collect Health Elixirs, if you have any.")),
    entry(11, 6, [20], rest=say("Here are 20 gold. Farewell!")),
    entry(12, 7, [5], conditions=once(PURSE), rest=say("Five gold for a friend.", flags=[(PURSE, 1)])),
    entry(12, 0, rest=say("That was all I had.")),
    entry(13, 8, [30], rest=say("Thirty gold paid. The road east is open to you.")),
    entry(14, 9, [10], rest=say("Thank you for the ten gold, the temple thanks you.")),
    entry(15, 10, [MANA_ELIXIR, HEALTH_ELIXIR], rest=say("A Health Elixir for your Mana Elixir. Fair trade!")),
    entry(16, 12, [HEALTH_ELIXIR, 15], rest=say("Fifteen gold for that Health Elixir.")),
    entry(16, 0, rest=say("I buy Health Elixirs for fifteen gold.")),
    # The row north of the start.
    entry(17, 13, [PORTAL_STONE], rest=say("You carry no portal stone. Go on.")),
    entry(17, 0, rest=say("A portal stone! The portal in the old house will wake for it.")),
    entry(18, 14, [402, 1568, 1696], rest=say("Down to the cellar with you!")),
    entry(19, 31, [401, 1568, 1696], rest=say("Follow me into the old house.")),
    entry(20, 22, [-1, 2, q("Halt, @!"), q("Nobody passes without a fight."), 1],
          rest=say("Well fought. I yield.")),
    entry(21, 25, [0, 1], rest=say("Come back for another bout any time.")),
    entry(22, 1, rest=say("Boo! And now I vanish again.")),
)

OSC_21 = section(
    entry(0, 0, rest=say("An old crate. Empty.")),
    entry(4, 3, [HEALTH_ELIXIR], conditions=once(OLD_CHEST),
          rest=say("@ finds a Health Elixir in the chest.", flags=[(OLD_CHEST, 1)])),
    entry(4, 0, rest=say("The chest is empty.")),
    entry(5, 6, [25], rest=say("@ picks up a purse with 25 gold.")),
    entry(6, 0, rest=say("The signpost reads: Kelvale. ^ put it up again.")),
)

# =========================================================================
# Map 22, east of the start (arrival at its west edge). Its own NPC 0 and
# object 0; added NPCs 1..7 and objects 1..5 near the arrival.
# =========================================================================
NPCS[22] = [npc(160 + 64 * i, 1920, 65 + 16 * (i % 6)) for i in range(7)]
OBJECTS[22] = [obj(160, 2048, CRATE + HUE, active=0),  # 1: a gate, opened by NPC 1
               obj(224, 2048, LAMP_LIT),               # 2, 3: lamps
               obj(288, 2048, LAMP_LIT),
               obj(352, 2048, BARREL, solid=1),        # 4: a barricade
               obj(416, 2048, CRATE)]                  # 5: a crate

TLK_22 = section(
    entry(1, 18, [1], rest=say("There, the gate is open (or shut again).")),
    entry(2, 19, [2, 3], rest=say("The lamps flicker.")),
    entry(3, 23, [22, 22], rest=say("Something stirs in Kelvale...")),
    entry(4, 32, [22, 6], rest=say("I put the signpost by the start back up. Or took it down.")),
    entry(5, 26, [4], rest=say("I'll clear the barricade away and be gone.")),
    entry(6, 28, [2, LAMP_DARK, 3, LAMP_DARK], rest=say("The lamps are out.")),
    entry(7, 30, [5, 2], rest=say("You beat me. Take the crate's spot, I'm off.")),
)

OSC_22 = section(
    entry(1, 0, rest=say("An iron gate.")),
    entry(5, 0, rest=say("A heavy crate.")),
)

# =========================================================================
# Map 400, the old house (indoor). Its own NPC 0 and objects 0, 1 (chests);
# added objects 2..25 in two rows of the room.
# =========================================================================
ROW_A, ROW_B = 1664, 1856
OBJECTS[400] = ([obj(1536 + 64 * i, ROW_A, g) for i, g in enumerate(       # 2..14
    [POT, POT + HUE, POT + 2 * HUE, BARREL, CHEST, CHEST + HUE, STATUE, CRATE, CHEST + 2 * HUE,
     GEM, SIGN, CRATE + HUE, SIGN + HUE])]
                + [obj(1536 + 64 * i, ROW_B, g) for i, g in enumerate(      # 15..25
    [SIGN + 2 * HUE, SIGN + 3 * HUE, CRATE + 2 * HUE, SIGN + 4 * HUE, SIGN + 5 * HUE, LAMP, LAMP + HUE,
     SIGN + 6 * HUE, STATUE + HUE, STATUE + 2 * HUE, CHEST + 3 * HUE])])

TLK_400 = section(
    entry(0, 3, [PORTAL_STONE], conditions=once(212),
          rest=say("Take this portal stone, @. The portal here needs one.", flags=[(212, 1)])),
    entry(0, 0, rest=say("This house has been empty for years.")),
)

OSC_400 = section(
    entry(0, 2, [RING], rest=say("@ finds a golden ring in the chest!", flags=[(RING_SEEN, 1)])),
    entry(1, 3, [MANA_ELIXIR], conditions=once(CRATE), rest=say("A Mana Elixir!", flags=[(CRATE, 1)])),
    entry(1, 0, rest=say("The chest is empty.")),
    entry(2, 4, [HEALTH_ELIXIR], rest=say("The bowl takes the Health Elixir and sinks into the floor.")),
    entry(2, 0, rest=say("An offering bowl. It wants a Health Elixir.")),
    entry(3, 5, [MANA_ELIXIR], rest=say("The bowl drinks the Mana Elixir.")),
    entry(3, 0, rest=say("A second bowl. It wants a Mana Elixir.")),
    entry(4, 6, [30], rest=say("A purse with 30 gold.")),
    entry(5, 7, [3], conditions=once(211), rest=say("Three gold coins under the rug.", flags=[(211, 1)])),
    entry(5, 0, rest=say("Nothing more under the rug.")),
    entry(6, 8, [10], rest=say("You pay the toll box ten gold and it crumbles.")),
    entry(7, 9, ["050"], rest=say("The donation box rattles with your 50 gold.")),
    entry(8, 10, [HEALTH_ELIXIR, MANA_ELIXIR], rest=say("The altar turns the Health Elixir blue.")),
    entry(8, 0, rest=say("An altar. It changes Health Elixirs.")),
    entry(9, 11, [20, HEALTH_ELIXIR], rest=say("The old machine gives a Health Elixir for 20 gold.")),
    entry(10, 12, [MANA_ELIXIR, 5], rest=say("The merchant's box pays 5 gold for a Mana Elixir.")),
    entry(10, 0, rest=say("The box buys Mana Elixirs.")),
    entry(11, 13, [PORTAL_STONE], rest=say("A stone that hums when a portal stone is near.")),
    entry(11, 0, rest=say("The stone hums loudly: you carry a portal stone.")),
    entry(12, 15, [SIGN + 7 * HUE], rest=say("The lever clicks and its picture changes.")),
    entry(13, 16, [0], rest=say("The portal glows!")),
    entry(14, 14, [22, 1920, 1920], rest=say("Back to the village square.")),
    entry(15, 17, [5, 100], rest=say("The old mage's book closes.")),
    entry(16, 18, [17], rest=say("A door swings.")),
    entry(18, 19, [17, 20], rest=say("Two things move.")),
    entry(19, 20, [17, 20, 21], rest=say("Three things move.")),
    entry(22, 21, [17, 20, 21, 25], rest=say("Four things move.")),
    entry(23, 22, [-1, 1, q("The statue comes to life!"), 1], rest=say("The statue crumbles to dust.")),
    entry(24, 25, [0, 2], rest=say("The statue settles back on its base.")),
    entry(25, 24, rest=say("You rest on the old bed and wake refreshed.")),
    entry(20, 0, rest=say("A small lamp.")),
    entry(21, 0, rest=say("Another lamp.")),
    entry(17, 0, rest=say("A door.")),
)

# =========================================================================
# Map 401, the cellar (indoor). No NPCs of its own; objects 0..17.
# =========================================================================
OBJECTS[401] = ([obj(1536 + 64 * i, ROW_A, g) for i, g in enumerate(       # 0..8
    [SIGN, SIGN + HUE, SIGN + 2 * HUE, GEM, SIGN + 3 * HUE, GEM + HUE, POT, POT + HUE, STATUE])]
                + [obj(1536, ROW_B, ORB_IN),                                # 9: a holder with an orb
                   obj(1600, ROW_B, CRATE, active=0), obj(1664, ROW_B, CRATE, active=0),   # 10, 11
                   obj(1728, ROW_B, ORB_OUT),                               # 12: an empty holder
                   obj(1792, ROW_B, CRATE, active=0), obj(1856, ROW_B, CRATE, active=0),   # 13, 14
                   obj(1920, ROW_B, SIGN + 4 * HUE),                        # 15: the way back
                   obj(1984, ROW_B, BARREL + HUE),                          # 16: cobweb
                   obj(2048, ROW_B, SIGN + 5 * HUE)])                       # 17: a sign

OSC_401 = section(
    entry(0, 23, [401, 17], rest=say("Somewhere above, a door swings.")),
    entry(1, 32, [23, 1], rest=say("Far to the east, a gate creaks.")),
    entry(2, 27, [3, GEM + 2 * HUE], rest=say("The painting next to it changes.")),
    entry(3, 0, rest=say("A painting.")),
    entry(4, 28, [3, GEM + 3 * HUE, 5, GEM + 4 * HUE], rest=say("Both paintings change.")),
    entry(5, 0, rest=say("Another painting.")),
    entry(6, 29, [3], rest=say("The scroll crumbles.")),
    entry(7, 29, [21], rest=say("This scroll crumbles too.")),
    entry(8, 33, [2, STATUE + 3 * HUE], rest=say("The statue lies broken.")),
    entry(9, 34, [ORBS, 10, 11]),
    entry(12, 34, [ORBS, 13, 14]),
    entry(15, 14, [22, 1920, 1920], rest=say("Up the stairs to the village.")),
    entry(16, 1, rest=say("@ brushes the cobweb away.")),
    entry(17, 0, rest=say("The sign says: Beware of ^'s cooking.")),
)

TLK_SECTIONS = {21: TLK_21, 22: TLK_22, 400: TLK_400}
OSC_SECTIONS = {21: OSC_21, 22: OSC_22, 400: OSC_400, 401: OSC_401}
