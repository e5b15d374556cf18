#!/usr/bin/python3
"""Composes the background music: a calm 16-bar loop in C major at 100 bpm (38.4 s, stereo).

The loop is seamless in itself: note tails that ring past the end are wrapped onto the
start, and the reverb runs over two copies of which the second is kept. MP3 encoders
pad the file by up to a frame (~26 ms), and a player that ignores the gapless tag plays
that padding as a short gap at every repeat. The last half beat is therefore a rest and
both ends fade to silence within a few milliseconds, so such a gap sounds like a breath
between phrases instead of a click.

Usage: make_song.py OUT_WAV
"""

import subprocess
import sys

import numpy as np

from synth import RATE, envelope, fade_edges, note_hz, seconds, tone, write_wav

BPM = 100
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 16
LENGTH = seconds(BARS * BAR)

# Chord tones (MIDI) for each bar: an easy-going I-vi-IV-V loop that ends on the dominant,
# so the repeat resolves back to C.
CHORDS = {
    "C": (60, 64, 67, 72),
    "Dm": (62, 65, 69, 74),
    "Em": (64, 67, 71, 76),
    "F": (65, 69, 72, 77),
    "G": (62, 67, 71, 74),
    "Am": (64, 69, 72, 76),
}
ROOTS = {"C": 36, "Dm": 38, "Em": 40, "F": 41, "G": 43, "Am": 45}
PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "Dm", "G", "F", "G"]

# The tune of the second half: (MIDI note or None for a rest, length in beats) per bar.
MELODY = [
    [(81, 1.5), (79, 0.5), (77, 2)],
    [(79, 1), (74, 1), (71, 2)],
    [(71, 1), (76, 1), (79, 2)],
    [(81, 1.5), (79, 0.5), (76, 2)],
    [(77, 1), (76, 1), (74, 2)],
    [(74, 1), (71, 1), (67, 2)],
    [(69, 1), (72, 1), (77, 2)],
    [(76, 1.5), (74, 0.5), (71, 1), (None, 1)],
]
ARP_PATTERN = (0, 1, 2, 3, 2, 1, 2, 1)  # chord-tone index per eighth note


class Mix:
    """A stereo bus one loop long; notes running past the end wrap to the start."""

    def __init__(self):
        self.left = np.zeros(LENGTH)
        self.right = np.zeros(LENGTH)

    def add(self, signal, start, gain, pan=0.0):
        index = (seconds(start) + np.arange(len(signal))) % LENGTH
        # A note is shorter than the loop, so no index repeats and fancy += is safe.
        self.left[index] += signal * gain * np.sqrt(0.5 * (1.0 - pan))
        self.right[index] += signal * gain * np.sqrt(0.5 * (1.0 + pan))


def pad_voice(midi, duration, detune_cents):
    hz = note_hz(midi) * 2.0 ** (detune_cents / 1200.0)
    # A slow, slight vibrato keeps the sustained chord alive without drawing attention.
    t = np.arange(seconds(duration)) / RATE
    wobble = hz * (1.0 + 0.0015 * np.sin(2 * np.pi * 4.5 * t))
    body = tone(wobble, duration, ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05)))
    return body * envelope(len(body), 0.45, 0.15, 0.5)


def e_piano(midi, duration):
    body = tone(note_hz(midi), duration, ((1, 1.0), (2, 0.35), (3, 0.08), (5.02, 0.03)))
    return body * envelope(len(body), 0.004, 3.5, 0.08)


def bass(midi, duration):
    body = tone(note_hz(midi), duration, ((1, 1.0), (2, 0.4), (3, 0.15)))
    return body * envelope(len(body), 0.006, 1.6, 0.08)


def flute(midi, duration):
    t = np.arange(seconds(duration)) / RATE
    vibrato = 1.0 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.clip(t / 0.4, 0, 1)
    body = tone(note_hz(midi) * vibrato, duration, ((1, 1.0), (2, 0.12), (3, 0.05)))
    return body * envelope(len(body), 0.06, 0.6, 0.12)


def kick():
    t = np.arange(seconds(0.3)) / RATE
    hz = 45.0 + 80.0 * np.exp(-t / 0.03)
    return tone(hz, 0.3) * envelope(len(t), 0.002, 14.0, 0.05)


def shaker(rng, length):
    burst = rng.uniform(-1, 1, seconds(length))
    # A first difference tilts the white noise towards the highs, like beads in a tube.
    return np.diff(burst, prepend=0.0) * envelope(len(burst), 0.005, 70.0, 0.01)


def snap(rng):
    burst = rng.uniform(-1, 1, seconds(0.12))
    ring = tone(1900.0, 0.12)
    return (0.7 * burst + 0.3 * ring) * envelope(len(burst), 0.001, 45.0, 0.02)


def compose(rng):
    mix = Mix()
    for bar, name in enumerate(PROGRESSION):
        start = bar * BAR
        last = bar == BARS - 1
        held = 3 * BEAT if last else BAR  # the final bar rests from beat four
        for index, midi in enumerate(CHORDS[name][:3]):
            for detune, pan in ((-4.0, -0.5), (4.0, 0.5)):
                mix.add(pad_voice(midi, held + 0.5, detune), start, 0.045, pan)

        for step, chord_index in enumerate(ARP_PATTERN):
            if last and step >= 6:
                break
            midi = CHORDS[name][chord_index] + (12 if step in (3, 4) else 0)
            accent = 1.0 if step % 2 == 0 else 0.75
            mix.add(e_piano(midi, 0.9), start + step * BEAT / 2, 0.07 * accent, 0.25)

        for beat in (0, 2):
            if last and beat == 2:
                mix.add(bass(ROOTS[name], BEAT * 0.9), start + beat * BEAT, 0.28)
                continue
            mix.add(bass(ROOTS[name], BEAT * 1.9), start + beat * BEAT, 0.28)
            mix.add(kick(), start + beat * BEAT, 0.35)
        for step in range(8):
            if last and step >= 7:
                break
            mix.add(shaker(rng, 0.06), start + step * BEAT / 2, 0.05 if step % 2 else 0.03, -0.3)
        if bar >= 4:
            for beat in (1, 3):
                if not (last and beat == 3):
                    mix.add(snap(rng), start + beat * BEAT, 0.05, 0.2)

    for bar, notes in enumerate(MELODY):
        time = (8 + bar) * BAR
        for midi, beats in notes:
            if midi is not None:
                mix.add(flute(midi, beats * BEAT + 0.1), time, 0.11, -0.15)
            time += beats * BEAT
    return mix


def loop_reverb(left, right):
    """Reverb over two copies of the loop, keeping the second so the tail wraps around."""
    stereo = np.stack([np.tile(left, 2), np.tile(right, 2)], axis=1)
    cmd = ["sox", "-t", "f64", "-r", str(RATE), "-c", "2", "-", "-t", "f64", "-"]
    cmd += ["reverb", "45", "50", "80", "100", "10", "0"]
    out = subprocess.run(cmd, input=stereo.tobytes(), capture_output=True, check=True).stdout
    wet = np.frombuffer(out, dtype=np.float64).reshape(-1, 2)
    return wet[LENGTH : 2 * LENGTH].copy()


def main():
    mix = compose(np.random.default_rng(7))
    song = loop_reverb(mix.left, mix.right)
    song = fade_edges(song, 0.008, 0.02)
    song *= 10.0 ** (-1.0 / 20.0) / np.max(np.abs(song))
    write_wav(sys.argv[1], song)
    print("wrote", sys.argv[1], f"{LENGTH / RATE:.1f} s")


if __name__ == "__main__":
    main()
