// The ends of schedule events in older project files, read through the real
// open path and the end-date step. Files up to 367 could not keep a
// sun-relative end: the reader drops it and the end stays automatic, so the
// step, which dates undated sun-relative ends up to 367, finds none there and
// must not invent a date; a clock end with its date is left as stored. From
// 368 an undated sun-relative end is read and kept as it is.

#include "upgrade/schedule_upgrade.h"
#include "old_project_file.h"

#include "archive/binary_stream.h"
#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "project_file/project_session.h"

#include <QBuffer>

namespace EventEndOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;
using Scheduling::EventEndType;

TestBytes::Bytes& date(TestBytes::Bytes& b, const QDate& d)
{
    return b.u64(static_cast<std::uint64_t>(d.toJulianDay()));
}

TestBytes::Bytes& time(TestBytes::Bytes& b, const QTime& t)
{
    return b.u32(static_cast<std::uint32_t>(t.msecsSinceStartOfDay()));
}

const QDate Start(2021, 3, 10);

// A single event starting at 23:00 in the extent form of 300 to 385, ending
// at sunset (stored without a date), then the once rule and the event's data
// object.
QByteArray storedSunsetEnd(quint16 version)
{
    TestBytes::Bytes b;
    date(b, Start).u8(0);
    time(b, QTime(23, 0)).u8(2);
    if (version >= 368)
        date(b, QDate());
    b.u8(3).u64(0); // sunset, no offset
    return b.tag(364).u8(5).u32(7).data;
}

// The same event ending at 02:00 on the next day: up to 367 one date-time,
// from 368 the date and the time apart.
QByteArray storedClockEnd(quint16 version)
{
    TestBytes::Bytes b;
    date(b, Start).u8(0);
    time(b, QTime(23, 0)).u8(1);
    date(b, Start.addDays(1));
    time(b, QTime(2, 0));
    if (version <= 367)
        b.u8(1); // the date-time's time spec
    return b.tag(364).u8(5).u32(8).data;
}

QByteArray bytesOf(const Archive::ObjectBase& object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    object.save(out);
    return buffer.data();
}

class EventEndFile : public OldProjectFile
{
protected:
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/schedule.tarn"), version,
                        {{SunsetEvent, {Vesko::SchedulingEvent::_getClassTag(), storedSunsetEnd(version)}},
                         {ClockEvent, {Vesko::SchedulingEvent::_getClassTag(), storedClockEnd(version)}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [this](TarnelEditorProject& project, quint16 stored) {
            const auto db = project.getDatabaseId();
            for (const Archive::ObjectId id : {SunsetEvent, ClockEvent}) {
                const auto event = Archive::findObject<Vesko::SchedulingEvent>(id, db);
                if (!event)
                    return 1;
                loaded[id] = bytesOf(*event);
            }
            LegacyUpgrade::fixupEventEndDates(stored, db);
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
    }

    Scheduling::Extent extentOf(Archive::ObjectId id) const
    {
        const auto event = Archive::findObject<Vesko::SchedulingEvent>(id, db);
        EXPECT_TRUE(event) << id;
        return event ? event->getFirstExtent() : Scheduling::Extent();
    }

    QByteArray bytesNow(Archive::ObjectId id) const
    {
        return bytesOf(*Archive::findObject<Vesko::SchedulingEvent>(id, db));
    }

    static constexpr Archive::ObjectId SunsetEvent = 1;
    static constexpr Archive::ObjectId ClockEvent = 2;
    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
    std::map<Archive::ObjectId, QByteArray> loaded;
};

TEST_F(EventEndFile, AVersion367SunsetEndIsDroppedAndGetsNoDate)
{
    open(367);
    const Scheduling::Extent sunset = extentOf(SunsetEvent);
    EXPECT_EQ(sunset.getStartDate(), Start);
    EXPECT_EQ(sunset.getEndType(), EventEndType::Auto);
    EXPECT_FALSE(sunset.getEndDate().isValid());
    EXPECT_EQ(bytesNow(SunsetEvent), loaded[SunsetEvent]);
    // A dated clock end is left alone.
    const Scheduling::Extent clock = extentOf(ClockEvent);
    EXPECT_EQ(clock.getEndType(), EventEndType::DateTime);
    EXPECT_EQ(clock.getEndDate(), Start.addDays(1));
    EXPECT_EQ(clock.getEndTime(), QTime(2, 0));
    EXPECT_EQ(bytesNow(ClockEvent), loaded[ClockEvent]);
}

TEST_F(EventEndFile, AVersion368UndatedSunsetEndIsKeptAsStored)
{
    open(368);
    const Scheduling::Extent sunset = extentOf(SunsetEvent);
    EXPECT_EQ(sunset.getEndType(), EventEndType::Astronomical);
    EXPECT_EQ(sunset.getEndAstroTime(), (Scheduling::AstroTime{Scheduling::AstroType::Sunset, 0}));
    EXPECT_FALSE(sunset.getEndDate().isValid());
    EXPECT_EQ(bytesNow(SunsetEvent), loaded[SunsetEvent]);
    EXPECT_EQ(extentOf(ClockEvent).getEndDate(), Start.addDays(1));
    EXPECT_EQ(bytesNow(ClockEvent), loaded[ClockEvent]);
}

} // namespace EventEndOpenTestFile
