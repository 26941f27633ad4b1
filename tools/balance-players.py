#!/usr/bin/env python3
# Rewrites the player catalogue's price curve (content/data/players.json) from a few numbers,
# so that the curve stays one rule rather than 47 hand-set prices:
# The players before EARLY_END (the opening's squad) keep their authored numbers; from there
#   basePrice of player n   = the basePrice of the last early player times MID_RATIO for each
#                             player up to LATE_START and LATE_RATIO for each one from there
#   cpsPerLevel of player n = basePrice / (FIRST_PAYBACK * PAYBACK_GROWTH^n)
#   coefficient             = LEVEL_COEFFICIENT (the price of each further level)
# A later player costs far more than the one before and pays back a little slower, so that new
# signings keep coming for weeks; each player's own levels grow dearer faster than they pay.
# The simulator (tools/simulate) measures what the curve does to the game's pace.
#   tools/balance-players.py   (the numbers are below: change them there, run, simulate)
import re
from pathlib import Path

EARLY_END = 11
MID_RATIO, LATE_START = 7, 31
LATE_RATIO = 50
FIRST_PAYBACK, PAYBACK_GROWTH = 40, 1.08
LEVEL_COEFFICIENT = 1.15


def base_price(n, last_early_price):
    price = last_early_price
    for k in range(EARLY_END, n + 1):
        price *= MID_RATIO if k < LATE_START else LATE_RATIO
    return price

path = Path(__file__).resolve().parent.parent / "content" / "data" / "players.json"
text = path.read_text(encoding="utf-8")


def number(value):
    # Three significant digits, written as JSON reads them.
    return f"{float(f'{value:.3g}'):.17g}" if value < 1e15 else f"{value:.3g}"


last_early = re.search(r'\{"id": "player-%02d".*"basePrice": ([^,}]+)' % (EARLY_END - 1), text)
last_early_price = float(last_early.group(1))


def rewrite(match):
    n = int(match.group(1))
    if n < EARLY_END:
        return match.group(0)
    price = base_price(n, last_early_price)
    cps = price / (FIRST_PAYBACK * PAYBACK_GROWTH**n)
    line = match.group(0)
    line = re.sub(r'"cpsPerLevel": [^,}]+', f'"cpsPerLevel": {number(cps)}', line)
    line = re.sub(r'"basePrice": [^,}]+', f'"basePrice": {number(price)}', line)
    line = re.sub(r'"coefficient": [^,}]+', f'"coefficient": {LEVEL_COEFFICIENT:g}', line)
    return line


text, count = re.subn(r'\{"id": "player-(\d+)".*\}', rewrite, text)
path.write_text(text, encoding="utf-8")
print(f"{path}: {count} players rewritten")
