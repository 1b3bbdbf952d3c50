/*
 * Checks weekly opening periods and the tag set that holds them: length arithmetic, moves across
 * the week's end, lookup by event or by opening time, and the stored forms. Expected bytes are
 * built field by field with Bytes and set against what saving writes; the same bytes are then
 * loaded back and also cut short. The tag set tests start from threePeriods, whose event ids are
 * not in ascending order, so a lookup or removal that relied on sorted ids would show.
 */
#include "model/core/open_period.h"
#include "model/core/opening_times_tag_set.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace OpeningTimesTestFile {

// Sunday is day 0 and Saturday day 6, so a period that runs past the week's end goes from 6 back
// to 0.
enum : std::uint8_t { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

QTime t(int h, int m = 0)
{
    return QTime(h, m);
}

// Builds one period as it stands in a list: a two-byte tag, then day and milliseconds since
// midnight for the opening and again for the closing, then the event id. An opening at 9:00 is
// written as 32400000.
Bytes periodBytes(std::uint8_t openDay, const QTime& open, std::uint8_t closeDay, const QTime& close,
                  std::uint32_t eventId)
{
    Bytes b;
    return b.tag(513)
        .u8(openDay)
        .u32(static_cast<std::uint32_t>(open.msecsSinceStartOfDay()))
        .u8(closeDay)
        .u32(static_cast<std::uint32_t>(close.msecsSinceStartOfDay()))
        .u32(eventId);
}

OpeningTimesTagSet threePeriods()
{
    OpeningTimesTagSet set;
    // The assignment works on the period stored in the set, because addOpenPeriod returns a
    // reference to it.
    set.addOpenPeriod(Mon, t(9), Mon, t(17)).eventId = 30;
    set.addOpenPeriod(Fri, t(22), Sat, t(2)).eventId = 10;
    // Equal opening and closing moments mean a whole week, not an empty period.
    set.addOpenPeriod(Sun, t(12), Sun, t(12)).eventId = 20;
    return set;
}


TEST(OpenPeriod, Lengths)
{
    // The total is days times 86400 plus seconds, where seconds is the closing time minus the
    // opening time and may be negative.
    struct Case
    {
        OpenPeriod period;
        int days, seconds;
        std::int64_t total;
    };
    // Monday 22:00 to Tuesday 2:00 is one day and -72000 seconds, so 86400 - 72000 = 14400. On a
    // single day, a closing time that is not later than the opening belongs to the next week:
    // Wednesday 9:00 to Wednesday 8:00 is 604800 - 3600 = 601200.
    const Case cases[] = {
        {{Mon, t(9), Mon, t(17)}, 0, 28800, 28800},
        {{Mon, t(22), Tue, t(2)}, 1, -72000, 14400},
        {{Wed, t(8), Wed, t(8)}, 7, 0, 604800},
        {{Wed, t(9), Wed, t(8)}, 7, -3600, 601200},
        {{Sat, t(20), Sun, t(6)}, 1, -50400, 36000},
        {{Fri, t(9), Mon, t(9)}, 3, 0, 259200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.period.openDay) << " " << c.period.openTime.toString().toStdString());
        EXPECT_EQ(c.period.getLength(), std::make_pair(c.days, c.seconds));
        EXPECT_EQ(c.period.getLengthSeconds(), c.total);
        EXPECT_EQ(c.period.eventId, OpenPeriod::NoEvent);
    }
}

TEST(OpenPeriod, MovesKeepTheLengthAndWrapTheWeek)
{
    struct Case
    {
        OpenPeriod period;
        std::uint8_t day;
        QTime time;
        std::uint8_t closeDay;
        QTime closeTime;
    };
    // The eight hours from Monday 9:00 still last eight hours when opened on Sunday at 23:59,
    // which closes them on Monday at 7:59. The whole-week period keeps equal ends after its move.
    const Case cases[] = {
        {{Mon, t(9), Mon, t(17)}, Tue, t(20), Wed, t(4)},
        {{Mon, t(22), Tue, t(2)}, Sat, t(23), Sun, t(3)},
        {{Wed, t(8), Wed, t(8)}, Fri, t(10, 30), Fri, t(10, 30)},
        {{Fri, t(9), Mon, t(9)}, Sat, t(0), Tue, t(0)},
        {{Mon, t(9), Mon, t(17)}, Sun, t(23, 59), Mon, t(7, 59)},
    };
    for (const Case& c : cases) {
        OpenPeriod period = c.period;
        period.eventId = 5;
        const std::int64_t length = period.getLengthSeconds();
        period.moveOpening(c.day, c.time);
        EXPECT_EQ(period.openDay, c.day);
        EXPECT_EQ(period.openTime, c.time);
        EXPECT_EQ(period.closeDay, c.closeDay);
        EXPECT_EQ(period.closeTime, c.closeTime);
        EXPECT_EQ(period.getLengthSeconds(), length);
        EXPECT_EQ(period.eventId, 5u);
    }
}

TEST(OpenPeriod, EqualityAndStream)
{
    OpenPeriod a(Mon, t(9), Mon, t(17));
    OpenPeriod b = a;
    EXPECT_EQ(a, b);
    b.eventId = 4;
    EXPECT_NE(a, b);
    b.eventId = a.eventId;
    // One millisecond is enough to make two periods unequal.
    b.closeTime = QTime(17, 0, 0, 1);
    EXPECT_NE(a, b);

    // The registry's default: day 0, no times, no event.
    const OpenPeriod fresh;
    EXPECT_EQ(fresh.openDay, 0);
    EXPECT_FALSE(fresh.openTime.isValid());
    EXPECT_FALSE(fresh.closeTime.isValid());
    EXPECT_EQ(fresh.eventId, OpenPeriod::NoEvent);

    a.eventId = 77;
    // A period saved by itself has no tag, so the two tag bytes that periodBytes puts in front are
    // dropped.
    const QByteArray bytes = periodBytes(Mon, t(9), Mon, t(17), 77).data.mid(2);
    EXPECT_EQ(TestBytes::saveToBytes(a).toHex(), bytes.toHex());
    OpenPeriod loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, a);
    TestBytes::expectEveryTruncationFails<OpenPeriod>(bytes, Archive::CurrentArchiveVersion);
}

TEST(OpeningTimesTagSet, Periods)
{
    OpeningTimesTagSet set = threePeriods();
    ASSERT_NE(set.findOpenPeriod(10), nullptr);
    EXPECT_EQ(set.findOpenPeriod(10)->openDay, Fri);
    EXPECT_EQ(set.findOpenPeriod(99), nullptr);
    EXPECT_EQ(set.findOpenPeriodAt(Sun, t(12))->eventId, 20u);
    EXPECT_EQ(set.findOpenPeriodAt(Sun, t(13)), nullptr);
    // The pointer leads to the stored period, so the move is visible to the next lookup by opening
    // time. Monday's eight hours now start on Tuesday at 20:00 and close on Wednesday.
    set.findOpenPeriod(30)->moveOpening(Tue, t(20));
    EXPECT_EQ(set.findOpenPeriodAt(Tue, t(20))->closeDay, Wed);

    // A copy, so that a failed removal can be shown to leave both the periods and their order as
    // they were.
    const std::vector<OpenPeriod> before = set.getOpenPeriods();
    EXPECT_FALSE(set.removeOpenPeriod(99));
    EXPECT_EQ(set.getOpenPeriods(), before);
    EXPECT_TRUE(set.removeOpenPeriod(10));
    ASSERT_EQ(set.getOpenPeriods().size(), 2u);
    EXPECT_EQ(set.getOpenPeriods()[0].eventId, 30u);
    EXPECT_EQ(set.getOpenPeriods()[1].eventId, 20u);

    // A new period has no event until the caller makes one.
    EXPECT_EQ(set.addOpenPeriod(Thu, t(8), Thu, t(9)).eventId, OpenPeriod::NoEvent);
}

TEST(OpeningTimesTagSet, StreamsAndClones)
{
    OpeningTimesTagSet set = threePeriods();
    set.setObjectId(2);
    set.setUserName("Shop");

    Bytes tail;
    tail.tag(6).u32(3);
    tail.raw(periodBytes(Mon, t(9), Mon, t(17), 30).data);
    tail.raw(periodBytes(Fri, t(22), Sat, t(2), 10).data);
    tail.raw(periodBytes(Sun, t(12), Sun, t(12), 20).data);
    const QByteArray bytes = TestBytes::saveToBytes(set);
    EXPECT_TRUE(bytes.endsWith(tail.data));
    // Compared with an empty TagSet, the base part grows only by the four UTF-16 characters of the
    // name, eight bytes. The object id set above adds nothing to the stream.
    EXPECT_EQ(bytes.size(), TestBytes::saveToBytes(static_cast<const TagSet&>(TagSet())).size() + 8
                                + tail.data.size());

    OpeningTimesTagSet loaded;
    // Loading must replace this period, not append to it.
    loaded.addOpenPeriod(Sat, t(1), Sat, t(2));
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getOpenPeriods(), set.getOpenPeriods());
    EXPECT_EQ(loaded.getUserName(), "Shop");

    OpeningTimesTagSet text;
    TestBytes::textRoundTrip(set, text);
    EXPECT_EQ(text.getOpenPeriods(), set.getOpenPeriods());

    const std::unique_ptr<Archive::ObjectBase> copy = set.clone();
    const auto* typed = dynamic_cast<const OpeningTimesTagSet*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(typed->getOpenPeriods(), set.getOpenPeriods());

    TestBytes::expectEveryTruncationFails<OpeningTimesTagSet>(bytes, Archive::CurrentArchiveVersion);
    // A period count beyond what the stream holds fails before anything is reserved.
    QByteArray huge = bytes.left(bytes.size() - tail.data.size());
    // The list announces 0x10000000 periods and then ends without a single record.
    huge.append(Bytes().tag(6).u32(0x10000000).data);
    EXPECT_ANY_THROW(TestBytes::loadFrom(loaded, huge, Archive::CurrentArchiveVersion));
}

} // namespace OpeningTimesTestFile
