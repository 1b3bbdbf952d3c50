// The shortcuts of the running program's windows: in each state a user
// reaches on the way to the timeline editor (a project open, a scene or a
// space selected, the timeline editor open with an element selected, the
// element painter armed, the editor closed again; fixtures selected on the
// plan, a group made of them with Ctrl+G and selected), no two actions of one window that
// Qt would consider for a key press (enabled and visible) share a key
// sequence; two of them would make the key do nothing ("Ambiguous shortcut
// overload").

#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "application/timeline_editor_project.h"
#include "model/core/group.h"
#include "property_models/fixture_property_model.h"
#include "editors/scene_editor.h"
#include "plan/timeline_element_painter.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace WindowShortcutsInProgramTestFile {

using namespace std::chrono_literals;

// The actions of a window: those of its widgets and those its objects own.
QList<QAction*> actionsOf(QWidget* window)
{
    QList<QAction*> actions = window->actions();
    actions += window->findChildren<QAction*>();
    for (QWidget* widget : window->findChildren<QWidget*>())
        actions += widget->actions();
    QSet<QAction*> seen;
    QList<QAction*> unique;
    for (QAction* action : actions)
        if (!seen.contains(action)) {
            seen.insert(action);
            unique.append(action);
        }
    return unique;
}

std::string describe(const QAction* action)
{
    return "'" + action->text().toStdString() + "' (" + action->objectName().toStdString() + ")";
}

// Every key sequence that more than one live action of one window claims,
// with the actions claiming it.
std::vector<std::string> sharedShortcuts()
{
    std::vector<std::string> clashes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        std::map<QString, std::vector<const QAction*>> byKey;
        for (const QAction* action : actionsOf(window)) {
            if (!action->isEnabled() || !action->isVisible())
                continue;
            for (const QKeySequence& key : action->shortcuts())
                if (!key.isEmpty())
                    byKey[key.toString(QKeySequence::PortableText)].push_back(action);
        }
        for (const auto& [key, actions] : byKey) {
            if (actions.size() < 2)
                continue;
            std::string clash = window->metaObject()->className() + std::string(": ") + key.toStdString() + " on";
            for (const QAction* action : actions)
                clash += " " + describe(action);
            clashes.push_back(clash);
        }
    }
    return clashes;
}

class WindowShortcutsInProgram : public AppTest::TimelineEditorProject
{
protected:
    void TearDown() override
    {
        if (engine) {
            engine->timelineElementPainter().action()->setChecked(false);
            scenes().clearCurrentScene();
        }
        TimelineEditorProject::TearDown();
    }
    void expectNoSharedShortcut(const char* state)
    {
        settle();
        for (const std::string& clash : sharedShortcuts())
            ADD_FAILURE() << state << ": " << clash;
    }
};

TEST_F(WindowShortcutsInProgram, NoTwoLiveActionsOfAWindowShareAShortcutInAnyStateOnTheWayToTheTimelineEditor)
{
    expectNoSharedShortcut("a project open, nothing selected");
    engine->services().selectionManager().selectScene(sceneId, SelectionManager::ClearAndSelect);
    expectNoSharedShortcut("the timeline scene selected");
    engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
    expectNoSharedShortcut("a space selected");

    const std::uint32_t first = place(projectRow, 1000, 2000);
    place(projectRow, 3000, 4000);
    engine->services().selectionManager().selectScene(sceneId, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(scenes().activate(sceneId));
    expectNoSharedShortcut("the timeline editor open");
    SceneEditorContextWidget* context = engine->gui().sceneEditorContext();
    ASSERT_NE(context, nullptr);
    auto* editor = dynamic_cast<TimelineContextWidget*>(
        context->timelinePage()->findChild<QWidget*>(QStringLiteral("timelineEditor")));
    ASSERT_NE(editor, nullptr);
    timescale().setRange(0ms, 10000ms);
    TimelineWidget* area = editor->elementArea();
    ASSERT_TRUE(rows().rowIndexOf(projectRow));
    const int y = int(*rows().rowIndexOf(projectRow)) * area->rowHeight() + area->rowHeight() / 2;
    const QPoint on(area->mapper().timeToPos(1500), y);
    hoverAt(area, on);
    press(area, on);
    release(area, on);
    settle();
    ASSERT_TRUE(elements().selection().test(first));
    expectNoSharedShortcut("the timeline editor open with an element selected");

    engine->timelineElementPainter().action()->setChecked(true);
    expectNoSharedShortcut("the element painter armed");
    engine->timelineElementPainter().action()->setChecked(false);
    scenes().clearCurrentScene();
    expectNoSharedShortcut("the timeline editor closed");
}

class WindowShortcutsOverFixtures : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void expectNoSharedShortcut(const char* state)
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::processEvents();
        for (const std::string& clash : sharedShortcuts())
            ADD_FAILURE() << state << ": " << clash;
    }
};

TEST_F(WindowShortcutsOverFixtures, NoTwoLiveActionsOfAWindowShareAShortcutWithFixturesOrAGroupSelected)
{
    const FixtureModelKey key(33, 1, 1);
    addModel(key, 1, 3, QStringLiteral("Par"));
    const std::vector<std::uint32_t> made = addFixtures(key, hall, {QPoint(40, 40), QPoint(120, 40)});
    ASSERT_EQ(made.size(), 2u);
    expectNoSharedShortcut("two fixtures on the plan");
    engine->services().selectionManager().selectFixtures(fixtureBits({made[0], made[1]}), SelectionManager::ClearAndSelect);
    expectNoSharedShortcut("the fixtures selected");
    ASSERT_TRUE(engine->fixturePropertyModel().action(FixturePropertyModel::CreateGroupAction)->isEnabled());

    // Ctrl+G, typed, makes one group of them; the group is then selected.
    engine->gui().activateWindow();
    QTest::keyClick(&engine->gui(), Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    std::uint32_t group = NoId;
    auto groups = Archive::ObjectIterator<Group>::begin();
    while (groups.next())
        if (!groups.get()->isSpaceGroup())
            group = std::uint32_t(groups.getObjectId());
    ASSERT_NE(group, NoId) << "Ctrl+G made a group";
    engine->services().selectionManager().selectGroup(group, SelectionManager::ClearAndSelect);
    expectNoSharedShortcut("the group selected");
    engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
    expectNoSharedShortcut("the hall selected");
}

} // namespace WindowShortcutsInProgramTestFile
