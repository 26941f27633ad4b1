#!/usr/bin/env python3
# Rewrites the powers, entry prices and prizes of the leagues after the Silver League
# (content/data/teams.json, the items "gold-NN" to "master-NN") from a simulated run, so
# that their ladder follows the club's own growth rather than a guess:
#   tools/simulate --profile devoted --days 90 --out DIR
#   tools/balance-teams.py DIR/simulation.csv
# The teams are spread evenly over the days from FIRST_DAY_AFTER_TITLE after the run's Silver
# League title to LAST_DAY: team k stands REACH above the club's team power on its day (at
# least STEP above the team before it), with the line split SPLIT; its prize is
# PRIZE_MINUTES of the club's income a second on that day and its entry price the prize
# divided by PRIZE_PER_PRICE. The names and crests stay as authored.
import csv
import json
import re
import sys
from pathlib import Path

TIERS = ("gold", "platinum", "diamond", "master")
TEAMS_PER_TIER = 11
FIRST_DAY_AFTER_TITLE = 0.6
LAST_DAY = 88.5
STEP = 1
# The bot (and a player reckoning the shown chances) takes on a team up to about 1% stronger in
# total power than its own club: a team stands that much above the club's power on its day, so
# that it falls on that day rather than days before.
REACH = 1.0095
PRIZE_MINUTES = 15
PRIZE_PER_PRICE = 4
# Shares of defence, midfield and forwards: the split of a club's eleven of five defenders,
# three midfielders and three forwards late in a run (about 43/29/28). A team's chance against
# the club turns on its split as much as on its total: late in a run, when a team stands a few
# points above the one before it, a split a point away from the club's would make a team a
# wall for a week and the next two a walk-over, so every one of these teams has the club's.
SPLIT = (0.43, 0.29, 0.28)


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
    # Three significant digits, written as JSON reads them. An exact power of ten is moved to
    # the next step up: the scientific number style, dividing by ten again and again, shows
    # 1e48 as "10.00e47".
    text = f"{value:.3g}"
    if text.startswith("1e") or text.startswith("1.00e"):
        text = "1.01e" + text.split("e")[1]
    return f"{float(text):.17g}" if value < 1e15 else text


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
        start = first_day + FIRST_DAY_AFTER_TITLE
        day = start + (LAST_DAY - start) * k / (count - 1)
        _, club_power, income, _, _ = at_day(rows, day)
        power = max(round(club_power * REACH), power + STEP)
        prize = max(float(number(income * 60 * PRIZE_MINUTES)), prize * 1.01)
        price = max(float(number(prize / PRIZE_PER_PRICE)), price * 1.01)
        d, m, _ = SPLIT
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
