#include "scheduling/scheduling_event.h"
#include "scheduling/test_schedule.h"

#include "model/stream_bytes.h"

#include <gtest/gtest.h>

namespace TestScheduleTestFile {

using Scheduling::RecurrenceRule;
using Scheduling::RecurrenceType;
using TestBytes::Bytes;

TEST(RecurrenceRule, DefaultAndTypeChanges)
{
    RecurrenceRule rule;
    EXPECT_EQ(rule.getType(), RecurrenceType::Once);
    EXPECT_EQ(rule.getInterval(), 1);

    rule.setType(RecurrenceType::Weekly);
    rule.setInterval(3);
    rule.setPayload(0x15);
    rule.setType(RecurrenceType::Weekly); // the same type changes nothing
    EXPECT_EQ(rule.getInterval(), 3);
    EXPECT_EQ(rule.getPayload(), 0x15u);
    rule.setType(RecurrenceType::MonthlyByDate);
    EXPECT_EQ(rule.getInterval(), 1);
    EXPECT_EQ(rule.getPayload(), 0u);
}

// The rule form by archive version: from 685 every type stores its interval
// after the type; before, only daily rules carry one, as their payload, and 0
// there means 1.
TEST(RecurrenceRule, StreamFormByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        RecurrenceType type;
        std::uint16_t interval;
        std::uint32_t payload;
    };
    const Case cases[] = {
        {700, Bytes().u8(1).u16(3).data, RecurrenceType::Daily, 3, 0},
        {600, Bytes().u8(1).u16(3).data, RecurrenceType::Daily, 3, 0},
        {684, Bytes().u8(1).u16(0).data, RecurrenceType::Daily, 1, 0},
        {684, Bytes().u8(2).u8(0x41).data, RecurrenceType::Weekly, 1, 0x41},
        {685, Bytes().u8(2).u16(2).u8(0x41).data, RecurrenceType::Weekly, 2, 0x41},
        {791, Bytes().u8(3).u16(1).u8(0x02).u8(0x10).data, RecurrenceType::MonthlyByDay, 1, 0x1002},
        {791, Bytes().u8(4).u16(1).u8(17).data, RecurrenceType::MonthlyByDate, 1, 17},
        {791, Bytes().u8(6).u16(4).u16(0x0802).u8(29).data, RecurrenceType::YearlyByDate, 4, 0x1D0802},
        {791, Bytes().u8(7).u16(1).u16(0x0001).u8(0x40).u8(0x20).data, RecurrenceType::YearlyByDay, 1, 0x20400001},
        {791, Bytes().u8(5).u16(2).data, RecurrenceType::Yearly, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " type " << int(c.type));
        Scheduling::StreamableRecurrenceRule rule;
        TestBytes::loadFrom(rule, c.bytes, c.version);
        EXPECT_EQ(rule.getType(), c.type);
        EXPECT_EQ(rule.getInterval(), c.interval);
        EXPECT_EQ(rule.getPayload(), c.payload);
        if (c.version >= 685)
            EXPECT_EQ(TestBytes::saveToBytes(rule), c.bytes);
    }
}

TEST(TestSchedule, StreamFormAndRepairs)
{
    TestSchedule schedule;
    EXPECT_EQ(schedule.time, QTime(0, 0));
    EXPECT_EQ(schedule.rule, RecurrenceRule());

    // The time as milliseconds since midnight, then the rule between tags 652.
    schedule.time = QTime(6, 30);
    schedule.rule.setType(RecurrenceType::Daily);
    const QByteArray bytes = Bytes().u32(23400000).tag(652).u8(1).u16(1).data;
    EXPECT_EQ(TestBytes::saveToBytes(schedule), bytes);
    TestSchedule loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(loaded, schedule);

    // An invalid stored time becomes midnight.
    TestBytes::loadFrom(loaded, Bytes().u32(0xFFFFFFFF).tag(652).u8(0).u16(1).data, 791);
    EXPECT_EQ(loaded.time, QTime(0, 0));

    // The plain yearly rule of archives up to 684 is yearly by date, with a fresh payload.
    TestBytes::loadFrom(loaded, Bytes().u32(0).tag(652).u8(5).data, 684);
    EXPECT_EQ(loaded.rule.getType(), RecurrenceType::YearlyByDate);
    EXPECT_EQ(loaded.rule.getInterval(), 1);
    TestBytes::loadFrom(loaded, Bytes().u32(0).tag(652).u8(5).u16(3).data, 685);
    EXPECT_EQ(loaded.rule.getType(), RecurrenceType::Yearly);
    EXPECT_EQ(loaded.rule.getInterval(), 3);

    // Another tag where the rule belongs is the stream's error.
    EXPECT_THROW(TestBytes::loadFrom(loaded, Bytes().u32(0).tag(653).u8(5).data, 791), std::exception);
}

} // namespace TestScheduleTestFile
