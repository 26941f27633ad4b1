#!/usr/bin/env python3
"""Cuts the browser build's fonts down to the characters the game can show: every character of
the localisation sheets, the data files and the scenes (names, texts), with all of Latin-1 and
Latin Extended-A for what a player types (Turkish included), and the common punctuation.
Usage: subset-fonts.py CONTENT_DIR OUTPUT_DIR FONT..."""
import glob
import os
import subprocess
import sys

# What a player may type or paste beyond the game's own texts.
RANGES = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+20BA,U+2122,U+2190-2193"


def characters(content):
    found = set()
    for pattern in ("localisation/*.csv", "data/**/*.json", "scenes/**/*.json"):
        for path in glob.glob(os.path.join(content, pattern), recursive=True):
            with open(path, encoding="utf-8") as f:
                found.update(f.read())
    return "".join(sorted(c for c in found if ord(c) >= 0x20))


def main(content, output, fonts):
    os.makedirs(output, exist_ok=True)
    # Beside the folder, which goes into the site whole.
    text = output.rstrip("/") + "-characters.txt"
    with open(text, "w", encoding="utf-8") as f:
        f.write(characters(content))
    for font in fonts:
        target = os.path.join(output, os.path.basename(font))
        # The rasteriser reads no hinting and no glyph names: they go too.
        subprocess.run(["pyftsubset", font, "--drop-tables+=FFTM", f"--text-file={text}", f"--unicodes={RANGES}",
                        "--no-hinting", "--layout-features=*", f"--output-file={target}.part"],
                       check=True)
        os.replace(target + ".part", target)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
