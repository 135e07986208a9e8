"""What start-up reads or copies besides the pictures:
- \\version.txt: the version label of the title screen (first field);
- \\data\\randbat.dat: 500 numbers, the random-battle record of each map
  (0 = none), ten a line;
- \\data\\journal.dat, the journal template that every start copies into
  \\data\\temp\\: 101 empty journal records.
The other world templates, \\data\\npc.dat and \\data\\obj.dat with their
indexes, are the maps' (gen_40_maps).
"""
import pathlib
import struct

VERSION = "Kelgame demo world 0.1"

# Maps with random battles in the demo world, and the battle record each uses.
RANDOM_BATTLES = {41: 1}


def empty_journal():
    """101 records: nine 16-bit fields (ID, Diff, Tab, two spare, marker x
    and y, Done, Used), the list's dimension count 0, an empty title."""
    record = struct.pack("<9h", 0, 0, 0, 0, 0, 0, 0, 0, 0) + struct.pack("<h", 0) + struct.pack("<h", 0)
    assert len(record) == 22
    return record * 101


def write(root: pathlib.Path) -> None:
    data = root / "data"
    (data / "temp").mkdir(parents=True, exist_ok=True)
    (root / "version.txt").write_bytes(f'"{VERSION}"\r\n'.encode("ascii"))
    values = [RANDOM_BATTLES.get(m, 0) for m in range(500)]
    lines = [",".join(str(v) for v in values[i:i + 10]) for i in range(0, 500, 10)]
    (data / "randbat.dat").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))
    (data / "journal.dat").write_bytes(empty_journal())
