#!/usr/bin/env python3
"""Writes the game's web site: the page, the program (script and wasm), its content packed into
one preloaded data file, the icons, the manifest and the service worker with the list of files
it keeps offline. Prints each file's size and its compressed size (what the browser downloads
from a server that compresses), and writes them to sizes.json."""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]
PAGE_FILES = ["index.html", "page.js", "manifest.webmanifest"]
ICON_BACKGROUND = (0x24, 0x33, 0x22)
# Vorbis quality 3 (about 110 kbit/s in stereo): a shot and the music stay clean on a phone.
OGG_QUALITY = 3


def fail(message):
    sys.exit("make_site: " + message)


def read_png(path):
    """Pixels of an 8-bit RGB or RGBA PNG (as the game's icon painter writes them) as RGBA rows."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG file")
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        size, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                fail(f"{path}: expected an 8-bit RGB or RGBA PNG without interlacing")
        elif tag == b"IDAT":
            idat += body
        at += 12 + size
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind_of_filter, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                row[x] = (row[x] + a) & 255
            elif kind_of_filter == 2:
                row[x] = (row[x] + b) & 255
            elif kind_of_filter == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = row
        rows.append(row if channels == 4 else bytearray(
            v for i in range(width) for v in (*row[i * 3:i * 3 + 3], 255)))
    return width, height, rows


def write_png(path, size, pixel):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(pixel(x, y))
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_icon(source, path, size, inset):
    """The deer icon on the game's green, scaled to size; `inset` keeps a margin (a phone's
    maskable icon is cut to a circle or a rounded square)."""
    width, height, rows = source
    inner = size * (1 - 2 * inset)
    def pixel(x, y):
        u = (x + 0.5 - size * inset) / inner
        v = (y + 0.5 - size * inset) / inner
        if not (0 <= u < 1 and 0 <= v < 1):
            return (*ICON_BACKGROUND, 255)
        row = rows[min(height - 1, int(v * height))]
        i = min(width - 1, int(u * width)) * 4
        r, g, b, a = row[i:i + 4]
        return tuple((c * a + bg * (255 - a)) // 255 for c, bg in zip((r, g, b), ICON_BACKGROUND)) + (255,)
    write_png(path, size, pixel)


def compressed_resources(generated, staging):
    """The generated resources with every WAV sound as Ogg Vorbis (the game reads either): a
    tenth of the download. Encoded once; a sound is encoded again only when its WAV changes."""
    source = os.path.join(generated, "Resources")
    target = os.path.join(staging, "Resources")
    wanted = set()
    for folder, _, names in os.walk(source):
        out_folder = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(out_folder, exist_ok=True)
        for name in names:
            src = os.path.join(folder, name)
            stem, ending = os.path.splitext(name)
            if ending.lower() == ".wav" and not os.path.exists(os.path.join(folder, stem + ".ogg")):
                dst = os.path.join(out_folder, stem + ".ogg")
                if not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
                    subprocess.run(["oggenc", "--quiet", "-q", str(OGG_QUALITY), "-o", dst + ".part", src], check=True)
                    os.replace(dst + ".part", dst)
            else:
                dst = os.path.join(out_folder, name)
                shutil.copy2(src, dst)
            wanted.add(dst)
    for folder, _, names in os.walk(target):
        for name in names:
            if os.path.join(folder, name) not in wanted:
                os.remove(os.path.join(folder, name))
    return target


def pack_content(site, assets, generated):
    resources = compressed_resources(generated, os.path.join(os.path.dirname(os.path.abspath(site)), "content"))
    places = [f"{assets}@/game/assets", f"{resources}@/game/generated/Resources"]
    if os.path.isdir(f"{generated}/navcache"):
        places.append(f"{generated}/navcache@/game/generated/navcache")
    for font in FONTS:
        if not os.path.isfile(font):
            fail(f"{font} is missing: apt-get install fonts-dejavu-core")
        places.append(f"{font}@{font}")
    command = [sys.executable, PACKAGER, os.path.join(site, "wildscope.data"), "--preload", *places,
               "--js-output=" + os.path.join(site, "wildscope.data.js"), "--no-node"]
    packed = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if packed.returncode != 0:
        fail("packing the content failed:\n" + packed.stderr)


def write_service_worker(page, site, files):
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    text = open(os.path.join(page, "service-worker.js")).read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "service-worker.js"), "w") as out:
        out.write(text)


def report_sizes(site, files):
    sizes = {}
    for name in files + ["service-worker.js"]:
        data = open(os.path.join(site, name), "rb").read()
        sizes[name] = {"bytes": len(data), "compressed": len(gzip.compress(data, 9))}
    total = sum(s["compressed"] for s in sizes.values())
    with open(os.path.join(site, "sizes.json"), "w") as out:
        json.dump({"files": sizes, "first_download_compressed": total}, out, indent=2)
    for name, s in sizes.items():
        print(f"  {name:28} {s['bytes'] / 1e6:8.2f} MB  {s['compressed'] / 1e6:8.2f} MB compressed")
    print(f"  first download: {total / 1e6:.2f} MB compressed")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("page", "program", "assets", "generated", "site"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(args.generated, "Resources")):
        fail(f"{args.generated}/Resources is missing: the desktop build generates it (make build)")
    os.makedirs(args.site, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copy2(os.path.join(args.page, name), args.site)
    program = os.path.splitext(args.program)[0]
    for ending in (".js", ".wasm"):
        shutil.copy2(program + ending, os.path.join(args.site, "wildscope" + ending))
    pack_content(args.site, args.assets, args.generated)
    deer = read_png(os.path.join(args.generated, "Resources", "Icon", "Deer.png"))
    icons = {"icon-192.png": (192, 0.04), "icon-512.png": (512, 0.04), "icon-maskable-512.png": (512, 0.16)}
    for name, (size, inset) in icons.items():
        write_icon(deer, os.path.join(args.site, name), size, inset)
    files = PAGE_FILES + ["wildscope.js", "wildscope.wasm", "wildscope.data", "wildscope.data.js"] + list(icons)
    write_service_worker(args.page, args.site, files)
    print(f"The site is in {args.site}:")
    report_sizes(args.site, files)


if __name__ == "__main__":
    main()
