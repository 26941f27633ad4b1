#!/usr/bin/env python3
# Rewrites the powers, entry prices and prizes of the leagues after the Silver League
# (content/data/teams.json, the items "gold-NN" and "platinum-NN") from a simulated run, so
# that their ladder follows the club's own growth rather than a guess:
#   tools/simulate --profile devoted --days 90 --out DIR
#   tools/balance-teams.py DIR/simulation.csv
# The teams are spread evenly over the days from a day after the run's Silver League title to
# LAST_DAY:
# team k stands where the club's team power is on its day (at least STEP above the team before
# it), with the line split of SPLITS; its prize is PRIZE_MINUTES of the club's income a second
# on that day and its entry price the prize divided by PRIZE_PER_PRICE. The names and crests
# stay as authored.
import csv
import json
import re
import sys
from pathlib import Path

TIERS = ("gold", "platinum")
TEAMS_PER_TIER = 11
LAST_DAY = 88
STEP = 4
PRIZE_MINUTES = 20
PRIZE_PER_PRICE = 4
# Shares of defence, midfield and forwards, in turn: close to an eleven of five defenders,
# three midfielders and three forwards, some teams stronger at the back, some up front.
SPLITS = [(0.46, 0.27, 0.27), (0.42, 0.28, 0.30), (0.48, 0.28, 0.24), (0.44, 0.30, 0.26),
          (0.45, 0.25, 0.30)]


def read_run(path):
    rows = []
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["active"] != "1":
                continue
            rows.append((float(row["seconds"]) / 86400, int(row["team_power"]),
                         float(row["income_per_second"]), int(row["league"]),
                         int(row["ladder_position"])))
    return rows


def at_day(rows, day):
    # The last active sample on or before the day.
    best = rows[0]
    for row in rows:
        if row[0] > day:
            break
        best = row
    return best


def number(value):
    # Three significant digits, written as JSON reads them.
    return f"{float(f'{value:.3g}'):.17g}" if value < 1e15 else f"{value:.3g}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/balance-teams.py SIMULATION.csv")
    rows = read_run(sys.argv[1])
    path = Path(__file__).resolve().parent.parent / "content" / "data" / "teams.json"
    text = path.read_text(encoding="utf-8")
    silver_top = max(sum(item[k] for k in ("teamDefGen", "teamMidGen", "teamForGen"))
                     for item in json.loads(text)["items"] if item["id"].startswith("silver-"))
    # The Silver League is complete once the club stands past its eleventh team.
    done = [r for r in rows if r[3] >= 3 or (r[3] == 2 and r[4] >= 11)]
    first_day = done[0][0] if done else rows[-1][0] / 3
    count = len(TIERS) * TEAMS_PER_TIER
    teams = {}
    power = silver_top
    prize = price = 0
    for k in range(count):
        day = first_day + 1 + (LAST_DAY - first_day - 1) * k / (count - 1)
        _, club_power, income, _, _ = at_day(rows, day)
        power = max(club_power, power + STEP)
        prize = max(float(number(income * 60 * PRIZE_MINUTES)), prize * 1.05)
        price = max(float(number(prize / PRIZE_PER_PRICE)), price * 1.05)
        d, m, _ = SPLITS[k % len(SPLITS)]
        defence, midfield = round(power * d), round(power * m)
        teams[f"{TIERS[k // TEAMS_PER_TIER]}-{k % TEAMS_PER_TIER:02d}"] = (
            defence, midfield, power - defence - midfield, price, prize, day)

    def rewrite(match):
        line = match.group(0)
        d, m, f, price, prize, _ = teams[match.group(1)]
        for key, value in (("teamDefGen", d), ("teamMidGen", m), ("teamForGen", f)):
            line = re.sub(rf'"{key}": [^,}}]+', f'"{key}": {value}', line)
        line = re.sub(r'"teamPrice": [^,}]+', f'"teamPrice": {number(price)}', line)
        line = re.sub(r'"victoryTrophy": [^,}]+', f'"victoryTrophy": {number(prize)}', line)
        return line

    pattern = r'\{"id": "((?:%s)-\d\d)".*\}' % "|".join(TIERS)
    text, n = re.subn(pattern, rewrite, text)
    path.write_text(text, encoding="utf-8")
    for key, (d, m, f, price, prize, day) in teams.items():
        print(f"{key}: day {day:5.1f} power {d + m + f} ({d}/{m}/{f}) entry {number(price)} "
              f"prize {number(prize)}")
    print(f"{path}: {n} teams rewritten")


if __name__ == "__main__":
    main()
