#pragma once

// The working copy of the project's location (latitude, longitude, time zone
// with its daylight-saving rules) while a helper page edits it. It changes
// nothing in the project: the page commits the final values with its own
// command. Property 5, the one-line summary of the place, is read on demand
// and announced with every change of a coordinate; it is worked out once per
// pair of coordinates.

#include "pellin_widgets/property/abstract_property_model.h"

#include "pellin_core/daylight_saving_rule.h"
#include "pellin_core/geo_coord.h"
#include "scheduling/geo/time_zone_key.h"

#include <QDate>
#include <QString>

#include <optional>

class LocationData;
namespace Scheduling::Geo {
class CityModel;
} // namespace Scheduling::Geo

class LocationPropertyModel : public AbstractPropertyModel
{
public:
    enum Property : unsigned {
        Latitude = 0,
        Longitude = 1,
        TimeZone = 2,
        DaylightSavingStart = 3,
        DaylightSavingEnd = 4,
        Summary = 5,
        // Empty, or the words that say on which dates, from today to a few
        // years ahead, the zone database keeps the clocks of the city at the
        // coordinates otherwise than the zone the list gave it (and that the
        // location holds); a zone the user chose is their clock.
        ClockNote = 6,
    };

    explicit LocationPropertyModel(const Scheduling::Geo::CityModel& cities, QObject* parent = nullptr);
    ~LocationPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // The coordinates and the time zone; the rules follow the zone.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    // The rules are hidden for a zone without daylight saving.
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;

    // A zone that differs takes its rules from the city list (none for a
    // rule-set name the list lacks) and announces the zone and both rules.
    bool setTimeZone(const Scheduling::Geo::TimeZoneKey& key);
    // Takes the project's location: each coordinate that changed, then the zone.
    void setLocation(const LocationData& location);
    // The location as the project stores it (what the set-location command writes).
    LocationData locationData() const;
    // The tz zone of the listed city at the coordinates; empty for none.
    QString cityZone() const;
    // The day the clock note counts from (tests); invalid, as it starts, is
    // the computer's date.
    void setToday(const QDate& today);

private:
    bool setCoordinate(GeoCoord& stored, const GeoCoord& coord, Property property);
    QString clockNote() const;
    // Announces the note only when it changes.
    void announceClockNote();

    const Scheduling::Geo::CityModel& m_cities;
    GeoCoord m_latitude{255, 0, 0, 0};
    GeoCoord m_longitude{255, 0, 0, 0};
    Scheduling::Geo::TimeZoneKey m_timeZone;
    DaylightSavingRule m_dstStart;
    DaylightSavingRule m_dstEnd;
    bool m_daylightSaving = false;
    mutable std::optional<QString> m_summary;
    QString m_clockNote;
    QDate m_today;
};
