/*
 * Keeps a location's coordinates and time zone in step with the values worked out from them. Edits
 * by setValue() and whole locations by setLocation() both pass through setCoordinate() and
 * setTimeZone(), which ignore an equal value and otherwise store, then announce it with what
 * depends on it. The summary is worked out when first read and kept until a coordinate changes,
 * while the clock note is renewed at once after a change of coordinate, zone or day. The
 * daylight-saving rules cannot be written on their own: they follow from the zone's rule name.
 */
#include "property_models/location_property_model.h"

#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_clock_note.h"
#include "scheduling/geo/city_model.h"
#include "style/location_summary_generator.h"

#include <QCoreApplication>
#include <QMetaType>

namespace {

// The same value the header gives both coordinates at the start, so an unreadable edit on an
// untouched model counts as no change.
constexpr GeoCoord UnsetCoord{255, 0, 0, 0};

// The clock note looks this many years ahead: the years a project is set up
// and run in.
constexpr int ClockNoteYears = 3;

// A coordinate from an editor; one that cannot be read is unset.
GeoCoord coordOf(const QVariant& value)
{
    const QMetaType type = QMetaType::fromType<GeoCoord>();
    if (value.metaType() == type)
        return value.value<GeoCoord>();
    GeoCoord coord = UnsetCoord;
    if (!value.isValid() || !QMetaType::convert(value.metaType(), value.constData(), type, &coord))
        return UnsetCoord;
    return coord;
}

// Month 0 marks the absence of a rule; it is handed out as an invalid QVariant, so a reader need
// not know that convention.
QVariant ruleValue(const DaylightSavingRule& rule)
{
    return rule.month == 0 ? QVariant() : QVariant::fromValue(rule);
}

} // namespace

LocationPropertyModel::LocationPropertyModel(const Scheduling::Geo::CityModel& cities, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_cities(cities)
{
    qRegisterMetaType<GeoCoord>("GeoCoord");
    qRegisterMetaType<Scheduling::Geo::TimeZoneKey>("Scheduling::Geo::TimeZoneKey");
    qRegisterMetaType<DaylightSavingRule>("DaylightSavingRule");
}

LocationPropertyModel::~LocationPropertyModel() = default;

QVariant LocationPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Latitude: return QVariant::fromValue(m_latitude);
    case Longitude: return QVariant::fromValue(m_longitude);
    case TimeZone: return QVariant::fromValue(m_timeZone);
    case DaylightSavingStart: return ruleValue(m_dstStart);
    case DaylightSavingEnd: return ruleValue(m_dstEnd);
    case Summary:
        // The cache is mutable because this const read fills it; setCoordinate() empties it again.
        if (!m_summary)
            m_summary = LocationSummaryGenerator::summary(m_latitude, m_longitude, m_cities);
        return *m_summary;
    case ClockNote: return m_clockNote;
    default: return {};
    }
}

bool LocationPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Latitude: return setCoordinate(m_latitude, coordOf(value), Latitude);
    case Longitude: return setCoordinate(m_longitude, coordOf(value), Longitude);
    case TimeZone: return setTimeZone(value.value<Scheduling::Geo::TimeZoneKey>());
    default: return false;
    }
}

AbstractPropertyModel::Flags LocationPropertyModel::flags(unsigned propertyId) const
{
    if (propertyId == DaylightSavingStart || propertyId == DaylightSavingEnd)
        return m_timeZone.ruleName.isEmpty() ? Flags(Enabled) : Flags(Enabled | Visible);
    return Flags(Enabled | Visible);
}

std::vector<unsigned> LocationPropertyModel::propertyIds() const
{
    // Summary is not listed, although value() answers it and setCoordinate() announces it.
    return {Latitude, Longitude, TimeZone, DaylightSavingStart, DaylightSavingEnd, ClockNote};
}

void LocationPropertyModel::announceClockNote()
{
    QString note = clockNote();
    if (note == m_clockNote)
        return;
    m_clockNote = std::move(note);
    notifyValueChanged(ClockNote);
}

QString LocationPropertyModel::clockNote() const
{
    const Scheduling::Geo::City* city =
        Scheduling::Geo::cityOnListedClock(m_cities, m_latitude, m_longitude, m_timeZone);
    if (!city)
        return QString();
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    // The last day is one short of the anniversary: from 10 March 2024 the span runs to 9 March
    // 2027, three years with both ends counted.
    const QString differences = Scheduling::Geo::cityClockDifferenceText(
        *city, TimeZoneRule(m_timeZone.offsetMinutes, m_dstStart, m_dstEnd), today,
        today.addYears(ClockNoteYears).addDays(-1));
    // Without this return the closing sentence would stand alone, with no difference to explain.
    if (differences.isEmpty())
        return QString();
    return differences + QLatin1Char(' ')
           + QCoreApplication::translate("LocationPropertyModel", "Times in the schedule follow the rule used here.");
}

void LocationPropertyModel::setToday(const QDate& today)
{
    m_today = today;
    announceClockNote();
}

bool LocationPropertyModel::setCoordinate(GeoCoord& stored, const GeoCoord& coord, Property property)
{
    if (coord == stored)
        return false;
    stored = coord;
    // Dropped before the first announcement: a listener that reads the summary when told of the
    // latitude would otherwise get the text of the old place.
    m_summary.reset();
    notifyValueChanged(property);
    notifyValueChanged(Summary);
    announceClockNote();
    return true;
}

bool LocationPropertyModel::setTimeZone(const Scheduling::Geo::TimeZoneKey& key)
{
    if (key == m_timeZone)
        return false;
    m_timeZone = key;
    m_daylightSaving = !key.ruleName.isEmpty();
    const DstRules rules =
        m_daylightSaving ? m_cities.dstRulesFor(key.ruleName) : DstRules{};
    // The zone and both rules are in place before any of the three is announced, so a listener
    // never reads the new zone with the old zone's rules.
    m_dstStart = rules.start;
    m_dstEnd = rules.end;
    for (unsigned id : {TimeZone, DaylightSavingStart, DaylightSavingEnd})
        notifyValueChanged(id);
    announceClockNote();
    notifyFlagsChanged(DaylightSavingStart);
    notifyFlagsChanged(DaylightSavingEnd);
    return true;
}

// The two coordinates are set in turn, so listeners told of a new latitude still read the old
// longitude. The rules held in the given location are not taken over; setTimeZone() looks them up
// by name.
void LocationPropertyModel::setLocation(const LocationData& location)
{
    setCoordinate(m_latitude, location.latitude, Latitude);
    setCoordinate(m_longitude, location.longitude, Longitude);
    setTimeZone(Scheduling::Geo::TimeZoneKey{location.gmtOffset, location.timeZoneName});
}

QString LocationPropertyModel::cityZone() const
{
    const QModelIndex city = m_cities.indexOfLocation(m_latitude, m_longitude);
    if (!city.isValid())
        return {};
    // The row in the model doubles as the position in cities(), so both must keep the same order.
    return m_cities.cities()[std::size_t(city.row())].zone;
}

LocationData LocationPropertyModel::locationData() const
{
    LocationData location;
    location.latitude = m_latitude;
    location.longitude = m_longitude;
    location.gmtOffset = static_cast<std::int16_t>(m_timeZone.offsetMinutes);
    location.timeZoneName = m_timeZone.ruleName;
    location.daylightSavingStart = m_dstStart;
    location.daylightSavingEnd = m_dstEnd;
    location.flag = m_daylightSaving;
    return location;
}
