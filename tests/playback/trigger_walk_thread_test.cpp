// A walk of the trigger lists runs scripts that call back into the trigger
// manager (a Run Script action, a script condition, an IO module's trigger
// test on the runtime thread) while an edit of the lists, started on a
// thread of its own, waits for that walk to end and holds back new walks.
// The call-backs look triggers up and enqueue them; none may wait for the
// edit, which waits for the walk. Each walk runs on a thread of its own
// with a one-second bound, so a deadlock fails the test instead of hanging.

#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "io_modules/packages/iom_package_files.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "trigger_project.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

namespace TriggerTest {
namespace TriggerWalkThreadTestFile {
namespace {

constexpr std::uint16_t PressedType = 5;
constexpr auto Bound = std::chrono::seconds(1);

// Starts the edit on a thread of its own when a script prints the cue, and
// returns to the script only once the edit waits for the walk (or after the
// bound). The cue is seen on the printing thread: the log bus calls its
// listeners there.
class WaitingEdit
{
public:
    WaitingEdit(TriggerManager& triggers, std::function<void()> edit, const char* cue)
        : m_triggers(triggers)
        , m_edit(std::move(edit))
        , m_cue(cue)
    {
        triggers.setTableEditWaitsObserver([this] {
            if (!m_signalled.exchange(true))
                m_waits.set_value();
        });
        Logging::installLogCallback(&WaitingEdit::logged, this);
    }
    ~WaitingEdit()
    {
        Logging::removeLogCallback(&WaitingEdit::logged, this);
        join();
        m_triggers.setTableEditWaitsObserver({});
    }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // The edit was waiting for the walk when the script went on.
    bool waitedForTheWalk() const { return m_waited.load(); }

private:
    static void logged(std::uint32_t, std::int64_t, const char* text, void* user)
    {
        auto* self = static_cast<WaitingEdit*>(user);
        if (!std::strstr(text, self->m_cue) || self->m_thread.joinable())
            return;
        std::future<void> waits = self->m_waits.get_future();
        self->m_thread = std::thread(self->m_edit);
        self->m_waited = waits.wait_for(Bound) == std::future_status::ready;
    }

    TriggerManager& m_triggers;
    std::function<void()> m_edit;
    const char* m_cue;
    std::promise<void> m_waits;
    std::atomic<bool> m_signalled{false};
    std::atomic<bool> m_waited{false};
    std::thread m_thread;
};

// Runs the walk on a thread of its own. A walk still blocked after the bound
// is a deadlock no thread can be freed from: the test process ends there.
void walkWithinBound(const std::function<void()>& walk)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread thread([&] {
        walk();
        done.set_value();
    });
    if (finished.wait_for(Bound) != std::future_status::ready) {
        std::fprintf(stderr, "The walk did not end within a second: deadlocked against the waiting edit.\n");
        std::abort();
    }
    thread.join();
}

TriggerEvent directedAt(std::int32_t triggerId, bool testConditions)
{
    TriggerEvent event;
    event.type = TRIGGER_SOFT;
    event.flags = static_cast<std::uint16_t>(TriggerEvent::Directed | TriggerEvent::Propagate
                                             | (testConditions ? TriggerEvent::TestConditions : 0));
    event.id = triggerId;
    return event;
}

// Trigger 1 (number 3) has what runs the script; trigger 2 (number 8) is
// the one the scripts enqueue. The edit files trigger 4 (number 40), added
// to the project after the tables were built.
class TriggerWalkThread : public TriggerProject
{
protected:
    void addTriggersAndActivate(TriggerType firstType, const std::function<void(Trigger&)>& first)
    {
        addTrigger(1, 3, firstType, first, 1);
        addTrigger(2, 8, TRIGGER_SOFT, {}, 2);
        triggers.activate(db);
        addTrigger(4, 40, TRIGGER_SOFT, {}, 3);
        const Archive::PointerBase added = trigger(4);
        changes.insert({4, added, Archive::PointerBase()});
    }
    std::function<void()> edit()
    {
        return [this] { triggers.onTriggersChanged(changes); };
    }
    // The script's trigger is queued, and the edit followed the walk.
    void expectBothDone()
    {
        const std::vector<TriggerEvent> queued = triggers.getQueuedEvents();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].id, 2);
        EXPECT_TRUE(queued[0].isDirected());
        expectEdited({1, 2, 4});
    }
    void expectEdited(const std::vector<std::int32_t>& softTriggers)
    {
        EXPECT_EQ(triggers.getTriggerIdFromNumber(40), 4);
        EXPECT_EQ(triggers.getTypeList(TRIGGER_SOFT), softTriggers);
    }

    Archive::ArrayChangeSet changes;
};

TEST_F(TriggerWalkThread, ARunScriptActionEnqueuesATriggerWhileAnEditWaits)
{
    const QString text = QStringLiteral("print('action holds the walk') enqueue_trigger(8)");
    addAction(1, ACTION_RUN_SCRIPT, [&text](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RunScriptAction>();
        record->scriptId = 0xFFFFFFFFu;
        record->text = text;
    });
    runner.compileScript(ProjectArrays::Action, 1, text);
    addTriggersAndActivate(TRIGGER_SOFT, [](Trigger& t) { t.insertActionId(1, -1); });

    WaitingEdit waiting(triggers, edit(), "action holds the walk");
    walkWithinBound([this] {
        TriggerEvent event = directedAt(1, false);
        triggers.handleEvent(event, false);
    });
    waiting.join();
    EXPECT_TRUE(waiting.waitedForTheWalk());
    expectBothDone();
}

TEST_F(TriggerWalkThread, AScriptConditionEnqueuesATriggerWhileAnEditWaits)
{
    const QString text = QStringLiteral("print('condition holds the walk') enqueue_trigger(8) return true");
    addCondition(1, CONDITION_SCRIPT, [&text](TriggerCondition& c) {
        c.editData().scriptId = 0xFFFFFFFFu;
        c.editData().text = text;
    });
    runner.compileScript(ProjectArrays::Condition, 1, text);
    addTriggersAndActivate(TRIGGER_SOFT, [](Trigger& t) { t.insertConditionId(1, -1); });

    WaitingEdit waiting(triggers, edit(), "condition holds the walk");
    walkWithinBound([this] {
        TriggerEvent event = directedAt(1, true);
        triggers.handleEvent(event, false);
    });
    waiting.join();
    EXPECT_TRUE(waiting.waitedForTheWalk());
    EXPECT_FALSE(logged(LogLevel::Normal, "Trigger 3 rejected - conditions were not satisfied"));
    expectBothDone();
}

// The walk waits for the IO-module runtime to answer the match, and the
// module's test handler, on the runtime thread, looks trigger 8 up.
TEST_F(TriggerWalkThread, AnIoModuleTestOnItsOwnThreadEnqueuesATriggerWhileAnEditWaits)
{
    const QUuid uuid = QUuid::createUuid();
    const QString package = folder.file("io_modules") + "/" + uuid.toString();
    ASSERT_TRUE(QDir().mkpath(package));
    {
        QFile file(package + "/main.lua");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(
            instance:trigger('Pressed').test = function(value, props, vars)
                print('module holds the walk')
                controller.enqueue_trigger(8)
                return value.button == 3
            end
            instance.net_up = function() instance:trigger('Pressed'):fire({button = 3}) end)");
    }
    {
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
        module->setTypeMapping(IoMTypeKey(16, PressedType), 0);
        auto instance = std::make_shared<IoMInstance>();
        instance->setModuleId(1);
        Archive::EditContext context;
        Archive::ObjectId moduleId = 1;
        Archive::addObject(IoModule::_getArrayId(), moduleId, Archive::PointerBase(module));
        Archive::ObjectId instanceId = 10;
        Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        context.commit();
    }
    addTriggersAndActivate(TRIGGER_IO_MODULE, [](Trigger& t) {
        IoMTriggerData* payload = t.editData().editIoModuleData();
        payload->typeKey = PressedType;
        payload->instance = 10;
    });
    IoM::initialise({folder.file("io_modules"), {}, {}, &triggers});
    ioModules = true;
    IoM::heartbeat(); // loaded, initialised, network up: the fire is queued
    ASSERT_EQ(triggers.getQueuedCount(), 1u);

    WaitingEdit waiting(triggers, edit(), "module holds the walk");
    walkWithinBound([this] { triggers.processEvents(false); });
    waiting.join();
    EXPECT_TRUE(waiting.waitedForTheWalk());
    EXPECT_TRUE(logged(LogLevel::Debug, "Trigger 3 (IO Module): Matched"));
    // The module's trigger 8 was handled after the fire, in the same call.
    EXPECT_EQ(triggers.getHandledCount(), 2u);
    EXPECT_EQ(triggers.getQueuedCount(), 0u);
    expectEdited({2, 4});
}

} // namespace
} // namespace TriggerWalkThreadTestFile
} // namespace TriggerTest
