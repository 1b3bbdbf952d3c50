// A fire from an IO-module instance on the real runtime thread reaches the
// real trigger manager, which matches it against the project's triggers
// through the instance's test handler and runs the matching trigger's
// IO-module action back on the runtime thread.

#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "io_modules/packages/iom_package_files.h"
#include "model/core/io_m_trigger_data.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "trigger_project.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace TriggerTest {
namespace {

constexpr std::uint16_t pressedType = 5;
constexpr std::uint16_t switchType = 7;

class IoMTriggerFlow : public TriggerProject
{
protected:
    void TearDown() override
    {
        triggers.deactivate();
        TriggerProject::TearDown();
    }

    void addModule(const QByteArray& instanceScript)
    {
        const QUuid uuid = QUuid::createUuid();
        const QString package = folder.file("io_modules") + "/" + uuid.toString();
        QDir().mkpath(package);
        QFile file(package + "/main.lua");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(instanceScript);
        file.close();
        auto module = std::make_shared<IoModule>();
        IoMPackage& record = module->getPackage();
        record.uuid = uuid;
        record.name = QStringLiteral("Keypad");
        record.ioModuleApiVersion = SoftwareVersion(2, 8, 0);
        record.controllerApiVersion = 12;
        record.setInstanceMain(QStringLiteral("main.lua"));
        IoMTriggerConditionActionTemplate pressed;
        pressed.name = QStringLiteral("Pressed");
        module->getConfiguration().setTemplates(16, {pressed});
        IoMTriggerConditionActionTemplate toggle;
        toggle.name = QStringLiteral("Switch");
        module->getConfiguration().setTemplates(18, {toggle});
        module->setTypeMapping(IoMTypeKey(16, pressedType), 0);
        module->setTypeMapping(IoMTypeKey(18, switchType), 0);
        auto instance = std::make_shared<IoMInstance>();
        instance->setModuleId(1);
        Archive::EditContext edit;
        Archive::ObjectId moduleId = 1;
        Archive::addObject(IoModule::_getArrayId(), moduleId, Archive::PointerBase(module));
        Archive::ObjectId instanceId = 10;
        Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        edit.commit();
    }

    // A project trigger of the template for instance 10 whose button is the
    // given one, with one IO-module action that says which trigger ran.
    void addButtonTrigger(Archive::ObjectId id, int button)
    {
        addAction(id, ACTION_IO_MODULE, [id](TriggerActionData& data) {
            IoMTriggerData* payload = data.editIoModuleData();
            payload->typeKey = switchType;
            payload->instance = 10;
            payload->properties[QStringLiteral("trigger")] = static_cast<int>(id);
        });
        addTrigger(
            id, static_cast<std::uint32_t>(id), TRIGGER_IO_MODULE,
            [id, button](Trigger& trigger) {
                IoMTriggerData* payload = trigger.editData().editIoModuleData();
                payload->typeKey = pressedType;
                payload->instance = 10;
                payload->properties[QStringLiteral("button")] = button;
                trigger.insertActionId(static_cast<std::uint32_t>(id), 0);
            },
            static_cast<double>(id));
    }

    std::vector<std::string> printed() const
    {
        std::vector<std::string> texts;
        for (const LogLine& entry : log)
            if (entry.code == Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Debug))
                texts.push_back(entry.text);
        return texts;
    }
};

TEST_F(IoMTriggerFlow, AFireRunsTheActionsOfTheTriggersItsTestMatches)
{
    addModule(R"(
        instance:trigger('Pressed').test = function(value, props, vars)
            vars[#vars + 1] = value.button
            return props.button == value.button
        end
        instance:action('Switch').handler = function(props, vars)
            print('trigger ' .. props.trigger .. ' ran with ' .. vars[#vars].integer)
        end
        instance.net_up = function() instance:trigger('Pressed'):fire({button = 3}) end)");
    addButtonTrigger(20, 3);
    addButtonTrigger(21, 4);
    addButtonTrigger(22, 3);
    TriggerManager& manager = triggers;
    manager.activate(db);
    IoM::initialise({folder.file("io_modules"), {}, {}, &manager});
    // The runtime reads the project as its thread starts: let it finish
    // before the test edits or closes the database.
    IoM::heartbeat();
    ioModules = true;
    IoM::heartbeat(); // loaded, initialised, network up: the fire is queued
    ASSERT_EQ(manager.getQueuedEvents().size(), 1u);
    manager.processEvents(false);
    IoM::heartbeat(); // the actions, posted to the runtime thread, have run
    std::vector<std::string> texts = printed();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string> {"trigger 20 ran with 3", "trigger 22 ran with 3"}));
}

// An engine given a trigger manager of its own hands it to the runtime:
// an instance's fire and a trigger its script enqueues through the
// controller interface reach that manager's queue and its tick runs their
// actions.
TEST_F(IoMTriggerFlow, FiresAndScriptTriggersReachTheEnginesOwnManager)
{
    addModule(R"(
        instance:trigger('Pressed').test = function(value, props, vars)
            vars[#vars + 1] = value.button
            return props.button == value.button
        end
        instance:action('Switch').handler = function(props, vars)
            print('trigger ' .. props.trigger .. ' ran with ' .. vars[#vars].integer)
        end
        instance.net_up = function()
            instance:trigger('Pressed'):fire({button = 3})
            controller.enqueue_trigger(21, 4)
        end)");
    addButtonTrigger(20, 3);
    addButtonTrigger(21, 4);
    triggers.activate(db);
    startEngine(); // loaded, initialised, network up: both are queued
    IoM::heartbeat();
    const std::vector<TriggerEvent> queued = triggers.getQueuedEvents();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].type, TRIGGER_IO_MODULE);
    EXPECT_EQ(queued[0].payload[0], 10);
    EXPECT_EQ(queued[1].id, 21);
    EXPECT_TRUE(queued[1].flags & TriggerEvent::Directed);

    engine->step(10);
    EXPECT_TRUE(triggers.getQueuedEvents().empty());
    IoM::heartbeat(); // the actions, posted to the runtime thread, have run
    std::vector<std::string> texts = printed();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string> {"trigger 20 ran with 3", "trigger 21 ran with 4"}));
}

} // namespace
} // namespace TriggerTest
