#!/usr/bin/env python3
"""Synthesises the explorer's sounds into data/kavel/sons/: short, soft and distinct from one another."""

import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "kavel", "sons")
RATE = 22050


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def tone(freq, length, attack=0.004, decay=0.08, volume=0.5, harmonics=((1, 1.0),)):
    out = []
    for n in range(int(RATE * length)):
        t = n / RATE
        v = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        out.append(volume * envelope(t, attack, decay) * v)
    return out


def noise(length, volume, decay, smooth):
    rng = random.Random(7)  # the same file at every run
    out, last = [], 0.0
    for n in range(int(RATE * length)):
        t = n / RATE
        last += (rng.uniform(-1, 1) - last) * smooth
        # A page turning: the rustle swells, then falls away.
        swell = math.sin(math.pi * min(1.0, t / length)) ** 1.5
        out.append(volume * last * swell * math.exp(-t / decay))
    return out


def silence(length):
    return [0.0] * int(RATE * length)


def add(a, b, at=0.0):
    start = int(RATE * at)
    out = a + [0.0] * max(0, start + len(b) - len(a))
    for i, v in enumerate(b):
        out[start + i] += v
    return out


def wav(samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data)) + data)


def sounds():
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    s = {}
    s["page"] = noise(0.28, 0.5, 0.2, 0.35)
    s["erreur"] = add(tone(220, 0.16, decay=0.09, volume=0.45, harmonics=((1, 1.0), (3, 0.3))),
                      tone(165, 0.22, decay=0.1, volume=0.45, harmonics=((1, 1.0), (3, 0.3))), at=0.11)
    s["survol"] = tone(1320, 0.06, attack=0.002, decay=0.015, volume=0.18)
    s["double-clic"] = add(tone(900, 0.05, attack=0.001, decay=0.01, volume=0.4),
                           tone(1200, 0.08, attack=0.001, decay=0.015, volume=0.4), at=0.07)
    chime = silence(0.0)
    for i, f in enumerate((659, 784, 1047)):
        chime = add(chime, tone(f, 0.5, decay=0.16, volume=0.3, harmonics=bell), at=0.12 * i)
    s["signalement suppressions"] = chime
    return s


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, samples in sounds().items():
        with open(os.path.join(OUT, name + ".wav"), "wb") as f:
            f.write(wav(samples))


if __name__ == "__main__":
    main()
