// Where the plan's key cursor starts in the running program: a mode chosen
// by keys after a fixture was selected starts its cursor on that fixture,
// whichever way it was selected (a click on the plan, a click on its row in
// the browser's list), and shows it there at once, before any arrow. Adding
// a type from the library clears the selection as the mode begins: the
// cursor still starts where the selection was.

#include "appengine/services/vesko_selection_manager.h"
#include "application/context_tabs.h"
#include "application/plan_modes_by_keys.h"
#include "plan/fixture_painter.h"
#include "plan/scene_painter.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "widgets/browser.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace KeyCursorStartInProgramTestFile {

using Mode = AppTest::PlanMode;

// A type the plan draws (an LED fixture), and one it draws nothing for (the
// workspace's box, of no known class): its item has no area, only a point.
const FixtureModelKey LampKey(33, 3, 1);
enum class Drawn { Shape, Nothing };

struct Case
{
    Mode mode;
    Drawn drawn;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return AppTest::planModeName(::testing::TestParamInfo<Mode>(info.param.mode, info.index))
           + (info.param.drawn == Drawn::Shape ? "Drawn" : "DrawnAsAPoint");
}

class KeyCursorStartInProgram : public AppTest::PlanModesByKeys, public ::testing::WithParamInterface<Case>
{
protected:
    // A fixture away from the view's centre, where a cursor started
    // elsewhere shows at once.
    void SetUp() override
    {
        AppTest::PlanModesByKeys::SetUp();
        if (HasFatalFailure())
            return;
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        addModel(LampKey, 1, 3, QStringLiteral("Lamp"), 4);
        box = addFixture(GetParam().drawn == Drawn::Shape ? LampKey : AppTest::KeyboardWorkspace::boxKey(), hall,
                         {40, 40});
        settle();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instanceOf(box)));
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->sceneBoundingRect().isEmpty(), GetParam().drawn == Drawn::Nothing);
        boxCentre = item->sceneBoundingRect().center();
        const QPointF centre = plan()->mapToScene(plan()->viewport()->rect().center());
        ASSERT_GT(QLineF(centre, boxCentre).length(), 60.0) << "the fixture stands at the view's centre";
    }
    void clickOnPlan()
    {
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instanceOf(box)));
        ASSERT_NE(item, nullptr);
        const QPoint place = plan()->mapFromScene(item->sceneBoundingRect().center());
        ASSERT_TRUE(plan()->viewport()->rect().contains(place));
        QTest::mouseMove(plan()->viewport(), place);
        QTest::mousePress(plan()->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseRelease(plan()->viewport(), Qt::LeftButton, {}, place);
        settle();
    }
    void clickInBrowser()
    {
        AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
        if (engine->gui().browser()->currentTile() != Browser::Fixtures)
            engine->gui().browser()->tileAction(Browser::Fixtures)->trigger();
        settle();
        QListView* list = engine->gui().browser()->view(Browser::Fixtures);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 1);
        const QRect row = list->visualRect(list->model()->index(0, 0, list->rootIndex()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        settle();
        // Back to the plan by keys, as from any pane.
        for (int i = 0; i < 6 && !plan()->hasFocus(); ++i)
            key(Qt::Key_F6);
        ASSERT_TRUE(plan()->hasFocus()) << focusName().toStdString();
    }
    // Where the mode shows its cursor, none before it shows it.
    std::optional<QPointF> shown(Mode mode)
    {
        switch (mode) {
        case Mode::PlacingFixtures:
            return engine->fixturePainter().position();
        case Mode::PlacingScenes: {
            const QGraphicsItem* preview = engine->scenePainter().preview();
            return preview && preview->isVisible() ? std::optional<QPointF>(preview->pos()) : std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }
    void expectOnTheBox(Mode mode)
    {
        ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, instanceOf(box)));
        ASSERT_NO_FATAL_FAILURE(enter(mode));
        const std::optional<QPointF> at = shown(mode);
        ASSERT_TRUE(at.has_value()) << AppTest::nameOf(mode) << ": nothing shown before an arrow";
        EXPECT_LT(QLineF(*at, boxCentre).length(), 25.0)
            << AppTest::nameOf(mode) << ": at " << at->x() << ", " << at->y() << ", the fixture at " << boxCentre.x()
            << ", " << boxCentre.y();
    }

    std::uint32_t box = 0;
    QPointF boxCentre;
};

class KeyCursorStartOnAClickedFixture : public KeyCursorStartInProgram
{
};

TEST_P(KeyCursorStartOnAClickedFixture, IsWhereTheFixtureStands)
{
    ASSERT_NO_FATAL_FAILURE(clickOnPlan());
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    expectOnTheBox(GetParam().mode);
}

// Nothing drawn is nothing to click: such a fixture is chosen in the list.
INSTANTIATE_TEST_SUITE_P(EachMode, KeyCursorStartOnAClickedFixture,
                         ::testing::Values(Case{Mode::PlacingFixtures, Drawn::Shape},
                                           Case{Mode::PlacingScenes, Drawn::Shape}),
                         caseName);

class KeyCursorStartOnAListedFixture : public KeyCursorStartInProgram
{
};

TEST_P(KeyCursorStartOnAListedFixture, IsWhereTheFixtureStands)
{
    ASSERT_NO_FATAL_FAILURE(clickInBrowser());
    expectOnTheBox(GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(EachMode, KeyCursorStartOnAListedFixture,
                         ::testing::Values(Case{Mode::PlacingFixtures, Drawn::Shape},
                                           Case{Mode::PlacingScenes, Drawn::Shape},
                                           Case{Mode::PlacingFixtures, Drawn::Nothing},
                                           Case{Mode::PlacingScenes, Drawn::Nothing}),
                         caseName);

} // namespace KeyCursorStartInProgramTestFile
