#!/usr/bin/python3
"""Builds the grenade's sung "Halleluja": a small choir on a C major chord, mono.

espeak-ng speaks the word almost on one pitch (a narrow SSML pitch range); each choir
voice is rendered near its note, measured, and tuned exactly with sox. An "aah" pad
formed from the vowel's formants swells under the last syllable so the chord blooms
like a choir, and a hall reverb carries it. Mono, because the game plays it as a
positioned sound.

Usage: make_hallelujah.py OUT_WAV
"""

import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

from synth import RATE, envelope, fade_edges, fit_loudness, mix_into, note_hz, seconds, sox, write_wav

WORD = '<speak><prosody range="x-low">Halleluja</prosody></speak>'
STRETCH = 0.7  # sox tempo factor: the word lasts 1/0.7 times as long, at the same pitch

# (target MIDI note, espeak-ng voice, espeak pitch 0..99 that lands near the note, gain, delay s)
VOICES = [
    (48, "de", 81, 0.9, 0.000),  # C3
    (48, "de+m3", 83, 0.6, 0.018),
    (55, "de+f2", 62, 0.7, 0.010),  # G3
    (60, "de+f3", 86, 0.8, 0.006),  # C4
    (64, "de+f2", 99, 0.7, 0.022),  # E4
    (67, "de+f3", 99, 0.45, 0.014),  # G4
]

# Formants of an open "a", (centre Hz, bandwidth Hz, gain).
VOWEL_A = ((800, 90, 1.0), (1150, 110, 0.5), (2900, 160, 0.12))


def speak(voice, pitch, path):
    subprocess.run(["espeak-ng", "-m", "-v", voice, "-p", str(pitch), "-s", "80", "-w", str(path), WORD], check=True)
    raw = subprocess.run(
        ["sox", str(path), "-t", "f64", "-r", str(RATE), "-c", "1", "-"]
        # espeak-ng pads the word with silence; trim both ends before stretching.
        + ["silence", "1", "0.005", "0.5%", "reverse", "silence", "1", "0.005", "0.5%", "reverse"]
        + ["tempo", "-s", str(STRETCH)],
        capture_output=True,
        check=True,
    ).stdout
    return np.frombuffer(raw, dtype=np.float64).copy()


def median_pitch(signal):
    """Median fundamental of the voiced frames, by autocorrelation (60..400 Hz)."""
    frame = 2048
    pitches = []
    loud = 0.1 * np.max(np.abs(signal))
    for begin in range(0, len(signal) - frame, frame // 2):
        chunk = signal[begin : begin + frame]
        if np.sqrt(np.mean(chunk**2)) < loud * 0.3:
            continue
        chunk = chunk - chunk.mean()
        corr = np.correlate(chunk, chunk, "full")[frame - 1 :]
        low, high = RATE // 400, RATE // 60
        pitches.append(RATE / (low + np.argmax(corr[low:high])))
    return float(np.median(pitches))


def aah(midi, duration, rng):
    """A sustained choir vowel: harmonics weighted by the vowel's formants, with vibrato."""
    t = np.arange(seconds(duration)) / RATE
    hz = note_hz(midi) * (1.0 + 0.006 * np.sin(2 * np.pi * (5.0 + rng.random()) * t + rng.random() * 6.0))
    phase = 2 * np.pi * np.cumsum(hz) / RATE
    out = np.zeros_like(t)
    f0 = note_hz(midi)
    for harmonic in range(1, int(4000 / f0) + 1):
        freq = harmonic * f0
        weight = sum(g / (1.0 + ((freq - c) / b) ** 2) for c, b, g in VOWEL_A) + 0.02 / harmonic
        out += weight * np.sin(harmonic * phase + rng.random() * 6.28)
    return out * envelope(len(t), 0.35, 0.0, 0.9)


def main():
    rng = np.random.default_rng(3)
    takes = []
    with tempfile.TemporaryDirectory() as tmp:
        for index, (midi, voice, pitch, gain, delay) in enumerate(VOICES):
            said = speak(voice, pitch, Path(tmp) / f"voice{index}.wav")
            cents = 1200.0 * np.log2(note_hz(midi) / median_pitch(said))
            tuned = sox(said, "pitch", f"{cents:.1f}")
            takes.append((tuned / np.max(np.abs(tuned)), gain, delay))

    word_length = max(len(take) for take, _, _ in takes) / RATE
    out = np.zeros(seconds(word_length + 1.6))
    for take, gain, delay in takes:
        mix_into(out, take, 0.05 + delay, gain)

    # The pad enters on "lu" and blooms through the long final "ja".
    pad_start = 0.05 + word_length * 0.45
    for midi in (48, 55, 60, 64, 67, 72):
        mix_into(out, aah(midi, len(out) / RATE - pad_start - 0.05, rng), pad_start, 0.22)

    out = sox(out, "highpass", 90, "reverb", 60, 40, 90, 100, 20, 0)
    length = seconds(word_length + 1.6)
    out = fade_edges(out[:length], 0.002, 0.5)
    # Close to the listener (within the 5-unit minimum distance) it plays at full gain:
    # a little above the shot, as befits the rarer grenade.
    write_wav(sys.argv[1], fit_loudness(out, -14.0, -3.0))
    print("wrote", sys.argv[1], f"{len(out) / RATE:.2f} s")


if __name__ == "__main__":
    main()
