"""The story's scripts on the start map (21), its east neighbour (22) and
the indoor maps 400 and 401."""
from scripts_format import entry, groups, q, section, tail

TLK_SECTIONS = {
    21: section(
        entry(0, 0, rest=tail(texts=["A fine day for a walk, isn't it?"])),
        entry(1, 0, rest=tail(texts=["Welcome to Kelvale, @. Mind the lake."])),
        entry(2, 0, rest=tail(texts=["The crops are late this year."])),
    ),
}

OSC_SECTIONS = {}
