#pragma once

// The plan's modes that work with its cursor (placing fixtures, drawing a
// space, placing scenes), entered by keys in the running program as a user
// enters them: Insert opens Add, Down walks its cards, Return chooses one.
// Each key goes where the keyboard stands at that moment.

#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/keyboard_workspace.h"
#include "pellin_widgets/popover/popover.h"
#include "plan/fixture_painter.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace AppTest {

enum class PlanMode { PlacingFixtures, DrawingSpace, PlacingScenes };

inline const char* nameOf(PlanMode mode)
{
    switch (mode) {
    case PlanMode::PlacingFixtures:
        return "placing fixtures";
    case PlanMode::DrawingSpace:
        return "drawing a space";
    case PlanMode::PlacingScenes:
        return "placing scenes";
    }
    return "";
}

// The test names of the modes.
inline std::string planModeName(const ::testing::TestParamInfo<PlanMode>& info)
{
    switch (info.param) {
    case PlanMode::PlacingFixtures:
        return "PlacingFixtures";
    case PlanMode::DrawingSpace:
        return "DrawingSpace";
    case PlanMode::PlacingScenes:
        return "PlacingScenes";
    }
    return {};
}

class PlanModesByKeys : public KeysOnThePlan
{
protected:
    static QString focusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        settle();
    }
    void chooseAddCard(const QString& card)
    {
        key(Qt::Key_Insert);
        ASSERT_EQ(Popover::openCount(), 1);
        for (int i = 0; i < 8 && focusName() != card; ++i)
            key(Qt::Key_Down);
        ASSERT_EQ(focusName(), card);
        key(Qt::Key_Return);
    }
    // The mode entered by keys; drawing a space has its first corner set at
    // the view's centre unless `firstCorner` is false.
    void enter(PlanMode mode, bool firstCorner = true)
    {
        VeskoStateMachine& modes = engine->services().stateMachine();
        switch (mode) {
        case PlanMode::PlacingFixtures:
            ASSERT_NO_FATAL_FAILURE(chooseAddCard(QStringLiteral("fixturePainterButton")));
            ASSERT_EQ(QApplication::focusWidget(), engine->gui().painterPanel()->fixtureLibrary()->view());
            key(Qt::Key_Return);
            ASSERT_NE(engine->fixturePainter().fixtureModelKey(), nullptr);
            break;
        case PlanMode::DrawingSpace:
            ASSERT_NO_FATAL_FAILURE(chooseAddCard(QStringLiteral("spacePainterButton")));
            ASSERT_TRUE(modes.spacePainterState()->active());
            ASSERT_EQ(QApplication::focusWidget(), plan());
            if (!firstCorner)
                break;
            key(Qt::Key_Return);
            ASSERT_TRUE(modes.freeformSpacePainterState()->active()) << modes.currentStateName().toStdString();
            break;
        case PlanMode::PlacingScenes:
            ASSERT_NO_FATAL_FAILURE(chooseAddCard(QStringLiteral("scenePainterButton")));
            ASSERT_EQ(QApplication::focusWidget(),
                      static_cast<QWidget*>(engine->gui().painterPanel()->sceneLibrary()->view()))
                << focusName().toStdString();
            key(Qt::Key_Return);
            ASSERT_TRUE(modes.scenePainterState()->active()) << modes.currentStateName().toStdString();
            break;
        }
        ASSERT_EQ(QApplication::focusWidget(), plan()) << focusName().toStdString();
    }
};

} // namespace AppTest
