#!/usr/bin/env python3
"""Writes the sample's pictures and sounds. They are committed, so run this only after changing it."""
import math
import random
import struct
import wave
import zlib
from pathlib import Path

BASE = Path(__file__).parent / "base"
RATE = 11025


def clamp(value):
    return max(0.0, min(value, 1.0))


def picture(path, size, paint):
    """paint(x, y) answers a grey level and an opacity; x and y run from -1 to 1, y upwards."""
    steps = [(2 * i + 1) / size - 1 for i in range(size)]
    rows = b"".join(b"\0" + bytes(round(255 * clamp(c)) for x in steps for c in paint(x, -y)) for y in steps)
    chunks = [b"IHDR" + struct.pack(">2I5B", size, size, 8, 4, 0, 0, 0), b"IDAT" + zlib.compress(rows, 9), b"IEND"]
    body = b"".join(struct.pack(">I", len(c) - 4) + c + struct.pack(">I", zlib.crc32(c)) for c in chunks)
    (BASE / f"{path}.png").write_bytes(b"\x89PNG\r\n\x1a\n" + body)


def shape(path, distance, size=128):
    """A white shape, from the distance to its edge, which is negative inside."""
    picture(path, size, lambda x, y: (1, 0.5 - distance(x, y) * size / 2))


def sound(path, samples):
    with wave.open(str(BASE / f"{path}.wav"), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(b"".join(struct.pack("<h", round(32767 * math.tanh(s))) for s in samples))


def tone(seconds, start, end=None, noise=0.0, volume=0.4):
    """A fading note that slides from one frequency to another."""
    count, phase, samples = int(seconds * RATE), 0.0, []
    for i in range(count):
        phase += math.tau * (start + ((end or start) - start) * i / count) / RATE
        voice = (math.sin(phase) + math.sin(3 * phase) / 4) * (1 - noise) + random.uniform(-noise, noise)
        samples.append(voice * volume * min(i / 40, 1) * (1 - i / count) ** 2)
    return samples


def melody(step, notes, length=1.0, volume=0.3):
    """Notes are semitones from the A at 220 Hz, or None for a rest; `length` is in steps."""
    samples = [0.0] * int(step * RATE * len(notes))
    for i, note in enumerate(notes):
        if note is not None:
            for j, value in enumerate(tone(step * length, 220 * 2 ** (note / 12), volume=volume)):
                samples[(int(i * step * RATE) + j) % len(samples)] += value
    return samples


def music():
    chords = [(0, 3, 7, 12), (-4, 0, 3, 8), (3, 7, 10, 15), (-2, 2, 5, 10)]
    lead = melody(0.11, [chord[i] for chord in chords for i in (0, 2, 3, 2, 1, 2, 3, 1) * 2], 2, 0.12)
    bass = melody(0.22, [chord[0] - octave for chord in chords for octave in (24, 12) * 4], 1, 0.35)
    return map(sum, zip(lead, bass))


def floor_tile(x, y):
    """Four slabs, in two shades, with dark joints."""
    joint = min(abs(x), abs(y), 1 - abs(x), 1 - abs(y))
    return (0.92 if x * y > 0 else 0.84) * (0.72 + 0.28 * clamp(joint * 30)), 1


random.seed(1)
shape("ui/Disc", lambda x, y: math.hypot(x, y) - 0.98)
shape("ui/Corners", lambda x, y: math.hypot(x, y) - 0.98, 48)
shape("battle/art/Ring", lambda x, y: abs(math.hypot(x, y) - 0.93) - 0.05)
shape("battle/art/Arrow", lambda x, y: max(abs(x) * 0.9 + y * 0.45 - 0.42, -y + abs(x) * -0.4 - 0.4), 64)
picture("battle/art/Glow", 64, lambda x, y: (1, 1.6 * (1 - math.hypot(x, y))))
picture("battle/art/Vignette", 64, lambda x, y: (1, math.hypot(x, y) - 0.65))
picture("battle/art/Tile", 128, floor_tile)

sound("audio/Click", tone(0.06, 900, 600))
sound("battle/sounds/Zap", tone(0.1, 1100, 300, volume=0.2))
sound("battle/sounds/Bang", tone(0.22, 200, 60, noise=0.7))
sound("battle/sounds/Boom", tone(0.6, 110, 30, noise=0.4, volume=0.9))
sound("battle/sounds/Pop", tone(0.14, 420, 90, noise=0.2))
sound("battle/sounds/Ouch", tone(0.2, 180, 110, noise=0.2, volume=0.6))
sound("battle/sounds/Alarm", melody(0.12, [10, 4, 10, 4]))
sound("battle/sounds/Chime", melody(0.07, [19, 24, None], 2))
sound("battle/sounds/Fanfare", melody(0.13, [3, 7, 10, 15, None, None, None], 4))
sound("battle/sounds/Dirge", melody(0.25, [0, -2, -5, -12, None, None], 3))
sound("battle/sounds/BattleMusic", music())
