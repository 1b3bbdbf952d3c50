/*
 * Pins the byte form of SchedulingEvent for saving and loading. Streams are put together by hand,
 * compared with what a filled event writes and loaded again; older forms are loaded under their
 * own version number and judged by the resulting fields. The parts come in a fixed order: first
 * extent, changes by date, rule, recurrence end, exclusions, then the data object's id and array.
 * Cutting a stream at each length shows that a short read is reported and leaves the id in the
 * object alone.
 */
#include "model/core/scheduling_event.h"

#include "model/stream_bytes.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

// The application's event is a scheduled event, and copies of either belong to
// no array until the database places them.
TEST(SchedulingEvent, ClonesAreNewObjectsOfTheSameClass)
{
    Vesko::SchedulingEvent event;
    event.setObjectId(12);
    const std::unique_ptr<Archive::ObjectBase> copy = event.clone();
    ASSERT_NE(dynamic_cast<Vesko::SchedulingEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->getInstanceTag(), 509u);

    // Read through a base reference, the instance tag is still that of the derived class, so code
    // that holds only a Scheduling::Event& can tell the two apart; the static tag of the base is
    // its own.
    const Scheduling::Event& base = event;
    EXPECT_EQ(base.getInstanceTag(), 509u);
    EXPECT_EQ(Scheduling::Event::_getClassTag(), 354u);
}

namespace SchedulingEventTestFile {

using Scheduling::AstroType;
using Scheduling::EventEndType;
using Scheduling::Extent;
using Scheduling::RecurrenceEndType;
using Scheduling::RecurrenceRule;
using Scheduling::RecurrenceType;
using TestBytes::Bytes;

// Dates are stored as 64-bit Julian day numbers. The buffer is returned so that further fields can
// be chained on.
Bytes& date(Bytes& b, const QDate& d)
{
    return b.u64(static_cast<std::uint64_t>(d.toJulianDay()));
}

// A time takes 32 bits, as milliseconds since midnight: 18:00 is 64800000.
Bytes& time(Bytes& b, const QTime& t)
{
    return b.u32(static_cast<std::uint32_t>(t.msecsSinceStartOfDay()));
}

const QDate Start(2022, 3, 1);

// The current Extent form of a clock start at 18:00 lasting an hour.
Bytes& clockExtent(Bytes& b, const QDate& start = Start)
{
    // The first zero byte marks the start as a clock time, the second marks the end as a duration,
    // here 3600 seconds. In the streams below a start byte of 1 means an astronomical time, and an
    // end byte of 1 or 2 a date with a clock time or an astronomical one.
    date(b, start).u8(0);
    return time(b, QTime(18, 0)).u8(0).u64(3600);
}

// The object that clockExtent describes in bytes; change both together or the comparisons fail.
Extent clockFirst(const QDate& start = Start)
{
    Extent e;
    e.setStartDate(start);
    e.setStartTime(QTime(18, 0));
    e.setDuration(3600);
    return e;
}

// Tries each proper prefix of a stream that loads whole, from no byte up to one short of the end.
// The loss may be reported by an exception or by the stream's failed state; either one counts.
template <class T>
void expectEveryTruncationFails(const QByteArray& bytes, quint16 version)
{
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        // QBuffer works on this array through a pointer, so the cut copy must live as long as the
        // buffer.
        QByteArray copy = bytes.left(size);
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        in.version = version;
        T object;
        // 77 is none of the ids in the streams, so finding it afterwards shows that the failed
        // load did not write the id.
        object.setDataObjectId(77);
        bool reported = false;
        try {
            object.load(in);
            reported = in.hasFailed();
        } catch (const std::exception&) {
            reported = true;
        }
        EXPECT_TRUE(reported) << "truncated to " << size << " of " << bytes.size();
        if (!reported)
            continue;
        // The half-read object is left as it was.
        EXPECT_EQ(object.getDataObjectId(), 77u);
    }
}

TEST(SchedulingEvent, OnceEventsStoreNoEndAndNoExclusions)
{
    Vesko::SchedulingEvent event;
    EXPECT_EQ(event.getDataObjectId(), 0xFFFFFFFFu);
    EXPECT_EQ(event.getDataObjectArray(), 0xFFFFFFFFu);
    EXPECT_EQ(event.getRule().getType(), RecurrenceType::Once);
    EXPECT_EQ(event.getRecurrenceEnd().getType(), RecurrenceEndType::Forever);

    event.setFirstExtent(clockFirst());
    event.getRecurrenceEnd().setCount(4); // a Once rule keeps no end
    event.setDataObjectId(5);
    event.setDataObjectArray(48);
    Bytes b;
    b.tag(516);
    // After the extent come zero changes, then rule type 0 with interval 1, and at once the id and
    // the array: the end and the exclusions take no bytes at all.
    clockExtent(b).tag(8).u32(0).tag(652).u8(0).u16(1).u32(5).u32(48);
    EXPECT_EQ(TestBytes::saveToBytes(event), b.data);

    Vesko::SchedulingEvent loaded;
    TestBytes::loadFrom(loaded, b.data, 791);
    EXPECT_EQ(loaded.getFirstExtent(), clockFirst());
    EXPECT_EQ(loaded.getRecurrenceEnd().getType(), RecurrenceEndType::Forever);
    EXPECT_EQ(loaded.getDataObjectArray(), 48u);
    expectEveryTruncationFails<Vesko::SchedulingEvent>(b.data, 791);
}

// The current form of a recurring event with changes, an end and exclusions,
// written and read back, with every truncation reported.
TEST(SchedulingEvent, CurrentFormOfARecurringEvent)
{
    Vesko::SchedulingEvent event;
    event.setFirstExtent(clockFirst());
    event.setRule(RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Tuesday) | Scheduling::DayFlag::Friday));
    event.getRecurrenceEnd().setCount(10);
    event.setRecurAnnually(true);
    // changeFor gives a reference to the entry for that date with its start date already filled
    // in: the stream below has 8 March there, though no line here sets it.
    Extent& change = event.changeFor(QDate(2022, 3, 8));
    change.setStartAstroTime({AstroType::Sunset, -600});
    change.setEndDate(QDate(2022, 3, 9));
    change.setEndTime(QTime(1, 30));
    event.addExclusion({QDate(2022, 3, 15), QDate(2022, 3, 18)});
    event.setDataObjectId(9);
    event.setDataObjectArray(47);

    Bytes b;
    b.tag(516);
    clockExtent(b).tag(8).u32(1);
    // Each change is its date as the key, then an Extent under tag 516. Here that Extent has an
    // astronomical start, sunset as type 3 with -600 seconds in 64 bits, and end byte 1 with date
    // and time.
    date(b, QDate(2022, 3, 8)).tag(516);
    date(b, QDate(2022, 3, 8)).u8(1).u8(3).u64(std::uint64_t(-600)).u8(1);
    date(b, QDate(2022, 3, 9));
    time(b, QTime(1, 30));
    // Rule type 2, interval 1, day bits 0x12 for Tuesday and Friday, end type 1 with a count of
    // 10, the recur-annually byte, then one exclusion range under tag 518.
    b.tag(652).u8(2).u16(1).u8(0x12).u8(1).u32(10).u8(1).tag(9).u32(1).tag(518);
    date(b, QDate(2022, 3, 15));
    date(b, QDate(2022, 3, 18));
    b.u32(9).u32(47);
    EXPECT_EQ(TestBytes::saveToBytes(event), b.data);

    Vesko::SchedulingEvent loaded;
    TestBytes::loadFrom(loaded, b.data, 791);
    EXPECT_EQ(loaded, event);
    expectEveryTruncationFails<Vesko::SchedulingEvent>(b.data, 791);

    // At 790 a Count end has no recur-annually byte.
    QByteArray old = b.data;
    // The pattern is end type 1, the count 10 in four bytes, high byte first, and the
    // recur-annually byte. That last byte stands at offset 5, and taking it out gives the 790
    // form.
    const qsizetype annual = old.indexOf(QByteArray::fromHex("010000000a01")) + 5;
    old.remove(annual, 1);
    // The object still has recur-annually set from the load before, so the check also shows that
    // an older stream clears it.
    TestBytes::loadFrom(loaded, old, 790);
    EXPECT_FALSE(loaded.getRecurAnnually());
    EXPECT_EQ(loaded.getRecurrenceEnd().getCount(), 10);
}

TEST(SchedulingEvent, ClonesCopyEveryField)
{
    Vesko::SchedulingEvent event;
    event.setObjectId(3);
    event.setFirstExtent(clockFirst());
    event.setRule(RecurrenceRule::daily(2));
    event.getRecurrenceEnd().setEndDate(QDate(2022, 12, 31));
    for (int day : {3, 5, 7})
        event.changeFor(QDate(2022, 3, day)).setDuration(60 * day);
    event.addExclusion({QDate(2022, 4, 1), QDate(2022, 4, 3)});
    event.addExcludedDate(QDate(2022, 5, 1));
    event.setDataObjectId(11);
    event.setDataObjectArray(48);
    const std::unique_ptr<Archive::ObjectBase> copy = event.clone();
    const auto* typed = dynamic_cast<const Vesko::SchedulingEvent*>(copy.get());
    ASSERT_NE(typed, nullptr);
    // The object ids differ here, 3 against INVALID_OBJECT, so equality of events leaves that id
    // out.
    EXPECT_EQ(*typed, event);
    EXPECT_EQ(typed->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(typed->getChanges().size(), 3u);
}

// Older stream forms, written byte by byte for each side of every version gate.
TEST(SchedulingEvent, OlderForms)
{
    struct Case
    {
        const char* name;
        quint16 version;
        QByteArray bytes;
        std::function<void(const Vesko::SchedulingEvent&)> check;
    };
    // Builds what the newer cases share, the first extent and an empty list of changes, and leaves
    // the rest to the function passed in. The buffer comes back by value, so dates can still be
    // added behind it.
    const auto current = [](std::function<void(Bytes&)> rule) {
        Bytes b;
        b.tag(516);
        clockExtent(b).tag(8).u32(0);
        rule(b);
        return b;
    };
    std::vector<Case> cases;

    // Daily interval: from 685 after the type; before, as the payload, 0 read as 1.
    cases.push_back({"daily 700", 700, current([](Bytes& b) { b.tag(652).u8(1).u16(3).u8(2).tag(9).u32(0).u32(1).u32(47); }).data,
                     [](const Vesko::SchedulingEvent& e) {
                         EXPECT_EQ(e.getRule(), RecurrenceRule::daily(3));
                     }});
    cases.push_back({"daily 600", 600, current([](Bytes& b) { b.tag(652).u8(1).u16(0).u8(2).tag(9).u32(0).u32(1).u32(47); }).data,
                     [](const Vesko::SchedulingEvent& e) {
                         EXPECT_EQ(e.getRule(), RecurrenceRule::daily(1));
                     }});
    // Exclusions: single dates up to 386, ranges from 387.
    {
        // Under 386 the count of 2 means two single dates, so the 10th, between them, stays free.
        Bytes b = current([](Bytes& b) { b.tag(364).u8(1).u8(0x01).u8(2).tag(9).u32(2); });
        date(b, QDate(2022, 3, 7));
        date(b, QDate(2022, 3, 14));
        b.u32(1).u32(48);
        cases.push_back({"weekly 386", 386, b.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getExclusions().size(), 2u);
                             EXPECT_TRUE(e.isDateExcluded(QDate(2022, 3, 14)));
                             EXPECT_FALSE(e.isDateExcluded(QDate(2022, 3, 10)));
                         }});
        // The same two dates, now behind a count of 1 and tag 518, are the ends of one range,
        // which takes in the 10th.
        Bytes r = current([](Bytes& b) { b.tag(364).u8(1).u8(0x01).u8(2).tag(9).u32(1).tag(518); });
        date(r, QDate(2022, 3, 7));
        date(r, QDate(2022, 3, 14));
        r.u32(1).u32(48);
        cases.push_back({"weekly 387", 387, r.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_TRUE(e.isDateExcluded(QDate(2022, 3, 10)));
                         }});
    }
    // Old Extent forms (up to 385): no tags, no changes, the rule in tags 364.
    {
        // 350: offsets in seconds; an astronomical end is read and dropped.
        // 299: the same with offsets in minutes.
        for (const quint16 version : {quint16(350), quint16(299)}) {
            Bytes b;
            // At 299 the offsets are minutes in 32 bits: -15 becomes -900 seconds, the value that
            // 350 stores directly, so one check serves both.
            date(b, Start).u8(1).u8(2);
            if (version < 300)
                b.i32(-15).u8(2).u8(3).i32(30);
            else
                b.u64(std::uint64_t(-900)).u8(2).u8(3).u64(1800);
            // Type numbers under tag 364 differ from those under 652: daily is 0 here and 1 there,
            // Once is 5 here and 0 there. At these versions no end type byte is stored either; the
            // until date follows the rule directly.
            b.tag(364).u8(0).u16(0);
            date(b, QDate(2022, 4, 1)).tag(9).u32(0).u32(21);
            cases.push_back({version < 300 ? "extent 299" : "extent 350", version, b.data,
                             [](const Vesko::SchedulingEvent& e) {
                                 const Extent& first = e.getFirstExtent();
                                 EXPECT_EQ(first.getStartAstroTime(),
                                           (Scheduling::AstroTime{AstroType::Sunrise, -900}));
                                 EXPECT_EQ(first.getEndType(), EventEndType::Auto);
                                 // The old daily interval is taken as read.
                                 EXPECT_EQ(e.getRule().getInterval(), 0);
                                 EXPECT_EQ(e.getRecurrenceEnd().getEndDate(), QDate(2022, 4, 1));
                                 EXPECT_EQ(e.getDataObjectId(), 21u);
                                 EXPECT_EQ(e.getDataObjectArray(), 47u);
                             }});
        }
        // 299 and 300: the duration as uint32, then int64; 364: the end as an until date.
        Bytes d299;
        date(d299, Start).u8(0);
        time(d299, QTime(7, 0)).u8(0).u32(90).tag(364).u8(1).u8(0x7F);
        date(d299, QDate(2022, 4, 1)).tag(9).u32(0).u32(2);
        cases.push_back({"duration 299", 299, d299.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getFirstExtent().getDuration(), 90);
                             EXPECT_EQ(e.getRecurrenceEnd().getEndDate(), QDate(2022, 4, 1));
                         }});
        Bytes d365;
        date(d365, Start).u8(0);
        // At 365 an end type byte stands between the rule and the exclusions; its value 2 means
        // forever and brings no further data.
        time(d365, QTime(7, 0)).u8(0).u64(90).tag(364).u8(3).u8(15).u8(2).tag(9).u32(0).u32(2);
        cases.push_back({"duration 365", 365, d365.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getFirstExtent().getDuration(), 90);
                             EXPECT_EQ(e.getRule(), RecurrenceRule::monthlyByDate(15));
                             EXPECT_EQ(e.getRecurrenceEnd().getType(), RecurrenceEndType::Forever);
                         }});
        // 367: a DateTime end as one QDateTime; 368: date and time apart, astronomical ends kept.
        Bytes e367;
        date(e367, Start).u8(0);
        time(e367, QTime(7, 0)).u8(1);
        date(e367, QDate(2022, 3, 2));
        // The QDateTime form has one more byte after the time, which date and time stored apart do
        // not have. Behind the Once rule, type 5 here, the id follows at once.
        time(e367, QTime(2, 0)).u8(1).tag(364).u8(5).u32(3);
        cases.push_back({"datetime 367", 367, e367.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getFirstExtent().getEndDate(), QDate(2022, 3, 2));
                             EXPECT_EQ(e.getFirstExtent().getEndTime(), QTime(2, 0));
                             EXPECT_EQ(e.getRule().getType(), RecurrenceType::Once);
                         }});
        Bytes e368;
        date(e368, Start).u8(0);
        time(e368, QTime(7, 0)).u8(2);
        date(e368, QDate(2022, 3, 2)).u8(0).u64(120).tag(364).u8(5).u32(3);
        cases.push_back({"astro end 368", 368, e368.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getFirstExtent().getEndAstroTime(),
                                       (Scheduling::AstroTime{AstroType::NauticalDawn, 120}));
                             EXPECT_EQ(e.getFirstExtent().getEndDate(), QDate(2022, 3, 2));
                         }});
        // 377 has no data object array; 378 has one.
        Bytes a378 = e368;
        a378.u32(48);
        cases.push_back({"array 378", 378, a378.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getDataObjectArray(), 48u);
                         }});
        // These are the bytes of the 368 case, which end with the id. Without an array number the
        // event gets 47, while 378 needs four more bytes.
        cases.push_back({"array 377", 377, e368.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getDataObjectArray(), 47u);
                         }});
    }
    // 583: the old rule form in tags 364; 584: tags 652.
    {
        // The day byte is stored before the week byte and becomes the low half of the payload:
        // 0x01 and 0x10 give 0x1001.
        Bytes b = current([](Bytes& b) { b.tag(364).u8(2).u8(0x01).u8(0x10).u8(2).tag(9).u32(0).u32(1).u32(48); });
        cases.push_back({"rule 583", 583, b.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getRule().getType(), RecurrenceType::MonthlyByDay);
                             EXPECT_EQ(e.getRule().getPayload(), 0x1001u);
                         }});
        Bytes c = current([](Bytes& b) { b.tag(652).u8(3).u8(0x01).u8(0x10).u8(2).tag(9).u32(0).u32(1).u32(48); });
        cases.push_back({"rule 584", 584, c.data, [](const Vesko::SchedulingEvent& e) {
                             EXPECT_EQ(e.getRule().getType(), RecurrenceType::MonthlyByDay);
                         }});
    }

    // A new event for each case keeps fields of one form from hiding a gap in the next, and each
    // stream is also cut at every length under its own version.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vesko::SchedulingEvent event;
        ASSERT_NO_THROW(TestBytes::loadFrom(event, c.bytes, c.version));
        c.check(event);
        expectEveryTruncationFails<Vesko::SchedulingEvent>(c.bytes, c.version);
    }
}

TEST(SchedulingEvent, DamagedStreams)
{
    Vesko::SchedulingEvent event;
    // Another tag where the first Extent belongs.
    Bytes wrongTag;
    wrongTag.tag(517);
    clockExtent(wrongTag);
    EXPECT_THROW(TestBytes::loadFrom(event, wrongTag.data, 791), std::exception);

    // An end type the writer does not know.
    Bytes badEnd;
    badEnd.tag(516);
    // The 3 behind the interval is the end type; the streams above use 1 for a count and 2 for
    // forever.
    clockExtent(badEnd).tag(8).u32(0).tag(652).u8(1).u16(1).u8(3).tag(9).u32(0).u32(1).u32(47);
    EXPECT_THROW(TestBytes::loadFrom(event, badEnd.data, 791), std::exception);

    // Counts beyond what the stream holds are refused before anything is made.
    Bytes manyChanges;
    manyChanges.tag(516);
    clockExtent(manyChanges).tag(8).u32(0x7FFFFFFF);
    EXPECT_THROW(TestBytes::loadFrom(event, manyChanges.data, 791), std::exception);
    Bytes manyRanges;
    manyRanges.tag(516);
    // The count promises 0x10000000 ranges, but the stream ends right behind it.
    clockExtent(manyRanges).tag(8).u32(0).tag(652).u8(1).u16(1).u8(2).tag(9).u32(0x10000000);
    EXPECT_THROW(TestBytes::loadFrom(event, manyRanges.data, 791), std::exception);

    // An invalid rule loads as stored and yields no occurrences.
    Bytes zero;
    zero.tag(516);
    // At 791 an interval of 0 is kept as stored, unlike at 600, where it is read as 1, so loading
    // alone does not prove a rule valid.
    clockExtent(zero).tag(8).u32(0).tag(652).u8(1).u16(0).u8(2).tag(9).u32(0).u32(1).u32(47);
    TestBytes::loadFrom(event, zero.data, 791);
    EXPECT_EQ(event.getRule().getInterval(), 0);
    EXPECT_FALSE(event.getRule().isValid());
}

} // namespace SchedulingEventTestFile
