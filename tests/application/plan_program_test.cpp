// The plan in the running application: a project saved with nested spaces,
// fixtures, scenes and stations, opened again from its file, fills the plan
// with one item per object; a fixture moved and the move undone from the
// undo action moves its item there and back, on an offscreen display and as
// pictures grabbed from a virtual X display.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/opened_plan.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/edit_undo_command.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/vesko_plan_scene.h"
#include "support/temp_dir.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace PlanProgramTestFile {

using AppTest::OpenedPlanFile::After;
using AppTest::OpenedPlanFile::Before;
using AppTest::OpenedPlanFile::MovedInstance;
using AppTest::OpenedPlanFile::OpenedPlan;
using AppTest::OpenedPlanFile::countOf;
using AppTest::OpenedPlanFile::itemsOfType;

TEST(PlanProgram, AnOpenedProjectFillsThePlanAndAnUndoneMoveReturnsTheFixture)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    EXPECT_EQ(itemsOfType(plan, VeskoPlanFixtureItem::Type), countOf<FixtureInstance>());
    // The project's own "Off" scene is of no type the plan draws.
    EXPECT_EQ(itemsOfType(plan, VeskoPlanSceneItem::Type), countOf<Scene>([](const Scene& s) { return s.hasKnownType(); }));
    EXPECT_EQ(itemsOfType(plan, VeskoPlanSceneItem::Type), 2);
    EXPECT_EQ(itemsOfType(plan, VeskoPlanStationItem::Type), countOf<Station>());
    EXPECT_EQ(itemsOfType(plan, VeskoPlanSpaceItem::Type), countOf<Space>());
    EXPECT_EQ(countOf<Space>(), 3);
    EXPECT_EQ(countOf<FixtureInstance>(), 2);
    const Archive::ConstObjectPtr<Layout> layout(0, 0);
    ASSERT_TRUE(layout);
    EXPECT_EQ(plan.sceneRect(), QRectF(QPointF(), QSizeF(layout->getProperties().size)));
    VeskoPlanFixtureItem* item = plan.fixtureItem(MovedInstance);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pos(), Before);

    ASSERT_TRUE(shown.moveFixture());
    EXPECT_EQ(plan.fixtureItem(MovedInstance), item);
    EXPECT_EQ(item->pos(), After);
    shown.engine.services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(item->pos(), Before);

    // Closing empties the plan.
    shown.handlers.clear();
    shown.dialogs.answers = {QMessageBox::Discard};
    ASSERT_TRUE(shown.shell.closeProject());
    EXPECT_TRUE(plan.items().isEmpty());
    EXPECT_EQ(plan.sceneRect(), QRectF(0, 0, 0, 0));
}

// Started by the picture test below on a virtual display: the plan after
// opening, after the move and after its undo, grabbed from the screen into
// files named from the prefix, with the fixture's places in the window.
// Snapping on the plan follows the "Snap to grid" action of the workspace
// tool bar, whichever state the preference had when the project opened.
TEST(PlanProgram, SnappingFollowsTheSnapToGridAction)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    QAction* snap = shown.engine.services().preferences().actionFor(VeskoPreferences::SnapToGrid);
    ASSERT_NE(snap, nullptr);
    ASSERT_TRUE(snap->isCheckable());
    const bool before = snap->isChecked();
    EXPECT_EQ(plan.getSnapToGridSpacing(), before);
    for (const bool on : {!before, before, true, false}) {
        snap->setChecked(on);
        EXPECT_EQ(plan.getSnapToGridSpacing(), on);
    }
    snap->setChecked(before);
}

TEST(PlanPicture, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PLAN_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PlanPicture.TheMovedFixtureShowsOnAVirtualDisplay";
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    VeskoPlanView* view = shown.gui.planView();
    // The whole plan in view.
    QTest::qWait(300);
    const QRectF whole = shown.engine.planScene().sceneRect();
    const double scale = std::min(view->viewport()->width() / whole.width(), view->viewport()->height() / whole.height());
    view->setTransform(QTransform::fromScale(scale, scale));
    view->centerOn(whole.center());
    QTest::qWait(300);
    const auto place = [&](const QPointF& at) {
        const QRectF fixture(at - QPointF(400, 400), QSizeF(800, 800));
        const QRect inView = view->mapFromScene(fixture).boundingRect();
        return QRect(view->viewport()->mapTo(&shown.gui, inView.topLeft()), inView.size());
    };
    const auto grab = [&](const QString& name) {
        QTest::qWait(1200); // painting follows within a few turns of the loop
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(shown.gui.winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("opened.png")));
    ASSERT_TRUE(shown.moveFixture());
    ASSERT_TRUE(grab(QStringLiteral("moved.png")));
    shown.engine.services().undoFramework().undoAction()->trigger();
    ASSERT_TRUE(grab(QStringLiteral("undone.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (const QRect& rect : {place(Before), place(After)})
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toLatin1());
}

// How many pixels of the area differ between two pictures.
int differing(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST(PlanPicture, TheMovedFixtureShowsOnAVirtualDisplay)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PLAN_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("plan-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PLAN_PICTURE"), prefix,
                                            QStringLiteral("PlanPicture.GrabbedFromTheScreen")));

    const QImage opened(prefix + QStringLiteral("opened.png"));
    const QImage moved(prefix + QStringLiteral("moved.png"));
    const QImage undone(prefix + QStringLiteral("undone.png"));
    ASSERT_FALSE(opened.isNull());
    ASSERT_EQ(opened.size(), moved.size());
    ASSERT_EQ(opened.size(), undone.size());
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    for (const QRect& place : places) {
        ASSERT_TRUE(opened.rect().contains(place)) << place.x() << "," << place.y() << " " << place.width() << " in "
                                                   << opened.width() << "x" << opened.height();
        ASSERT_GT(place.width(), 4);
        // Where the fixture was and where it went, the pictures differ.
        EXPECT_GT(differing(opened, moved, place), place.width() * place.height() / 4);
        // The undo brings the first picture back there.
        EXPECT_LT(differing(opened, undone, place), place.width() * place.height() / 50 + 1);
    }
    // Not blank: the plan area shows the fixture's tint, its outline and the grid.
    EXPECT_GE(TestSupport::colourCount(opened, places[0]), 2);
    EXPECT_GE(TestSupport::colourCount(moved, places[1]), 2);
}

} // namespace PlanProgramTestFile
