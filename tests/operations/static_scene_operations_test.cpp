/*
 * Runs the static scene operations on a test project: choosing a free name, creating in a folder,
 * deleting and restoring, and swapping a look. An undo record carries the state between calls:
 * creating and deleting fill it, and restoring works from it. Effects on timelines are collected
 * per timeline id in a separate map, which the tests inspect. Changes happen inside edit and are
 * read back through committed afterwards, so setup, action and check are separate steps.
 */
#include "operations/static_scene_operations.h"
#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include "model/core/custom_properties.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/core/trigger.h"
#include "model/core/trigger_condition.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/static_scene.h"

namespace StaticSceneOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class StaticSceneOperations : public ProjectTest
{
protected:
    // Adds the object directly and not through createStaticScene, so the setup does not depend on
    // an operation under test.
    static Archive::ObjectId addScene(const QString& name)
    {
        auto scene = std::make_shared<StaticScene>();
        scene->setUserName(name);
        return add(scene);
    }

    // The parameters hold the scene id as a signed number, so this helper and referencesTo both
    // cast it.
    static TimelineEl sceneElement(std::uint32_t sceneId)
    {
        TimelineEl element = makeElement(TimelineElScene, {fixtureKey(1)});
        element.parametersAs<SceneParameters>()->sceneId = static_cast<std::int32_t>(sceneId);
        return element;
    }

    // Every object of the project that names the scene.
    static std::vector<std::string> referencesTo(std::uint32_t sceneId)
    {
        // Collects a text for each hit, so that a failed comparison with the empty list prints
        // what still points to the scene.
        std::vector<std::string> found;
        auto triggers = Archive::ObjectIterator<Trigger>::begin();
        while (triggers.next()) {
            // Null for a trigger whose data is not a scene event, hence the pointer check before
            // the id.
            const auto* event = triggers->getData().as<TriggerEvents::SceneEvent>();
            if (event && event->sceneId == sceneId)
                found.push_back("trigger " + std::to_string(triggers.getObjectId()));
        }
        auto conditions = Archive::ObjectIterator<TriggerCondition>::begin();
        while (conditions.next()) {
            // The sceneId field can be read whatever the type of the condition, so the type is
            // checked too; the same number in another kind of condition is no reference.
            if (conditions->getData().getType() == CONDITION_SCENE_ONSTAGE
                && conditions->getData().sceneId == sceneId)
                found.push_back("condition " + std::to_string(conditions.getObjectId()));
        }
        auto actions = Archive::ObjectIterator<TriggerAction>::begin();
        while (actions.next()) {
            actions->getData().visit([&](const auto& record) {
                // The visitor is compiled for each record type. This test discards the body for
                // records without a sceneId member, where it would not compile, and picks up a new
                // record type that has one without a change here.
                if constexpr (requires { record.sceneId; }) {
                    if (record.sceneId == sceneId)
                        found.push_back("action " + std::to_string(actions.getObjectId()));
                }
            });
        }
        auto timelines = Archive::ObjectIterator<Timeline>::begin();
        while (timelines.next()) {
            timelines->forEachElement([&](std::uint32_t index) {
                const auto* scene = timelines->getElement(index).parametersAs<SceneParameters>();
                if (scene && scene->sceneId == static_cast<std::int32_t>(sceneId))
                    found.push_back("element of timeline " + std::to_string(timelines.getObjectId()));
            });
        }
        return found;
    }
};

TEST_F(StaticSceneOperations, UniqueNamesTakeTheNextSuffixAboveTheHighestInUse)
{
    struct Case
    {
        std::vector<QString> existing;
        QString asked;
        QString expected;
    };
    // A free name comes back as asked, even if "Lamp (7)" exists. A name in use loses its suffix
    // and gets the highest one found plus one, starting at 2: with "Lamp" and "Lamp (4)" present,
    // "Lamp" gives "Lamp (5)". A suffix after two spaces does not count, the one in "Big Lamp (9)"
    // does, and 4294967296, one more than 32 bits can hold, is passed over. An empty name stays
    // empty.
    const std::vector<Case> cases = {
        {{"Lamp"}, "Lamp", "Lamp (2)"},
        {{"Lamp", "Lamp (4)"}, "Lamp", "Lamp (5)"},
        {{"Lamp (2)"}, "Lamp (2)", "Lamp (3)"},
        {{"Lamp (7)"}, "Lamp", "Lamp"},
        {{"Lamp", "Lamp  (8)"}, "Lamp", "Lamp (2)"},
        {{"Lamp", "Big Lamp (9)"}, "Lamp", "Lamp (10)"},
        {{"Lamp", "Lamp (4294967296)"}, "Lamp", "Lamp (2)"},
        {{"Lamp"}, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<Archive::ObjectId> ids;
        edit([&] {
            for (const QString& name : c.existing)
                ids.push_back(addScene(name));
        });
        // The cases share this line, so a failure prints the name that was asked for.
        EXPECT_EQ(uniqueStaticSceneName(c.asked), c.expected) << c.asked.toStdString();
        // Each case must start without the scenes of the one before: a "Lamp" left behind would
        // change the next result.
        edit([&] {
            for (const Archive::ObjectId id : ids)
                Archive::removeObject(6, Archive::get(6, id));
        });
    }
}

TEST_F(StaticSceneOperations, CreatingAppendsToTheFolderAndCountsTheFeature)
{
    Archive::ObjectId folder = 0;
    Archive::ObjectId first = 0;
    edit([&] {
        folder = add(std::make_shared<ObjectFolder>());
        first = addScene("Existing");
        // The folder now has an entry at position 0, so the new scene must report position 1. In
        // an empty folder, inserting at the front would pass as well.
        Archive::editObject<ObjectFolder>(folder)->insertObject({0, 6, static_cast<Archive::ObjectId>(first)}, -1);
    });
    // The count is compared with its value before the call, so uses recorded earlier do not
    // matter.
    const std::uint32_t features = UsageTracker::getGuiFeatureUseCount(6);
    StaticSceneUndoData record;
    record.folderId = static_cast<std::int32_t>(folder);
    edit([&] { createStaticScene(QStringLiteral("Lamp"), record); });
    // Stops the test if no id was filled in, because the checks below look the scene up by it.
    ASSERT_NE(record.sceneId, -1);
    EXPECT_EQ(record.folderPosition, 1);
    EXPECT_EQ(committed<StaticScene>(record.sceneId)->getUserName(), "Lamp");
    EXPECT_NE(committed<StaticScene>(record.sceneId)->getUserNumber(), 0u);
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(record.sceneId), folder);
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(6), features + 1);
}

TEST_F(StaticSceneOperations, DeletingLetsGoOfEveryReferenceAndRestoringPutsThemBack)
{
    Archive::ObjectId scene = 0;
    Archive::ObjectId folder = 0;
    std::uint32_t timelineId = 0;
    edit([&] {
        addScene("Spare"); // id 0, so that the scene under test is not scene 0
        scene = addScene("Evening");
        folder = add(std::make_shared<ObjectFolder>());
        Archive::editObject<ObjectFolder>(folder)->insertObject({0, 6, static_cast<Archive::ObjectId>(scene)}, -1);
        auto trigger = std::make_shared<Trigger>();
        trigger->editData().setType(TRIGGER_SCENE_STARTED);
        trigger->editData().as<TriggerEvents::SceneEvent>()->sceneId = scene;
        add(trigger);
        auto condition = std::make_shared<TriggerCondition>();
        condition->editData().setType(CONDITION_SCENE_ONSTAGE);
        condition->editData().sceneId = scene;
        add(condition);
        // Two actions, so that a search stopping at the first hit would leave one behind.
        for (int i = 0; i < 2; ++i) {
            auto action = std::make_shared<TriggerAction>();
            action->editData().setType(ACTION_START_SCENE);
            action->editData().as<TriggerActions::StartSceneAction>()->sceneId = scene;
            add(action);
        }
        timelineId = add(makeTimeline());
    });
    edit([] { UsageTracker::activateProject(); });
    edit([&] {
        // Work from the setup goes into a throwaway, so the operations map further down holds what
        // deleting reports and nothing else.
        TimelineOperations ignored;
        addTimelineElement(*Archive::editObject<Timeline>(timelineId), sceneElement(scene), 0, 2000, 0, 0,
                           0xFFFFFFFFu, -1, QStringLiteral("Evening"), ignored);
        auto properties = Archive::ObjectPtr<CustomProperties>(Archive::getMod(0, 10));
        // Inside a lambda, a failing ASSERT leaves the lambda and not the test.
        ASSERT_TRUE(properties);
        properties->addProperty(6, QStringLiteral("Zone"));
        properties->setPropertyValue(6, scene, QStringLiteral("Zone"), QStringLiteral("North"));
    });
    // Both snapshots come after the whole setup, with the timeline element and the custom property
    // in place. Restoring has to lead back to exactly this state.
    const auto objectsBefore = savedObjects();
    const TrackerState trackerBefore = trackerState();

    // The constructor finds the folder by itself, so the record must be built while the scene
    // still lies in it. Deleting fills in the rest.
    StaticSceneUndoData record(static_cast<std::int32_t>(scene));
    EXPECT_EQ(record.folderId, static_cast<std::int32_t>(folder));
    TimelineBuilder::Operations operations;
    edit([&] {
        auto properties = Archive::ObjectPtr<CustomProperties>(Archive::getMod(0, 10));
        deleteStaticScene(record, properties.get(), operations);
    });
    EXPECT_FALSE(committed<StaticScene>(scene));
    EXPECT_EQ(referencesTo(scene), std::vector<std::string>());
    EXPECT_TRUE(committed<ObjectFolder>(folder)->getObjects().empty());
    EXPECT_EQ(record.folderPosition, 0);
    EXPECT_EQ(record.triggers.size(), 1u);
    EXPECT_EQ(record.conditions.size(), 1u);
    EXPECT_EQ(record.actions.size(), 2u);
    EXPECT_EQ(record.customProperties.at(QStringLiteral("Zone")), "North");
    EXPECT_TRUE(operations.count(timelineId));

    // A transaction of its own: the scene is already gone from the project, so what comes back has
    // to come from the record.
    edit([&] {
        auto properties = Archive::ObjectPtr<CustomProperties>(Archive::getMod(0, 10));
        restoreStaticScene(record, properties.get(), operations);
    });
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    // As many as the start-scene actions set up above. Restoring must register them with the
    // tracker again, not just write their scene id.
    EXPECT_EQ(UsageTracker::getUsers(6, scene, 18).size(), 2u);
}

TEST_F(StaticSceneOperations, ALookSwapOfTheSameElementsAddsNoTimelineWork)
{
    Archive::ObjectId scene = 0;
    std::uint32_t timelineId = 0;
    edit([&] {
        addScene("Spare");
        auto lit = std::make_shared<StaticScene>();
        Lkel value;
        value.setElementId(4);
        lit->getLook().addElement(value);
        scene = add(lit);
        timelineId = add(makeTimeline());
    });
    edit([&] {
        TimelineOperations ignored;
        addTimelineElement(*Archive::editObject<Timeline>(timelineId), sceneElement(scene), 0, 2000, 0, 0,
                           0xFFFFFFFFu, -1, QString(), ignored);
    });
    Look sameElements = committed<StaticScene>(scene)->getLook();
    // Changes a field outside the element list. The swap has to store it, yet the timeline needs
    // no work for it.
    sameElements.fadeTime = 50;
    std::pair<std::uint32_t, Look> record{static_cast<std::uint32_t>(scene), sameElements};
    TimelineBuilder::Operations operations;
    edit([&] { swapStaticSceneLook(record, operations); });
    EXPECT_TRUE(operations.empty());
    EXPECT_EQ(committed<StaticScene>(scene)->getLook().fadeTime, 50);

    Lkel other;
    other.setElementId(9);
    // After the first swap the record holds the scene's former look, with element 4 alone. Adding
    // element 9 makes the two element lists differ, and that difference is what brings the
    // timeline into the operations.
    record.second.addElement(other);
    edit([&] { swapStaticSceneLook(record, operations); });
    TimelineOperations expected;
    // The scene element was added with 0 and 2000, and a time key is expected at both ends.
    addTimeKey(expected, 0, false);
    addTimeKey(expected, 2000, false);
    EXPECT_EQ(operations, (TimelineBuilder::Operations{{timelineId, expected}}));
}

} // namespace StaticSceneOperationsTestFile
