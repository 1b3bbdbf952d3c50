// Closing a project while its runtimes are busy: a trigger script firing on
// the playback thread on every tick, and an IO module whose handlers keep the
// module runtime stuck. The deactivation ends both within its limits, no
// script runs once the script runner has closed, and the user's input waits
// until the teardown is over.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "model/core/trigger_type.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "pellin_core/progress_handler.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "script/lua_controller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegion>
#include <QThread>
#include <QUuid>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

// The platform's entry for input as the window system delivers it: queued,
// and handed out by the event loop unless it excludes user input. Declared
// here as the platform plugins see it (exported by Qt GUI).
class QWindowSystemInterface
{
public:
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                               const QString& text, bool autorepeat, ushort count);
    template <typename Delivery>
    static bool handleExposeEvent(QWindow* window, const QRegion& region);
};

namespace ProjectDeactivationRuntimesTestFile {

using AppTest::OpenProject;

constexpr std::uint32_t LoopTriggerNumber = 5;
const char* const TickLine = "trigger script ran";
const char* const StuckLine = "module handler stuck";

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Counts the log lines that end in `needle`, from any thread.
struct LineCounter
{
    const char* needle = nullptr;
    std::atomic<int> count{0};
    // Raised by the test; a line counted after it is counted here too.
    std::atomic<bool> closed{false};
    std::atomic<int> afterClose{0};

    static void logged(std::uint32_t, std::int64_t, const char* text, void* self)
    {
        auto* counter = static_cast<LineCounter*>(self);
        if (!std::strstr(text, counter->needle))
            return;
        ++counter->count;
        if (counter->closed.load())
            ++counter->afterClose;
    }
};

// A window that counts the keys it receives and reports its exposes.
class KeyWindow : public QWindow
{
public:
    int keys = 0;
    std::function<void()> exposed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
    void exposeEvent(QExposeEvent* event) override
    {
        QWindow::exposeEvent(event);
        if (exposed)
            exposed();
    }
};

class ProjectActivationRuntimes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<OpenProject>(engine->services().flavour());
        ASSERT_TRUE(open->created);
        open->beforeClose = [this] {
            if (engine->isProjectActive())
                deactivate();
        };
    }
    void TearDown() override
    {
        engine->setProjectStepObserver({});
        IoM::setShutdownWaitObserver({});
        IoM::setShutdownTimeLimit(std::chrono::milliseconds(10000));
        for (LineCounter* counter : counters)
            Logging::removeLogCallback(&LineCounter::logged, counter);
        open.reset();
    }

    void count(LineCounter& counter)
    {
        Logging::installLogCallback(&LineCounter::logged, &counter);
        counters.push_back(&counter);
    }

    void activate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
        // As a running simulation does: the engine ticks.
        PlaybackAPI::resumeTicks(PlaybackEngine::get());
        PlaybackAPI::setClockPaused(PlaybackEngine::get(), false);
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
    }
    void deactivate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }

    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // A Lua IO module (id 1) of the project with its instances (10 onwards);
    // the folder of its package, where its instance script main.lua goes.
    QString addModule(const QString& name, int instances)
    {
        const QUuid uuid = QUuid::createUuid();
        const QString package = open->project.folderPath() + QStringLiteral("/io_modules/") + uuid.toString();
        EXPECT_TRUE(QDir().mkpath(package));
        edit([&] {
            auto module = std::make_shared<IoModule>();
            IoMPackage& record = module->getPackage();
            record.uuid = uuid;
            record.name = name;
            record.ioModuleApiVersion = SoftwareVersion(2, 8, 0);
            record.controllerApiVersion = 12;
            record.setInstanceMain(QStringLiteral("main.lua"));
            Archive::ObjectId id = 1;
            Archive::addObject(IoModule::_getArrayId(), id, Archive::PointerBase(module));
            for (int i = 0; i < instances; ++i) {
                auto instance = std::make_shared<IoMInstance>();
                instance->setModuleId(1);
                Archive::ObjectId instanceId = static_cast<Archive::ObjectId>(10 + i);
                Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
            }
        });
        return package;
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<OpenProject> open;
    std::vector<LineCounter*> counters;
};

TEST_F(ProjectActivationRuntimes, NoTriggerScriptRunsAfterTheScriptRunnerClosed)
{
    // A soft trigger whose script logs, works a little and fires the trigger
    // again: once started, the playback thread spends most of its time in it,
    // several runs a tick.
    const Archive::ObjectId actionId = 1;
    edit([&] {
        auto action = std::make_shared<TriggerAction>();
        action->editData().setType(ACTION_RUN_SCRIPT);
        auto* record = action->editData().as<TriggerActions::RunScriptAction>();
        record->scriptId = 0xFFFFFFFFu;
        record->text = QStringLiteral("log('%1') for i = 1, 20000 do end enqueue_trigger(%2)").arg(QLatin1String(TickLine)).arg(LoopTriggerNumber);
        Archive::ObjectId id = actionId;
        Archive::addObject(TriggerAction::_getArrayId(), id, Archive::PointerBase(action));
    });
    Archive::ObjectId triggerId = 1;
    edit([&] {
        auto trigger = std::make_shared<Trigger>();
        trigger->setUserNumber(LoopTriggerNumber);
        trigger->stopAfterFire = false;
        trigger->editData().setType(TRIGGER_SOFT);
        trigger->insertActionId(actionId, -1);
        Archive::addObject(Trigger::_getArrayId(), triggerId, Archive::PointerBase(trigger));
    });

    LineCounter ticks;
    ticks.needle = TickLine;
    count(ticks);
    // What the runner says when a trigger asks it to run a script it no
    // longer holds: a run attempted after it closed.
    LineCounter missing;
    missing.needle = "Script does not exist";
    count(missing);
    LineCounter empty;
    empty.needle = "Script contains no code";
    count(empty);
    // The script runner closes inside the runtimes' step: from the step after
    // it, any run of the script is one too many.
    bool deactivating = false;
    engine->setProjectStepObserver([&](const QString& step) {
        if (deactivating && step == QLatin1String("GuiFeaturesManager"))
            ticks.closed = true;
    });

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ticks.closed = false;
        activate();
        const int before = ticks.count.load();
        TriggerManager::get().enqueueTrigger(static_cast<std::int32_t>(triggerId), false, false);
        ASSERT_TRUE(waitUntil([&] { return ticks.count.load() >= before + 3; })) << "the trigger script never ran";
        // Deactivated while the script keeps firing.
        deactivating = true;
        deactivate();
        deactivating = false;
        ASSERT_TRUE(ticks.closed.load());
        const int atClose = ticks.count.load();
        QThread::msleep(50);
        QCoreApplication::processEvents();
        EXPECT_EQ(ticks.count.load(), atClose);
        EXPECT_EQ(ticks.afterClose.load(), 0);
        EXPECT_FALSE(PlaybackEngine::get().isRunning());
        EXPECT_EQ(missing.count.load(), 0);
        EXPECT_EQ(empty.count.load(), 0);
    }
}

TEST_F(ProjectActivationRuntimes, AStuckIoModuleRuntimeEndsTheDeactivationInTimeAndHoldsTheUsersInput)
{
    // A module whose instances' cleanup handlers each run as long as their
    // limit (a second) allows: fifteen of them keep the runtime busy at its
    // shutdown far past the 3 s the shutdown is given here at each of its two
    // steps (10 s in the program: the same steps, at a third of the test's time).
    constexpr int Instances = 15;
    IoM::setShutdownTimeLimit(std::chrono::milliseconds(3000));
    const QString package = addModule(QStringLiteral("Stuck"), Instances);
    {
        QFile script(package + QStringLiteral("/main.lua"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("instance.cleanup = function() print('") + StuckLine + "') while true do end end");
    }

    LineCounter stuck;
    stuck.needle = StuckLine;
    count(stuck);
    activate();
    ASSERT_NE(IoM::getRuntimeManager(), nullptr);
    IoM::heartbeat();

    KeyWindow window;
    window.resize(40, 40);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.isExposed(); }, 5000));

    // Once the shutdown waits for the runtime and the runtime is inside its
    // cleanup handlers, a key arrives the way the window system delivers one,
    // and behind it an expose of the window: not user input, so the wait
    // handles it, and had it let the key through, the key would have come
    // first. The wait's limit starts only after this hand-over.
    bool waiting = false;
    bool injectedWhileStuck = false;
    bool checkedWhileStuck = false;
    int keysDuringShutdown = -1;
    window.exposed = [&] {
        if (!injectedWhileStuck || checkedWhileStuck)
            return;
        checkedWhileStuck = waiting && stuck.count.load() < Instances;
        keysDuringShutdown = window.keys;
    };
    IoM::setShutdownWaitObserver([&](bool nowWaiting) {
        waiting = nowWaiting;
        if (!nowWaiting || injectedWhileStuck)
            return;
        // The runtime thread starts its first handler once its event loop
        // has quit; no event of this thread is needed for it.
        QDeadlineTimer deadline(10000);
        while (stuck.count.load() < 1 && !deadline.hasExpired())
            QThread::msleep(1);
        // Inside its cleanup handlers, with more to come.
        injectedWhileStuck = stuck.count.load() >= 1 && stuck.count.load() < Instances;
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            &window, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), false, 1);
        QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::AsynchronousDelivery>(&window,
                                                                                                QRegion(0, 0, 40, 40));
    });
    LineCounter gaveUp;
    gaveUp.needle = "it is left to end on its own.";
    count(gaveUp);

    const auto started = std::chrono::steady_clock::now();
    deactivate();
    const auto took = std::chrono::steady_clock::now() - started;
    const int stuckAtEnd = stuck.count.load();
    EXPECT_LT(took, std::chrono::seconds(10));
    // Given up on, the module runtime leaves the engine deactivated all the
    // same: the playback thread joined, the script runner closed.
    EXPECT_FALSE(engine->isProjectActive());
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(LuaController::get().memoryInUseKB(), 0);
    // The runtime was still busy when the deactivation gave up on it, after
    // both of the shutdown's waits.
    EXPECT_EQ(gaveUp.count.load(), 1);
    EXPECT_LT(stuckAtEnd, Instances);
    EXPECT_GE(took, std::chrono::milliseconds(4500));

    ASSERT_TRUE(injectedWhileStuck);
    ASSERT_TRUE(checkedWhileStuck);
    EXPECT_EQ(keysDuringShutdown, 0);
    // Held, not lost: the key reaches the window once the teardown is over.
    EXPECT_TRUE(waitUntil([&] { return window.keys == 1; }, 5000));

    // The runtime ends by itself once its handlers have run out (it lets go
    // of its entry before its cleanup, so the entry tells nothing here): the
    // project may close only after the last handler's second has passed.
    EXPECT_TRUE(waitUntil([&] { return stuck.count.load() == Instances; }, 40000));
    EXPECT_TRUE(waitUntil([] { return IoM::getRuntimeManager() == nullptr; }, 5000));
}

TEST_F(ProjectActivationRuntimes, AClosingProjectsIoModuleRuntimeEndsAtOnceAndItsCleanupRuns)
{
    // A project whose Lua IO module's instances load and, in the second
    // round, also leave a cleanup handler behind. Closing joins the idle
    // runtime without its wait for a cleanup in the first, and waits for the
    // handler to run in the second; the runtime says which in the log.
    struct Round
    {
        const char* script;
        bool cleanup;
    };
    const Round rounds[] = {
        {"print('module instance loaded')", false},
        {"print('module instance loaded') instance.cleanup = function() print('module instance cleaned up') end", true},
    };
    const QString package = addModule(QStringLiteral("Relay"), 1);
    LineCounter loaded, cleaned, joined, waited, gaveUp;
    const std::pair<LineCounter*, const char*> lines[] = {
        {&loaded, "module instance loaded"},
        {&cleaned, "module instance cleaned up"},
        {&joined, "The IO-module runtime stopped with no cleanup to wait for."},
        {&waited, "The IO-module runtime stopped after its cleanup."},
        {&gaveUp, "it is left to end on its own."},
    };
    for (const auto& [counter, needle] : lines) {
        counter->needle = needle;
        count(*counter);
    }

    for (const Round& round : rounds) {
        SCOPED_TRACE(round.script);
        {
            QFile script(package + QStringLiteral("/main.lua"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            script.write(round.script);
        }
        const int loadedBefore = loaded.count.load();
        const int joinedBefore = joined.count.load();
        const int waitedBefore = waited.count.load();
        int waits = 0;
        IoM::setShutdownWaitObserver([&](bool waiting) { waits += waiting ? 1 : 0; });
        activate();
        ASSERT_NE(IoM::getRuntimeManager(), nullptr);
        IoM::heartbeat();
        ASSERT_EQ(loaded.count.load(), loadedBefore + 1) << "the instance's script did not run";

        deactivate();
        EXPECT_FALSE(engine->isProjectActive());
        EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
        EXPECT_EQ(joined.count.load(), joinedBefore + (round.cleanup ? 0 : 1));
        EXPECT_EQ(waited.count.load(), waitedBefore + (round.cleanup ? 1 : 0));
        EXPECT_EQ(waits, round.cleanup ? 1 : 0) << "the close waited as for a cleanup";
        EXPECT_EQ(cleaned.count.load(), round.cleanup ? 1 : 0);
        EXPECT_EQ(gaveUp.count.load(), 0);
        IoM::setShutdownWaitObserver({});
    }
}

} // namespace ProjectDeactivationRuntimesTestFile
