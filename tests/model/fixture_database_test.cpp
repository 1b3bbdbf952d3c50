#include "archive/access.h"
#include "model/programming/dali_fixture_properties.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/function.h"
#include "model/programming/fixture_overrides.h"

#include <gtest/gtest.h>

namespace FixtureDatabaseTestFile {

const Archive::ArrayInitialiser* projectArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", 2000},
        {FixtureElement::_getArrayId(), Archive::StorageBinary, "fixture_element", 20000},
        {FixtureModel::_getArrayId(), Archive::StorageBinary, "fixture_model", 1000},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

Parameter param(std::uint16_t offset, std::vector<ParamRange> ranges = {{0, 255, "", ParamRange::Proportional}})
{
    Parameter p;
    p.type = 0;
    p.patchOffset = offset;
    p.ranges = std::move(ranges);
    return p;
}

FixtureModelElement modelElement(std::uint16_t index, std::uint16_t channels, bool hidden = false)
{
    FixtureModelElement e;
    e.elementIndex = index;
    e.patchPoints = {{0, channels}};
    e.parameters[FunctionIntensity] = param(0);
    if (hidden)
        e.flags = FixtureModelElement::Hidden;
    return e;
}

// Three elements of 2, 1 and 3 channels, the second hidden, patched in the order 2, 0, 1.
std::shared_ptr<FixtureModel> washModel()
{
    auto model = std::make_shared<FixtureModel>();
    FixtureModelSpec& spec = model->getSpec();
    spec.name = "Wash";
    spec.legacy = true;
    spec.modelClass = FixtureModelSpec::ClassWash;
    spec.defaultDimmerCurve = DimmerCurveBrake;
    spec.elementWidth = 600;
    spec.elementHeight = 300;
    spec.geometry = {{65536, 0}, {131072, 98304}};
    FixtureModelElement first = modelElement(0, 2);
    first.parameters[FunctionGobo] =
        param(1, {{0, 9, "open"}, {10, 19, "Red"}, {20, 29, "Red shake"}, {30, 39, "Blue"}});
    first.parameters[FunctionGobo].ranges[2].mode.bits = RangeMode::Shake;
    model->addElement(first);
    model->addElement(modelElement(1, 1, true));
    model->addElement(modelElement(2, 3));
    model->setPatchMapEntries({{0, 2}, {0, 0}, {0, 1}});
    return model;
}

class FixtureDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), projectArrays());
        Archive::setCurrentDatabase(db);
        Archive::EditContext edit;
        addModel(7, washModel());
        auto other = std::make_shared<FixtureModel>();
        other->getSpec().name = "Corvane";
        other->getSpec().modelClass = FixtureModelSpec::ClassCorvane;
        other->getSpec().defaultDimmerCurve = DimmerCurveSquareLaw;
        other->addElement(modelElement(0, 4));
        addModel(8, other);
        auto dali = std::make_shared<FixtureModel>();
        dali->getSpec().name = "Ballast";
        dali->getSpec().modelClass = FixtureModelSpec::ClassDali;
        FixtureModelElement cmy = modelElement(0, 3);
        cmy.flags = FixtureModelElement::CmyMixing;
        dali->addElement(cmy);
        addModel(9, dali);
        edit.commit();
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    static void addModel(Archive::ObjectId id, std::shared_ptr<FixtureModel> model)
    {
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(std::move(model)));
    }

    // A fixture of the model, added under the id and committed.
    static std::shared_ptr<Fixture> addFixture(Archive::ObjectId id, Archive::ObjectId modelId)
    {
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(id);
        EXPECT_TRUE(fixture->initialiseFromModel(modelId));
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        edit.commit();
        return fixture;
    }

    static Archive::ConstObjectPtr<FixtureElement> element(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<FixtureElement>(id, 0);
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(FixtureDatabase, InitialisesElementsFromTheModel)
{
    const auto fixture = addFixture(3, 7);
    EXPECT_EQ(fixture->getUserName(), "Wash (Legacy)");
    EXPECT_EQ(fixture->getDimmerCurve(), DimmerCurveBrake);
    EXPECT_EQ(fixture->getPatchMap(), (std::vector<PatchMapEntry>{{0, 2}, {0, 0}, {0, 1}}));
    ASSERT_EQ(fixture->getElementIds().size(), 3u);
    const auto& ids = fixture->getElementIds();
    EXPECT_EQ(fixture->getVisibleElementIds(), (std::vector<std::uint32_t>{ids[0], ids[2]}));
    for (std::uint16_t i = 0; i < 3; ++i) {
        const auto stored = element(ids[i]);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getFixtureId(), 3u);
        EXPECT_EQ(stored->getElementIndex(), i);
    }
    EXPECT_EQ(fixture->indexOfElement(ids[2]), 2);
    EXPECT_EQ(fixture->indexOfElement(999), -1);

    // A missing model changes nothing.
    Archive::EditContext edit;
    Fixture unbound;
    EXPECT_FALSE(unbound.initialiseFromModel(55));
    EXPECT_EQ(unbound.getModelId(), Archive::INVALID_OBJECT);
}

TEST_F(FixtureDatabase, ChannelOffsetsFollowThePatchOrder)
{
    auto fixture = addFixture(3, 7);
    const auto& ids = fixture->getElementIds();
    // Orders 2, 0, 1 for elements of 2, 1 and 3 channels.
    EXPECT_EQ(fixture->getChannelOffset(ids[1], 0), 0u);
    EXPECT_EQ(fixture->getChannelOffset(ids[2], 0), 1u);
    EXPECT_EQ(fixture->getChannelOffset(ids[0], 0), 4u);
    EXPECT_EQ(fixture->getChannelOffset(ids[0], 1), 0u);
    EXPECT_EQ(fixture->getChannelOffset(999, 0), 0u);
    // Without a patch map, model order: the third element follows the first two.
    fixture->setPatchMap({});
    EXPECT_EQ(fixture->getChannelOffset(ids[2], 0), 3u);
    EXPECT_EQ(fixture->getChannelOffset(ids[0], 0), 0u);

    EXPECT_EQ(fixture->getPatchPoints(), std::vector<std::uint64_t>{0});
    EXPECT_EQ(fixture->getElementPosition(ids[0]), QPoint(600, 0));
    EXPECT_EQ(fixture->getElementPosition(ids[1]), QPoint(1200, 450));
    // A hidden element before a visible one puts the last element beyond the geometry.
    EXPECT_EQ(fixture->getElementPosition(ids[2]), QPoint(0, 0));
    EXPECT_FALSE(fixture->isCorvaneFixture());
    EXPECT_FALSE(fixture->hasSingleDaliPatchPoint());
}

TEST_F(FixtureDatabase, RebindsToOtherModels)
{
    addFixture(3, 7);
    {
        Archive::EditContext edit;
        const std::vector<std::uint32_t> ids = Archive::ConstObjectPtr<Fixture>(3, 0)->getElementIds();
        Archive::ObjectPtr<FixtureElement> first(Archive::getMod(FixtureElement::_getArrayId(), ids[0]));
        EXPECT_TRUE(first->setRangeName(FunctionGobo, 1, "Crimson"));
        edit.commit();
    }
    Archive::EditContext edit;
    Archive::ObjectPtr<Fixture> fixture(Archive::getMod(Fixture::_getArrayId(), 3));
    // Named after its old model: the new model's name.
    ASSERT_TRUE(fixture->changeModel(8));
    EXPECT_EQ(fixture->getUserName(), "Corvane");
    EXPECT_EQ(fixture->getDimmerCurve(), DimmerCurveSquareLaw);
    EXPECT_TRUE(fixture->getPatchMap().empty());
    EXPECT_TRUE(fixture->isCorvaneFixture());
    EXPECT_EQ(fixture->getElementIds().size(), 3u);
    const auto first = Archive::ConstObjectPtr<FixtureElement>(Archive::getFromContext(3, fixture->getElementIds()[0]));
    EXPECT_TRUE(first->getRangeNameMap().empty());

    // A user-given name stays; a DALI model gives its colour kind.
    fixture->setUserName("Stage left");
    ASSERT_TRUE(fixture->changeModel(9));
    EXPECT_EQ(fixture->getUserName(), "Stage left");
    EXPECT_EQ(fixture->getDaliColourKind(), 1);
    EXPECT_TRUE(fixture->hasSingleDaliPatchPoint());
    EXPECT_EQ(fixture->getFixOrGroupKey().getKind(), FixOrGroupKey::FixtureElementByIndex);
    EXPECT_FALSE(fixture->changeModel(55));
    EXPECT_EQ(fixture->getModelId(), 9u);
}

TEST_F(FixtureDatabase, NamesWheelSlotsPerElement)
{
    const auto fixture = addFixture(3, 7);
    Archive::EditContext edit;
    Archive::ObjectPtr<FixtureElement> first(Archive::getMod(3, fixture->getElementIds()[0]));
    EXPECT_TRUE(first->isRangeNameable(FunctionGobo, 1));
    EXPECT_FALSE(first->isRangeNameable(FunctionGobo, 0)); // open
    EXPECT_FALSE(first->isRangeNameable(FunctionGobo, 2)); // a moded range
    EXPECT_FALSE(first->setRangeName(FunctionGobo, 2, "x"));
    EXPECT_TRUE(first->setRangeName(FunctionGobo, 1, "Crimson"));
    EXPECT_TRUE(first->setRangeName(FunctionGobo, 3, ""));

    EXPECT_EQ(first->getRangeName(FunctionGobo, 1), "Crimson");
    EXPECT_EQ(first->getRangeName(FunctionGobo, 3), "Blue"); // an empty custom name shows the model's
    EXPECT_EQ(first->getRangeName(FunctionGobo, 0), "");
    EXPECT_EQ(first->getRangeDisplayName(FunctionGobo, 2), "Crimson shake");
    EXPECT_EQ(first->getRangeDisplayName(FunctionGobo, 3), "Blue");
    EXPECT_EQ(first->getRangeDisplayName(FunctionGobo, 0), "open");
    EXPECT_EQ(first->getRangeDisplayName(FunctionGobo, 9), "");
    EXPECT_EQ(first->getRangeNames(FunctionGobo), (std::map<std::uint32_t, QString>{{1, "Crimson"}, {3, ""}}));
    first->removeRangeName(FunctionGobo, 1);
    EXPECT_EQ(first->getRangeDisplayName(FunctionGobo, 2), "Red shake");
}

TEST_F(FixtureDatabase, CopiesSettingsBetweenFixtures)
{
    addFixture(3, 7);
    addFixture(4, 7);
    Archive::EditContext edit;
    Archive::ObjectPtr<Fixture> source(Archive::getMod(2, 3));
    Archive::ObjectPtr<FixtureElement>(Archive::getMod(3, source->getElementIds()[0]))
        ->setRangeName(FunctionGobo, 1, "Crimson");
    source->setUserName("Source");
    source->setMaxIntensity(0x8000);
    source->setInvertTilt(true);
    source->setDimmerCurve(DimmerCurveNonDim);

    Archive::ObjectPtr<Fixture> target(Archive::getMod(2, 4));
    target->copySettingsFrom(*source);
    EXPECT_EQ(target->getUserName(), "Source");
    EXPECT_EQ(target->getMaxIntensity(), 0x8000u);
    EXPECT_TRUE(target->getInvertTilt());
    EXPECT_EQ(target->getDimmerCurve(), DimmerCurveNonDim);
    const Archive::ConstObjectPtr<FixtureElement> copied(Archive::getFromContext(3, target->getElementIds()[0]));
    EXPECT_EQ(copied->getStoredRangeName(FunctionGobo, 1), "Crimson");

    // From a DALI fixture only the name and the DALI settings.
    Fixture dali;
    dali.setUserName("Ballast 1");
    dali.setDaliColourKind(1);
    DaliFixtureProperties properties;
    properties.fadeRate = 12;
    dali.setDaliProperties(properties);
    dali.setMaxIntensity(5);
    target->copySettingsFrom(dali);
    EXPECT_EQ(target->getUserName(), "Ballast 1");
    EXPECT_EQ(target->getDaliProperties().fadeRate, 12);
    EXPECT_EQ(target->getMaxIntensity(), 0x8000u);
}

TEST_F(FixtureDatabase, OverridesLiveInDatabaseTwo)
{
    addFixture(3, 7);
    EXPECT_FALSE(FixtureOverrides::getOverrides());

    static const Archive::ArrayInitialiser overrideArrays[] = {
        {FixtureOverrides::_getArrayId(), Archive::StorageBinary, "fixture_overrides", 1},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId overridesDb = Archive::initialiseDatabase(
        Archive::DatabaseInitialiser(), overrideArrays, FixtureOverrides::OverridesDatabaseId);
    ASSERT_EQ(overridesDb, FixtureOverrides::OverridesDatabaseId);
    Archive::setCurrentDatabase(db);
    {
        auto overrides = std::make_shared<FixtureOverrides>();
        overrides->setRdmUids(3, {42});
        const std::int32_t revision =
            static_cast<std::int32_t>(Archive::get(Fixture::_getArrayId(), 3).getSequenceNumber());
        EXPECT_EQ(overrides->find(3)->fixtureRevision, revision);
        overrides->setRdmUids(5, {1}); // no such fixture
        EXPECT_EQ(overrides->find(5)->fixtureRevision, -1);
        Archive::EditContext edit(overridesDb);
        Archive::ObjectId id = FixtureOverrides::OverridesObjectId;
        Archive::addObject(FixtureOverrides::_getArrayId(), id, Archive::PointerBase(overrides), overridesDb);
        edit.commit();
    }
    const auto overrides = FixtureOverrides::getOverrides();
    ASSERT_TRUE(overrides);
    const Archive::ConstObjectPtr<Fixture> fixture(3, 0);
    EXPECT_EQ(FixtureOverrides::rdmUidsFor(*fixture, overrides.get()), std::vector<std::uint64_t>{42});
    Archive::cleanupDatabase(overridesDb);
    Archive::setCurrentDatabase(db);
}

} // namespace FixtureDatabaseTestFile
