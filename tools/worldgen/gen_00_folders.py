"""The program folder's folders: the game creates none of its own."""
import pathlib


def write(root: pathlib.Path) -> None:
    for rel in ["data", "data/temp", "Gfx", "music"] + [f"data/save{n}" for n in range(1, 12)]:
        (root / rel).mkdir(parents=True, exist_ok=True)
