// The plan's live feedback: engine values turned into the intensity and
// colour a fixture cell shows (read from a table of values), and the hub that
// keeps one element per fixture element of a real open project, counts the
// engine's reports and refreshes when told to (no timer is waited for).

#include "application/change_relays.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/gui/black_body_colour.h"
#include "plan/feedback_element.h"
#include "plan/feedback_mover_element.h"
#include "plan/feedback_value_source.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/plan_feedback_record.h"
#include "playback/emitter_colour.h"
#include "playback/parameter_info.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace PlanFeedbackTestFile {

// Checks how raw engine values become the intensity and colour of a plan cell, first on single
// elements fed from a table, then on the hub over an open project. Values are fixed-point
// percentages with 16 fraction bits: 50 * Percent is 3276800, and shifting that right by 16 gives
// 50 again. An element reads its values in update, after which a record is filled from it; once
// updated, it reads again only what markDirty has marked. In the hub tests reports enter through
// onOutputChanged, and feedbackChanged is the signal that tells the plan.
constexpr std::int32_t Percent = 65536;
constexpr std::int32_t NoValue = PlaybackAPI::ParameterInfo::NoValue;

// Values by (element, function); a missing one has no value.
class TableValues : public FeedbackValueSource
{
public:
    // The element defaults to 1 because make creates its elements with that id; the hub tests name
    // their element instead. Setting the same pair again replaces the earlier value.
    void set(std::uint32_t function, std::int32_t value, const QString& range = {}, std::uint32_t element = 1)
    {
        m_values[{element, function}] = {range, value};
    }
    // A pair that was not set comes back with an empty range name and NoValue, which lets a test
    // tell a missing value from a level of zero.
    void read(std::uint32_t elementId, std::uint32_t functionId, PlaybackAPI::ParameterInfo& value) const override
    {
        ++reads;
        const auto found = m_values.find({elementId, functionId});
        value.name = found != m_values.end() ? found->second.first : QString();
        value.percentage = found != m_values.end() ? found->second.second : NoValue;
    }
    // Counts the calls to read, so that a test can prove that an element with nothing marked is
    // not read again. It is mutable because read is const.
    mutable int reads = 0;

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<QString, std::int32_t>> m_values;
};

// Builds a model element that has just the listed functions, all 8-bit. The tests pair flags 1
// with the cyan, magenta and yellow functions 1 to 3, and 0x1000 with the emitter functions from
// 40 up.
FixtureModelElement modelElement(std::initializer_list<std::uint32_t> functions, std::uint16_t flags = 0)
{
    FixtureModelElement element;
    for (std::uint32_t function : functions) {
        Parameter parameter;
        parameter.type = Parameter::Htp8Bit;
        element.parameters.emplace(function, parameter);
    }
    element.flags = flags;
    return element;
}

// The id is fixed at 1, so a strobing element made here shows up as bit 1 of the ticking vector.
std::unique_ptr<FeedbackElement> make(const FixtureModelElement& model, int modelClass,
                                      Pellin::Bitvector* ticking = nullptr,
                                      const std::vector<HueTable>& emitters = {}, const EmitterColour* colours = nullptr)
{
    return FeedbackElement::create(1, model, modelClass, emitters, colours, ticking);
}

// Runs one update and fills a record from the result. On an element that was updated before, a
// changed table value is picked up only if markDirty was called for its function first.
PlanFeedbackRecord shown(FeedbackElement& element, const TableValues& values)
{
    element.update(values);
    PlanFeedbackRecord record;
    record.fill(element);
    return record;
}

std::tuple<int, int, int> rgb(const QColor& colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

TEST(PlanFeedbackElements, ThePerceptualTableMatchesItsCurveAndClampsItsIndex)
{
    // The curve lifts low levels strongly and leaves the ends alone: 1 becomes 12 and 50 becomes
    // 73, while 99 and 100 stay as they are. The 73 returns in many of the expected values below.
    EXPECT_EQ(FeedbackElement::perceptual(1), 12);
    EXPECT_EQ(FeedbackElement::perceptual(10), 35);
    EXPECT_EQ(FeedbackElement::perceptual(50), 73);
    EXPECT_EQ(FeedbackElement::perceptual(99), 99);
    EXPECT_EQ(FeedbackElement::perceptual(100), 100);
    EXPECT_EQ(FeedbackElement::perceptual(250), 100) << "clamped, not read past the table";
    EXPECT_EQ(FeedbackElement::perceptual(-4), 0);
    // The conversion to a whole percent clamps as well, so 180 % comes out as 100.
    EXPECT_EQ(FeedbackElement::wholePercent(180 * Percent), 100);
}

TEST(PlanFeedbackElements, IntensityAloneFollowsTheCurveExceptOnFountains)
{
    struct Case
    {
        int modelClass;
        std::int32_t value;
        int intensity;
        std::tuple<int, int, int> display;
    };
    // The display grey is the intensity's share of 255, cut to a whole number: 255 * 73 / 100
    // gives 186 for an LED at 50 %. The fountain skips the curve, so its 50 gives 127. The 250 %
    // row must end at 100.
    const Case cases[] = {
        {FixtureModelSpec::ClassLed, 50 * Percent, 73, {186, 186, 186}},
        {FixtureModelSpec::ClassLed, 0, 0, {0, 0, 0}},
        {FixtureModelSpec::ClassFountain, 50 * Percent, 50, {127, 127, 127}},
        {FixtureModelSpec::ClassConventional, 100 * Percent, 100, {255, 255, 255}},
        {FixtureModelSpec::ClassLed, 250 * Percent, 100, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        auto element = make(modelElement({0}), c.modelClass);
        TableValues values;
        values.set(0, c.value);
        const PlanFeedbackRecord record = shown(*element, values);
        EXPECT_EQ(record.intensity, c.intensity) << c.modelClass << " at " << (c.value >> 16);
        EXPECT_EQ(rgb(record.displayColour), c.display) << c.modelClass << " at " << (c.value >> 16);
    }
}

TEST(PlanFeedbackElements, SubtractiveColourMixesAndIsBroughtBackToFullWhereIntensityScaledIt)
{
    // There is no intensity function here, so the colour is the plain mix. Cyan at 100 % takes all
    // the red away and leaves green and blue at 255.
    auto cyan = make(modelElement({1, 2, 3}, 1), FixtureModelSpec::ClassLed);
    TableValues values;
    values.set(1, 100 * Percent);
    values.set(2, 0);
    values.set(3, 0);
    const PlanFeedbackRecord full = shown(*cyan, values);
    EXPECT_EQ(rgb(full.elementColour), std::make_tuple(0, 255, 255));

    auto scaled = make(modelElement({0, 1, 2, 3}, 1), FixtureModelSpec::ClassLed);
    TableValues dimmed;
    // These levels describe a colour already halved by the 50 % intensity. Cyan at about 60.8 %
    // leaves red 100, magenta at about 80.4 % leaves green 50, and full yellow leaves blue 0.
    // Dividing by the intensity gives 200, 100, 0. The largest part is not stretched to 255.
    dimmed.set(0, 50 * Percent);
    dimmed.set(1, 3983529);
    dimmed.set(2, 5268580);
    dimmed.set(3, 100 * Percent);
    const PlanFeedbackRecord record = shown(*scaled, dimmed);
    EXPECT_EQ(rgb(record.elementColour), std::make_tuple(200, 100, 0));
    EXPECT_EQ(record.intensity, 73);
    // The display colour applies the curved intensity to the restored colour: 200 * 73 / 100 is
    // 146 and 100 * 73 / 100 is 73.
    EXPECT_EQ(rgb(record.displayColour), std::make_tuple(146, 73, 0));
}

// A colour temperature is drawn in its black-body colour across the
// fixture's range: amber at the warm end, near white at the cool end, never
// the saturated orange or blue of a plain gradient.
TEST(PlanFeedbackElements, ColourTemperatureAtFullShowsItsBlackBodyColourAcrossTheRange)
{
    const Pellin::ColourTemperatureRange range{2700, 6500};
    struct Case
    {
        std::int32_t temperature;
        double kelvin;
    };
    // The percentage runs linearly over the range: 34.2 % of the 3800 K between the ends, added to
    // 2700, is 3999.6 K, which is why the check on the kelvin value allows a difference of 1.
    for (const Case& c : {Case{0, 2700}, Case{34 * Percent + Percent / 5, 4000}, Case{100 * Percent, 6500}}) {
        auto element = make(modelElement({0, 4}), FixtureModelSpec::ClassLed);
        TableValues values;
        values.set(0, 100 * Percent);
        values.set(4, c.temperature);
        element->update(values);
        PlanFeedbackRecord record;
        record.fill(*element, range);
        EXPECT_TRUE(record.colourTemperatureValid);
        EXPECT_NEAR(record.colourTemperatureKelvin, c.kelvin, 1.0);
        // The expected colour is computed from the record's own kelvin value, not from the rounded
        // one in the table, so the two can be compared exactly.
        EXPECT_EQ(record.displayColour, Pellin::blackBodyColour(record.colourTemperatureKelvin)) << c.kelvin;
    }
    auto element = make(modelElement({0, 4}), FixtureModelSpec::ClassLed);
    TableValues values;
    values.set(0, 100 * Percent);
    values.set(4, 100 * Percent);
    // No range is passed on this path, so the record falls back to the standard one, and 100 %
    // means its cool end.
    const PlanFeedbackRecord cool = shown(*element, values);
    EXPECT_GE(cool.displayColour.red(), 240) << "the standard range's coolest, 7000 K, is near white";
    EXPECT_GE(cool.displayColour.green(), 235);
}

TEST(PlanFeedbackElements, AMoverShowsItsShutterRangesAndFlashesWithItsStrobe)
{
    // The vector holds one bit per element id. An element sets its bit while it strobes and clears
    // it when the strobe ends.
    Pellin::Bitvector ticking(PlanFeedback::Capacity);
    const std::pair<QString, int> ranges[] = {{QStringLiteral("closed"), 0}, {QStringLiteral("open"), 100}};
    for (const auto& [range, intensity] : ranges) {
        auto mover = make(modelElement({0}), FixtureModelSpec::ClassSpot, &ticking);
        TableValues values;
        // The level stays at 40 % in both cases, so only the range name can make the difference:
        // closed gives 0 and open gives 100.
        values.set(0, 40 * Percent, range);
        EXPECT_EQ(shown(*mover, values).intensity, intensity) << range.toStdString();
        EXPECT_FALSE(ticking.any());
    }

    // On for one tick of interval + 2.
    const std::pair<std::int32_t, int> strobes[] = {{100 * Percent, 3}, {1, 22}};
    // A higher strobe value means a shorter cycle. Full speed repeats every 3 ticks, an interval
    // of 1, and the raw value 1, the smallest above zero, repeats every 22 ticks, an interval of
    // 20.
    for (const auto& [strobe, period] : strobes) {
        auto mover = make(modelElement({0, 7}), FixtureModelSpec::ClassWash, &ticking);
        TableValues values;
        values.set(0, 100 * Percent);
        values.set(7, strobe, QStringLiteral("strobe"));
        shown(*mover, values);
        EXPECT_TRUE(ticking.test(1));
        std::vector<int> lit;
        // Two whole periods are recorded, so exactly two lit ticks must turn up whatever phase the
        // strobe starts in, and they must lie one period apart.
        for (int tick = 0; tick < 2 * period; ++tick) {
            mover->tick();
            lit.push_back(mover->intensity());
        }
        EXPECT_EQ(std::count(lit.begin(), lit.end(), 100), 2) << period;
        const auto first = std::find(lit.begin(), lit.end(), 100);
        ASSERT_NE(first, lit.end());
        EXPECT_EQ(std::find(first + 1, lit.end(), 100) - first, period);
        values.set(7, 0, QStringLiteral("closed"));
        // The element has been updated already, so without this mark the new closed range would
        // not be read and the strobe would go on.
        mover->markDirty(7);
        EXPECT_EQ(shown(*mover, values).intensity, 0);
        EXPECT_FALSE(ticking.test(1)) << "the strobe stopped";
    }
}

TEST(PlanFeedbackElements, APlainLevelAfterAnIntensityStrobeOpensTheShutter)
{
    Pellin::Bitvector ticking(PlanFeedback::Capacity);
    auto mover = make(modelElement({0}), FixtureModelSpec::ClassSpot, &ticking);
    TableValues values;
    // Here the strobe comes from a range of the intensity function itself; the element has no
    // separate shutter function.
    values.set(0, 100 * Percent, QStringLiteral("strobe fast"));
    shown(*mover, values);
    ASSERT_TRUE(ticking.test(1));
    // The cast is unchecked and relies on create returning a mover element for the spot class.
    auto* strobing = static_cast<FeedbackMoverElement*>(mover.get());
    mover->tick(); // the shutter's dark phase
    ASSERT_TRUE(strobing->isShutterClosed());
    // This time the level is set without a range name. It has to end the strobe and open the
    // shutter, even though the strobe was stopped in its dark phase.
    values.set(0, 50 * Percent);
    mover->markDirty(0);
    EXPECT_EQ(shown(*mover, values).intensity, 73) << "lit at the level, not left dark";
    EXPECT_FALSE(ticking.test(1));
}

TEST(PlanFeedbackElements, UnknownFunctionsAndMissingValuesChangeNothing)
{
    auto element = make(modelElement({0}), FixtureModelSpec::ClassLed);
    TableValues values;
    values.set(0, 100 * Percent);
    shown(*element, values);
    const int count = element->changeCount();
    // A refused function leaves no trace: the change count and the pending functions both stay as
    // they were after the update.
    EXPECT_FALSE(element->markDirty(30)) << "no emitter 30";
    EXPECT_EQ(element->changeCount(), count);
    EXPECT_EQ(element->pendingFunctions(), 0u);
    TableValues none;
    // The function is marked and read again, but the empty table answers NoValue, so the last
    // level of 100 stays.
    element->markDirty(0);
    EXPECT_EQ(shown(*element, none).intensity, 100) << "no value keeps the level";
    // Function 27 is accepted, although the model lists only function 0, and sets the bit of its
    // own number. The updates before have cleared the mask, so this is the only bit in it.
    EXPECT_TRUE(element->markDirty(27));
    EXPECT_EQ(element->pendingFunctions(), 1u << 27);
}

TEST(PlanFeedbackElements, EmittersMixTheirColoursAtTheLargestLevel)
{
    // The hue table's id is the function its level is read from, and its name is looked up among
    // the known emitter colours.
    EmitterColour colours;
    std::vector<HueTable> emitters(2);
    emitters[0].id = 40;
    emitters[0].name = QStringLiteral("Red");
    emitters[1].id = 41;
    emitters[1].name = QStringLiteral("No Such Emitter");
    auto element = make(modelElement({0, 40, 41}, 0x1000), FixtureModelSpec::ClassLed, nullptr, emitters, &colours);
    ASSERT_NE(colours.find(QStringLiteral("Red")), nullptr);
    EXPECT_EQ(element->emitters().size(), 1u) << "an unknown name is left out";
    TableValues values;
    values.set(0, 100 * Percent);
    values.set(40, 50 * Percent);
    const PlanFeedbackRecord record = shown(*element, values);
    EXPECT_TRUE(record.elementColourValid);
    // The emitter's 50 % goes through the curve too: 255 * 73 / 100 is 186, with the dimmer at
    // full.
    EXPECT_EQ(record.elementColour.red(), 255 * 73 / 100);
    // Emitter functions do not get a bit of their own number; marking one sets the shared
    // EmitterBit.
    EXPECT_TRUE(element->markDirty(40));
    EXPECT_EQ(element->pendingFunctions(), FeedbackElement::EmitterBit);
}

// One colour, one look on the plan: an RGB element and an RGBW element set to
// the same colour, the RGBW's grey part on its white emitter and the rest on
// red, green and blue (as its converted form plays it), fill their cells with
// the same colour. Before, the cell took its level from the emitter set
// highest, so an RGBW showing a pale colour mostly on its white drew darker.
TEST(PlanFeedbackElements, TheSameColourDrawsTheSameOnAnRgbAndAnRgbwElement)
{
    EmitterColour colours;
    const auto tables = [](std::initializer_list<const char*> names) {
        // Ids count up from 40 in the order of the names, so Red, Green, Blue and White are read
        // from functions 40 to 43, the same numbers the model elements list.
        std::vector<HueTable> list;
        std::uint32_t id = 40;
        for (const char* name : names) {
            HueTable table;
            table.id = id++;
            table.name = QString::fromLatin1(name);
            list.push_back(table);
        }
        return list;
    };
    // Turns a colour level from 0 to 255 into a fixed-point percentage: 200 becomes 5140078, about
    // 78.4 %.
    const auto fraction = [](int level) { return std::int32_t(std::int64_t(level) * 100 * Percent / 255); };
    struct Colour
    {
        int r, g, b;
    };
    const Colour table[] = {{200, 50, 0},    {255, 0, 0},    {0, 255, 0},   {255, 255, 255}, {128, 128, 128},
                            {250, 200, 180}, {100, 100, 50}, {30, 60, 90},  {255, 128, 0},   {0, 255, 255},
                            {255, 240, 230}, {10, 10, 10},   {60, 200, 120}};
    for (const Colour& c : table) {
        SCOPED_TRACE(std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b));
        // White takes the part that all three colours share. For 250, 200, 180 that is 180, which
        // leaves 70, 20 and 0 for red, green and blue.
        const int white = std::min({c.r, c.g, c.b});
        // Fresh elements: the first update reads every function.
        auto rgb = make(modelElement({0, 40, 41, 42}, 0x1000), FixtureModelSpec::ClassLed, nullptr,
                        tables({"Red", "Green", "Blue"}), &colours);
        auto rgbw = make(modelElement({0, 40, 41, 42, 43}, 0x1000), FixtureModelSpec::ClassLed, nullptr,
                         tables({"Red", "Green", "Blue", "White"}), &colours);
        ASSERT_EQ(rgb->emitters().size(), 3u);
        ASSERT_EQ(rgbw->emitters().size(), 4u);
        TableValues plain;
        plain.set(0, 100 * Percent);
        plain.set(40, fraction(c.r));
        plain.set(41, fraction(c.g));
        plain.set(42, fraction(c.b));
        TableValues split;
        split.set(0, 100 * Percent);
        split.set(40, fraction(c.r - white));
        split.set(41, fraction(c.g - white));
        split.set(42, fraction(c.b - white));
        split.set(43, fraction(white));
        const QColor one = shown(*rgb, plain).displayColour;
        const QColor other = shown(*rgbw, split).displayColour;
        // The two elements reach the colour by different sums, each with its own rounding, so a
        // difference of 2 in 255 is allowed.
        EXPECT_NEAR(one.red(), other.red(), 2) << one.name().toStdString() << " " << other.name().toStdString();
        EXPECT_NEAR(one.green(), other.green(), 2);
        EXPECT_NEAR(one.blue(), other.blue(), 2);
    }
}

// Without a dimmer of its own an element's colour functions report the colour
// already dimmed by its virtual intensity. An element in hue-table form (an
// RGBW as the library converts it) and one without (an RGB) reporting the same
// dimmed colour at the same intensity draw the same cell; before, the
// hue-table element drew the intensity twice.
TEST(PlanFeedbackElements, AColourDimmedByAVirtualIntensityDrawsTheSameWithAndWithoutHueTables)
{
    EmitterColour colours;
    std::vector<HueTable> emitters;
    for (const char* name : {"Red", "Green", "Blue", "White"}) {
        HueTable table;
        table.id = std::uint32_t(40 + emitters.size());
        table.name = QString::fromLatin1(name);
        emitters.push_back(table);
    }
    // Works on its own copy and marks function 0 as virtual. The element must have that function,
    // or at throws.
    const auto virtualIntensity = [](FixtureModelElement element) {
        element.parameters.at(0).isVirtual = true;
        return element;
    };
    struct Case
    {
        int r, g, b, intensity;
    };
    const Case cases[] = {{255, 191, 153, 200}, {255, 64, 0, 255}, {255, 255, 255, 128}, {77, 255, 153, 30},
                          {255, 204, 184, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b) + " at "
                     + std::to_string(c.intensity));
        auto rgb = make(virtualIntensity(modelElement({0, 1, 2, 3}, 1)), FixtureModelSpec::ClassLed);
        // This element has the cyan, magenta and yellow functions as well as the emitters, but the
        // table sets only functions 0 to 3. The emitters therefore have no value, and the colour
        // must come from the same three functions as in the RGB element.
        auto rgbw = make(virtualIntensity(modelElement({0, 1, 2, 3, 40, 41, 42, 43}, 0x1000)),
                         FixtureModelSpec::ClassLed, nullptr, emitters, &colours);
        ASSERT_EQ(rgbw->emitters().size(), 4u);
        TableValues values;
        values.set(0, std::int32_t(std::int64_t(c.intensity) * 100 * Percent / 255));
        // Cyan, magenta and yellow: what the dimmed red, green and blue leave out.
        const int levels[] = {c.r, c.g, c.b};
        for (std::uint32_t f = 1; f <= 3; ++f) {
            // The product of level and intensity runs up to 255 * 255. In the first case red is
            // 255 * 200 = 51000, so 14025 of 65025 is missing and cyan is set to about 21.6 %. The
            // scaling below would overflow 32 bits, hence the 64-bit type.
            const std::int64_t lit = std::int64_t(levels[f - 1]) * c.intensity;
            values.set(f, std::int32_t((255 * 255 - lit) * 100 * Percent / (255 * 255)));
        }
        const PlanFeedbackRecord one = shown(*rgb, values);
        const PlanFeedbackRecord other = shown(*rgbw, values);
        EXPECT_EQ(one.intensity, other.intensity);
        const std::string names =
            one.displayColour.name().toStdString() + " " + other.displayColour.name().toStdString();
        EXPECT_NEAR(one.displayColour.red(), other.displayColour.red(), 1) << names;
        EXPECT_NEAR(one.displayColour.green(), other.displayColour.green(), 1) << names;
        EXPECT_NEAR(one.displayColour.blue(), other.displayColour.blue(), 1) << names;
    }
}

// The hub over a real project: fixture 1 of a two-element LED model.
class PlanFeedbackHub : public ::testing::Test
{
protected:
    // Sets up the archive first and only then connects the hub, so the two feedback elements are
    // built from a finished project.
    void SetUp() override
    {
        open = std::make_unique<AppTest::OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        edit([&] {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().modelClass = FixtureModelSpec::ClassLed;
            model->addElement(modelElement({0, 1, 2, 3}, 1));
            model->addElement(modelElement({0, 1, 2, 3}, 1));
            put(34, 8, model);
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(8);
            // The element ids are given by hand, so that the tests can rely on 10 and 11. The loop
            // below stores an element under each of them with its matching index.
            fixture->setElementIds({10, 11});
            put(2, 1, fixture);
            for (std::uint16_t i = 0; i < 2; ++i) {
                auto element = std::make_shared<FixtureElement>();
                element->setFixture(1, i);
                put(3, 10 + i, element);
            }
        });
        // The table takes the place of the engine's values and is set before the binding activates
        // the hub.
        feedback.setValueSource(&values);
        binding = std::make_unique<AppTest::ProjectBinding>(
            open->db(),
            [this](AppTest::ChangeRelays& relays) {
                feedback.activate();
                // Commits that touch array 3, the fixture elements, reach the hub through this
                // relay; the tests that modify, remove or add an element depend on it.
                relays.followArray(3, [this](const Archive::ArrayChangeSignal& s) { feedback.onFixtureElementArrayChanged(s); });
            },
            [this] { feedback.deactivate(); });
        binding->activate();
    }
    void TearDown() override
    {
        // The binding was made on the project's database, so it is let go before the project
        // closes.
        binding.reset();
        open.reset();
    }
    // Each call makes one commit, and the test of retired elements counts on that. If work throws,
    // the commit is not reached.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(open->db());
        work();
        context.commit();
    }
    void put(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)), open->db());
    }

    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open;
    PlanFeedbackImageSet images;
    // The hub takes the image set in its initialiser, so images has to be declared before it.
    PlanFeedback feedback{images, PlaybackEngine::get()};
    TableValues values;
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

TEST_F(PlanFeedbackHub, ReportsArePendingOnlyForFunctionsTheElementHas)
{
    EXPECT_EQ(feedback.elementCount(), 2u);
    QSignalSpy changed(&feedback, &PlanFeedback::feedbackChanged);
    feedback.refresh();
    EXPECT_EQ(changed.count(), 0) << "nothing changed, no strobe";
    // The element has no function 30, so the report is dropped and raises neither the pending
    // count nor the element's own.
    PlanFeedback::onOutputChanged(10, 30, &feedback);
    EXPECT_EQ(feedback.pendingChanges(), 0);
    EXPECT_EQ(feedback.element(10)->changeCount(), 0);
    feedback.refresh();
    EXPECT_EQ(changed.count(), 0);
    for (int i = 0; i < 50; ++i)
        PlanFeedback::onOutputChanged(10, 0, &feedback);
    // No element has the id 4000, so the pending count stays at the 50 reports made for element
    // 10.
    PlanFeedback::onOutputChanged(4000, 0, &feedback);
    EXPECT_EQ(feedback.pendingChanges(), 50);
    feedback.refresh();
    // The first refresh takes all 50 reports and signals once; the second finds nothing pending
    // and stays silent.
    feedback.refresh();
    EXPECT_EQ(changed.count(), 1) << "one refresh for every report since the last";
}

// A change reported by the engine is told to the plan as soon as the GUI
// thread takes its wake event, not at the next refresh tick; one within a
// screen frame of the last telling waits for the rest of that frame.
TEST_F(PlanFeedbackHub, AChangeIsToldAtOnceAndTheNextNotWithinTheSameFrame)
{
    QSignalSpy changed(&feedback, &PlanFeedback::feedbackChanged);
    // The report comes from another thread, as the engine's do. Joining it first makes sure that
    // the wake event is posted before it is looked for.
    std::thread engine([this] { PlanFeedback::onOutputChanged(10, 0, &feedback); });
    engine.join();
    // Only events already posted to the hub are delivered here, and no timer runs, so the signal
    // cannot come from the refresh tick.
    QCoreApplication::sendPostedEvents(&feedback);
    EXPECT_EQ(changed.count(), 1) << "told without a refresh tick";
    EXPECT_EQ(feedback.pendingChanges(), 0);

    QElapsedTimer sinceTold;
    sinceTold.start();
    PlanFeedback::onOutputChanged(11, 0, &feedback);
    QCoreApplication::sendPostedEvents(&feedback);
    // On a slow machine the frame may already be over at this point, and a second signal would
    // then be right, so the count is checked only while the frame lasts.
    if (sinceTold.elapsed() < PlanFeedback::ChangeFrameInterval)
        EXPECT_EQ(changed.count(), 1) << "not twice within a frame";
    // The count is looked at first because wait returns true only for a signal that is still to
    // come.
    ASSERT_TRUE(changed.count() == 2 || changed.wait(1000));
    EXPECT_EQ(changed.count(), 2);
    // The clock was started just after the first signal, so it can read slightly less than the
    // true gap; the 1 ms of slack covers that.
    EXPECT_GE(sinceTold.elapsed(), PlanFeedback::ChangeFrameInterval - 1);
}

// Changes streaming from the engine every 2 ms are told no more often than
// a screen shows frames.
TEST_F(PlanFeedbackHub, AStreamOfChangesIsToldAtMostOnceAFrame)
{
    QSignalSpy changed(&feedback, &PlanFeedback::feedbackChanged);
    std::atomic<bool> done{false};
    QElapsedTimer streaming;
    streaming.start();
    std::thread engine([&] {
        // The 150 reports with a 2 ms pause stretch over at least 300 ms and alternate between
        // elements 10 and 11.
        for (int i = 0; i < 150; ++i) {
            PlanFeedback::onOutputChanged(10 + i % 2, 0, &feedback);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        done = true;
    });
    // The hub tells its changes from this thread, so the events are kept running while the other
    // thread reports.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    engine.join();
    const qint64 ms = streaming.elapsed();
    // The last reports may still be waiting for the end of their frame, so one more signal is
    // awaited if anything is pending.
    ASSERT_TRUE(feedback.pendingChanges() == 0 || changed.wait(1000));
    EXPECT_GE(changed.count(), 2);
    // The refresh tick tells what is pending too, at its own pace.
    EXPECT_LE(changed.count(), int(ms / PlanFeedback::ChangeFrameInterval + ms / PlanFeedback::RefreshInterval) + 2)
        << ms << " ms of changes";
}

TEST_F(PlanFeedbackHub, RecordsReadTheEngineValuesOfTheElement)
{
    // The values are stored for element 11, so reading them under the wrong id would find nothing.
    values.set(0, 50 * Percent, {}, 11);
    values.set(1, 100 * Percent, {}, 11);
    values.set(2, 0, {}, 11);
    values.set(3, 0, {}, 11);
    PlanFeedbackRecord record;
    // No refresh is needed before this: filling a record brings the element up to date first, and
    // only for functions that are marked.
    ASSERT_TRUE(feedback.fillRecord(11, record));
    EXPECT_EQ(record.intensity, 73);
    EXPECT_EQ(rgb(record.elementColour), std::make_tuple(0, 255, 255));
    const int reads = values.reads;
    ASSERT_TRUE(feedback.fillRecord(11, record));
    EXPECT_EQ(values.reads, reads) << "nothing marked, nothing read";
    // The project has elements 10 and 11 only, and an id without a feedback element makes the call
    // return false.
    EXPECT_FALSE(feedback.fillRecord(12, record));
}

TEST_F(PlanFeedbackHub, RemovedElementsRetireUntilTheNextCommitAndReplacementsKeepTheCount)
{
    PlanFeedback::onOutputChanged(10, 0, &feedback);
    PlanFeedback::onOutputChanged(10, 1, &feedback);
    const FeedbackElement* before = feedback.element(10);
    // Modifying the element makes the hub build a new feedback element. The old one is retired
    // rather than freed, so the two cannot share an address and comparing the pointers is
    // meaningful.
    edit([&] { Archive::editObject<FixtureElement>(10, open->db())->setRangeNameMap({{{0, 0}, QStringLiteral("x")}}); });
    ASSERT_NE(feedback.element(10), nullptr);
    EXPECT_NE(feedback.element(10), before) << "a modified element gets a new feedback element";
    // Both reports made before the edit are carried over, so code that compares change counts does
    // not see them fall back to zero.
    EXPECT_EQ(feedback.element(10)->changeCount(), 2);
    EXPECT_EQ(feedback.retiredCount(), 1u);

    // This commit frees the element retired by the one before it and retires the removed one, so
    // the count is 1 again and not 2.
    edit([&] { Archive::removeObject(3, Archive::get(3, 11, open->db()), open->db()); });
    EXPECT_EQ(feedback.element(11), nullptr);
    EXPECT_EQ(feedback.retiredCount(), 1u) << "the earlier one went, the removed one waits";
    PlanFeedback::onOutputChanged(11, 0, &feedback);
    // The 2 are the reports made for element 10 at the start, still pending because nothing was
    // refreshed; the report for the removed element adds nothing.
    EXPECT_EQ(feedback.pendingChanges(), 2);
    // Adding the element back under its old id and index retires nothing, while the commit itself
    // frees the one that was waiting, which brings the count to 0.
    edit([&] {
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(1, 1);
        put(3, 11, element);
    });
    EXPECT_EQ(feedback.retiredCount(), 0u);
    EXPECT_NE(feedback.element(11), nullptr);
}

} // namespace PlanFeedbackTestFile
