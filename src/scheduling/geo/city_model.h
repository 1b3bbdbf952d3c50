#pragma once

// The cities a project location can be chosen from, with their coordinates,
// standard offset from UTC and daylight-saving rule, read from the location
// lists ("citylist.txt" and "dstrules.txt" of a folder, ":/geo" in the
// application). Read-only; the lists are read once, on first use: a start
// that never shows a city does not read them. The build gives the city list
// the clocks of the installed zone database (scripts/make_citylist.py).

#include "pellin_core/geo_coord.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Scheduling::Geo {

struct City
{
    QString name;
    QString country;
    GeoCoord latitude;
    GeoCoord longitude;
    // The coordinates as the list was read before they were rounded to the
    // second (each part cut): projects chosen then hold these, and are
    // still on this city.
    GeoCoord cutLatitude;
    GeoCoord cutLongitude;
    std::int32_t offsetMinutes = 0;
    QString ruleName;
    // The tz zone whose clocks the offset and rule keep (empty in older lists).
    QString zone;
    // No rule of the list keeps that zone's clocks this year and next: the
    // offset and rule are the ones that agree with it for the longest time,
    // and the site's clocks change on other dates.
    bool clocksFollowNearestRule = false;
    // Other names of the same place ("Rangoon" of Yangon, "Costa Rica" of San
    // José): the search finds the city by them too.
    QStringList otherNames;
};

class CityModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        LatitudeRole = 257,         // GeoCoord
        LongitudeRole = 258,        // GeoCoord
        OffsetMinutesRole = 259,    // int
        RuleNameRole = 260,         // QString
        DstRulesRole = 261,         // DstRules; invalid for a rule the list lacks
        SearchTextRole = 262,       // QString: the display text and the other names, a line each
        FoldedSearchTextRole = 263, // QString: the search text as searchKey writes it
    };

    // A missing file leaves the model empty; malformed lines are skipped.
    explicit CityModel(const QString& folder, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const std::vector<City>& cities() const;
    // The first city whose coordinate bytes equal these exactly (or those
    // the list gave before its coordinates were rounded).
    QModelIndex indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const;
    // No daylight saving (all zero) for a name the rules lack.
    DstRules dstRulesFor(const QString& ruleName) const;
    // The project location that choosing the row's city gives: its
    // coordinates, offset, rule name and daylight-saving rules.
    static LocationData locationAt(const QModelIndex& index);

    // Decimal degrees, south and west negative, to degrees, minutes and
    // seconds, rounded to the whole second as a typed coordinate is
    // (-77.83333 is 77° 50′ 0″ S, not 77° 49′ 59″ S).
    static GeoCoord toGeoCoord(double degrees);
    // The same, each part cut, as the list was read before.
    static GeoCoord toCutGeoCoord(double degrees);
    // A text as the city search compares it: without case or diacritics, the
    // letters a keyboard without them writes otherwise spelt out ("Tromsø"
    // as "tromso", "São Paulo" as "sao paulo", "Zürich" as "zurich").
    static QString searchKey(const QString& text);

private:
    struct Lists
    {
        std::vector<City> cities;
        std::map<QString, DstRules> rules;
    };
    const Lists& lists() const;
    static void loadCities(const QString& path, std::vector<City>& cities);
    static void loadRules(const QString& path, std::map<QString, DstRules>& rules);

    QString m_folder;
    mutable std::optional<Lists> m_lists;
};

} // namespace Scheduling::Geo
