// The plan as a reader of the screen hears it in the running program: a
// list of its spaces and fixtures, each named as the plan names it and
// described by its space and position, selected as the application's
// selection holds it and focused on the one selected last while the plan has
// the focus; the list follows fixtures placed and taken away.

#include "application/fixture_commands_project.h"
#include "plan/vesko_plan_fixture_item.h"
#include "text_utils/text_utils.h"
#include "widgets/vesko_plan_view.h"
#include "widgets/vesko_plan_view_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace PlanViewAccessibleTestFile {

const FixtureModelKey BoxKey(33, 2, 1);

class PlanHeard : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        // As the program installs it at its start.
        QAccessible::installFactory(&VeskoPlanViewAccessible::create);
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        showWorkspaceWithBoxModel(BoxKey);
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(400, 200));
        engine->planScene().setSnapToGridSpacing(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        settleWindow();
        ASSERT_NO_FATAL_FAILURE(enterSelect());
    }
    QAccessibleInterface* plan() const { return QAccessible::queryAccessibleInterface(view); }
    VeskoPlanViewAccessible* heard() const { return static_cast<VeskoPlanViewAccessible*>(plan()); }
    std::uint32_t instanceOf(std::uint32_t fixtureId) const
    {
        const auto instances = UsageTracker::getInstancesOfFixture(fixtureId);
        EXPECT_EQ(instances.size(), 1u);
        return instances.empty() ? 0 : *instances.begin();
    }
    QAccessibleInterface* fixtureChild(std::uint32_t fixtureId) const
    {
        const int item = heard()->itemOfFixtureInstance(instanceOf(fixtureId));
        return item < 0 ? nullptr : plan()->child(item);
    }

    VeskoPlanView* view = nullptr;
};

TEST_F(PlanHeard, TheSpacesAndFixturesAreAListNamedAsThePlanNamesThem)
{
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, {{60, 60}, {140, 60}});
    settleWindow();
    QAccessibleInterface* list = plan();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    // The project space, the hall and the room, then the two boxes.
    ASSERT_EQ(list->childCount(), 5);
    for (const std::uint32_t space : {0u, hall, room}) {
        const int item = heard()->itemOfSpace(space);
        ASSERT_GE(item, 0) << space;
        EXPECT_EQ(list->child(item)->text(QAccessible::Name), TextUtils::spaceName(space, true)) << space;
        EXPECT_EQ(list->child(item)->role(), QAccessible::ListItem);
    }
    for (const std::uint32_t box : boxes) {
        QAccessibleInterface* item = fixtureChild(box);
        ASSERT_NE(item, nullptr) << box;
        EXPECT_EQ(item->text(QAccessible::Name), TextUtils::fixtureName(box, true)) << box;
        EXPECT_TRUE(item->text(QAccessible::Name).contains(QStringLiteral("Box"))) << box;
        // Where it stands: its space and its position there.
        const QString where = item->text(QAccessible::Description);
        EXPECT_TRUE(where.contains(TextUtils::spaceName(hall))) << where.toStdString();
        EXPECT_FALSE(item->state().invisible);
        EXPECT_FALSE(item->state().selected);
        // On the screen where the plan draws it.
        EXPECT_TRUE(view->rect().translated(view->mapToGlobal(QPoint(0, 0))).contains(item->rect().center()));
    }
    EXPECT_NE(fixtureChild(boxes[0])->text(QAccessible::Description),
              fixtureChild(boxes[1])->text(QAccessible::Description));

    // A fixture placed joins the list, one taken away leaves it.
    const std::uint32_t third = addFixture(BoxKey, room, {50, 50});
    settleWindow();
    ASSERT_EQ(list->childCount(), 6);
    ASSERT_NE(fixtureChild(third), nullptr);
    EXPECT_EQ(fixtureChild(third)->text(QAccessible::Name), TextUtils::fixtureName(third, true));
    EXPECT_TRUE(fixtureChild(third)->text(QAccessible::Description).contains(TextUtils::spaceName(room)));
    unplace(boxes[0]);
    settleWindow();
    EXPECT_EQ(list->childCount(), 5);
    EXPECT_LT(heard()->itemOfFixtureInstance(instanceOf(third)), 5);
}

TEST_F(PlanHeard, TheListFollowsTheSelectionAndTheFocusIsOnTheFixtureChosenLast)
{
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, {{60, 60}, {140, 60}});
    settleWindow();
    QAccessibleInterface* list = plan();
    ASSERT_EQ(list->childCount(), 5);
    view->setFocus(Qt::TabFocusReason);
    QApplication::setActiveWindow(&engine->gui());
    ASSERT_TRUE(view->hasFocus());

    // A rubber band over the second box on the plan selects it: the reader
    // hears it selected, and the focus on it.
    QAccessibleInterface* second = fixtureChild(boxes[1]);
    ASSERT_NE(second, nullptr);
    QWidget* port = view->viewport();
    const QPointF at =
        engine->planScene().itemProvider().fixtureItem(int(instanceOf(boxes[1])))->planFixture()->scenePos();
    const QPoint from = view->mapFromScene(at - QPointF(30, 30));
    const QPoint to = view->mapFromScene(at + QPointF(30, 30));
    QTest::mouseMove(port, from);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(port, (from + to) / 2);
    QTest::mouseMove(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
    settleWindow();
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, instanceOf(boxes[1])));
    EXPECT_TRUE(second->state().selected);
    EXPECT_FALSE(fixtureChild(boxes[0])->state().selected);
    EXPECT_EQ(list->focusChild(), second);
    EXPECT_TRUE(second->state().focused);

    // The reader's press chooses the first alone, as a click does.
    QAccessibleActionInterface* press = fixtureChild(boxes[0])->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    settleWindow();
    EXPECT_TRUE(fixtureChild(boxes[0])->state().selected);
    EXPECT_FALSE(second->state().selected);
    EXPECT_EQ(list->focusChild(), fixtureChild(boxes[0]));

    // A space chosen: selected, the fixtures no more.
    engine->services().selectionManager().selectSpace(room, SelectionManager::ClearAndSelect);
    settleWindow();
    EXPECT_TRUE(list->child(heard()->itemOfSpace(room))->state().selected);
    EXPECT_FALSE(fixtureChild(boxes[0])->state().selected);

    // The readers' cache may drop the interface while the plan lives: the
    // selection's changes then reach nothing of it, and a new one follows.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(list));
    engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
    settleWindow();
    ASSERT_EQ(plan()->childCount(), 5);
    EXPECT_TRUE(plan()->child(heard()->itemOfSpace(hall))->state().selected);
}

// Names as the user or a file gave them: markup is heard as the text the plan
// shows, a long name whole, a fixture without a name by its number and type;
// on a plan of 2,000 fixtures every one is listed, and a second walk finds
// the same children (the list is not made again while nothing changes).
TEST_F(PlanHeard, MarkupLongAndEmptyNamesAreHeardAsShownAndTwoThousandFixturesAreListed)
{
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, {{60, 60}, {140, 60}, {220, 60}});
    const QString markup = QStringLiteral("<b>Front</b> & <i>wash</i>");
    const QString longName = QString(3000, QLatin1Char('W')) + QStringLiteral(" end");
    const QString hallName = QStringLiteral("<h1>Hall</h1>");
    edit([&] {
        Archive::editObject<Fixture>(boxes[0])->setUserName(markup);
        Archive::editObject<Fixture>(boxes[1])->setUserName(longName);
        Archive::editObject<Fixture>(boxes[2])->setUserName(QString());
        Archive::editObject<Space>(hall)->setUserName(hallName);
    });
    settleWindow();
    QAccessibleInterface* list = plan();
    ASSERT_EQ(list->childCount(), 6);

    const QString first = fixtureChild(boxes[0])->text(QAccessible::Name);
    EXPECT_EQ(first, TextUtils::fixtureName(boxes[0], true));
    EXPECT_TRUE(first.contains(markup)) << first.toStdString();
    const QString second = fixtureChild(boxes[1])->text(QAccessible::Name);
    EXPECT_EQ(second, TextUtils::fixtureName(boxes[1], true));
    EXPECT_TRUE(second.endsWith(longName));
    // No name of its own: its number, then its type.
    const QString third = fixtureChild(boxes[2])->text(QAccessible::Name);
    EXPECT_TRUE(third.contains(QString::number(fixture(boxes[2])->getUserNumber()))) << third.toStdString();
    EXPECT_TRUE(third.contains(TextUtils::fixtureTypeName(boxes[2]))) << third.toStdString();
    EXPECT_FALSE(TextUtils::fixtureTypeName(boxes[2]).isEmpty());
    // The space with markup is heard as its text, and so is the space of each fixture in it.
    EXPECT_TRUE(list->child(heard()->itemOfSpace(hall))->text(QAccessible::Name).contains(hallName));
    EXPECT_TRUE(fixtureChild(boxes[0])->text(QAccessible::Description).contains(hallName));

    // 2,000 fixtures on the plan.
    std::vector<QPoint> grid;
    for (int index = 0; index < 1997; ++index)
        grid.push_back(QPoint(10 + (index % 50) * 5, 10 + (index / 50) * 5));
    addFixtures(BoxKey, room, grid);
    settleWindow();
    ASSERT_EQ(list->childCount(), 3 + 2000);
    std::vector<QAccessibleInterface*> walked;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface* child = list->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << index;
        EXPECT_FALSE(child->state().invisible) << index;
        walked.push_back(child);
    }
    for (int index = 0; index < list->childCount(); index += 97)
        EXPECT_EQ(list->child(index), walked[std::size_t(index)]) << index;
}

} // namespace PlanViewAccessibleTestFile
