// Scheduled events in the project's schedule array, through real database
// files, and in the text stream form.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "model/core/scheduling_event.h"

#include "support/temp_dir.h"
#include "text_form.h"

#include <gtest/gtest.h>

namespace SchedulingEventDatabaseTestFile {

// Builds the same event on each call apart from the scene, so a test can save one and later
// compare what it loaded with a fresh build.
std::shared_ptr<Vesko::SchedulingEvent> weeklyEvent(std::uint32_t scene)
{
    auto event = std::make_shared<Vesko::SchedulingEvent>();
    Scheduling::Extent first;
    first.setStartDate(QDate(2022, 3, 1));
    first.setStartAstroTime({Scheduling::AstroType::Sunset, 300});
    // The extent ends at 01:00, past midnight, so its end date is the day after its start.
    first.setEndDate(QDate(2022, 3, 2));
    first.setEndTime(QTime(1, 0));
    event->setFirstExtent(first);
    event->setRule(Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Tuesday)));
    event->getRecurrenceEnd().setCount(20);
    event->setRecurAnnually(true);
    // 1 March 2022 is a Tuesday, so the changed date (the 8th) and both excluded dates (the 15th
    // and 22nd) are days the weekly rule really produces.
    event->changeFor(QDate(2022, 3, 8)).setDuration(600);
    event->addExclusion({QDate(2022, 3, 15), QDate(2022, 3, 22)});
    event->setDataObjectId(scene);
    event->setDataObjectArray(48);
    return event;
}

Archive::DatabaseId newProjectDatabase()
{
    return Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions());
}


TEST(SchedulingEventDatabase, EventsLiveInTheScheduleArray)
{
    TestSupport::TempDir dir;
    const QString folder = dir.file("project");
    // Declared outside the block because the ids handed out by the first database are the keys for
    // reading from the second.
    std::vector<Archive::ObjectId> ids;
    {
        const Archive::DatabaseId db = newProjectDatabase();
        Archive::OpenInitialiser create;
        create.path = folder;
        create.version = Tarnel::archiveVersion;
        create.openExisting = 0;
        create.headerData = QByteArray("header");
        Archive::openDatabase(create, db);
        Archive::EditContext edit(db);
        for (std::uint32_t scene : {4u, 9u}) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            // The id goes in as INVALID_OBJECT and is pushed after the call, so the test relies on
            // addObject writing the new id back.
            Archive::addObject(Vesko::SchedulingEvent::_getArrayId(), id, Archive::PointerBase(weeklyEvent(scene)), db);
            ids.push_back(id);
        }
        edit.commit();
        Archive::updateDatabase(db, Archive::UpdateForce);
        Archive::cleanupDatabase(db);
    }

    const Archive::DatabaseId db = newProjectDatabase();
    Archive::OpenInitialiser open;
    open.path = folder;
    open.version = Tarnel::archiveVersion;
    Archive::openDatabase(open, db);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Writing used _getArrayId(), while reading uses the literal 52, so the lookup also pins
        // the array's number.
        Archive::ConstObjectPtr<Vesko::SchedulingEvent> loaded(Archive::get(52, ids[i], db));
        ASSERT_TRUE(loaded) << ids[i];
        const auto expected = weeklyEvent(i == 0 ? 4 : 9);
        // The fresh copy was never added to a database, so only the event parts are compared here;
        // the object id is checked against the saved one below.
        EXPECT_EQ(static_cast<const Scheduling::Event&>(*loaded), static_cast<const Scheduling::Event&>(*expected));
        EXPECT_EQ(loaded->getDataObjectArray(), 48u);
        EXPECT_EQ(loaded->getObjectId(), ids[i]);
    }
    Archive::cleanupDatabase(db);
}

TEST(SchedulingEventDatabase, TextFormRoundTrips)
{
    const auto event = weeklyEvent(3);
    Vesko::SchedulingEvent loaded;
    TestBytes::textRoundTrip(*event, loaded);
    EXPECT_EQ(loaded, *event);
    TestBytes::expectRoundTrips(*event);

    // With nothing but the data object id set, this covers the text form of an event whose other
    // fields keep their defaults.
    Scheduling::Event once;
    once.setDataObjectId(8);
    Scheduling::Event onceLoaded;
    TestBytes::textRoundTrip(once, onceLoaded);
    EXPECT_EQ(onceLoaded, once);
}

} // namespace SchedulingEventDatabaseTestFile
