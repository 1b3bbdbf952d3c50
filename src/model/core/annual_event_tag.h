#pragma once

// A tag switched on one date every year.

#include "archive/object_base.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/tag.h"

#include <QDate>

#include <cstdint>

class AnnualEventTag : public Tag, public AutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(507)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Whether the day exists in the month of a leap year (29 February is valid).
    bool isValid() const;
    // Month 0 January to 11 December (stored one higher).
    std::uint8_t getMonth() const { return static_cast<std::uint8_t>(month - 1); }
    void setMonth(std::uint8_t monthFromZero) { month = static_cast<std::uint8_t>(monthFromZero + 1); }
    std::uint8_t getDay() const { return day; }
    void setDay(std::uint8_t dayOfMonth) { day = dayOfMonth; }
    bool isFebruary29() const { return month == 2 && day == 29; }

    // The next multiple of four after the year.
    static int nextFebruary29Year(int year);
    // The first date on or after today on which the tag's date falls; invalid when the tag is.
    QDate getNextDate() const { return getNextDate(today()); }
    QDate getNextDate(const QDate& today) const;

private:
    std::uint8_t day = 1;
    std::uint8_t month = 1; // 1-12
};
