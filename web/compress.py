#!/usr/bin/env python3
"""Writes FILE.gz (gzip -9) and FILE.br (brotli -q 11) beside each of the browser build's files
that the server sends compressed, when missing or older than the file, so that the server sends
them as they are. A FILE may be a pattern (pitch-tycoon.*.wasm). Usage: compress.py FILE..."""
import glob
import gzip
import os
import shutil
import subprocess
import sys


def stale(source, target):
    return not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source)


def main(files):
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("compress.py: no brotli on PATH: run tools/setup")
    sources = []
    for name in files:
        sources += sorted(glob.glob(name)) if glob.has_magic(name) else [name]
    for source in sources:
        if stale(source, source + ".gz"):
            with open(source, "rb") as f, gzip.GzipFile(source + ".gz.part", "wb", 9,
                                                        mtime=0) as out:
                shutil.copyfileobj(f, out)
            os.replace(source + ".gz.part", source + ".gz")
        if stale(source, source + ".br"):
            subprocess.run([brotli, "-f", "-q", "11", "-o", source + ".br.part", source],
                           check=True)
            os.replace(source + ".br.part", source + ".br")


if __name__ == "__main__":
    main(sys.argv[1:])
