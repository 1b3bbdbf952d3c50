// A trigger's script reading the world through the real engine: a fixture by
// its number, the open project and the sun at the project's place.

#include "model/core/project_arrays.h"
#include "trigger_project.h"

#include "model/core/project_properties.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace ScriptInterfaceEngineTestFile {

using namespace TriggerTest;

// The script reports its readings as arguments of enqueue_trigger, so the test checks the queued
// event's variables rather than a return value. The project is committed first, then the engine
// starts, the script is compiled and the trigger is run by hand.
TEST_F(TriggerProject, AScriptReadsAFixtureTheProjectAndTheSunThroughTheEngine)
{
    {
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().name = QStringLiteral("Wash");
        Archive::ObjectId modelId = 4;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(31, QStringLiteral("Door")));
        // The model is referenced by its object id 4, while the script looks the fixture up by its
        // user number 31, not by its object id 6.
        fixture->setModelId(modelId);
        Archive::ObjectId fixtureId = 6;
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
        // The properties object may not exist yet. In that case it is added and then fetched
        // again, so the edits below go to the object held by the archive.
        if (!properties) {
            Archive::ObjectId id = ProjectProperties::SingletonId;
            Archive::addObject(ProjectProperties::_getArrayId(), id,
                Archive::PointerBase(std::make_shared<ProjectProperties>()));
            properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
        }
        ProjectProfile profile;
        profile.name = QStringLiteral("Plaza");
        properties->setProjectProfile(profile);
        LocationData london;
        // 51 degrees 30 minutes and 0 degrees 7 minutes. The sunrise expected below belongs to
        // this place.
        london.latitude = GeoCoord {0, 51, 30, 0};
        london.longitude = GeoCoord {1, 0, 7, 0};
        properties->setLocationData(london);
        edit.commit();
    }
    startEngine();
    // The six values after the trigger number 7 arrive as variables 0 to 5 in this order. The
    // lookup of fixture 32 must yield nil without stopping the script.
    const QString text = QStringLiteral(
        "local f = get_fixture(31) local s = time.get_sunrise(DateTime.new(2024, 6, 21))"
        " enqueue_trigger(7, f.name, f.type, f.protocol, get_current_project().name, s.utc_timestamp,"
        " get_fixture(32) == nil)");
    addAction(1, ACTION_RUN_SCRIPT, [&text](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RunScriptAction>();
        record->scriptId = 0xFFFFFFFFu;
        record->text = text;
    });
    // The array, the id 1 and the text match the action added above.
    runner.compileScript(ProjectArrays::Action, 1, text);
    // Trigger 1 runs the script. Trigger 2 carries the number 7 that the script enqueues.
    addTrigger(1, 5, TRIGGER_SOFT, [](Trigger& t) { t.insertActionId(1, -1); });
    addTrigger(2, 7, TRIGGER_SOFT);
    triggers.activate();

    TriggerEvent event;
    event.type = TRIGGER_SOFT;
    event.flags = TriggerEvent::Directed | TriggerEvent::Propagate;
    event.id = 1;
    event.time = engine->getEngineTime();
    triggers.runActions(*trigger(1), event, false);

    std::vector<TriggerEvent> queued;
    // Other events may be in the queue too, so only directed ones are collected. They are moved
    // out, and the queue is not read again.
    for (TriggerEvent& queuedEvent : triggers.getQueuedEvents())
        if (queuedEvent.isDirected())
            queued.push_back(std::move(queuedEvent));
    // Both size checks are assertions because the lines below index into the vectors.
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_EQ(queued[0].variables.size(), 6u);
    EXPECT_EQ(stringOf(queued[0].variables[0]), "Door");
    EXPECT_EQ(stringOf(queued[0].variables[1]), "Wash");
    EXPECT_EQ(stringOf(queued[0].variables[2]), "1");
    EXPECT_EQ(stringOf(queued[0].variables[3]), "Plaza");
    // London's sunrise on the solstice of 2024: 03:43 UTC.
    std::tm solstice {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 5 mean June 2024.
    solstice.tm_year = 124;
    solstice.tm_mon = 5;
    solstice.tm_mday = 21;
    solstice.tm_hour = 3;
    solstice.tm_min = 43;
    // timegm reads the fields as UTC. mktime would shift the result by the time zone of the
    // machine.
    const long expected = static_cast<long>(timegm(&solstice));
    // Five minutes either way are accepted, so 03:38 to 03:48 passes.
    EXPECT_LE(std::labs(std::stol(stringOf(queued[0].variables[4])) - expected), 5 * 60);
    EXPECT_EQ(stringOf(queued[0].variables[5]), "1");
    EXPECT_TRUE(logged(LogCategory::ControllerApi, LogLevel::Normal, "Script API: Invalid fixture number [32]"));
}

} // namespace ScriptInterfaceEngineTestFile
