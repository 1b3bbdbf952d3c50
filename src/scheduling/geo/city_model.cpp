#include "scheduling/geo/city_model.h"

#include "scheduling/geo/daylight_saving_rule_text.h"
#include "scheduling/geo/geo_list_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace Scheduling::Geo {

namespace {

// Standard offsets lie within a day either side of UTC; a larger value would
// not fit the minutes field, so the line counts as malformed.
bool offsetMinutesOf(const QString& hoursText, std::int32_t& minutes)
{
    bool ok = false;
    const double hours = hoursText.toDouble(&ok);
    if (!ok || !std::isfinite(hours) || std::abs(hours) > 24.0)
        return false;
    minutes = static_cast<std::int32_t>(hours * 60.0);
    return true;
}

// The note of a row whose zone keeps clocks no rule of the list keeps.
const QString NearestRuleNote = QStringLiteral("nearest");

// Between the other names of a place in the last field of its row.
constexpr QChar OtherNamesSeparator = QLatin1Char(';');

} // namespace

CityModel::CityModel(const QString& folder, QObject* parent)
    : QAbstractListModel(parent)
    , m_folder(folder)
{
}

const CityModel::Lists& CityModel::lists() const
{
    if (!m_lists) {
        Lists read;
        loadCities(listFilePath(m_folder, QStringLiteral("citylist.txt")), read.cities);
        loadRules(listFilePath(m_folder, QStringLiteral("dstrules.txt")), read.rules);
        m_lists = std::move(read);
    }
    return *m_lists;
}

const std::vector<City>& CityModel::cities() const
{
    return lists().cities;
}

GeoCoord CityModel::toGeoCoord(double value)
{
    GeoCoord c;
    c.negative = value < 0.0 ? 1 : 0;
    // The whole angle in seconds, rounded once: rounding each part would
    // give 59.9996 seconds as 60.
    const auto seconds = static_cast<long long>(std::min(std::round(std::abs(value) * 3600.0), 180.0 * 3600.0));
    c.degrees = static_cast<std::uint8_t>(seconds / 3600);
    c.minutes = static_cast<std::uint8_t>(seconds / 60 % 60);
    c.seconds = static_cast<std::uint8_t>(seconds % 60);
    return c;
}

GeoCoord CityModel::toCutGeoCoord(double value)
{
    GeoCoord c;
    c.negative = value < 0.0 ? 1 : 0;
    const double a = std::abs(value);
    const double degrees = std::trunc(a);
    const double minutes = std::trunc((a - degrees) * 60.0);
    const double seconds = std::trunc(((a - degrees) * 60.0 - minutes) * 60.0);
    c.degrees = static_cast<std::uint8_t>(degrees);
    c.minutes = static_cast<std::uint8_t>(minutes);
    c.seconds = static_cast<std::uint8_t>(seconds);
    return c;
}

void CityModel::loadCities(const QString& path, std::vector<City>& cities)
{
    // Six fields, then the zone the city keeps the clocks of, the note and
    // the other names of the place (separated by ";"), each optional. A
    // number is digits with an optional fraction: "48x85341" or "ten" is no
    // coordinate, and its line is left out rather than read as 0 (a city at
    // UTC on the equator).
    static const QRegularExpression pattern(QStringLiteral(
        "^([^\\t]+)\\t([^\\t]+)\\t(-?\\d+(?:\\.\\d+)?)\\t(-?\\d+(?:\\.\\d+)?)\\t(-?\\d+(?:\\.\\d+)?)\\t([^\\t]*)"
        "(?:\\t([^\\t]*)(?:\\t([^\\t]*)(?:\\t([^\\t]*))?)?)?$"));
    forEachListLine(path, [&cities](const QString& line) {
        const QRegularExpressionMatch m = pattern.match(line);
        if (!m.hasMatch())
            return;
        bool latitudeRead = false;
        bool longitudeRead = false;
        const double latitude = m.captured(3).toDouble(&latitudeRead);
        const double longitude = m.captured(4).toDouble(&longitudeRead);
        // Beyond the poles or the date line the degrees would not fit a byte.
        if (!latitudeRead || !longitudeRead || !(std::abs(latitude) <= 90.0) || !(std::abs(longitude) <= 180.0))
            return;
        City city;
        if (!offsetMinutesOf(m.captured(5), city.offsetMinutes))
            return;
        city.name = m.captured(1);
        city.country = m.captured(2);
        city.latitude = toGeoCoord(latitude);
        city.longitude = toGeoCoord(longitude);
        city.cutLatitude = toCutGeoCoord(latitude);
        city.cutLongitude = toCutGeoCoord(longitude);
        city.ruleName = m.captured(6);
        city.zone = m.captured(7);
        city.clocksFollowNearestRule = m.captured(8) == NearestRuleNote;
        for (const QString& name : m.captured(9).split(OtherNamesSeparator, Qt::SkipEmptyParts)) {
            if (!name.trimmed().isEmpty())
                city.otherNames.append(name.trimmed());
        }
        cities.push_back(std::move(city));
    });
}

void CityModel::loadRules(const QString& path, std::map<QString, DstRules>& rules)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\t(\\w+)\\t(.+)\\t(.+)\\t(\\w+)\\t(.+)\\t(.+)$"));
    forEachListLine(path, [&rules](const QString& line) {
        const QRegularExpressionMatch m = pattern.match(line);
        if (!m.hasMatch())
            return;
        DstRules read;
        read.start = parseDaylightSavingRule(m.captured(2), m.captured(3), m.captured(4));
        read.end = parseDaylightSavingRule(m.captured(5), m.captured(6), m.captured(7));
        rules.emplace(m.captured(1), read); // a repeated name keeps its first rules
    });
}

int CityModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lists().cities.size());
}

QVariant CityModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0
        || index.row() >= rowCount())
        return QVariant();
    const Lists& read = lists();
    const City& city = read.cities[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return city.name + QStringLiteral(", ") + city.country;
    case SearchTextRole: {
        QStringList lines{city.name + QStringLiteral(", ") + city.country};
        lines += city.otherNames;
        return lines.join(QLatin1Char('\n'));
    }
    case FoldedSearchTextRole:
        return searchKey(data(index, SearchTextRole).toString());
    case LatitudeRole: return QVariant::fromValue(city.latitude);
    case LongitudeRole: return QVariant::fromValue(city.longitude);
    case OffsetMinutesRole: return city.offsetMinutes;
    case RuleNameRole: return city.ruleName;
    case DstRulesRole: {
        const auto it = read.rules.find(city.ruleName);
        return it == read.rules.end() ? QVariant() : QVariant::fromValue(it->second);
    }
    default: return QVariant();
    }
}

QString CityModel::searchKey(const QString& text)
{
    // Letters that are no base letter with a mark, as they are written
    // without them.
    static const std::pair<char16_t, const char*> spelt[] = {
        {u'\u00f8', "o"}, {u'\u00e6', "ae"}, {u'\u0153', "oe"}, {u'\u00df', "ss"}, {u'\u0111', "d"},
        {u'\u0142', "l"}, {u'\u0131', "i"},  {u'\u00fe', "th"}, {u'\u00f0', "d"},  {u'\u0127', "h"},
    };
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        const auto it = std::find_if(std::begin(spelt), std::end(spelt),
                                     [c](const auto& pair) { return pair.first == c.unicode(); });
        if (it != std::end(spelt))
            key += QLatin1String(it->second);
        else
            key += c;
    }
    return key;
}

LocationData CityModel::locationAt(const QModelIndex& index)
{
    LocationData data;
    data.latitude = index.data(LatitudeRole).value<GeoCoord>();
    data.longitude = index.data(LongitudeRole).value<GeoCoord>();
    data.gmtOffset = static_cast<std::int16_t>(index.data(OffsetMinutesRole).toInt());
    data.timeZoneName = index.data(RuleNameRole).toString();
    data.flag = !data.timeZoneName.isEmpty();
    const QVariant rules = index.data(DstRulesRole);
    if (rules.isValid()) {
        const DstRules dst = rules.value<DstRules>();
        data.daylightSavingStart = dst.start;
        data.daylightSavingEnd = dst.end;
    }
    return data;
}

QModelIndex CityModel::indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const
{
    const std::vector<City>& cities = lists().cities;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (cities[i].latitude == latitude && cities[i].longitude == longitude)
            return index(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (cities[i].cutLatitude == latitude && cities[i].cutLongitude == longitude)
            return index(static_cast<int>(i));
    }
    return QModelIndex();
}

DstRules CityModel::dstRulesFor(const QString& ruleName) const
{
    const std::map<QString, DstRules>& rules = lists().rules;
    const auto it = rules.find(ruleName);
    return it == rules.end() ? DstRules{} : it->second;
}

} // namespace Scheduling::Geo
