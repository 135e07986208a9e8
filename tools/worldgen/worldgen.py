#!/usr/bin/env python3
"""Demo-world generator.

Writes every file of the program folder (data, pictures, tables, music)
from the documented file layouts, independently of the game's own readers,
so that a format mistake on either side shows up in the tests.

Each part of the world lives in a module gen_<part>.py beside this file
with a function write(root: pathlib.Path). Modules run in name order; each
creates the folders it needs (the game itself creates none). Every file is
written whole by exactly one module; a module may read what an earlier one
wrote, never rewrite it. Pictures that several parts of the world fill
(the tile, figure and window sheets) are painted whole by gen_20_pictures
from the painters of the helper modules (*_pictures.py, map_tiles.py).

Usage: worldgen.py OUTPUT_DIR
"""
import pathlib
import sys

import modules


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(sys.argv[1])
    root.mkdir(parents=True, exist_ok=True)
    for module in modules.load("gen_"):
        module.write(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
