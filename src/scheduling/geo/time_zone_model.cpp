/*
 * Fills a list model from a text file in the constructor and then only answers queries. Each line
 * that matches the pattern becomes an Entry, with its offset in minutes and its display text
 * worked out once. One container holds the entries under two indexes: data looks them up by row,
 * indexOfKey by key.
 */
#include "scheduling/geo/time_zone_model.h"

#include "scheduling/geo/geo_list_file.h"

#include <QRegularExpression>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cmath>
#include <cstdlib>

namespace Scheduling::Geo {

namespace {

struct Entry
{
    TimeZoneKey key;
    QString text;
};

namespace mi = boost::multi_index;

// Rows in file order, and the unique index on the key.
using EntryContainer = mi::multi_index_container<
    Entry, mi::indexed_by<mi::random_access<>, mi::ordered_unique<mi::member<Entry, TimeZoneKey, &Entry::key>>>>;

} // namespace

// Defined here so that the header needs nothing from Boost.
struct TimeZoneModel::Entries
{
    EntryContainer container;
};

QString TimeZoneModel::displayText(std::int32_t offsetMinutes, const QString& description)
{
    // Zero has no sign, so it gets its own prefix.
    if (offsetMinutes == 0)
        return QStringLiteral("(UTC) ") + description;
    // The sign is written apart from the digits: -210 gives 210, then 3 and 30, and so
    // "(UTC-03:30) ".
    const int a = std::abs(offsetMinutes);
    // The description is appended after the arg calls, so a "%1" inside it stays as it is.
    return QStringLiteral("(UTC%1%2:%3) ")
               .arg(offsetMinutes > 0 ? QStringLiteral("+") : QStringLiteral("-"))
               .arg(a / 60, 2, 10, QLatin1Char('0'))
               .arg(a % 60, 2, 10, QLatin1Char('0'))
           + description;
}

TimeZoneModel::TimeZoneModel(const QString& folder, QObject* parent)
    : QAbstractListModel(parent), m_entries(std::make_unique<Entries>())
{
    // A fraction's point is a point: "1x5" is no offset, and its line is left
    // out rather than read as UTC.
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+(?:\\.\\d+)?)\\t([^\\t]*)\\t(.+)$"));
    // The rule name between the tabs may be empty; the description may not.
    forEachListLine(listFilePath(folder, QStringLiteral("timeoffsets.txt")), [this](const QString& line) {
        const QRegularExpressionMatch m = pattern.match(line);
        if (!m.hasMatch())
            return;
        bool read = false;
        const double hours = m.captured(1).toDouble(&read);
        // Offsets lie within a day of UTC; more would not fit the minutes.
        if (!read || !std::isfinite(hours) || std::abs(hours) > 24.0)
            return;
        Entry entry;
        // Hours become whole minutes, any rest cut off towards zero: "5.75" gives 345.
        entry.key.offsetMinutes = static_cast<std::int32_t>(hours * 60.0);
        entry.key.ruleName = m.captured(2);
        entry.text = displayText(entry.key.offsetMinutes, m.captured(3));
        m_entries->container.push_back(std::move(entry)); // refused when the key exists
    });
}

// Entries must be complete where unique_ptr deletes it, so the destructor cannot be defaulted in
// the header.
TimeZoneModel::~TimeZoneModel() = default;

int TimeZoneModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries->container.size());
}

QVariant TimeZoneModel::data(const QModelIndex& index, int role) const
{
    // The container's operator[] needs a row in range, and a row of another model means nothing
    // here.
    if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0
        || index.row() >= rowCount())
        return QVariant();
    const Entry& entry = m_entries->container[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return entry.text;
    case OffsetMinutesRole: return entry.key.offsetMinutes;
    case RuleNameRole: return entry.key.ruleName;
    default: return QVariant();
    }
}

QModelIndex TimeZoneModel::indexOfKey(const TimeZoneKey& key) const
{
    const auto& byKey = m_entries->container.get<1>();
    const auto it = byKey.find(key);
    if (it == byKey.end())
        return QModelIndex();
    // project turns the key iterator into one of the row index, whose distance from begin is the
    // row.
    const auto row = m_entries->container.project<0>(it) - m_entries->container.begin();
    return index(static_cast<int>(row));
}

} // namespace Scheduling::Geo
