#!/usr/bin/env python3
"""Generates the installation pictures and the melody in data/: background tiles (BMP), the splash
picture (PNG, 514 x 300) and termin.wav. Deterministic: the same files on every run."""
import math, os, struct, wave, zlib

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def write_bmp(path, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - w * 3)
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw += bytes(pixel(x, y))
    def chunk(tag, body):
        c = struct.pack(">I", len(body)) + tag + body
        return c + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(v)))


def tileable_noise(x, y, size, seeds):
    # A sum of sines whose periods divide the tile size, so the tile repeats without seams.
    v = 0.0
    for k, (fx, fy, ph, amp) in enumerate(seeds):
        v += amp * math.sin(2 * math.pi * (fx * x + fy * y) / size + ph)
    return v


def marble(size, base, vein, seeds):
    def px(x, y):
        n = tileable_noise(x, y, size, seeds)
        t = 0.5 + 0.5 * math.sin(2 * math.pi * (x + y) / size * 2 + n * 2.2)
        t = t ** 3
        return tuple(clamp(base[i] * (1 - t) + vein[i] * t) for i in range(3))
    return px


def main():
    os.makedirs(os.path.join(root, "Hintergrund"), exist_ok=True)
    s = 128
    seeds = [(1, 2, 0.3, 0.9), (3, -1, 1.1, 0.5), (2, 3, 2.0, 0.3), (5, 4, 0.7, 0.15)]
    tiles = {
        "marbl24m.bmp": ((214, 208, 226), (150, 136, 178)),
        "sand.bmp": ((232, 220, 196), (196, 176, 140)),
        "meer.bmp": ((196, 214, 230), (120, 150, 186)),
        "moos.bmp": ((206, 222, 200), (132, 160, 124)),
    }
    for i, (name, (base, vein)) in enumerate(tiles.items()):
        sd = [(fx, fy, ph + i, a) for fx, fy, ph, a in seeds]
        write_bmp(os.path.join(root, "Hintergrund", name), s, s, marble(s, base, vein, sd))

    # Splash: a calm evening landscape with a calendar sheet, 514 x 300.
    W, H = 514, 300
    def splash(x, y):
        sky = (70 + 90 * y / H, 90 + 80 * y / H, 150 + 60 * y / H)
        hill1 = 210 + 25 * math.sin(x / 70.0) + 10 * math.sin(x / 23.0)
        hill2 = 240 + 18 * math.sin(x / 50.0 + 1.3)
        c = sky
        sun = math.hypot(x - 400, y - 90)
        if sun < 36:
            c = (250, 226, 160)
        elif sun < 60:
            f = (60 - sun) / 24
            c = tuple(c[i] * (1 - f) + (250, 220, 170)[i] * f for i in range(3))
        if y > hill1:
            c = (88, 120, 96)
        if y > hill2:
            c = (64, 96, 74)
        # calendar sheet
        if 60 <= x <= 190 and 60 <= y <= 220:
            c = (246, 244, 238)
            if y < 92:
                c = (150, 50, 60)
            elif (x - 60) % 26 < 2 or (y - 92) % 26 < 2:
                c = (200, 196, 206)
            if 138 <= x <= 162 and 146 <= y <= 168:
                c = (150, 50, 60)
        return tuple(clamp(v) for v in c)
    write_png(os.path.join(root, "splash.png"), W, H, splash)

    # termin.wav: a short, soft three-note chime, 11025 Hz, 8 bit mono.
    rate = 11025
    notes = [(659.25, 0.22), (783.99, 0.22), (1046.5, 0.5)]
    frames = bytearray()
    for freq, dur in notes:
        n = int(rate * dur)
        for i in range(n):
            t = i / rate
            env = min(1.0, t / 0.01) * math.exp(-4.0 * t / dur)
            v = env * (0.6 * math.sin(2 * math.pi * freq * t) + 0.2 * math.sin(4 * math.pi * freq * t))
            frames.append(clamp(128 + 100 * v))
    with wave.open(os.path.join(root, "termin.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
