"""Whether a recording (16-bit mono little-endian PCM at 44100 Hz) holds a 440 Hz tone: after its first half second,
its power at 440 Hz far above that at 1000 Hz. Usage: tone_heard.py RECORDING; exits 0 when it does."""
import math
import struct
import sys

RATE = 44100


def power(samples, freq):
    """The power of one frequency (Goertzel)."""
    k = 2 * math.cos(2 * math.pi * freq / RATE)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])[RATE // 2:]
tone, other = power(samples, 440), power(samples, 1000)
print(f"440 Hz power {tone:.3g}, 1000 Hz power {other:.3g}, {len(samples)} samples")
sys.exit(0 if len(samples) > RATE // 2 and tone > 100 * max(other, 1) else 1)
