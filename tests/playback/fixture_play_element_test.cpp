/*
 * Checks how the play parameters of a fixture element follow its model, the fixture's pan and tilt
 * options and the values held on them. The test class stores one model and one fixture; a test
 * then activates an engine on that project, puts play elements on parameters and refreshes the
 * element directly, on the test's own thread. Results are read from the parameters, through the
 * playback API, or from the change reports that a callback gathers in g_reports.
 */
#include "fixture_play_test_support.h"
#include "model/programming/fixture_element.h"
#include "pellin_core/logging.h"
#include "playback/parameter_info.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"

namespace FixturePlayTest {
namespace {

// Global because the hook takes a plain function. It outlives a test, so it is cleared just before
// the reports that count.
std::vector<std::pair<std::int32_t, std::uint32_t>> g_reports;

void recordReport(std::int32_t element, std::uint32_t function, void*)
{
    g_reports.emplace_back(element, function);
}

// One fixture (5) of intensity, pan, tilt and a three-slot gobo wheel.
class FixtureElementProject : public Project
{
protected:
    void SetUp() override
    {
        // The base class opens the database, so it has to run before a model or fixture is added.
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 4}};
        element.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        element.parameters[FunctionIntensity].ranges[0].name = "Dim";
        element.parameters[FunctionPan] = makeParameter(Parameter::Ltp8Bit, 1);
        element.parameters[FunctionTilt] = makeParameter(Parameter::Ltp8Bit, 2);
        // The slots lie side by side without a gap: a value of 15 falls in 10 to 19, slot index 1,
        // "Dots".
        Parameter gobo = makeParameter(Parameter::Ltp8Bit, 3);
        gobo.ranges = {{0, 9, "Open", ParamRange::SingleValue},
                       {10, 19, "Dots", ParamRange::SingleValue},
                       {20, 29, "Lines", ParamRange::SingleValue}};
        element.parameters[15] = gobo;
        addModel(1, element);
        // The model has a single element, so the fixture has a single element id. Swap and
        // inversion are set on the fixture, not in the model.
        elementId = addFixture(5, 1, [](Fixture& fixture) {
                        fixture.setSwapPanTilt(true);
                        fixture.setInvertPan(true);
                    }).at(0);
    }
    void hold(PlaybackEngine& engine, std::uint32_t funcId, std::uint16_t value)
    {
        // addPlayEl() is given the owning pointer itself, so a named unique_ptr of the base type
        // is needed rather than a temporary.
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine.getLayer(2), funcId + 1, value);
        engine.getPlayFixElement(elementId)->getParam(funcId)->addPlayEl(el, false);
    }
    void refresh(PlaybackEngine& engine)
    {
        // The pass has to stay open across the refresh. An unnamed object would end before the
        // next line.
        ParameterChangeHook::Pass pass(engine.getParameterChangeHook());
        engine.getPlayFixElement(elementId)->refresh();
    }

    std::uint32_t elementId = 0;
};

TEST_F(FixtureElementProject, PanAndTiltSwapChannelsButKeepTheirOwnInversion)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlayFixElement& element = *engine.getPlayFixElement(elementId);
    hold(engine, FunctionPan, 10);
    hold(engine, FunctionTilt, 200);
    refresh(engine);
    PlayParam& pan = *element.getParam(FunctionPan);
    PlayParam& tilt = *element.getParam(FunctionTilt);
    EXPECT_EQ(pan.getInvert(), 1);
    EXPECT_EQ(tilt.getInvert(), 0);
    // 255 - 10: the inversion belongs to the pan function and stays with it, although pan's value
    // goes out on the channel of tilt.
    EXPECT_EQ(pan.getOutput(), 245);
    EXPECT_EQ(tilt.getOutput(), 200);
    // The channels read their parameter's source.
    EXPECT_EQ(pan.getSource()->getOutput(), 200);
    EXPECT_EQ(tilt.getSource()->getOutput(), 245);
    engine.unload();
}

TEST_F(FixtureElementProject, RenamedWheelSlotsAreReportedOnceEvenWithoutAChange)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.getParameterChangeHook().install(&recordReport, nullptr);
    PlayFixElement& element = *engine.getPlayFixElement(elementId);
    hold(engine, 15, 15);
    refresh(engine);
    PlaybackAPI::ParameterInfo info;
    element.getParamInfo(15, info); // the display read it
    EXPECT_EQ(info.name, "Dots");
    // Drops what came before, so the next refresh, with the held value unchanged, has to add
    // nothing.
    g_reports.clear();
    refresh(engine);
    EXPECT_TRUE(g_reports.empty());

    // The element's slot names change: the engine rebinds it.
    const Archive::ConstObjectPtr<Fixture> fixture(5, 0);
    const Archive::ConstObjectPtr<FixtureModel> model(1, 0);
    // A changed copy, since the archived element is reached through a const pointer.
    auto renamed = std::make_shared<FixtureElement>(*Archive::ConstObjectPtr<FixtureElement>(elementId, 0));
    FixtureElement::RangeNames names;
    // Function 15, slot index 1: the slot that the held value 15 stands in.
    names[{15u, 1u}] = "Stars";
    renamed->setRangeNameMap(names);
    element.rebind(*fixture, *model, model->getElements()[0],
                   Archive::ConstObjectPtr<FixtureElement>(Archive::PointerBase(renamed)));
    refresh(engine);
    // The second refresh shows that the new name is reported once and not again on each pass.
    refresh(engine);
    EXPECT_EQ(g_reports, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{std::int32_t(elementId), 15u}}));
    // The parameter and its play element stayed.
    EXPECT_EQ(element.getParam(15)->getOutput(), 15);
    engine.getParameterChangeHook().remove();
    engine.unload();
}

TEST_F(FixtureElementProject, ParameterInformationForTheDisplay)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlayFixElement& element = *engine.getPlayFixElement(elementId);
    hold(engine, FunctionIntensity, 128);
    refresh(engine);

    PlaybackAPI::ParameterInfo info;
    // Old text is put in before a call, so that the result proves the call wrote the field.
    info.name = "stale";
    PlaybackAPI::getParameterInfo(engine, elementId, FunctionIntensity, info);
    EXPECT_EQ(info.name, "Dim");
    // The percentage is 16.16 fixed point, and the division truncates before the multiplication:
    // 8388608 / 255 = 32896, times 100 = 3289600, about 50.2 percent. Multiplying first would give
    // 3289650.
    EXPECT_EQ(info.percentage, 128 * 65536 / 255 * 100);

    // Not reported: no names and no value.
    element.getParam(FunctionIntensity)->setReported(false);
    info.secondName = "stale";
    PlaybackAPI::getParameterInfo(engine, elementId, FunctionIntensity, info);
    EXPECT_TRUE(info.name.isEmpty());
    EXPECT_TRUE(info.secondName.isEmpty());
    // A marker rather than a level, distinct from the 0 that a missing function gives below.
    EXPECT_EQ(info.percentage, 0x7FFFFFFF);
    EXPECT_EQ(info.rangeFlags, 0);

    // A function the element lacks, and an element that does not exist.
    info.name = "stale";
    PlaybackAPI::getParameterInfo(engine, elementId, 30, info);
    EXPECT_TRUE(info.name.isEmpty());
    EXPECT_EQ(info.percentage, 0);
    info.name = "stale";
    PlaybackAPI::getParameterInfo(engine, 1999, 0, info);
    EXPECT_TRUE(info.name.isEmpty());

    // A wheel between slots: the slot and its neighbour.
    hold(engine, 15, 25);
    refresh(engine);
    PlaybackAPI::getParameterInfo(engine, elementId, 15, info);
    EXPECT_EQ(info.name, "Lines");
    engine.unload();
}

TEST_F(FixtureElementProject, HueTableEmittersFollowTheColourOfTheTick)
{
    FixtureModelElement element;
    element.patchPoints = {{0, 4}};
    element.flags = PlayFixElement::HueTableColour;
    // Functions 1, 2, 3 and 5 take the offsets 0, 1, 2 and 3: the extra 1 taken off for function 5
    // closes the gap left by 4.
    for (std::uint32_t f : {1u, 2u, 3u, 5u})
        element.parameters[f] = makeParameter(Parameter::Ltp8Bit, f - 1 - (f == 5 ? 1 : 0));
    {
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        model->addElement(element);
        HueTable table;
        // The table's id is the function it serves, here the emitter on function 5.
        table.id = 5;
        table.whiteValue = 200;
        // The same level at each hue, so the result does not hang on the exact place in the table.
        table.table.fill(100);
        model->addHueTable(table);
        // Id 1 is taken by the model from SetUp().
        Archive::ObjectId id = 2;
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
        edit.commit();
    }
    const std::uint32_t id = addFixture(6, 2).at(0);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlayFixElement& fix = *engine.getPlayFixElement(id);
    ASSERT_TRUE(fix.hasHueEntry(5));
    const auto holdOn = [&](std::uint32_t funcId, std::uint16_t value) {
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine.getLayer(2), funcId + 1, value);
        fix.getParam(funcId)->addPlayEl(el, false);
    };
    // White light: no saturation, the emitter at its white level.
    fix.refresh();
    EXPECT_EQ(fix.getParam(5)->getOutput(), 200);
    // Red: full saturation at hue 0, the table's level.
    holdOn(2, 255);
    holdOn(3, 255);
    fix.refresh();
    // With both functions at 255 the table's 100 has fully replaced the white level of 200.
    EXPECT_EQ(fix.getParam(5)->getOutput(), 100);
    engine.unload();
}

TEST_F(FixtureElementProject, AnElementItsModelLacksIsLeftWithoutParametersAndLogged)
{
    {
        Archive::EditContext edit;
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(5, 9); // the model has one element
        Archive::ObjectId id = 700;
        Archive::addObject(FixtureElement::_getArrayId(), id, Archive::PointerBase(element));
        edit.commit();
    }
    // Static, so that the lambda can use it without a capture; only a lambda without captures
    // converts to a function pointer. Cleared in case the test is repeated in one process.
    static std::vector<std::string> lines;
    lines.clear();
    const auto capture = [](std::uint32_t, std::int64_t, const char* text, void*) { lines.emplace_back(text); };
    Logging::installLogCallback(capture, nullptr);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // Removed before the checks, so the lines are those logged while the engine was built and
    // activated.
    Logging::removeLogCallback(capture, nullptr);
    // The play element itself still exists and is found by its id; it merely has no parameters.
    ASSERT_NE(engine.getPlayFixElement(700), nullptr);
    EXPECT_TRUE(engine.getPlayFixElement(700)->getParams().empty());
    // An assertion, because the next check reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[playback] fixture element 700 has no element 9 in its model, left without parameters\n");
    engine.unload();
}

} // namespace
} // namespace FixturePlayTest
