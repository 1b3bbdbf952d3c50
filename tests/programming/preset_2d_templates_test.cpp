/*
 * Checks the two-dimensional preset templates from the outside: their catalogue entries, fresh
 * values, input limits, randomise results and behaviour on damaged records. Most tests build Fresh
 * objects from the fixture's library, push a value in through set(), and compare the raw parameter
 * record with what get() reads back. State carries over between the steps of a test, so the rows
 * of many tables build on the rows before them and cannot be reordered freely. Where a test edits
 * a record directly, it calls updateDerived() before reading a value the preset derives from that
 * record, such as the fade fraction.
 */
#include "preset_template_support.h"

#include "programming/presets/acid_symmetry_preset_template.h"
#include "programming/presets/amorphous_preset_template.h"
#include "programming/presets/aurora_preset_template.h"
#include "programming/presets/barcode_preset_template.h"
#include "programming/presets/cold_water_preset_template.h"
#include "programming/presets/colour_sequence_halo_preset_template.h"
#include "programming/presets/colour_sequence_wipe_preset_template.h"
#include "programming/presets/colour_storm_preset_template.h"
#include "programming/presets/curtains_in_the_breeze_preset_template.h"
#include "programming/presets/dotrelle_preset_template.h"
#include "programming/presets/drawn_icons.h"
#include "programming/presets/dreaming_city_preset_template.h"
#include "programming/presets/escape_velocity_preset_template.h"
#include "programming/presets/fluctuation_preset_template.h"
#include "programming/presets/halo_preset_template.h"
#include "programming/presets/magma_flow_preset_template.h"
#include "programming/presets/neo_preset_template.h"
#include "programming/presets/outbreak_preset_template.h"
#include "programming/presets/plasma_web_preset_template.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/radar_preset_template.h"
#include "programming/presets/radioactive_decay_preset_template.h"
#include "programming/presets/raindrops_preset_template.h"
#include "programming/presets/revolution_preset_template.h"
#include "programming/presets/show_the_way_preset_template.h"
#include "programming/presets/steam_cloud_preset_template.h"
#include "programming/presets/stripes_preset_template.h"
#include "programming/presets/sunshot_preset_template.h"
#include "programming/presets/wipe_preset_template.h"
#include "programming/presets/yin_yang_preset_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Preset2dTemplatesTestFile {

using namespace PresetTemplates;
using namespace PresetTest;
using K = PropertyKind;

// GoogleTest constructs a new fixture for each TEST_F, so a test starts with a library of its own
// and sees no entries or edits left by another test.
class TwoDimensionalTemplates : public ::testing::Test
{
protected:
    TestLibrary library;
};

// Fills the library through the real catalogue function, then looks up known templates by UUID and
// compares what their factories report. A renamed template, a changed UUID or a template
// registered twice shows up here.
TEST_F(TwoDimensionalTemplates, CatalogueHoldsEveryTemplateOnce)
{
    struct Case
    {
        QString name;
        // The lookup key. It is parsed into a QUuid, so a mistyped string would be reported as a
        // missing entry and not as a wrong name.
        const char* uuid;
        // QStringList compares element by element in order, so the sequence counts as well as the
        // content. Colour Sequence Halo has its "Halo" tag last, after "Tunable White", and a
        // sorted list would fail.
        QStringList tags;
        std::int32_t type;
    };
    // These are 28 of the 51 entries the catalogue must hold. The other 23 take part only in the
    // count and the uniqueness check. Templates whose records share a struct in the tests below
    // also share a type number here, such as 204 for the six in Waves.
    const Case cases[] = {
        {"Halo", "{7CA088C7-CAC6-452B-A45F-022357373392}", {"Abstract", "Basic", "Halo", "Tunable White"}, 204},
        {"Radar",
         "{803A0192-B801-4DFF-A794-46DD855F7498}",
         {"Abstract", "Geometric", "Rotating", "Tunable White"},
         204},
        {"Radioactive Decay",
         "{151BC41E-B889-4048-A93B-57C54B3487A6}",
         {"Abstract", "Noisy", "Organic", "Tunable White"},
         204},
        {"Stripes", "{92B3D4E6-9CC9-477D-83B7-3AE564BE047E}", {"Linear", "Rotatable", "Tunable White"}, 204},
        {"Wipe",
         "{B7CBB6F1-CC8D-494D-98D6-09AF957B38BB}",
         {"Abstract", "Basic", "Linear", "Rotatable", "Tunable White", "Wipe"},
         204},
        {"Yin Yang",
         "{70D2C628-9921-4369-8790-CDCC3AF6D8C1}",
         {"Abstract", "Geometric", "Rotating", "Tunable White"},
         204},
        {"Escape Velocity", "{95892934-BDA0-4712-86BA-DEFEB19B7232}", {"Nature", "Space"}, 203},
        {"Outbreak", "{AC7FAD51-130E-41D8-9656-671885BB4AF3}", {"Abstract"}, 211},
        {"Dotrelle", "{582EE5CB-07DE-4D58-9C58-7028B9C1F7B9}", {"Abstract", "Geometric", "Tunable White"}, 214},
        {"Raindrops", "{A9AF42BF-5B3F-4798-871C-A857162AB896}", {"Nature", "Organic", "Water"}, 217},
        {"Steam Cloud", "{A9FF3C17-B6DB-408D-BB54-A3ABF0DDE8FA}", {"Nature", "Organic"}, 217},
        {"Sunshot", "{E97582A6-5F82-4ABF-8B00-AB491A029C5C}", {"Abstract"}, 217},
        {"Amorphous", "{24DCA1FD-5F4B-4FD3-BABC-585B546752BD}", {"Abstract", "Organic"}, 207},
        {"Cold Water", "{1D84CC2D-9025-4F49-ACE6-AFFDBCD1727E}", {"Nature", "Organic", "Water"}, 207},
        {"Colour Storm", "{B24FB586-0DFA-4A67-9315-BAB63AF58F5E}", {"Abstract"}, 207},
        {"Magma Flow", "{DF214CC0-B3C1-427C-9D63-4FC53901F346}", {"Fire", "Nature", "Organic"}, 207},
        {"Neo", "{1CCC954E-986B-4BA5-BB16-DC42FB63EBAC}", {"Abstract", "Vertical"}, 207},
        {"Plasma Web", "{D151AE10-BF09-4E8B-B0D7-88AA9DD5D6A6}", {"Abstract", "Organic"}, 207},
        {"Acid Symmetry",
         "{15458E19-3BDC-4973-86D9-C1AD488CAC65}",
         {"Abstract", "Linear", "Rotatable", "Tunable White", "Vertical"},
         209},
        {"Colour Sequence Halo", "{93F0C0C3-82A7-4CC7-BD4D-B1F65EDBFCAA}", {"Basic", "Tunable White", "Halo"}, 209},
        {"Colour Sequence Wipe",
         "{ED5EBD15-5250-4612-BAC4-F475AFF286CD}",
         {"Basic", "Rotatable", "Tunable White", "Wipe"},
         209},
        {"Dreaming City", "{EA7D0A02-BDD8-4CE5-AD1B-1BD32EF72848}", {"Abstract", "Geometric", "Tunable White"}, 209},
        {"Revolution",
         "{FFB543D3-975B-483B-AE7C-18AE07BF20D9}",
         {"Abstract", "Geometric", "Rotating", "Tunable White"},
         209},
        {"Show The Way", "{096805BD-393A-48E0-97EF-B26907FC0AC5}", {"Abstract", "Geometric", "Tunable White"}, 209},
        {"Aurora", "{E0EF1E77-80AA-4BBC-BCC8-9F5203B540B8}", {"Nature", "Space", "Vertical"}, 219},
        {"Barcode", "{8A8BDF62-5AD0-42A5-8494-3E839BB442DF}", {"Abstract", "Linear"}, 219},
        {"Curtains In The Breeze", "{53E082E4-4066-4627-99BF-2F436BBB14B9}", {"Vertical"}, 219},
        {"Fluctuation", "{407BBB7C-5670-46B5-8D55-63E2BFE30AA3}", {"Uniform"}, 219},
    };
    addCatalogueTemplates(library, DrawnIcons::instance());
    // The total is written out, so adding a template to the catalogue or removing one means
    // changing this number too. ASSERT stops the test here, because the later checks mean little
    // over a wrong set.
    ASSERT_EQ(library.entries().size(), 51u);
    // A set drops repeats, so its size falls below the number of entries as soon as two entries
    // share a UUID.
    std::set<QUuid> uuids;
    for (const auto& entry : library.entries())
        uuids.insert(entry.uuid);
    EXPECT_EQ(uuids.size(), library.entries().size());
    for (const Case& c : cases) {
        const auto entry = library.findEntry(QUuid(c.uuid));
        // ASSERT and not EXPECT, since the lines below dereference the iterator and must not be
        // reached when the lookup gave end().
        ASSERT_NE(entry, library.entries().end()) << c.name.toStdString();
        EXPECT_EQ(entry->factory->getName(), c.name);
        EXPECT_EQ(entry->factory->getCategories(), c.tags) << c.name.toStdString();
        EXPECT_EQ(entry->factory->getElementType(), c.type) << c.name.toStdString();
        EXPECT_FALSE(entry->icon.isNull()) << c.name.toStdString();
    }
}

// Covers the six presets that store a Wave2DParameters record. The defaults are compared first,
// while the records are untouched. After that each block edits the same objects, so a value
// expected further down may come from an earlier set().
TEST_F(TwoDimensionalTemplates, Waves)
{
    Fresh<HaloPresetTemplate> halo(library);
    Fresh<RadarPresetTemplate> radar(library);
    Fresh<RadioactiveDecayPresetTemplate> decay(library);
    Fresh<StripesPresetTemplate> stripes(library);
    Fresh<WipePresetTemplate> wipe(library);
    Fresh<YinYangPresetTemplate> yinYang(library);

    // The defaults, field by field.
    struct DefaultsCase
    {
        // A reference to the live record and not a copy, so the table shows the defaults only as
        // long as it is walked before the first set().
        const Wave2DParameters& record;
        RGBData first, second;
        std::uint32_t loop;
        std::uint16_t contourType, angle;
        std::int16_t shift;
        // Fixed point with 65536 for one repeat: 131072 is two repeats, 32768 is half of one, and
        // 6553 is a tenth with the fraction cut off.
        std::uint32_t repeatCount;
        std::uint16_t style, density;
        std::uint8_t invert;
    };
    const DefaultsCase defaults[] = {
        {halo.record(), rgb(255, 255, 255), rgb(0, 0, 255), 5000, 1, 0, 0, 32768, 1, 100, 0},
        {radar.record(), rgb(0, 255, 0), rgb(0, 0, 0), 2000, 2, 90, 0, 65536, 6, 25, 0},
        {decay.record(), rgb(255, 0, 255), rgb(0, 0, 10), 10000, 4, 0, 0, 0, 5, 25, 1},
        {stripes.record(), rgb(0, 0, 255), rgb(255, 255, 255), 1000, 0, 0, 0, 131072, 1, 100, 0},
        {wipe.record(), rgb(255, 255, 255), rgb(0, 0, 255), 4000, 0, 0, 0, 6553, 1, 25, 0},
        {yinYang.record(), rgb(255, 255, 255), rgb(0, 0, 0), 4000, 2, 45, 135, 65536, 3, 100, 0},
    };
    for (const DefaultsCase& c : defaults) {
        // The loop time doubles as the label in a failure message. 4000 can mean either Wipe or
        // Yin Yang.
        EXPECT_EQ(c.record.colourA, c.first) << c.loop;
        EXPECT_EQ(c.record.colourB, c.second) << c.loop;
        EXPECT_TRUE(c.record.timingFlag);
        EXPECT_EQ(c.record.timing, c.loop);
        EXPECT_EQ(c.record.contour.type, c.contourType) << c.loop;
        // For a noise contour the angle, shift and repeat count are not compared, so zeros in such
        // a row prove nothing about the record.
        if (c.contourType != ContourParameters::Noise) {
            EXPECT_EQ(c.record.contour.angle, c.angle) << c.loop;
            EXPECT_EQ(c.record.contour.shift, c.shift) << c.loop;
            EXPECT_EQ(c.record.contour.repeatCount, c.repeatCount) << c.loop;
        }
        EXPECT_EQ(c.record.style, c.style) << c.loop;
        EXPECT_EQ(c.record.density, c.density) << c.loop;
        EXPECT_EQ(c.record.direction, 0);
        EXPECT_EQ(c.record.option, c.invert) << c.loop;
    }
    // The seed is the contour value that matters for Radioactive Decay, and the table has no
    // column for it.
    EXPECT_EQ(decay.record().contour.seed, 1);

    // The steps run against the field names: step 0 reads colourB and step 1 reads colourA. Step 7
    // reads colourA as well, so a step past the second is not refused here, unlike in the gradient
    // and chase presets.
    EXPECT_EQ(colourOf(halo.get(K::Colour, 0)), rgb(0, 0, 255));
    EXPECT_EQ(colourOf(halo.get(K::Colour, 1)), rgb(255, 255, 255));
    EXPECT_EQ(colourOf(halo.get(K::Colour, 7)), rgb(255, 255, 255));
    EXPECT_EQ(halo.get(K::ColourCount), QVariant(2));
    // A preset with a single colour offers no count, and an unsupported property reads as an
    // invalid QVariant.
    EXPECT_FALSE(decay.get(K::ColourCount).isValid());
    // The default of 32768 is half a repeat, and the whole number read from it is 0. Setting 3
    // stores 3 x 65536 = 196608, which reads back as 3.
    EXPECT_EQ(halo.get(K::Count), QVariant(0u));
    halo.set(K::Count, QVariant(3u));
    EXPECT_EQ(halo.record().contour.repeatCount, 196608u);
    EXPECT_EQ(halo.get(K::Count), QVariant(3u));

    // One style edit: the index asked for, the code the record then holds, and the index read back
    // from that code.
    struct StyleCase
    {
        unsigned int asked;
        std::uint16_t code;
        unsigned int read;
    };
    // Index and code are different numberings, so a lookup is needed both ways: 2 is stored as 4
    // and reads as 2. Index 7 is out of range and falls back to code 1, which reads as 0.
    for (const StyleCase& c : {StyleCase{2, 4, 2}, StyleCase{7, 1, 0}, StyleCase{1, 3, 1}, StyleCase{3, 6, 3}}) {
        stripes.set(K::Style, QVariant(c.asked));
        EXPECT_EQ(stripes.record().style, c.code) << c.asked;
        EXPECT_EQ(stripes.get(K::Style), QVariant(c.read)) << c.asked;
    }
    // Written straight into the record, since set() stores 5 for none of the indices tried above.
    // A code with no index must read as 0 and not as an error.
    halo.record().style = 5;
    EXPECT_EQ(halo.get(K::Style), QVariant(0u));

    // The stored angle runs the other way round: reading gives 360 minus the stored value. A
    // stored 0 therefore reads 360, and asking for 90 stores 270, which reads back as 90.
    EXPECT_EQ(stripes.get(K::Angle), QVariant(360));
    EXPECT_EQ(wipe.get(K::Angle), QVariant(360));
    wipe.set(K::Angle, QVariant(90u));
    EXPECT_EQ(wipe.record().contour.angle, 270);
    EXPECT_EQ(wipe.get(K::Angle), QVariant(90));
    EXPECT_FALSE(halo.get(K::Angle).isValid());

    // Each row holds the time asked for, the time the four limited presets store, and the time
    // Stripes stores. The limits are 1000 and 3600000 ms, so 500 becomes 1000 and 7200000 becomes
    // 3600000. Stripes takes both unchanged.
    for (const auto& [asked, limited, asIs] : {std::tuple<std::int64_t, unsigned int, unsigned int>{500, 1000, 500},
                                               {7200000, 3600000, 7200000},
                                               {2500, 2500, 2500}}) {
        halo.set(K::LoopTime, ms(asked));
        radar.set(K::LoopTime, ms(asked));
        wipe.set(K::LoopTime, ms(asked));
        yinYang.set(K::LoopTime, ms(asked));
        stripes.set(K::LoopTime, ms(asked));
        for (const Wave2DParameters* record : {&halo.record(), &radar.record(), &wipe.record(), &yinYang.record()})
            EXPECT_EQ(record->timing, limited) << asked;
        EXPECT_EQ(stripes.record().timing, asIs) << asked;
    }
    // Radioactive Decay has no loop time to offer.
    decay.set(K::LoopTime, ms(2000));
    // The 2000 ms edit must be ignored, which leaves the default of 10000 in the record.
    EXPECT_EQ(decay.record().timing, 10000u);
    EXPECT_FALSE(decay.get(K::LoopTime).isValid());

    // Exactly one of the two pointers is set in a row, and it picks the preset to edit. The two
    // keep different limits for the same property.
    struct DensityCase
    {
        Fresh<RadarPresetTemplate>* radar;
        Fresh<RadioactiveDecayPresetTemplate>* decay;
        double asked;
        std::uint16_t stored;
    };
    // Density is stored in hundredths and truncated. 0.29 x 100 is slightly under 29 in doubles,
    // so 28 is stored, and 0.57 gives 56 in the same way. Radioactive Decay keeps to 10 to 100.
    // Radar accepts 1e12 and stops at 65535, the most a 16-bit field can hold.
    const DensityCase densities[] = {
        {&radar, nullptr, 0.29, 28}, {&radar, nullptr, 0.57, 56}, {nullptr, &decay, 0.05, 10},
        {nullptr, &decay, 3.0, 100}, {nullptr, &decay, 0.55, 55}, {&radar, nullptr, 1e12, 65535},
    };
    for (const DensityCase& c : densities) {
        if (c.radar) {
            c.radar->set(K::Density, QVariant(c.asked));
            EXPECT_EQ(c.radar->record().density, c.stored) << c.asked;
        } else {
            c.decay->set(K::Density, QVariant(c.asked));
            EXPECT_EQ(c.decay->record().density, c.stored) << c.asked;
        }
    }
    // Reading divides the stored 28 by 100, so the value comes back as 0.28 and not as the 0.29
    // that was set. A caller must not expect an exact round trip.
    radar.set(K::Density, QVariant(0.29));
    EXPECT_EQ(radar.get(K::Density).toDouble(), 0.28);

    // One colour: the dark field keeps its own colour and takes the temperature.
    RGBData warm = rgb(10, 20, 30);
    // A temperature is added to the colour so that the test can see which parts of it reach
    // colourB.
    warm.temperature = 40;
    // The mask is first narrowed to the four named channels. That way the later check against
    // MaskAll shows that set() itself widened it.
    decay.record().colourB.mask = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
    // The edit names step 1 on a preset with one colour. It still lands in colourA, and step 0
    // reads it back, so the step number has no effect here.
    decay.set(K::Colour, QVariant::fromValue(warm), 1);
    EXPECT_EQ(decay.record().colourA, warm);
    EXPECT_EQ(decay.record().colourB.red, 0);
    EXPECT_EQ(decay.record().colourB.blue, 10);
    EXPECT_EQ(decay.record().colourB.alpha, 255);
    EXPECT_EQ(decay.record().colourB.temperature, 40);
    EXPECT_EQ(decay.record().colourB.mask, RGBData::MaskAll);
    EXPECT_EQ(colourOf(decay.get(K::Colour, 0)), warm);

    // 5 is not a direction the record may hold. It is stored as 1, and 1 is what reads back.
    radar.set(K::RotationDirection, QVariant(5u));
    EXPECT_EQ(radar.record().direction, 1);
    EXPECT_EQ(radar.get(K::RotationDirection), QVariant(1));
    EXPECT_FALSE(halo.get(K::RotationDirection).isValid());

    // Random results can only be checked against rules, so the loop repeats 60 times and collects
    // the angles of Stripes for two checks after it.
    std::set<int> angles;
    for (int i = 0; i < 60; ++i) {
        stripes.preset->randomise(stripes.element);
        EXPECT_EQ(stripes.record().timing % 1000, 0u);
        EXPECT_GE(stripes.record().timing, 1000u);
        EXPECT_LE(stripes.record().timing, 30000u);
        EXPECT_EQ(stripes.record().contour.angle % 45, 0);
        angles.insert(stripes.get(K::Angle).toInt());
        EXPECT_LE(stripes.get(K::Count).toUInt(), 5u);
        yinYang.preset->randomise(yinYang.element);
        EXPECT_GE(yinYang.record().timing, 4000u);
        EXPECT_LE(yinYang.record().timing, 20000u);
        // A copy and not a reference, because randomise() overwrites the record it is compared
        // with. Radioactive Decay has to keep its loop time and the red of its dark field while
        // the density changes.
        const Wave2DParameters before = decay.record();
        decay.preset->randomise(decay.element);
        EXPECT_GE(decay.record().density, 10);
        EXPECT_LE(decay.record().density, 100);
        EXPECT_EQ(decay.record().timing, before.timing);
        EXPECT_EQ(decay.record().colourB.red, before.colourB.red);
    }
    // A check on the spread. If the eight multiples of 45 below 360 are drawn evenly, 60 rounds
    // miss both 0 and 45 with a chance of (6/8)^60, about 3 in 100 million.
    EXPECT_TRUE(angles.count(0) || angles.count(45));
    // The strict limit matters. A stored 0 reads as 360, so a drawn angle of 0 has to be stored as
    // 360 to pass.
    for (int angle : angles)
        EXPECT_TRUE(angle % 45 == 0 && angle < 360) << angle;
}

// Covers one preset each of three other record types. The three parts use separate Fresh objects,
// but within a part the edits add up.
TEST_F(TwoDimensionalTemplates, StarfieldFirefliesAndTiles)
{
    Fresh<EscapeVelocityPresetTemplate> stars(library);
    EXPECT_EQ(stars.get(K::Speed).toDouble(), 0.9);
    EXPECT_EQ(stars.get(K::Count), QVariant(200));
    // There is one colour, so step 3 reads the same as step 0. It is kept in colourB, the field
    // whose channels the randomise loop inspects, while colourA stays black.
    EXPECT_EQ(colourOf(stars.get(K::Colour, 0)), rgb(255, 235, 185));
    EXPECT_EQ(colourOf(stars.get(K::Colour, 3)), rgb(255, 235, 185));
    EXPECT_EQ(stars.get(K::ColourCount), QVariant(1));
    EXPECT_EQ(stars.record().colourA, rgb(0, 0, 0));
    EXPECT_EQ(stars.record().seed, 55068);
    EXPECT_EQ(stars.record().value, 1.0f);

    struct Case
    {
        K kind;
        QVariant asked;
        std::uint16_t stored;
        QVariant read;
    };
    // The speed rows fit 1000 + (1 - speed) x 20000, with the speed first limited to 0.02 to 1. So
    // 0.02 gives 20600 and 1 gives 1000. 12 x 0.05 is a little above 0.6 in doubles, so the result
    // falls just under 9000, is cut to 8999 and reads back as 0.60005. NaN ends at the lower
    // limit.
    const Case starCases[] = {
        {K::Count, QVariant(0u), 1, QVariant(1)},
        {K::Count, QVariant(5000u), 1000, QVariant(1000)},
        {K::Speed, QVariant(0.0), 20600, QVariant(0.02)},
        {K::Speed, QVariant(2.0), 1000, QVariant(1.0)},
        {K::Speed, QVariant(12 * 0.05), 8999, QVariant(0.60005)},
        {K::Speed, QVariant(std::nan("")), 20600, QVariant(0.02)},
    };
    for (const Case& c : starCases) {
        stars.set(c.kind, c.asked);
        // Chooses the record field that belongs to the property just set, so one table serves both
        // Count and Speed.
        EXPECT_EQ(c.kind == K::Count ? stars.record().count : stars.record().speed, c.stored)
            << c.asked.toString().toStdString();
        EXPECT_EQ(stars.get(c.kind), c.read) << c.asked.toString().toStdString();
    }
    for (int i = 0; i < 30; ++i) {
        stars.preset->randomise(stars.element);
        // 1000 to 20000 corresponds to speeds from 1 down to 0.05, a narrower range than set()
        // accepts.
        EXPECT_GE(stars.record().speed, 1000);
        EXPECT_LE(stars.record().speed, 20000);
        EXPECT_GE(stars.record().count, 1);
        EXPECT_LE(stars.record().count, 1000);
        // The strongest channel has to be at 255, so a drawn colour may vary in hue and saturation
        // but is never dark.
        EXPECT_EQ(std::max({stars.record().colourB.red, stars.record().colourB.green, stars.record().colourB.blue}),
                  255);
    }

    Fresh<OutbreakPresetTemplate> outbreak(library);
    // Three steps exist and step 3 is refused in both directions: it reads invalid, and writing it
    // leaves the whole record equal to the copy taken before. Step 0 is held in colourC, as the
    // edit further down shows.
    EXPECT_EQ(colourOf(outbreak.get(K::Colour, 0)), rgb(0, 0, 0));
    EXPECT_EQ(colourOf(outbreak.get(K::Colour, 1)), rgb(255, 0, 0));
    EXPECT_EQ(colourOf(outbreak.get(K::Colour, 2)), rgb(255, 128, 0));
    EXPECT_FALSE(outbreak.get(K::Colour, 3).isValid());
    EXPECT_EQ(outbreak.get(K::Density).toDouble(), 0.1);
    const FirefliesParameters before = outbreak.record();
    outbreak.set(K::Colour, colour(1, 2, 3), 3);
    EXPECT_EQ(outbreak.record(), before);
    outbreak.set(K::Colour, colour(1, 2, 3), 0);
    EXPECT_EQ(outbreak.record().colourC, rgb(1, 2, 3));
    // The loop time is held between 1000 and 300000 ms, so 600000 and 10 land on the two ends.
    outbreak.set(K::LoopTime, ms(600000));
    EXPECT_EQ(outbreak.record().timing, 300000u);
    outbreak.set(K::LoopTime, ms(10));
    EXPECT_EQ(outbreak.record().timing, 1000u);
    // Density is in thousandths here, not hundredths: 0.0505 x 1000 is 50.5, cut to 50.
    outbreak.set(K::Density, QVariant(0.0505));
    EXPECT_EQ(outbreak.record().density, 50);
    for (int i = 0; i < 30; ++i) {
        outbreak.preset->randomise(outbreak.element);
        EXPECT_EQ(outbreak.record().timing % 1000, 0u);
        EXPECT_GE(outbreak.record().density, 50);
        EXPECT_LE(outbreak.record().density, 1000);
        // A drawn colour must have its channels set, since a partly masked colour would not be
        // complete.
        EXPECT_TRUE(outbreak.record().colourB.isComplete());
    }

    Fresh<DotrellePresetTemplate> tiles(library);
    // A reference to the live record, so the checks below see each edit without fetching the
    // record again.
    TilesParameters& record = tiles.record();
    // Three colours in equal bands with hard edges. Each band has a stop at both ends, and
    // neighbouring bands meet one unit apart, as at 21845 and 21846.
    EXPECT_EQ(positions(record.gradient), (std::vector<std::uint16_t>{0, 21845, 21846, 43690, 43691, 65535}));
    EXPECT_EQ(tiles.get(K::FadeFraction).toDouble(), 0.5);
    // The fade is a time: loop time / value2 x fraction. With value2 at 4 and a fraction of 0.5,
    // the stored 7500 belongs to a loop of 60000.
    EXPECT_EQ(record.value1, 7500);
    EXPECT_EQ(tiles.get(K::Width), QVariant(3));
    EXPECT_EQ(tiles.get(K::Height), QVariant(4));
    EXPECT_EQ(colourOf(tiles.get(K::Colour, 1)), rgb(0, 0, 255));
    EXPECT_FALSE(tiles.get(K::Colour, 3).isValid());

    struct TileCase
    {
        K kind;
        QVariant asked;
        std::uint32_t loop;
        std::int32_t fade;
        int width, height;
    };
    // The rows run in order on one record. A new loop time keeps the fraction and recomputes the
    // fade: 20000 / 4 x 0.5 = 2500. A fraction of 2.0 is limited to 1 and gives 5000, and -1.0
    // gives 0. A loop of 5000 is raised to 10000, while width and height stay within 1 to 100.
    const TileCase tileCases[] = {
        {K::LoopTime, ms(20000), 20000, 2500, 3, 4},  {K::FadeFraction, QVariant(2.0), 20000, 5000, 3, 4},
        {K::LoopTime, ms(60000), 60000, 15000, 3, 4}, {K::FadeFraction, QVariant(-1.0), 60000, 0, 3, 4},
        {K::LoopTime, ms(5000), 10000, 0, 3, 4},      {K::FadeFraction, QVariant(0.5), 10000, 1250, 3, 4},
        {K::Width, QVariant(0u), 10000, 1250, 1, 4},  {K::Height, QVariant(250u), 10000, 1250, 1, 100},
    };
    for (const TileCase& c : tileCases) {
        tiles.set(c.kind, c.asked);
        EXPECT_EQ(record.timing, c.loop) << c.asked.toString().toStdString();
        EXPECT_EQ(record.value1, c.fade) << c.asked.toString().toStdString();
        EXPECT_EQ(record.width, c.width);
        EXPECT_EQ(record.height, c.height);
    }
    // A copy taken before the edit. Step 2 owns the last band, so only the stops at 43691 and
    // 65535 may change, and the other four must match this copy.
    const ColourGradient gradient = record.gradient;
    tiles.set(K::Colour, colour(9, 9, 9), 2);
    EXPECT_EQ(stopAt(record.gradient, 43691), rgb(9, 9, 9));
    EXPECT_EQ(stopAt(record.gradient, 65535), rgb(9, 9, 9));
    for (std::uint16_t position : {0, 21845, 21846, 43690})
        EXPECT_EQ(stopAt(record.gradient, position), stopAt(gradient, position)) << position;
    // The edit has to replace the colours of existing stops. Inserting new ones would leave more
    // than six.
    EXPECT_EQ(record.gradient.stops().size(), 6u);

    // A damaged record without steps reads no fraction and divides by nothing.
    record.value2 = 0;
    // The record was edited behind the preset's back, so the fraction has to be derived again
    // before it is read. Without this call the preset could still answer with the old one.
    tiles.preset->updateDerived(tiles.element);
    EXPECT_EQ(tiles.get(K::FadeFraction).toDouble(), 0.0);
    tiles.set(K::LoopTime, ms(20000));
    EXPECT_EQ(record.value1, 0);
    // Puts the divisor back, since the loop below works out the expected fade with 4.0.
    record.value2 = 4;
    for (int i = 0; i < 30; ++i) {
        tiles.preset->randomise(tiles.element);
        const double fraction = tiles.get(K::FadeFraction).toDouble();
        // Quarters are exact in binary, so fmod can be compared with 0.0 without a tolerance.
        EXPECT_EQ(std::fmod(fraction, 0.25), 0.0);
        // Repeats the fade formula, truncation included, to show that randomise() leaves loop
        // time, fraction and fade in agreement.
        EXPECT_EQ(record.value1, static_cast<std::int32_t>(record.timing / 4.0 * fraction));
        EXPECT_GE(record.width, 1);
        EXPECT_LE(record.height, 10);
        EXPECT_EQ(record.gradient.stops().size(), 6u);
    }
}

// Covers the three presets that store a RippleParameters record. Two of them offer the same
// Density property but keep it in different fields, and the third offers Count instead.
TEST_F(TwoDimensionalTemplates, Ripples)
{
    Fresh<RaindropsPresetTemplate> rain(library);
    Fresh<SteamCloudPresetTemplate> steam(library);
    Fresh<SunshotPresetTemplate> sun(library);
    EXPECT_EQ(rain.get(K::Density).toDouble(), 1.0);
    EXPECT_EQ(steam.get(K::Density).toDouble(), 0.5);
    // Rain offers three colours over a gradient of only two stops, so the number of steps cannot
    // be read off the gradient.
    EXPECT_EQ(positions(rain.record().gradient), (std::vector<std::uint16_t>{24192, 49371}));
    EXPECT_EQ(colourOf(rain.get(K::Colour, 0)), rgb(32, 70, 218));
    EXPECT_EQ(colourOf(rain.get(K::Colour, 1)), rgb(38, 208, 255));
    EXPECT_EQ(colourOf(rain.get(K::Colour, 2)), rgb(34, 123, 229));
    EXPECT_EQ(colourOf(steam.get(K::Colour, 1)), rgb(124, 221, 255));
    EXPECT_EQ(colourOf(steam.get(K::Colour, 2)), rgb(0, 157, 211));
    EXPECT_EQ(rain.get(K::ColourCount), QVariant(3));
    EXPECT_EQ(sun.get(K::ColourCount), QVariant(2));
    EXPECT_EQ(sun.record().value4, 8);
    EXPECT_EQ(steam.record().value8, 0);
    EXPECT_EQ(rain.record().value2, 4.0f);

    struct Case
    {
        K kind;
        QVariant asked;
        std::uint32_t raindropsLoop;
        std::uint16_t steamCount;
    };
    // One density, two encodings. Raindrops turns it into a loop time of 10000 + (1 - density) x
    // 100000, so denser rain means a shorter loop: 0.55 comes out just below 55000 and is cut to
    // 54999. Steam Cloud stores hundredths in value4, here 55. The density is limited to 0.01 to
    // 1, and NaN counts as the lowest.
    const Case cases[] = {
        {K::Density, QVariant(0.0), 109000, 1},  {K::Density, QVariant(1.5), 10000, 100},
        {K::Density, QVariant(0.55), 54999, 55}, {K::Density, QVariant(0.005), 109000, 1},
        {K::Density, QVariant(2.0), 10000, 100}, {K::Density, QVariant(std::nan("")), 109000, 1},
    };
    for (const Case& c : cases) {
        rain.set(c.kind, c.asked);
        steam.set(c.kind, c.asked);
        EXPECT_EQ(rain.record().timing, c.raindropsLoop) << c.asked.toString().toStdString();
        EXPECT_EQ(steam.record().value4, c.steamCount) << c.asked.toString().toStdString();
    }

    struct SunCase
    {
        K kind;
        QVariant asked;
        std::uint32_t loop;
        std::uint16_t count;
    };
    // Each row changes one property and states both, so a side effect on the other would show.
    // Count is held to 3 to 16 and the loop time to 10000 to 300000 ms. The rows build on one
    // another, which is why 16 stays until the last one sets 7.
    const SunCase sunCases[] = {
        {K::Count, QVariant(2u), 10000, 3},    {K::Count, QVariant(20u), 10000, 16}, {K::LoopTime, ms(5000), 10000, 16},
        {K::LoopTime, ms(400000), 300000, 16}, {K::Count, QVariant(7u), 300000, 7},
    };
    for (const SunCase& c : sunCases) {
        sun.set(c.kind, c.asked);
        EXPECT_EQ(sun.record().timing, c.loop) << c.asked.toString().toStdString();
        EXPECT_EQ(sun.record().value4, c.count) << c.asked.toString().toStdString();
    }
    // Step 0 of Sunshot lives in two places, the colour field and the gradient stop at 0. An edit
    // has to write both or they drift apart. Step 1 is the stop at 65535.
    sun.set(K::Colour, colour(5, 6, 7), 0);
    EXPECT_EQ(sun.record().colour, rgb(5, 6, 7));
    EXPECT_EQ(stopAt(sun.record().gradient, 0), rgb(5, 6, 7));
    EXPECT_EQ(colourOf(sun.get(K::Colour, 0)), rgb(5, 6, 7));
    sun.set(K::Colour, colour(8, 9, 10), 1);
    EXPECT_EQ(stopAt(sun.record().gradient, 65535), rgb(8, 9, 10));

    // Steps past the end change nothing.
    const RippleParameters sunBefore = sun.record();
    const RippleParameters rainBefore = rain.record();
    sun.set(K::Colour, colour(1, 1, 1), 2);
    rain.set(K::Colour, colour(1, 1, 1), 3);
    EXPECT_FALSE(sun.get(K::Colour, 2).isValid());
    EXPECT_FALSE(rain.get(K::Colour, 3).isValid());
    EXPECT_EQ(sun.record(), sunBefore);
    EXPECT_EQ(rain.record(), rainBefore);
    EXPECT_FALSE(rain.get(K::Speed).isValid());

    for (int i = 0; i < 30; ++i) {
        // Takes the record before the draw, copies in the one field that may change and compares
        // the whole. A randomise() that touched anything else, such as a colour, would fail.
        RippleParameters rainExpected = rain.record();
        rain.preset->randomise(rain.element);
        // n / 20 in doubles: 100000 down to 10000 in steps of 5000, some truncated one below.
        EXPECT_LE((rain.record().timing + 1) % 5000, 1u);
        // 9999 allows for a 10000 that lost its fraction. The check above accepts the same loss:
        // after adding one, a multiple of 5000 leaves 1 and a value just below it leaves 0.
        EXPECT_GE(rain.record().timing, 9999u);
        EXPECT_LE(rain.record().timing, 100000u);
        rainExpected.timing = rain.record().timing;
        EXPECT_EQ(rain.record(), rainExpected);
        RippleParameters steamExpected = steam.record();
        steam.preset->randomise(steam.element);
        EXPECT_EQ(steam.record().value4 % 5, 0);
        steamExpected.value4 = steam.record().value4;
        EXPECT_EQ(steam.record(), steamExpected);
        sun.preset->randomise(sun.element);
        EXPECT_GE(sun.record().value4, 3);
        EXPECT_LE(sun.record().value4, 10);
        // The draw has to keep both copies of the first colour equal, just as set() does.
        EXPECT_EQ(sun.record().colour, stopAt(sun.record().gradient, 0));
    }
}

// Covers the presets that store a PerlinNoiseParameters record. Their speeds turn into loop times,
// and their colours live in gradients whose stops each preset arranges in its own way.
TEST_F(TwoDimensionalTemplates, PerlinNoise)
{
    Fresh<AmorphousPresetTemplate> amorphous(library);
    Fresh<NeoPresetTemplate> neo(library);
    Fresh<PlasmaWebPresetTemplate> plasma(library);
    EXPECT_EQ(amorphous.get(K::Speed).toDouble(), 0.5);
    EXPECT_EQ(amorphous.record().timing, 55000u);
    EXPECT_EQ(amorphous.get(K::Scale), QVariant(2.0f));
    EXPECT_EQ(colourOf(amorphous.get(K::Colour, 0)), rgb(255, 0, 0));
    EXPECT_EQ(colourOf(amorphous.get(K::Colour, 1)), rgb(0, 0, 255));
    EXPECT_FALSE(amorphous.get(K::Colour, 2).isValid());
    EXPECT_EQ(amorphous.get(K::ColourCount), QVariant(2));
    EXPECT_EQ(plasma.get(K::ColourCount), QVariant(3));
    EXPECT_FALSE(neo.get(K::ColourCount).isValid());
    amorphous.set(K::Scale, QVariant(5.5));
    // The edit is checked on scale2, while the random scale in the last loop is checked on scale1.
    EXPECT_EQ(amorphous.record().scale2, 5.5f);

    struct SpeedCase
    {
        double asked;
        std::uint32_t amorphous, neo;
    };
    // The rows fit base + (1 - speed) x 100000, with a base of 5000 for Amorphous and Plasma Web
    // and 30000 for Neo, and the speed limited to 0.02 to 1. For 0.55 the product falls just short
    // of 45000. The sum is cut to 49999 with the smaller base, but rounds up to a full 75000 with
    // the larger one.
    const SpeedCase speeds[] = {
        {0.01, 103000, 128000}, {5.0, 5000, 30000},     {0.55, 49999, 75000},
        {1.0, 5000, 30000},     {0.02, 103000, 128000}, {std::nan(""), 103000, 128000},
    };
    for (const SpeedCase& c : speeds) {
        amorphous.set(K::Speed, QVariant(c.asked));
        neo.set(K::Speed, QVariant(c.asked));
        plasma.set(K::Speed, QVariant(c.asked));
        EXPECT_EQ(amorphous.record().timing, c.amorphous) << c.asked;
        EXPECT_EQ(plasma.record().timing, c.amorphous) << c.asked;
        EXPECT_EQ(neo.record().timing, c.neo) << c.asked;
    }

    // Neo: the colour and its dimmed form on stop ids 0 to 3.
    ColourGradient& neoGradient = neo.record().gradient;
    EXPECT_EQ(positions(neoGradient), (std::vector<std::uint16_t>{0, 32767, 32768, 65535}));
    // Ids 0 and 2 carry the colour and ids 1 and 3 its dim form, where a full channel of 255
    // becomes 40.
    const RGBData neoStops[] = {rgb(0, 255, 0), rgb(0, 40, 0), rgb(0, 255, 0), rgb(0, 40, 0)};
    for (std::uint32_t id = 0; id < 4; ++id)
        EXPECT_EQ(neoGradient.getStop(id).colour, neoStops[id]) << id;
    // A second object, because the speed rows have already changed the first one and its default
    // can no longer be read.
    Fresh<NeoPresetTemplate> freshNeo(library);
    EXPECT_EQ(freshNeo.get(K::Speed).toDouble(), 0.5);
    // A colour with one channel masked out is not dimmed: it must reach all four stops unchanged.
    // The step numbers 4 and 9 used here have no effect, as Neo has one colour.
    RGBData noBlue = rgb(200, 100, 50);
    noBlue.mask &= static_cast<std::uint8_t>(~RGBData::MaskBlue);
    neo.set(K::Colour, QVariant::fromValue(noBlue), 4);
    for (std::uint32_t id = 0; id < 4; ++id)
        EXPECT_EQ(neoGradient.getStop(id).colour, noBlue) << id;
    EXPECT_EQ(colourOf(neo.get(K::Colour, 9)), noBlue);

    // Plasma Web: each step owns its mirrored pair.
    const ColourGradient plasmaBefore = plasma.record().gradient;
    plasma.set(K::Colour, colour(1, 2, 3), 1);
    for (const std::uint16_t position : positions(plasmaBefore)) {
        // The pair of step 1 lies the same distance from both ends: 28937 + 36598 = 65535. The
        // loop visits every position, so it also proves that the other five stops keep their
        // colours.
        const bool near = position == 28937 || position == 36598;
        EXPECT_EQ(stopAt(plasma.record().gradient, position), near ? rgb(1, 2, 3) : stopAt(plasmaBefore, position))
            << position;
    }
    const PerlinNoiseParameters plasmaAfter = plasma.record();
    plasma.set(K::Colour, colour(4, 5, 6), 3);
    // Only steps 0 to 2 exist. Writing step 3 has to leave the whole record alone, including the
    // seven stop positions.
    EXPECT_EQ(plasma.record(), plasmaAfter);
    EXPECT_EQ(positions(plasma.record().gradient),
              (std::vector<std::uint16_t>{12341, 24681, 28937, 32768, 36598, 40854, 53194}));

    // Cold Water has a loop time where the presets above have a speed. It is held to 30000 to
    // 300000 ms, so 10000 reads back as 30000.
    Fresh<ColdWaterPresetTemplate> water(library);
    for (const auto& [asked, stored] :
         {std::pair<std::int64_t, unsigned int>{10000, 30000}, {600000, 300000}, {45000, 45000}}) {
        water.set(K::LoopTime, ms(asked));
        EXPECT_EQ(water.get(K::LoopTime), QVariant(stored)) << asked;
    }

    Fresh<MagmaFlowPresetTemplate> magma(library);
    // The stop positions at strength 0.5. They serve twice: as the fresh state, and as the state
    // to return to after the strength has been changed.
    const std::vector<std::uint16_t> middle{8085, 12341, 17234, 22341, 27734, 32980, 37235, 41916, 64471};
    EXPECT_EQ(positions(magma.record().gradient), middle);
    EXPECT_EQ(magma.get(K::Strength).toDouble(), 0.5);
    magma.set(K::Strength, QVariant(0.0));
    EXPECT_EQ(magma.record().scale3, 21.0f);
    // Strength 0.0 and 0.01 must give the same gradient, so 0 is not treated as a special case but
    // ends up at the weakest setting.
    Fresh<MagmaFlowPresetTemplate> weakest(library);
    weakest.set(K::Strength, QVariant(0.01));
    EXPECT_EQ(magma.record().gradient, weakest.record().gradient);
    const std::vector<std::uint16_t> weak = positions(magma.record().gradient);
    // The loop below indexes both lists with one counter, so the test must stop if their lengths
    // differ.
    ASSERT_EQ(weak.size(), middle.size());
    for (std::size_t i = 0; i < weak.size(); ++i)
        EXPECT_LT(weak[i], middle[i]) << i;
    // Going back to 0.5 must give the exact first positions. They have to be computed from the
    // strength itself; shifting the current stops each time would add up rounding errors.
    magma.set(K::Strength, QVariant(0.5));
    EXPECT_EQ(positions(magma.record().gradient), middle);

    Fresh<ColourStormPresetTemplate> storm(library);
    EXPECT_EQ(storm.get(K::ColourCount), QVariant(6u));
    EXPECT_FALSE(storm.get(K::Colour, 9).isValid());
    const PerlinNoiseParameters stormBefore = storm.record();
    storm.set(K::Colour, colour(1, 1, 1), 9);
    EXPECT_EQ(storm.record(), stormBefore);
    // Four stops are spread evenly from 0 to 65535, and 65535 / 3 = 21845 is the distance between
    // them. Changing the count moves the stops and keeps the leading colours.
    storm.set(K::ColourCount, QVariant(4u));
    EXPECT_EQ(positions(storm.record().gradient), (std::vector<std::uint16_t>{0, 21845, 43690, 65535}));
    EXPECT_EQ(stopAt(storm.record().gradient, 43690), rgb(255, 0, 0));
    EXPECT_EQ(stopAt(storm.record().gradient, 65535), rgb(242, 255, 0));
    struct CountCase
    {
        unsigned int asked, count;
    };
    // The count is held to 3 to 10. A count of 0 or 1 becomes 3, so the spread always has at least
    // two gaps to divide by.
    for (const CountCase& c : {CountCase{12, 10}, CountCase{1, 3}, CountCase{0, 3}, CountCase{7, 7}}) {
        storm.set(K::ColourCount, QVariant(c.asked));
        EXPECT_EQ(storm.get(K::ColourCount), QVariant(c.count)) << c.asked;
        EXPECT_EQ(storm.record().gradient.stops().size(), c.count) << c.asked;
    }
    // Shrinks to four and grows to the limit of ten. Entries 4 to 9 must then be default colours,
    // so nothing older comes back, in contrast to the colour memory tested in Chases.
    storm.set(K::ColourCount, QVariant(4u));
    storm.set(K::ColourCount, QVariant(12u));
    // The preset is reached through its base class, which is why the cast is needed to get at
    // colours().
    const auto* stormTemplate = static_cast<const ColourStormPresetTemplate*>(storm.preset.get());
    for (std::size_t i = 4; i < 10; ++i)
        EXPECT_EQ(stormTemplate->colours()[i], RGBData()) << i;

    for (int i = 0; i < 30; ++i) {
        amorphous.preset->randomise(amorphous.element);
        EXPECT_GE(amorphous.record().timing, 5000u);
        // 95000 corresponds to a speed of 0.1, so the draw avoids the slowest speeds that set()
        // would accept.
        EXPECT_LE(amorphous.record().timing, 95000u);
        const float scale = amorphous.record().scale1;
        EXPECT_TRUE(scale >= 1.0f && scale <= 8.0f && scale == std::floor(scale)) << scale;
        storm.preset->randomise(storm.element);
        const unsigned int count = storm.get(K::ColourCount).toUInt();
        EXPECT_GE(count, 3u);
        EXPECT_LE(count, 10u);
        EXPECT_EQ(storm.record().gradient.stops().size(), count);
        EXPECT_EQ(storm.record().timing % 1000, 0u);
        neo.preset->randomise(neo.element);
        // Neo, Plasma Web and Magma Flow have fixed layouts of 4, 7 and 9 stops. A draw may change
        // colours but must not add or lose a stop.
        EXPECT_EQ(neo.record().gradient.stops().size(), 4u);
        plasma.preset->randomise(plasma.element);
        EXPECT_EQ(plasma.record().gradient.stops().size(), 7u);
        magma.preset->randomise(magma.element);
        EXPECT_EQ(magma.record().gradient.stops().size(), 9u);
    }
}

// Writes broken gradients straight into the records, as a loaded file could, and checks that
// reading reports them while the next edit or draw repairs them.
TEST_F(TwoDimensionalTemplates, DamagedNoiseGradientsReadInvalidAndHeal)
{
    // A loaded Neo gradient without its stop ids: read invalid, rebuilt on the next edit.
    Fresh<NeoPresetTemplate> neo(library);
    ColourGradient& gradient = neo.record().gradient;
    // At most two stops are left after these lines, so the four ids that Neo looks up cannot all
    // be found.
    gradient.clear();
    gradient.insertStop(100, rgb(9, 9, 9));
    gradient.insertStop(200, rgb(9, 9, 9));
    gradient.removeStop(0);
    EXPECT_FALSE(neo.get(K::Colour).isValid());
    neo.set(K::Colour, colour(255, 0, 0));
    EXPECT_EQ(positions(gradient), (std::vector<std::uint16_t>{0, 32767, 32768, 65535}));
    EXPECT_EQ(colourOf(neo.get(K::Colour)), rgb(255, 0, 0));
    // The second round empties the gradient and repairs it with randomise(), where the first used
    // set(). Both paths have to rebuild the stops and not merely recolour them.
    gradient.clear();
    EXPECT_FALSE(neo.get(K::Colour).isValid());
    neo.preset->randomise(neo.element);
    EXPECT_TRUE(neo.get(K::Colour).isValid());

    // Colour Storm over a gradient of no, one or too many stops spreads 3 to 10.
    Fresh<ColourStormPresetTemplate> storm(library);
    struct Case
    {
        int stops;
        unsigned int count;
    };
    // 14 stops are more than the ten allowed, and 0 to 2 are fewer than the three required. The
    // count that is read is limited at once, but the gradient gets its new number of stops only
    // with the colour edit.
    for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{14, 10}}) {
        storm.record().gradient.clear();
        for (int i = 0; i < c.stops; ++i)
            storm.record().gradient.insertStop(static_cast<std::uint16_t>(i * 1000), rgb(i, 0, 0));
        storm.preset->updateDerived(storm.element);
        EXPECT_EQ(storm.get(K::ColourCount), QVariant(c.count)) << c.stops;
        storm.set(K::Colour, colour(1, 2, 3), 0);
        EXPECT_EQ(storm.record().gradient.stops().size(), c.count) << c.stops;
        // The red channel carries the index of the inserted stop. From 14 stops the first ten are
        // kept, so the last one has red 9. The short rows end with red 1.
        EXPECT_EQ(stopAt(storm.record().gradient, 65535).red, c.stops >= 3 ? c.count - 1 : 1) << c.stops;
    }
}

// Covers the six presets that store a Chase2DParameters record. The step time ties them together:
// loop time / number of colours x fade fraction, cut to whole milliseconds and recomputed when one
// of the three changes.
TEST_F(TwoDimensionalTemplates, Chases)
{
    Fresh<AcidSymmetryPresetTemplate> acid(library);
    Fresh<ColourSequenceHaloPresetTemplate> halo(library);
    Fresh<ColourSequenceWipePresetTemplate> wipe(library);
    Fresh<DreamingCityPresetTemplate> city(library);
    Fresh<RevolutionPresetTemplate> revolution(library);
    Fresh<ShowTheWayPresetTemplate> way(library);

    struct FreshCase
    {
        const char* name;
        // Read through the preset when the table is built, and compared with the separate list of
        // expected fractions.
        QVariant fraction;
        std::size_t colours;
        std::uint32_t loop;
        std::int32_t fade;
        std::uint16_t contourType;
        std::uint8_t reverse;
        QVariant count;
    };
    // The fade column follows from the others: Acid Symmetry has 5000 / 4 x 0.5 = 625 and Show The
    // Way has 1000 / 2 x 0.2 = 100.
    const FreshCase fresh[] = {
        {"Acid Symmetry", acid.get(K::FadeFraction), 4, 5000, 625, 6, 1, QVariant(4)},
        {"Colour Sequence Halo", halo.get(K::FadeFraction), 4, 5000, 1250, 1, 0, QVariant(4u)},
        {"Colour Sequence Wipe", wipe.get(K::FadeFraction), 4, 8000, 0, 0, 0, QVariant(4u)},
        {"Dreaming City", city.get(K::FadeFraction), 3, 10000, 3333, 3, 0, QVariant(3)},
        {"Revolution", revolution.get(K::FadeFraction), 2, 10000, 0, 2, 0, QVariant(2)},
        {"Show The Way", way.get(K::FadeFraction), 2, 1000, 100, 8, 0, QVariant(2)},
    };
    // The table, the records, the presets and the fractions are joined by position alone. A preset
    // added to one has to go into the same place in the other three.
    const Chase2DParameters* records[] = {&acid.record(), &halo.record(),       &wipe.record(),
                                          &city.record(), &revolution.record(), &way.record()};
    const AbstractPresetTemplate* presets[] = {acid.preset.get(), halo.preset.get(),       wipe.preset.get(),
                                               city.preset.get(), revolution.preset.get(), way.preset.get()};
    // Dreaming City does not read exactly 1. Its stored step time of 3333 has lost a third of a
    // millisecond, and dividing it by 10000 / 3 gives 0.9999.
    const double fractions[] = {0.5, 1.0, 0.0, 3333 / (10000 / 3.0), 0.0, 0.2};
    for (std::size_t i = 0; i < std::size(fresh); ++i) {
        const FreshCase& c = fresh[i];
        EXPECT_DOUBLE_EQ(c.fraction.toDouble(), fractions[i]) << c.name;
        EXPECT_EQ(records[i]->colours.size(), c.colours) << c.name;
        EXPECT_EQ(records[i]->timing, c.loop) << c.name;
        EXPECT_EQ(records[i]->stepTime, c.fade) << c.name;
        EXPECT_EQ(records[i]->contour.type, c.contourType) << c.name;
        EXPECT_EQ(records[i]->option, c.reverse) << c.name;
        // A default-constructed element gives no fraction, although the preset can answer for its
        // own element. The value therefore depends on the element passed in and not on the preset
        // alone.
        EXPECT_EQ(presets[i]->getValue(TimelineEl(), key(K::FadeFraction)), QVariant()) << c.name;
        EXPECT_FALSE(presets[i]->getValue(TimelineEl(), key(K::Speed)).isValid()) << c.name;
    }
    EXPECT_EQ(acid.get(K::ColourCount), QVariant(4));
    EXPECT_EQ(halo.get(K::ColourCount), QVariant(4u));
    EXPECT_FALSE(acid.get(K::Speed).isValid());
    EXPECT_FALSE(acid.get(K::LoopTime).isValid());

    // Holds base class pointers so that presets of different classes fit in one table, which is
    // why the loop calls setValue() directly and not the set() of Fresh.
    struct LoopCase
    {
        Chase2DParameters* record;
        AbstractPresetTemplate* preset;
        TimelineEl* element;
        std::int64_t asked;
        std::uint32_t stored;
    };
    // The lower limit differs by preset: 500 for Colour Sequence Halo, 1000 for Colour Sequence
    // Wipe and Revolution, 10000 for Dreaming City. The upper limit of one hour is checked on two
    // of them.
    const LoopCase loops[] = {
        {&halo.record(), halo.preset.get(), &halo.element, 200, 500},
        {&wipe.record(), wipe.preset.get(), &wipe.element, 500, 1000},
        {&city.record(), city.preset.get(), &city.element, 5000, 10000},
        {&revolution.record(), revolution.preset.get(), &revolution.element, 500, 1000},
        {&halo.record(), halo.preset.get(), &halo.element, 4000000, 3600000},
        {&city.record(), city.preset.get(), &city.element, 4000000, 3600000},
    };
    for (const LoopCase& c : loops) {
        c.preset->setValue(*c.element, key(K::LoopTime), ms(c.asked));
        EXPECT_EQ(c.record->timing, c.stored) << c.asked;
    }
    // Both colour sequences hold the count to 3 to 10, so 0, 1 and 2 all give 3, and 11 and 99
    // give 10.
    for (const auto& [asked, count] :
         {std::pair<unsigned int, unsigned int>{0, 3}, {1, 3}, {2, 3}, {11, 10}, {99, 10}}) {
        halo.set(K::ColourCount, QVariant(asked));
        wipe.set(K::ColourCount, QVariant(asked));
        EXPECT_EQ(halo.get(K::ColourCount), QVariant(count)) << asked;
        EXPECT_EQ(wipe.record().colours.size(), count) << asked;
    }
    // The fraction is held to 0 to 1, and NaN is stored as 0. A NaN let through would reach the
    // step time.
    for (const auto& [asked, stored] : {std::pair<double, double>{1.5, 1.0}, {-0.5, 0.0}, {std::nan(""), 0.0}}) {
        halo.set(K::FadeFraction, QVariant(asked));
        EXPECT_EQ(halo.get(K::FadeFraction).toDouble(), stored) << asked;
    }

    // The memory brings colours back.
    halo.set(K::ColourCount, QVariant(4u));
    halo.set(K::ColourCount, QVariant(6u));
    // Steps 4 and 5 have not been given a colour yet, so growing to six fills them with black.
    EXPECT_EQ(halo.record().colours[4], rgb(0, 0, 0));
    EXPECT_EQ(halo.record().colours[5], rgb(0, 0, 0));
    halo.set(K::Colour, colour(255, 0, 0), 5);
    halo.set(K::ColourCount, QVariant(4u));
    EXPECT_FALSE(halo.get(K::Colour, 5).isValid());
    // Step 5 is hidden while the count is four. This edit has to be dropped without reaching the
    // memory, or growing to six again would bring back (1, 1, 1) and not the red set earlier.
    halo.set(K::Colour, colour(1, 1, 1), 5);
    halo.set(K::ColourCount, QVariant(6u));
    EXPECT_EQ(colourOf(halo.get(K::Colour, 5)), rgb(255, 0, 0));
    // Step time in doubles: 10000 / 6 x 0.5.
    halo.set(K::LoopTime, ms(10000));
    halo.set(K::FadeFraction, QVariant(0.5));
    EXPECT_EQ(halo.record().stepTime, 833);

    acid.set(K::FadeFraction, QVariant(0.3));
    // 5000 / 4 x 0.3 = 375.
    EXPECT_EQ(acid.record().stepTime, 375);
    EXPECT_EQ(acid.get(K::Angle), QVariant(0u));
    // Acid Symmetry measures its angle from another axis and in the other direction: the stored
    // value is 90 minus the angle, wrapped into 0 to 359. So 180 gives 270 and 359 gives 91, and
    // each reads back as asked.
    for (const auto& [asked, stored] :
         {std::pair<unsigned int, std::uint16_t>{0, 90}, {90, 0}, {359, 91}, {180, 270}}) {
        acid.set(K::Angle, QVariant(asked));
        EXPECT_EQ(acid.record().contour.angle, stored) << asked;
        EXPECT_EQ(acid.get(K::Angle), QVariant(asked)) << asked;
    }
    // Direction and the option field are opposites: the fresh option of 1 reads as direction 0,
    // and setting direction 1 stores option 0.
    EXPECT_EQ(acid.get(K::Direction), QVariant(0));
    acid.set(K::Direction, QVariant(1u));
    EXPECT_EQ(acid.record().option, 0);
    // Same rule as the wave presets, 360 minus the stored angle and without wrapping. Setting 0
    // therefore stores 360, which differs from the fresh value that reads as 360.
    EXPECT_EQ(wipe.get(K::Angle), QVariant(360));
    wipe.set(K::Angle, QVariant(0u));
    EXPECT_EQ(wipe.record().contour.angle, 360);

    city.set(K::LoopTime, ms(10000));
    city.set(K::FadeFraction, QVariant(0.5));
    // 10000 / 3 x 0.5 is 1666.67, cut to 1666.
    EXPECT_EQ(city.record().stepTime, 1666);

    revolution.set(K::LoopTime, ms(10000));
    revolution.set(K::FadeFraction, QVariant(0.25));
    EXPECT_EQ(revolution.record().stepTime, 1250);
    // Repeats use the same fixed point as the waves, 3 x 65536 = 196608.
    revolution.set(K::RepeatCount, QVariant(3u));
    EXPECT_EQ(revolution.record().contour.repeatCount, 196608u);
    EXPECT_EQ(revolution.get(K::RepeatCount), QVariant(3u));
    revolution.set(K::RotationDirection, QVariant(1u));
    EXPECT_EQ(revolution.get(K::RotationDirection), QVariant(1));
    // Two edits that must be ignored follow: step 2 of a preset with two colours, and a property
    // Revolution does not offer. Comparing the whole record catches a stray write to any field.
    const Chase2DParameters revolutionBefore = revolution.record();
    revolution.set(K::Colour, colour(1, 2, 3), 2);
    revolution.set(K::Speed, QVariant(0.5));
    EXPECT_EQ(revolution.record(), revolutionBefore);
    EXPECT_FALSE(revolution.get(K::Colour, 2).isValid());

    EXPECT_EQ(way.get(K::Strength).toDouble(), 0.4);
    // The rows fit 10 + 50 x strength: 1 gives 60, 0 gives 10 and 2 gives 110. Strength goes up to
    // 2 here, so a limit of 1 would be wrong.
    for (const auto& [asked, stored] : {std::pair<double, std::int16_t>{1, 60}, {0, 10}, {2, 110}}) {
        way.set(K::Strength, QVariant(asked));
        EXPECT_EQ(way.record().contour.shift, stored) << asked;
    }
    way.set(K::Direction, QVariant(270u));
    EXPECT_EQ(way.record().contour.angle, 270);

    for (int i = 0; i < 30; ++i) {
        halo.preset->randomise(halo.element);
        const auto* haloTemplate = static_cast<const ColourSequenceHaloPresetTemplate*>(halo.preset.get());
        // After a draw the memory has to match the new colours. Otherwise a later change of the
        // count could bring back a colour from before the draw.
        EXPECT_EQ(haloTemplate->colourMemory(), halo.record().colours);
        // Eighths are exact in binary, so the comparison needs no tolerance.
        EXPECT_EQ(std::fmod(halo.get(K::FadeFraction).toDouble(), 0.125), 0.0);
        EXPECT_EQ(halo.record().timing % 1000, 0u);
        city.preset->randomise(city.element);
        EXPECT_EQ(city.record().colours.size(), 3u);
        way.preset->randomise(way.element);
        EXPECT_EQ(way.record().contour.angle % 90, 0);
        // Steps of 5 above the base of 10 correspond to a strength in steps of 0.1.
        EXPECT_EQ((way.record().contour.shift - 10) % 5, 0);
        acid.preset->randomise(acid.element);
        EXPECT_EQ(acid.record().contour.angle % 45, 0);
        EXPECT_EQ(acid.record().colours.size(), 4u);
        revolution.preset->randomise(revolution.element);
        EXPECT_LE(revolution.record().timing, 60000u);
    }
}

// Sets the divisors of the step time formula to zero or close to it, then checks that fractions
// stay finite and later edits still work.
TEST_F(TwoDimensionalTemplates, DamagedChasesDivideByNothing)
{
    Fresh<DreamingCityPresetTemplate> city(library);
    Fresh<ColourSequenceHaloPresetTemplate> halo(library);
    Fresh<RevolutionPresetTemplate> revolution(library);
    struct Case
    {
        std::size_t colours;
        std::uint32_t loop;
    };
    // No colours, no loop time, and four steps within 2 ms, which leaves less than a whole
    // millisecond for each.
    for (const Case& c : {Case{0, 10000}, Case{4, 2}, Case{3, 0}, Case{1, 0}}) {
        for (auto* fresh : {&city, static_cast<Fresh<DreamingCityPresetTemplate>*>(nullptr)}) {
            if (!fresh)
                continue;
            fresh->record().colours.resize(c.colours);
            fresh->record().timing = c.loop;
            // A step time other than zero, so that a division by zero would show as an infinite
            // fraction and not be hidden by 0 / x.
            fresh->record().stepTime = 500;
            fresh->preset->updateDerived(fresh->element);
            EXPECT_EQ(fresh->get(K::FadeFraction).toDouble(), 0.0) << c.colours << " " << c.loop;
            fresh->set(K::FadeFraction, QVariant(0.5));
            EXPECT_GE(fresh->record().stepTime, 0);
            // The number of colours is also the first step past the end, so this reads just
            // outside the list, or from an empty one.
            EXPECT_FALSE(fresh->get(K::Colour, static_cast<std::uint16_t>(c.colours)).isValid());
        }
        halo.record().colours.resize(c.colours);
        halo.record().timing = c.loop;
        halo.preset->updateDerived(halo.element);
        EXPECT_EQ(halo.get(K::FadeFraction).toDouble(), 0.0);
        revolution.record().colours.resize(c.colours);
        revolution.record().timing = c.loop;
        revolution.preset->updateDerived(revolution.element);
        // Only finiteness can be asked for: randomise() at the end of the previous round may have
        // left a step time other than zero.
        EXPECT_TRUE(std::isfinite(revolution.get(K::FadeFraction).toDouble()));
        revolution.set(K::Colour, colour(1, 1, 1), 1);
        revolution.preset->randomise(revolution.element);
        // Whatever the length was before, a draw gives Revolution its two colours back.
        EXPECT_EQ(revolution.record().colours.size(), 2u);
    }
    // A list longer than the count a preset offers keeps to its own steps.
    halo.record().colours.assign(14, rgb(5, 5, 5));
    halo.preset->updateDerived(halo.element);
    // Reading reports the true length of 14, and step 13 can still be edited. Only a new count
    // brings the list down to the limit of ten, even when the number asked for equals the present
    // length.
    EXPECT_EQ(halo.get(K::ColourCount), QVariant(14u));
    halo.set(K::Colour, colour(1, 2, 3), 13);
    EXPECT_EQ(halo.record().colours[13], rgb(1, 2, 3));
    halo.set(K::ColourCount, QVariant(14u));
    EXPECT_EQ(halo.record().colours.size(), 10u);
}

// Covers the four presets that store a GradientMeshParameters record. Their colours form a plain
// list in which some presets address only certain positions, so the mapping from step to position
// is the main thing to check.
TEST_F(TwoDimensionalTemplates, GradientMeshes)
{
    Fresh<AuroraPresetTemplate> aurora(library);
    Fresh<BarcodePresetTemplate> barcode(library);
    Fresh<CurtainsInTheBreezePresetTemplate> curtains(library);
    Fresh<FluctuationPresetTemplate> fluctuation(library);
    EXPECT_EQ(aurora.record().colours.size(), 7u);
    EXPECT_EQ(aurora.record().value7, 28313);
    EXPECT_EQ(fluctuation.record().value4, 14641u);
    EXPECT_EQ(fluctuation.record().value5, 62175u);
    EXPECT_EQ(barcode.record().value3, 32);

    EXPECT_EQ(barcode.get(K::Speed).toDouble(), 0.6);
    EXPECT_EQ(barcode.get(K::Orientation), QVariant(2));
    // The rows fit 20000 + (1 - speed) x 100000, with the speed limited to 0.02 to 1. 0.01 and
    // 0.02 both give 118000, and 0.55 is cut to 64999.
    for (const auto& [asked, stored] :
         {std::pair<double, std::uint32_t>{0.01, 118000}, {1.5, 20000}, {0.55, 64999}, {0.02, 118000}}) {
        barcode.set(K::Speed, QVariant(asked));
        EXPECT_EQ(barcode.record().timing, stored) << asked;
    }
    struct OrientationCase
    {
        QVariant asked;
        std::uint16_t columns, rows;
        int read;
    };
    // Orientation is stored as a grid: 1 means one column of ten rows, and 2 means ten columns of
    // one row. The number 7 and a text that is no number both fall back to 1.
    for (const OrientationCase& c :
         {OrientationCase{QVariant(1), 1, 10, 1}, OrientationCase{QVariant(2), 10, 1, 2},
          OrientationCase{QVariant(7), 1, 10, 1}, OrientationCase{QVariant("x"), 1, 10, 1}}) {
        barcode.set(K::Orientation, c.asked);
        EXPECT_EQ(barcode.record().value1, c.columns) << c.asked.toString().toStdString();
        EXPECT_EQ(barcode.record().value2, c.rows);
        EXPECT_EQ(barcode.get(K::Orientation), QVariant(c.read));
    }
    // Positions 3 and 4 hold the one colour of Barcode and have to change together. Steps 0 and 5
    // act alike. The step is used as the red value so that the second edit differs from the first.
    for (const std::uint16_t index : {0, 5}) {
        barcode.set(K::Colour, colour(index, 1, 2), index);
        EXPECT_EQ(barcode.record().colours[3], rgb(index, 1, 2));
        EXPECT_EQ(barcode.record().colours[4], rgb(index, 1, 2));
    }
    for (int i = 0; i < 30; ++i) {
        barcode.preset->randomise(barcode.element);
        // The three leading positions are the dark part of the pattern and must stay black in a
        // draw.
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_EQ(barcode.record().colours[p], rgb(0, 0, 0));
        EXPECT_EQ(barcode.record().colours[3], barcode.record().colours[4]);
        EXPECT_GE(barcode.record().timing, 20000u);
        // 115000 corresponds to a speed of 0.05, so a draw does not reach the slowest speed that
        // set() allows.
        EXPECT_LE(barcode.record().timing, 115000u);
    }

    // Step 1 of Aurora addresses position 3 of the seven colours. Step 3 is past its last step,
    // although the list itself goes on.
    aurora.set(K::Colour, colour(7, 7, 7), 1);
    EXPECT_EQ(aurora.record().colours[3], rgb(7, 7, 7));
    EXPECT_EQ(colourOf(aurora.get(K::Colour, 1)), rgb(7, 7, 7));
    const GradientMeshParameters auroraBefore = aurora.record();
    aurora.set(K::Colour, colour(8, 8, 8), 3);
    EXPECT_EQ(aurora.record(), auroraBefore);
    EXPECT_FALSE(aurora.get(K::Colour, 3).isValid());

    for (const auto& [asked, stored] : {std::pair<std::int64_t, std::uint32_t>{9000, 10000}, {400000, 300000}}) {
        aurora.set(K::LoopTime, ms(asked));
        curtains.set(K::LoopTime, ms(asked));
        EXPECT_EQ(aurora.record().timing, stored);
        EXPECT_EQ(curtains.record().timing, stored);
    }
    EXPECT_FALSE(barcode.get(K::LoopTime).isValid());

    for (const auto& [asked, count] : {std::pair<unsigned int, std::size_t>{12, 10}, {1, 3}}) {
        fluctuation.set(K::ColourCount, QVariant(asked));
        EXPECT_EQ(fluctuation.record().colours.size(), count);
    }
    fluctuation.set(K::LoopTime, ms(15000));
    // 16000 is the lower limit of Fluctuation, so 15000 is raised to it.
    EXPECT_EQ(fluctuation.record().timing, 16000u);
    fluctuation.set(K::ColourCount, QVariant(5u));
    fluctuation.set(K::Colour, colour(3, 3, 3), 3);
    fluctuation.set(K::Colour, colour(4, 4, 4), 4);
    // Shrinking to three and growing back to five has to return both colours from the memory. The
    // loop time must come through these changes of count untouched.
    fluctuation.set(K::ColourCount, QVariant(3u));
    fluctuation.set(K::ColourCount, QVariant(5u));
    EXPECT_EQ(fluctuation.record().colours[3], rgb(3, 3, 3));
    EXPECT_EQ(fluctuation.record().colours[4], rgb(4, 4, 4));
    EXPECT_EQ(fluctuation.record().timing, 16000u);

    // Damaged lists shorter than the positions a preset addresses.
    aurora.record().colours.resize(2);
    // Step 1 needs position 3, and the list now ends at position 1. Reading reports nothing, and
    // neither the edit nor the draw may write past the end or lengthen the list.
    EXPECT_FALSE(aurora.get(K::Colour, 1).isValid());
    aurora.set(K::Colour, colour(1, 1, 1), 1);
    aurora.preset->randomise(aurora.element);
    EXPECT_EQ(aurora.record().colours.size(), 2u);
    // Cuts between the two positions of Barcode's colour. Position 3 is still there, so reading
    // works, while writing has to leave out position 4.
    barcode.record().colours.resize(4);
    EXPECT_TRUE(barcode.get(K::Colour).isValid());
    barcode.set(K::Colour, colour(1, 1, 1));
    barcode.preset->randomise(barcode.element);
    EXPECT_EQ(barcode.record().colours.size(), 4u);
    barcode.record().colours.clear();
    EXPECT_FALSE(barcode.get(K::Colour).isValid());
    curtains.record().colours.clear();
    curtains.preset->randomise(curtains.element);
    // Mesh presets leave a short list as they find it, whereas Revolution rebuilds its colours in
    // a draw.
    EXPECT_TRUE(curtains.record().colours.empty());

    for (int i = 0; i < 30; ++i) {
        fluctuation.preset->randomise(fluctuation.element);
        const auto* memory = static_cast<const FluctuationPresetTemplate*>(fluctuation.preset.get());
        // Same rule as in Chases: a draw has to renew the memory along with the record.
        EXPECT_EQ(memory->colourMemory(), fluctuation.record().colours);
        EXPECT_GE(fluctuation.record().timing, 16000u);
        EXPECT_LE(fluctuation.record().timing, 120000u);
    }
}

// Asks each of six presets for an icon while its record lacks what the drawing would normally
// index or divide by. A crash would end the run, so reaching the last check is part of the result.
TEST_F(TwoDimensionalTemplates, IconsOfEmptiedRecordsDrawWithoutFault)
{
    // Records as a damaged file may leave them: no colours, no stops, no steps.
    Fresh<DreamingCityPresetTemplate> chase(library);
    chase.record().colours.clear();
    chase.record().timing = 0;
    Fresh<FluctuationPresetTemplate> mesh(library);
    mesh.record().colours.clear();
    Fresh<ColourStormPresetTemplate> noise(library);
    noise.record().gradient.clear();
    Fresh<SunshotPresetTemplate> ripple(library);
    ripple.record().gradient.clear();
    Fresh<DotrellePresetTemplate> tiles(library);
    tiles.record().gradient.clear();
    tiles.record().value2 = 0;
    Fresh<HaloPresetTemplate> wave(library);
    // Zero repeats and a zero loop time are possible divisors for a wave, which has no list that
    // could be emptied.
    wave.record().contour.repeatCount = 0;
    wave.record().timing = 0;
    // The pointers lead into the Fresh objects above, which live until the end of the test. Each
    // preset is paired with its own element.
    const std::pair<AbstractPresetTemplate*, const TimelineEl*> elements[] = {
        {chase.preset.get(), &chase.element}, {mesh.preset.get(), &mesh.element},
        {noise.preset.get(), &noise.element}, {ripple.preset.get(), &ripple.element},
        {tiles.preset.get(), &tiles.element}, {wave.preset.get(), &wave.element},
    };
    for (const auto& [preset, element] : elements) {
        // No updateDerived() has run since the records were emptied, so the drawing has to cope
        // with a record that no longer matches what the preset derived earlier.
        const QIcon icon = preset->getIcon(*element, QSize(32, 32));
        EXPECT_FALSE(icon.isNull());
    }
}

} // namespace Preset2dTemplatesTestFile
