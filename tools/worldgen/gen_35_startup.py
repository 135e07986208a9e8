"""What start-up reads or copies besides the pictures:
- \\version.txt: the version label of the title screen (first field);
- \\data\\randbat.dat: 500 numbers, the random-battle record of each map
  (0 = none), ten a line;
- the world templates that every start copies into \\data\\temp\\:
  \\data\\npc.dat and \\data\\obj.dat (one block per map: a 16-bit count
  and that many records; here every count is 0) with their block indexes
  \\data\\npc.idx and \\data\\obj.idx (1-based 32-bit positions), and
  \\data\\journal.dat (101 empty journal records).
"""
import pathlib
import struct

VERSION = "Kelgame demo world 0.1"

# Maps with random battles in the demo world, and the battle record each uses.
RANDOM_BATTLES = {41: 1}


def empty_blocks():
    """500 blocks of count 0, and the index of their 1-based positions."""
    data = b"".join(struct.pack("<h", 0) for _ in range(500))
    index = b"".join(struct.pack("<i", 1 + 2 * m) for m in range(500))
    return data, index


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
    blocks, index = empty_blocks()
    for name in ("npc", "obj"):
        (data / f"{name}.dat").write_bytes(blocks)
        (data / f"{name}.idx").write_bytes(index)
    (data / "journal.dat").write_bytes(empty_journal())
