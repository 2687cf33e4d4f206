#!/usr/bin/env python3
"""Compares two 32-bit float WAV files sample by sample:
    wav-difference.py A.wav B.wav LIMIT
Prints the largest absolute difference between them and exits 1 when it is
above LIMIT, or when the files differ in rate, channels or length."""
import struct
import sys
from array import array

FLOAT_FORMAT = 3
EXTENSIBLE_FORMAT = 0xFFFE


def read_float_wav(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    fmt, samples, position = None, None, 12
    while position + 8 <= len(data):
        chunk_id, size = struct.unpack_from("<4sI", data, position)
        body = data[position + 8:position + 8 + size]
        if chunk_id == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
            if fmt[0] == EXTENSIBLE_FORMAT:
                fmt = (struct.unpack_from("<H", body, 24)[0],) + fmt[1:]
        elif chunk_id == b"data":
            samples = array("f")
            samples.frombytes(body[:len(body) - len(body) % 4])
        position += 8 + size + size % 2
    if fmt is None or samples is None:
        raise ValueError(f"{path}: no format or data chunk")
    if fmt[0] != FLOAT_FORMAT or fmt[5] != 32:
        raise ValueError(f"{path}: not 32-bit float samples")
    if sys.byteorder != "little":
        samples.byteswap()
    return fmt[2], fmt[1], samples


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    first, second, limit = sys.argv[1], sys.argv[2], float(sys.argv[3])
    rate_a, channels_a, a = read_float_wav(first)
    rate_b, channels_b, b = read_float_wav(second)
    if (rate_a, channels_a, len(a)) != (rate_b, channels_b, len(b)):
        print(f"different files: {rate_a} Hz x {channels_a} x {len(a)} against "
              f"{rate_b} Hz x {channels_b} x {len(b)}")
        sys.exit(1)
    largest = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
    print(f"largest difference {largest:.3g} over {len(a)} samples")
    sys.exit(0 if largest <= limit else 1)


if __name__ == "__main__":
    main()
