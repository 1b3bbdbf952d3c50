// The KiNET power-supply list filled at activation from a real project
// database: rows in array order, names as stored, patched universes per
// supply, and one model reset per fill.

#include "models/kinet_power_supply_model.h"

#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "text_utils/text_utils.h"
#include "usage_tracker/project_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace KinetPowerSupplyModelTestFile {

// Counts a model's reset announcements.
struct ResetCounter
{
    explicit ResetCounter(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [this] { ++aboutToReset; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++reset; });
    }
    int aboutToReset = 0;
    int reset = 0;
};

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
};

TEST_F(KinetPowerSupplyModelTest, AProjectWithoutSuppliesHasNoRowsAfterOneReset)
{
    activate();
    KinetPowerSupplyModel model;
    ResetCounter resets(model);
    model.activateProject();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.aboutToReset, 1);
    EXPECT_EQ(resets.reset, 1);
}

TEST_F(KinetPowerSupplyModelTest, RowsFollowTheArrayWithTheirNamesAndUniverses)
{
    add<KinetPowerSupply>(9, supply(3, QStringLiteral("Roof")));
    add<KinetPowerSupply>(2, supply(1, QString()));
    add<KinetPowerSupply>(5, supply(2, QStringLiteral("Lobby 50%")));
    add<Universe>(1, std::make_shared<Universe>(0xFFFFFFFFu, Universe::Address(OutputProtocol::Kinet, 5, 2)));
    add<Universe>(4, std::make_shared<Universe>(0xFFFFFFFFu, Universe::Address(OutputProtocol::Kinet, 5, 1)));
    add<Universe>(6, std::make_shared<Universe>(0xFFFFFFFFu, Universe::Address(OutputProtocol::Kinet, 9, 7))); // no such port
    activate();

    KinetPowerSupplyModel model;
    ResetCounter resets(model);
    model.activateProject();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(resets.reset, 1);
    EXPECT_EQ(model.rows()[0].id, 2u);
    EXPECT_EQ(model.rows()[1].id, 5u);
    EXPECT_EQ(model.rows()[2].id, 9u);
    // An empty name stays empty: no number, no substitute.
    EXPECT_EQ(model.rows()[0].name, QString());
    EXPECT_EQ(model.data(model.index(0, KinetPowerSupplyModel::NameColumn)).toString(), QString());
    EXPECT_EQ(model.data(model.index(1, KinetPowerSupplyModel::NameColumn)).toString(), "Lobby 50%");
    EXPECT_EQ(model.data(model.index(1, KinetPowerSupplyModel::NumberColumn)).toUInt(), 2u);
    EXPECT_EQ(model.data(model.index(1, KinetPowerSupplyModel::TypeColumn)).toString(), "PDS-150e");
    EXPECT_EQ(model.data(model.index(1, KinetPowerSupplyModel::IpAddressColumn)).toString(), "10.0.1.5");
    EXPECT_EQ(model.rows()[1].universes, (std::set<std::uint32_t>{1, 4}));
    EXPECT_TRUE(model.rows()[2].universes.empty());

    // A second fill adds no second row of a supply.
    model.activateProject();
    EXPECT_EQ(model.rowCount(), 3);
    model.deactivateProject();
    EXPECT_EQ(model.rowCount(), 0);

    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "IP Address");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Number");
}

TEST_F(KinetPowerSupplyModelTest, SupplyNamesWithPrefixAndTypeFallback)
{
    add<KinetPowerSupply>(2, supply(7, QString()));
    add<KinetPowerSupply>(3, supply(8, QStringLiteral("Stage")));
    bool wasEmpty = false;
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(2, false, false, &wasEmpty), QString());
    EXPECT_TRUE(wasEmpty);
    // An unnamed supply falls back to its type text.
    wasEmpty = false;
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(2, true, true, &wasEmpty), "7: PDS-150e");
    EXPECT_TRUE(wasEmpty);
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(3, true, false, &wasEmpty), "8: Stage");
    EXPECT_FALSE(wasEmpty);
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(0xFFFFFFFFu, true, true), QString());
    EXPECT_EQ(TextUtils::kinetPowerSupplyName(4, true, true), QString());
}

} // namespace KinetPowerSupplyModelTestFile
