"""The NPC and OBJ script files and their text indexes.

Every module tools/worldgen/scripts_<topic>.py defines
    TLK_SECTIONS = {map_number: "section text"}   (NPC scripts, \\data\\tlk.dat)
    OSC_SECTIONS = {map_number: "section text"}   (OBJ scripts, \\data\\osc.dat)
where a section is the exact text of that map's entries, its last field
"blank", every line ending CR LF (helpers in scripts_format.py). A map
belongs to one module only.

This module gathers them, writes each script file as the sections one after
the other in map order, and its index: 500 lines, line m + 1 holding the
1-based byte position of map m's section (CR LF counted). The file begins
with an empty section ("blank" alone) that every map without a section of
its own points at, so a click there shows the game's "no script found"
message instead of reading another map's entries.
"""
import pathlib

import modules

N_MAPS = 500


def gather():
    tlk, osc = {}, {}
    for module in modules.load("scripts_", skip={"scripts_format"}):
        name = module.__name__
        for target, sections in ((tlk, getattr(module, "TLK_SECTIONS", {})),
                                 (osc, getattr(module, "OSC_SECTIONS", {}))):
            for m, text in sections.items():
                assert 0 <= m < N_MAPS, f"{name}: map {m} outside the world"
                assert m not in target, f"{name}: map {m} already has a section"
                target[m] = text
    return tlk, osc


def script_file(sections):
    """The file's bytes and the 500 positions (1-based, 0 = no section)."""
    blob = b"blank\r\n"
    positions = [1] * N_MAPS
    for m in sorted(sections):
        text = sections[m]
        data = text.encode("cp1252")
        assert data.endswith(b"\r\n"), f"map {m}: a section ends with CR LF"
        assert b"\n" not in data.replace(b"\r\n", b""), f"map {m}: bare line feed"
        positions[m] = len(blob) + 1
        blob += data
    return blob, positions


def write(root: pathlib.Path) -> None:
    data = root / "data"
    data.mkdir(parents=True, exist_ok=True)
    tlk, osc = gather()
    for name, sections in (("tlk", tlk), ("osc", osc)):
        blob, positions = script_file(sections)
        (data / f"{name}.dat").write_bytes(blob)
        (data / f"{name}.idx").write_bytes(b"".join(f"{p}\r\n".encode() for p in positions))
