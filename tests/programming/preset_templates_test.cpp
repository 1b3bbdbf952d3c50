/*
 * Checks the preset templates from two sides: properties written and read by key, and the record
 * stored inside the timeline element. A typical test builds a Fresh value, which creates a
 * template against the fixture's library and lets it initialise its own element, then writes a
 * property and compares the record field or the value read back. Tables of asked and stored values
 * pin the clamps and fallbacks, while loops over randomise check ranges instead of exact results.
 * Several tests carry state from one step or table row to the next, so the order of the statements
 * matters.
 */
#include "preset_template_support.h"

#include "programming/presets/chase_preset_template.h"
#include "programming/presets/colour_sample_preset_template.h"
#include "programming/presets/drawn_icons.h"
#include "programming/presets/follow_preset_template.h"
#include "programming/presets/oscillate_preset_template.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/rainbow_chase_preset_template.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/single_chase_preset_template.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/white_preset_template.h"

#include <gtest/gtest.h>

#include <set>

namespace PresetTemplatesTestFile {

using namespace PresetTemplates;
using namespace PresetTest;
using K = PropertyKind;

// GoogleTest builds a new fixture object for each test, so templates added to the library by one
// test are not there in the next.
class PresetTemplatesTest : public ::testing::Test
{
protected:
    // Templates are constructed from a reference to this object. As a fixture member it outlives
    // the templates, which are locals of the test bodies.
    TestLibrary library;
};

TEST(PresetTemplateContract, KindLabels)
{
    // The position in this array is the numeric value of the kind, so the test fails if the
    // enumeration is reordered without the labels. Colour, for example, must stay 1.
    const char* labels[] = {"Angle",     "Colour",    "Colour count", "Temperature", "Count",
                            "Density",   "Direction", "Fade fraction", "Height",     "Intensity",
                            "Loop time", "Orientation", "Reflect horizontally", "Reflect vertically",
                            "Repeat count", "Rotation direction", "Scale", "Speed", "Step time",
                            "Strength",  "Style",     "Width"};
    for (std::uint16_t kind = 0; kind < 22; ++kind)
        EXPECT_EQ(propertyKindLabel(kind), labels[kind]);
    // 22 is the first number past the last label and 0xffff the largest a 16-bit kind can hold;
    // both must give an empty string instead of reading beyond the table.
    EXPECT_TRUE(propertyKindLabel(22).isEmpty());
    EXPECT_TRUE(propertyKindLabel(0xffff).isEmpty());
    // The kind sits in the upper 16 bits and the index in the lower 16: Colour is 1, so index 3
    // gives 1 * 65536 + 3 = 65539.
    EXPECT_EQ(key(K::Colour, 3).mergeId(), 65539u);
}

// Every catalogue template: a kind it does not list reads invalid and
// changes nothing, and an element of another type is left alone.
TEST_F(PresetTemplatesTest, UnlistedKindsAndOtherElementsAreLeftAlone)
{
    addCatalogueTemplates(library, DrawnIcons::instance());
    for (const Library::Entry& entry : library.entries()) {
        const std::unique_ptr<AbstractPresetTemplate> preset = entry.factory->create(library);
        EXPECT_EQ(preset->getUuid(), entry.uuid);
        // Colour and ColourCount are exempt from the start because a template may answer them
        // without listing them as properties. The single colour template, for one, reports a
        // ColourCount of 1.
        std::set<K> handled{K::Colour, K::ColourCount};
        for (const Property& property : preset->getProperties())
            handled.insert(kindOf(property));
        TimelineEl element;
        preset->initialiseElement(element);
        EXPECT_EQ(element.getType(), entry.factory->getElementType());
        // The serialised element serves as the snapshot, so a change to any stored field shows up
        // without comparing record types one by one.
        const QByteArray before = element.toByteArray();
        // Running to 30 also covers the numbers 22 to 29, which have no label and so belong to no
        // known property.
        for (std::uint16_t kind = 0; kind < 30; ++kind) {
            if (handled.count(static_cast<K>(kind)))
                continue;
            EXPECT_FALSE(preset->getValue(element, key(static_cast<K>(kind))).isValid())
                << entry.factory->getName().toStdString() << " " << kind;
            // One write carries a plain number and the next a duration, so a template that
            // converts either form by mistake would alter the element and fail the byte
            // comparison.
            preset->setValue(element, key(static_cast<K>(kind)), QVariant(7u));
            preset->setValue(element, key(static_cast<K>(kind)), ms(5000));
        }
        EXPECT_EQ(element.toByteArray(), before) << entry.factory->getName().toStdString();

        TimelineEl other;
        // The foreign element is a strobe, except when the template itself makes strobes; then it
        // is a sparkle. Its type therefore differs from the template's own in each round.
        other.resetParameters(entry.factory->getElementType() == TimelineElStrobe ? TimelineElSparkle : TimelineElStrobe);
        const QByteArray otherBefore = other.toByteArray();
        for (const Property& property : preset->getProperties()) {
            EXPECT_FALSE(preset->getValue(other, key(kindOf(property))).isValid());
            preset->setValue(other, key(kindOf(property)), QVariant(1u));
        }
        // These two calls take the whole element instead of a key, so they need their own type
        // check before touching the record.
        preset->randomise(other);
        preset->updateDerived(other);
        EXPECT_EQ(other.toByteArray(), otherBefore);
        EXPECT_TRUE(preset->getIcon(other, QSize(16, 16)).isNull());
    }
}

TEST_F(PresetTemplatesTest, ValueConversions)
{
    Fresh<SingleColourPresetTemplate> single(library);
    // A string that does not convert yields a default-constructed RGBData, and the template stores
    // that instead of keeping the previous colour. The mask check pins what such a colour looks
    // like: 0x18, not the full mask.
    single.set(K::Colour, QVariant(QStringLiteral("not a colour")));
    EXPECT_EQ(colourOf(single.get(K::Colour)), RGBData());
    EXPECT_EQ(colourOf(single.get(K::Colour)).mask, 0x18);
    single.set(K::Colour, colour(1, 2, 3));
    // There is one colour, so the index is not used to select: index 9 reads the same value that
    // was written through index 0.
    EXPECT_EQ(colourOf(single.get(K::Colour, 9)), rgb(1, 2, 3));
    for (std::uint16_t index : {0, 1, 7})
        EXPECT_EQ(single.get(K::ColourCount, index), QVariant(1));

    struct Case
    {
        QVariant value;
        unsigned int stored;
    };
    // Loop times are held between 500 ms and one hour, both ends included: 499 is raised to 500,
    // 501 passes unchanged and 4000000 is cut to 3600000. Values that are no duration at all, such
    // as text or an empty QVariant, end at the minimum.
    const Case times[] = {{ms(100), 500}, {ms(-5), 500}, {ms(499), 500}, {ms(501), 501},
                          {ms(3600000), 3600000}, {ms(4000000), 3600000},
                          {QVariant(QStringLiteral("soon")), 500}, {QVariant(), 500}};
    Fresh<ChasePresetTemplate> chase(library);
    for (const Case& c : times) {
        chase.set(K::LoopTime, c.value);
        EXPECT_EQ(chase.get(K::LoopTime).toUInt(), c.stored) << c.value.toString().toStdString();
    }
}

TEST_F(PresetTemplatesTest, AnUnregisteredTemplateStillWritesItsDefaults)
{
    TimelineEl element;
    // The element starts as a chase with key 42, so the checks below prove that initialisation
    // replaces both the type and the key. A template that the library does not hold leaves 0xffff
    // as the key.
    element.resetParameters(TimelineElChase);
    element.setPresetTemplateKey(42);
    SingleColourPresetTemplate preset(library);
    static_cast<AbstractPresetTemplate&>(preset).initialiseElement(element);
    EXPECT_EQ(element.getType(), TimelineElColour);
    EXPECT_EQ(element.getPresetTemplateKey(), 0xffff);
    const ColourParameters* record = element.parametersAs<ColourParameters>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->colour, rgb(255, 0, 0));
    EXPECT_TRUE(record->timingFlag);
    EXPECT_EQ(record->timing, 1000u);
    EXPECT_EQ(record->level, 128);
    EXPECT_EQ(record->count1, 1);
    EXPECT_EQ(record->count2, 1);
}

TEST_F(PresetTemplatesTest, White)
{
    Fresh<WhitePresetTemplate> white(library);
    EXPECT_EQ(white.record().colour, rgb(255, 255, 255));
    struct Case
    {
        K kind;
        unsigned int value;
        std::uint8_t red, temperature;
    };
    // The rows build on each other. Intensity writes red, green and blue together and leaves the
    // temperature at 128; the temperature rows still expect 40 in the colour channels because the
    // second row stored it. Values above 255 are cut, so 300 becomes 255.
    const Case cases[] = {{K::Intensity, 300, 255, 128}, {K::Intensity, 40, 40, 128},
                          {K::ColourTemperature, 300, 40, 255}, {K::ColourTemperature, 3, 40, 3}};
    for (const Case& c : cases) {
        white.set(c.kind, QVariant(c.value));
        EXPECT_EQ(white.record().colour.red, c.red);
        EXPECT_EQ(white.record().colour.green, c.red);
        EXPECT_EQ(white.record().colour.blue, c.red);
        EXPECT_EQ(white.record().colour.temperature, c.temperature);
    }
    // Starting from an empty mask shows that the setters switch on the mask bits of the channels
    // they write. The two writes together must give 0x17.
    white.record().colour.mask = 0;
    white.set(K::Intensity, QVariant(9));
    white.set(K::ColourTemperature, QVariant(9));
    EXPECT_EQ(white.record().colour.mask, 0x17);
    // Alpha is given an unusual value so that a randomise which rebuilds the whole colour, instead
    // of changing its channels, would be noticed.
    white.record().colour.alpha = 77;
    white.preset->randomise(white.element);
    EXPECT_EQ(white.get(K::Intensity).toInt(), white.record().colour.red);
    EXPECT_EQ(white.record().colour.alpha, 77);
}

TEST_F(PresetTemplatesTest, ColourSample)
{
    Fresh<ColourSamplePresetTemplate> sample(library);
    RandomParameters& record = sample.record();
    EXPECT_EQ(record.count, 20);
    EXPECT_EQ(record.colours.size(), 20u);
    EXPECT_EQ(record.colours.front(), rgb(23, 131, 255));
    EXPECT_EQ(record.seed, 14375);
    // The record holds the total time and the number of colours; the step time is their quotient.
    // The fade is stored in milliseconds but read as a fraction of one step.
    EXPECT_EQ(sample.get(K::StepTime).toDouble(), 2000.0);
    EXPECT_EQ(sample.get(K::FadeFraction).toDouble(), 0.0);

    struct CountCase
    {
        unsigned int asked, stored;
    };
    // The count is held between 3 and 40, and the colour list is resized with it. The step stays
    // at 2000 ms, so the total time follows the count: 12 colours give 24000. The last row leaves
    // 12 colours for the checks that follow.
    for (const CountCase& c : {CountCase{2, 3}, CountCase{41, 40}, CountCase{0, 3}, CountCase{12, 12}}) {
        sample.set(K::Count, QVariant(c.asked));
        EXPECT_EQ(record.count, c.stored);
        EXPECT_EQ(record.colours.size(), c.stored);
        EXPECT_EQ(record.timing, c.stored * 2000u);
    }

    sample.set(K::FadeFraction, QVariant(0.5));
    // 500 ms is raised to the minimum step of 1000, so 12 colours take 12000 ms. The fade fraction
    // of 0.5 set just before is kept, which makes the stored fade 500 ms.
    sample.set(K::StepTime, ms(500));
    EXPECT_EQ(sample.get(K::StepTime).toDouble(), 1000.0);
    EXPECT_EQ(record.timing, 12000u);
    EXPECT_EQ(record.stepTime, 500);
    // The fraction is capped at 1, so the fade lasts at most one whole step, here 1000 ms.
    sample.set(K::FadeFraction, QVariant(3.0));
    EXPECT_EQ(record.stepTime, 1000);

    // Index 4 lies inside the list of 12, yet the write goes to the first colour and the list
    // keeps its length.
    sample.set(K::Colour, colour(255, 0, 0), 4);
    EXPECT_EQ(record.colours.front(), rgb(255, 0, 0));
    EXPECT_EQ(record.colours.size(), 12u);

    // Derived back from a record: 30000 over 10 colours, fade 1500.
    record.timing = 30000;
    record.count = 10;
    record.stepTime = 1500;
    // The record was changed directly, past the setters, so updateDerived has to run before the
    // step and fade are read. 30000 / 10 gives 3000, and 1500 / 3000 gives 0.5.
    sample.preset->updateDerived(sample.element);
    EXPECT_EQ(sample.get(K::StepTime).toDouble(), 3000.0);
    EXPECT_EQ(sample.get(K::FadeFraction).toDouble(), 0.5);

    // A damaged record (count 0, no colours) neither divides by zero nor
    // reads past the list.
    record.count = 0;
    record.colours.clear();
    sample.preset->updateDerived(sample.element);
    EXPECT_FALSE(sample.get(K::Colour).isValid());
    // The total is count times step, so with a count of 0 it becomes 0 whatever step is asked for.
    sample.set(K::StepTime, ms(2000));
    EXPECT_EQ(record.timing, 0u);

    for (int i = 0; i < 40; ++i) {
        sample.preset->initialiseElement(sample.element);
        sample.preset->randomise(sample.element);
        EXPECT_GE(record.count, 3);
        EXPECT_LE(record.count, 40);
        EXPECT_EQ(record.colours.size(), record.count);
        const double step = sample.get(K::StepTime).toDouble();
        // Random steps are whole seconds. The two products checked below tie the record to the
        // properties: total time is count times step, and the stored fade is step times fraction.
        EXPECT_EQ(static_cast<int>(step) % 1000, 0);
        EXPECT_EQ(record.timing, static_cast<std::uint32_t>(record.count * step));
        const double fade = sample.get(K::FadeFraction).toDouble();
        EXPECT_TRUE(fade == 0 || fade == 0.125 || fade == 0.25 || fade == 0.375 || fade == 0.5 || fade == 1.0) << fade;
        EXPECT_EQ(record.stepTime, static_cast<std::int32_t>(step * fade));
    }
}

TEST_F(PresetTemplatesTest, ChaseFamilyDefaults)
{
    Fresh<ChasePresetTemplate> chase(library);
    Fresh<FollowPresetTemplate> follow(library);
    Fresh<OscillatePresetTemplate> oscillate(library);
    Fresh<SingleChasePresetTemplate> single(library);
    struct Case
    {
        const char* name;
        RGBData index0, index1;
        unsigned int loop;
    };
    const Case cases[] = {
        {"chase", rgb(255, 255, 0), rgb(255, 0, 0), 10000},
        {"follow", rgb(0, 255, 255), rgb(0, 0, 255), 10000},
        {"oscillate", rgb(255, 255, 0), rgb(255, 0, 0), 4000},
        {"single chase", rgb(0, 0, 255), rgb(255, 255, 255), 10000},
    };
    // Each Fresh instantiation is a type of its own, so the lambdas give the four templates one
    // call signature and let a single loop check them against the table.
    const std::function<QVariant(K, std::uint16_t)> readers[] = {
        [&](K k, std::uint16_t i) { return chase.get(k, i); },
        [&](K k, std::uint16_t i) { return follow.get(k, i); },
        [&](K k, std::uint16_t i) { return oscillate.get(k, i); },
        [&](K k, std::uint16_t i) { return single.get(k, i); },
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colourOf(readers[i](K::Colour, 0)), cases[i].index0) << cases[i].name;
        EXPECT_EQ(colourOf(readers[i](K::Colour, 1)), cases[i].index1) << cases[i].name;
        EXPECT_EQ(readers[i](K::ColourCount, 0), QVariant(2)) << cases[i].name;
        EXPECT_EQ(readers[i](K::LoopTime, 0).toUInt(), cases[i].loop) << cases[i].name;
    }
    // The remaining values are not shared by the family, so they are checked one by one, partly on
    // the record where no property of the template exposes them.
    EXPECT_EQ(follow.get(K::Style), QVariant(1u));
    EXPECT_EQ(oscillate.get(K::Style), QVariant(0));
    EXPECT_EQ(follow.record().value2, 3);
    EXPECT_EQ(oscillate.record().value3, 0u);
    EXPECT_EQ(chase.record().value1, 1);
    EXPECT_EQ(single.record().value4, 100);
}

TEST_F(PresetTemplatesTest, Chase)
{
    Fresh<ChasePresetTemplate> chase(library);
    chase.set(K::Colour, colour(1, 1, 1), 0);
    EXPECT_EQ(chase.record().colourB, rgb(1, 1, 1));
    // Index 0 maps to colourB; index 5 lands in colourA, so an index past the second colour is
    // treated as the second and does not disturb the first.
    chase.set(K::Colour, colour(2, 2, 2), 5);
    EXPECT_EQ(chase.record().colourA, rgb(2, 2, 2));
    EXPECT_EQ(chase.record().colourB, rgb(1, 1, 1));
    // The count is fixed by the two colour fields of the record, so a write of 5 has no effect.
    chase.set(K::ColourCount, QVariant(5));
    EXPECT_EQ(chase.get(K::ColourCount), QVariant(2));

    struct DensityCase
    {
        double asked;
        std::uint16_t stored;
    };
    // Density is stored in hundredths and truncated, not rounded: 0.29 * 100 is slightly below 29
    // in floating point and becomes 28, and 0.005 becomes 0. This template accepts densities above
    // 1, so 2.0 is stored as 200.
    for (const DensityCase& c : {DensityCase{0.29, 28}, DensityCase{2.0, 200}, DensityCase{0.005, 0}, DensityCase{1, 100}}) {
        chase.set(K::Density, QVariant(c.asked));
        EXPECT_EQ(chase.record().density, c.stored) << c.asked;
    }
    chase.set(K::Direction, QVariant(7u));
    EXPECT_EQ(chase.get(K::Direction), QVariant(1));
    // The out-of-range value is put into the record directly, so this tests the reader alone; the
    // write of 7 above went through the setter first.
    chase.record().direction = 9;
    EXPECT_EQ(chase.get(K::Direction), QVariant(1));
    chase.set(K::Direction, QVariant(0u));
    EXPECT_EQ(chase.record().direction, 0);

    for (int i = 0; i < 40; ++i) {
        chase.preset->randomise(chase.element);
        EXPECT_EQ(chase.record().timing % 1000, 0u);
        EXPECT_GE(chase.record().timing, 1000u);
        EXPECT_LE(chase.record().timing, 30000u);
        EXPECT_GE(chase.record().density, 0);
        EXPECT_LE(chase.record().density, 100);
        EXPECT_LE(chase.record().direction, 1);
        EXPECT_EQ(chase.record().colourA.mask, RGBData::MaskAll);
    }
}

TEST_F(PresetTemplatesTest, FollowAndOscillate)
{
    Fresh<FollowPresetTemplate> follow(library);
    Fresh<OscillatePresetTemplate> oscillate(library);
    Fresh<SingleChasePresetTemplate> single(library);
    // Repeat counts are held between 2 and 20: 0 and 1 become 2, 25 becomes 20 and 7 stays.
    for (const unsigned int asked : {0u, 1u, 25u, 7u}) {
        follow.set(K::RepeatCount, QVariant(asked));
        EXPECT_EQ(follow.record().value2, std::clamp(asked, 2u, 20u));
    }
    follow.set(K::LoopTime, ms(100));
    oscillate.set(K::LoopTime, ms(100));
    single.set(K::LoopTime, ms(100));
    // The shortest loop differs between the templates: 100 ms is raised to 1000 for follow and
    // single chase but to 500 for oscillate.
    EXPECT_EQ(follow.record().timing, 1000u);
    EXPECT_EQ(oscillate.record().timing, 500u);
    EXPECT_EQ(single.record().timing, 1000u);

    struct StyleCase
    {
        unsigned int style;
        std::uint16_t followShape, oscillateShape;
    };
    // Each row gives a style and the shape number that either template stores for it. They agree
    // for 0 to 2 and part at 3, which is shape 6 for follow and 5 for oscillate. Unknown style 7
    // falls back to the first style in follow but to the last in oscillate.
    const StyleCase styles[] = {{0, 1, 1}, {1, 3, 3}, {2, 4, 4}, {3, 6, 5}, {7, 1, 5}};
    for (const StyleCase& c : styles) {
        follow.set(K::Style, QVariant(c.style));
        oscillate.set(K::Style, QVariant(c.style));
        EXPECT_EQ(follow.record().value4, c.followShape) << c.style;
        EXPECT_EQ(oscillate.record().value4, c.oscillateShape) << c.style;
    }
    struct ReadCase
    {
        std::uint16_t shape;
        QVariant follow, oscillate;
    };
    // The opposite direction, with shapes placed straight into the record. A shape that follow
    // does not know reads as style 0, while oscillate answers with an invalid QVariant. Shape 2 is
    // unknown to both.
    const ReadCase reads[] = {{1, QVariant(0u), QVariant(0)}, {3, QVariant(1u), QVariant(1)},
                              {4, QVariant(2u), QVariant(2)}, {5, QVariant(0u), QVariant(3)},
                              {6, QVariant(3u), QVariant()},  {2, QVariant(0u), QVariant()}};
    for (const ReadCase& c : reads) {
        follow.record().value4 = c.shape;
        oscillate.record().value4 = c.shape;
        EXPECT_EQ(follow.get(K::Style), c.follow) << c.shape;
        EXPECT_EQ(oscillate.get(K::Style), c.oscillate) << c.shape;
    }
    EXPECT_FALSE(oscillate.get(K::Direction).isValid());
    EXPECT_FALSE(oscillate.get(K::RepeatCount).isValid());

    struct DensityCase
    {
        double asked;
        std::uint16_t stored;
    };
    // Unlike the plain chase, this density is kept between 1 and 100: 0.005 truncates to 0 and is
    // raised to 1, and 2.0 is cut to 100.
    for (const DensityCase& c : {DensityCase{0.005, 1}, DensityCase{2.0, 100}, DensityCase{0.5, 50}}) {
        single.set(K::Density, QVariant(c.asked));
        EXPECT_EQ(single.record().density, c.stored) << c.asked;
    }
    single.set(K::Colour, colour(9, 9, 9), 0);
    EXPECT_EQ(single.record().colourB, rgb(9, 9, 9));

    std::set<std::uint16_t> repeats;
    for (int i = 0; i < 60; ++i) {
        follow.preset->randomise(follow.element);
        repeats.insert(follow.record().value2);
        EXPECT_LE(follow.record().timing, 30000u);
        oscillate.preset->randomise(oscillate.element);
        EXPECT_LE(oscillate.record().timing, 10000u);
        EXPECT_TRUE(oscillate.get(K::Style).isValid());
        single.preset->randomise(single.element);
        EXPECT_GE(single.record().density, 9);
        EXPECT_LE(single.record().density, 100);
    }
    // The set is ordered, so its first and last elements are the smallest and largest counts
    // drawn. Random counts stay within 2 to 5, narrower than the 2 to 20 a user may set.
    EXPECT_GE(*repeats.begin(), 2);
    EXPECT_LE(*repeats.rbegin(), 5);
}

// Writing one property never writes back what another reads outside its row.
TEST_F(PresetTemplatesTest, OnlyTheEditedPropertyIsWritten)
{
    Fresh<FollowPresetTemplate> follow(library);
    // Both values are ones the setters would not store: the repeat count starts at 2, and shape 2
    // belongs to no style. If a write to another property passed the whole record through the
    // clamps, they would turn into 2 and 1.
    follow.record().value2 = 0;
    follow.record().value4 = 2;
    follow.set(K::LoopTime, ms(5000));
    follow.set(K::Direction, QVariant(1u));
    EXPECT_EQ(follow.record().value2, 0);
    EXPECT_EQ(follow.record().value4, 2);

    Fresh<ColourSamplePresetTemplate> sample(library);
    sample.record().count = 2;
    sample.record().colours.resize(2);
    // Count and colour list were cut to 2, below the settable minimum of 3, so the derived values
    // are refreshed before the fade is written. The fade must then leave the short list as it is.
    sample.preset->updateDerived(sample.element);
    sample.set(K::FadeFraction, QVariant(0.25));
    EXPECT_EQ(sample.record().count, 2);
    EXPECT_EQ(sample.record().colours.size(), 2u);
}

TEST_F(PresetTemplatesTest, Rainbows)
{
    Fresh<RainbowPresetTemplate> rainbow(library);
    Fresh<RainbowChasePresetTemplate> chase(library);
    // The two templates mark their records differently in value1, 0 for the rainbow and 1 for the
    // chase. Only the rainbow has a colour to set, and only the chase a direction.
    EXPECT_EQ(rainbow.record().value1, 0u);
    EXPECT_EQ(chase.record().value1, 1u);
    EXPECT_EQ(rainbow.record().fraction, 65536u);
    EXPECT_EQ(colourOf(rainbow.get(K::Colour)), rgb(255, 0, 0));
    EXPECT_EQ(rainbow.get(K::ColourCount), QVariant(1));
    EXPECT_FALSE(chase.get(K::Colour).isValid());
    EXPECT_FALSE(chase.get(K::ColourCount).isValid());
    EXPECT_FALSE(rainbow.get(K::Direction).isValid());
    struct Case
    {
        std::int64_t asked;
        unsigned int stored;
    };
    for (const Case& c : {Case{0, 1000}, Case{4000000, 3600000}, Case{2500, 2500}}) {
        rainbow.set(K::LoopTime, ms(c.asked));
        chase.set(K::LoopTime, ms(c.asked));
        EXPECT_EQ(rainbow.get(K::LoopTime).toUInt(), c.stored);
        EXPECT_EQ(chase.get(K::LoopTime).toUInt(), c.stored);
    }
    chase.set(K::Direction, QVariant(4u));
    EXPECT_EQ(chase.get(K::Direction), QVariant(1));
    // This colour is unlike the default red, so the check in the loop shows that randomise changes
    // other values but keeps the colour that was chosen.
    rainbow.set(K::Colour, colour(0, 9, 0));
    for (int i = 0; i < 60; ++i) {
        rainbow.preset->randomise(rainbow.element);
        chase.preset->randomise(chase.element);
        EXPECT_LE(rainbow.record().timing, 120000u);
        EXPECT_LE(chase.record().timing, 60000u);
        EXPECT_GE(chase.record().timing, 1000u);
        EXPECT_EQ(rainbow.record().colour, rgb(0, 9, 0));
    }
}

TEST_F(PresetTemplatesTest, SingleColourRandomisesAColourOnly)
{
    Fresh<SingleColourPresetTemplate> single(library);
    const ColourParameters before = single.record();
    std::set<RGBData> seen;
    for (int i = 0; i < 10; ++i) {
        single.preset->randomise(single.element);
        const RGBData c = single.record().colour;
        EXPECT_EQ(c.mask, RGBData::MaskAll);
        EXPECT_EQ(c.alpha, 255);
        // Random colours are at full brightness: at least one of the three channels is at 255.
        EXPECT_EQ(std::max({c.red, c.green, c.blue}), 255);
        seen.insert(c);
        ColourParameters rest = single.record();
        // Putting the old colour back into the copy makes it equal to the original record exactly
        // when nothing but the colour has changed.
        rest.colour = before.colour;
        EXPECT_EQ(rest, before);
    }
    EXPECT_GT(seen.size(), 1u);
}

} // namespace PresetTemplatesTestFile
