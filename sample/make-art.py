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


random.seed(1)
shape("ui/Disc", lambda x, y: math.hypot(x, y) - 0.98)
sound("audio/Click", tone(0.06, 900, 600))
