#!/usr/bin/env python3
"""Runs kel_session on a copy of the program folder and checks what any
session must leave: the game ended by itself with code 0, errors.log begins
with its first line, \\data\\Prefs.dat holds 4 bytes, the record ends with
the program's end.

Usage: run_session.py KEL_SESSION PROGRAM_DIR TIMELINE
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main() -> int:
    runner, program, timeline = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="kel-e2e-") as tmp:
        world = pathlib.Path(tmp) / "world"
        shutil.copytree(program, world, ignore=shutil.ignore_patterns("kel*", "test_*"))
        texts = pathlib.Path(tmp) / "texts.tsv"
        done = subprocess.run([runner, "--dir", str(world), "--timeline", timeline, "--texts", str(texts),
                               "--out", tmp], timeout=240)
        problems = []
        if done.returncode != 0:
            problems.append(f"kel_session exited with {done.returncode}")
        log = (world / "errors.log").read_bytes()
        if not log.startswith(b"Initialized error log.\r\n"):
            problems.append(f"errors.log begins with {log[:40]!r}")
        prefs = world / "data" / "Prefs.dat"
        if not prefs.exists() or prefs.stat().st_size != 4:
            problems.append("data/Prefs.dat does not hold 4 bytes")
        record = texts.read_text(encoding="latin-1").splitlines()
        if not record or record[-1] != "end\tprogram\t0":
            problems.append(f"the record ends with {record[-1:]!r}")
        for p in problems:
            print("FAIL:", p)
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
