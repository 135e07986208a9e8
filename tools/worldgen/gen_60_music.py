"""The music of the demo world.

- music/*.it: Impulse Tracker modules, one per part of every map song
  (TownA1-3, TownB1-2, Travel1-3, Dungeon1-2) plus Battle1 and the scene songs CutScene1
  (the first cut scene) and CutScene2 (the last, under the credits).
  Each is written here from the public Impulse Tracker layout (header,
  order list, sample headers, packed patterns, sample data) with samples
  synthesized on the spot. Every song has its own key, scale, tempo, lead
  wave and melody, so a listener can tell them apart.
- music/theme.mp3: the title theme, a synthesized tune written as a WAV
  file and encoded with the `lame` encoder (the build fails when it is
  missing).
- music/score.dat: the map-song table, 500 numbers (one song slot per map)
  as comma-separated fields, 20 to a line.
"""
import array
import math
import pathlib
import random
import shutil
import struct
import subprocess
import tempfile
import wave

MIDDLE_C_HZ = 261.6256
WAVE_LEN = 128          # samples in one cycle of a looped wave sample
ROWS = 32               # rows per pattern

# --- the Impulse Tracker writer ---------------------------------------------


def _name(text: str, size: int) -> bytes:
    raw = text.encode("ascii")[: size - 1]
    return raw + b"\0" * (size - len(raw))


class Sample:
    def __init__(self, name, data, c5speed, loop=True, volume=64):
        self.name = name
        self.data = data            # array('h'), signed 16-bit mono
        self.c5speed = c5speed
        self.loop = loop
        self.volume = volume

    def header(self, data_offset: int) -> bytes:
        flags = 0x01 | 0x02 | (0x10 if self.loop else 0)   # has data, 16-bit, loop
        n = len(self.data)
        h = b"IMPS"
        h += _name(self.name[:12], 12) + b"\0"
        h += struct.pack("<BBB", 64, flags, self.volume)    # global vol, flags, default vol
        h += _name(self.name, 26)
        h += struct.pack("<BB", 0x01, 32)                   # signed samples, default pan unused
        h += struct.pack("<IIIIIII", n, 0, n if self.loop else 0, self.c5speed, 0, 0, data_offset)
        h += bytes(4)                                       # no vibrato
        assert len(h) == 80
        return h

    def payload(self) -> bytes:
        a = array.array("h", self.data)
        if a.itemsize != 2:
            raise RuntimeError("16-bit samples need a 2-byte array type")
        import sys
        if sys.byteorder != "little":
            a.byteswap()
        return a.tobytes()


def pack_pattern(rows):
    """rows: list of ROWS lists of (channel, note, sample, volume, cmd, val);
    any of note/sample/volume/cmd may be None."""
    out = bytearray()
    for events in rows:
        for ch, note, smp, vol, cmd, val in events:
            mask = 0
            body = bytearray()
            if note is not None:
                mask |= 1
                body.append(note)
            if smp is not None:
                mask |= 2
                body.append(smp)
            if vol is not None:
                mask |= 4
                body.append(vol)
            if cmd is not None:
                mask |= 8
                body += bytes([cmd, val])
            out.append((ch + 1) | 0x80)
            out.append(mask)
            out += body
        out.append(0)
    return struct.pack("<HH4x", len(out), len(rows)) + bytes(out)


def write_it(path: pathlib.Path, title, speed, tempo, orders, patterns, samples, channels=3):
    ordnum = len(orders) + 1                   # the end marker counts
    header_size = 0xC0 + ordnum + 4 * len(samples) + 4 * len(patterns)
    sample_hdr_at = header_size
    pattern_at = sample_hdr_at + 80 * len(samples)
    packed = [pack_pattern(p) for p in patterns]
    pattern_offsets = []
    pos = pattern_at
    for p in packed:
        pattern_offsets.append(pos)
        pos += len(p)
    data_offsets = []
    for s in samples:
        data_offsets.append(pos)
        pos += 2 * len(s.data)

    h = b"IMPM" + _name(title, 26)
    h += struct.pack("<BB", 4, 16)                          # row highlights
    h += struct.pack("<HHHH", ordnum, 0, len(samples), len(patterns))
    h += struct.pack("<HH", 0x0214, 0x0214)                 # made with / compatible with 2.14
    h += struct.pack("<HH", 0x01 | 0x08, 0)                 # stereo, linear slides; no message
    h += struct.pack("<BBBBBB", 128, 48, speed, tempo, 128, 0)
    h += struct.pack("<HII", 0, 0, 0)                       # message length, offset, reserved
    pans = bytes([32] * channels + [32 | 128] * (64 - channels))  # unused channels off
    h += pans + bytes([64] * 64)
    assert len(h) == 0xC0
    h += bytes(orders) + bytes([255])
    h += b"".join(struct.pack("<I", sample_hdr_at + 80 * i) for i in range(len(samples)))
    h += b"".join(struct.pack("<I", o) for o in pattern_offsets)
    assert len(h) == header_size
    body = bytearray(h)
    for s, off in zip(samples, data_offsets):
        body += s.header(off)
    for p in packed:
        body += p
    for s in samples:
        body += s.payload()
    assert len(body) == pos
    path.write_bytes(bytes(body))


# --- samples ----------------------------------------------------------------


def wave_sample(kind: str) -> Sample:
    data = array.array("h")
    for i in range(WAVE_LEN):
        t = i / WAVE_LEN
        if kind == "square":
            v = 0.55 if t < 0.5 else -0.55
        elif kind == "pulse":
            v = 0.55 if t < 0.25 else -0.55
        elif kind == "saw":
            v = 0.6 * (2 * t - 1)
        elif kind == "triangle":
            v = 0.8 * (4 * t - 1 if t < 0.5 else 3 - 4 * t)
        elif kind == "organ":
            v = 0.45 * math.sin(2 * math.pi * t) + 0.25 * math.sin(4 * math.pi * t) + 0.15 * math.sin(6 * math.pi * t)
        else:  # sine
            v = 0.8 * math.sin(2 * math.pi * t)
        data.append(int(round(v * 32767)))
    return Sample(kind, data, int(round(MIDDLE_C_HZ * WAVE_LEN)))


def noise_sample(name: str, seconds: float, decay: float, seed: int) -> Sample:
    rng = random.Random(seed)
    rate = 22050
    n = int(rate * seconds)
    data = array.array("h")
    for i in range(n):
        env = math.exp(-i / (rate * decay))
        data.append(int(rng.uniform(-0.7, 0.7) * env * 32767))
    return Sample(name, data, rate, loop=False, volume=48)


# --- composition ------------------------------------------------------------

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "pentatonic": [0, 2, 4, 7, 9],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

CMD_SPECIAL = 19   # S: SCx cuts the note after x ticks

# name: (root note, scale, tempo, lead wave, bass wave, drums, patterns, seed)
SONGS = {
    "TownA1": (60, "major", 125, "square", "triangle", True, 2, 11),
    "TownA2": (65, "major", 125, "pulse", "triangle", True, 2, 12),
    "TownA3": (62, "mixolydian", 130, "organ", "triangle", False, 2, 13),
    "TownB1": (57, "dorian", 110, "sine", "triangle", False, 2, 21),
    "TownB2": (64, "pentatonic", 115, "organ", "sine", True, 2, 22),
    "Travel1": (67, "major", 140, "saw", "square", True, 2, 31),
    "Travel2": (62, "pentatonic", 145, "pulse", "triangle", True, 2, 32),
    "Travel3": (69, "mixolydian", 135, "square", "saw", True, 2, 33),
    "Dungeon1": (52, "phrygian", 95, "sine", "saw", False, 2, 41),
    "Dungeon2": (55, "harmonic", 90, "organ", "square", False, 2, 42),
    "Battle1": (58, "harmonic", 170, "saw", "square", True, 2, 51),
    "CutScene1": (63, "minor", 100, "sine", "organ", False, 2, 61),
    "CutScene2": (55, "major", 92, "organ", "triangle", False, 2, 62),
}


def scale_note(root, scale, degree):
    steps = SCALES[scale]
    octave, idx = divmod(degree, len(steps))
    return root + 12 * octave + steps[idx]


def compose(root, scale, drums, n_patterns, seed):
    rng = random.Random(seed)
    n = len(SCALES[scale])
    progression = [0, rng.choice([3, 4, 5]), rng.choice([1, 5, 3]), 4 if n > 5 else 3]
    patterns = []
    degree = rng.randrange(0, n)
    for p in range(n_patterns):
        rows = [[] for _ in range(ROWS)]
        row = 0
        while row < ROWS:
            length = rng.choice([1, 2, 2, 2, 4, 4, 3])
            length = min(length, ROWS - row)
            degree += rng.choice([-2, -1, -1, 1, 1, 2, 3, -3, 0])
            degree = max(-2, min(degree, 2 * n))
            note = scale_note(root, scale, degree)
            vol = rng.choice([48, 56, 64])
            cut = min(15, length * 5)
            rows[row].append((0, note, 1, vol, CMD_SPECIAL, 0xC0 | cut))
            row += length
        # bass: one chord root per half pattern, played as an eighth pulse
        for half in range(2):
            chord = progression[(2 * p + half) % len(progression)]
            bass = scale_note(root - 24, scale, chord)
            for r in range(half * 16, half * 16 + 16, 4):
                rows[r].append((1, bass, 2, 52, CMD_SPECIAL, 0xC0 | 10))
                rows[r + 2].append((1, bass + 12 if (r // 4) % 2 else bass, 2, 36, CMD_SPECIAL, 0xC0 | 6))
        if drums:
            for r in range(0, ROWS, 2):
                rows[r].append((2, 72 if r % 8 else 60, 3, 40 if r % 4 else 56, None, 0))
        patterns.append(rows)
    return patterns


def write_modules(music: pathlib.Path) -> None:
    for name, (root, scale, tempo, lead, bass, drums, npat, seed) in SONGS.items():
        samples = [wave_sample(lead), wave_sample(bass), noise_sample("hat", 0.25, 0.05, seed)]
        patterns = compose(root, scale, drums, npat, seed)
        orders = list(range(npat))
        write_it(music / f"{name}.it", name, 6, tempo, orders, patterns, samples)


# --- the title theme --------------------------------------------------------


def synth_theme(path: pathlib.Path) -> None:
    rate = 44100
    beat = 0.3
    # A slow arpeggiated tune over four chords, twice: eight bars of four beats.
    chords = [(57, 60, 64), (53, 57, 60), (55, 59, 62), (52, 55, 59)] * 2
    melody = [76, 74, 72, 71, 72, 74, 76, 79, 77, 76, 74, 72, 71, 72, 74, 71,
              76, 79, 81, 79, 77, 76, 74, 76, 72, 74, 71, 72, 69, 71, 72, 69]
    total = int(rate * beat * 4 * len(chords))
    left = array.array("f", [0.0]) * total
    right = array.array("f", [0.0]) * total

    def tone(start, dur, midi, amp, pan, harmonics):
        f = 440.0 * 2 ** ((midi - 69) / 12)
        s0 = int(start * rate)
        n = int(dur * rate)
        gl = amp * (1 - pan)
        gr = amp * (1 + pan)
        w = 2 * math.pi * f / rate
        for i in range(n):
            k = s0 + i
            if k >= total:
                break
            env = min(1.0, i / 400) * math.exp(-3.0 * i / n)
            v = sum(h_amp * math.sin(w * h * i) for h, h_amp in harmonics) * env
            left[k] += v * gl
            right[k] += v * gr

    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        for b in range(4):
            tone(t0 + b * beat, beat * 1.5, chord[b % 3] - 12, 0.16, -0.4, [(1, 1.0), (2, 0.3)])
        tone(t0, 4 * beat, chord[0] - 24, 0.18, 0.0, [(1, 1.0), (3, 0.2)])
        for b in range(4):
            m = melody[(bar * 4 + b) % len(melody)]
            tone(t0 + b * beat, beat * 0.95, m, 0.22, 0.35, [(1, 1.0), (2, 0.4), (3, 0.15)])

    frames = bytearray()
    for l, r in zip(left, right):
        frames += struct.pack("<hh", int(max(-1.0, min(1.0, l)) * 32000), int(max(-1.0, min(1.0, r)) * 32000))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def write_theme(music: pathlib.Path) -> None:
    lame = shutil.which("lame")
    if lame is None:
        raise SystemExit("gen_60_music: the MP3 encoder 'lame' is not installed "
                         "(Debian package lame, see deps/debian-packages.txt); "
                         "music/theme.mp3 cannot be made")
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "theme.wav"
        synth_theme(wav)
        out = music / "theme.mp3"
        subprocess.run([lame, "--quiet", "-b", "128", "-m", "j", str(wav), str(out)], check=True)


# --- the map-song table -----------------------------------------------------

TOWN_A, TOWN_B, TRAVEL, DUNGEON = 1, 2, 3, 4


def map_songs():
    songs = [TRAVEL] * 500
    for m in range(400, 500):               # indoor maps
        songs[m] = DUNGEON if m % 3 == 0 else TOWN_B
    # The start map 21 is a town; each neighbour plays another song.
    songs[21] = TOWN_A
    songs[20] = TOWN_B                      # west
    songs[22] = TRAVEL                      # east
    songs[1] = DUNGEON                      # north
    songs[41] = TRAVEL                      # south
    return songs


def write_score(music: pathlib.Path) -> None:
    songs = map_songs()
    lines = [",".join(str(v) for v in songs[i:i + 20]) for i in range(0, 500, 20)]
    (music / "score.dat").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


def write(root: pathlib.Path) -> None:
    music = root / "music"
    music.mkdir(parents=True, exist_ok=True)
    write_modules(music)
    write_theme(music)
    write_score(music)
