// The universe lists over a real project database of every kind of output
// (controller DMX, Art-Net, sACN, KiNET ports of supplies of 8 and 16 ports,
// DALI on the controller and on a remote device, remote devices' ports and
// the protocols without owner): the universe model's roles, the owners by
// which lists group, their order and texts, the grouping sort and type
// filter, the output-configuration filter, and the patch list that disables
// what the fixture painter cannot patch to. Each model under Qt's checks.

#include "appengine/services/universe_name_cache.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "models/universe_filter_model.h"
#include "models/universe_model.h"
#include "models/universe_sort_element.h"
#include "models/vesko_universe_owner.h"
#include "models/vesko_universe_patch_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "models/vesko_universe_sort_filter_model.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "usage_tracker/project_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace UniverseModelsTestFile {

using Address = Universe::Address;

// A mode that previews and places nothing and patches to nothing.
class PlainPolicy : public FixturePainterPolicy
{
public:
    PlainPolicy()
        : FixturePainterPolicy(nullptr, nullptr, nullptr)
    {
    }
    void updateDropKind() override {}
    int dropAction() const override { return 0; }
    void commit(const QPointF&) override {}
    void finish() override {}
    void createPreviewItems() override {}
    void activate() override {}
    QPointF mapToPlan(const QPointF& point, Qt::KeyboardModifiers) override { return point; }
};

// Patches to DMX only.
class DmxOnly : public PlainPolicy
{
public:
    bool canPatchTo(std::uint16_t type) const override { return type == 1; }
};

class UniverseModels : public UsageTrackerTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        auto device = [](std::uint8_t type, std::uint8_t number, const QString& name) {
            auto object = std::make_shared<RemoteDevice>(RDKey(type, number));
            object->setName(name);
            return object;
        };
        add<RemoteDevice>(3, device(101, 2, QStringLiteral("Zeta")));   // QVN
        add<RemoteDevice>(4, device(108, 5, QString()));               // node
        add<RemoteDevice>(6, device(108, 5, QStringLiteral("Copy")));  // the same type and number
        add<RemoteDevice>(8, device(115, 1, QStringLiteral("Bus")));   // DALI host
        add<RemoteDevice>(9, device(101, 1, QStringLiteral("Alpha"))); // QVN
        auto supply = [](std::uint32_t number, std::uint32_t ports) {
            auto object = std::make_shared<KinetPowerSupply>();
            object->setUserNumber(number);
            object->setPortCount(ports);
            object->setTypeName(QStringLiteral("PDS"));
            return object;
        };
        add<KinetPowerSupply>(1, supply(7, 8));
        add<KinetPowerSupply>(2, supply(3, 16));
        universe(0, 0, {OutputProtocol::Dmx, 0});
        universe(1, 0, {OutputProtocol::ArtNet, 0x1234});
        universe(2, 0, {OutputProtocol::Sacn, 4});
        universe(3, 0, {OutputProtocol::Kinet, 1, 2});
        universe(4, 0, {OutputProtocol::Kinet, 2, 15});
        universe(5, 0xFFFFFFFFu, {OutputProtocol::Dali, 11});
        universe(6, 0xFFFFFFFFu, {OutputProtocol::Dali, 12});
        universe(7, 0, {OutputProtocol::QvnDmx, 3});
        universe(8, 0, {OutputProtocol::JdzDmx, 4, 1});
        universe(9, 0, {OutputProtocol::JdzDmx, 6, 0});
        universe(10, 0, {OutputProtocol::Wendlorn, 2});
        universe(11, 0, {OutputProtocol::Dvi, 1});
        universe(12, 0, {OutputProtocol::JdzSdi, 4, 0});
        universe(13, 0, {OutputProtocol::QvnDmx, 9});
        universe(14, 0, {OutputProtocol::Dmx, 1});
        activate();
        // DALI interface 12 sits on remote device 8, interface 11 on the controller.
        edit([] { UsageTracker::setDaliInterfaceHost(12, RemoteDevice::_getArrayId(), 8, 0); });
        PatchCache::instance().rebuild();
        names.rebuild();
        model.reload();
        proxy.setSourceModel(&model);
    }
    void TearDown() override
    {
        model.clear();
        names.clear();
        PatchCache::instance().clear();
        ProjectTest::TearDown();
    }

    void universe(Archive::ObjectId id, std::uint32_t controller, const Address& address)
    {
        add<Universe>(id, std::make_shared<Universe>(controller, address));
    }
    QModelIndex at(std::uint32_t universeId, int column = 0) const
    {
        return model.index(model.rowOfObject(universeId), column);
    }
    VeskoUniverseOwner ownerOf(std::uint32_t universeId) const
    {
        return proxy.index(model.rowOfObject(universeId), 0).data(VeskoUniverseProxyModel::OwnerRole).value<VeskoUniverseOwner>();
    }
    static std::vector<std::uint32_t> idsInOrder(const QAbstractItemModel& list)
    {
        std::vector<std::uint32_t> ids;
        for (int row = 0; row < list.rowCount(); ++row)
            ids.push_back(list.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        return ids;
    }

    UniverseNameCache names;
    UniverseModel model{PatchCache::instance()};
    VeskoUniverseProxyModel proxy{names};
};

TEST_F(UniverseModels, RolesGiveTheSortKeysAddressPartsAndOwningObjects)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 15);
    constexpr unsigned None = 4294967295u;
    struct Case
    {
        std::uint32_t universe;
        unsigned primary;
        unsigned display;
        unsigned owner;
        UniverseSortElement element;
    };
    const Case cases[] = {
        {0, 0, 1, None, {QString(), 0}},
        {3, 7 * 256 + 2, 3, 1, {QString(), 7 * 256 + 2}},           // KiNET: supply number and port
        {4, 3 * 256 + 15, 16, 2, {QString(), 3 * 256 + 15}},
        {7, 101 * 256 + 2, 101 * 256 + 2, 3, {QStringLiteral("Zeta"), 101 * 256 + 2}}, // QVN: type and number
        {8, 5 * 256 + 1, 5 * 256 + 1, 4, {QString(), 5 * 256 + 1}}, // node: number and port
        {5, 0, 0, None, {QString(), 0}},                           // DALI on the controller (no interface object)
        {6, 0, 0, 8, {QString(), 0}},                              // DALI on a remote device
    };
    for (const Case& c : cases) {
        const QModelIndex index = at(c.universe);
        EXPECT_EQ(index.data(UniverseModel::SortKeyRole).toUInt(), c.primary) << c.universe;
        if (c.universe != 5 && c.universe != 6)
            EXPECT_EQ(index.data(UniverseModel::DisplaySortKeyRole).toUInt(), c.display) << c.universe;
        EXPECT_EQ(index.data(UniverseModel::OwnerRole).toUInt(), c.owner) << c.universe;
        if (c.universe != 5 && c.universe != 6)
            EXPECT_EQ(index.data(UniverseModel::SortElementRole).value<UniverseSortElement>(), c.element) << c.universe;
        EXPECT_EQ(index.data(UniverseModel::ArtNetNetRole).toUInt(), None) << c.universe;
    }
    EXPECT_EQ(at(1, 1).data().toString(), "18/3/4 (4660)");
    EXPECT_EQ(at(1).data(UniverseModel::ArtNetNetRole).toInt(), 18);
    EXPECT_EQ(at(1).data(UniverseModel::ArtNetSubNetRole).toInt(), 291);
    EXPECT_EQ(at(2, 2).data().toUInt(), 5u);
    EXPECT_EQ(at(3).data(UniverseModel::OutputTypeRole).toUInt(), 8u);
    EXPECT_EQ(at(5).data(UniverseModel::ControllerRole).toUInt(), None);
}

TEST_F(UniverseModels, OwnersGroupByDeviceSupplyOrProtocol)
{
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(ownerOf(0).kind(), VeskoUniverseOwner::Local);
    EXPECT_EQ(ownerOf(0).toString(), "Local");
    EXPECT_EQ(ownerOf(5).kind(), VeskoUniverseOwner::Local);
    EXPECT_EQ(ownerOf(6).kind(), VeskoUniverseOwner::RemoteDevice);
    EXPECT_EQ(ownerOf(6).word(), 8u);
    EXPECT_EQ(ownerOf(1), VeskoUniverseOwner::protocol(4));
    EXPECT_EQ(ownerOf(1).toString(), "Art-Net");
    EXPECT_EQ(ownerOf(2), VeskoUniverseOwner::protocol(16));
    EXPECT_EQ(ownerOf(3).kind(), VeskoUniverseOwner::PowerSupply);
    EXPECT_EQ(ownerOf(3).detail1(), 7u);
    // QVN, Wendlorn, DVI and SDI universes share the one protocol owner "Unknown".
    for (const std::uint32_t id : {7u, 10u, 11u, 12u}) {
        EXPECT_EQ(ownerOf(id), VeskoUniverseOwner()) << id;
        EXPECT_EQ(ownerOf(id).toString(), "Unknown") << id;
    }
    // Two devices of the same type and number are one owner.
    EXPECT_EQ(ownerOf(8), ownerOf(9));
    EXPECT_NE(ownerOf(8).word(), ownerOf(9).word());
    EXPECT_FALSE(ownerOf(6) == ownerOf(8));
    // Variants convert to the text.
    EXPECT_EQ(proxy.index(model.rowOfObject(3), 0).data(VeskoUniverseProxyModel::OwnerRole).toString(),
              ownerOf(3).toString());

    // Local, remote devices by type then number, protocols by type, supplies by number.
    const std::vector<VeskoUniverseOwner> ordered{ownerOf(0), ownerOf(8), ownerOf(6), VeskoUniverseOwner(),
                                                  ownerOf(1), ownerOf(2), ownerOf(4), ownerOf(3)};
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    }
}

TEST_F(UniverseModels, NamesComeFromTheCacheAndToolTipsAreEscaped)
{
    edit([] { Archive::editObject<RemoteDevice>(4)->setName(QStringLiteral("<b>Node</b> & co")); });
    names.clear();
    names.rebuild();
    const QModelIndex node = proxy.index(model.rowOfObject(8), 0);
    EXPECT_EQ(node.data().toString(), names.shortDescription(8));
    const QString tip = node.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Node&lt;/b&gt; &amp; co"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("<b>Node"))) << tip.toStdString();
    // Columns 1 and 2 keep the model's own texts.
    EXPECT_EQ(proxy.index(model.rowOfObject(1), 1).data().toString(), "18/3/4 (4660)");

    // Any number of name changes in one pass of the event loop: one refresh.
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    emit names.universeNameChanged(1);
    emit names.universeNameChanged(2);
    emit names.universeNameChanged(3);
    EXPECT_EQ(changed.size(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(UniverseModels, TheGroupingSortOrdersByOwnerThenTypeThenKeyAndFiltersOneType)
{
    VeskoUniverseSortFilterModel sorted;
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    sorted.setSourceModel(&proxy);
    const std::vector<std::uint32_t> order = idsInOrder(sorted);
    ASSERT_EQ(order.size(), 15u);
    // Local first (DMX 0 and 1, then DALI on the controller), then the
    // devices (type 108 number 5 before type 115), then the protocols (type 0,
    // Art-Net, sACN), then the supplies (number 3 before number 7).
    const std::vector<std::uint32_t> local(order.begin(), order.begin() + 3);
    EXPECT_EQ(local, (std::vector<std::uint32_t>{0, 14, 5}));
    EXPECT_EQ(std::vector<std::uint32_t>(order.begin() + 3, order.begin() + 6), (std::vector<std::uint32_t>{9, 8, 6}));
    EXPECT_EQ(std::vector<std::uint32_t>(order.end() - 4, order.end()), (std::vector<std::uint32_t>{1, 2, 4, 3}));

    sorted.setOutputTypeFilter(8);
    EXPECT_EQ(idsInOrder(sorted), (std::vector<std::uint32_t>{4, 3}));
    sorted.setOutputTypeFilter(0);
    EXPECT_EQ(sorted.rowCount(), 15);
}

TEST_F(UniverseModels, TheOutputListKeepsNoneAllOrOneTypeAndSortsUnnamedDevicesFirst)
{
    UniverseFilterModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setSourceModel(&model);
    EXPECT_EQ(list.rowCount(), 0);
    list.setOutputTypeFilter(UniverseFilterModel::AllTypes);
    list.setDynamicSortFilter(true);
    EXPECT_EQ(list.rowCount(), 15);
    list.setOutputTypeFilter(64);
    list.setSortRole(UniverseModel::SortElementRole);
    list.sort(0);
    // QVN universes by device name: Alpha before Zeta.
    EXPECT_EQ(idsInOrder(list), (std::vector<std::uint32_t>{13, 7}));
    list.setOutputTypeFilter(UniverseFilterModel::AllTypes);
    const std::vector<std::uint32_t> all = idsInOrder(list);
    // Every universe without a device name comes first; the named last.
    EXPECT_EQ(std::vector<std::uint32_t>(all.end() - 2, all.end()), (std::vector<std::uint32_t>{13, 7}));
    list.setSortRole(UniverseModel::SortKeyRole);
    list.setOutputTypeFilter(8);
    EXPECT_EQ(idsInOrder(list), (std::vector<std::uint32_t>{4, 3}));
}

TEST_F(UniverseModels, ThePatchListDisablesWhatThePainterCannotPatchTo)
{
    FixturePainter painter;
    VeskoUniverseSortFilterModel sorted;
    sorted.setSourceModel(&proxy);
    VeskoUniversePatchModel patch(painter);
    QAbstractItemModelTester tester(&patch, QAbstractItemModelTester::FailureReportingMode::Fatal);
    patch.setSourceModel(&sorted);
    auto enabled = [&patch](int row) { return bool(patch.flags(patch.index(row, 0)) & Qt::ItemIsEnabled); };
    for (int row = 0; row < patch.rowCount(); ++row)
        EXPECT_TRUE(enabled(row)) << row;

    QSignalSpy changed(&patch, &QAbstractItemModel::dataChanged);
    painter.install(std::make_unique<DmxOnly>());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(patch.patchableTypes(), 1);
    ASSERT_EQ(patch.rowCount(), 15);
    for (int row = 0; row < patch.rowCount(); ++row) {
        const bool dmx = patch.index(row, 0).data(UniverseModel::OutputTypeRole).toUInt() == 1;
        EXPECT_EQ(enabled(row), dmx) << row;
    }
    // The base policy patches to nothing; no policy to everything.
    painter.install(std::make_unique<PlainPolicy>());
    EXPECT_EQ(patch.patchableTypes(), 0);
    EXPECT_FALSE(enabled(0));
    painter.install(nullptr);
    EXPECT_EQ(patch.patchableTypes(), 0xFFFF);
    EXPECT_TRUE(enabled(0));
}

TEST_F(UniverseModels, APatchChangeRefreshesOnlyThePatchTotals)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    PatchRecordContainer::Entry entry;
    entry.objectId = 1;
    entry.elementId = 1;
    entry.universeId = 2;
    entry.width = 4;
    entry.channelCount = 4;
    PatchCache::instance().setUniverseEntries(2, {entry});
    emit PatchCache::instance().patchChanged({2}, {});
    // Taken through a queued connection: the cache may announce from another thread.
    EXPECT_EQ(changed.size(), 0);
    QCoreApplication::processEvents();
    ASSERT_GE(changed.size(), 1);
    EXPECT_EQ(changed.last()[2].value<QList<int>>(), (QList<int>{UniverseModel::PatchTotalRole}));
    // The channels patched, not the number of entries.
    EXPECT_EQ(at(2).data(UniverseModel::PatchTotalRole).toUInt(), 4u);
    PatchCache::instance().setUniverseEntries(2, {});
}

} // namespace UniverseModelsTestFile
