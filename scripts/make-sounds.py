#!/usr/bin/env python3
"""Synthesises the application's short sounds as 16-bit mono WAV files.

Every sound is made here from sine partials, decays and seeded noise, so the files can be
made again byte for byte: python3 scripts/make-sounds.py [resources/sounds]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix_into(buffer, sound, start_seconds, gain=1.0):
    start = int(start_seconds * RATE)
    need = start + len(sound)
    if need > len(buffer):
        buffer.extend([0.0] * (need - len(buffer)))
    for i, s in enumerate(sound):
        buffer[start + i] += s * gain


def click(rng, partials, decay, length=0.12, noise=0.35, thump=180.0):
    """A stone meeting wood: a few damped partials, a short noise transient, a low thump."""
    n = int(RATE * length)
    out = []
    phases = [rng.random() * 2 * math.pi for _ in partials]
    for i in range(n):
        t = i / RATE
        s = 0.0
        for (freq, amp), ph in zip(partials, phases):
            s += amp * math.sin(2 * math.pi * freq * t + ph) * math.exp(-t / decay)
        if t < 0.003:
            s += noise * (rng.random() * 2 - 1) * (1 - t / 0.003)
        s += 0.35 * math.sin(2 * math.pi * thump * t) * math.exp(-t / 0.02)
        out.append(s)
    return out


def tone(freq, length, attack=0.01, release=0.08, harmonics=((1, 1.0), (2, 0.3), (3, 0.1))):
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * min(1.0, max(0.0, (length - t) / release))
        s = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        out.append(s * env)
    return out


def play_stone_1(rng):
    return click(rng, [(2100, 0.5), (3400, 0.3), (5200, 0.15)], decay=0.010)


def play_stone_2(rng):
    return click(rng, [(1800, 0.5), (2900, 0.35), (4600, 0.12)], decay=0.012, thump=160.0)


def play_pass_move(rng):
    out = silence(0.0)
    mix_into(out, tone(660, 0.14), 0.0, 0.5)
    mix_into(out, tone(880, 0.2), 0.12, 0.45)
    return out


def stones_in_bowl(rng):
    out = silence(0.7)
    t = 0.0
    gain = 0.9
    for _ in range(9):
        base = rng.uniform(2300, 3600)
        sound = click(rng, [(base, 0.5), (base * 1.58, 0.3), (base * 2.4, 0.15)],
                      decay=rng.uniform(0.006, 0.012), length=0.08, noise=0.25, thump=rng.uniform(220, 320))
        mix_into(out, sound, t, gain)
        t += rng.uniform(0.03, 0.08)
        gain *= 0.85
    return out


def captured_stone(rng):
    out = silence(0.25)
    for k, start in enumerate((0.0, 0.045, 0.1)):
        base = 3000 + 400 * k
        sound = click(rng, [(base, 0.5), (base * 1.5, 0.25)], decay=0.008, length=0.08, noise=0.2, thump=260.0)
        mix_into(out, sound, start, 0.8 - 0.2 * k)
    return out


def sound_error(rng):
    out = silence(0.0)
    buzz = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))
    mix_into(out, tone(220, 0.26, attack=0.005, release=0.06, harmonics=buzz), 0.0, 0.35)
    mix_into(out, tone(233, 0.26, attack=0.005, release=0.06, harmonics=buzz), 0.0, 0.35)
    return out


SOUNDS = {
    "play_stone_1": play_stone_1,
    "play_stone_2": play_stone_2,
    "play_pass_move": play_pass_move,
    "stones_in_bowl": stones_in_bowl,
    "captured_stone": captured_stone,
    "sound_error": sound_error,
}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for seed, (name, make) in enumerate(SOUNDS.items()):
        write_wav(os.path.join(folder, name + ".wav"), make(random.Random(1000 + seed)))


if __name__ == "__main__":
    main()
