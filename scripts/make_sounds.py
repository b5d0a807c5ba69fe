#!/usr/bin/env python3
"""Makes the terminal's own sounds: short sine chimes, encoded as MP3 with the system's LAME library.

  scripts/make_sounds.py assets/bundle/sounds
"""
import ctypes
import math
import struct
import sys
from pathlib import Path

RATE = 44100


def chime(notes, note_length=0.12, volume=0.45):
    """Samples of the notes (Hz) one after the other, each with a soft attack and a fading tail."""
    samples = []
    count = int(RATE * note_length)
    for frequency in notes:
        for i in range(count):
            t = i / RATE
            envelope = min(1.0, i / (RATE * 0.005)) * math.exp(-5.0 * t / note_length)
            samples.append(volume * envelope * math.sin(2 * math.pi * frequency * t))
    return samples


def encode_mp3(samples):
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    flags = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_num_channels(flags, 1)
    lame.lame_set_in_samplerate(flags, RATE)
    lame.lame_set_mode(flags, 3)  # mono
    lame.lame_set_brate(flags, 96)
    if lame.lame_init_params(flags) < 0:
        raise RuntimeError("LAME refused the settings")
    pcm = (ctypes.c_short * len(samples))(*[int(max(-1.0, min(1.0, s)) * 32767) for s in samples])
    out = ctypes.create_string_buffer(int(1.25 * len(samples)) + 7200)
    written = lame.lame_encode_buffer(flags, pcm, pcm, len(samples), out, len(out))
    tail = ctypes.create_string_buffer(7200)
    flushed = lame.lame_encode_flush(flags, tail, len(tail))
    lame.lame_close(flags)
    if written < 0 or flushed < 0:
        raise RuntimeError("LAME failed to encode")
    return out.raw[:written] + tail.raw[:flushed]


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/bundle/sounds")
    folder.mkdir(parents=True, exist_ok=True)
    # A rising pair for an accepted code, a falling pair for a refused one.
    (folder / "check_in_success.mp3").write_bytes(encode_mp3(chime([880.0, 1318.5])))
    (folder / "check_in_error.mp3").write_bytes(encode_mp3(chime([392.0, 261.6], note_length=0.18)))


if __name__ == "__main__":
    main()
