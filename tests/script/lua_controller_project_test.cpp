#include "archive/access.h"

#include "archive/change_signals.h"
#include "archive/project_database.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "model/core/trigger_action_records.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_condition_data.h"
#include "model/core/trigger_event.h"
#include "model/core/trigger_script.h"
#include "script/lua_controller.h"
#include "script/script_clock.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace LuaControllerProjectTestFile {

std::shared_ptr<TriggerScript> script(std::uint32_t number, const QString& name, const QString& source)
{
    auto object = std::make_shared<TriggerScript>();
    object->setUserId(UserObjectId(number, name));
    object->setSource(source);
    return object;
}

std::shared_ptr<TriggerCondition> condition(TriggerConditionType type, const QString& text, std::uint32_t trigger = 10)
{
    auto object = std::make_shared<TriggerCondition>();
    object->editData().setType(type);
    object->editData().text = text;
    object->triggerId = trigger;
    return object;
}

std::shared_ptr<TriggerAction> action(TriggerActionType type, const QString& text, std::uint32_t trigger = 10)
{
    auto object = std::make_shared<TriggerAction>();
    object->editData().setType(type);
    if (auto* record = object->editData().as<TriggerActions::RunScriptAction>())
        record->text = text;
    object->triggerId = trigger;
    return object;
}

Archive::ArrayChangeSet changes(
    std::initializer_list<std::tuple<Archive::ObjectId, Archive::PointerBase, Archive::PointerBase>> entries)
{
    Archive::ArrayChangeSet set;
    for (const auto& [id, after, before] : entries)
        set.insert({id, after, before});
    return set;
}

class LuaControllerProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        auto trigger = std::make_shared<Trigger>();
        trigger->setUserId(UserObjectId(7, "Lobby"));
        add<Trigger>(10, trigger);
    }
    void TearDown() override
    {
        runner.deactivate();
        Archive::cleanupDatabase(db);
    }

    template <class T>
    static void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::EditContext context;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object));
        context.commit();
    }

    bool run(std::uint32_t arrayId, std::uint32_t objectId, const char* prefix = "ACTION Run Script")
    {
        return runner.runQuickScript(arrayId, objectId, nullptr, 7, prefix);
    }

    Archive::DatabaseId db = 0;
    LogCapture log;
    LuaController runner;
};

TEST_F(LuaControllerProjectTest, ActivationCompilesEveryScriptOfTheProject)
{
    add<TriggerScript>(1, script(3, "Lobby 50%", "return true"));
    add<TriggerScript>(2, script(4, "", "if then"));
    add<TriggerCondition>(20, condition(CONDITION_SCRIPT, "return 1 =="));
    add<TriggerCondition>(21, condition(CONDITION_SCRIPT, "return true"));
    add<TriggerCondition>(22, condition(static_cast<TriggerConditionType>(0), "return true"));
    add<TriggerAction>(30, action(ACTION_RUN_SCRIPT, ""));
    add<TriggerAction>(31, action(ACTION_RUN_SCRIPT, "x = (", 99));
    runner.activate(db);

    const std::string failed = log.startingWith(LogCategory::ControllerApi, LogLevel::Normal, "SCRIPT: Failed to compile script 4 [");
    EXPECT_EQ(failed.rfind("SCRIPT: Failed to compile script 4 [Syntax Error: [Trigger Script 4]:1:", 0), 0u) << failed;
    EXPECT_NE(log.startingWith(LogCategory::ControllerApi, LogLevel::Normal,
                  "SCRIPT: Failed to compile condition Quick Script for trigger 7 [Syntax Error: [Quick Script]:1:"),
        "");
    // An action of a trigger that does not exist names trigger -1.
    EXPECT_NE(log.startingWith(LogCategory::ControllerApi, LogLevel::Normal,
                  "SCRIPT: Failed to compile action Quick Script for trigger -1 [Syntax Error: [Quick Script]:1:"),
        "");

    EXPECT_TRUE(run(ProjectArrays::TriggerScript, 1));
    EXPECT_NE(log.startingWith(LogCategory::Trigger, LogLevel::Extended,
                  "ACTION Run Script: Lobby 50%% executed successfully in "),
        "");
    EXPECT_FALSE(run(ProjectArrays::TriggerScript, 2));
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Normal, "ACTION Run Script: Script contains no code"));
    EXPECT_TRUE(run(ProjectArrays::Condition, 21, "CONDITION Script"));
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::Condition, 22));
    EXPECT_FALSE(run(ProjectArrays::Condition, 22, "CONDITION Script"));
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Normal, "CONDITION Script: Script does not exist"));
    // An empty Quick Script is compiled: it runs and gives false.
    EXPECT_TRUE(runner.hasCompiledScript(ProjectArrays::Action, 30));
    EXPECT_FALSE(run(ProjectArrays::Action, 30));
    EXPECT_EQ(runner.currentEvent(), nullptr);
    EXPECT_EQ(runner.currentTriggerNumber(), -1);

    runner.deactivate();
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::TriggerScript, 1));
    EXPECT_FALSE(run(ProjectArrays::TriggerScript, 1));
}

TEST_F(LuaControllerProjectTest, ChangeSetsKeepTheCacheCurrent)
{
    const auto first = condition(CONDITION_SCRIPT, "return true");
    add<TriggerCondition>(20, first);
    const auto oldScript = script(3, "Old", "return true");
    add<TriggerScript>(1, oldScript);
    // Inactive: changes are ignored.
    runner.onConditionsChanged(changes({{21, Archive::PointerBase(first), {}}}));
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::Condition, 21));
    runner.activate(db);

    // Added, modified to other text, modified to another kind, removed.
    const auto changed = condition(CONDITION_SCRIPT, "return false");
    const auto otherKind = condition(static_cast<TriggerConditionType>(0), "return false");
    runner.onConditionsChanged(changes({{21, Archive::PointerBase(first), {}}, {20, Archive::PointerBase(changed), Archive::PointerBase(first)}}));
    EXPECT_TRUE(run(ProjectArrays::Condition, 21, "CONDITION Script"));
    EXPECT_FALSE(run(ProjectArrays::Condition, 20, "CONDITION Script"));
    runner.onConditionsChanged(changes({{20, Archive::PointerBase(otherKind), Archive::PointerBase(changed)}, {21, {}, Archive::PointerBase(first)}}));
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::Condition, 20));
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::Condition, 21));

    const auto runAction = action(ACTION_RUN_SCRIPT, "return true");
    runner.onActionsChanged(changes({{30, Archive::PointerBase(runAction), {}}}));
    EXPECT_TRUE(run(ProjectArrays::Action, 30));
    runner.onActionsChanged(changes({{30, Archive::PointerBase(action(static_cast<TriggerActionType>(0), "")), Archive::PointerBase(runAction)}}));
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::Action, 30));

    // A new source compiles; a rename alone keeps the chunk under the new name.
    const auto newSource = script(3, "Old", "if then");
    runner.onScriptsChanged(changes({{1, Archive::PointerBase(newSource), Archive::PointerBase(oldScript)}}));
    EXPECT_TRUE(runner.compileError(ProjectArrays::TriggerScript, 1).startsWith("Syntax Error: [Old]:1:"));
    const auto fixed = script(3, "Old", "return true");
    const auto renamed = script(3, "New 100%", "return true");
    runner.onScriptsChanged(changes({{1, Archive::PointerBase(fixed), Archive::PointerBase(newSource)}}));
    runner.onScriptsChanged(changes({{1, Archive::PointerBase(renamed), Archive::PointerBase(fixed)}}));
    EXPECT_TRUE(run(ProjectArrays::TriggerScript, 1));
    EXPECT_NE(log.startingWith(LogCategory::Trigger, LogLevel::Extended, "ACTION Run Script: New 100%% executed"), "");
    runner.onScriptsChanged(changes({{1, {}, Archive::PointerBase(renamed)}}));
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::TriggerScript, 1));
}

TEST_F(LuaControllerProjectTest, CommandLineRunsTextWithAFreshEvent)
{
    QString error;
    EXPECT_FALSE(runner.runCommandLine("x = 1", error));
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to run script - no project loaded"));
    runner.activate(db);
    runner.setEngineClock([] { return std::int64_t(1234); });
    EXPECT_TRUE(runner.runCommandLine("typed = 5 -- 100%", error));
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: typed = 5 -- 100%"));
    add<TriggerCondition>(20, condition(CONDITION_SCRIPT, "return typed == 5"));
    runner.compileAll(db);
    EXPECT_TRUE(run(ProjectArrays::Condition, 20, "CONDITION Script"));

    EXPECT_FALSE(runner.runCommandLine("x = (", error));
    EXPECT_EQ(error, "Script failed to load");
    EXPECT_FALSE(runner.runCommandLine("error('refused here')", error));
    EXPECT_TRUE(error.contains("refused here")) << error.toStdString();
    EXPECT_NE(log.startingWith(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Error in input ["), "");
    runner.setRunTimeLimit(std::chrono::milliseconds(50));
    EXPECT_FALSE(runner.runCommandLine("while true do end", error));
    EXPECT_EQ(error, "script exceeded its run time limit");
    EXPECT_EQ(runner.currentEvent(), nullptr);
}

TEST_F(LuaControllerProjectTest, PushRequestsArePostedToTheApplication)
{
    struct Catcher : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == LuaController::LuaPushRequestEvent::type()) {
                const auto* push = static_cast<LuaController::LuaPushRequestEvent*>(event);
                received.push_back(push->first() + "|" + push->second());
            }
            return false;
        }
        QStringList received;
    } catcher;
    QCoreApplication::instance()->installEventFilter(&catcher);
    LuaController::postPushRequest("page", "42");
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    QCoreApplication::instance()->removeEventFilter(&catcher);
    EXPECT_EQ(catcher.received, QStringList {"page|42"});
    const LuaController::LuaPushRequestEvent event("a", "b");
    std::unique_ptr<QEvent> copy(event.clone());
    EXPECT_EQ(static_cast<LuaController::LuaPushRequestEvent*>(copy.get())->second(), "b");
}

TEST(ScriptRunnerTables, LookupsAnswerNotPresentAndKeysOrderByKind)
{
    LuaController runner;
    EXPECT_EQ(runner.lookupUniverseIndex({16, 0, 0}), -1);
    EXPECT_EQ(runner.lookupPowerSupply(3), -1);
    EXPECT_EQ(runner.lookupRemoteDevice(1, 2), -1);
    using Key = LuaController::UniverseKey;
    struct Case {
        Key a;
        Key b;
        bool less;
    };
    const Case cases[] = {
        {{8, 1, 5}, {16, 0, 0}, true},      // kind first
        {{8, 1, 5}, {8, 1, 6}, true},       // then number and sub-number
        {{128, 2, 0}, {128, 1, 9}, false},
        {{64, 1, 9}, {64, 1, 0}, false},    // number alone
        {{512, 1, 0}, {512, 2, 0}, true},
        {{16, 0x10001, 0}, {16, 2, 0}, true}, // low 16 bits alone
        {{16, 0x10002, 0}, {16, 2, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a < c.b, c.less) << c.a.kind << " " << c.a.number;
}

TEST(ScriptClock, RefreshesToNow)
{
    updateScriptClock();
    const DateTime clock = getScriptClock();
    EXPECT_TRUE(clock.isValid());
    EXPECT_LE(std::abs(clock.secsTo(DateTime(std::chrono::system_clock::now()))), 2);
}

} // namespace LuaControllerProjectTestFile

namespace LuaControllerProjectTestFile {

// The interface's device lookups run inside a run, which holds the script
// mutex: they must not take it again.
TEST_F(LuaControllerProjectTest, DeviceLookupsFromInsideARunAnswerNotPresent)
{
    runner.activate(db);
    QString error;
    EXPECT_TRUE(runner.runCommandLine(QStringLiteral("assert(get_qvn(QVN44, 1):get_input_type(1) == nil)"), error))
        << error.toStdString();
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal, "Script API: QVN is not present on this controller [1]."));
}

} // namespace LuaControllerProjectTestFile
