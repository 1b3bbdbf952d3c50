#include "upgrade/universe_upgrade.h"
#include "upgrade_project.h"

#include "model/core/project_properties.h"
#include "model/interfaces/dali_interface.h"
#include "model/programming/fixture.h"
#include "model/output/controller.h"
#include "model/output/universe.h"

#include <set>

namespace UniverseUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

PatchRecord record(std::uint32_t element, std::uint16_t start, std::uint16_t count)
{
    PatchRecord r;
    r.objectId = element;
    r.startChannel = start;
    r.channelCount = count;
    return r;
}

class UniverseUpgrade : public UpgradeProject
{
protected:
    Archive::ObjectId addUniverse(OutputProtocol protocol, const std::vector<PatchRecord>& records,
                                  std::uint32_t owner = 0xFFFFFFFFu)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto universe = std::make_shared<Universe>(owner, Universe::Address(protocol, 1));
            for (const auto& r : records)
                universe->addPatchRecord(r);
            id = add(universe);
        });
        return id;
    }

    std::set<PatchRecord> recordsOf(Archive::ObjectId id) const { return committed<Universe>(id)->getPatchRecords(); }

    Archive::ObjectId addController(std::uint8_t modelType, bool videoSwitch = false)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto controller = std::make_shared<Controller>();
            controller->setModelType(modelType);
            controller->setVideoSwitch(videoSwitch);
            id = add(controller);
        });
        return id;
    }

    std::vector<Archive::ObjectId> dviUniversesOf(Archive::ObjectId controller) const
    {
        std::vector<Archive::ObjectId> ids;
        for (auto it = Archive::ObjectIterator<Universe>::begin(db); it.next();) {
            if (it->getProtocol() == OutputProtocol::Dvi && it->getControllerId() == controller)
                ids.push_back(it.getObjectId());
        }
        return ids;
    }
};

TEST_F(UniverseUpgrade, OverlappingAndOverrunningDaliPatchEntriesGo)
{
    const auto id = addUniverse(OutputProtocol::Dali, {record(1, 5, 1), record(2, 5, 1), record(3, 60, 10),
                                                        record(4, 10, 1)});
    edit([&] { cleanUniversePatches(Archive::CurrentArchiveVersion, db); });
    EXPECT_EQ(recordsOf(id), (std::set<PatchRecord>{record(1, 5, 1), record(4, 10, 1)}));
}

TEST_F(UniverseUpgrade, DaliPatchCountsBecomeOneBelow390AndIn400And401)
{
    struct Case
    {
        ArchiveVersion version;
        bool reset;
    };
    for (const Case c : {Case{389, true}, Case{390, false}, Case{399, false}, Case{400, true}, Case{401, true},
                         Case{402, false}}) {
        const auto dali = addUniverse(OutputProtocol::Dali, {record(1, 0, 3), record(2, 20, 1)});
        const auto dmx = addUniverse(OutputProtocol::Dmx, {record(1, 0, 3)});
        edit([&] { cleanUniversePatches(c.version, db); });
        const std::set<PatchRecord> expected =
            c.reset ? std::set<PatchRecord>{record(1, 0, 1), record(2, 20, 1)}
                    : std::set<PatchRecord>{record(1, 0, 3), record(2, 20, 1)};
        EXPECT_EQ(recordsOf(dali), expected) << c.version;
        EXPECT_EQ(recordsOf(dmx), (std::set<PatchRecord>{record(1, 0, 3)})) << c.version;
    }
}

TEST_F(UniverseUpgrade, ACleanProjectIsNotChanged)
{
    addUniverse(OutputProtocol::Dmx, {record(1, 0, 3), record(2, 3, 509)});
    const auto before = snapshot();
    edit([&] { cleanUniversePatches(100, db); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UniverseUpgrade, AMissingProjectControllerBecomesTheFirstOrNone)
{
    edit([&] { Archive::editObject<ProjectProperties>(0, db)->setNetworkPrimaryController(7); });
    edit([&] { fixupProjectProperties(Archive::CurrentArchiveVersion, db); });
    EXPECT_EQ(committed<ProjectProperties>(0)->getNetworkPrimaryController(), 0xFFFFFFFFu);

    const auto second = addController(1);
    edit([&] { Archive::editObject<ProjectProperties>(0, db)->setNetworkPrimaryController(7); });
    edit([&] { fixupProjectProperties(Archive::CurrentArchiveVersion, db); });
    EXPECT_EQ(committed<ProjectProperties>(0)->getNetworkPrimaryController(), second);
}

TEST_F(UniverseUpgrade, ProjectPropertiesOfTheCurrentVersionStayAsTheyAre)
{
    addController(1);
    edit([&] { Archive::editObject<ProjectProperties>(0, db)->setNetworkPrimaryController(0); });
    const auto before = snapshot();
    edit([&] { fixupProjectProperties(Archive::CurrentArchiveVersion, db); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UniverseUpgrade, ProjectPropertiesByVersion)
{
    struct Case
    {
        ArchiveVersion version;
        std::uint32_t flags;
        int scale;
        bool newRegister;
    };
    for (const Case c : {Case{303, 0xA0, 10, true}, Case{304, 0xA0, 1, true}, Case{464, 0xA0, 1, true},
                         Case{465, 0x80, 1, true}, Case{607, 0x80, 1, true}, Case{608, 0, 1, true},
                         Case{653, 0, 1, true}, Case{654, 0, 1, false}}) {
        LayoutProperties layout;
        layout.size = QSize(800, 600);
        layout.gridSpacing = QPoint(24, 12);
        edit([&] {
            const auto properties = Archive::editObject<ProjectProperties>(0, db);
            properties->setProjectFlags(0);
            properties->setLayoutProperties(layout);
            properties->setSchemeNumber(0);
            properties->setPasswordRegister(1);
        });
        edit([&] { fixupProjectProperties(c.version, db); });
        const auto properties = committed<ProjectProperties>(0);
        EXPECT_EQ(properties->getProjectFlags(), c.flags) << c.version;
        EXPECT_EQ(properties->getLayoutProperties().size, QSize(800, 600) * c.scale) << c.version;
        EXPECT_EQ(properties->getLayoutProperties().gridSpacing, QPoint(24, 12) * c.scale) << c.version;
        EXPECT_EQ(properties->getSchemeNumber(), 1) << c.version;
        EXPECT_EQ(properties->getPasswordRegister() != 1, c.newRegister) << c.version;
    }
}

TEST_F(UniverseUpgrade, ControllersOfTypes2And5GetTheirOutputUniverseUpTo271)
{
    const auto dmx = addController(2);
    const auto video = addController(5, true);
    const auto videoOff = addController(5, false);
    const auto served = addController(2);
    addUniverse(OutputProtocol::Dvi, {}, served);
    addUniverse(OutputProtocol::Dvi, {}, 40); // an owner outside the controllers is ignored

    const auto before = snapshot();
    edit([&] { addControllerUniverses(272, db); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { addControllerUniverses(271, db); });
    ASSERT_EQ(dviUniversesOf(dmx).size(), 1u);
    EXPECT_EQ(committed<Universe>(dviUniversesOf(dmx)[0])->getAddress().getNumber(), 0u);
    ASSERT_EQ(dviUniversesOf(video).size(), 1u);
    EXPECT_EQ(committed<Universe>(dviUniversesOf(video)[0])->getAddress().getNumber(), 1u);
    EXPECT_TRUE(dviUniversesOf(videoOff).empty());
    EXPECT_EQ(dviUniversesOf(served).size(), 1u);
}

TEST_F(UniverseUpgrade, DmxControllersUpTo152GetTheUniverseOnlyWithAPixelMatrix)
{
    const auto without = addController(2);
    const auto with = addController(2);
    edit([&] { Archive::editObject<Controller>(with, db)->setVideoMatrixId(3); });
    edit([&] { addControllerUniverses(152, db); });
    EXPECT_TRUE(dviUniversesOf(without).empty());
    EXPECT_EQ(dviUniversesOf(with).size(), 1u);
    // A second run finds the universe it added and adds none.
    edit([&] { addControllerUniverses(152, db); });
    EXPECT_EQ(dviUniversesOf(with).size(), 1u);
    edit([&] { addControllerUniverses(153, db); });
    EXPECT_EQ(dviUniversesOf(without).size(), 1u);
}

class DaliUniverseUpgrade : public UniverseUpgrade
{
protected:
    void SetUp() override
    {
        UniverseUpgrade::SetUp();
        edit([&] {
            interfaceId = add(std::make_shared<DaliInterface>());
            auto fixture = std::make_shared<Fixture>();
            fixture->setElementIds({40, 41});
            fixtureId = add(fixture);
        });
        legacy.addDaliPatchRecord(interfaceId, {-1, 0});
        legacy.addDaliPatchRecord(interfaceId, {static_cast<std::int32_t>(fixtureId), 300});
        legacy.addDaliPatchRecord(interfaceId, {1900, 300}); // no such fixture
    }

    std::vector<Archive::ObjectId> daliUniverses() const
    {
        std::vector<Archive::ObjectId> ids;
        for (auto it = Archive::ObjectIterator<Universe>::begin(db); it.next();) {
            if (it->getProtocol() == OutputProtocol::Dali && it->getAddress().getNumber() == std::uint32_t(interfaceId))
                ids.push_back(it.getObjectId());
        }
        return ids;
    }

    Archive::ObjectId interfaceId = -1;
    Archive::ObjectId fixtureId = -1;
};

TEST_F(DaliUniverseUpgrade, AnInterfaceGetsAUniverseOfItsControllerWithItsOldPatchUpTo392)
{
    Archive::ObjectId controllerId = -1;
    edit([&] {
        auto controller = std::make_shared<Controller>();
        controller->setModelType(3);
        controller->setDaliInterfaceId(static_cast<std::uint32_t>(interfaceId));
        controllerId = add(controller);
    });
    const auto before = snapshot();
    edit([&] { addDaliUniverses(393, db, legacy); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { addDaliUniverses(392, db, legacy); });
    const auto universes = daliUniverses();
    ASSERT_EQ(universes.size(), 1u);
    PatchRecord expected = record(40, 1, 1);
    expected.value = 300;
    EXPECT_EQ(recordsOf(universes[0]), std::set<PatchRecord>{expected});
    EXPECT_EQ(committed<Universe>(universes[0])->getControllerId(), std::uint32_t(controllerId));
}

TEST_F(DaliUniverseUpgrade, AnInterfaceWithAUniverseGetsNoSecondOne)
{
    Archive::ObjectId existing = -1;
    edit([&] {
        existing = add(std::make_shared<Universe>(0xFFFFFFFFu,
                                                  Universe::Address(OutputProtocol::Dali, std::uint32_t(interfaceId))));
    });
    edit([&] { addDaliUniverses(392, db, legacy); });
    EXPECT_EQ(daliUniverses(), std::vector<Archive::ObjectId>{existing});
    EXPECT_EQ(recordsOf(existing).size(), 1u);
}

TEST_F(DaliUniverseUpgrade, ElementPatchRecordsGoIntoTheirUniversesUpTo361)
{
    const auto dmx = addUniverse(OutputProtocol::Dmx, {});
    LegacyProgrammingData::PatchRecord old;
    old.a = static_cast<std::uint32_t>(dmx);
    old.b = 256;
    old.c = 10;
    old.d = 3;
    LegacyProgrammingData::PatchRecord gone = old;
    gone.a = 5000;
    legacy.addElementPatchRecords(41, {old, gone});

    edit([&] { addDaliUniverses(362, db, legacy); });
    EXPECT_TRUE(recordsOf(dmx).empty());
    edit([&] { addDaliUniverses(361, db, legacy); });
    PatchRecord expected = record(41, 10, 3);
    expected.value = 256;
    EXPECT_EQ(recordsOf(dmx), std::set<PatchRecord>{expected});
}

} // namespace UniverseUpgradeTestFile
