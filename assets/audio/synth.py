"""Small synthesis toolkit shared by the sound scripts: tones, envelopes, noise and sox effects.

Signals are mono float64 numpy arrays at RATE; sox does the filtering and reverb, since it
is already needed for encoding and is much faster than filters written in Python.
"""

import subprocess
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def timeline(duration):
    return np.arange(seconds(duration)) / RATE


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def envelope(length, attack, decay_rate=0.0, release=0.0):
    """Linear attack, exponential decay (per second) and a linear release at the very end."""
    t = np.arange(length) / RATE
    env = np.exp(-decay_rate * t)
    if attack > 0:
        env *= np.clip(t / attack, 0.0, 1.0)
    if release > 0:
        env *= np.clip((length / RATE - t) / release, 0.0, 1.0)
    return env


def tone(freq, duration, partials=((1, 1.0),), phase_noise=0.0, rng=None):
    """Additive tone; partials are (harmonic ratio, amplitude). Frequency may be an array."""
    t = timeline(duration)
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), t.shape)
    phase = 2.0 * np.pi * np.cumsum(freq) / RATE
    out = np.zeros_like(t)
    for ratio, amp in partials:
        offset = rng.random() * 2 * np.pi if (rng is not None and phase_noise) else 0.0
        out += amp * np.sin(ratio * phase + offset)
    return out


def noise(duration, rng):
    return rng.uniform(-1.0, 1.0, seconds(duration))


def mix_into(target, signal, start, gain=1.0):
    """Adds signal into target at a start time in seconds, cutting what runs past the end."""
    begin = seconds(start)
    end = min(len(target), begin + len(signal))
    if end > begin:
        target[begin:end] += gain * signal[: end - begin]


def sox(signal, *effects, channels_out=1):
    """Runs a mono signal through sox effects and returns the result (mono unless asked)."""
    cmd = ["sox", "-t", "f64", "-r", str(RATE), "-c", "1", "-", "-t", "f64", "-r", str(RATE), "-c", str(channels_out), "-"]
    cmd += [str(part) for part in effects]
    result = subprocess.run(cmd, input=np.ascontiguousarray(signal, dtype=np.float64).tobytes(), capture_output=True, check=True)
    out = np.frombuffer(result.stdout, dtype=np.float64)
    return out.reshape(-1, channels_out) if channels_out > 1 else out.copy()


def normalise(signal, peak_db):
    peak = np.max(np.abs(signal))
    return signal * (10.0 ** (peak_db / 20.0) / peak) if peak > 0 else signal


def fade_edges(signal, fade_in, fade_out):
    """Short raised-cosine fades so the first and last samples are exactly zero (no clicks)."""
    out = signal.copy()
    for length, sl in ((seconds(fade_in), slice(None)), (seconds(fade_out), slice(None, None, -1))):
        if length > 0:
            ramp = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, length))
            view = out[sl]
            view[:length] *= ramp if view.ndim == 1 else ramp[:, None]
    return out


def write_wav(path, signal):
    """16-bit PCM WAV, mono or stereo (frames × 2)."""
    data = np.clip(signal, -1.0, 1.0)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = np.round(data * 32767.0).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def loudest_rms_db(signal, window=0.1):
    """Level of the loudest window, the way a listener judges a short effect's loudness."""
    size = seconds(window)
    count = max(1, len(signal) // size)
    frames = np.resize(signal, count * size).reshape(count, size) if len(signal) >= size else signal[None, :]
    return 20.0 * np.log10(np.max(np.sqrt(np.mean(frames**2, axis=-1))) + 1e-12)


def fit_loudness(signal, rms_db, ceiling_db):
    """Brings the loudest 100 ms to rms_db with the least soft clipping that keeps peaks under ceiling_db."""
    ceiling = 10.0 ** (ceiling_db / 20.0)
    unit = signal / np.max(np.abs(signal))

    def driven(gain_db):
        return ceiling * np.tanh(unit * 10.0 ** (gain_db / 20.0) / ceiling)

    # The level after the clipper rises with the drive, so bisection finds the drive.
    low, high = -60.0, 40.0
    for _ in range(40):
        middle = 0.5 * (low + high)
        if loudest_rms_db(driven(middle)) < rms_db:
            low = middle
        else:
            high = middle
    return driven(low)
