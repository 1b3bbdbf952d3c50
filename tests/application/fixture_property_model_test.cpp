// The fixture properties of the real engine on an activated project whose
// commits reach the engine's change handlers: the values and flags the
// context panel reads for one and for several fixtures and instances, the
// edits turned into one undo step each (or none when nothing changes or the
// value is refused), the layout size announced once per change, and the
// fixture actions enabled as the selection allows and acting as one undo
// step each.

#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "helpers/edit_rdm_uids/edit_rdm_uids_helper.h"
#include "helpers/edit_rdm_uids/edit_rdm_uids_page.h"
#include "fixture_library/fixture_rdm_uids_model.h"
#include "model/output/rdm_device_id.h"
#include "style/object_view_widget.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "models/vesko_item_models_fixtures.h"
#include "pellin_widgets/pellin_state.h"
#include "property_models/common_value.h"
#include "property_models/fixture_property_model.h"

#include <QAction>
#include <QUndoStack>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace FixturePropertyModelTestFile {

const FixtureModelKey LampKey(31, 1, 1);
const FixtureModelKey SpotKey(31, 2, 1);
const FixtureModelKey DaliKey(31, 3, 1);

using Model = FixturePropertyModel;
using Flags = AbstractPropertyModel::Flags;

class FixtureProperties : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(LampKey, 1, 3, QStringLiteral("Lamp"), 4);
        addModel(SpotKey, 1, 3, QStringLiteral("Spot"), 5);
        addModel(DaliKey, 1, 1, QStringLiteral("Ballast"), 9);
    }

    Model& model() { return engine->fixturePropertyModel(); }
    VeskoSelectionManager& selection() { return engine->services().selectionManager(); }
    void selectFixtures(std::initializer_list<std::uint32_t> ids)
    {
        selection().selectFixtures(fixtureBits(ids), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    void selectInstances(std::initializer_list<std::uint32_t> ids)
    {
        selection().selectFixtureInstances(instanceBits(ids), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    void rename(std::uint32_t fixtureId, const QString& name)
    {
        edit([&] { Archive::editObject<Fixture>(fixtureId)->setUserName(name); });
    }
    // The steps done (undone ones are dropped by the next push).
    int steps() { return stack().index(); }
    bool set(unsigned id, const QVariant& value)
    {
        const bool made = model().setValue(id, value);
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
        return made;
    }
    bool trigger(int action)
    {
        QAction* found = model().action(action);
        if (!found || !found->isEnabled())
            return false;
        const int before = steps();
        found->trigger();
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
        return steps() == before + 1;
    }
    QPointF at(std::uint32_t instanceId) { return instance(instanceId)->getLocation().position; }
};

TEST(FixtureCommonValue, MergesToAValueOnlyWhileEveryMergedValueAgrees)
{
    CommonValue<int> number;
    EXPECT_TRUE(number.isEmpty());
    number.merge(4);
    number.merge(4);
    ASSERT_TRUE(number.hasValue());
    EXPECT_EQ(number.value(), 4);
    number.merge(5);
    number.merge(4);
    EXPECT_TRUE(number.isMixed());

    // A NaN never equals anything: two of them are mixed, and a summary
    // holding one always differs from the next, so it never holds an edit back.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CommonValue<double> twice;
    twice.merge(nan);
    twice.merge(nan);
    EXPECT_TRUE(twice.isMixed());
    CommonValue<double> once;
    once.merge(nan);
    EXPECT_FALSE(once == once);
    CommonValue<double> after;
    after.merge(1.5);
    after.merge(nan);
    EXPECT_TRUE(after.isMixed());
    CommonValue<double> same;
    same.merge(1.5);
    CommonValue<double> other;
    other.merge(1.5);
    EXPECT_TRUE(same == other);
    other.merge(2.5);
    EXPECT_FALSE(same == other);
}

TEST_F(FixtureProperties, OneFixtureShowsItsDefaultNameAndNumberAndRefusesAnEditThatChangesNothing)
{
    const auto lamp = addFixture(LampKey, hall, {100, 100});
    rename(lamp, QString());
    const unsigned number = fixture(lamp)->getUserNumber();
    selectFixtures({lamp});

    EXPECT_EQ(model().value(Model::Name).toString(), QString());
    EXPECT_EQ(model().flags(Model::Name), Flags(0x103));
    EXPECT_EQ(model().value(Model::Number).toUInt(), number);
    EXPECT_EQ(model().flags(Model::Number), Flags(3));
    EXPECT_EQ(model().value(Model::Type).toString(), QStringLiteral("Lamp"));
    EXPECT_EQ(model().flags(Model::RdmUids), Flags(3)) << "an LED model has RDM addresses";

    const int before = steps();
    EXPECT_FALSE(set(Model::Number, number));
    EXPECT_FALSE(set(Model::Name, QString()));
    EXPECT_EQ(steps(), before);

    ASSERT_TRUE(set(Model::Name, QStringLiteral("Desk")));
    EXPECT_EQ(fixture(lamp)->getUserName(), QStringLiteral("Desk"));
    EXPECT_EQ(model().value(Model::Name).toString(), QStringLiteral("Desk"));
    EXPECT_EQ(model().flags(Model::Name), Flags(3));
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(FixtureProperties, SeveralFixturesShowMixedValuesAndTheirNumberCannotBeSet)
{
    const auto lamp = addFixture(LampKey, hall, {100, 100});
    const auto spot = addFixture(SpotKey, hall, {200, 100});
    selectFixtures({lamp, spot});

    EXPECT_FALSE(model().value(Model::Number).isValid());
    EXPECT_EQ(model().flags(Model::Number), Flags(2));
    EXPECT_FALSE(model().value(Model::Name).isValid()) << "Lamp and Spot";
    EXPECT_EQ(model().flags(Model::Name), Flags(3));
    EXPECT_FALSE(model().value(Model::Type).isValid());
    EXPECT_EQ(model().flags(Model::RdmUids), Flags(1)) << "the classes differ";

    const int before = steps();
    EXPECT_FALSE(set(Model::Number, 40));
    EXPECT_FALSE(set(Model::Name, QString())) << "an empty name over mixed names";
    EXPECT_EQ(steps(), before);

    const auto ballast = addFixture(DaliKey, hall, {300, 100});
    selectFixtures({ballast});
    EXPECT_EQ(model().flags(Model::RdmUids), Flags(1)) << "DALI has no RDM addresses";
}

TEST_F(FixtureProperties, TheSpaceIsReadOnlyWhileNotEveryInstanceOfAFixtureIsSelected)
{
    const auto lamp = addFixture(LampKey, hall, {100, 100});
    const auto first = instanceOf(lamp);
    const auto second = addInstance(lamp, hall, {200, 100});
    selectInstances({first});
    ASSERT_TRUE(selection().isSelected(2, lamp));
    EXPECT_EQ(model().value(Model::Space).toUInt(), hall);
    EXPECT_EQ(model().flags(Model::Space), Flags(2));

    selectInstances({first, second});
    EXPECT_EQ(model().flags(Model::Space), Flags(3));

    // Two fixtures in two spaces: mixed, and a space can be chosen for both.
    const auto spot = addFixture(SpotKey, room, {50, 50});
    selectFixtures({lamp, spot});
    EXPECT_FALSE(model().value(Model::Space).isValid());
    EXPECT_EQ(model().flags(Model::Space), Flags(3));
}

TEST_F(FixtureProperties, InstancePositionsSummariseIntoMixedValuesAndBounds)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 40}, {300, 40}, {200, 80}});
    selectFixtures({lamps[0], lamps[1], lamps[2]});
    EXPECT_FALSE(model().value(Model::X).isValid());
    EXPECT_EQ(model().flags(Model::X), Flags(3));
    const QRectF bounds = model().instanceSummary().bounds;
    EXPECT_EQ(bounds.left(), 100);
    EXPECT_EQ(bounds.width(), 200);
    EXPECT_EQ(bounds.top(), 40);
    EXPECT_EQ(bounds.height(), 40);

    // A NaN or an unreadable coordinate is refused.
    const int before = steps();
    EXPECT_FALSE(set(Model::X, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(set(Model::X, QStringLiteral("left")));
    EXPECT_FALSE(set(Model::Width, -5.0));
    EXPECT_EQ(steps(), before);
}

TEST_F(FixtureProperties, WrittenValuesAreScaledClampedAndReduced)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {200, 100}});
    selectFixtures({lamps[0], lamps[1]});
    EXPECT_EQ(model().value(Model::MaximumIntensity).toUInt(), 100u) << "a stored 65536 is 100 %";

    const auto intensity = [&](std::uint32_t id) { return fixture(id)->getMaxIntensity(); };
    const auto order = [&](std::uint32_t id) { return fixture(id)->getFixtureOrder(); };
    const auto angle = [&](std::uint32_t id) { return std::uint32_t(instance(instanceOf(id))->getAngle()); };
    const struct
    {
        unsigned id;
        QVariant value;
        std::uint32_t expected;
        std::function<std::uint32_t(std::uint32_t)> read;
        // Joins the step of the edit before it (angle edits of one selection merge).
        bool merges = false;
    } cases[] = {
        {Model::MaximumIntensity, 50u, 32768u, intensity},
        // More than full would wrap in the intensity's low bits: clamped to full.
        {Model::MaximumIntensity, 300u, 65536u, intensity},
        {Model::MaximumIntensity, 0u, 0u, intensity},
        {Model::MaximumIntensity, -20, 0u, intensity},
        {Model::MaximumIntensity, 100u, 65536u, intensity},
        {Model::EffectOrder, 0u, 1u, order},
        {Model::EffectOrder, 5000u, 2000u, order},
        {Model::Angle, 400u, 40u, angle},
        {Model::Angle, unsigned(-90), 270u, angle, true},
        {Model::Angle, unsigned(-360), 0u, angle, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "id " << test.id << " value " << test.value.toString().toStdString());
        const int before = steps();
        const bool changes = test.read(lamps[0]) != test.expected;
        EXPECT_EQ(set(test.id, test.value), changes);
        EXPECT_EQ(steps(), before + (changes && !test.merges ? 1 : 0));
        EXPECT_EQ(test.read(lamps[0]), test.expected);
        EXPECT_EQ(test.read(lamps[1]), test.expected);
    }
    EXPECT_EQ(model().value(Model::MaximumIntensity).toUInt(), 100u);
    EXPECT_EQ(model().value(Model::Angle).toInt(), 0);

    // Unknown curves and shapes are refused.
    const int before = steps();
    EXPECT_FALSE(set(Model::DimmerCurve, 99u));
    EXPECT_FALSE(set(Model::Shape, 7u));
    EXPECT_EQ(steps(), before);
    EXPECT_TRUE(set(Model::DimmerCurve, QVariant::fromValue(DimmerCurveSquareLaw)));
    EXPECT_EQ(fixture(lamps[1])->getDimmerCurve(), DimmerCurveSquareLaw);
    EXPECT_EQ(model().value(Model::DimmerCurve).value<DimmerCurveId>(), DimmerCurveSquareLaw);
}

TEST_F(FixtureProperties, AStaleSelectedIdIsSkipped)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {200, 100}});
    rename(lamps[0], QStringLiteral("Same"));
    rename(lamps[1], QStringLiteral("Same"));
    selectFixtures({lamps[0], lamps[1]});
    // Ids the selection holds but that name no object.
    selection().SelectionManager::select(2, 1500, SelectionManager::Select);
    selection().SelectionManager::select(4, 3900, SelectionManager::Select);
    QCoreApplication::processEvents();
    ASSERT_TRUE(selection().isSelected(2, 1500));
    model().refresh();
    EXPECT_EQ(model().value(Model::Name).toString(), QStringLiteral("Same"));
    EXPECT_TRUE(set(Model::Name, QStringLiteral("Other")));
    EXPECT_EQ(fixture(lamps[1])->getUserName(), QStringLiteral("Other"));
}

TEST_F(FixtureProperties, TheLayoutSizeIsAnnouncedOncePerChange)
{
    model().reload();
    QSignalSpy spy(&model(), &AbstractPropertyModel::valueChanged);
    const auto announced = [&] {
        int count = 0;
        for (const auto& call : spy)
            count += call.at(0).toUInt() == Model::LayoutSize ? 1 : 0;
        spy.clear();
        return count;
    };
    edit([&] {
        if (!Archive::findObject<Layout>(0)) {
            Archive::ObjectId id = 0;
            Archive::addObject(Layout::_getArrayId(), id, Archive::PointerBase(std::make_shared<Layout>()));
        }
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(Archive::findObject<Layout>(0));
    spy.clear();
    edit([&] { Archive::editObject<Layout>(0)->getProperties().size = QSize(10000, 8000); });
    QCoreApplication::processEvents();
    EXPECT_EQ(announced(), 1);
    EXPECT_EQ(model().value(Model::LayoutSize).toSize(), QSize(10000, 8000));
    edit([&] { Archive::editObject<Layout>(0)->getProperties().gridVisible = true; });
    QCoreApplication::processEvents();
    EXPECT_EQ(announced(), 0);
}

TEST_F(FixtureProperties, AlignmentUsesTheBoundsOfThePositionsAndIsOneStep)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 150}});
    const auto a = instanceOf(lamps[0]);
    const auto b = instanceOf(lamps[1]);
    selectFixtures({lamps[0], lamps[1]});
    EXPECT_FALSE(model().action(Model::DistributeHorizontallyAction)->isEnabled()) << "two instances";
    const struct
    {
        int action;
        double x;
        double y;
    } cases[] = {
        {Model::AlignLeftAction, 100, -1},
        {Model::AlignHorizontalCentreAction, 200, -1},
        {Model::AlignRightAction, 300, -1},
        {Model::AlignTopAction, -1, 100},
        {Model::AlignVerticalCentreAction, -1, 125},
        {Model::AlignBottomAction, -1, 150},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.action);
        ASSERT_TRUE(trigger(test.action));
        if (test.x >= 0) {
            EXPECT_EQ(at(a).x(), test.x);
            EXPECT_EQ(at(b).x(), test.x);
        } else {
            EXPECT_EQ(at(a).y(), test.y);
            EXPECT_EQ(at(b).y(), test.y);
        }
        undo();
        EXPECT_EQ(at(a), QPointF(100, 100));
        EXPECT_EQ(at(b), QPointF(300, 150));
    }

    // With this one: the clicked instance's coordinate.
    model().action(Model::AlignWithThisVerticallyAction)->setData(unsigned(b));
    ASSERT_TRUE(trigger(Model::AlignWithThisVerticallyAction));
    EXPECT_EQ(at(a).y(), 150);
    model().action(Model::AlignWithThisHorizontallyAction)->setData(3999u);
    EXPECT_FALSE(trigger(Model::AlignWithThisHorizontallyAction)) << "no such instance";

    const auto third = addFixture(LampKey, hall, {150, 120});
    selectFixtures({lamps[0], lamps[1], third});
    EXPECT_TRUE(model().action(Model::DistributeHorizontallyAction)->isEnabled());
    ASSERT_TRUE(trigger(Model::DistributeHorizontallyAction));
    EXPECT_EQ(at(instanceOf(third)).x(), 200);
    ASSERT_TRUE(trigger(Model::ReflectHorizontallyAction));
    EXPECT_EQ(at(a).x(), 300);
}

TEST_F(FixtureProperties, ActionsNeedOneSpaceAndTheirCounts)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 100}});
    const auto other = addFixture(LampKey, room, {100, 100});
    const int spaceBound[] = {Model::CombineAction,
                              Model::CreateGroupAction,
                              Model::AlignLeftAction,
                              Model::AlignBottomAction,
                              Model::AlignWithThisVerticallyAction,
                              Model::DistributeHorizontallyAction,
                              Model::DistributeVerticallyAction,
                              Model::ReflectHorizontallyAction,
                              Model::ReflectVerticallyAction,
                              Model::EditEffectOrderAction};
    const auto enabled = [&](int index) { return model().action(index)->isEnabled(); };

    const auto tip = [&](int index) { return model().action(index)->toolTip().toStdString(); };
    using testing::HasSubstr;
    using testing::Not;
    selectFixtures({lamps[0], lamps[1], other});
    for (const int index : spaceBound)
        EXPECT_FALSE(enabled(index)) << "two spaces, action " << index;
    // A greyed command says why where the user looks: its tool tip.
    for (const int index : {Model::CreateGroupAction, Model::CombineAction, Model::EditEffectOrderAction})
        EXPECT_THAT(tip(index), HasSubstr("Not available: the selected fixtures lie in more than one space."))
            << "action " << index;
    EXPECT_TRUE(enabled(Model::DeleteAction));
    EXPECT_TRUE(enabled(Model::RemoveFromGroupsAction));
    EXPECT_FALSE(enabled(Model::EditRdmUidsAction)) << "three fixtures";

    // A fixture without a space (patched, never placed) disables them too.
    patch(other, 0);
    unplace(other);
    selectFixtures({lamps[0], lamps[1], other});
    for (const int index : spaceBound)
        EXPECT_FALSE(enabled(index)) << "no space, action " << index;
    EXPECT_THAT(tip(Model::CreateGroupAction),
                HasSubstr("Not available: some of the selected fixtures lie in no space."));

    selectFixtures({lamps[0], lamps[1]});
    EXPECT_TRUE(enabled(Model::CombineAction)) << "two fixtures of one space";
    EXPECT_TRUE(enabled(Model::CreateGroupAction));
    EXPECT_TRUE(enabled(Model::EditEffectOrderAction));
    EXPECT_THAT(tip(Model::CreateGroupAction), Not(HasSubstr("Not available")));
    EXPECT_THAT(tip(Model::CreateGroupAction), HasSubstr("Create group from selection"));
    EXPECT_FALSE(enabled(Model::CloneAction)) << "two instances";
    EXPECT_EQ(model().action(Model::CreateGroupAction)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    const auto second = addInstance(lamps[0], hall, {200, 200});
    selectInstances({instanceOf(lamps[0]), second});
    EXPECT_FALSE(enabled(Model::CombineAction)) << "one fixture, two instances";
    selectInstances({second});
    EXPECT_EQ(selection().selection(4).count(), 1u);
}

TEST_F(FixtureProperties, UnpatchNeedsAPatchedFixtureAndRemovesItsPatchInOneStep)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 100}});
    selectFixtures({lamps[0], lamps[1]});
    EXPECT_FALSE(model().action(Model::UnpatchAction)->isEnabled());
    patch(lamps[1], 0);
    model().refresh();
    ASSERT_TRUE(model().action(Model::UnpatchAction)->isEnabled());
    ASSERT_TRUE(trigger(Model::UnpatchAction));
    EXPECT_TRUE(patchOf(lamps[1]).empty());
    undo();
    EXPECT_FALSE(patchOf(lamps[1]).empty());
}

TEST_F(FixtureProperties, APainterModeDisablesRemovingFromTheCanvasButNotDeleting)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 100}});
    // Patched, so that they stay when their last instance goes.
    patch(lamps[0], 0);
    patch(lamps[1], 40);
    selectFixtures({lamps[0], lamps[1]});
    QAction* remove = model().action(Model::RemoveFromCanvasAction);
    ASSERT_TRUE(remove->isEnabled());
    EXPECT_EQ(remove->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}));

    VeskoStateMachine& machine = engine->services().stateMachine();
    machine.postEvent(new ActivateFixturePainterEvent);
    QCoreApplication::processEvents();
    ASSERT_FALSE(machine.selectState()->active());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(model().action(Model::DeleteAction)->isEnabled());

    machine.postEvent(new DeactivateFixturePainterEvent);
    QCoreApplication::processEvents();
    ASSERT_TRUE(machine.selectState()->active());
    EXPECT_TRUE(remove->isEnabled());
    ASSERT_TRUE(trigger(Model::RemoveFromCanvasAction));
    EXPECT_EQ(instanceOf(lamps[0]), NoId);
    ASSERT_TRUE(fixture(lamps[0])) << "the fixtures stay";
}

TEST_F(FixtureProperties, TheRdmUidEditorOfOneFixtureRecordsItsEditsAsOneUndoStep)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 100}});
    selectFixtures({lamps[0]});
    EXPECT_TRUE(model().action(Model::EditRdmUidsAction)->isEnabled());
    selectFixtures({lamps[0], lamps[1]});
    EXPECT_FALSE(model().action(Model::EditRdmUidsAction)->isEnabled());

    const int before = steps();
    const std::uint64_t plain = Rdm::DeviceId(0x0a1b, 0, 0x2f).toNumber();
    const std::uint64_t sub = Rdm::DeviceId(0x0a1b, 512, 0x2f).toNumber();
    {
        EditRdmUidsHelper helper(engine->services().undoFramework(), lamps[0]);
        EXPECT_TRUE(helper.start());
        EditRdmUidsPage& page = *helper.uidsPage();
        ASSERT_TRUE(page.addUidFromText(QStringLiteral("0a1B:0000002f")));
        QCoreApplication::processEvents();
        ASSERT_EQ(page.uidModel().rowCount(), 1);
        EXPECT_EQ(page.uidModel().index(0).data().toString(), QStringLiteral("0a1b:0000002f"));
        EXPECT_FALSE(page.addUidFromText(QStringLiteral("0a1b:0000002f:0"))) << "sub-device 0 is the same UID";
        ASSERT_TRUE(page.addUidFromText(QStringLiteral("0a1b:0000002f:512")));
        for (const char* refused : {"0a1b:0000002f:513", "0a1b:0000002f:1000", "a1b:0000002f", "0a1b:00000002f"})
            EXPECT_FALSE(page.addUidFromText(QString::fromLatin1(refused))) << refused;
        EXPECT_EQ(fixture(lamps[0])->getRdmUids(), (std::vector<std::uint64_t>{plain, sub}));
        QCoreApplication::processEvents();
        EXPECT_EQ(page.uidModel().index(1).data().toString(), QStringLiteral("0a1b:0000002f:512"));

        // Delete without a selection does nothing; its action is disabled.
        QAction* remove = page.list()->action(ObjectViewWidget::DeleteAction);
        EXPECT_FALSE(remove->isEnabled());
        emit page.list()->deleteItems({});
        EXPECT_EQ(fixture(lamps[0])->getRdmUids().size(), 2u);
        page.list()->view()->selectionModel()->select(page.uidModel().index(1), QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(remove->isEnabled());
        remove->trigger();
        EXPECT_EQ(fixture(lamps[0])->getRdmUids(), (std::vector<std::uint64_t>{plain}));
        EXPECT_EQ(engine->services().undoFramework().baseStack()->index(), before)
            << "nothing reaches the project's stack while the page records";

        // The dialog keeps a text that is no UID, with its message.
        EditRdmUidsPage::UidInputDialog& dialog = *page.dialog();
        emit page.list()->addNewItem();
        ASSERT_FALSE(dialog.isHidden());
        dialog.edit()->setText(QStringLiteral("front lamp"));
        dialog.accept();
        EXPECT_FALSE(dialog.isHidden());
        EXPECT_EQ(dialog.message()->text(), QStringLiteral("The UID is not valid."));
        dialog.reject();

        helper.finishButton()->click();
    }
    ASSERT_EQ(steps(), before + 1);
    EXPECT_EQ(stack().text(steps() - 1), QStringLiteral("Edit RDM UIDs"));
    EXPECT_EQ(fixture(lamps[0])->getRdmUids(), (std::vector<std::uint64_t>{plain}));

    // A UID another fixture carries is refused with a notice naming it.
    {
        EditRdmUidsHelper other(engine->services().undoFramework(), lamps[1]);
        EXPECT_FALSE(other.uidsPage()->addUidFromText(QStringLiteral("0a1b:0000002f")));
        EXPECT_NE(other.uidsPage()->notice(), nullptr);
        EXPECT_TRUE(fixture(lamps[1])->getRdmUids().empty());
        other.reject();
    }

    undo();
    EXPECT_TRUE(fixture(lamps[0])->getRdmUids().empty()) << "the whole edit is one step";

    EditRdmUidsHelper gone(engine->services().undoFramework(), 1999);
    EXPECT_FALSE(gone.start());
}

TEST_F(FixtureProperties, CloneCombineAndGroupingAreOneStepEach)
{
    const auto lamps = addFixtures(LampKey, hall, {{100, 100}, {300, 100}});
    const auto a = instanceOf(lamps[0]);
    const auto b = instanceOf(lamps[1]);
    const int fixtures = engine->fixturesModel().rowCount();

    // Clone: a copy of the one selected instance's fixture beside it.
    selectInstances({a});
    ASSERT_TRUE(model().action(Model::CloneAction)->isEnabled());
    ASSERT_TRUE(trigger(Model::CloneAction));
    EXPECT_EQ(engine->fixturesModel().rowCount(), fixtures + 1);
    const Pellin::Bitvector& copies = selection().selection(4);
    ASSERT_EQ(copies.count(), 1u) << "the copy is selected";
    const auto copy = std::uint32_t(copies.find_first());
    EXPECT_NE(copy, a);
    EXPECT_EQ(instance(copy)->getLocation().spaceId, hall);
    EXPECT_GT(at(copy).x(), at(a).x());
    undo();
    EXPECT_EQ(engine->fixturesModel().rowCount(), fixtures);

    // Combine: into the fixture of the instance under the context menu.
    selectFixtures({lamps[0], lamps[1]});
    ASSERT_TRUE(model().action(Model::CombineAction)->isEnabled());
    model().action(Model::CombineAction)->setData(unsigned(lamps[1]));
    ASSERT_TRUE(trigger(Model::CombineAction));
    EXPECT_EQ(instance(a)->getFixtureId(), lamps[1]);
    EXPECT_EQ(instance(b)->getFixtureId(), lamps[1]);
    EXPECT_FALSE(fixture(lamps[0])) << "left without instance or patch";
    undo();
    ASSERT_TRUE(fixture(lamps[0]));
    EXPECT_EQ(instance(a)->getFixtureId(), lamps[0]);
    model().action(Model::CombineAction)->setData(QVariant());

    // Grouping and taking out of every group.
    selectFixtures({lamps[0], lamps[1]});
    const auto members = [](std::uint32_t groupId) {
        Pellin::Bitvector mask(2000);
        if (const auto group = Archive::findObject<Group>(groupId))
            group->markMembers(mask);
        return mask;
    };
    ASSERT_TRUE(trigger(Model::CreateGroupAction));
    std::uint32_t created = NoId;
    auto groups = Archive::ObjectIterator<Group>::begin(0, true);
    while (groups.next()) {
        if (groups->isSpaceGroup() && members(std::uint32_t(groups.getObjectId())).count() == 2)
            created = std::uint32_t(groups.getObjectId());
    }
    ASSERT_NE(created, NoId);
    selectFixtures({lamps[0], lamps[1]});
    ASSERT_TRUE(trigger(Model::RemoveFromGroupsAction));
    EXPECT_EQ(members(created).count(), 0u);
    undo();
    EXPECT_EQ(members(created).count(), 2u);
}

TEST(FixturePropertiesWithoutProject, ReadNothingAndEditNothing)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    FixturePropertyModel& model = engine.fixturePropertyModel();
    engine.services().selectionManager().select(2, 7, SelectionManager::ClearAndSelect);
    model.refresh();
    EXPECT_FALSE(model.value(Model::Name).isValid());
    EXPECT_FALSE(model.setValue(Model::Name, QStringLiteral("Front")));
    EXPECT_FALSE(model.offsetValue(Model::X, 10.0));
    model.action(Model::AlignLeftAction)->trigger();
}

} // namespace FixturePropertyModelTestFile
