#!/usr/bin/env python3
"""Runs kel_session on a copy of the program folder and checks what any
session must leave: the game ended by itself with code 0, errors.log holds
its first line and nothing else, \\data\\Prefs.dat holds 4 bytes, the record ends with
the program's end, and the story page's shot (taken while the page waits
without flipping) shows the page. Then checks that folders that do not
exist are refused with exit code 2 and a message.

Usage: run_session.py KEL_SESSION PROGRAM_DIR TIMELINE
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zlib


def png_pixels(path: pathlib.Path) -> bytes:
    """The raw scan lines (filter bytes included) of an indexed PNG."""
    data = path.read_bytes()
    pos, idat = 8, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return zlib.decompress(idat)


def refused(runner: str, args: list) -> str:
    """Empty when kel_session refuses `args` with code 2 and a message."""
    done = subprocess.run([runner] + args, capture_output=True, text=True, timeout=60)
    if done.returncode != 2 or "no such folder" not in done.stderr:
        return f"{args}: exit {done.returncode}, stderr {done.stderr!r}"
    return ""


def executables(program: str):
    """copytree's ignore: the programs at the top of the program folder (a
    name pattern such as "kel*" would also drop Gfx/kelgame.pal)."""
    top = pathlib.Path(program).resolve()

    def ignore(folder, names):
        if pathlib.Path(folder).resolve() != top:
            return []
        return [n for n in names if (top / n).is_file() and os.access(top / n, os.X_OK)]
    return ignore


def main() -> int:
    runner, program, timeline = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="kel-e2e-") as tmp:
        world = pathlib.Path(tmp) / "world"
        shutil.copytree(program, world, ignore=executables(program))
        problems = []
        # The session starts from the whole program folder: every file but
        # the executables at its top.
        top = pathlib.Path(program).resolve()
        for f in top.rglob("*"):
            if f.is_file() and not (f.parent == top and os.access(f, os.X_OK)):
                if not (world / f.relative_to(top)).is_file():
                    problems.append(f"the copy lacks {f.relative_to(top)}")
        if not (world / "Gfx" / "kelgame.pal").is_file():
            problems.append("the copy lacks Gfx/kelgame.pal")
        texts = pathlib.Path(tmp) / "texts.tsv"
        done = subprocess.run([runner, "--dir", str(world), "--timeline", timeline, "--texts", str(texts),
                               "--out", tmp], timeout=240)
        if done.returncode != 0:
            problems.append(f"kel_session exited with {done.returncode}")
        log_file = world / "errors.log"
        log = log_file.read_bytes() if log_file.exists() else b""
        if not log.startswith(b"Initialized error log.\r\n"):
            problems.append(f"errors.log begins with {log[:40]!r}")
        for line in log.decode("latin-1").split("\r\n")[1:]:
            if line:
                problems.append(f"errors.log: {line}")
        if len(problems) > 20:
            problems[20:] = [f"... and {len(problems) - 20} more"]
        prefs = world / "data" / "Prefs.dat"
        if not prefs.exists() or prefs.stat().st_size != 4:
            problems.append("data/Prefs.dat does not hold 4 bytes")
        record = texts.read_text(encoding="latin-1").splitlines()
        if not record or record[-1] != "end\tprogram\t0":
            problems.append(f"the record ends with {record[-1:]!r}")
        story = pathlib.Path(tmp) / "story.png"
        if not story.exists():
            problems.append("no story.png")
        else:
            rows = png_pixels(story)
            lit = sum(1 for i, b in enumerate(rows) if i % 641 and b)
            if lit < 1000:
                problems.append(f"story.png is black ({lit} lit pixels)")
        missing = str(pathlib.Path(tmp) / "missing")
        for args in (["--dir", missing, "--timeline", timeline],
                     ["--dir", str(world), "--timeline", timeline, "--out", missing]):
            problem = refused(runner, args)
            if problem:
                problems.append(problem)
        for p in problems:
            print("FAIL:", p)
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
