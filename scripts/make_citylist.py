#!/usr/bin/env python3
"""Writes src/scheduling/geo/data/citylist.txt from the system's tzdata.

Each zone of zone1970.tab and zone.tab becomes one city: the last part of the
zone name, the country of its (first) country code from iso3166.tab, the
zone's coordinates, its standard offset from UTC in hours, and the name of the
daylight-saving rule of dstrules.txt whose 2025 and 2026 transitions equal the
zone's own (empty when none does). A few rows are fixed by hand (FIXED_ROWS).
The file is sorted by city name with accents ignored.

Usage: scripts/make_citylist.py [zoneinfo folder]   (default /usr/share/zoneinfo)
"""

import datetime as dt
import os
import sys
import unicodedata
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "src", "scheduling", "geo", "data")

# Rows whose text is fixed: name, country, latitude, longitude, offset, rule.
FIXED_ROWS = {
    "A Coruña": ("A Coruña", "Spain", "43.37135", "-8.396", "1", "EU"),
    "Abidjan": ("Abidjan", "Ivory Coast", "5.35444", "-4.00167", "0", ""),
    "Adelaide": ("Adelaide", "Australia", "-34.92866", "138.59863", "9.5", "Australia"),
}

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
DAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]  # Python's weekday() order
YEARS = (2025, 2026)


def read_tab(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            yield line.rstrip("\n").split("\t")


def coordinate(text, degree_digits):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    d = int(digits[:degree_digits])
    m = int(digits[degree_digits:degree_digits + 2])
    s = int(digits[degree_digits + 2:] or 0)
    return sign * (d + m / 60 + s / 3600)


def split_coordinates(text):
    i = max(text.rfind("+"), text.rfind("-"))
    lat, lon = text[:i], text[i:]
    return coordinate(lat, 2), coordinate(lon, 3)


def rule_date(year, month, day):
    if day.startswith("last"):
        wd = DAYS.index(day[-3:])
        d = dt.date(year + (month == 12), month % 12 + 1, 1) - dt.timedelta(days=1)
        while d.weekday() != wd:
            d -= dt.timedelta(days=1)
        return d
    wd = DAYS.index(day[:3])
    d = dt.date(year, month, int(day[5:]))
    while d.weekday() != wd:
        d += dt.timedelta(days=1)
    return d


def rule_instant(year, month, day, time, std_minutes, is_end):
    """The UTC instant of one transition, in minutes since the epoch."""
    kind = time[-1] if time[-1] in "us" else ""
    h, m = time.rstrip("us").split(":")
    minutes = int(h) * 60 + int(m)
    date = rule_date(year, MONTHS.index(month) + 1, day)
    local = (date - dt.date(1970, 1, 1)).days * 1440 + minutes
    if kind == "u":
        return local
    if kind == "s" or not is_end:
        return local - std_minutes
    return local - std_minutes - 60  # a wall-clock end reads daylight time


def rule_transitions(rule, std_minutes):
    _, m1, d1, t1, m2, d2, t2 = rule
    out = set()
    for y in YEARS:
        out.add(rule_instant(y, m1, d1, t1, std_minutes, False))
        out.add(rule_instant(y, m2, d2, t2, std_minutes, True))
    return out


def zone_transitions(zone):
    """Offset changes during the years, in UTC minutes (to the hour scan)."""
    out = set()
    start = dt.datetime(YEARS[0], 1, 1, tzinfo=dt.timezone.utc)
    end = dt.datetime(YEARS[-1] + 1, 1, 1, tzinfo=dt.timezone.utc)
    step = dt.timedelta(minutes=15)
    t = start
    prev = t.astimezone(zone).utcoffset()
    while t < end:
        t += step
        off = t.astimezone(zone).utcoffset()
        if off != prev:
            out.add(int(t.timestamp() // 60))
            prev = off
    return out


def standard_minutes(zone):
    for month in (1, 7):
        d = dt.datetime(YEARS[0], month, 15, 12, tzinfo=zone)
        if not d.dst():
            return int(d.utcoffset().total_seconds() // 60)
    d = dt.datetime(YEARS[0], 1, 15, 12, tzinfo=zone)
    return int((d.utcoffset() - d.dst()).total_seconds() // 60)


def pick_rule(matching, country):
    """Rules with the same transitions (US and Haiti): the country's own
    rule, else the widely used one, else the first."""
    for name in matching:
        if name in country:
            return name
    for name in ("US", "EU"):
        if name in matching:
            return name
    return matching[0] if matching else ""


def hours_text(minutes):
    h = minutes / 60
    return str(int(h)) if h == int(h) else ("%g" % h)


def degrees_text(value):
    return ("%.5f" % value).rstrip("0").rstrip(".")


def sort_key(name):
    plain = "".join(c for c in unicodedata.normalize("NFKD", name) if not unicodedata.combining(c))
    return plain.casefold()


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/zoneinfo"
    countries = {row[0]: row[1] for row in read_tab(os.path.join(root, "iso3166.tab"))}
    zones = {}  # zone name -> (country code, coordinates)
    for row in read_tab(os.path.join(root, "zone.tab")):
        zones[row[2]] = (row[0], row[1])
    for row in read_tab(os.path.join(root, "zone1970.tab")):
        code = zones[row[2]][0] if row[2] in zones else row[0].split(",")[0]
        zones[row[2]] = (code, row[1])
    rules = list(read_tab(os.path.join(DATA, "dstrules.txt")))

    cities = {}
    for name, (code, coords) in zones.items():
        city = name.split("/")[-1].replace("_", " ")
        try:
            zone = zoneinfo.ZoneInfo(name)
        except zoneinfo.ZoneInfoNotFoundError:
            continue
        lat, lon = split_coordinates(coords)
        std = standard_minutes(zone)
        own = zone_transitions(zone)
        country = countries.get(code, code)
        rule = ""
        if own:
            matching = [r[0] for r in rules if rule_transitions(r, std) == own]
            rule = pick_rule(matching, country)
        cities[city] = (city, country, degrees_text(lat), degrees_text(lon), hours_text(std), rule)
    cities.update(FIXED_ROWS)

    rows = sorted(cities.values(), key=lambda r: sort_key(r[0]))
    with open(os.path.join(DATA, "citylist.txt"), "w", encoding="utf-8") as f:
        for r in rows:
            f.write("\t".join(r) + "\n")
    print(len(rows), "cities")


if __name__ == "__main__":
    main()
