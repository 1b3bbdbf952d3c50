// The browser's station list over a real project: touch and button stations
// in one list by id, the display name falling back to type and number, the
// space roles, the hover role of stations only, renames through the undo
// framework, and the selection bridge that selects each station's remote
// device with it. The model runs under Qt's model tester.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/stations/touch_station.h"
#include "models/station_selection_model.h"
#include "models/vesko_item_models_stations.h"
#include "operations/station_operations.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace StationListTestFile {

using Stations = VeskoItemModels::Stations;

// Fixture that puts the station list model on a freshly opened project and keeps it current
// through a project binding. A test changes stations with commit(), the binding's relay passes the
// change to the model, and the test then reads rows and roles straight away.
class StationList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<AppTest::OpenProject>(services.flavour());
        // A failed assertion here leaves SetUp early and GoogleTest skips the test body. TearDown
        // still runs, and resetting the pointers that were never filled does nothing.
        ASSERT_TRUE(open->created);
        model = std::make_unique<Stations>(spaces, hover, services.undoFramework());
        // The tester checks the model's consistency whenever it signals a change. In Fatal mode a
        // violation aborts the whole run instead of failing a single expectation.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        binding = std::make_unique<AppTest::ProjectBinding>(
            open->db(),
            [this](AppTest::ChangeRelays& relays) {
                // The reload takes in stations already in the project; following the relay
                // afterwards delivers each later change as an increment.
                model->reload();
                relays.follow<Station>([this](const auto& changes) { model->onStationArrayChanged(changes); });
            },
            [this] { model->clear(); });
        binding->activate();
    }
    void TearDown() override
    {
        // The binding's callbacks and the tester both point at the model, so they go first. The
        // model itself is destroyed later, with the fixture's members.
        binding.reset();
        tester.reset();
    }

    // Runs the edit while an edit context on the project database is open, then commits it.
    // Stations added in one call reach the archive under one commit.
    template <class Edit>
    void commit(Edit edit)
    {
        Archive::EditContext context(open->db());
        edit();
        context.commit();
    }
    // Takes no context, so call it inside commit(). Being static, it can be used from lambdas that
    // capture nothing. Note the argument order: the user's name comes before the type name, which
    // ends up in the station's model.
    static void addStation(Archive::ObjectId id, std::shared_ptr<Station> station, std::uint32_t number,
                           const QString& name, const QString& type)
    {
        StationModel model = station->getModel();
        model.name = type;
        station->setModel(model);
        station->setUserNumber(number);
        station->setUserName(name);
        station->setSpaceLocation(SpaceLocation{0, QPointF(1, 1)});
        // The pointer is moved away here, so every setter has to run before this line.
        Archive::addObject(Station::_getArrayId(), id, Archive::PointerBase(std::move(station)));
    }

    // Declaration order matters: the model is built from the services' undo framework, the space
    // metadata and the hover state, so these stand before it and are destroyed after it.
    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open;
    SpaceMetaData spaces;
    ItemUnderMouse hover;
    std::unique_ptr<Stations> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

TEST_F(StationList, TouchAndButtonStationsShareOneListByIdWithTheirRoles)
{
    commit([] {
        // Id 7 is added before id 2, so the row checks below prove ordering by id and not by
        // insertion.
        addStation(7, std::make_shared<TouchStation>(), 3, QString(), QStringLiteral("Touch 5"));
        addStation(2, std::make_shared<Station>(), 1, QStringLiteral("Entrance"), QStringLiteral("Keypad"));
    });
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data(Stations::ObjectIdRole), QVariant::fromValue(2u));
    EXPECT_EQ(model->index(1, 0).data(Stations::ObjectIdRole), QVariant::fromValue(7u));
    // No name: its type and number; the edit role gives the empty name.
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Touch 5 3"));
    EXPECT_EQ(model->index(1, 0).data(Qt::EditRole).toString(), QString());
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Entrance"));
    EXPECT_EQ(model->index(1, 0).data(Stations::UserNumberRole), QVariant::fromValue(3u));
    // Space 0 is unknown to the empty metadata: its defaults.
    EXPECT_EQ(model->index(0, 0).data(Stations::SpaceDepthRole), QVariant::fromValue(0u));
    EXPECT_EQ(model->index(0, 0).data(Stations::SpaceOrderRole).toUInt(), unsigned(spaces.sortOrder(0)));
    // Row 5 is past the end of a two-row list and must yield an invalid variant.
    EXPECT_FALSE(model->index(5, 0).data().isValid());

    // A later station is appended; a removed one leaves.
    commit([] { addStation(1, std::make_shared<Station>(), 4, QStringLiteral("Back"), QStringLiteral("Keypad")); });
    // Id 1 is lower than 2 and 7 yet lands in row 2: the order by id holds for stations arriving
    // in one commit, while a later arrival goes to the end.
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("Back"));
    commit([] { Archive::removeObject(Station::_getArrayId(), Archive::getFromContext(Station::_getArrayId(), 2)); });
    EXPECT_EQ(model->rowCount(), 2);
}

TEST_F(StationList, OnlyAHoveredStationIsHovered)
{
    commit([] {
        addStation(4, std::make_shared<Station>(), 1, QStringLiteral("A"), QStringLiteral("Keypad"));
        addStation(5, std::make_shared<Station>(), 2, QStringLiteral("B"), QStringLiteral("Keypad"));
    });
    // The spy starts after the commit, so the rows' insertion can't add to its count.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    hover.setStation(5);
    ASSERT_EQ(changed.size(), 1);
    // One signal covers rows 0 to 1, the whole list, rather than just the hovered row; the role
    // list keeps the refresh down to the hover role.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Stations::HoveredRole});
    EXPECT_FALSE(model->index(0, 0).data(Stations::HoveredRole).toBool());
    EXPECT_TRUE(model->index(1, 0).data(Stations::HoveredRole).toBool());
    // Id 4 is also the station in row 0, so a comparison by id alone would wrongly mark that row.
    // Row 1 must lose its hover as well.
    hover.setScene(4); // a scene with the id of a station
    EXPECT_FALSE(model->index(0, 0).data(Stations::HoveredRole).toBool());
    EXPECT_FALSE(model->index(1, 0).data(Stations::HoveredRole).toBool());
}

TEST_F(StationList, ARenameIsOneStepOnlyWhenTheNameDiffers)
{
    commit(
        [] { addStation(3, std::make_shared<TouchStation>(), 1, QStringLiteral("Lobby"), QStringLiteral("Touch 5")); });
    QUndoStack* stack = services.undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    // Later checks are relative to this count, so steps already on the stack don't matter.
    const int before = stack->count();
    // setData defaults to the edit role. An unchanged name is refused, and so is a new name under
    // the display role; neither may push a step.
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("Lobby")));
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("X"), Qt::DisplayRole));
    EXPECT_EQ(stack->count(), before);
    // An empty name is a valid rename: it clears the user's name and brings back the fallback of
    // type and number.
    EXPECT_TRUE(model->setData(model->index(0, 0), QString()));
    ASSERT_EQ(stack->count(), before + 1);
    // Stack indices start at 0, so the step just pushed sits at the old count: with 2 steps
    // before, it is index 2.
    EXPECT_EQ(stack->text(before), QStringLiteral("Set device name"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Touch 5 1"));
    stack->undo();
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Lobby"));
}

TEST_F(StationList, SelectingARowSelectsTheStationAndItsDevice)
{
    // Filled inside the edit through the reference capture, as the ids are needed again after the
    // commit.
    std::uint32_t station = 0;
    std::uint32_t device = 0;
    commit([&] {
        TarnelOperations::StationSpec spec;
        spec.model.modelClass = StationModelClass::TouchPanel;
        spec.model.hardwareType = 111;
        spec.model.name = QStringLiteral("Touch 5");
        spec.userNumber = 1;
        station = TarnelOperations::createStation(spec);
        // The device is created for an existing station and needs its id, so the station comes
        // first.
        device = TarnelOperations::createStationRemoteDevice(spec, station);
    });
    ASSERT_EQ(model->rowCount(), 1);
    StationSelectionModel selection(services.selectionManager(), model.get());
    selection.select(model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(services.selectionManager().isSelected(50, station));
    // The device has no row of its own, as the list holds one row, so its selection can only come
    // from the bridge.
    EXPECT_TRUE(services.selectionManager().isSelected(20, device));
}

} // namespace StationListTestFile
