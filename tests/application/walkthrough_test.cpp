/*
 * Drives the walkthrough executor with recording steps and sequences, first alone by handing it
 * events directly, then inside an engine that is asked to start a walkthrough by a posted event. A
 * sequence writes each step it creates and how it ended into a log owned by the test, so the log's
 * order shows what the executor did. The return value of an event filter matters throughout: true
 * means the event was swallowed, false that it goes on to its receiver. Tests end by flushing
 * deferred deletions while their log still exists.
 */
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough.h"
#include "appengine/walkthrough/walkthrough_availability.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"
#include "application/engine_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WalkthroughTestFile {

// Stands outside the tests because the local struct in the last one reads it, and a local struct
// cannot use its function's automatic variables.
const QUuid probeUuid = QUuid::fromString(QStringLiteral("{5d1c3c62-0c27-4b8e-9a55-2b1f6d0c7a11}"));

// Step 1 swallows every mouse press.
class RecordingStep : public WalkthroughStep
{
public:
    explicit RecordingStep(std::size_t index) : m_index(index) {}
    QWidget* widget() const override { return target; }
    QRect highlightRect() const override { return area; }
    QString text() const override { return QStringLiteral("Step %1").arg(m_index); }
    // Differs from the target's anchor, so a test that reads both notices when they are swapped.
    std::uint16_t bubbleAnchor() const override { return 258; }
    std::uint16_t targetAnchor() const override { return 256; }
    bool eventHook(QObject*, QEvent* event) override
    {
        // Indexes count from zero, so in a sequence of two this is the last step.
        return m_index == 1 && event->type() == QEvent::MouseButtonPress;
    }
    // Becomes null when the widget is destroyed, so widget() then returns null and no dangling
    // pointer.
    QPointer<QWidget> target;
    // While this stays null, the executor highlights the whole target.
    QRect area;

private:
    std::size_t m_index;
};

// Records the steps it makes and how it ended.
class RecordingSequence : public WalkthroughSequence
{
public:
    // The log is kept by reference and must outlive the sequence, also when its deletion is
    // deferred.
    RecordingSequence(std::vector<std::string>& log, bool navigable = true, std::size_t steps = 2)
        : WalkthroughSequence(steps, navigable), m_log(log)
    {
        // A sequence ended by Escape or replaced by a new start emits neither signal, so its log
        // then holds steps only.
        connect(this, &WalkthroughSequence::completed, this, [this] { m_log.push_back("completed"); });
        connect(this, &WalkthroughSequence::cancelled, this, [this] { m_log.push_back("cancelled"); });
    }
    QString title() const override { return QStringLiteral("Probe"); }
    std::unique_ptr<WalkthroughStep> createStep(std::size_t index) override
    {
        m_log.push_back("step " + std::to_string(index));
        auto step = std::make_unique<RecordingStep>(index);
        // Copied when the step is made: a target set on the sequence later reaches only the steps
        // created after that.
        step->target = target;
        // Taken before ownership passes to the caller; it follows the newest step and turns null
        // if that step is deleted.
        lastStep = step.get();
        return step;
    }
    QPointer<QWidget> target;
    QPointer<RecordingStep> lastStep;

private:
    std::vector<std::string>& m_log;
};

// A walkthrough that is always available and makes the sequences it is given.
class ProbeWalkthrough : public Walkthrough
{
public:
    using Maker = std::function<std::unique_ptr<WalkthroughSequence>()>;
    ProbeWalkthrough(QUuid id, Maker maker) : Walkthrough(nullptr), m_id(id), m_maker(std::move(maker)) {}
    const QUuid& id() const override { return m_id; }
    QString title() const override { return QStringLiteral("Probe"); }

protected:
    // Runs the maker for each request, so a finished sequence is never handed out again.
    std::unique_ptr<WalkthroughSequence> makeSequence() override { return m_maker(); }

private:
    QUuid m_id;
    Maker m_maker;
};

bool key(WalkthroughExecutor& executor, int code)
{
    // Only an address for the filter to look at; the event is never sent to it.
    QObject receiver;
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    return executor.filterEvent(&receiver, &event);
}

void dropLaterDeletions()
{
    // The tests never enter an event loop, so objects given to deleteLater() would otherwise
    // linger past the locals they refer to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WalkthroughExecutor, TabAndBacktabMoveBetweenStepsAndAreNotDelivered)
{
    std::vector<std::string> log;
    WalkthroughExecutor executor;
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    EXPECT_FALSE(key(executor, Qt::Key_Tab)); // nothing runs
    executor.start(std::make_unique<RecordingSequence>(log));
    EXPECT_TRUE(key(executor, Qt::Key_Backtab)); // already at the first step
    EXPECT_TRUE(key(executor, Qt::Key_Tab));
    EXPECT_EQ(executor.sequence()->stepIndex(), 1u);
    EXPECT_EQ(executor.text(), "Step 1");
    EXPECT_FALSE(key(executor, Qt::Key_A));
    QObject receiver;
    QEvent press(QEvent::MouseButtonPress);
    EXPECT_TRUE(executor.filterEvent(&receiver, &press));
    EXPECT_TRUE(key(executor, Qt::Key_Tab)); // after the last step: complete
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(finished.count(), 1);
    // "step 0" appears once, so Backtab at the first step did not create that step again.
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1", "completed"}));
    dropLaterDeletions();
}

TEST(WalkthroughExecutor, ANonNavigableSequenceMovesOnlyWhenItsStepCompletes)
{
    std::vector<std::string> log;
    WalkthroughExecutor executor;
    auto owned = std::make_unique<RecordingSequence>(log, false, 2);
    // start() takes the ownership, so this plain pointer is good only while the executor keeps the
    // sequence.
    RecordingSequence* sequence = owned.get();
    executor.start(std::move(owned));
    // Tab and Backtab are swallowed but move nothing.
    EXPECT_TRUE(key(executor, Qt::Key_Tab));
    EXPECT_TRUE(key(executor, Qt::Key_Backtab));
    executor.next();
    EXPECT_EQ(sequence->stepIndex(), 0u);
    // During this signal the sequence creates step 1 and lastStep moves to it, so the cancelled()
    // below comes from the second step.
    emit sequence->lastStep->completed();
    EXPECT_EQ(sequence->stepIndex(), 1u);
    dropLaterDeletions();
    // A step that is cancelled ends the whole walkthrough.
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    emit sequence->lastStep->cancelled();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1", "cancelled"}));
    dropLaterDeletions();
}

TEST(WalkthroughExecutor, EscapeEndsTheWalkthroughAndIsDeliveredAndANewStartReplacesSilently)
{
    std::vector<std::string> log;
    WalkthroughExecutor executor;
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.start(std::make_unique<RecordingSequence>(log));
    EXPECT_FALSE(key(executor, Qt::Key_Escape));
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(finished.count(), 1);
    executor.start(std::make_unique<RecordingSequence>(log));
    executor.start(std::make_unique<RecordingSequence>(log));
    EXPECT_EQ(finished.count(), 1); // the replaced one says nothing
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 0", "step 0"}));
    // The log was compared before this call, so what stopping might add to it is not checked here.
    executor.stop();
    dropLaterDeletions();
}

TEST(WalkthroughExecutor, TheHighlightIsTheStepsAreaElseItsWholeTargetElseNull)
{
    std::vector<std::string> log;
    WalkthroughExecutor executor;
    EXPECT_TRUE(executor.highlightRect().isNull());
    EXPECT_EQ(executor.bubbleAnchor(), 0);
    auto widget = std::make_unique<QWidget>();
    widget->resize(120, 40);
    auto owned = std::make_unique<RecordingSequence>(log);
    // Must be set before start(), which creates step 0 and with it the copy of the target.
    owned->target = widget.get();
    RecordingSequence* sequence = owned.get();
    executor.start(std::move(owned));
    EXPECT_EQ(executor.targetWidget(), widget.get());
    EXPECT_EQ(executor.highlightRect(), QRect(0, 0, 120, 40));
    EXPECT_EQ(executor.bubbleAnchor(), 258);
    EXPECT_EQ(executor.targetAnchor(), 256);
    // Changed on the running step and read back at once: the executor has to ask the step again
    // for each call.
    sequence->lastStep->area = QRect(10, 5, 20, 10);
    EXPECT_EQ(executor.highlightRect(), QRect(10, 5, 20, 10));
    // Clearing the area brings back the fallback to the target, so the null result below comes
    // from the destroyed widget.
    sequence->lastStep->area = QRect();
    widget.reset();
    EXPECT_EQ(executor.targetWidget(), nullptr);
    EXPECT_TRUE(executor.highlightRect().isNull());
    executor.stop();
    dropLaterDeletions();
}

TEST(Walkthroughs, AnUnknownWalkthroughIsNeitherRunNorMarkedSeen)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    // A fresh random id, so neither the library nor the stored settings can know it already.
    const QUuid unknown = QUuid::createUuid();
    QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(unknown));
    QCoreApplication::processEvents();
    EXPECT_FALSE(engine.walkthroughExecutor().isRunning());
    EXPECT_FALSE(isWalkthroughSeen(engine.walkthroughSettings(), unknown));
    // Marking works for an id the library lacks, so the false above comes from the refused start
    // and not from the storage.
    markWalkthroughSeen(engine.walkthroughSettings(), unknown);
    EXPECT_TRUE(isWalkthroughSeen(engine.walkthroughSettings(), unknown));
    // Pins the stored key, braces included; with another spelling, flags saved earlier would no
    // longer be found.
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
    struct Probe : RecordingSequence
    {
        Probe(std::vector<std::string>& log, VeskoAppEngine& engine, bool& seen)
            : RecordingSequence(log), m_engine(engine), m_seen(seen)
        {
        }
        std::unique_ptr<WalkthroughStep> createStep(std::size_t index) override
        {
            // Read while the first step is being created, since a check after processEvents()
            // could not tell which came first.
            if (index == 0)
                m_seen = isWalkthroughSeen(m_engine.walkthroughSettings(), probeUuid);
            return RecordingSequence::createStep(index);
        }
        VeskoAppEngine& m_engine;
        bool& m_seen;
    };
    const QUuid uuid = probeUuid;
    // The id is fixed, so a flag left in the settings would make seenAtFirstStep true whatever the
    // order.
    engine.walkthroughSettings().remove(QStringLiteral("Walkthrough"));
    engine.walkthroughLibrary().add(std::make_unique<ProbeWalkthrough>(
        uuid, [&] { return std::make_unique<Probe>(log, engine, seenAtFirstStep); }));
    QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(uuid));
    QCoreApplication::processEvents();
    ASSERT_TRUE(engine.walkthroughExecutor().isRunning());
    EXPECT_TRUE(seenAtFirstStep);

    QObject receiver;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(engine.filterInput(&receiver, &tab));
    EXPECT_EQ(engine.walkthroughExecutor().sequence()->stepIndex(), 1u);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(engine.filterInput(&receiver, &escape));
    EXPECT_FALSE(engine.walkthroughExecutor().isRunning());
    // The fixture is declared before the log and so outlives it; the ended sequence has to go
    // here, while its log reference is valid.
    dropLaterDeletions();
}

} // namespace WalkthroughTestFile
