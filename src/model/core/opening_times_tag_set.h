#pragma once

// OpeningTimesTagSet: the opening times tag set, one kind of TagSet.

#include "model/core/open_period.h"
#include "model/core/tag_set.h"

#include <QTime>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class OpeningTimesTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(512)
    OpeningTimesTagSet();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return OpeningTimes; }
    bool isCalendarEditable() const override { return true; }

    const std::vector<OpenPeriod>& getOpenPeriods() const { return periods; }
    // Appends a period without an event; the caller makes its event.
    OpenPeriod& addOpenPeriod(std::uint8_t openDay, const QTime& openTime, std::uint8_t closeDay,
                              const QTime& closeTime);
    // Removes the first period of that event; whether there was one.
    bool removeOpenPeriod(std::uint32_t eventId);
    // Removes every period of that event; how many there were.
    std::size_t removeOpenPeriods(std::uint32_t eventId);
    const OpenPeriod* findOpenPeriod(std::uint32_t eventId) const;
    OpenPeriod* findOpenPeriod(std::uint32_t eventId);
    // The first period opening on that day at that time.
    const OpenPeriod* findOpenPeriodAt(std::uint8_t day, const QTime& openTime) const;
    OpenPeriod* findOpenPeriodAt(std::uint8_t day, const QTime& openTime);

private:
    std::vector<OpenPeriod> periods;
};
