#!/usr/bin/env python3
"""Demo-world generator.

Writes every file of the program folder (data, pictures, tables, music)
from the documented file layouts, independently of the game's own readers,
so that a format mistake on either side shows up in the tests.

Each part of the world lives in a module gen_<part>.py beside this file
with a function write(root: pathlib.Path). Modules run in name order; each
creates the folders it needs (the game itself creates none).

Usage: worldgen.py OUTPUT_DIR
"""
import importlib.util
import pathlib
import sys


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(sys.argv[1])
    root.mkdir(parents=True, exist_ok=True)
    here = pathlib.Path(__file__).resolve().parent
    sys.path.insert(0, str(here))
    for path in sorted(here.glob("gen_*.py")):
        spec = importlib.util.spec_from_file_location(path.stem, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.write(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
