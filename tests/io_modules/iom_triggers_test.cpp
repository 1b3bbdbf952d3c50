// IO-module triggers fired by instance scripts on real module states: the
// events they hand the trigger engine (caught by a narrow sink in place of
// its queue), the tests of those fires against project triggers' properties,
// broadcasts between instances, and module-level descriptions.

#include "io_modules/iom_broadcast_event.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_runtime_module.h"
#include "iom_runtime_project.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger.h"
#include "model/core/trigger_event.h"
#include "model/core/trigger_type.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace IoMRuntimeTest {
namespace {

using ScriptApi::Variant;

// Type number that a fire of "Pressed" carries as its event id; loadWith maps it, paired with 16,
// to the template.
constexpr std::uint16_t pressedType = 5;

Variant rangedIntVariant(std::int32_t value, std::int32_t range = 255)
{
    Variant variant;
    variant.setInt(value, range);
    return variant;
}

// Fires end up in the events vector, so the test plays the trigger engine's part: it takes the
// match identifier from payload[1] and asks the instance through matches() whether a project
// trigger fits.
class TriggersTest : public Project
{
protected:
    // Module 1 with the trigger template "Pressed"; instances 10 and 11.
    void loadWith(const QByteArray& instanceScript, const QByteArray& moduleScript = "")
    {
        ModuleSpec spec;
        spec.instanceScript = instanceScript;
        spec.moduleScript = moduleScript;
        addModule(1, spec);
        // The template and its type mapping must be committed before loadAll, because scripts look
        // up 'Pressed' while they load.
        edit([] {
            auto module = Archive::editObject<IoModule>(1);
            IoMTriggerConditionActionTemplate pressed;
            pressed.name = QStringLiteral("Pressed");
            module->getConfiguration().setTemplates(16, {pressed});
            module->setTypeMapping(IoMTypeKey(16, pressedType), 0);
        });
        // Instance 10 gets no user name, and scripts see it as 'Relay 0', built from the module's
        // name.
        addInstance(10, 1);
        addInstance(11, 1);
        // Scripts tell the two apart by name.
        edit([] { Archive::editObject<IoMInstance>(11)->setUserName(QStringLiteral("Other")); });
        // Installed before loadAll so that no fire can miss it. Ownership of each event moves into
        // the fixture, which lets tests inspect events after the handler has returned.
        manager.triggerSink().enqueue = [this](std::unique_ptr<TriggerEvent> event) {
            events.push_back(std::move(event));
            return true;
        };
        manager.loadAll({modulesFolder(), {}, {}});
        instance = manager.findInstance(10);
        ASSERT_NE(instance, nullptr);
    }
    // Stands for the data of a project trigger set to "Pressed" on instance 10; the properties are
    // what a test handler receives as props.
    static IoMTriggerData record(std::map<QString, QVariant> properties = {})
    {
        IoMTriggerData data;
        data.typeKey = pressedType;
        data.instance = 10;
        data.properties = std::move(properties);
        return data;
    }
    // The button arrives in the script as props.button. The variables are passed by reference
    // because a handler may append to them.
    bool matches(std::int32_t matchId, int button, std::vector<Variant>& variables)
    {
        return instance->matchTrigger(matchId, record({{"button", button}}), variables);
    }

    IoMRuntimeManager manager;
    IoMRuntimeInstance* instance = nullptr;
    std::vector<std::unique_ptr<TriggerEvent>> events;
};

TEST_F(TriggersTest, AFireWithoutTestHandlerMatchesEveryProjectTrigger)
{
    // The fire at load time raises an error; pcall catches it so that net_up still gets assigned,
    // and select(2, ...) drops the status and leaves the message to print.
    loadWith(R"(
        if instance.net_up == nil then
            print(select(2, pcall(function() instance:trigger('Pressed'):fire(1) end)))
        end
        instance.net_up = function() instance:trigger('Pressed'):fire('x') end)");
    // The ticked time reappears as the time of the events fired afterwards.
    manager.tick(77);
    manager.networkUp(true);
    // Instance 11 ran the same script.
    ASSERT_EQ(events.size(), 2u);
    const TriggerEvent& event = *events[0];
    EXPECT_EQ(event.type, TRIGGER_IO_MODULE);
    EXPECT_EQ(event.id, pressedType);
    // payload[0] is the firing instance and payload[1] the match identifier, which is 1 for the
    // first fire.
    EXPECT_EQ(event.payload[0], 10);
    EXPECT_EQ(event.payload[1], 1);
    EXPECT_EQ(event.time, 77);
    EXPECT_EQ(events[1]->payload[0], 11);
    std::vector<Variant> variables;
    EXPECT_TRUE(matches(1, 3, variables));
    EXPECT_TRUE(matches(1, 4, variables));
    // Fired while the runtime was still loading.
    EXPECT_THAT(printed(), ElementsAre("Ignoring trigger:fire while IO module manager is not ready",
                                       "Ignoring trigger:fire while IO module manager is not ready"));
}

TEST_F(TriggersTest, ATestHandlerSeesTheFiredValueReadOnlyUntilTheMatchIsCleared)
{
    // Button 9 makes the handler write to the fired value, which must raise an error. Changing
    // fired.button after the fire shows that the table is kept by reference, not copied.
    loadWith(R"(
        local pressed = instance:trigger('Pressed')
        pressed.test = function(value, props, vars)
            if props.button == 9 then value.button = 1 end
            return props.button == value.button
        end
        instance.net_up = function()
            local fired = {button = 3}
            pressed:fire(fired)
            fired.button = 4 -- the test sees the table as it is at test time
            pressed:fire(true)
        end)");
    manager.networkUp(true);
    // Two instances fire twice each. The fire of true still queues an event although its value is
    // unsupported; that is logged once per instance, hence the count of 2 below.
    ASSERT_EQ(events.size(), 4u);
    const std::int32_t matchId = events[0]->payload[1];
    std::vector<Variant> variables;
    // At test time the fired table holds 4, so button 4 matches and 3 does not. Button 9 ends in
    // the handler's error, which counts as no match.
    EXPECT_TRUE(matches(matchId, 4, variables));
    EXPECT_FALSE(matches(matchId, 3, variables));
    EXPECT_FALSE(matches(matchId, 9, variables));
    EXPECT_TRUE(logged("Error calling Test handler for trigger Pressed of IO module Relay: "));
    // The Lua message follows the logged handler prefix, so it is searched for anywhere in the
    // line.
    bool readOnly = false;
    for (const LogCapture::Line& line : log.lines)
        readOnly = readOnly
                   || line.text.find("Attempt to modify read only table \"trigger match properties\"") != std::string::npos;
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(count("Unsupported value passed to Trigger:fire. The match value must be of type table, string, number "
                    "or nil"),
              2);

    // Once cleared, the handler is called with nil, so reading value.button fails and even button
    // 4 no longer matches.
    instance->clearTriggerMatch(pressedType, matchId);
    EXPECT_FALSE(matches(matchId, 4, variables));
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Terse,
                        "Test handler for trigger Pressed of IO module Relay: Internal error. Match Properties lost. "
                        "Calling test handler with nil match properties"));
    // Type 99 has no mapping in the module, so no trigger is found for it and the result is false.
    EXPECT_FALSE(instance->matchTrigger(matchId, [] {
        IoMTriggerData other;
        other.typeKey = 99;
        return other;
    }(), variables));
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Terse, "Unable to find a trigger matching the type fired."));
}

TEST_F(TriggersTest, ATestHandlerMayAppendCapturedVariablesOnly)
{
    // Three cases by button: 1 appends and matches, 2 overwrites an existing entry and matches, 3
    // appends but returns false.
    loadWith(R"(
        instance:trigger('Pressed').test = function(value, props, vars)
            if props.button == 1 then vars[#vars + 1] = value return true end
            if props.button == 2 then vars[1] = 0 return true end
            vars[#vars + 1] = 5
            return false
        end
        instance.net_up = function() instance:trigger('Pressed'):fire(42) end)");
    manager.networkUp(true);
    const std::int32_t matchId = events.at(0)->payload[1];
    for (int button : {1, 2, 3}) {
        // Starting from [7], button 1 gives [7, 42]. Button 2 still matches, but its overwrite is
        // dropped and logged. Button 3's append is dropped because the handler reported no match.
        std::vector<Variant> variables {rangedIntVariant(7)};
        EXPECT_EQ(matches(matchId, button, variables), button != 3);
        if (button == 1)
            EXPECT_EQ(variables, (std::vector<Variant> {rangedIntVariant(7), rangedIntVariant(42)}));
        else
            EXPECT_EQ(variables, (std::vector<Variant> {rangedIntVariant(7)}));
    }
    EXPECT_EQ(count("Test handler for trigger Pressed of IO module Relay: When updating captured variables, existing "
                    "captured variables may not be modified."),
              1);
}

// With every match identifier outstanding a fire is refused, never stored
// under 0 over another fire's value.
TEST_F(TriggersTest, AFloodOfFiresIsBoundedByTheMatchPool)
{
    // Only one instance fires, so the counts are exact: of 100005 fires 99999 get an identifier
    // and the remaining 6 are refused with a log line.
    loadWith(R"(
        instance.net_up = function()
            if instance:name() ~= 'Relay 0' then return end
            local pressed = instance:trigger('Pressed')
            for i = 1, 100005 do pressed:fire(i) end
        end)");
    // Gives the long loop up to 60 seconds, so that the identifiers run out before the handler's
    // time does.
    LuaBudget::of(instance->getLuaState())->handlerLimit = std::chrono::seconds(60);
    manager.networkUp(true);
    EXPECT_EQ(events.size(), 99999u);
    EXPECT_EQ(count("Test handler for trigger Pressed of IO module Relay: Too many fires waiting for the trigger "
                    "engine; fire ignored."),
              6);
    for (const auto& event : events)
        ASSERT_NE(event->payload[1], 0);
    // Clearing one frees its identifier for the next fire.
    instance->clearTriggerMatch(pressedType, 500);
    // Dropping the captured events does not release their identifiers; only clearTriggerMatch
    // does. The second flood therefore gets a single event through, and it reuses 500.
    events.clear();
    ASSERT_EQ(manager.findModule(1)->getLuaState(), instance->getLuaState());
    manager.networkUp(true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->payload[1], 500);
}

TEST_F(TriggersTest, ABroadcastReachesEveryOtherInstanceWithoutTheSenderId)
{
    // Both instances install the handler but only 'Relay 0' broadcasts, so a line from 'Relay 0'
    // would mean that the sender had received its own event.
    loadWith(R"(
        instance.broadcast_event = function(values)
            print(instance:name() .. ' got ' .. #values .. ' ' .. tostring(values[1]) .. ' ' .. tostring(values[2]))
        end
        instance.net_up = function()
            if instance:name() == 'Relay 0' then instance:broadcast({1, 'a'}) end
        end)");
    manager.networkUp(true);
    ASSERT_EQ(events.size(), 1u);
    const TriggerEvent& event = *events[0];
    EXPECT_EQ(event.type, TRIGGER_IO_MODULE);
    EXPECT_EQ(event.id & 0xFFFF, TriggerEvent::IoModuleBroadcast);
    // The two broadcast values are followed by the sender's id, 10, as the last variable. The
    // receiver's #values is 2, so that id is stripped before the handler sees the table.
    ASSERT_EQ(event.variables.size(), 3u);
    EXPECT_EQ(event.variables[2], rangedIntVariant(10, -1));
    // The sink holds the event back from any engine, so the test hands it to the manager itself.
    IoMBroadcastEvent delivery(event.variables);
    manager.event(&delivery);
    EXPECT_THAT(printed(), ElementsAre("Other got 2 1 a"));
}

TEST_F(TriggersTest, TheModuleDescribesTriggersOfItsTemplates)
{
    // Here the module's script sets the handler, not an instance's. Looking up a template that
    // does not exist gives nil, which prints true.
    loadWith("-- nothing", R"(
        module:trigger('Pressed').description_handler = function(props) return 'button ' .. props.button end
        print(module:trigger('Missing') == nil))");
    auto trigger = std::make_shared<Trigger>();
    trigger->editData().setType(TRIGGER_IO_MODULE);
    trigger->editData().editIoModuleData()->typeKey = pressedType;
    trigger->editData().editIoModuleData()->properties["button"] = 6;
    Archive::ObjectId id = 300;
    // The description is requested by trigger id, so the trigger has to be in the archive first;
    // its button property 6 then becomes "button 6".
    edit([&] { Archive::addObject(Trigger::_getArrayId(), id, Archive::PointerBase(trigger)); });
    IoMRuntimeModule* module = manager.findModule(1);
    EXPECT_EQ(module->getTriggerDescription(16, pressedType, 300), std::optional<QString>(QStringLiteral("button 6")));
    // Both parts of the type key have to fit: 17 with the right type and 16 with type 99 each give
    // no description.
    EXPECT_EQ(module->getTriggerDescription(17, pressedType, 300), std::nullopt);
    EXPECT_EQ(module->getTriggerDescription(16, 99, 300), std::nullopt);
    EXPECT_THAT(printed(), ElementsAre("true"));
}

} // namespace
} // namespace IoMRuntimeTest
