#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "application/engine_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WalkthroughTestFile {

// Records what the executor does with it; step 1 consumes every mouse press.
class RecordingWalkthrough : public Walkthrough
{
public:
    explicit RecordingWalkthrough(std::vector<std::string>& log) : m_log(log) {}
    QUuid uuid() const override { return QUuid::fromString(QStringLiteral("{5d1c3c62-0c27-4b8e-9a55-2b1f6d0c7a11}")); }
    int stepCount() const override { return 2; }
    void enterStep(int index) override { m_log.push_back("step " + std::to_string(index)); }
    bool filterStepEvent(int index, QObject*, QEvent* event) override
    {
        return index == 1 && event->type() == QEvent::MouseButtonPress;
    }
    void finish(bool completed) override { m_log.push_back(completed ? "completed" : "cancelled"); }

private:
    std::vector<std::string>& m_log;
};

bool key(WalkthroughExecutor& executor, int code)
{
    QObject receiver;
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    return executor.filterEvent(&receiver, &event);
}

TEST(WalkthroughExecutor, TabAndBacktabMoveBetweenStepsAndAreNotDelivered)
{
    std::vector<std::string> log;
    WalkthroughExecutor executor;
    EXPECT_FALSE(key(executor, Qt::Key_Tab)); // nothing runs
    executor.run(std::make_unique<RecordingWalkthrough>(log));
    EXPECT_TRUE(key(executor, Qt::Key_Backtab)); // already at the first step
    EXPECT_TRUE(key(executor, Qt::Key_Tab));
    EXPECT_EQ(executor.currentStep(), 1);
    EXPECT_FALSE(key(executor, Qt::Key_A));
    QObject receiver;
    QEvent press(QEvent::MouseButtonPress);
    EXPECT_TRUE(executor.filterEvent(&receiver, &press));
    EXPECT_TRUE(key(executor, Qt::Key_Tab)); // after the last step: complete
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1", "completed"}));
}

TEST(WalkthroughExecutor, EscapeEndsTheWalkthroughAndIsDelivered)
{
    std::vector<std::string> log;
    WalkthroughExecutor executor;
    executor.run(std::make_unique<RecordingWalkthrough>(log));
    EXPECT_FALSE(key(executor, Qt::Key_Escape));
    EXPECT_FALSE(executor.isRunning());
    // A second run cancels the first.
    executor.run(std::make_unique<RecordingWalkthrough>(log));
    executor.run(std::make_unique<RecordingWalkthrough>(log));
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "cancelled", "step 0", "cancelled", "step 0"}));
}

TEST(Walkthroughs, AnUnknownWalkthroughIsNeitherRunNorMarkedSeen)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    const QUuid unknown = QUuid::createUuid();
    QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(unknown));
    QCoreApplication::processEvents();
    EXPECT_FALSE(engine.walkthroughExecutor().isRunning());
    EXPECT_FALSE(isWalkthroughSeen(engine.walkthroughSettings(), unknown));
    setWalkthroughSeen(engine.walkthroughSettings(), unknown);
    EXPECT_TRUE(isWalkthroughSeen(engine.walkthroughSettings(), unknown));
    EXPECT_TRUE(engine.walkthroughSettings()
                    .value(QStringLiteral("Walkthrough/") + unknown.toString(QUuid::WithBraces) + QStringLiteral("/Seen"))
                    .toBool());
}

// A known walkthrough is seen before its first step shows, so the next
// activation's request does not start it again; through the engine's input
// filter Tab steps it on (not delivered) and Escape ends it (delivered).
TEST(Walkthroughs, AKnownWalkthroughIsMarkedSeenBeforeItRunsAndStepsOnTab)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    std::vector<std::string> log;
    bool seenAtFirstStep = false;
    struct Probe : RecordingWalkthrough
    {
        Probe(std::vector<std::string>& log, VeskoAppEngine& engine, bool& seen)
            : RecordingWalkthrough(log), m_engine(engine), m_seen(seen)
        {
        }
        void enterStep(int index) override
        {
            if (index == 0)
                m_seen = isWalkthroughSeen(m_engine.walkthroughSettings(), uuid());
            RecordingWalkthrough::enterStep(index);
        }
        VeskoAppEngine& m_engine;
        bool& m_seen;
    };
    const QUuid uuid = RecordingWalkthrough(log).uuid();
    engine.walkthroughSettings().remove(QStringLiteral("Walkthrough"));
    engine.walkthroughLibrary().add(uuid, [&] { return std::make_unique<Probe>(log, engine, seenAtFirstStep); });
    QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(uuid));
    QCoreApplication::processEvents();
    ASSERT_TRUE(engine.walkthroughExecutor().isRunning());
    EXPECT_TRUE(seenAtFirstStep);

    QObject receiver;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(engine.filterInput(&receiver, &tab));
    EXPECT_EQ(engine.walkthroughExecutor().currentStep(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(engine.filterInput(&receiver, &escape));
    EXPECT_FALSE(engine.walkthroughExecutor().isRunning());
}

} // namespace WalkthroughTestFile
