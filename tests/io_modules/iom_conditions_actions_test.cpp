// Conditions and actions of an IO-module instance run through the instance's
// requests, on a real module state loaded from a package folder; project
// condition and action objects in the archive for the editor's descriptions
// and issues.

#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_manager.h"
#include "iom_runtime_project.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/io_m_variable.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace IoMRuntimeTest {
namespace {

using ScriptApi::Variant;

// The two keys are this test's own numbers. They only have to agree between the type mappings made
// in loadWith and the records and project objects built below. 99, used further down, is mapped to
// nothing.
constexpr std::uint16_t aboveType = 3;
constexpr std::uint16_t switchType = 7;

Variant intVariant(std::int32_t value)
{
    Variant variant;
    variant.setInt(value, 255);
    return variant;
}

Variant textVariant(const char* text)
{
    Variant variant;
    variant.setString(text);
    return variant;
}

// Each test calls loadWith first, because instance is null until then. Scripts, requests and log
// checks then all run against this one manager, without the IoM facade or a second thread in the
// test.
class ConditionsActionsTest : public Project
{
protected:
    // Module 1 with the condition template "Above" and the action template
    // "Switch"; instance 10 runs the script.
    void loadWith(const QByteArray& instanceScript)
    {
        ModuleSpec spec;
        spec.instanceScript = instanceScript;
        addModule(1, spec);
        // Templates and mappings are put into the project before loadAll, so the module is loaded
        // with them in place and the script can ask for 'Above' and 'Switch' by name.
        edit([] {
            auto module = Archive::editObject<IoModule>(1);
            IoMTriggerConditionActionTemplate above;
            above.name = QStringLiteral("Above");
            module->getConfiguration().setTemplates(17, {above});
            IoMTriggerConditionActionTemplate toggle;
            toggle.name = QStringLiteral("Switch");
            module->getConfiguration().setTemplates(18, {toggle});
            // Kind 17 holds conditions and 18 actions. The last argument is the position in the
            // list set above, so a record with key 3 leads to entry 0 of the condition templates,
            // "Above", and key 7 to entry 0 of the action templates, "Switch".
            module->setTypeMapping(IoMTypeKey(17, aboveType), 0);
            module->setTypeMapping(IoMTypeKey(18, switchType), 0);
        });
        addInstance(10, 1);
        manager.loadAll({modulesFolder(), {}, {}});
        instance = manager.findInstance(10);
        ASSERT_NE(instance, nullptr);
    }
    // Builds request data directly, without a project object. The instance number has to match the
    // one added in loadWith.
    static IoMTriggerData record(std::uint16_t type, std::map<QString, QVariant> properties = {})
    {
        IoMTriggerData data;
        data.typeKey = type;
        data.instance = 10;
        data.properties = std::move(properties);
        return data;
    }
    // Makes a property refer to a captured variable instead of holding a plain value. The index
    // counts from 0 while scripts and descriptions count from 1: index 0 is vars[1], and index 1
    // is shown as "<variable 2>".
    static QVariant bound(std::int16_t index, std::uint32_t valueType)
    {
        IoMVariable variable;
        variable.index = index;
        variable.valueType = valueType;
        return QVariant::fromValue(variable);
    }
    static void addAction(Archive::ObjectId id, std::map<QString, QVariant> properties)
    {
        auto action = std::make_shared<TriggerAction>();
        action->editData().setType(ACTION_IO_MODULE);
        action->editData().editIoModuleData()->typeKey = switchType;
        action->editData().editIoModuleData()->instance = 10;
        action->editData().editIoModuleData()->properties = std::move(properties);
        // The lambda captures by reference, so it relies on edit running it before this function
        // returns.
        edit([&] { Archive::addObject(TriggerAction::_getArrayId(), id, Archive::PointerBase(action)); });
    }
    static void addCondition(Archive::ObjectId id, bool negated)
    {
        auto condition = std::make_shared<TriggerCondition>();
        condition->editData().setType(CONDITION_IO_MODULE);
        condition->editData().editIoModuleData()->typeKey = aboveType;
        condition->editData().editIoModuleData()->instance = 10;
        // Negation belongs to the condition object, not to its IO-module data. It reaches the
        // description handler as the expected result: negated false gives true, negated true gives
        // false.
        condition->negated = negated;
        edit([&] { Archive::addObject(TriggerCondition::_getArrayId(), id, Archive::PointerBase(condition)); });
    }

    IoMRuntimeManager manager;
    IoMRuntimeInstance* instance = nullptr;
};

TEST_F(ConditionsActionsTest, AConditionMayAppendCapturedVariablesButNotChangeThem)
{
    loadWith(R"(
        local above = instance:condition('Above')
        above.handler = function(props, vars)
            if props.mode == 'append' then vars[#vars + 1] = 'extra' return true end
            if props.mode == 'change' then vars[1] = 99 return true end
            if props.mode == 'append-fail' then vars[#vars + 1] = 1 return false end
            return props.mode == 'pass'
        end)");
    // Starting from {1}, "append" keeps the new entry because the handler returned true, and
    // "append-fail" drops it because the handler returned false. "change" still passes, but the
    // write of 99 is discarded and 1 stays. "other" matches no branch and gets false from the
    // final comparison.
    const struct {
        const char* mode;
        bool passes;
        std::vector<Variant> after;
    } cases[] = {
        {"append", true, {intVariant(1), textVariant("extra")}},
        {"change", true, {intVariant(1)}},
        {"append-fail", false, {intVariant(1)}},
        {"pass", true, {intVariant(1)}},
        {"other", false, {intVariant(1)}},
    };
    for (const auto& test : cases) {
        TriggerEvent event;
        // A fresh event for each case, since a passing append alters the event's own list and
        // would leak into the next case.
        event.variables = {intVariant(1)};
        EXPECT_EQ(instance->testCondition(record(aboveType, {{"mode", QString::fromLatin1(test.mode)}}), event),
                  test.passes)
            << test.mode;
        EXPECT_EQ(event.variables, test.after) << test.mode;
    }
    // Only the "change" case may log this, so one line over all five calls also shows that
    // appending is not reported.
    EXPECT_EQ(count("Handler for condition Above of IO module Relay: When updating captured variables, existing "
                    "captured variables may not be modified."),
              1);
}

TEST_F(ConditionsActionsTest, ActionHandlersThatAreNoFunctionOrRaiseAreLoggedPerRun)
{
    loadWith(R"(
        local switch = instance:action('Switch')
        switch.handler = 5
        instance.net_up = function()
            switch.handler = function(props, vars) error('relay jammed') end
        end
        instance.net_down = function()
            switch.handler = function(props, vars) print(props.level .. ' ' .. vars[1].integer .. ' ' .. #vars) end
        end)");
    TriggerEvent event;
    event.variables = {intVariant(4)};
    instance->doAction(record(switchType), event);
    instance->doAction(record(switchType), event);
    // Assigning 5 as the handler does not stop the script from loading. The error appears when the
    // action runs, once for each of the two runs.
    EXPECT_EQ(count("Handler for action Switch of IO module Relay must be a function."), 2);
    // The network callbacks serve as switches: net_up and net_down replace the handler on the same
    // action object, so one loaded instance covers all three kinds of handler.
    manager.networkUp(true);
    instance->doAction(record(switchType), event);
    EXPECT_TRUE(logged("Error calling Handler for action Switch of IO module Relay: "));
    EXPECT_TRUE(logged("Error calling Handler for action Switch of IO module Relay: [string \"Relay\"]"));

    manager.networkDown(true);
    // The property asks for a String, so the captured integer 4 arrives as text. The printed "4 4
    // 1" is that property, then the integer of the first variable, then the number of variables.
    instance->doAction(record(switchType, {{"level", bound(0, IoMVariable::String)}}), event);
    EXPECT_THAT(printed(), ElementsAre("4 4 1"));
}

TEST_F(ConditionsActionsTest, AVariableOfUnsuitableTypeStopsTheActionBeforeItsHandler)
{
    loadWith(R"(instance:action('Switch').handler = function() print('called') end
                instance:condition('Above').handler = function() print('called') return true end)");
    TriggerEvent event;
    event.variables = {textVariant("12x")};
    // "12x" cannot be read as an integer, so the property has no usable value and the handler is
    // not entered.
    instance->doAction(record(switchType, {{"level", bound(0, IoMVariable::Integer)}}), event);
    // Here the index is at fault: 4 lies beyond the single captured variable. The handler would
    // return true, so the false answer shows that it was not asked.
    EXPECT_FALSE(instance->testCondition(record(aboveType, {{"level", bound(4, IoMVariable::Integer)}}), event));
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(count("Handler for action Switch of IO module Relay: Action not executed due to invalid variables"), 1);
    EXPECT_EQ(count("Handler for condition Above of IO module Relay: Condition not evaluated due to invalid variables"),
              1);
}

TEST_F(ConditionsActionsTest, UnknownTemplatesAnswerNeutrally)
{
    loadWith("-- nothing");
    TriggerEvent event;
    // Key 99 has no mapping. A condition then counts as not met and an action does nothing, each
    // leaving a terse line in the trigger log.
    EXPECT_FALSE(instance->testCondition(record(99), event));
    instance->doAction(record(99), event);
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Terse, "Unable to find a condition."));
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Terse, "Unable to find action."));
    EXPECT_TRUE(instance->getDescription(18, 99, 1).isNull());
}

TEST_F(ConditionsActionsTest, DescriptionsAndIssuesOfProjectObjects)
{
    loadWith(R"(
        local switch = instance:action('Switch')
        switch.description_handler = function(props)
            if props.kind == 'number' then return 42 end
            if props.kind == 'write' then props.kind = 'x' end
            return tostring(42) .. ' ' .. props.level
        end
        switch.issues_handler = function(props)
            if props.kind == 'one' then return 'only' end
            return {'a', 5, 'b'}
        end
        instance:condition('Above').description_handler = function(props, expected) return tostring(expected) end
        instance:condition('Above').issues_handler = function(props, expected) return tostring(expected) end)");
    // These objects are looked up by id when a description or issue list is requested. No event is
    // involved, so a bound property has no value yet and is described by its position.
    addAction(100, {{"kind", QStringLiteral("text")}, {"level", bound(1, IoMVariable::Integer)}});
    addAction(101, {{"kind", QStringLiteral("number")}});
    addAction(102, {{"kind", QStringLiteral("write")}});
    addAction(103, {{"kind", QStringLiteral("one")}});
    addCondition(200, false);
    addCondition(201, true);

    EXPECT_EQ(instance->getDescription(18, switchType, 100), QStringLiteral("42 <variable 2>"));
    // A description must be a string: the number 42 is not converted and yields a null string.
    EXPECT_TRUE(instance->getDescription(18, switchType, 101).isNull());
    // The handler raises an error when it writes to the read-only properties, so no description
    // comes back, although the line after the write would have built one.
    EXPECT_TRUE(instance->getDescription(18, switchType, 102).isNull());
    EXPECT_TRUE(logged("Error calling Action description handler: "));
    EXPECT_TRUE(logged("Error calling Action description handler: [string \"Relay\"]"));
    // The table's name comes after the script location in the logged message, so it is searched
    // for anywhere in the line.
    bool namesTable = false;
    for (const LogCapture::Line& line : log.lines)
        namesTable = namesTable || line.text.find("Attempt to modify read only table \"Action properties\"") != std::string::npos;
    EXPECT_TRUE(namesTable);
    EXPECT_TRUE(instance->getDescription(18, switchType, 999).isNull());

    // The 5 in the returned table is skipped because it is not a string, and the entries around it
    // keep their order.
    EXPECT_EQ(instance->getIssues(18, switchType, 100), (QList<QString> {"a", "b"}));
    // A single string is accepted in place of a table and becomes a list of one.
    EXPECT_EQ(instance->getIssues(18, switchType, 103), (QList<QString> {"only"}));
    EXPECT_TRUE(instance->getIssues(18, switchType, 999).isEmpty());

    EXPECT_EQ(instance->getDescription(17, aboveType, 200), QStringLiteral("true"));
    EXPECT_EQ(instance->getDescription(17, aboveType, 201), QStringLiteral("false"));
    // The issues handler gets the table alone.
    EXPECT_EQ(instance->getIssues(17, aboveType, 201), (QList<QString> {"nil"}));
}

} // namespace
} // namespace IoMRuntimeTest
