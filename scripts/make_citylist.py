#!/usr/bin/env python3
"""Writes src/scheduling/geo/data/citylist.txt from the system's tzdata and,
where it is installed (package libgweather-4-common), libgweather's
Locations.xml.

Each zone of zone1970.tab and zone.tab becomes one city: the last part of the
zone name, the country of its (first) country code from iso3166.tab, the
zone's coordinates, its standard offset from UTC in hours, and the name of the
daylight-saving rule of dstrules.txt whose 2025 and 2026 transitions equal the
zone's own (empty when none does). A few rows are fixed by hand (FIXED_ROWS).

Each <city> of Locations.xml is added with the country of its iso-code and
the offset and rule of its zone, found as locations_cities() says, when those
two columns describe the zone's clocks (no change in the years, or a rule of
dstrules.txt); names shared within a country are told apart as
distinct_names() says. The file is sorted by city name with accents ignored.

Usage: scripts/make_citylist.py [zoneinfo folder] [--locations Locations.xml]
       (defaults /usr/share/zoneinfo and /usr/share/libgweather-4/Locations.xml)
"""

import argparse
import datetime as dt
import math
import os
import unicodedata
import xml.etree.ElementTree as ET
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "src", "scheduling", "geo", "data")
LOCATIONS = "/usr/share/libgweather-4/Locations.xml"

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
    # Daylight saving moves clocks forward: of a winter and a summer offset
    # that differ, the smaller is standard time, also where the zone itself
    # calls the winter offset the saving one (Europe/Dublin).
    offsets = {dt.datetime(YEARS[0], month, 15, 12, tzinfo=zone).utcoffset() for month in (1, 7)}
    if len(offsets) > 1:
        return int(min(offsets).total_seconds() // 60)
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


def plain_text(name):
    return "".join(c for c in unicodedata.normalize("NFKD", name) if not unicodedata.combining(c)).casefold()


def sort_key(name):
    # A leading apostrophe ("'Adan") sorts by the letters after it.
    plain = plain_text(name)
    return plain[len(plain) - len(plain.lstrip("'`-. ")):]


def letters(name):
    """A name's letters and digits only: "Port-of-Spain" and "Anadyr'" are
    "Port of Spain" and "Anadyr" spelled otherwise."""
    return "".join(c for c in plain_text(name) if c.isalnum())


def zone_columns(name, country, rules, cache):
    """Offset and rule text of a zone, and whether the columns describe its
    clocks (no change during the years, or the changes of a known rule);
    None for a zone the system lacks."""
    if name not in cache:
        try:
            zone = zoneinfo.ZoneInfo(name)
        except (zoneinfo.ZoneInfoNotFoundError, ValueError):
            cache[name] = None
            return None
        std = standard_minutes(zone)
        own = zone_transitions(zone)
        matching = [r[0] for r in rules if rule_transitions(r, std) == own] if own else []
        cache[name] = (std, own, matching)
    if cache[name] is None:
        return None
    std, own, matching = cache[name]
    rule = pick_rule(matching, country) if own else ""
    return hours_text(std), rule, not own or bool(matching)


def tzdata_cities(zones, countries, rules, cache):
    cities = {}
    for name, (code, coords) in zones.items():
        city = name.split("/")[-1].replace("_", " ")
        country = countries.get(code, code)
        columns = zone_columns(name, country, rules, cache)
        if columns is None:
            continue
        lat, lon = split_coordinates(coords)
        cities[city] = (city, country, degrees_text(lat), degrees_text(lon)) + columns[:2]
    cities.update(FIXED_ROWS)
    return list(cities.values())


def element_name(element):
    """The English name of a Locations.xml element."""
    for child in element:
        if child.tag == "_name" or (child.tag == "name" and not child.attrib):
            return (child.text or "").strip()
    return ""


def distance(a, b):
    """Great-circle distance in radians between two (latitude, longitude)."""
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * math.asin(min(1.0, math.sqrt(h)))


def nearest_zone(position, candidates, zones):
    placed = [(distance(position, split_coordinates(zones[z][1])), z) for z in candidates if z in zones]
    return min(placed)[1] if placed else None


def locations_cities(path, zones, countries, rules, cache):
    """Every <city> of Locations.xml with coordinates whose clocks the columns
    describe. The zone is the city's or its state's tz-hint, else the
    country's only zone, else the one guessed_columns() is sure of."""
    rows = []
    skipped = 0
    for country_element in ET.parse(path).getroot().iter("country"):
        code = (country_element.findtext("iso-code") or "").strip()
        country = countries.get(code, element_name(country_element))
        listed = [t.get("id") for t in country_element.findall("timezones/timezone")]
        own_zones = listed or [z for z, (c, _) in zones.items() if c == code]
        country_hint = (country_element.findtext("tz-hint") or "").strip()
        if len(own_zones) == 1:
            country_hint = country_hint or own_zones[0]
        holders = [(country_element, "", "")]
        for state in country_element.findall("state"):
            holders.append((state, element_name(state), (state.findtext("tz-hint") or "").strip()))
        for holder, state_name, hint in holders:
            for city in holder.findall("city"):
                name = element_name(city)
                place = city_place(city)
                if not name or place is None:
                    continue
                zone = (city.findtext("tz-hint") or "").strip() or hint
                if zone or len(own_zones) == 1:
                    columns = zone_columns(zone or country_hint, country, rules, cache)
                else:
                    columns = guessed_columns(place, country_hint, own_zones, zones, country, rules, cache)
                if columns is None or not columns[2]:
                    skipped += 1
                    continue
                row = (name, country, degrees_text(place[0]), degrees_text(place[1])) + columns[:2]
                rows.append((row, state_name, place))
    print(skipped, "cities of", path, "left out: no sure zone, or clocks no rule of the list describes")
    return rows


def city_place(city):
    """A <city>'s (latitude, longitude), None without readable ones."""
    coords = (city.findtext("coordinates") or "").split()
    try:
        lat, lon = float(coords[0]), float(coords[1])
    except (IndexError, ValueError):
        return None
    return (lat, lon) if abs(lat) <= 90 and abs(lon) <= 180 else None


def guessed_columns(place, country_hint, own_zones, zones, country, rules, cache):
    """A city of a country of several zones that names none of its own: the
    country's usual zone and the zone nearest by coordinates must give the
    same columns (Denpasar, Dunedin or Kiribati's London otherwise read the
    wrong clocks), else None."""
    guesses = [z for z in (country_hint, nearest_zone(place, own_zones, zones)) if z]
    found = {zone_columns(z, country, rules, cache) for z in guesses}
    return found.pop() if len(found) == 1 else None


SAME_CITY_RADIANS = 50 / 6371  # 50 km
SAME_PLACE_RADIANS = 5 / 6371  # 5 km


def longer_name_of_a_held_city(entry, existing):
    """"Ho Chi Minh City" at the place of the existing "Ho Chi Minh"."""
    row, _, place = entry
    name = letters(row[0])
    return any(
        r[1] == row[1]
        and name.startswith(letters(r[0]))
        and distance(place, (float(r[2]), float(r[3]))) < SAME_PLACE_RADIANS
        for r in existing
    )


def distinct_names(existing, added):
    """The added cities, each name (by its letters: accents, case and
    punctuation ignored) once in its country. A city the existing rows hold
    (same name, within 50 km) is left out; other cities sharing a name with
    an existing row or with each other take their state's name after theirs
    ("Portland (Oregon)"); of two in one state, or of two without a state,
    the first stays."""
    held = {}
    for r in existing:
        held.setdefault((letters(r[0]), r[1]), []).append((float(r[2]), float(r[3])))
    groups = {}
    for entry in added:
        if not longer_name_of_a_held_city(entry, existing):
            groups.setdefault((letters(entry[0][0]), entry[0][1]), []).append(entry)
    out = []
    for key, group in groups.items():
        places = held.get(key, [])
        group = [e for e in group if all(distance(e[2], p) > SAME_CITY_RADIANS for p in places)]
        if not places and len(group) == 1:
            out.append(group[0][0])
            continue
        for row, state, _ in group:
            if state:
                out.append(("%s (%s)" % (row[0], state),) + row[1:])
            elif not places:
                out.append(row)  # a second of the country's own cities is left out by merge()
    return out


def merge(existing, added):
    """The existing rows and the added cities, no name twice in one country."""
    seen = {(letters(r[0]), r[1]) for r in existing}
    rows = [(r, 0) for r in existing]
    for r in distinct_names(existing, added):
        key = (letters(r[0]), r[1])
        if key not in seen:
            seen.add(key)
            rows.append((r, 1))
    # Among equal names the tzdata city comes first, as it did alone.
    rows.sort(key=lambda e: (sort_key(e[0][0]), e[1], sort_key(e[0][1])))
    return [r for r, _ in rows]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("zoneinfo", nargs="?", default="/usr/share/zoneinfo")
    parser.add_argument("--locations", default=LOCATIONS, help="libgweather's Locations.xml")
    args = parser.parse_args()
    root = args.zoneinfo
    countries = {row[0]: row[1] for row in read_tab(os.path.join(root, "iso3166.tab"))}
    zones = {}  # zone name -> (country code, coordinates)
    for row in read_tab(os.path.join(root, "zone.tab")):
        zones[row[2]] = (row[0], row[1])
    for row in read_tab(os.path.join(root, "zone1970.tab")):
        code = zones[row[2]][0] if row[2] in zones else row[0].split(",")[0]
        zones[row[2]] = (code, row[1])
    rules = list(read_tab(os.path.join(DATA, "dstrules.txt")))

    cache = {}
    rows = tzdata_cities(zones, countries, rules, cache)
    added = []
    if os.path.exists(args.locations):
        added = locations_cities(args.locations, zones, countries, rules, cache)
    else:
        print("no", args.locations, "(package libgweather-4-common): tzdata cities only")
    rows = merge(rows, added)
    with open(os.path.join(DATA, "citylist.txt"), "w", encoding="utf-8") as f:
        for r in rows:
            f.write("\t".join(r) + "\n")
    print(len(rows), "cities")


if __name__ == "__main__":
    main()
