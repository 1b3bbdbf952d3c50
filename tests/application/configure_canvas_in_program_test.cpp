// The canvas helper in the running application: the real engine and main
// window, offscreen, with a new project activated and the engine's change
// handlers following every commit. The helper is opened from the workspace
// tool bar's "Configure..." action; the unit, size and grid are edited in its
// real widgets, and Finish keeps the whole run as one "Configure Canvas" undo
// step (none when nothing changed). The modal run is driven by single-shot
// timers.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "helpers/configure_canvas/configure_canvas_helper.h"
#include "helpers/configure_canvas/configure_canvas_property_widget.h"
#include "helpers/helper_launch_actions.h"
#include "model/core/layout.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "property_models/project_canvas_property_model.h"
#include "style/switch_control.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace ConfigureCanvasInProgramTestFile {

class ConfigureCanvasInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        VeskoProjectInitialiser initialiser;
        initialiser.spaceName = QStringLiteral("Lobby");
        VeskoNewProject::initialiseNewProject(open->db(), initialiser, engine->fixtureLibrary(), 150);
        edit.commit();
    }
    static LayoutProperties layout() { return Archive::findCommittedObject<Layout>(0)->getProperties(); }
    QUndoStack& stack() const { return *engine->undoFramework().baseStack(); }
    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    static ConfigureCanvasHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureCanvasHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Opens the helper as the user does, from the workspace tool bar, and
    // runs `work` while it is shown; `work` ends the helper.
    void runHelper(const std::function<void(ConfigureCanvasHelper&, ConfigureCanvasPropertyWidget&)>& work)
    {
        QAction* configure = engine->helperLaunchActions().action(0);
        ASSERT_TRUE(configure->isEnabled());
        QToolButton* button = workspaceButton(configure);
        ASSERT_NE(button, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ConfigureCanvasHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            auto* properties = helper->findChild<ConfigureCanvasPropertyWidget*>();
            ASSERT_NE(properties, nullptr);
            work(*helper, *properties);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
        settle();
    }
};

TEST_F(ConfigureCanvasInProgram, FinishKeepsTheEditsAsOneConfigureCanvasStep)
{
    // A new project shows its grid: hide it first, outside the helper.
    engine->projectCanvasPropertyModel().setValue(CanvasPropertyModel::GridVisible, false);
    settle();
    ASSERT_FALSE(layout().gridVisible);
    const LayoutProperties before = layout();
    const int steps = stack().count();
    const Pellin::LengthUnit unit = Pellin::LengthUnit::Meters;
    bool spacingHiddenFirst = false;
    bool spacingFocused = false;
    QString finishText;
    runHelper([&](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget& properties) {
        EXPECT_EQ(helper.title(), "Configure Canvas");
        // Six units, None first.
        ASSERT_EQ(properties.unitsBox()->count(), 6);
        EXPECT_EQ(properties.unitsBox()->itemData(0).value<Pellin::LengthUnit>(), Pellin::LengthUnit::None);
        const int index = properties.unitsBox()->findData(QVariant::fromValue(unit));
        ASSERT_GE(index, 0);
        properties.unitsBox()->setCurrentIndex(index);
        emit properties.unitsBox()->activated(index);
        settle();
        // Typed in the project's unit, sent as whole millimetres.
        QTest::keyClick(properties.widthBox()->spinBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(properties.widthBox()->spinBox(), QStringLiteral("9.5"));
        QTest::keyClick(properties.widthBox()->spinBox(), Qt::Key_Tab);
        settle();
        spacingHiddenFirst = !properties.gridSpacingBox()->isVisibleTo(&helper);
        QTest::mouseClick(properties.gridSwitch(), Qt::LeftButton);
        settle();
        spacingFocused = helper.focusWidget() == properties.gridSpacingBox()
                         || properties.gridSpacingBox()->isAncestorOf(helper.focusWidget());
        EXPECT_TRUE(properties.gridSpacingBox()->isVisibleTo(&helper));
        EXPECT_TRUE(properties.gridSpacingLabel()->isVisibleTo(&helper));
        finishText = helper.finishButton()->text();
        EXPECT_TRUE(helper.finishButton()->isVisible());
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isVisible());
        helper.finishButton()->click();
    });
    EXPECT_TRUE(spacingHiddenFirst);
    EXPECT_TRUE(spacingFocused);
    EXPECT_TRUE(layout().gridVisible);
    EXPECT_EQ(layout().size.width(), 9500);
    EXPECT_EQ(engine->projectCanvasPropertyModel().value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>(), unit);
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure Canvas");
    EXPECT_EQ(engine->undoFramework().activeStack(), &stack());

    stack().undo();
    settle();
    EXPECT_FALSE(layout().gridVisible);
    EXPECT_EQ(layout().size, before.size);
    EXPECT_NE(engine->projectCanvasPropertyModel().value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>(), unit);
    stack().redo();
    settle();
    EXPECT_TRUE(layout().gridVisible);
    EXPECT_EQ(layout().size.width(), 9500);
}

TEST_F(ConfigureCanvasInProgram, FinishWithoutEditsLeavesNoStep)
{
    const int steps = stack().count();
    runHelper([](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) { helper.finishButton()->click(); });
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(engine->undoFramework().activeStack(), &stack());
}

TEST_F(ConfigureCanvasInProgram, CancelWithoutEditsClosesAtOnce)
{
    const int steps = stack().count();
    runHelper([](ConfigureCanvasHelper& helper, ConfigureCanvasPropertyWidget&) { helper.cancelButton()->click(); });
    EXPECT_EQ(stack().count(), steps);
}

} // namespace ConfigureCanvasInProgramTestFile
