/*
 * Checks how the upgrade steps for fixtures, pixture containers, universes and scenes change a
 * project. A test adds its objects inside edit, puts data of the old format into legacy where a
 * step reads it, runs the step and compares the result with expected values or with a state taken
 * beforehand. The fixture and container steps also depend on the stored version, and their cases
 * sit on both sides of each limit, so a limit moved by one fails a case.
 */
#include "upgrade/fixture_upgrade.h"
#include "upgrade_project.h"

#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/dali_fixture_properties.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/old_pixture_container.h"
#include "model/programming/pixture_container.h"
#include "model/programming/scene.h"

namespace FixtureUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class FixtureUpgrade : public UpgradeProject
{
protected:
    void SetUp() override
    {
        UpgradeProject::SetUp();
        edit([&] {
            auto dali = std::make_shared<FixtureModel>();
            // The class is what separates the two models: a flagged fixture gains an element byte
            // if its model is of ClassDali, and plainModel keeps the default class.
            dali->getSpec().modelClass = FixtureModelSpec::ClassDali;
            daliModel = add(dali);
            plainModel = add(std::make_shared<FixtureModel>());
        });
    }

    Archive::ObjectId addFixture(Archive::ObjectId model, std::uint8_t elementByte)
    {
        // Assigned inside the callback and returned after it, so edit has to run the callback
        // before it returns.
        Archive::ObjectId id = -1;
        edit([&] {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(model);
            fixture->setDaliColourKind(elementByte);
            id = add(fixture);
        });
        return id;
    }

    // The settings an element fixture is expected to have after an upgrade from 737 or older: the
    // defaults with a fade rate of 1.
    static DaliFixtureProperties oldSettings()
    {
        DaliFixtureProperties settings;
        settings.fadeRate = 1;
        return settings;
    }

    Archive::ObjectId daliModel = -1;
    Archive::ObjectId plainModel = -1;
};

struct FixtureCase
{
    ArchiveVersion version;
    std::uint8_t flaggedDali; // element byte of a flagged fixture of a DALI model afterwards
    std::uint8_t flaggedPlain; // of a flagged fixture of another model
    std::uint8_t elementFade; // fade rate of an unflagged fixture with element byte 2
};

// GoogleTest runs SetUp anew for each case, so no case sees fixtures upgraded by another.
class FixtureVersions : public FixtureUpgrade, public ::testing::WithParamInterface<FixtureCase>
{
};

TEST_P(FixtureVersions, ElementBytesAndDaliSettings)
{
    const FixtureCase& c = GetParam();
    const auto flaggedDali = addFixture(daliModel, Fixture::NotDali);
    // Flagged like flaggedDali but of the other model, so its byte stays 255 even at version 379,
    // where flaggedDali gets 0.
    const auto flaggedPlain = addFixture(plainModel, Fixture::NotDali);
    const auto element = addFixture(plainModel, 2);
    const auto whole = addFixture(plainModel, Fixture::NotDali);
    legacy.addDaliFixture(flaggedDali);
    legacy.addDaliFixture(flaggedPlain);
    legacy.addDaliFixture(1999); // a fixture that is gone
    legacy.addDaliFixture(-5); // an id no fixture can have
    // Neither flagged nor an element, so this fixture must keep the same bytes at each version
    // tested.
    const QByteArray wholeBefore = bytesOf(*committed<Fixture>(whole));

    edit([&] { fixupFixtures(c.version, db, legacy); });

    EXPECT_EQ(committed<Fixture>(flaggedDali)->getDaliColourKind(), c.flaggedDali);
    EXPECT_EQ(committed<Fixture>(flaggedPlain)->getDaliColourKind(), c.flaggedPlain);
    EXPECT_EQ(committed<Fixture>(element)->getDaliProperties().fadeRate, c.elementFade);
    EXPECT_EQ(bytesOf(*committed<Fixture>(whole)), wholeBefore);
    EXPECT_EQ(committed<Fixture>(flaggedPlain)->getDaliProperties(), DaliFixtureProperties());
    // A fixture that gains its element byte takes the old settings in the same pass.
    EXPECT_EQ(committed<Fixture>(flaggedDali)->getDaliProperties(),
              c.flaggedDali == 255 ? DaliFixtureProperties() : oldSettings());
}

// Two limits are pinned here. From 738 the old settings are no longer applied, so the element
// keeps fade rate 7, while 737 gives it 1. Up to 379 a flagged fixture of the DALI model gets
// element byte 0, while at 380 it keeps 255.
INSTANTIATE_TEST_SUITE_P(Gates, FixtureVersions,
                         ::testing::Values(FixtureCase{738, 255, 255, 7}, FixtureCase{737, 255, 255, 1},
                                           FixtureCase{380, 255, 255, 1}, FixtureCase{379, 0, 255, 1},
                                           FixtureCase{300, 0, 255, 1}));

TEST_F(FixtureUpgrade, ContainersTakeTheCapacityOfTheirControllerAndTheSetAsideEntries)
{
    Archive::ObjectId large = -1, small = -1, unnamed = -1;
    edit([&] {
        large = add(std::make_shared<PixtureContainer>());
        small = add(std::make_shared<PixtureContainer>());
        unnamed = add(std::make_shared<PixtureContainer>());
        // Type 5 leads to a capacity of 512000 and type 4 to 256000. The container that no
        // controller names gets 256000 too.
        for (auto [type, container] : {std::pair{5, large}, std::pair{4, small}}) {
            auto controller = std::make_shared<Controller>();
            controller->setModelType(static_cast<std::uint8_t>(type));
            controller->setPictureContainerId(static_cast<std::uint32_t>(container));
            add(controller);
        }
    });
    auto old = std::make_shared<OldPixtureContainer>();
    old->pixtures[41].modelId = static_cast<std::uint16_t>(plainModel);
    old->pixtures[41].userNumber = 7;
    old->pixtures[41].attribute = 3;
    // The last index that fits a capacity of 256000. Together with entry 41 it gives the used
    // count of 2 checked below.
    old->pixtures[255999].modelId = static_cast<std::uint16_t>(plainModel);
    old->pixtures[255999].userNumber = 9;
    legacy.addOldPixtureContainer(large, old);

    struct Case
    {
        ArchiveVersion version;
        std::uint32_t largeCapacity;
        std::uint32_t entryNumber41;
    };
    const auto before = snapshot();
    // At 72 nothing happens. At 71 and 68 the entry keeps its stored number 7, and at 67 it is
    // numbered by its index instead: 41 + 1 = 42.
    for (const Case& c : {Case{72, 0, 0}, Case{71, 512000, 7}, Case{68, 512000, 7}, Case{67, 512000, 42}}) {
        SCOPED_TRACE(c.version);
        // Opened directly and not through edit, so that each case can decide whether its changes
        // are committed. The lookups below run while it is still open and see the changes of the
        // step.
        Archive::EditContext transaction(db);
        fixupPixtureContainers(c.version, db, legacy);
        const auto container = Archive::findCommittedObject<PixtureContainer>(large, db);
        EXPECT_EQ(container->getCapacity(), c.largeCapacity);
        if (c.version == 72) {
            // Committing here proves that the step left nothing behind in the transaction. The
            // project stays as it was, so the later cases are not affected.
            transaction.commit();
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        EXPECT_EQ(Archive::findCommittedObject<PixtureContainer>(small, db)->getCapacity(), 256000u);
        EXPECT_EQ(Archive::findCommittedObject<PixtureContainer>(unnamed, db)->getCapacity(), 256000u);
        ASSERT_TRUE(container->isUsed(41));
        EXPECT_EQ(container->at(41).userNumber, c.entryNumber41);
        EXPECT_EQ(container->at(41).attribute, 3u);
        EXPECT_EQ(container->usedCount(), 2u);
        // Left uncommitted: the next case starts from the loaded project again.
    }
}

TEST_F(FixtureUpgrade, AControllerUniverseIsAddedUnderTheNextId)
{
    Archive::ObjectId id = -1;
    edit([&] {
        addControllerUniverse(db, 3, 1);
        // The loop leaves id at the last universe visited, which the test takes to be the one just
        // added.
        for (auto it = Archive::ObjectIterator<Universe>::begin(db, true); it.next();)
            id = it.getObjectId();
    });
    const Universe expected(3, Universe::Address(OutputProtocol::Dvi, 1));
    EXPECT_EQ(bytesOf(*committed<Universe>(id)), bytesOf(expected));
}

TEST_F(FixtureUpgrade, TagsLeaveOnlyTheScenesThatHoldThem)
{
    Archive::ObjectId holdsNine = -1, holdsNeither = -1;
    edit([&] {
        auto scene = std::make_shared<Scene>();
        scene->setTagged(9, true);
        scene->setTagged(12, true);
        holdsNine = add(scene);
        auto other = std::make_shared<Scene>();
        other->setTagged(12, true);
        holdsNeither = add(other);
    });
    const auto untouched = committed<Scene>(holdsNeither);
    // Tag 9 is held by one scene, while 5 and 100000 are held by neither of the two. Tag 12 is not
    // in the list and has to survive in the scene that is edited.
    edit([&] { removeTagsFromScenes({5, 9, 100000}, db); });
    EXPECT_FALSE(committed<Scene>(holdsNine)->isTagged(9));
    EXPECT_TRUE(committed<Scene>(holdsNine)->isTagged(12));
    // Not edited at all: the committed object is still the one loaded.
    EXPECT_EQ(committed<Scene>(holdsNeither).get(), untouched.get());
}

} // namespace FixtureUpgradeTestFile
