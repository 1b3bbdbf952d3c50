// The patch list of the engine on a project activated by the real engine,
// its change handlers hooked up as the shell does: the one selected
// universe's fixtures from the real patch cache, one entry per fixture patch
// with its mode for models of several modes, channel counts and levels, the
// patch tables of entries and channels, and the channel count of each kind
// of output.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/patch_model.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "operations/universe_operations.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace PatchModelTestFile {

using Address = Universe::Address;

// The helpers build a project from the bottom up, each in its own edit: addModel gives the model
// id that addFixture needs, and patch needs the ids of both a universe and a fixture. show comes
// last, so the list is filled from a finished patch. Later edits in a test then check how the list
// follows a change.
class PatchList : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    // A model of two elements; every element has 3 channels in mode 0 and
    // 5 in mode 1 when `twoModes`.
    std::uint32_t addModel(bool twoModes, std::uint32_t manufacturer)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = FixtureModelKey(manufacturer, 1, 1);
            model->getSpec().name = QStringLiteral("Wash");
            for (int i = 0; i < 2; ++i) {
                FixtureModelElement element;
                element.elementIndex = std::uint16_t(i);
                element.patchPoints.push_back(PatchPointData{});
                element.patchPoints.back().patchPoint = 0;
                element.patchPoints.back().channelCount = 3;
                // With two modes an element carries both blocks, so the fixture's size depends on
                // the mode it is patched in: over two elements 2 x 3 = 6 channels in mode 0 and 2
                // x 5 = 10 in mode 1.
                if (twoModes) {
                    element.patchPoints.push_back(PatchPointData{});
                    element.patchPoints.back().patchPoint = 1;
                    element.patchPoints.back().channelCount = 5;
                }
                model->addElement(element);
            }
            // Both names are set even when the elements have only patch point 0. Such a fixture's
            // label must still leave the name out, which the first test checks with "4: Spot".
            model->setPatchGroupName(0, QStringLiteral("Basic"));
            model->setPatchGroupName(1, QStringLiteral("Extended"));
            // The invalid id asks for a new one. addObject writes the id it assigned back into
            // modelId, which the lines after it depend on.
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(modelId));
            id = std::uint32_t(modelId);
        });
        return id;
    }
    // modelId must come from addModel, as the model is dereferenced without a check. The default
    // spaceId stands for no space. The number also sets the position, 100 units apart, so fixtures
    // with different numbers don't land on the same point.
    std::uint32_t addFixture(std::uint32_t modelId, std::uint32_t number, const QString& name,
                             std::uint32_t spaceId = 0xFFFFFFFFu)
    {
        std::uint32_t id = 0;
        edit([&](TimelineBuilder::Operations& operations) {
            TarnelOperations::FixtureSettings settings;
            settings.modelKey = Archive::findCommittedObject<FixtureModel>(modelId)->getSpec().key;
            settings.modelId = modelId;
            settings.userNumber = number;
            settings.userName = name;
            TarnelOperations::FixtureInstanceSettings instance;
            instance.spaceId = spaceId;
            const auto created = TarnelOperations::createFixtures({QPoint(int(number) * 100, 0)}, settings, instance, {},
                                                                  operations);
            id = created.fixtures.at(0).fixtureId;
        });
        return id;
    }
    // Each element's block of the mode, one after the other from `start`.
    void patch(std::uint32_t universeId, std::uint32_t fixtureId, std::uint32_t mode, std::uint16_t start,
               std::uint16_t perElement)
    {
        edit([&] {
            const auto universe = Archive::editObject<Universe>(Archive::ObjectId(universeId));
            // Channels count from 0. With start 0 and perElement 5 the two elements get records at
            // 0 and 5, covering channels 0 to 9; with start 20 and perElement 3 they get 20 and
            // 23, covering 20 to 25. perElement has to match the model's block for the mode, since
            // nothing here compares them.
            std::uint16_t channel = start;
            for (const std::uint32_t element : Archive::findCommittedObject<Fixture>(fixtureId)->getElementIds()) {
                PatchRecord record;
                record.objectId = element;
                record.value = mode;
                record.startChannel = channel;
                record.channelCount = perElement;
                universe->addPatchRecord(record);
                channel = std::uint16_t(channel + perElement);
            }
        });
    }
    std::uint32_t addUniverse(const Address& address)
    {
        std::uint32_t id = 0;
        edit([&] { id = TarnelOperations::createUniverse(0, address); });
        return id;
    }
    PatchModel& list() { return engine->patchModel(); }
    void show(std::uint32_t universeId)
    {
        // ClearAndSelect replaces the earlier selection. Without it a second call would leave two
        // universes selected, and the list shows nothing for more than one.
        engine->services().selectionManager().selectUniverse(universeId, SelectionManager::ClearAndSelect);
    }
};

TEST_F(PatchList, OneEntryPerFixturePatchWithItsModeAndChannels)
{
    const std::uint32_t universe = addUniverse(Address(OutputProtocol::Dmx, 5));
    const std::uint32_t twoModes = addModel(true, 40);
    const std::uint32_t oneMode = addModel(false, 41);
    const std::uint32_t wide = addFixture(twoModes, 3, QStringLiteral("Cove"));
    const std::uint32_t plain = addFixture(oneMode, 4, QStringLiteral("Spot"));
    patch(universe, wide, 1, 0, 5);
    patch(universe, plain, 0, 20, 3);

    // The spy has to exist before the selection changes, or the one signal would be missed.
    QSignalSpy changed(&list(), &PatchModel::universeChanged);
    show(universe);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), std::int32_t(universe));
    EXPECT_EQ(list().universeKind(), 1);
    EXPECT_EQ(list().channelCount(), 512u);
    // One entry per fixture: the second element's record continues the first's span.
    ASSERT_EQ(list().entries().size(), 2u);
    // These references are read only before the edits further down. The checks after an edit fetch
    // entries() again, because a rebuild may replace the entries.
    const PatchModel::Patch& first = list().entries()[0];
    EXPECT_EQ(first.fixtureId, std::int32_t(wide));
    EXPECT_EQ(first.fixtureModelId, std::int32_t(twoModes));
    EXPECT_EQ(first.startAddress, 0);
    EXPECT_EQ(first.channelCount, 10u);
    EXPECT_EQ(first.channelLevels.size(), 10u);
    EXPECT_EQ(first.patchPoint, 1u);
    EXPECT_TRUE(first.severalPatchPoints);
    EXPECT_EQ(first.label(), "3: Cove (Extended)");
    const PatchModel::Patch& second = list().entries()[1];
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.channelCount, 6u);
    EXPECT_FALSE(second.severalPatchPoints);
    EXPECT_EQ(second.label(), "4: Spot");
    // An empty patch stands for a stretch of free channels: it has a width and zero levels but no
    // label, and its patch point lies outside the modes 0 and 1 used here.
    EXPECT_EQ(PatchModel::Patch::empty(4).label(), QString());
    EXPECT_EQ(PatchModel::Patch::empty(4).channelLevels, std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(PatchModel::Patch::empty(4).patchPoint, 256u);

    // The patch tables: every element's channels of the chosen entries.
    Pellin::Bitvector indexes(2);
    indexes.set(1);
    const PatchRecordContainer ofSecond = list().patchTableOfEntries(indexes);
    // Two records for one chosen entry, one per element, at 20 and 23. Merging them into one entry
    // for display does not merge them in the table.
    EXPECT_EQ(ofSecond.size(), 2u);
    for (const PatchRecordContainer::Entry& entry : ofSecond) {
        EXPECT_EQ(entry.objectId, std::int32_t(plain));
        EXPECT_EQ(entry.universeId, std::int32_t(universe));
        EXPECT_GE(entry.address, 20);
    }
    Pellin::Bitvector channels(512);
    // Channel 9 is the last of the first fixture (0 to 9), and touching it alone brings the
    // records of both its elements. Channel 10 is the first free one and brings none; channel 25
    // is the last of the second fixture, 20 + 6 - 1.
    channels.set(9);
    EXPECT_EQ(list().patchTableOfChannels(channels).size(), 2u);
    channels.reset(9);
    channels.set(10);
    EXPECT_TRUE(list().patchTableOfChannels(channels).empty());
    channels.set(25);
    EXPECT_EQ(list().patchTableOfChannels(channels).size(), 2u);

    // A rename is announced without a rebuild; an unpatch rebuilds.
    QSignalSpy patched(&list(), &PatchModel::patchChanged);
    edit([&] { Archive::editObject<Fixture>(wide)->setUserName(QStringLiteral("Cove 2")); });
    EXPECT_EQ(patched.size(), 1);
    EXPECT_EQ(list().entries()[0].label(), "3: Cove 2 (Extended)");
    edit([&] {
        const auto object = Archive::editObject<Universe>(Archive::ObjectId(universe));
        // The set is copied because removePatchRecord changes the universe's own records while the
        // loop runs. The condition picks the records at 20 and 23 and leaves those at 0 and 5.
        const std::set<PatchRecord> records = object->getPatchRecords();
        for (const PatchRecord& record : records)
            if (record.startChannel >= 20)
                object->removePatchRecord(record);
    });
    // The shell's end of an archive edit announces the cache's changes.
    engine->patchCache().flushChanges();
    // The spy counts from its creation, so this is the rename plus one more: removing two records
    // in one edit is announced once.
    EXPECT_EQ(patched.size(), 2);
    EXPECT_EQ(list().entries().size(), 1u);
}

TEST_F(PatchList, EachKindOfOutputHasItsChannelsAndOnlyOneSelectedUniverseIsShown)
{
    const std::uint32_t dali = addUniverse(Address(OutputProtocol::Dali, 4));
    const std::uint32_t sdi = addUniverse(Address(OutputProtocol::JdzSdi, 1, 0));
    const std::uint32_t brevlox = addUniverse(Address(OutputProtocol::CorvaneBrevlox, 0));
    show(dali);
    EXPECT_EQ(list().universeKind(), 512);
    EXPECT_EQ(list().channelCount(), 64u);
    show(sdi);
    EXPECT_EQ(list().channelCount(), 1536u);
    show(brevlox);
    EXPECT_EQ(list().channelCount(), 16u);
    // The bits are universe ids, not positions in a list, so the vector must be longer than the
    // largest id set.
    Pellin::Bitvector two(80);
    two.set(dali);
    two.set(sdi);
    engine->services().selectionManager().selectUniverses(two, SelectionManager::ClearAndSelect);
    // With two universes selected the list falls back to its empty state: no id, no kind and no
    // channels, rather than keeping the one shown before.
    EXPECT_EQ(list().universeId(), -1);
    EXPECT_EQ(list().channelCount(), 0u);
    EXPECT_EQ(list().universeKind(), 0);
    // Indexes that match no entry are accepted: the lowest start is then the largest 32-bit value,
    // and the table is empty.
    EXPECT_EQ(list().lowestStart(Pellin::Bitvector(4, 0xF)), 0xFFFFFFFFu);
    EXPECT_TRUE(list().patchTableOfEntries(Pellin::Bitvector(4, 0xF)).empty());
}

TEST_F(PatchList, ASpacesNewColourIsTheColourOfItsFixturesEntries)
{
    const std::uint32_t universe = addUniverse(Address(OutputProtocol::Dmx, 6));
    std::uint32_t space = 0;
    edit([&] {
        space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0);
        // The space is edited by its new id within the edit that creates it. The leading FF is the
        // alpha byte, which fromRgba keeps in the comparison below.
        Archive::editObject<Space>(Archive::ObjectId(space))->setColour(0xFF112233u);
    });
    const std::uint32_t model = addModel(false, 42);
    const std::uint32_t inSpace = addFixture(model, 1, QStringLiteral("In"), space);
    const std::uint32_t nowhere = addFixture(model, 2, QStringLiteral("Out"));
    // Each fixture takes 2 x 3 channels, so the entries cover 0 to 5 and 10 to 15 and come in that
    // order.
    patch(universe, inSpace, 0, 0, 3);
    patch(universe, nowhere, 0, 10, 3);
    show(universe);
    ASSERT_EQ(list().entries().size(), 2u);
    EXPECT_EQ(list().entries()[0].spaceColour, QColor::fromRgba(0xFF112233u));
    EXPECT_FALSE(list().entries()[1].spaceColour.isValid());

    QSignalSpy patched(&list(), &PatchModel::patchChanged);
    // Only the space is edited, neither a fixture nor the universe, so the list has to find by
    // itself which entries belong to that space. The fixture without a space must keep its invalid
    // colour.
    edit([&] { Archive::editObject<Space>(Archive::ObjectId(space))->setColour(0xFF445566u); });
    EXPECT_EQ(patched.size(), 1);
    EXPECT_EQ(list().entries()[0].spaceColour, QColor::fromRgba(0xFF445566u));
    EXPECT_FALSE(list().entries()[1].spaceColour.isValid());
}

} // namespace PatchModelTestFile
