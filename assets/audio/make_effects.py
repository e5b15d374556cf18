#!/usr/bin/python3
"""Synthesises the short game sounds as mono WAVs: shot, hit, pick-up, eating, the finishing
hit, the player's hurt, the heartbeat of low health and the call of a new wave.

Each sound is brought to a loudness chosen against the volume the game plays it at
(shot 0.5, hit 0.1, pick-ups and the rest 0.2) so that none of them drowns the others or the
music.

Usage: make_effects.py OUT_DIR
"""

import sys
from pathlib import Path

import numpy as np

from synth import (
    envelope,
    fade_edges,
    mix_into,
    fit_loudness,
    noise,
    note_hz,
    seconds,
    sox,
    timeline,
    tone,
    write_wav,
)

# Loudest-100-ms level of each file in dBFS. The game plays them at volumes 0.5 (shot),
# 0.2 (pick-ups) and 0.1 (hit) over music at 0.1, which lands them at about -16 (shot),
# -21 (pick-up), -24 (eating) and -26 dB (hit) in the mix, against about -39 dB for the
# music's average and -30 dB for its loudest moments.
SHOT_DB = -10.0
PICKUP_DB = -7.0
EATING_DB = -10.0
HIT_DB = -6.0
# Played at 0.2 like the pick-ups, these land between the pick-up and the eating in the mix:
# about -22 dB (finishing hit, hurt, wave call) and -24 dB (heartbeat, which repeats and must
# not tire).
KILL_DB = -8.0
HURT_DB = -8.0
HEARTBEAT_DB = -10.0
WAVE_DB = -8.0


def crossbow_shoot(rng):
    """Trigger click, the string's low twang, a wooden knock and the bolt's whoosh."""
    out = np.zeros(seconds(0.55))
    click = sox(noise(0.004, rng), "highpass", 2500) * envelope(seconds(0.004), 0.0005, 600)
    mix_into(out, click, 0.0, 0.9)

    t = timeline(0.5)
    string_hz = 92.0 + 30.0 * np.exp(-t / 0.02)  # the string settles after its release
    twang = tone(string_hz, 0.5, ((1, 1.0), (2, 0.7), (3, 0.45), (4, 0.25), (5, 0.15), (7, 0.06)))
    mix_into(out, twang * envelope(len(twang), 0.001, 11.0, 0.05), 0.002, 0.8)
    snap = tone(410.0, 0.12, ((1, 1.0), (2.3, 0.4))) * envelope(seconds(0.12), 0.0005, 45.0)
    mix_into(out, snap, 0.002, 0.35)
    knock = tone(175.0, 0.1) * envelope(seconds(0.1), 0.0005, 55.0)
    mix_into(out, knock, 0.0, 0.5)

    whoosh = sox(noise(0.32, rng), "bandpass", 1400, "1.5o", "lowpass", 5000)
    whoosh *= envelope(len(whoosh), 0.04, 9.0, 0.08)
    mix_into(out, whoosh, 0.01, 0.5)

    out = sox(out, "reverb", 15, 50, 25, 100, 0, 0, "remix", "1")  # a small room, no pre-delay
    return fit_loudness(fade_edges(out[: seconds(0.55)], 0.0005, 0.05), SHOT_DB, -3.0)


def hit(rng):
    """A dull thump with a wet slap on top and the faint tick of the needle."""
    duration = 0.3
    t = timeline(duration)
    thump_hz = 55.0 + 115.0 * np.exp(-t / 0.035)
    thump = tone(thump_hz, duration, ((1, 1.0), (2, 0.25))) * envelope(len(t), 0.001, 16.0, 0.05)
    slap = sox(noise(duration, rng), "lowpass", 1400, "highpass", 150) * envelope(len(t), 0.001, 35.0)
    tick = tone(3600.0, duration) * envelope(len(t), 0.0003, 180.0)
    out = thump + 0.7 * slap + 0.12 * tick
    # Saturating the short hit lets it read clearly at the game's low hit volume.
    return fit_loudness(fade_edges(out, 0.0005, 0.04), HIT_DB, -1.5)


def bell(midi, duration):
    partials = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
    return tone(note_hz(midi), duration, partials) * envelope(seconds(duration), 0.002, 7.0, 0.05)


def item_pickup(rng):
    """A quick rising major arpeggio of soft bells with a little sparkle."""
    out = np.zeros(seconds(0.75))
    for index, midi in enumerate((79, 84, 88, 91)):  # G5 C6 E6 G6
        mix_into(out, bell(midi, 0.6), 0.055 * index, 0.8 if index < 3 else 1.0)
    sparkle = sox(noise(0.4, rng), "highpass", 7000) * envelope(seconds(0.4), 0.05, 12.0, 0.05)
    mix_into(out, sparkle, 0.15, 0.05)
    out = sox(out, "reverb", 30, 50, 40, 100, 0, 0, "remix", "1")
    return fit_loudness(fade_edges(out[: seconds(0.75)], 0.0005, 0.1), PICKUP_DB, -1.0)


def crunch(rng, duration, grains, loudness):
    """Crisp crust breaking: a burst of tiny filtered clicks under a quick envelope."""
    out = np.zeros(seconds(duration))
    for _ in range(grains):
        length = rng.uniform(0.002, 0.007)
        grain = noise(length, rng) * envelope(seconds(length), 0.0003, 500.0)
        mix_into(out, grain, rng.uniform(0.0, duration * 0.8), rng.uniform(0.3, 1.0))
    out = sox(out, "highpass", 900, "lowpass", 6500)
    return loudness * out * envelope(len(out), 0.003, 10.0)


def chew(rng, duration):
    """The soft, low mouth noise of chewing."""
    body = sox(noise(duration, rng), "bandpass", 450, "1.2o")
    t = timeline(duration)
    return body * np.sin(np.pi * np.clip(t / duration, 0, 1)) ** 2


def leberkas(rng):
    """Three bites into a crusty bread roll: a loud first crunch, then chewing."""
    out = np.zeros(seconds(1.0))
    for start, grains, loudness in ((0.0, 60, 1.0), (0.34, 35, 0.55), (0.62, 25, 0.4)):
        mix_into(out, crunch(rng, 0.16, grains, loudness), start)
        mix_into(out, chew(rng, 0.22), start + 0.03, 0.35 * loudness + 0.1)
    out = sox(out, "reverb", 10, 50, 20, 100, 0, 0, "remix", "1")
    return fit_loudness(fade_edges(out[: seconds(1.0)], 0.0005, 0.08), EATING_DB, -3.0)


def kill(rng):
    """Two quick bright pings a fifth apart over a short click: the syringe's work is done."""
    out = np.zeros(seconds(0.4))
    click = sox(noise(0.003, rng), "highpass", 3000) * envelope(seconds(0.003), 0.0003, 800)
    mix_into(out, click, 0.0, 0.6)
    for start, midi in ((0.0, 88), (0.07, 95)):  # E6, B6
        ping = tone(note_hz(midi), 0.3, ((1, 1.0), (2, 0.25), (3.01, 0.08)))
        mix_into(out, ping * envelope(seconds(0.3), 0.001, 16.0, 0.04), start, 0.8)
    return fit_loudness(fade_edges(out, 0.0005, 0.05), KILL_DB, -1.5)


def hurt(rng):
    """A short low grunt with a dull knock: a buzz that falls in pitch through a vowel's band."""
    duration = 0.28
    t = timeline(duration)
    pitch = 150.0 - 50.0 * (t / duration)
    buzz = tone(pitch, duration, tuple((n, 1.0 / n) for n in range(1, 16)))
    voice = sox(buzz, "bandpass", 650, "1.2o", "bandpass", 1100, "2o")
    voice *= envelope(len(t), 0.015, 6.0, 0.06)
    knock = sox(noise(duration, rng), "lowpass", 500) * envelope(len(t), 0.001, 40.0)
    out = voice + 0.5 * knock
    return fit_loudness(fade_edges(out, 0.0005, 0.05), HURT_DB, -2.0)


def heartbeat(rng):
    """Lub-dub: two low, soft thumps a fifth of a second apart, the second the weaker."""
    out = np.zeros(seconds(0.6))
    for start, gain in ((0.0, 1.0), (0.2, 0.7)):
        t = timeline(0.18)
        thump_hz = 45.0 + 35.0 * np.exp(-t / 0.03)
        thump = tone(thump_hz, 0.18, ((1, 1.0), (2, 0.3))) * envelope(len(t), 0.004, 22.0, 0.03)
        mix_into(out, thump, start, gain)
    out += 0.02 * sox(noise(0.6, rng), "lowpass", 200)
    return fit_loudness(fade_edges(out, 0.001, 0.08), HEARTBEAT_DB, -3.0)


def wave_call(rng):
    """A brass call rising a fourth, then held as a chord with a low drum: the next wave comes."""
    out = np.zeros(seconds(1.3))
    brass = ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2), (6, 0.12))
    for start, length, midis in ((0.0, 0.22, (55, 62)), (0.24, 1.0, (60, 64, 67))):  # G3 D4; C E G
        for midi in midis:
            note = tone(note_hz(midi), length, brass, phase_noise=1.0, rng=rng)
            mix_into(out, note * envelope(seconds(length), 0.03, 1.5, 0.15), start, 0.35)
    drum = tone(70.0, 0.5) * envelope(seconds(0.5), 0.002, 9.0) + 0.3 * sox(
        noise(0.5, rng), "lowpass", 300
    ) * envelope(seconds(0.5), 0.002, 14.0)
    mix_into(out, drum, 0.24, 0.8)
    out = sox(out, "lowpass", 3500, "reverb", 30, 50, 60, 100, 0, 0, "remix", "1")
    return fit_loudness(fade_edges(out[: seconds(1.3)], 0.002, 0.2), WAVE_DB, -2.0)


SOUNDS = {
    "crossbowShoot": crossbow_shoot,
    "hit": hit,
    "itemPickup": item_pickup,
    "leberkas": leberkas,
    "kill": kill,
    "hurt": hurt,
    "heartbeat": heartbeat,
    "wave": wave_call,
}


def main():
    out_dir = Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    for index, (name, make) in enumerate(SOUNDS.items()):
        write_wav(out_dir / f"{name}.wav", make(np.random.default_rng(1000 + index)))
        print("wrote", out_dir / f"{name}.wav")


if __name__ == "__main__":
    main()
