#pragma once

// Where and how the installation keeps time: the date and clock format shown
// to its users, and its location with time zone and daylight-saving rules.

#include "archive/record_code.h"
#include "pellin_core/geo_coord.h"
#include "scheduling/astro/location_data.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Stream form: bool 12-hour clock, string date format; the owner frames it with tag 523.
class LocaleData
{
public:
    ARCHIVE_RECORD_CODE(LocaleData, 523)

    // From the system's current locale, by its short date and time formats.
    static LocaleData fromSystemLocale();
    // "dd/MM/yyyy" when the short date format has the day before the month
    // ("d/M", "dd.MM.yy", "d-M", any case, marks of writing direction
    // between), else "MM/dd/yyyy"; a 12-hour clock when the short time
    // format has an AM/PM marker ("AP", any case).
    static LocaleData fromFormats(const QString& shortDateFormat, const QString& shortTimeFormat);
    // The formats of the country that keeps the zone's clocks
    // ("Europe/London": the United Kingdom's, "dd/MM/yyyy" and 24 hours);
    // none for a zone not known or of no country ("UTC").
    static std::optional<LocaleData> ofZone(const QString& zone);

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const LocaleData& other) const { return !(*this != other); }
    bool operator!=(const LocaleData& other) const;

    // The formats as strftime patterns, for texts that show the time and
    // date: "%I:%M %p" or "%H:%M"; the date format's day, month and year
    // fields as %d, %m, %Y and %y, anything else literal.
    QString strftimeTimeFormat() const;
    QString strftimeDateFormat() const;

    bool twelveHourClock = false;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
};

// What new projects, and projects of archives before version 406, take as
// their locale: the one of the computer's current locale.
void defaultLocaleData(LocaleData& out);

// A coordinate in degrees: degrees + minutes / 60 + seconds / 3600, negated
// when the hemisphere byte is not 0.
double geoCoordDegrees(const GeoCoord& coord);

// How the project properties hold their location and locale. From archive
// version 406 on: the location framed by tag 378, then the locale framed by
// tag 523. Older archives hold the location's fields loose, without tags, and
// no locale: the locale comes from defaultLocaleData, and archives of version
// 34 and older stored the longitude's hemisphere inverted (0 reads as 1,
// anything else as 0).
void readLocationAndLocale(Archive::InStream& in, LocationData& location, LocaleData& locale);
void writeLocationAndLocale(Archive::OutStream& out, const LocationData& location, const LocaleData& locale);
