#pragma once

// A tag switched on a set of weekdays, 0 Sunday to 6 Saturday.

#include "archive/object_base.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/tag.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class DaysOfWeekTag : public Tag, public AutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(505)

    static constexpr std::uint8_t NoDay = 7;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Days above 6 are ignored.
    void setDay(std::uint8_t day, bool on);
    void setDays(std::initializer_list<std::uint8_t> list, bool on);
    void setDays(const std::vector<std::uint8_t>& list, bool on);
    bool isDaySet(std::uint8_t day) const;
    // The lowest selected day; NoDay when none.
    std::uint8_t getFirstDay() const;
    // The lowest selected day after `day`; NoDay when none or the day is past Friday.
    std::uint8_t getNextDay(std::uint8_t day) const;
    static std::uint8_t clampDay(std::uint8_t value) { return value < 7 ? value : NoDay; }
    // Bit 0 Sunday to bit 6 Saturday.
    std::uint8_t getDayBits() const { return days; }

private:
    std::uint8_t days = 0;
};
