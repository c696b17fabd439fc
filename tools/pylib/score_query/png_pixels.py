"""Reads a PNG file's header, and the pixels of one with 8-bit samples
(palette, grey, RGB, with or without alpha) as ARGB integers, the form of
_NET_WM_ICON's pixels. Transparency comes from an alpha channel or a
palette's tRNS chunk."""

import struct
import zlib

SAMPLES_PER_PIXEL = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def _chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    offset = 8
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        yield kind, data[offset + 8:offset + 8 + length]
        offset += 12 + length


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    return (left, up, up_left)[distances.index(min(distances))]


def _unfiltered_rows(raw, width, height, bytes_per_pixel):
    stride = width * bytes_per_pixel
    previous = bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            up = previous[i]
            up_left = previous[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, up_left))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        yield line
        previous = line


def read_header(path):
    """Width, height, colour type and palette size."""
    with open(path, "rb") as file:
        chunks = dict(_chunks(file.read()))
    width, height, _, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    return width, height, colour_type, len(chunks.get(b"PLTE", b"")) // 3


def read_argb(path):
    """(width, height, [ARGB per pixel, row by row])."""
    with open(path, "rb") as file:
        chunks = list(_chunks(file.read()))
    header = next(body for kind, body in chunks if kind == b"IHDR")
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or interlace or colour_type not in SAMPLES_PER_PIXEL:
        raise ValueError(f"{path}: only non-interlaced PNG files with 8-bit samples are read")
    palette = next((body for kind, body in chunks if kind == b"PLTE"), b"")
    transparency = next((body for kind, body in chunks if kind == b"tRNS"), b"")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))

    samples = SAMPLES_PER_PIXEL[colour_type]
    pixels = []
    for line in _unfiltered_rows(raw, width, height, samples):
        for x in range(width):
            sample = line[x * samples:(x + 1) * samples]
            if colour_type == 3:
                index = sample[0]
                red, green, blue = palette[3 * index:3 * index + 3]
                alpha = transparency[index] if index < len(transparency) else 255
            elif colour_type in (0, 4):
                red = green = blue = sample[0]
                alpha = sample[1] if colour_type == 4 else 255
            else:
                red, green, blue = sample[:3]
                alpha = sample[3] if colour_type == 6 else 255
            pixels.append(alpha << 24 | red << 16 | green << 8 | blue)
    return width, height, pixels
