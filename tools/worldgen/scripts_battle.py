"""The NPC scripts of the battle maps: the standing NPC 0 on map 42 asks for
a fight (battle record 2, after one line of text); won or fled, he leaves
with a parting line."""

TLK_SECTIONS = {
    42: (
        "*,0\r\n"
        "0,0,0,0\r\n"
        "22,-1,1,\"Halt, traveller! Show me what your blades can do.\",2\r\n"
        "0,1,\"Well fought! The road is yours.\"\r\n"
        "blank\r\n"
    ),
}
OSC_SECTIONS = {}
