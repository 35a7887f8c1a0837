"""The music and the sound effects, synthesised. oggenc (Debian's vorbis-tools) encodes them."""

import math
import struct
import subprocess

from files import write

RATE = 22050


class Track:
    """A note that rings past the end goes on at the start, so music loops without a seam."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def note(self, start, semitones, seconds, volume, attack=0.005):
        step = 2 * math.pi * 220 * 2 ** (semitones / 12) / RATE
        count = int(seconds * RATE)
        for i in range(count):
            fade = (1 - i / count) ** 3
            tone = math.sin(step * i) + 0.35 * fade * math.sin(2 * step * i) + 0.15 * fade * math.sin(3 * step * i)
            swell = min(i / RATE / attack, 1)
            self.samples[(int(start * RATE) + i) % len(self.samples)] += volume * swell * fade * tone

    def write(self, name):
        raw = b"".join(struct.pack("<h", round(math.tanh(sample) * 32767)) for sample in self.samples)
        command = f"oggenc --quiet --raw --raw-chan 1 --raw-rate {RATE} --quality 2 --serial 1 -".split()
        write(name, subprocess.run(command, input=raw, stdout=subprocess.PIPE, check=True).stdout)


def music():
    beat = 0.375
    chords = [(0, 3, 7), (-4, 0, 3), (-9, -5, -2), (-2, 2, 5)] * 2
    melody = [(19, 15), (17, 12), (10, 15), (14, 10), (12, 19), (20, 15), (19, 22), (17, 14)]
    track = Track(len(chords) * 8 * beat)
    for bar, (chord, (first, second)) in enumerate(zip(chords, melody)):
        start = bar * 8 * beat
        track.note(start, chord[0] - 12, 5, 0.22, attack=0.4)
        for step, voice in enumerate((0, 1, 2, 1, 0, 1, 2, 1)):
            track.note(start + step * beat, chord[voice], 1.6, 0.09)
        track.note(start, first, 2.8, 0.13, attack=0.03)
        track.note(start + 5 * beat, second, 2.2, 0.11, attack=0.03)
    return track


def make():
    music().write("Res/Sound/BgMusic/Valley.ogg")

    spell = Track(1.6)
    for step, semitones in enumerate((0, 7, 12, 15, 19, 24, 27, 31)):
        spell.note(step * 0.055, semitones, 1.1, 0.2)
    spell.write("Res/Sound/SkillSound/Starfall.ogg")

    click = Track(0.09)
    click.note(0, 22, 0.08, 0.3, attack=0.001)
    click.write("Res/Sound/UISound/Click.ogg")
