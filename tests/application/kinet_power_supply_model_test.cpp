// The KiNET power-supply table filled at activation from a real project
// database and kept current from its commits: rows in array order, names as
// stored with the type as the sort key of an unnamed supply, the controllers
// of the universes on each supply's ports, one model reset per fill, the
// headers, the flags, and the refusals of cells other than the address.

#include "models/kinet_power_supply_model.h"

#include "application/change_relays.h"
#include "archive/typed_access.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "text_utils/text_utils.h"
#include "usage_tracker/project_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace KinetPowerSupplyModelTestFile {

// Counts a model's reset announcements.
struct ResetCounter
{
    // Both lambdas capture this and the connections last as long as the model, so the model must
    // not reset once the counter is gone. The tests declare the counter after its model, so it is
    // destroyed first.
    explicit ResetCounter(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [this] { ++aboutToReset; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++reset; });
    }
    // The two signals are counted apart, so a reset that is begun and never ended, or ended twice,
    // shows as unequal numbers.
    int aboutToReset = 0;
    int reset = 0;
};

// A table that records the address edits it is asked for.
class RecordingTable : public KinetPowerSupplyModel
{
public:
    // Stands in for the real edit: it notes the request and reports success without calling the
    // base, so a test sees what setData passes on while the project stays untouched.
    bool setAddress(const QModelIndex& index, std::uint32_t address) override
    {
        asked.emplace_back(index.data(ObjectIdRole).toUInt(), address);
        return true;
    }
    // Pairs of supply object id and address, in the order asked; a test that shares one table
    // between cases clears it before each.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
};

// Tests that use a model add their objects first, then call activate(), then reload(); the rows
// are expected only after that.
class KinetPowerSupplyModelTest : public UsageTrackerTest::ProjectTest
{
protected:
    static std::shared_ptr<KinetPowerSupply> supply(std::uint32_t number, const QString& name, std::uint32_t ports = 2)
    {
        auto object = std::make_shared<KinetPowerSupply>();
        object->setUserNumber(number);
        object->setUserName(name);
        object->setPortCount(ports);
        object->setTypeName(QStringLiteral("PDS-150e"));
        object->setIpAddress(0x0A000105u);
        return object;
    }
    // The supply is named by its object id, not its user number: kinet(0, 5, 1) is controller 0 on
    // port 1 of the supply stored under id 5.
    static std::shared_ptr<Universe> kinet(std::uint32_t controller, std::uint32_t supply, std::uint16_t port)
    {
        return std::make_shared<Universe>(controller, Universe::Address(OutputProtocol::Kinet, supply, port));
    }
    // Asks column 2 although the role is expected to answer alike in every column. A row without
    // controllers gives an invalid QVariant, which would turn into an empty Bitvector here, so
    // such rows are checked with isValid() instead.
    static Pellin::Bitvector controllers(const QAbstractItemModel& model, int row)
    {
        return model.index(row, 2).data(KinetPowerSupplyModel::ControllersRole).value<Pellin::Bitvector>();
    }
};

TEST_F(KinetPowerSupplyModelTest, AProjectWithoutSuppliesHasNoRowsAfterOneReset)
{
    activate();
    KinetPowerSupplyModel model;
    ResetCounter resets(model);
    model.reload();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.aboutToReset, 1);
    EXPECT_EQ(resets.reset, 1);
}

TEST_F(KinetPowerSupplyModelTest, RowsFollowTheArrayWithTheirNamesAndControllers)
{
    // Stored in the order 9, 2, 5 so that rows in id order (2, 5, 9) can be told from rows in
    // order of insertion.
    add<KinetPowerSupply>(9, supply(3, QStringLiteral("Roof")));
    add<KinetPowerSupply>(2, supply(1, QString()));
    add<KinetPowerSupply>(5, supply(2, QStringLiteral("Lobby 50%")));
    // Controllers 0 and 3 on the two ports of supply 5; row 1 must report both together.
    add<Universe>(1, kinet(0, 5, 1));
    add<Universe>(4, kinet(3, 5, 0));
    // Supplies here have two ports, 0 and 1, so port 7 must leave supply 9 without any controller.
    add<Universe>(6, kinet(0, 9, 7)); // no such port
    activate();

    KinetPowerSupplyModel model;
    // Attached before the first fill and set to Fatal, so a breach of the item model contract
    // during a reset stops the test at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ResetCounter resets(model);
    model.reload();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    // Three rows still come with a single reset, so views rebuild once for a fill and not once for
    // a row.
    EXPECT_EQ(resets.reset, 1);
    EXPECT_EQ(model.index(0, 3).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 2u);
    EXPECT_EQ(model.index(1, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 5u);
    EXPECT_EQ(model.index(2, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 9u);
    EXPECT_EQ(model.indexOfPowerSupply(9), model.index(2, 0));
    // Id 4 belongs to a universe and to no supply, so the lookup must give an invalid index and
    // not a neighbouring row.
    EXPECT_FALSE(model.indexOfPowerSupply(4).isValid());
    // An empty name stays empty: no number, no substitute; it sorts by its type.
    EXPECT_EQ(model.index(0, KinetPowerSupplyModel::NameColumn).data().toString(), QString());
    EXPECT_EQ(model.index(0, KinetPowerSupplyModel::NameColumn).data(KinetPowerSupplyModel::SortKeyRole), "PDS-150e");
    // The percent sign must come through as stored, both as text and as sort key.
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::NameColumn).data().toString(), "Lobby 50%");
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::NameColumn).data(KinetPowerSupplyModel::SortKeyRole), "Lobby 50%");
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::NumberColumn).data().toUInt(), 2u);
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::TypeColumn).data().toString(), "PDS-150e");
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::IpAddressColumn).data().toString(), "10.0.1.5");
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::IpAddressColumn).data(Qt::EditRole).toUInt(), 0x0A000105u);
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::IpAddressColumn).data(KinetPowerSupplyModel::SortKeyRole).toUInt(),
              0x0A000105u);
    // The controllers of the universes on the ports, in any column.
    Pellin::Bitvector expected(KinetPowerSupplyModel::ControllerCount);
    expected.set(0);
    expected.set(3);
    EXPECT_EQ(controllers(model, 1), expected);
    // No universe on a port: the base's answer.
    EXPECT_FALSE(model.index(2, 0).data(KinetPowerSupplyModel::ControllersRole).isValid());
    // Row 0 is supply 2, which no universe names at all; row 2 has only the universe on the port
    // that does not exist.
    EXPECT_FALSE(model.index(0, 0).data(KinetPowerSupplyModel::ControllersRole).isValid());

    // A second fill replaces the rows.
    model.reload();
    EXPECT_EQ(model.rowCount(), 3);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Number");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "IP Address");
    EXPECT_FALSE(model.headerData(4, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
}

TEST_F(KinetPowerSupplyModelTest, AddressesShowMostSignificantByteFirst)
{
    auto none = supply(1, QStringLiteral("A"));
    none->setIpAddress(0);
    auto five = supply(2, QStringLiteral("B"));
    five->setIpAddress(0x0A000005u);
    add<KinetPowerSupply>(0, none);
    add<KinetPowerSupply>(1, five);
    activate();
    KinetPowerSupplyModel model;
    model.reload();
    // An address of zero is shown in full and not as an empty cell.
    EXPECT_EQ(model.index(0, 3).data().toString(), "0.0.0.0");
    EXPECT_EQ(model.index(1, 3).data().toString(), "10.0.0.5");
}

TEST_F(KinetPowerSupplyModelTest, OnlyTheAddressIsEditedAndOnlyAsAnAddress)
{
    add<KinetPowerSupply>(3, supply(1, QStringLiteral("Roof")));
    activate();
    RecordingTable model;
    model.reload();
    const QModelIndex number = model.index(0, KinetPowerSupplyModel::NumberColumn);
    const QModelIndex address = model.index(0, KinetPowerSupplyModel::IpAddressColumn);
    EXPECT_TRUE(model.flags(address) & Qt::ItemIsEditable);
    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(model.flags(model.index(0, column)) & Qt::ItemIsEditable) << column;
        EXPECT_TRUE(model.flags(model.index(0, column)) & Qt::ItemIsEnabled) << column;
    }
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(model.setData(number, 7u));
    EXPECT_FALSE(model.setData(model.index(0, KinetPowerSupplyModel::NameColumn), QStringLiteral("Hall")));
    // The value itself would be accepted; the role alone makes setData refuse it.
    EXPECT_FALSE(model.setData(address, 0x0A000001u, Qt::DisplayRole));

    struct Case
    {
        QVariant value;
        bool taken;
        std::uint32_t address;
    };
    const Case cases[] = {
        {QVariant(0x0A000001u), true, 0x0A000001u},
        {QVariant(QStringLiteral("192.168.1.20")), true, 0xC0A80114u},
        {QVariant(qulonglong(0x1'0000'0001ull)), false, 0},
        {QVariant(-1), false, 0},
        {QVariant(QStringLiteral("192.168.1")), false, 0},
        {QVariant(QStringLiteral("192.168.1.256")), false, 0},
        {QVariant(QStringLiteral("1.2.3.4.5")), false, 0},
        {QVariant(QStringLiteral("a.b.c.d")), false, 0},
        {QVariant(QStringLiteral("1..3.4")), false, 0},
        {QVariant(2.5), false, 0},
    };
    for (const Case& c : cases) {
        model.asked.clear();
        EXPECT_EQ(model.setData(address, c.value), c.taken) << c.value.toString().toStdString();
        if (c.taken) {
            ASSERT_EQ(model.asked.size(), 1u);
            // The 3 is the supply's object id; its row is 0 and its user number 1, so a mix-up of
            // the three would show.
            EXPECT_EQ(model.asked[0], std::make_pair(3u, c.address));
        } else {
            // A refused value must be stopped in setData, before setAddress is asked.
            EXPECT_TRUE(model.asked.empty());
        }
    }
    // The base table takes no edit at all.
    KinetPowerSupplyModel plain;
    plain.reload();
    EXPECT_FALSE(plain.setData(plain.index(0, 3), 0x0A000001u));
}

TEST_F(KinetPowerSupplyModelTest, MovingAUniverseAnnouncesItsSupplysRowOnce)
{
    add<KinetPowerSupply>(2, supply(1, QStringLiteral("Roof")));
    add<KinetPowerSupply>(4, supply(2, QStringLiteral("Hall")));
    add<Universe>(7, kinet(0, 4, 1));
    activate();
    KinetPowerSupplyModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The relays pass committed array changes to the model's handlers. They hold the model by
    // reference, so they must not outlive it.
    AppTest::ChangeRelays relays(db);
    relays.followArray(21, [&model](const auto& signal) { model.onKinetPowerSupplyArrayChanged(signal); });
    relays.followArray(30, [&model](const auto& signal) { model.onUniverseArrayChanged(signal); });
    model.reload();
    EXPECT_EQ(controllers(model, 1), Pellin::makeBitvector(KinetPowerSupplyModel::ControllerCount, 0));

    // Created after the fill, so it counts only what the edits below announce.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    edit([] { Archive::editObject<Universe>(7)->setControllerId(2); });
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.index(1, 0));
    // The range runs over all four columns because the controllers can be read from any cell of
    // the row.
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.index(1, 3));
    EXPECT_EQ(controllers(model, 1), Pellin::makeBitvector(KinetPowerSupplyModel::ControllerCount, 2));
    // Another change of the universe, not of its controller: nothing.
    edit([] { Archive::editObject<Universe>(7)->setPriority(20); });
    // The count is still the one from the controller change, as the priority appears nowhere in
    // the table.
    EXPECT_EQ(changed.size(), 1);

    // A supply added with its universe has its controllers at once.
    edit([] {
        Archive::ObjectId supplyId = 6;
        Archive::addObject(KinetPowerSupply::_getArrayId(), supplyId, Archive::PointerBase(supply(3, QString())));
        Archive::ObjectId universeId = 9;
        auto universe = kinet(1, 6, 0);
        Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        // Entered in the usage tracker within the same edit, so the commit finds the universe in
        // the archive and in the tracker alike.
        UsageTracker::addUniverse(*universe);
    });
    // Id 6 follows 2 and 4, so the new supply is row 2.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(controllers(model, 2), Pellin::makeBitvector(KinetPowerSupplyModel::ControllerCount, 1));
    relays.clear();
}

// Names are read straight from the archive by object id, with no model involved. The first flag
// puts the user number in front, the second lets the type replace a missing name.
TEST_F(KinetPowerSupplyModelTest, SupplyNamesWithPrefixAndTypeFallback)
{
    add<KinetPowerSupply>(2, supply(7, QString()));
    add<KinetPowerSupply>(3, supply(8, QStringLiteral("Stage")));
    bool wasEmpty = false;
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(2, false, false, &wasEmpty), QString());
    EXPECT_TRUE(wasEmpty);
    // An unnamed supply falls back to its type text.
    wasEmpty = false;
    // wasEmpty tells of the stored name and not of the result: it is true even though the type
    // fills in and text is returned.
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(2, true, true, &wasEmpty), "7: PDS-150e");
    EXPECT_TRUE(wasEmpty);
    // The flag is still true from the call before, so this also shows that a named supply sets it
    // back to false.
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(3, true, false, &wasEmpty), "8: Stage");
    EXPECT_FALSE(wasEmpty);
    // For an id without a supply the whole result is empty, with neither a prefix nor a type.
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(0xFFFFFFFFu, true, true), QString());
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(4, true, true), QString());
}

} // namespace KinetPowerSupplyModelTestFile
