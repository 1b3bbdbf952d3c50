// Every control a reader of the screen can reach in the running program's
// main views has a name: a focusable object without one is heard only as
// its role ("push button", "edit"), and the user cannot tell which of them
// holds the focus. The workspace with its browser and properties panel, the
// patch page with a universe shown, and the scene editor with a scene open;
// the helpers' pages are walked with their Tab chains.

#include "application/keyboard_workspace.h"
#include "application/patch_project.h"
#include "application/reader_tree.h"
#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "application/timeline_editor_page.h"
#include "application/timeline_editor_project.h"
#include "programming/timeline_builder.h"
#include "widgets/patch_widget.h"
#include "style/vesko_tab_widget.h"
#include "widgets/selection_context_widget.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace AccessibleNamesInProgramTestFile {

// The program's reader interfaces installed before the test's window is
// made, taken away after it is gone.
template <class Base>
class HeardAsTheProgramIs : public Base
{
protected:
    void SetUp() override
    {
        m_readers = std::make_unique<AppTest::ProgramReaderInterfaces>();
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        m_readers.reset();
    }
    void expectAllNamed(QWidget* window)
    {
        const QStringList unnamed = AppTest::unnamedFocusableUnder(window);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
    }

private:
    std::unique_ptr<AppTest::ProgramReaderInterfaces> m_readers;
};

using TheWorkspace = HeardAsTheProgramIs<AppTest::ShownWorkspace>;

TEST_F(TheWorkspace, HasNoFocusableObjectWithoutAName)
{
    settle();
    expectAllNamed(&engine->gui());
}

class ThePatchPage : public HeardAsTheProgramIs<AppTest::PatchProject>
{
protected:
    bool showsWindow() const override { return true; }
};

TEST_F(ThePatchPage, HasNoFocusableObjectWithoutANameWithAUniverseShown)
{
    engine->gui().showWorkspace();
    QApplication::setActiveWindow(&engine->gui());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    SelectionContextWidget& context = *engine->gui().selectionContext();
    context.tabWidget()->setCurrentWidget(context.pages().patch);
    engine->services().selectionManager().selectUniverse(artNet, SelectionManager::ClearAndSelect);
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(context.pages().patch->isVisible());
    expectAllNamed(&engine->gui());
}

using TheSceneEditor = HeardAsTheProgramIs<AppTest::SceneEditorWindow<AppTest::StaticSceneProject>>;

TEST_F(TheSceneEditor, HasNoFocusableObjectWithoutANameWithASceneOpen)
{
    openScene();
    selectOnly({washes.front()});
    ASSERT_TRUE(context()->isVisible());
    expectAllNamed(&engine->gui());
}

class TheTimelineEditor : public HeardAsTheProgramIs<AppTest::TimelineEditorProject>
{
};

TEST_F(TheTimelineEditor, HasNoFocusableObjectWithoutANameWithATimelineOpen)
{
    engine->gui().showWorkspace();
    QApplication::setActiveWindow(&engine->gui());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    ASSERT_NE(AppTest::openTimelineEditor(*engine, sceneId), nullptr);
    settle();
    expectAllNamed(&engine->gui());
}

} // namespace AccessibleNamesInProgramTestFile
