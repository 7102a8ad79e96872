# The event sounds, synthesised: short 16-bit mono PCM at 22050 Hz, each
# well under 1.5 seconds. Ids are the sound module's WAVE ids.
import math
import random
import struct
import wave

RATE = 22050


def note(f):
    """Frequency of a note name such as "C5" or "F#4"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    name, octave = f[:-1], int(f[-1])
    return 440.0 * 2 ** ((names[name] + 12 * (octave - 4)) / 12)


class Track:
    def __init__(self, seconds):
        self.s = [0.0] * int(RATE * seconds)

    def add(self, start, samples, gain=1.0):
        i0 = int(start * RATE)
        for i, v in enumerate(samples):
            j = i0 + i
            if j >= len(self.s):
                break
            self.s[j] += v * gain

    def finish(self, peak=0.7):
        m = max(1e-9, max(abs(v) for v in self.s))
        out = [v * peak / m for v in self.s]
        fade = int(0.012 * RATE)
        for i in range(min(fade, len(out))):
            out[-1 - i] *= i / fade
        return out


def partials(freq, dur, parts, attack=0.003, bend=0.0):
    """Sum of decaying sine partials: parts = [(ratio, gain, decay seconds)]."""
    n = int(dur * RATE)
    out = []
    # partials at or above the Nyquist limit would fold back as noise
    parts = [p for p in parts if freq * p[0] < 0.45 * RATE]
    phases = [0.0] * len(parts)
    for i in range(n):
        t = i / RATE
        env_a = min(1.0, t / attack) if attack > 0 else 1.0
        f = freq * (1.0 - bend * min(1.0, t / dur))
        v = 0.0
        for k, (ratio, gain, decay) in enumerate(parts):
            phases[k] += 2 * math.pi * f * ratio / RATE
            v += gain * math.exp(-t / decay) * math.sin(phases[k])
        out.append(v * env_a)
    return out


def marimba(freq, dur=0.35):
    return partials(freq, dur, [(1.0, 1.0, 0.18), (3.93, 0.3, 0.04), (9.2, 0.08, 0.015)])


def bell(freq, dur=0.8):
    return partials(freq, dur, [(1.0, 1.0, 0.45), (2.0, 0.5, 0.3), (2.76, 0.35, 0.22), (5.4, 0.15, 0.1),
                                (8.9, 0.06, 0.05)], attack=0.002)


def pluck(freq, dur=0.4):
    return partials(freq, dur, [(1.0, 1.0, 0.22), (2.0, 0.45, 0.12), (3.0, 0.25, 0.08), (4.0, 0.12, 0.05)])


def gong(freq, dur=1.2):
    return partials(freq, dur, [(1.0, 1.0, 0.6), (1.48, 0.6, 0.5), (2.13, 0.45, 0.4), (2.87, 0.3, 0.3),
                                (4.1, 0.15, 0.2)], attack=0.012, bend=0.03)


def buzz(freq, dur=0.18):
    n = int(dur * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph += 2 * math.pi * freq / RATE
        # a soft square: the first odd harmonics
        v = math.sin(ph) + math.sin(3 * ph) / 3 + math.sin(5 * ph) / 5
        env = min(1.0, t / 0.005) * min(1.0, (dur - t) / 0.03)
        out.append(v * env)
    return out


def sweep(f0, f1, dur):
    n = int(dur * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / dur)
        ph += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.01) * (1 - t / dur) ** 1.5
        out.append(math.sin(ph) * env + 0.25 * math.sin(2 * ph) * env)
    return out


def click(seed=7):
    rnd = random.Random(seed)
    n = int(0.05 * RATE)
    out = []
    lp = 0.0
    for i in range(n):
        t = i / RATE
        noise = rnd.uniform(-1, 1)
        lp += 0.35 * (noise - lp)
        v = (noise - lp) * math.exp(-t / 0.004) * 0.8
        v += math.sin(2 * math.pi * 2300 * t) * math.exp(-t / 0.008) * 0.6
        v += math.sin(2 * math.pi * 900 * t) * math.exp(-t / 0.012) * 0.4
        out.append(v)
    return out


def sequence(seconds, events, peak=0.7):
    tr = Track(seconds)
    for start, samples, gain in events:
        tr.add(start, samples, gain)
    return tr.finish(peak)


def build():
    """WAVE samples by sound id."""
    s = {}
    s[102] = sequence(0.06, [(0, click(), 1.0)], peak=0.6)                       # tile click
    s[103] = sequence(0.45, [(0, marimba(note("C5")), 1), (0.1, marimba(note("D5")), 1),
                             (0.2, marimba(note("E5")), 1)])                       # chow: a run
    s[104] = sequence(0.5, [(0, marimba(note("G4")), 1), (0.11, marimba(note("G4")), 1),
                            (0.22, marimba(note("G4")), 1)])                       # pung: three alike
    s[105] = sequence(1.3, [(0, gong(note("A2")), 1.0), (0, bell(note("A4"), 0.6), 0.15)])  # kong: a gong
    s[106] = sequence(1.0, [(0, pluck(note("C5")), 1), (0.12, pluck(note("E5")), 1),
                            (0.24, pluck(note("G5")), 1), (0.36, bell(note("C6"), 0.6), 0.9)])  # out
    s[107] = sequence(0.8, [(0, pluck(note("E4"), 0.5), 1), (0.22, pluck(note("C4"), 0.55), 1)])  # drawn hand
    s[108] = sequence(0.9, [(0, bell(note("E5"), 0.9), 1)])                        # ready
    s[109] = sequence(0.35, [(0, marimba(note("E5"), 0.25), 1), (0.1, marimba(note("E5"), 0.25), 1)])  # pair
    s[110] = sequence(0.3, [(0, sweep(900, 300, 0.28), 1)])                        # undo
    s[111] = sequence(0.5, [(0, buzz(note("C3"), 0.16), 1), (0, buzz(note("C#3"), 0.16), 0.8),
                            (0.22, buzz(note("C3"), 0.22), 1), (0.22, buzz(note("C#3"), 0.22), 0.8)],
                      peak=0.5)                                                    # faulty claim
    s[112] = sequence(1.0, [(0, pluck(note("G4")), 1), (0.2, pluck(note("D#4")), 1),
                            (0.4, pluck(note("C4"), 0.5), 1), (0.4, buzz(note("C3"), 0.45), 0.35)],
                      peak=0.6)                                                    # false mahjong
    s[113] = sequence(1.45, [(0, bell(note("C5"), 1.2), 0.8), (0.12, bell(note("G5"), 1.1), 0.7),
                             (0.24, bell(note("E6"), 1.0), 0.6), (0.36, bell(note("C7"), 0.9), 0.45),
                             (0, gong(note("C3"), 1.4), 0.35)])                    # splash chime
    s[114] = sequence(0.6, [(0.05 * i, bell(note(n), 0.35), 0.6)
                            for i, n in enumerate(("C6", "E6", "G6", "B6", "D7"))])  # flower, season
    s[115] = sequence(1.45, [(0, pluck(note("G4")), 1), (0.14, pluck(note("C5")), 1),
                             (0.28, pluck(note("E5")), 1), (0.42, bell(note("C5"), 1.0), 0.8),
                             (0.42, bell(note("E5"), 1.0), 0.6), (0.42, bell(note("G5"), 1.0), 0.6),
                             (0.42, gong(note("C3"), 1.0), 0.3)])                  # end of the game
    return s


def write_wave(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


NAMES = {102: "tile_click", 103: "chow", 104: "pung", 105: "kong", 106: "out", 107: "draw", 108: "ready",
         109: "pair", 110: "undo", 111: "faulty_claim", 112: "faulty_out", 113: "splash",
         114: "flower_season", 115: "game_over"}
