// The application's one wait for the timeline builder: what waits runs from
// the event loop once the builder's queue is empty (the test hands the count
// and empties it when it chooses), and meanwhile the undo framework refuses
// pushes and user input to the main window is swallowed. A new scene opened
// in the editor waits through it on the real engine: the editor takes the
// scene up only after the builder is idle, and nothing is pushed under the
// waiting command.

#include "appengine/services/builder_wait.h"
#include "appengine/services/undo_framework.h"
#include "application/activated_project.h"
#include "commands/create_scene_command.h"
#include "editors/scene_editor.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPolygonF>
#include <QPushButton>
#include <QShortcutEvent>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace BuilderWaitTestFile {

// Turns the event loop until the condition holds; false after ten seconds.
bool turnUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A command that only counts its runs (here it never runs: there is no project).
class CountedCommand : public ArchiveCommand
{
public:
    explicit CountedCommand(int& runs)
        : m_runs(runs)
    {
    }

protected:
    void doRedo() override { ++m_runs; }
    void doUndo() override {}

private:
    int& m_runs;
};

class BuilderWaitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wait.setPendingCount([this] { return pending; });
        wait.setWindow(&window);
        button = new QPushButton(&window);
    }

    UndoFramework undo;
    BuilderWait wait{undo};
    QWidget window;
    QWidget elsewhere;
    QPushButton* button = nullptr;
    int pending = 0;
};

TEST_F(BuilderWaitTest, WhatWaitsRunsFromTheEventLoopOnceTheQueueIsEmpty)
{
    pending = 2;
    std::vector<int> ran;
    wait.whenIdle([&] { ran.push_back(1); });
    wait.whenIdle([&] { ran.push_back(2); });
    EXPECT_TRUE(wait.isWaiting());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(ran.empty());
    pending = 0;
    ASSERT_TRUE(turnUntil([&] { return !wait.isWaiting(); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // An idle queue still runs it from the loop, never inside the caller.
    bool later = false;
    wait.whenIdle([&] { later = true; });
    EXPECT_FALSE(later);
    ASSERT_TRUE(turnUntil([&] { return later; }));
}

TEST_F(BuilderWaitTest, WhileWaitingPushesAreRefusedAndInputToTheMainWindowIsSwallowed)
{
    pending = 1;
    wait.whenIdle([] {});
    int runs = 0;
    auto command = std::make_unique<CountedCommand>(runs);
    EXPECT_FALSE(undo.push(command));
    ASSERT_TRUE(command);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(undo.push(new CountedCommand(runs)));
    EXPECT_EQ(undo.baseStack()->count(), 0);

    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QShortcutEvent shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), 0, false);
    QEvent paint(QEvent::Paint);
    QAction action;
    const struct
    {
        const char* what;
        QObject* receiver;
        QEvent* event;
        bool swallowed;
    } cases[] = {
        {"a click on a button of the window", button, &press, true},
        {"a key to the window", &window, &key, true},
        {"a shortcut of an action", &action, &shortcut, true},
        {"a paint of the window", &window, &paint, false},
        {"a click elsewhere", &elsewhere, &press, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wait.filterInput(c.receiver, c.event), c.swallowed) << c.what;

    pending = 0;
    ASSERT_TRUE(turnUntil([&] { return !wait.isWaiting(); }));
    EXPECT_FALSE(wait.filterInput(button, &press));
    // Taken again: a refused command would stay here. With no project its
    // edit fails, so the stack drops it and push says so.
    EXPECT_FALSE(undo.push(command));
    EXPECT_FALSE(command);
}

TEST_F(BuilderWaitTest, CancellingDropsWhatWaitsAndLiftsTheBlock)
{
    pending = 1;
    bool ran = false;
    wait.whenIdle([&] { ran = true; });
    wait.cancel();
    EXPECT_FALSE(wait.isWaiting());
    EXPECT_FALSE(undo.pushesHeld());
    pending = 0;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(ran);
}

class SceneOpenedInEditor : public AppTest::ActivatedProject
{
};

TEST_F(SceneOpenedInEditor, TheEditorTakesTheSceneUpAfterTheBuilderAndNothingIsPushedMeanwhile)
{
    std::uint32_t space = 0;
    edit([&] { space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 300)), 0xFFFFFFFFu); });
    BuilderWait& wait = engine->builderWait();
    // The builder's queue as the test decides, so the wait lasts until it is emptied.
    int pending = 1;
    wait.setPendingCount([&] { return pending; });

    auto command = std::make_unique<CreateSceneCommand>(Scene::Dynamic, SpaceLocation{space, QPointF(20, 20)}, 1,
                                                        engine->services().commandServices());
    CreateSceneCommand* created = command.get();
    ASSERT_TRUE(engine->services().undoFramework().push(command));
    const std::uint32_t sceneId = created->sceneId();
    EXPECT_TRUE(wait.isWaiting());
    EXPECT_EQ(engine->sceneEditor()->currentSceneId(), -1);

    // A second command and the user's Ctrl+Z to the main window are kept out.
    auto second = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{space, QPointF(30, 30)}, 0,
                                                       engine->services().commandServices());
    EXPECT_FALSE(engine->services().undoFramework().push(second));
    QKeyEvent undoKey(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(engine->filterInput(&engine->gui(), &undoKey));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), 1);

    pending = 0;
    ASSERT_TRUE(turnUntil([&] { return !wait.isWaiting(); }));
    EXPECT_EQ(engine->sceneEditor()->currentSceneId(), int(sceneId));
    EXPECT_EQ(engine->sceneEditor()->currentSceneType(), Scene::Dynamic);
    EXPECT_FALSE(engine->filterInput(&engine->gui(), &undoKey));
    EXPECT_TRUE(engine->services().undoFramework().push(second));
    wait.setPendingCount({});
    engine->services().undoFramework().baseStack()->clear();
}

} // namespace BuilderWaitTestFile
