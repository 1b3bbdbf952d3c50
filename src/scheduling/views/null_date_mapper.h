#pragma once

// The date mapper of a view that has not been given one: no dates at all.

#include "scheduling/views/date_mapper.h"

namespace Scheduling {

class NullDateMapper : public DateMapper
{
public:
    QDate firstDate() const override { return QDate(); }
    QDate lastDate() const override { return QDate(); }
    QDate nextDate(const QDate&) const override { return QDate(); }
    int dayCount() const override { return 0; }
    bool contains(const QDate&) const override { return false; }
    bool setDate(const QDate&) override { return false; }
    bool isMainDate(const QDate&) const override { return false; }
    bool setMainDate(const QDate&) override { return false; }
    std::optional<int> indexOf(const QDate&) const override { return std::nullopt; }
};

} // namespace Scheduling
