#include "style/drag_runner.h"
#include "style/keyboard_modifiers.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace DragRunnerTestFile {

// A clock the runner advances: the drag lasts exactly what the case says.
struct FakeDrag
{
    std::int64_t now = 1000;
    std::int64_t lasts = 0;
    Qt::DropAction answer = Qt::CopyAction;
    QMimeData* seenData = nullptr;
    QObject* seenSource = nullptr;
    Qt::DropActions seenActions;
    int runs = 0;

    // Both functions capture this object by address, so it must outlive the returned scope and
    // stay where it is; declare it before the scope.
    DragRunner::Scope install()
    {
        return DragRunner::Scope(
            [this](QDrag& drag, Qt::DropActions actions) {
                ++runs;
                seenData = drag.mimeData();
                seenSource = drag.source();
                seenActions = actions;
                // Moving the clock while the drag runs makes the measured time exactly lasts, with
                // no real waiting.
                now += lasts;
                return answer;
            },
            [this] { return now; });
    }
};

TEST(DragRunner, ADragShorterThanHalfASecondIsAClick)
{
    // The limit belongs to the long side: 499'999 is still a click, 500'000 is not.
    const struct
    {
        std::int64_t lasts;
        bool long_;
    } cases[] = {{0, false}, {499'999, false}, {500'000, true}, {2'000'000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lasts);
        FakeDrag fake;
        fake.lasts = c.lasts;
        const auto scope = fake.install();
        QObject source;
        auto* data = new QMimeData;
        EXPECT_EQ(execDrag(data, Qt::MoveAction | Qt::CopyAction, &source), c.long_);
        EXPECT_EQ(fake.runs, 1);
        EXPECT_EQ(fake.seenData, data);
        EXPECT_EQ(fake.seenSource, &source);
        EXPECT_EQ(fake.seenActions, Qt::MoveAction | Qt::CopyAction);
    }
}

TEST(DragRunner, TheResultCarriesTheDropActionAndTheDragTakesTheData)
{
    FakeDrag fake;
    fake.lasts = 700'000;
    fake.answer = Qt::MoveAction;
    QObject source;
    QPointer<QMimeData> data(new QMimeData);
    {
        const auto scope = fake.install();
        const DragRunner::Result result = DragRunner::run(data, Qt::MoveAction, &source);
        EXPECT_EQ(result.action, Qt::MoveAction);
        // The clock goes from 1000 to 701'000 during the run, and the difference is reported.
        EXPECT_EQ(result.microseconds, 700'000);
        EXPECT_TRUE(result.lastedLong());
    }
    // The drag goes once events run, and its data with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(data.isNull());
}

TEST(DragRunner, NoSourceOrNoDataStartsNoDrag)
{
    FakeDrag fake;
    const auto scope = fake.install();
    QPointer<QMimeData> data(new QMimeData);
    // With no source there is no drag to take the data over, so it is deleted before the call
    // returns; no pass of the event loop is needed.
    EXPECT_FALSE(execDrag(data, Qt::CopyAction, nullptr));
    EXPECT_TRUE(data.isNull()) << "the data is not left behind";
    QObject source;
    EXPECT_FALSE(execDrag(nullptr, Qt::CopyAction, &source));
    EXPECT_EQ(fake.runs, 0);
}

TEST(DragRunner, ASourceDeletedDuringTheDragEndsItWithoutACrash)
{
    auto source = std::make_unique<QObject>();
    QPointer<QMimeData> data(new QMimeData);
    std::int64_t now = 0;
    const DragRunner::Scope scope(
        [&](QDrag&, Qt::DropActions) {
            // A QDrag is a child of its source, so this destroys the drag and its data in the
            // middle of the run. The runner must not touch the drag after this line, nor may the
            // caller once it returns.
            source.reset();
            now += 600'000;
            return Qt::IgnoreAction;
        },
        [&] { return now; });
    // The time is still measured, 600'000, so the result is long although the source is gone.
    EXPECT_TRUE(execDrag(data, Qt::CopyAction, source.get()));
    EXPECT_TRUE(data.isNull());
}

TEST(DragRunner, AScopeRestoresWhatItFoundAndTheProductionClockNeverGoesBack)
{
    FakeDrag outer;
    {
        const auto outerScope = outer.install();
        FakeDrag inner;
        inner.now = 5;
        {
            const auto innerScope = inner.install();
            EXPECT_EQ(DragRunner::now(), 5);
        }
        // No drag ran under the outer scope, so its clock still stands at its starting value.
        EXPECT_EQ(DragRunner::now(), 1000);
    }
    const std::int64_t first = DragRunner::now();
    const std::int64_t second = DragRunner::now();
    EXPECT_GE(second, first);
    EXPECT_EQ(first >= 0, true);
}

// Offscreen, Qt's own drag ends at once with nothing dropped: a click.
TEST(DragRunner, OffscreenTheRealDragDropsNothing)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a real drag waits for a pointer";
    QObject source;
    // No scope is in place here, so this goes through Qt's own drag.
    const DragRunner::Result result = DragRunner::run(new QMimeData, Qt::CopyAction, &source);
    EXPECT_EQ(result.action, Qt::IgnoreAction);
    EXPECT_FALSE(result.lastedLong());
}

TEST(KeyboardModifiers, ASourceInPlaceAnswersUntilItsScopeEnds)
{
    const Qt::KeyboardModifiers before = KeyboardModifiers::current();
    {
        const KeyboardModifiers::Scope control([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
        EXPECT_EQ(KeyboardModifiers::current(), Qt::ControlModifier);
        {
            const KeyboardModifiers::Scope alt([] { return Qt::KeyboardModifiers(Qt::AltModifier); });
            EXPECT_EQ(KeyboardModifiers::current(), Qt::AltModifier);
        }
        // The end of the inner scope brings back the outer source, not the real keyboard.
        EXPECT_EQ(KeyboardModifiers::current(), Qt::ControlModifier);
    }
    EXPECT_EQ(KeyboardModifiers::current(), before);
    EXPECT_EQ(KeyboardModifiers::current(), QGuiApplication::keyboardModifiers());
}

} // namespace DragRunnerTestFile
