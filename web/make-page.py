#!/usr/bin/env python3
"""Writes the browser build's page from its template, with the texts it shows before the game
has loaded (a failed start, a browser without storage) taken from the localisation sheet in both
languages: {{en:key}} and {{tr:key}} become the key's English and Turkish texts, escaped for
HTML. Usage: make-page.py TEMPLATE SHEET OUTPUT"""
import csv
import html
import os
import re
import sys


def main(template, sheet, output):
    with open(sheet, newline="", encoding="utf-8") as f:
        rows = {row["Key"]: row for row in csv.DictReader(f)}
    columns = {"en": "English", "tr": "Türkçe"}

    def text(match):
        language, key = match.group(1), match.group(2)
        if key not in rows:
            sys.exit(f"{template}: {key} is not in {sheet}")
        return html.escape(rows[key][columns[language]])

    with open(template, encoding="utf-8") as f:
        page = re.sub(r"\{\{(en|tr):([A-Za-z0-9_.]+)\}\}", text, f.read())
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
