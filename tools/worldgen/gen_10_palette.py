"""\\gfx\\kelgame.pal: 768 numbers, red, green and blue of colours 0..255,
one colour a line, comma-separated."""
import pathlib

from palette import PALETTE


def write(root: pathlib.Path) -> None:
    gfx = root / "Gfx"
    gfx.mkdir(parents=True, exist_ok=True)
    lines = [f"{r},{g},{b}" for (r, g, b) in PALETTE]
    (gfx / "kelgame.pal").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))
