/*
 * Sets up a project for the description tests and gives them short helpers to add objects to it.
 * DescriptionObjects works on whichever database is current and remembers the ids of the named
 * objects. DescriptionProject creates the project, makes its database current and then fills it,
 * in that order. Tests add triggers, conditions or actions by id, and use expand to turn the
 * tokens of an expected text into the current names.
 */
#pragma once

// A real project with the objects the trigger, condition and action texts
// name (a timeline with a flag, a static scene, a playback group, a DALI
// interface, a controller, a trigger script and a trigger), and the helpers
// that add one trigger, condition or action through the model.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/rd_key.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_script.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"
#include "project_file/test_project.h"
#include "text_utils/serial_data_patterns.h"
#include "text_utils/text_utils.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace DescriptionTest {

// Marks a variable field as unset, so that the fixed bus or address is used. Variable numbers are
// shown one higher than stored, so 0xFFFE is the highest that can be named.
constexpr std::uint16_t NoVar = 0xFFFF;

// The names of the named objects, by token.
struct Names
{
    QString timeline;
    QString scene;
    QString group;
    QString dali;
    QString controller;
    QString script;
    QString trigger;
};

inline Names plainNames()
{
    return {QStringLiteral("Intro"), QStringLiteral("Lobby look"), QStringLiteral("Stage"),
            QStringLiteral("Hall DALI"), QStringLiteral("Rack A"), QStringLiteral("Check doors"),
            QStringLiteral("Doors")};
}

// Names a second substitution would change: each holds placeholders.
inline Names placeholderNames()
{
    // If names were filled in one at a time, a timeline called "T%1%2" would have its own %1
    // replaced by the next value, such as the controller text. The descriptions must show it
    // unchanged.
    return {QStringLiteral("T%1%2"), QStringLiteral("S %1 %3"), QStringLiteral("G%2%1"), QStringLiteral("D%1"),
            QStringLiteral("C%1 %4"), QStringLiteral("%1 script %2"), QStringLiteral("%2%1 trigger")};
}

// Turns UTF-8 text into the serial pattern that a button condition stores, as in pattern("Go").
inline SerialString pattern(const char* text, int format = 0)
{
    SerialString result;
    textToSerialString(QString::fromUtf8(text), format, result, false);
    return result;
}

// The objects and helpers over the current database.
struct DescriptionObjects
{
    // Runs the work inside one edit context and commits afterwards. If the work throws, commit is
    // not reached.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // Call this inside edit, as it opens no context of its own. The array is chosen by the
    // object's type.
    template <class T>
    static std::uint32_t add(std::shared_ptr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    // Makes an object that is not yet in the archive. Objects share the number 7 by default, so
    // the tests tell them apart by name and archive id.
    template <class T>
    static std::shared_ptr<T> named(const QString& name, std::uint32_t number = 7)
    {
        auto object = std::make_shared<T>();
        UserObjectId id(number, QString());
        id.userName = name;
        // Timeline takes its id through a public field and the other types through a setter. With
        // if constexpr only the matching branch is compiled for each type.
        if constexpr (std::is_same_v<T, Timeline>)
            object->userObjectId = id;
        else
            object->setUserId(id);
        return object;
    }

    void makeObjects(const Names& names)
    {
        // All objects go in under a single edit. The timeline gets its length and flag before it
        // is added.
        edit([&] {
            auto timeline = named<Timeline>(names.timeline);
            timeline->setLength(600000);
            TimelineOperations ops;
            flagId = timeline->addFlag(83450, Timeline::NoId, ops);
            timeline->setFlagName(flagId, QStringLiteral("Drop"));
            timelineId = add(timeline);
            sceneId = add(named<StaticScene>(names.scene));
            groupId = add(named<PlaybackGroup>(names.group));
            daliId = add(named<DaliInterface>(names.dali));
            controllerId = add(named<Controller>(names.controller));
            scriptId = add(named<TriggerScript>(names.script));
            namedTriggerId = add(named<Trigger>(names.trigger));
        });
    }

    // Gives every named object the names.
    void rename(const Names& names)
    {
        edit([&] {
            Archive::editObject<Timeline>(timelineId)->userObjectId.userName = names.timeline;
            Archive::editObject<StaticScene>(sceneId)->setUserName(names.scene);
            Archive::editObject<PlaybackGroup>(groupId)->setUserName(names.group);
            Archive::editObject<DaliInterface>(daliId)->setUserName(names.dali);
            Archive::editObject<Controller>(controllerId)->setUserName(names.controller);
            Archive::editObject<TriggerScript>(scriptId)->setUserName(names.script);
            Archive::editObject<Trigger>(namedTriggerId)->setUserName(names.trigger);
        });
    }

    // A controller may be an object's id cast to a signed number or a special negative value such
    // as -4, the network primary.
    std::uint32_t addTrigger(TriggerType type, std::int32_t controller, const std::function<void(TriggerData&)>& setUp)
    {
        auto trigger = std::make_shared<Trigger>();
        trigger->editData().setType(type);
        trigger->editData().sourceController = controller;
        // Runs after the type and controller are set, so the callback can override both. An empty
        // function is allowed and skipped.
        if (setUp)
            setUp(trigger->editData());
        std::uint32_t id = 0;
        edit([&] { id = add(trigger); });
        return id;
    }

    // The trigger id is stored without a check, which lets a test make a condition whose owner
    // does not exist.
    std::uint32_t addCondition(TriggerConditionType type, std::uint32_t triggerId, bool negated,
                               const std::function<void(TriggerConditionData&)>& setUp)
    {
        auto condition = std::make_shared<TriggerCondition>();
        condition->editData().setType(type);
        condition->triggerId = triggerId;
        condition->negated = negated;
        if (setUp)
            setUp(condition->editData());
        std::uint32_t id = 0;
        edit([&] { id = add(condition); });
        return id;
    }

    // Works like addTrigger, but the controller is the action's target instead of its source.
    std::uint32_t addAction(TriggerActionType type, std::int32_t controller,
                            const std::function<void(TriggerActionData&)>& setUp)
    {
        auto action = std::make_shared<TriggerAction>();
        action->editData().setType(type);
        action->editData().targetController = controller;
        if (setUp)
            setUp(action->editData());
        std::uint32_t id = 0;
        edit([&] { id = add(action); });
        return id;
    }

    // The text with the tokens {T}, {S}, {G}, {D}, {C}, {TS}, {TR} and {RD}
    // (remote device 101 number 3) replaced by the names.
    static QString expand(QString text, const Names& names)
    {
        // The order of tokens is free, because the closing brace keeps {T} from matching inside
        // {TS}. Names must not contain a token themselves, since later replacements also run over
        // names already put in.
        text.replace(QStringLiteral("{TS}"), names.script);
        text.replace(QStringLiteral("{TR}"), names.trigger);
        text.replace(QStringLiteral("{RD}"), TextUtils::remoteDeviceKeyText(RDKey(101, 3), 0, false, false));
        // {ST} stands for remote device 111 number 2 and, like {RD}, does not depend on the names.
        text.replace(QStringLiteral("{ST}"), TextUtils::remoteDeviceKeyText(RDKey(111, 2), 0, false, false));
        text.replace(QStringLiteral("{T}"), names.timeline);
        text.replace(QStringLiteral("{S}"), names.scene);
        text.replace(QStringLiteral("{G}"), names.group);
        text.replace(QStringLiteral("{D}"), names.dali);
        text.replace(QStringLiteral("{C}"), names.controller);
        return text;
    }

    // The ids below are filled by makeObjects and stay the same through rename.
    std::uint32_t timelineId = 0;
    std::uint32_t flagId = 0;
    std::uint32_t sceneId = 0;
    std::uint32_t groupId = 0;
    std::uint32_t daliId = 0;
    std::uint32_t controllerId = 0;
    std::uint32_t scriptId = 0;
    std::uint32_t namedTriggerId = 0;
};

// A real project of its own, current while the test runs.
class DescriptionProject : public ::testing::Test, public virtual DescriptionObjects
{
protected:
    void SetUp() override
    {
        QString error;
        // A failed ASSERT leaves this function at once, so no database is made current and no
        // objects are added.
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        // Must come before the first edit, because the helpers name no database and work on the
        // current one.
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([] { UsageTracker::activateProject(); });
        makeObjects(plainNames());
    }

    // Belongs to the fixture, and since GoogleTest builds a new fixture for each test, changes
    // such as rename do not reach the next one.
    ProjectFileTest::TestProject project;
};

} // namespace DescriptionTest
