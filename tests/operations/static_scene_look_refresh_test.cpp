/*
 * Checks how the looks stored in static scenes follow when a fixture changes model or turns into a
 * DALI fixture. The refresh tests share one shape: an edit builds models, fixtures and a scene
 * under fixed ids, a second edit changes the fixture and runs the refresh, and the committed look
 * is then compared with expected elements. The looks from before the refresh come back to the
 * caller, and one test feeds them to the swap to undo it. Another test builds the value cache
 * directly and checks which elements get an entry.
 */
#include "operations/static_scene_operations.h"
#include "operations/value_cache.h"
#include "operations_project.h"

#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/static_scene.h"
#include "pellin_core/diagnostics.h"

#include <string>
#include <vector>

namespace StaticSceneLookRefreshTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// Function ids, used both as keys of a model's parameter map and as the parameter id of a look
// element. The tests expect two treatments: intensity and cyan are converted to the new model's
// range, while gobo and zoom survive only where the parameter is equal in both models.
constexpr std::uint8_t Intensity = 0;
constexpr std::uint8_t Cyan = 1;
constexpr std::uint8_t Gobo = 20;
constexpr std::uint8_t Zoom = 30;

// Sets type and ranges only and leaves the rest at its defaults, so two calls with the same
// arguments give equal parameters. The tests use that equality for "unchanged by the model
// change".
Parameter parameter(Parameter::Type type, std::vector<ParamRange> ranges)
{
    Parameter p;
    p.type = type;
    p.ranges = std::move(ranges);
    return p;
}

Parameter eightBit() { return parameter(Parameter::Ltp8Bit, {ParamRange(0, 255, QStringLiteral("Full"), ParamRange::Proportional)}); }
Parameter sixteenBit() { return parameter(Parameter::Ltp16Bit, {ParamRange(0, 65535, QStringLiteral("Full"), ParamRange::Proportional)}); }
// With secondHigh 128 instead of 127 the wheel is a different one, yet value 20 still falls into
// its second range. That tells a comparison of whole parameters from a lookup of the value alone.
Parameter gobos(std::uint16_t secondHigh)
{
    return parameter(Parameter::Ltp8Bit, {ParamRange(0, 9, QStringLiteral("Open"), ParamRange::SingleValue),
                                          ParamRange(10, secondHigh, QStringLiteral("Stars"))});
}

// Fields beyond element, function and value stay at their defaults, because the tests compare
// whole elements and not just values.
Lkel value(std::uint16_t element, std::uint8_t function, std::uint16_t v)
{
    Lkel e;
    e.setElementId(element);
    e.setParameterId(function);
    e.setType(LKEL_VALUE);
    e.setValue(v);
    return e;
}

class StaticSceneLookRefresh : public ProjectTest
{
protected:
    // A one-element model whose element has the given parameters.
    static Archive::ObjectId addModel(Archive::ObjectId id, std::map<std::uint32_t, Parameter> parameters)
    {
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        // The same index that addFixture gives its element.
        element.elementIndex = 0;
        element.parameters = std::move(parameters);
        model->addElement(element);
        return add(model, id);
    }

    // Fixture and element name each other by id, so the caller chooses both ids. Like addModel and
    // addScene, it is called inside an edit.
    static void addFixture(Archive::ObjectId id, Archive::ObjectId elementId, Archive::ObjectId modelId)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(modelId);
        fixture->setElementIds({elementId});
        add(fixture, id);
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(id, 0);
        add(element, elementId);
    }

    static void addScene(Archive::ObjectId id, const Look& look)
    {
        auto scene = std::make_shared<StaticScene>();
        scene->getLook() = look;
        add(scene, id);
    }

    // Returns a copy, so a test can keep the look while later edits replace the one in the scene.
    // It reads committed data, so call it once edit has returned.
    static Look lookOf(Archive::ObjectId sceneId) { return committed<StaticScene>(sceneId)->getLook(); }

    // Moves the fixture to another model and refreshes the looks in the same edit.
    std::map<std::uint32_t, Look> changeModel(Archive::ObjectId fixtureId, Archive::ObjectId modelId)
    {
        // Declared outside the lambda so that the looks from before the refresh, keyed by scene
        // id, outlive the transaction.
        std::map<std::uint32_t, Look> previous;
        edit([&] {
            // The new model id has to be in place before the refresh runs, as the refresh converts
            // to the model the fixture has by then.
            Archive::editObject<Fixture>(fixtureId)->setModelId(modelId);
            previous = refreshStaticSceneLooks(operations);
        });
        return previous;
    }

    // Takes the timeline work of the refresh and the swap. No test here puts a scene on a
    // timeline, and the checks look at the looks alone.
    TimelineBuilder::Operations operations;
};

// A value keeps its share of the range, so full stays full: (255 << 16) / 255 = 65536, and (65536
// * 65535 + 0x8000) >> 16 = 65535. The cyan value checks the rounding between the ends.
TEST_F(StaticSceneLookRefresh, ColourAndIntensityKeepTheirPlaceInTheRangeOfTheNewModel)
{
    edit([] {
        addModel(50, {{Intensity, eightBit()}, {Cyan, eightBit()}});
        addModel(51, {{Intensity, sixteenBit()}, {Cyan, sixteenBit()}});
        addFixture(700, 1900, 50);
        Look look;
        look.addElement(value(1900, Intensity, 255));
        look.addElement(value(1900, Cyan, 128));
        addScene(400, look);
    });
    changeModel(700, 51);
    const Look look = lookOf(400);
    ASSERT_EQ(look.elements.size(), 2u);
    EXPECT_EQ(look.elements[0].getValue(), 65535);
    // (128 << 16) / 255 = 32896 of the range, (32896 * 65535 + 0x8000) >> 16.
    EXPECT_EQ(look.elements[1].getValue(), 32895);
}

// Fixture 700 keeps its gobo parameter and gets another zoom, fixture 701 the reverse, so each
// loses one of two values. Zoom 99 is not rescaled to 16 bits as an intensity would be.
TEST_F(StaticSceneLookRefresh, OtherFunctionsStayOnlyWhereTheParameterIsUnchanged)
{
    edit([] {
        addModel(50, {{Gobo, gobos(127)}, {Zoom, eightBit()}});
        addModel(51, {{Gobo, gobos(127)}, {Zoom, sixteenBit()}});
        addModel(52, {{Gobo, gobos(128)}, {Zoom, eightBit()}});
        addFixture(700, 1900, 50);
        addFixture(701, 1901, 50);
        Look look;
        look.addElement(value(1900, Gobo, 20));
        look.addElement(value(1900, Zoom, 99));
        look.addElement(value(1901, Gobo, 20));
        look.addElement(value(1901, Zoom, 99));
        addScene(400, look);
    });
    // Both fixtures move before the single refresh, so one pass has to judge each element by its
    // own fixture's new model.
    edit([&] {
        Archive::editObject<Fixture>(700)->setModelId(51);
        Archive::editObject<Fixture>(701)->setModelId(52);
        refreshStaticSceneLooks(operations);
    });
    const Look look = lookOf(400);
    ASSERT_EQ(look.elements.size(), 2u);
    EXPECT_EQ(look.elements[0], value(1900, Gobo, 20)); // same gobo wheel, zoom became 16-bit
    EXPECT_EQ(look.elements[1], value(1901, Zoom, 99)); // other gobo wheel
}

// Removing the middle element must neither skip nor reorder its neighbours: 10, 11, 12 becomes 10,
// 12.
TEST_F(StaticSceneLookRefresh, AFunctionTheNewModelLacksIsDroppedAndTheNextOnesStay)
{
    edit([] {
        addModel(50, {{Intensity, eightBit()}, {Cyan, eightBit()}, {Gobo, gobos(127)}});
        addModel(51, {{Intensity, eightBit()}, {Gobo, gobos(127)}});
        addFixture(700, 1900, 50);
        Look look;
        look.addElement(value(1900, Intensity, 10));
        look.addElement(value(1900, Cyan, 11));
        look.addElement(value(1900, Gobo, 12));
        addScene(400, look);
    });
    changeModel(700, 51);
    const Look look = lookOf(400);
    ASSERT_EQ(look.elements.size(), 2u);
    EXPECT_EQ(look.elements[0], value(1900, Intensity, 10));
    EXPECT_EQ(look.elements[1], value(1900, Gobo, 12));
}

TEST_F(StaticSceneLookRefresh, AFixtureThatBecameDaliLosesItsDmxValues)
{
    edit([] {
        addModel(50, {{Intensity, eightBit()}});
        addFixture(700, 1900, 50);
        addFixture(701, 1901, 50);
        Look look;
        look.addElement(value(1900, Intensity, 10));
        look.addElement(value(1901, Intensity, 20));
        addScene(400, look);
    });
    edit([&] {
        // The model stays the same, so the loss comes from the DALI setting alone. Kind 0 already
        // counts as DALI, while fixture 701, whose kind was never set, keeps its value.
        Archive::editObject<Fixture>(700)->setDaliColourKind(0);
        refreshStaticSceneLooks(operations);
    });
    const Look look = lookOf(400);
    ASSERT_EQ(look.elements.size(), 1u);
    EXPECT_EQ(look.elements[0], value(1901, Intensity, 20));
}

TEST_F(StaticSceneLookRefresh, EverythingButTheConvertedValuesStaysAndTheUndoSwapRestoresTheLooks)
{
    Look before;
    edit([&] {
        addModel(50, {{Intensity, eightBit()}, {Cyan, eightBit()}});
        // Cyan is equal in both models, which lets the element with the effect pass through
        // untouched.
        addModel(51, {{Intensity, sixteenBit()}, {Cyan, eightBit()}});
        addFixture(700, 1900, 50);
        Lkel withEffect = value(1900, Cyan, 200);
        withEffect.setFxTable(3);
        withEffect.setFxAmplitude(128);
        withEffect.setFxTiming(500, 20, 300);
        withEffect.setFxStyle(2);
        withEffect.setFxShots(1);
        withEffect.setFlag(Lkel::FxMirror, true);
        withEffect.setFlag(Lkel::FxBounce, true);
        withEffect.setFadeTime(250);
        withEffect.setDelayTime(40);
        withEffect.setCrossfadePath(5);
        Lkel intensity = value(1900, Intensity, 51);
        intensity.setFadeTime(300);
        // Zoom is in neither model, yet this element has to stay: it is a release and carries no
        // value to convert.
        Lkel release;
        release.setElementId(1900);
        release.setParameterId(Zoom);
        release.setType(LKEL_RELEASE);
        // The order of these four calls gives the indexes 0 to 3 used in the checks below.
        before.addElement(intensity);
        before.addElement(withEffect);
        before.addElement(release);
        before.addElement(Lkel::makeSceneReference(3));
        before.setFadeTime(700);
        before.skewType = 1;
        before.skewGroupSize = 4;
        before.setDaliElement(6, DaliEl());
        addScene(400, before);
    });
    const auto previous = changeModel(700, 51);
    ASSERT_EQ(previous.count(400), 1u);
    EXPECT_EQ(previous.at(400).elements, before.elements);

    const Look after = lookOf(400);
    ASSERT_EQ(after.elements.size(), 4u);
    // Starts from the old element, so its fade time of 300 is part of the comparison and just the
    // value may differ.
    Lkel intensity = before.elements[0];
    intensity.setValue(static_cast<std::uint16_t>(51 * 257)); // 20 % of an 8-bit range, now 16-bit
    EXPECT_EQ(after.elements[0], intensity);
    EXPECT_EQ(after.elements[1], before.elements[1]); // unchanged parameter, effect and all
    EXPECT_EQ(after.elements[2], before.elements[2]);
    EXPECT_EQ(after.elements[3], before.elements[3]);
    EXPECT_EQ(after.fadeTime, before.fadeTime);
    EXPECT_EQ(after.skewType, 1);
    EXPECT_EQ(after.skewGroupSize, 4);
    EXPECT_EQ(after.daliElements.size(), 1u);

    // The swap gets its own copy, as the returned map is const here. The fixture stays on model
    // 51: the swap puts the old looks back as they were, without converting them again.
    auto undo = previous;
    edit([&] { swapStaticSceneLooks(undo, operations); });
    EXPECT_EQ(lookOf(400).elements, before.elements);
}

TEST_F(StaticSceneLookRefresh, TheCacheHoldsOneEntryPerElementOfADmxFixtureOnly)
{
    edit([] {
        addModel(50, {{Intensity, eightBit()}, {Cyan, eightBit()}});
        addFixture(700, 1900, 50);
        addFixture(701, 1901, 50);
    });
    edit([] { Archive::editObject<Fixture>(701)->setDaliColourKind(2); });
    ValueCache cache;
    edit([&] { cache.build(); });
    EXPECT_EQ(cache.elements().count(1900), 1u);
    EXPECT_EQ(cache.elements().count(1901), 0u);
    // A freshly built entry already has a slot for both parameters of the model, at the
    // FunctionValue default, while noValues is true. The size of the map therefore does not tell
    // whether the element has a value.
    EXPECT_EQ(cache.elements().at(1900).values.size(), 2u);
    EXPECT_TRUE(cache.elements().at(1900).noValues);
    EXPECT_EQ(cache.elements().at(1900).values.at(Cyan), FunctionValue());
}

// What the refresh reports, while a test runs it.
std::vector<std::string>& reported()
{
    // Outlives the test, so a test clears it before installing its sink. The sink captures nothing
    // and reaches the list through this function.
    static std::vector<std::string> lines;
    return lines;
}

// Cyan 200 lies in 100 to 255, the range at index 1. Model 51 has one cyan range, at index 0, so
// there is nothing to scale into.
TEST_F(StaticSceneLookRefresh, AColourValueInARangeTheNewModelLacksIsDroppedAndReportedTheNextOnesStay)
{
    edit([] {
        addModel(50, {{Intensity, eightBit()},
                      {Cyan, parameter(Parameter::Ltp8Bit, {ParamRange(0, 99, QStringLiteral("Low")),
                                                            ParamRange(100, 255, QStringLiteral("High"))})},
                      {Gobo, gobos(127)}});
        addModel(51, {{Intensity, eightBit()}, {Cyan, eightBit()}, {Gobo, gobos(127)}});
        addFixture(700, 1900, 50);
        Look look;
        look.addElement(value(1900, Intensity, 10));
        look.addElement(value(1900, Cyan, 200)); // range 1, which the new model lacks
        look.addElement(value(1900, Gobo, 12));
        addScene(400, look);
    });
    reported().clear();
    // What the refresh says, not how long the database took to deliver the
    // change: a loaded machine adds "transponders took ...us" warnings.
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink([](const char* text) {
        const std::string line = text;
        // With position 0, rfind can match only at the start of the line, which makes this a
        // starts-with test. Both conditions must hold, so other database warnings still reach the
        // list.
        if (line.rfind("WARNING - Database::", 0) == 0 && line.find(" transponders took ") != std::string::npos)
            return;
        reported().push_back(line);
    });
    changeModel(700, 51);
    // Put back before the first ASSERT: a failing one leaves the test at once and would keep the
    // sink installed for later tests.
    Pellin::setDebugPrintSink(previous);
    const Look look = lookOf(400);
    ASSERT_EQ(look.elements.size(), 2u);
    EXPECT_EQ(look.elements[0], value(1900, Intensity, 10));
    EXPECT_EQ(look.elements[1], value(1900, Gobo, 12));
    // Exactly one line, so the two elements that stay must not be reported.
    ASSERT_EQ(reported().size(), 1u);
    EXPECT_NE(reported()[0].find("range beyond the new model's ranges"), std::string::npos);
}

} // namespace StaticSceneLookRefreshTestFile
