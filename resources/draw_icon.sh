#!/bin/bash
# Draws the program icon: a score sheet with a red check mark on a blue
# rounded square. Writes icon.png (48x48, 8-bit palette) and icon.ico (one
# 48x48 entry, 8 bits per pixel) next to this script. Needs ImageMagick 6.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Drawn at ten times the final size so that downscaling gives smooth edges.
convert -size 480x480 xc:none \
  \( -size 440x440 gradient:'#3b82e6-#1747a6' \
     \( -size 440x440 xc:none -fill white -draw 'roundrectangle 0,0 439,439 84,84' \) \
     -alpha off -compose CopyOpacity -composite \) \
  -geometry +20+20 -compose Over -composite \
  -fill '#0d2f73' -draw 'roundrectangle 126,86 366,416 14,14' \
  -fill white -draw 'polygon 114,70 300,70 354,124 354,400 114,400' \
  -fill '#c9d6ea' -draw 'polygon 300,70 300,124 354,124' \
  -fill '#2f6fd6' -draw 'rectangle 146,112 270,134' \
  -fill '#9aa9bf' \
  -draw 'rectangle 146,164 322,178' \
  -draw 'rectangle 146,204 322,218' \
  -draw 'rectangle 146,244 250,258' \
  -draw 'rectangle 146,284 220,298' \
  -fill none -draw 'stroke-linecap round stroke-linejoin round
                    stroke white stroke-width 92 polyline 206,290 270,356 404,206
                    stroke #d7191c stroke-width 56 polyline 206,290 270,356 404,206' \
  "$tmp/large.png"

# A 256-colour icon has no partial transparency, so the alpha is cut at half.
convert "$tmp/large.png" -filter Lanczos -resize 48x48 \
  -channel A -threshold 50% +channel \
  -background none -dither None -colors 255 \
  -define png:exclude-chunks=date,time -strip PNG8:"$here/icon.png"

python3 - "$here/icon.png" "$here/icon.ico" <<'EOF'
# ImageMagick 6 writes ICO entries with 32 bits per pixel, so the single
# 8-bit palette entry is assembled here from the palette PNG.
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, chunks = 8, {}
    idat = b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IDAT':
            idat += body
        else:
            chunks[kind] = body
    width, height, depth, colour_type = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
    assert colour_type == 3, 'expected a palette PNG'
    assert chunks[b'IHDR'][12] == 0, 'interlaced PNG not handled'
    plte = chunks[b'PLTE']
    palette = [tuple(plte[i:i + 3]) for i in range(0, len(plte), 3)]
    alpha = list(chunks.get(b'tRNS', b'')) + [255] * (len(palette) - len(chunks.get(b'tRNS', b'')))
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, prev, pos = [], bytearray(stride), 0
    bpp = 1
    for _ in range(height):
        ftype, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if ftype == 1: line[x] = (line[x] + a) & 255
            elif ftype == 2: line[x] = (line[x] + b) & 255
            elif ftype == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        per_byte = 8 // depth
        indices = []
        for x in range(width):
            byte = line[x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            indices.append((byte >> shift) & ((1 << depth) - 1))
        rows.append(indices)
        prev = line
    return width, height, palette, alpha, rows

width, height, palette, alpha, rows = read_png(sys.argv[1])
assert (width, height) == (48, 48) and len(palette) <= 256

# Transparent pixels must be black in the colour part, or Windows inverts
# the background behind them.
colours = b''.join(bytes((b, g, r, 0)) if a >= 128 else bytes(4)
                   for (r, g, b), a in zip(palette, alpha))
colours += b'\0' * (4 * 256 - len(colours))
xor = b''.join(bytes(row) for row in reversed(rows))
mask_stride = ((width + 31) // 32) * 4
mask = b''
for row in reversed(rows):
    bits = bytearray(mask_stride)
    for x, index in enumerate(row):
        if alpha[index] < 128:
            bits[x // 8] |= 0x80 >> (x % 8)
    mask += bytes(bits)

header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, 8, 0,
                     len(xor) + len(mask), 0, 0, 256, 0)
image = header + colours + xor + mask
directory = struct.pack('<HHH', 0, 1, 1)
entry = struct.pack('<BBBBHHII', width, height, 0, 0, 1, 8, len(image), 6 + 16)
with open(sys.argv[2], 'wb') as f:
    f.write(directory + entry + image)
EOF
