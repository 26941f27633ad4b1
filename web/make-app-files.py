#!/usr/bin/env python3
"""Writes the site of the browser build into its folder: the program's files under names made of
their contents (pitch-tycoon.<hash>.js, .wasm, .data, which the server lets the browser keep for
good), the page naming them, the app icons (the default crest, drawn from its SVGs by
rsvg-convert), the web app manifest, and the service worker with the list of the site's files
and a version made of their contents, so that a new build replaces the cached one at the next
visit. Usage: make-app-files.py CONTENT_DIR PAGE_DIR BUILT_PAGE SITE_DIR"""
import hashlib
import json
import os
import re
import subprocess
import sys

# The program's files as the linker writes them; the site has them under hashed names.
PROGRAM_FILES = ["pitch-tycoon.js", "pitch-tycoon.wasm", "pitch-tycoon.data"]
HASHED = re.compile(r"^pitch-tycoon\.[0-9a-f]{12}\.(js|wasm|data)(\.br|\.gz)?$")
# The sounds are left out of the program's data (they would hold up the first frame): the site
# has each under a hashed name in sounds/, fetched once the game plays.
SOUNDS = "sounds"
HASHED_SOUND = re.compile(r"^.+\.[0-9a-f]{12}\.wav(\.br|\.gz)?$")
# What the service worker keeps besides the program; the page's address ("./") stands for
# index.html.
OTHER_FILES = ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"]
CREST = ["logo/back-0.svg", "logo/icon-0.svg"]
BACKGROUND = "#b52a24"


def svg_body(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return re.sub(r"^.*?<svg[^>]*>|</svg>\s*$", "", text, flags=re.S)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def icons(content, site):
    # The 200 x 230 crest on a square of the crest's red, with room around it.
    body = "".join(svg_body(os.path.join(content, "sprites", p)) for p in CREST)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" '
           'viewBox="0 0 300 300">'
           f'<rect width="300" height="300" fill="{BACKGROUND}"/>'
           f'<g transform="translate(50 35)">{body}</g></svg>')
    source = os.path.join(site, "icon.svg")
    write_if_changed(source, svg.encode())
    for size in (192, 512):
        target = os.path.join(site, f"icon-{size}.png")
        if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", target,
                            source], check=True)


def program(site):
    """The program's files copied under names of their contents; older copies go."""
    names = {}
    for name in PROGRAM_FILES:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(name)
        names[name] = f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"
        write_if_changed(os.path.join(site, names[name]), data)
    kept = set(names.values())
    for name in os.listdir(site):
        match = HASHED.match(name)
        if match and name[:len(name) - len(match.group(2) or "")] not in kept:
            os.remove(os.path.join(site, name))
    return names


def sounds(content, site):
    """The content's sounds copied into the site under names of their contents."""
    names = {}
    source = os.path.join(content, SOUNDS)
    target = os.path.join(site, SOUNDS)
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(source)) if os.path.isdir(source) else []:
        if not name.endswith(".wav"):
            continue
        with open(os.path.join(source, name), "rb") as f:
            data = f.read()
        hashed = f"{name[:-4]}.{hashlib.sha256(data).hexdigest()[:12]}.wav"
        write_if_changed(os.path.join(target, hashed), data)
        names[f"{SOUNDS}/{name}"] = f"{SOUNDS}/{hashed}"
    kept = {n.split("/", 1)[1] for n in names.values()}
    for name in os.listdir(target):
        match = HASHED_SOUND.match(name)
        if match and name[:len(name) - len(match.group(1) or "")] not in kept:
            os.remove(os.path.join(target, name))
    return names


def page_file(built_page, names, site):
    with open(built_page, encoding="utf-8") as f:
        text = f.read()
    if "/*@FILES@*/{}" not in text:
        sys.exit(f"make-app-files.py: {built_page} has no /*@FILES@*/{{}} to name the files in")
    text = text.replace("/*@FILES@*/{}", json.dumps(names, sort_keys=True))
    write_if_changed(os.path.join(site, "index.html"), text.encode())


def manifest(page, site):
    with open(os.path.join(page, "manifest.webmanifest"), "rb") as f:
        write_if_changed(os.path.join(site, "manifest.webmanifest"), f.read())


def worker(page, site, names):
    site_files = OTHER_FILES + sorted(names.values())
    version = hashlib.sha256()
    for name in site_files:
        with open(os.path.join(site, name), "rb") as f:
            version.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(page, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    files = ["./"] + [n for n in site_files if n != "index.html"]
    text = text.replace('"@VERSION@"', json.dumps(version.hexdigest()[:16]))
    text = text.replace('["@FILES@"]', json.dumps(files))
    write_if_changed(os.path.join(site, "sw.js"), text.encode())


def main(content, page, built_page, site):
    names = program(site)
    names.update(sounds(content, site))
    page_file(built_page, names, site)
    icons(content, site)
    manifest(page, site)
    worker(page, site, names)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
