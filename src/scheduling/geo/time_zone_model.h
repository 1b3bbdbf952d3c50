#pragma once

// The time zones offered for choosing a project's offset and daylight-saving
// rule by hand, read from "timeoffsets.txt" of a folder (":/geo" in the
// application), in the file's order. Read-only; filled once.

#include "scheduling/geo/time_zone_key.h"

#include <QAbstractListModel>

#include <memory>

namespace Scheduling::Geo {

class TimeZoneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        OffsetMinutesRole = 257, // int
        RuleNameRole = 258,      // QString
    };

    // A missing file leaves the model empty; malformed lines, and lines
    // repeating an offset and rule, are skipped.
    explicit TimeZoneModel(const QString& folder, QObject* parent = nullptr);
    ~TimeZoneModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex indexOfKey(const TimeZoneKey& key) const;

    // "(UTC) " for offset 0, else "(UTC+05:45) ", followed by the description.
    static QString displayText(std::int32_t offsetMinutes, const QString& description);

private:
    struct Entries;
    std::unique_ptr<Entries> m_entries;
};

} // namespace Scheduling::Geo
