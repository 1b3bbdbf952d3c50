/*
 * Gives each test a fresh project on disk and lets it drive triggers by hand. SetUp opens the
 * database, stores the starting objects in one edit, then hooks up the log callback, the script
 * runner and the trigger manager; the engine stays null until startEngine is called. Tests add
 * triggers, conditions and actions through helpers that each commit their own edit, step the
 * engine, and judge the outcome by playback state and by the lines that captureLog appended to the
 * fixture's log. TearDown leaves the database until last.
 */
#pragma once

// The trigger tests' project: a real database with a trigger directory, two
// timelines with cue lists and a static scene, a real engine stepped by hand,
// a real script runner and the log bus captured.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "model/core/triggers.h"
#include "model/programming/cuelist.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "playback_test_support.h"
#include "script/lua_controller.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TriggerTest {

class ProjectModelTypes : public ::testing::Environment
{
public:
    void SetUp() override { Tarnel::registerProjectModelTypes(); }
};

// Being inline, this pointer is one object however many test files include the header, so the
// model types are registered a single time per test program. Googletest takes ownership of the
// environment and runs its SetUp before the first test.
[[maybe_unused]] inline ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProjectModelTypes);

struct LogLine
{
    std::uint32_t code;
    std::string text;
};

inline constexpr std::uint32_t code(LogLevel level)
{
    return Logging::engineLogCode(LogCategory::Trigger, level);
}

inline void captureLog(std::uint32_t code, std::int64_t, const char* text, void* user)
{
    std::string line(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    // The user pointer is the fixture's own log vector, handed over when the callback was
    // installed, so the vector must outlive the installation.
    auto* lines = static_cast<std::vector<LogLine>*>(user);
    lines->push_back({code, line});
}

inline ScriptApi::Variant integer(std::int32_t value, std::int32_t range = -1)
{
    ScriptApi::Variant v;
    v.setInt(value, range);
    return v;
}

inline ScriptApi::Variant real(double value)
{
    ScriptApi::Variant v;
    // The variant takes reals as 16.16 fixed point: 2.5 becomes 163840 and -0.5 becomes -32768. A
    // value of 32768 or more would not fit in the 32-bit integer.
    v.setReal(static_cast<std::int32_t>(value * 65536));
    return v;
}

inline ScriptApi::Variant text(const char* value)
{
    ScriptApi::Variant v;
    v.setString(value);
    return v;
}

inline std::string stringOf(const ScriptApi::Variant& v)
{
    const char* s = nullptr;
    return v.toString(s) && s ? std::string(s) : std::string("<none>");
}

// A project database with the program's array table, a trigger directory,
// two timelines with their cuelists (7 "50% %s %n" number 3, 8 number 4)
// and a static scene; a real engine stepped by hand and a real script
// runner. The log bus is captured.
class TriggerProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        open.path = folder.file("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
        {
            Archive::EditContext edit;
            // The directory can share id 7 with the first timeline because ids count per array and
            // it sits in array 0. addTrigger looks it up by this same pair.
            Archive::ObjectId directoryId = 7;
            Archive::addObject(0, directoryId, Archive::PointerBase(std::make_shared<TriggerDirectory>()));
            // The percent signs in the name check that log text is escaped: the timeline action
            // tests expect it back as "50%% %%s %%n". The last argument puts the timeline in group
            // 2, an object that a derived fixture has to supply.
            addTimeline(7, 3, "50% %s %n", 2);
            addTimeline(8, 4, "", Timeline::NoId);
            auto scene = std::make_shared<StaticScene>();
            scene->setUserNumber(21);
            Archive::ObjectId sceneId = 9;
            Archive::addObject(StaticScene::_getArrayId(), sceneId, Archive::PointerBase(scene));
            edit.commit();
        }
        Logging::installLogCallback(&captureLog, &log);
        runner.activate();
        triggers.setScriptRunner(&runner);
    }
    void TearDown() override
    {
        // The callback goes first so that nothing logged while shutting down reaches the log
        // vector. The database is cleaned up last because the parts taken down before it were
        // working on it.
        Logging::removeLogCallback(&captureLog, &log);
        runner.deactivate();
        if (engine) {
            engine->unload();
            engine.reset();
        }
        if (ioModules)
            IoM::shutdown();
        Archive::cleanupDatabase(db);
    }

    // Stores the timeline and its cuelist under the same id, each in its own array. It opens no
    // edit, so the caller must hold one and commit it.
    void addTimeline(Archive::ObjectId id, std::uint32_t number, const char* name, std::uint32_t group)
    {
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(number, QString::fromUtf8(name));
        timeline->playbackValue = group;
        TimelineOperations ops;
        timeline->setLength(200000);
        // The flag lies at 1.5 s. Its id 4 is what setFlagName uses, while 12 is the number by
        // which a captured variable finds it.
        timeline->addFlag(1500, 4, ops, 12);
        timeline->setFlagName(4, QStringLiteral("Go"));
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline));
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->insertCueAt(1, 100000);
        Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist));
    }

    // A trigger of the type; the setup edits it before it is stored. The
    // directory numbers it by `position` unless that is NaN.
    void addTrigger(Archive::ObjectId id, std::uint32_t number, TriggerType type,
                    const std::function<void(Trigger&)>& setup = {},
                    double position = std::numeric_limits<double>::quiet_NaN())
    {
        Archive::EditContext edit;
        auto trigger = std::make_shared<Trigger>();
        trigger->setUserNumber(number);
        // Not exclusive unless a test says so.
        trigger->stopAfterFire = false;
        // The type comes first because as<> gives null unless the record matches the current type;
        // set later, the defaults below and the test's setup would have no record to edit.
        trigger->editData().setType(type);
        if (auto* record = trigger->editData().as<TriggerEvents::TimelineEvent>()) {
            record->timelineId = 0xFFFFFFFFu;
            record->flagId = 0xFFFFFFFFu;
            record->playbackGroupId = 0xFFFFFFFFu;
        }
        if (auto* record = trigger->editData().as<TriggerEvents::SceneEvent>())
            record->playbackGroupId = 0xFFFFFFFFu;
        if (setup)
            setup(*trigger);
        Archive::addObject(Trigger::_getArrayId(), id, Archive::PointerBase(trigger));
        // NaN is the one value that differs from itself, so the default argument skips the
        // directory and the trigger is stored without a position in it.
        if (position == position) {
            auto directory = Archive::ObjectPtr<TriggerDirectory>(Archive::getMod(0, 7));
            directory->assignNumber(position, id);
        }
        edit.commit();
    }

    void addCondition(Archive::ObjectId id, TriggerConditionType type,
                      const std::function<void(TriggerCondition&)>& setup = {})
    {
        Archive::EditContext edit;
        auto condition = std::make_shared<TriggerCondition>();
        condition->editData().setType(type);
        if (setup)
            setup(*condition);
        Archive::addObject(TriggerCondition::_getArrayId(), id, Archive::PointerBase(condition));
        edit.commit();
    }

    // Unlike in addCondition, the setup gets the action's data rather than the whole object. An
    // empty setup is skipped, which leaves the record as setType made it.
    void addAction(Archive::ObjectId id, TriggerActionType type, const std::function<void(TriggerActionData&)>& setup = {})
    {
        Archive::EditContext edit;
        auto action = std::make_shared<TriggerAction>();
        action->editData().setType(type);
        if (setup)
            setup(action->editData());
        Archive::addObject(TriggerAction::_getArrayId(), id, Archive::PointerBase(action));
        edit.commit();
    }

    void startEngine()
    {
        // The clock and the trigger manager are passed by address; both are declared before the
        // engine, so they are destroyed after it.
        engine = std::make_unique<PlaybackEngine>(PlaybackEngine::Context{&clock, nullptr, &triggers, {}, {}});
        // Every tick refreshes the IO-module runtime, as the program's
        // activation starts it with the engine's trigger manager.
        IoM::initialise({folder.file("io_modules"), {}, {}, &engine->getTriggerManager()});
        // The runtime reads the project as its thread starts: let it finish
        // before the test edits or closes the database.
        IoM::heartbeat();
        ioModules = true;
        engine->activateProject(-1, folder.path(), false);
        engine->setPaused(false);
    }

    Archive::ConstObjectPtr<Trigger> trigger(Archive::ObjectId id) const
    {
        return Archive::findObject<Trigger>(id);
    }

    // The whole line and the exact level must match, so the same text at another level does not
    // count.
    bool logged(LogLevel level, const std::string& line) const
    {
        for (const LogLine& entry : log)
            if (entry.code == code(level) && entry.text == line)
                return true;
        return false;
    }
    bool logged(LogCategory category, LogLevel level, const std::string& line) const
    {
        for (const LogLine& entry : log)
            if (entry.code == Logging::engineLogCode(category, level) && entry.text == line)
                return true;
        return false;
    }
    std::size_t count(const std::string& line) const
    {
        std::size_t n = 0;
        for (const LogLine& entry : log)
            n += entry.text == line ? 1 : 0;
        return n;
    }
    // Gives the texts in order of arrival, whatever their category or level; comparing the result
    // whole also catches lines that should not have been logged.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> texts;
        for (const LogLine& entry : log)
            texts.push_back(entry.text);
        return texts;
    }

    TestSupport::TempDir folder;
    Archive::DatabaseId db = Archive::NO_ID;
    SteppedClock clock;
    std::vector<LogLine> log;
    LuaController runner;
    TriggerManager triggers;
    std::unique_ptr<PlaybackEngine> engine;
    bool ioModules = false;
};

} // namespace TriggerTest
