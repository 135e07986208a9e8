"""The table files of the pictures:
- \\kaboom.oof: 3000 fields, 1 where the global tile blocks walking, else 0
  (twenty fields a line): the sheets' blocking tiles (layout.py) and the
  demo maps' (map_tiles.py);
- \\Gfx\\cursor.dat: hot spot x and y of cursors 0..8, one cursor a line;
- \\Gfx\\win.dat and \\Gfx\\extras.dat: eleven rectangles of four numbers,
  left, top, right, bottom (exclusive), one a line.
"""
import pathlib

import layout
import map_tiles


def _lines(rows):
    return ("\r\n".join(",".join(str(v) for v in row) for row in rows) + "\r\n").encode("ascii")


def write(root: pathlib.Path) -> None:
    solid = layout.solid_tiles() | set(map_tiles.SOLID)
    flags = [1 if t in solid else 0 for t in range(3000)]
    (root / "kaboom.oof").write_bytes(_lines(flags[i:i + 20] for i in range(0, 3000, 20)))
    gfx = root / "Gfx"
    gfx.mkdir(parents=True, exist_ok=True)
    (gfx / "cursor.dat").write_bytes(_lines((hx, hy) for _, hx, hy in layout.CURSORS))
    assert len(layout.WIN_RECTS) == 11 and len(layout.EXTRA_RECTS) == 11
    (gfx / "win.dat").write_bytes(_lines(layout.WIN_RECTS))
    (gfx / "extras.dat").write_bytes(_lines(layout.EXTRA_RECTS))
