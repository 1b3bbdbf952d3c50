/*
 * Checks the effect presets against the element records they write. A test builds a preset on an
 * element of its own, sets properties by kind and colour index, then compares the getters and the
 * raw record, so a wrong conversion shows on either side. Other steps edit the record directly, as
 * if a stored element had been loaded, and call updateDerived where the preset keeps values of its
 * own that must catch up. Loops over randomise come last in a test and check bounds and relations,
 * because the drawn values are not known in advance. Steps within a test build on the state left
 * by earlier ones, so their order matters.
 */
#include "preset_template_support.h"

#include "programming/presets/brimstone_preset_template.h"
#include "programming/presets/colour_blur_preset_template.h"
#include "programming/presets/colour_sequence_chase_preset_template.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/drawn_icons.h"
#include "programming/presets/flicker_preset_template.h"
#include "programming/presets/gradient_preset_template.h"
#include "programming/presets/nebula_preset_template.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/rainbow_halo_preset_template.h"
#include "programming/presets/rainbow_wipe_preset_template.h"
#include "programming/presets/shimmer_preset_template.h"
#include "programming/presets/single_halo_preset_template.h"
#include "programming/presets/single_wipe_preset_template.h"
#include "programming/presets/strobe_preset_template.h"
#include "programming/presets/vignette_preset_template.h"

#include <gtest/gtest.h>

#include <set>

namespace PresetEffectTemplatesTestFile {

using namespace PresetTemplates;
using namespace PresetTest;
using K = PropertyKind;

// GoogleTest constructs a new fixture for each test, so library contents and edited elements do
// not carry over from one test to the next.
class EffectTemplates : public ::testing::Test
{
protected:
    TestLibrary library;
};

TEST_F(EffectTemplates, IdentityOfTheCatalogue)
{
    // One row per catalogue entry. Several rows share an element type, such as 9 for Brimstone,
    // Flicker and Nebula, so the type cannot identify an entry and the lookup goes by UUID.
    struct Case
    {
        QString name;
        const char* uuid;
        // Compared as a list, so the order of the tags counts as well as their text. The rows hold
        // them alphabetically.
        QStringList tags;
        std::int32_t type;
    };
    const Case cases[] = {
        {"Strobe", "{428C3902-A7E7-428D-8B04-35985E62A588}", {"Basic", "Tunable White", "Uniform"}, 4},
        {"Shimmer", "{85513E28-D873-4C74-993D-A33D19CA23E9}", {"Abstract", "Noisy", "Organic", "Tunable White"}, 5},
        {"Colour Sequence", "{57B7E3DD-C696-4EAD-971C-F01BBFFADA26}", {"Basic", "Tunable White", "Uniform"}, 6},
        {"Colour Sequence Chase", "{067FB6E4-4C65-486B-A680-11F61E1670C1}", {"Basic", "Tunable White"}, 6},
        {"Brimstone", "{2D4FFCAB-E1DE-46F2-BB8D-5EA1B188D088}", {"Fire", "Nature", "Noisy", "Organic"}, 9},
        {"Flicker", "{FF80A0AE-95CF-4920-BA40-D9EA7A645948}", {"Fire", "Nature", "Uniform"}, 9},
        {"Nebula", "{6D5F2211-C02F-4D17-AE87-92627046F10E}", {"Nature", "Noisy", "Space"}, 9},
        {"Rainbow Halo", "{2A556493-0F2C-4BD7-85B2-C989339615C3}", {"Basic", "Halo"}, 201},
        {"Rainbow Wipe", "{6397E1E0-7897-41A1-B8DD-2DB7EE5ED6B6}", {"Basic", "Rotatable", "Wipe"}, 201},
        {"Colour Blur", "{8047642C-2F05-4463-81F9-FD6957926784}", {"Geometric", "Static", "Tunable White"}, 202},
        {"Gradient", "{C4C9B8DC-1B4F-4726-AED7-257D023AA268}", {"Basic", "Rotatable", "Static", "Tunable White"}, 202},
        {"Vignette", "{DC43AA24-2833-4FE7-B095-45ECA209A8D9}", {"Static", "Tunable White"}, 202},
        {"Single Halo", "{7A4E6C12-FE00-4853-9626-0E77EDE72F26}", {"Abstract", "Basic", "Halo", "Tunable White"}, 218},
        {"Single Wipe",
         "{84AA7D3B-4D20-4B7F-8754-56684EC96801}",
         {"Basic", "Linear", "Rotatable", "Tunable White", "Wipe"},
         218},
    };
    addCatalogueTemplates(library, DrawnIcons::instance());
    for (const Case& c : cases) {
        const auto entry = library.findEntry(QUuid(c.uuid));
        // Has to be an ASSERT: the lines below dereference the iterator, which must not happen for
        // the end iterator of a missing entry.
        ASSERT_NE(entry, library.entries().end()) << c.name.toStdString();
        EXPECT_EQ(entry->factory->getName(), c.name);
        EXPECT_EQ(entry->factory->getCategories(), c.tags) << c.name.toStdString();
        EXPECT_EQ(entry->factory->getElementType(), c.type) << c.name.toStdString();
        EXPECT_FALSE(entry->icon.isNull()) << c.name.toStdString();
    }
}

TEST_F(EffectTemplates, Strobe)
{
    Fresh<StrobePresetTemplate> strobe(library);
    // Taken once and read after each later set, so edits have to land in this same record in
    // place. A preset that replaced the record would leave the reference behind.
    StrobeParameters& record = strobe.record();
    EXPECT_EQ(record.colour, rgb(255, 255, 255));
    EXPECT_EQ(record.timing, 1000);
    EXPECT_EQ(record.value1, 100);
    EXPECT_EQ(strobe.get(K::Density).toDouble(), 0.1);
    EXPECT_EQ(strobe.get(K::ColourCount), QVariant(1));
    // The strobe has a single colour, so the count can be read but a request for 4 is ignored.
    strobe.set(K::ColourCount, QVariant(4));
    EXPECT_EQ(strobe.get(K::ColourCount), QVariant(1));

    // Rows run in order on the same strobe. The density row of 0.25 therefore supplies the share
    // that the three loop time rows after it must keep.
    struct Case
    {
        K kind;
        QVariant value;
        std::int32_t cycle, on;
        double fraction;
    };
    // Density is held to 0.1 to 1.0 and the cycle to 200 to 10000 ms. The on time is cycle times
    // share: 2000 * 0.25 gives 500, and a request for 50 ms becomes 200, which gives 50.
    const Case cases[] = {
        {K::Density, QVariant(0.05), 1000, 100, 0.1},  {K::Density, QVariant(3.0), 1000, 1000, 1.0},
        {K::Density, QVariant(0.25), 1000, 250, 0.25}, {K::LoopTime, ms(2000), 2000, 500, 0.25},
        {K::LoopTime, ms(50), 200, 50, 0.25},          {K::LoopTime, ms(20000), 10000, 2500, 0.25},
    };
    for (const Case& c : cases) {
        strobe.set(c.kind, c.value);
        EXPECT_EQ(record.timing, c.cycle) << c.value.toString().toStdString();
        EXPECT_EQ(record.value1, c.on) << c.value.toString().toStdString();
        EXPECT_EQ(strobe.get(K::Density).toDouble(), c.fraction);
        EXPECT_EQ(strobe.get(K::LoopTime), QVariant(c.cycle));
    }
    // A damaged record without a cycle neither divides by zero nor changes the share.
    record.timing = 0;
    // The on time over a cycle of 0 has no value, so the share of 0.25 from the last table row has
    // to survive the update.
    strobe.preset->updateDerived(strobe.element);
    EXPECT_EQ(strobe.get(K::Density).toDouble(), 0.25);

    for (int i = 0; i < 40; ++i) {
        strobe.preset->randomise(strobe.element);
        EXPECT_EQ(record.timing % 1000, 0);
        EXPECT_LE(record.timing, 10000);
        const double fraction = strobe.get(K::Density).toDouble();
        // Repeats the truncating conversion from the product to an integer. A preset that rounded
        // the on time instead could differ by one here.
        EXPECT_EQ(record.value1, static_cast<std::int32_t>(record.timing * fraction));
        // A largest channel of 255 means that random colours are drawn at full brightness,
        // whatever their hue.
        EXPECT_EQ(std::max({record.colour.red, record.colour.green, record.colour.blue}), 255);
    }
}

TEST_F(EffectTemplates, Shimmer)
{
    Fresh<ShimmerPresetTemplate> shimmer(library);
    SparkleParameters& record = shimmer.record();
    EXPECT_EQ(colourOf(shimmer.get(K::Colour, 0)), rgb(0, 0, 0));
    // Index 0 is the first colour and an index past the second, here 5, falls back to the second.
    // The setter follows the same rule, which is why index 5 lands in colourB below.
    EXPECT_EQ(colourOf(shimmer.get(K::Colour, 5)), rgb(255, 235, 185));
    // Density is stored in 65536ths, so the default reads back as 19660 / 65536, slightly under
    // 0.3.
    EXPECT_DOUBLE_EQ(shimmer.get(K::Density).toDouble(), 19660 / 65536.0);
    EXPECT_EQ(shimmer.get(K::Speed).toDouble(), 0.05);
    shimmer.set(K::Colour, colour(1, 2, 3), 5);
    EXPECT_EQ(record.colourB, rgb(1, 2, 3));

    // The cycle is 500 divided by the speed and truncated: 0.3 gives 1666.67, stored as 1666. A
    // speed of 0 is raised to 0.01 first, which gives 50000 and avoids a division by zero.
    struct SpeedCase
    {
        double asked, speed;
        std::int32_t cycle;
    };
    for (const SpeedCase& c : {SpeedCase{0, 0.01, 50000}, SpeedCase{1, 1, 500}, SpeedCase{0.3, 0.3, 1666}}) {
        shimmer.set(K::Speed, QVariant(c.asked));
        EXPECT_EQ(record.value1, c.cycle);
        EXPECT_EQ(shimmer.get(K::Speed).toDouble(), c.speed);
    }
    record.value1 = 3000;
    shimmer.preset->updateDerived(shimmer.element);
    // A speed worked out from a loaded cycle is rounded to two decimals: 500 / 3000 is 0.1667 and
    // reads 0.17.
    EXPECT_EQ(shimmer.get(K::Speed).toDouble(), 0.17);
    struct DensityCase
    {
        double asked;
        std::uint32_t stored;
    };
    // The share is held to 0.01 to 1 and then multiplied by 65536 and truncated: 0 becomes 0.01,
    // or 655.36, stored as 655, and 2 becomes 1, stored as 65536.
    for (const DensityCase& c : {DensityCase{0, 655}, DensityCase{2, 65536}, DensityCase{0.5, 32768}}) {
        shimmer.set(K::Density, QVariant(c.asked));
        EXPECT_EQ(record.density, c.stored);
    }
    record.value1 = 0;
    shimmer.preset->updateDerived(shimmer.element);
    // A loaded cycle of 0 reads as speed 0, a value that the setter itself cannot produce because
    // its lower limit is 0.01.
    EXPECT_EQ(shimmer.get(K::Speed).toDouble(), 0.0);
    for (int i = 0; i < 30; ++i) {
        shimmer.preset->randomise(shimmer.element);
        // By the 500 / speed rule these bounds are speeds of 1 and 0.05. The density bounds below
        // are shares of 0.05, truncated from 3276.8, and 1.
        EXPECT_GE(record.value1, 500);
        EXPECT_LE(record.value1, 10000);
        EXPECT_GE(record.density, 3276u);
        EXPECT_LE(record.density, 65536u);
    }
}

TEST_F(EffectTemplates, ColourSequences)
{
    Fresh<ColourSequenceChasePresetTemplate> chase(library);
    Fresh<ColourSequencePresetTemplate> sequence(library);
    const std::vector<RGBData> four{rgb(190, 229, 255), rgb(175, 87, 255), rgb(103, 253, 255), rgb(255, 66, 97)};
    EXPECT_EQ(chase.record().colours, four);
    EXPECT_EQ(chase.record().timing, 32000u);
    EXPECT_EQ(chase.record().stepTime, 0);
    EXPECT_EQ(chase.record().value1, 1u);
    // The record holds the whole loop, and the step is the loop over the number of colours: 32000
    // / 4 is 8000 here and 8000 / 4 is 2000 for the other preset.
    EXPECT_EQ(chase.get(K::StepTime).toDouble(), 8000.0);
    EXPECT_EQ(chase.get(K::FadeFraction).toDouble(), 0.0);
    EXPECT_EQ(sequence.record().colours, four);
    EXPECT_EQ(sequence.record().timing, 8000u);
    EXPECT_EQ(sequence.record().stepTime, 250);
    EXPECT_EQ(sequence.record().value1, 0u);
    EXPECT_EQ(sequence.get(K::StepTime).toDouble(), 2000.0);
    // In the record, stepTime is the length of the fade, not of the step: 250 of a 2000 ms step is
    // 0.125.
    EXPECT_EQ(sequence.get(K::FadeFraction).toDouble(), 0.125);
    EXPECT_EQ(sequence.get(K::ColourCount), QVariant(4u));

    // Counts, and the memory that brings colours back.
    struct CountCase
    {
        unsigned int asked;
        std::size_t colours;
    };
    // The count is held to 3 to 10. Each row starts from a fresh preset, so colours remembered
    // from a previous row cannot turn up in the slots expected to be black.
    for (const CountCase& c : {CountCase{2, 3}, CountCase{25, 10}, CountCase{0, 3}}) {
        Fresh<ColourSequencePresetTemplate> fresh(library);
        fresh.set(K::ColourCount, QVariant(c.asked));
        // An ASSERT, because the loop below indexes up to the expected size and would read past a
        // shorter list.
        ASSERT_EQ(fresh.record().colours.size(), c.colours);
        for (std::size_t i = 4; i < c.colours; ++i)
            EXPECT_EQ(fresh.record().colours[i], rgb(0, 0, 0));
        // The step length is kept when the count changes and the loop follows it: 3 colours give
        // 6000 ms and 10 give 20000 ms.
        EXPECT_EQ(fresh.record().timing, static_cast<std::uint32_t>(c.colours * 2000));
    }
    sequence.set(K::ColourCount, QVariant(6u));
    sequence.set(K::Colour, colour(5, 5, 5), 4);
    sequence.set(K::Colour, colour(6, 6, 6), 5);
    sequence.set(K::ColourCount, QVariant(4u));
    EXPECT_EQ(sequence.record().colours.size(), 4u);
    // A step the memory holds beyond the list: the memory only, never past the list.
    sequence.set(K::Colour, colour(7, 7, 7), 5);
    // The edit of index 5 must not lengthen the visible list of four. It shows only once the count
    // goes back to 6, where step 4 still has its earlier colour and step 5 has the newer one.
    EXPECT_EQ(sequence.record().colours.size(), 4u);
    EXPECT_FALSE(sequence.get(K::Colour, 5).isValid());
    sequence.set(K::ColourCount, QVariant(6u));
    EXPECT_EQ(sequence.record().colours[4], rgb(5, 5, 5));
    EXPECT_EQ(sequence.record().colours[5], rgb(7, 7, 7));
    // At or beyond the memory: nothing.
    const std::vector<RGBData> before = sequence.record().colours;
    // With at most ten colours the last valid index is 9, so 10 is the first one that must be
    // dropped.
    sequence.set(K::Colour, colour(9, 9, 9), 10);
    EXPECT_EQ(sequence.record().colours, before);

    // Rows run in order on one preset with four colours, each starting from the step and fade
    // share that the previous row left.
    struct TimeCase
    {
        K kind;
        QVariant value;
        std::uint32_t loop;
        std::int32_t fade;
    };
    Fresh<ColourSequencePresetTemplate> timed(library);
    // The step is held to 100 ms to one hour and the fade share stays at 0.125 until a row changes
    // it: 50 ms becomes 100, the loop 400 and the fade 12.5, truncated to 12. A negative share
    // becomes 0, so the next step change keeps a fade of 0.
    const TimeCase times[] = {
        {K::StepTime, ms(50), 400, 12},     {K::StepTime, ms(5 * 3600000LL), 4 * 3600000u, 450000},
        {K::StepTime, ms(1500), 6000, 187}, {K::FadeFraction, QVariant(-0.5), 6000, 0},
        {K::StepTime, ms(2000), 8000, 0},   {K::FadeFraction, QVariant(0.5), 8000, 1000},
    };
    for (const TimeCase& c : times) {
        timed.set(c.kind, c.value);
        EXPECT_EQ(timed.record().timing, c.loop) << c.value.toString().toStdString();
        EXPECT_EQ(timed.record().stepTime, c.fade) << c.value.toString().toStdString();
    }
    // Only the chase has a direction. For the plain sequence the getter is invalid and the setter
    // leaves the record's option at 0.
    EXPECT_FALSE(sequence.get(K::Direction).isValid());
    sequence.set(K::Direction, QVariant(1u));
    EXPECT_EQ(sequence.record().option, 0);
    // A direction above 1 is brought down to 1 rather than ignored.
    chase.set(K::Direction, QVariant(3u));
    EXPECT_EQ(chase.get(K::Direction), QVariant(1));

    // A loaded element whose list is shorter than the memory, or empty.
    chase.record().colours.resize(2);
    chase.preset->updateDerived(chase.element);
    // The minimum of 3 applies to requested counts only. A loaded list of two colours is reported
    // as it is and not padded.
    EXPECT_EQ(chase.get(K::ColourCount), QVariant(2u));
    EXPECT_FALSE(chase.get(K::Colour, 3).isValid());
    chase.record().colours.clear();
    chase.preset->updateDerived(chase.element);
    // Even index 0 is beyond an empty list, so setting a colour must not create the first entry.
    chase.set(K::Colour, colour(1, 1, 1), 0);
    EXPECT_TRUE(chase.record().colours.empty());

    for (int i = 0; i < 30; ++i) {
        // The first pass starts from the list emptied above, so randomise has to build a full list
        // without relying on existing colours.
        chase.preset->randomise(chase.element);
        const auto& colours = chase.record().colours;
        EXPECT_GE(colours.size(), 3u);
        EXPECT_LE(colours.size(), 10u);
        const double step = chase.get(K::StepTime).toDouble();
        EXPECT_EQ(static_cast<int>(step) % 1000, 0);
        EXPECT_LE(step, 10000.0);
        // Count, step and loop must still agree after a random draw. Five colours with a step of
        // 3000 ms, for example, need a loop of 15000.
        EXPECT_EQ(chase.record().timing, static_cast<std::uint32_t>(colours.size() * step));
        EXPECT_LE(chase.record().option, 1);
        EXPECT_EQ(chase.get(K::ColourCount).toUInt(), colours.size());
    }
}

TEST_F(EffectTemplates, FlickerStyles)
{
    Fresh<BrimstonePresetTemplate> brimstone(library);
    Fresh<FlickerPresetTemplate> flicker(library);
    Fresh<NebulaPresetTemplate> nebula(library);
    EXPECT_EQ(brimstone.get(K::Style), QVariant(0u));
    EXPECT_EQ(brimstone.record().value1, 23527);
    // The positions come in ascending order, so a moved, missing or extra stop fails this
    // comparison.
    EXPECT_EQ(positions(brimstone.record().gradient), (std::vector<std::uint16_t>{8912, 26082, 43449, 61406}));
    EXPECT_EQ(stopAt(brimstone.record().gradient, 26082), rgb(60, 5, 0));
    EXPECT_EQ(flicker.get(K::Style), QVariant(2u));
    EXPECT_EQ(flicker.record().interval, 30000);
    EXPECT_EQ(flicker.record().option, 1);
    EXPECT_EQ(nebula.get(K::Style), QVariant(2u));

    struct Values
    {
        std::int32_t time;
        std::uint16_t v[4];
    };
    // Gathers the time and the four values that a style writes together, so that a style applied
    // only in part is noticed.
    auto valuesOf = [](const FlickerParameters& r) {
        return Values{r.interval, {r.value2, r.value3, r.value4, r.value5}};
    };
    auto expectValues = [](const Values& got, const Values& want) {
        EXPECT_EQ(got.time, want.time);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got.v[i], want.v[i]) << i;
    };
    brimstone.set(K::Style, QVariant(1u));
    expectValues(valuesOf(brimstone.record()), {240000, {87, 55, 119, 77}});
    // There are three styles, 0 to 2. An index of 3 changes nothing, so the values of style 1 are
    // expected again.
    brimstone.set(K::Style, QVariant(3u));
    expectValues(valuesOf(brimstone.record()), {240000, {87, 55, 119, 77}});
    flicker.set(K::Style, QVariant(0u));
    expectValues(valuesOf(flicker.record()), {300000, {33, 128, 106, 51}});
    nebula.set(K::Style, QVariant(0u));
    // Style 2 is the one the nebula starts with. Going through style 0 first makes sure the values
    // are written by the setter and are not simply the untouched defaults.
    nebula.set(K::Style, QVariant(2u));
    expectValues(valuesOf(nebula.record()), {1200000, {114, 100, 134, 198}});

    // A style time of no row reads invalid; randomising picks any row, and
    // from a known row always one of the other two.
    brimstone.record().interval = 12345;
    // The four other values still match style 1 here, so it is the interval that decides which
    // style is read back.
    EXPECT_FALSE(brimstone.get(K::Style).isValid());
    brimstone.preset->randomise(brimstone.element);
    EXPECT_TRUE(brimstone.get(K::Style).isValid());
    std::set<unsigned int> reached;
    for (int i = 0; i < 40; ++i) {
        const unsigned int before = flicker.get(K::Style).toUInt();
        flicker.preset->randomise(flicker.element);
        const unsigned int after = flicker.get(K::Style).toUInt();
        EXPECT_NE(after, before);
        reached.insert(after);
    }
    // All three styles have to turn up within the 40 draws. Excluding the current style alone
    // would also be met by switching between two of them.
    EXPECT_EQ(reached.size(), 3u);
}

TEST_F(EffectTemplates, NebulaColour)
{
    Fresh<NebulaPresetTemplate> nebula(library);
    ColourGradient& gradient = nebula.record().gradient;
    EXPECT_EQ(colourOf(nebula.get(K::Colour)), rgb(170, 0, 255));
    EXPECT_EQ(nebula.get(K::ColourCount), QVariant(1));
    // The nebula has one colour and ignores the index, so index 3 edits the same colour as index
    // 0.
    nebula.set(K::Colour, colour(255, 255, 255), 3);
    EXPECT_EQ(stopAt(gradient, 20119), rgb(255, 255, 255));
    // One colour feeds two stops: the full colour at 20119 and a half bright copy at 36503, where
    // 255 becomes 128.
    EXPECT_EQ(stopAt(gradient, 36503), rgb(128, 128, 128));
    RGBData partial = rgb(200, 100, 50);
    // The blue bit is left out of the mask. Such a partial colour goes to both stops unchanged,
    // without the halving seen above.
    partial.mask = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskAlpha;
    nebula.set(K::Colour, QVariant::fromValue(partial));
    EXPECT_EQ(stopAt(gradient, 20119), partial);
    EXPECT_EQ(stopAt(gradient, 36503), partial);
    // Colour edits replace the colours of existing stops, so the four positions stay as they were.
    EXPECT_EQ(positions(gradient), (std::vector<std::uint16_t>{20119, 22085, 36503, 45416}));
    // Read from the gradient, also after the stops were changed elsewhere.
    gradient.clear();
    putStop(gradient, 0, rgb(0, 0, 0));
    putStop(gradient, 40238, rgb(200, 200, 200));
    // No stop lies at 20119 now. It is halfway between 0 and 40238, so the getter has to
    // interpolate instead of looking up a stop.
    EXPECT_EQ(colourOf(nebula.get(K::Colour)), gradient.getColourAt(20119));
    nebula.preset->randomise(nebula.element);
    EXPECT_EQ(std::max({stopAt(gradient, 20119).red, stopAt(gradient, 20119).green, stopAt(gradient, 20119).blue}),
              255);
}

TEST_F(EffectTemplates, RainbowWipeAndHalo)
{
    Fresh<RainbowWipePresetTemplate> wipe(library);
    Fresh<RainbowHaloPresetTemplate> halo(library);
    // Angles are stored in the opposite sense and read as 360 minus the stored value, so the
    // default of 0 reads 360.
    EXPECT_EQ(wipe.get(K::Angle), QVariant(360));
    EXPECT_EQ(wipe.get(K::Direction), QVariant(0));
    EXPECT_EQ(wipe.get(K::LoopTime), QVariant(10000u));
    EXPECT_EQ(wipe.record().contour.repeatCount, 6553u);
    EXPECT_EQ(halo.record().contour.type, ContourParameters::Radial);
    EXPECT_EQ(halo.record().contour.repeatCount, 32768u);
    EXPECT_FALSE(halo.get(K::Angle).isValid());

    // The readback 360 is never written back unasked.
    wipe.set(K::LoopTime, ms(5000));
    wipe.set(K::Direction, QVariant(0u));
    EXPECT_EQ(wipe.record().contour.angle, 0);

    struct AngleCase
    {
        unsigned int asked;
        std::uint16_t stored;
        int read;
    };
    // The request is reduced modulo 360 and stored as 360 minus the rest: 450 becomes 90 and is
    // stored as 270. A request for 0 is stored as 360, not 0, which is what makes it read back as
    // 0.
    for (const AngleCase& c :
         {AngleCase{90, 270, 90}, AngleCase{0, 360, 0}, AngleCase{359, 1, 359}, AngleCase{450, 270, 90}}) {
        wipe.set(K::Angle, QVariant(c.asked));
        EXPECT_EQ(wipe.record().contour.angle, c.stored) << c.asked;
        EXPECT_EQ(wipe.get(K::Angle), QVariant(c.read)) << c.asked;
    }
    wipe.record().contour.angle = 400;
    // 360 minus 400 would be negative, so a stored angle above 360 has no readable value.
    EXPECT_FALSE(wipe.get(K::Angle).isValid());

    struct LoopCase
    {
        std::int64_t asked;
        unsigned int stored;
    };
    // Both presets hold the loop time to 1000 ms to one hour. 1001 passes unchanged, so values
    // within the range are not rounded to whole seconds.
    for (const LoopCase& c : {LoopCase{500, 1000}, LoopCase{1001, 1001}, LoopCase{2 * 3600000, 3600000}}) {
        wipe.set(K::LoopTime, ms(c.asked));
        halo.set(K::LoopTime, ms(c.asked));
        EXPECT_EQ(wipe.get(K::LoopTime), QVariant(c.stored));
        EXPECT_EQ(halo.get(K::LoopTime), QVariant(c.stored));
    }
    wipe.set(K::Direction, QVariant(7u));
    EXPECT_EQ(wipe.record().direction, 1);
    // The halo has no angle property. Its stored angle is kept here to prove that setting one does
    // not touch the record.
    const std::uint16_t haloAngle = halo.record().contour.angle;
    halo.set(K::Angle, QVariant(90u));
    EXPECT_EQ(halo.record().contour.angle, haloAngle);

    for (int i = 0; i < 40; ++i) {
        wipe.preset->randomise(wipe.element);
        EXPECT_EQ(wipe.record().contour.angle % 45, 0);
        // Random angles are stored as 45 to 360 in steps of 45, never as 0.
        EXPECT_GE(wipe.record().contour.angle, 45);
        EXPECT_LE(wipe.record().contour.angle, 360);
        EXPECT_LE(wipe.record().timing, 120000u);
        halo.preset->randomise(halo.element);
        EXPECT_LE(halo.record().timing, 120000u);
    }
}

TEST_F(EffectTemplates, ColourBlur)
{
    Fresh<ColourBlurPresetTemplate> blur(library);
    Gradient2DParameters& record = blur.record();
    EXPECT_EQ(positions(record.gradient), (std::vector<std::uint16_t>{0, 32767, 65535}));
    EXPECT_EQ(blur.get(K::ColourCount), QVariant(3u));
    EXPECT_EQ(blur.get(K::Style), QVariant(0u));
    EXPECT_EQ(record.contour.type, ContourParameters::Radial);
    EXPECT_EQ(record.contour.repeatCount, 65536u);
    EXPECT_FALSE(blur.get(K::Colour, 7).isValid());
    // Comparing the serialised element catches a stray write in a field that no other check here
    // looks at.
    const QByteArray before = blur.element.toByteArray();
    blur.set(K::Colour, colour(1, 1, 1), 7);
    EXPECT_EQ(blur.element.toByteArray(), before);

    blur.set(K::ColourCount, QVariant(5u));
    // Stops are spread evenly, at i * 65535 / (n - 1) truncated: with five colours the second is
    // at 16383.75, stored as 16383. The two added stops get the default colour.
    EXPECT_EQ(positions(record.gradient), (std::vector<std::uint16_t>{0, 16383, 32767, 49151, 65535}));
    EXPECT_EQ(stopAt(record.gradient, 49151), RGBData());
    EXPECT_EQ(stopAt(record.gradient, 65535), RGBData());
    struct CountCase
    {
        unsigned int asked, count;
    };
    // The count is held to 2 to 10. The last row leaves three stops, and the edit after the loop
    // needs that: index 1 is at 32767 only with three.
    for (const CountCase& c : {CountCase{1, 2}, CountCase{12, 10}, CountCase{0, 2}, CountCase{3, 3}}) {
        blur.set(K::ColourCount, QVariant(c.asked));
        EXPECT_EQ(blur.get(K::ColourCount), QVariant(c.count));
        EXPECT_EQ(record.gradient.stops().size(), c.count);
    }
    blur.set(K::Colour, colour(9, 8, 7), 1);
    EXPECT_EQ(stopAt(record.gradient, 32767), rgb(9, 8, 7));

    struct StyleCase
    {
        unsigned int style;
        std::uint16_t type;
        unsigned int read;
    };
    // Style numbers and contour types are mapped, not equal: style 1 is type 3 and style 3 is type
    // 2. An unknown style such as 9 falls back to style 0, which is type 1.
    for (const StyleCase& c :
         {StyleCase{1, 3, 1}, StyleCase{2, 7, 2}, StyleCase{3, 2, 3}, StyleCase{9, 1, 0}, StyleCase{0, 1, 0}}) {
        // Values that no style leaves behind, so the zeros expected below can only come from the
        // setter resetting them.
        record.contour.angle = 33;
        record.contour.repeatStyle = 2;
        blur.set(K::Style, QVariant(c.style));
        EXPECT_EQ(record.contour.type, c.type) << c.style;
        EXPECT_EQ(blur.get(K::Style), QVariant(c.read)) << c.style;
        if (c.type == 7) {
            EXPECT_EQ(record.contour.value, 40960u);
        } else {
            EXPECT_EQ(record.contour.angle, 0);
            EXPECT_EQ(record.contour.shift, 0);
            EXPECT_EQ(record.contour.repeatCount, 65536u);
            EXPECT_EQ(record.contour.repeatStyle, 0);
        }
    }
    record.contour.type = ContourParameters::PerlinNoise;
    // A contour type that belongs to no style reads as style 0, whereas the flicker presets return
    // an invalid value for an unknown style.
    EXPECT_EQ(blur.get(K::Style), QVariant(0u));

    // A loaded gradient of one stop: its one colour, and the next edit
    // divides by nothing.
    record.gradient.clear();
    putStop(record.gradient, 4000, rgb(1, 2, 3));
    blur.preset->updateDerived(blur.element);
    // The lower limit of 2 is for requests only; a loaded gradient keeps its single stop.
    EXPECT_EQ(blur.get(K::ColourCount), QVariant(1u));
    blur.set(K::Colour, colour(4, 5, 6), 0);
    // With one stop the spacing would divide by n - 1, which is 0. The edit places the stop at 0
    // instead, and the loaded position 4000 is lost.
    EXPECT_EQ(positions(record.gradient), (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(stopAt(record.gradient, 0), rgb(4, 5, 6));
    record.gradient.clear();
    blur.preset->updateDerived(blur.element);
    blur.set(K::Colour, colour(4, 5, 6), 0);
    EXPECT_FALSE(record.gradient.hasStops());

    for (int i = 0; i < 30; ++i) {
        // The first pass begins with the empty gradient left above, so the stops have to be
        // created from nothing.
        blur.preset->randomise(blur.element);
        const std::size_t n = record.gradient.stops().size();
        EXPECT_GE(n, 2u);
        EXPECT_LE(n, 10u);
        EXPECT_EQ(blur.get(K::ColourCount).toUInt(), n);
        // The last stop must sit exactly at the end of the range for each count, despite the
        // truncation of the positions in between.
        EXPECT_EQ(positions(record.gradient).back(), 65535);
        for (const auto& [position, stop] : record.gradient.stops())
            EXPECT_EQ(std::max({stop.colour.red, stop.colour.green, stop.colour.blue}), 255);
    }
}

TEST_F(EffectTemplates, GradientAndVignette)
{
    Fresh<GradientPresetTemplate> gradient(library);
    Fresh<VignettePresetTemplate> vignette(library);
    EXPECT_EQ(gradient.get(K::Angle), QVariant(360));
    EXPECT_EQ(colourOf(gradient.get(K::Colour, 0)), rgb(255, 255, 0));
    EXPECT_EQ(colourOf(gradient.get(K::Colour, 1)), rgb(255, 0, 0));
    EXPECT_EQ(gradient.get(K::ColourCount), QVariant(2));
    EXPECT_EQ(gradient.record().contour.repeatStyle, ContourParameters::RepeatTriangle);
    gradient.set(K::Angle, QVariant(45u));
    EXPECT_EQ(gradient.record().contour.angle, 315);
    gradient.set(K::Colour, colour(1, 1, 1), 0);
    // The colour order runs against the positions: index 0 is the stop at 65535 and another index,
    // here 4, is the stop at 0.
    EXPECT_EQ(stopAt(gradient.record().gradient, 65535), rgb(1, 1, 1));
    gradient.set(K::Colour, colour(2, 2, 2), 4);
    EXPECT_EQ(stopAt(gradient.record().gradient, 0), rgb(2, 2, 2));

    EXPECT_EQ(colourOf(vignette.get(K::Colour, 0)), rgb(255, 255, 0));
    EXPECT_EQ(colourOf(vignette.get(K::Colour, 1)), rgb(255, 0, 0));
    EXPECT_EQ(vignette.get(K::Strength).toDouble(), 0.5);
    EXPECT_EQ(vignette.record().contour.type, ContourParameters::Single);
    struct StrengthCase
    {
        double asked;
        std::uint32_t stored;
    };
    // Strength is stored in 65536ths, so 0.75 gives 49152. Negative requests become 0, but 1.5 is
    // accepted and gives 98304; the limit is not 1.
    for (const StrengthCase& c : {StrengthCase{0.75, 49152}, StrengthCase{1.5, 98304}, StrengthCase{-1, 0}}) {
        vignette.set(K::Strength, QVariant(c.asked));
        EXPECT_EQ(vignette.record().contour.value, c.stored);
    }
    vignette.set(K::Colour, colour(3, 3, 3), 0);
    // Unlike the gradient preset, the vignette keeps index 0 at position 0.
    EXPECT_EQ(stopAt(vignette.record().gradient, 0), rgb(3, 3, 3));

    // A loaded gradient without stops reads the default colour.
    vignette.record().gradient.clear();
    EXPECT_EQ(colourOf(vignette.get(K::Colour, 0)), RGBData());

    for (int i = 0; i < 30; ++i) {
        gradient.preset->randomise(gradient.element);
        EXPECT_EQ(gradient.record().contour.angle % 45, 0);
        EXPECT_GE(gradient.record().contour.angle, 45);
        vignette.preset->randomise(vignette.element);
        // The random strength runs from 0.1, truncated from 6553.6, to 1, although the setter
        // accepts more.
        EXPECT_GE(vignette.record().contour.value, 6553u);
        EXPECT_LE(vignette.record().contour.value, 65536u);
        // The gradient was emptied before the loop, so randomise has to put both stops back and
        // not just recolour existing ones.
        EXPECT_EQ(vignette.record().gradient.stops().size(), 2u);
    }
}

TEST_F(EffectTemplates, SingleHaloAndWipe)
{
    Fresh<SingleHaloPresetTemplate> halo(library);
    Fresh<SingleWipePresetTemplate> wipe(library);
    EXPECT_EQ(colourOf(halo.get(K::Colour, 0)), rgb(0, 0, 255));
    EXPECT_EQ(colourOf(halo.get(K::Colour, 1)), rgb(255, 255, 255));
    EXPECT_EQ(halo.get(K::ColourCount), QVariant(2));
    EXPECT_EQ(colourOf(wipe.get(K::Colour, 0)), rgb(0, 0, 255));
    EXPECT_EQ(halo.record().timing, 5000u);
    EXPECT_EQ(wipe.record().timing, 4000u);
    EXPECT_EQ(halo.record().contour.type, ContourParameters::Radial);
    EXPECT_EQ(wipe.record().value2, 200);
    EXPECT_EQ(wipe.record().value3, 100);
    halo.set(K::Colour, colour(3, 3, 3), 3);
    // Index 0 belongs to colourB and a higher index to colourA, the reverse of what the names
    // suggest. The check of colourB shows that the other colour is left alone.
    EXPECT_EQ(halo.record().colourA, rgb(3, 3, 3));
    EXPECT_EQ(halo.record().colourB, rgb(0, 0, 255));

    struct LoopCase
    {
        std::int64_t asked;
        unsigned int stored;
    };
    // The same range as for the rainbow presets, 1000 ms to one hour, with 2500 stored unchanged.
    for (const LoopCase& c : {LoopCase{0, 1000}, LoopCase{10 * 3600000LL, 3600000}, LoopCase{2500, 2500}}) {
        halo.set(K::LoopTime, ms(c.asked));
        wipe.set(K::LoopTime, ms(c.asked));
        EXPECT_EQ(halo.record().timing, c.stored);
        EXPECT_EQ(wipe.record().timing, c.stored);
    }
    EXPECT_EQ(wipe.get(K::Angle), QVariant(360));
    wipe.set(K::Angle, QVariant(180u));
    // 360 - 180 is 180, so this angle is the same in both senses. It checks that the value is
    // stored but not that it is reversed.
    EXPECT_EQ(wipe.record().contour.angle, 180);
    EXPECT_EQ(wipe.get(K::Angle), QVariant(180));
    EXPECT_FALSE(halo.get(K::Angle).isValid());
    const std::uint16_t haloAngle = halo.record().contour.angle;
    halo.set(K::Angle, QVariant(90u));
    EXPECT_EQ(halo.record().contour.angle, haloAngle);

    for (int i = 0; i < 40; ++i) {
        halo.preset->randomise(halo.element);
        wipe.preset->randomise(wipe.element);
        for (std::uint32_t loop : {halo.record().timing, wipe.record().timing}) {
            // Random loops are whole seconds from 1 to 30, a narrower range than the setter
            // allows.
            EXPECT_EQ(loop % 1000, 0u);
            EXPECT_GE(loop, 1000u);
            EXPECT_LE(loop, 30000u);
        }
        EXPECT_EQ(wipe.record().contour.angle % 45, 0);
        // Randomising may change colours and times but not the contour type, which is what keeps
        // this element a halo.
        EXPECT_EQ(halo.record().contour.type, ContourParameters::Radial);
    }
}

} // namespace PresetEffectTemplatesTestFile
