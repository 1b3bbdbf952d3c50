#include "preset_template_support.h"

#include "programming/presets/dotrelle_preset_template.h"
#include "programming/presets/escape_velocity_preset_template.h"
#include "programming/presets/halo_preset_template.h"
#include "programming/presets/outbreak_preset_template.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/radar_preset_template.h"
#include "programming/presets/radioactive_decay_preset_template.h"
#include "programming/presets/raindrops_preset_template.h"
#include "programming/presets/steam_cloud_preset_template.h"
#include "programming/presets/stripes_preset_template.h"
#include "programming/presets/sunshot_preset_template.h"
#include "programming/presets/wipe_preset_template.h"
#include "programming/presets/yin_yang_preset_template.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace PresetTemplates;
using namespace PresetTest;
using K = PropertyKind;

class TwoDimensionalTemplates : public ::testing::Test
{
protected:
    TestLibrary library;
};

RGBData stopAt(const ColourGradient& gradient, std::uint16_t position)
{
    const auto found = gradient.stops().find(position);
    return found == gradient.stops().end() ? RGBData() : found->second.colour;
}

std::vector<std::uint16_t> positions(const ColourGradient& gradient)
{
    std::vector<std::uint16_t> result;
    for (const auto& [position, stop] : gradient.stops())
        result.push_back(position);
    return result;
}

TEST_F(TwoDimensionalTemplates, CatalogueHoldsEveryTemplateOnce)
{
    struct Case
    {
        QString name;
        const char* uuid;
        QStringList tags;
        std::int32_t type;
    };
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
    };
    addCatalogueTemplates(library);
    std::set<QUuid> uuids;
    for (const auto& entry : library.entries())
        uuids.insert(entry.uuid);
    EXPECT_EQ(uuids.size(), library.entries().size());
    for (const Case& c : cases) {
        const auto entry = library.findEntry(QUuid(c.uuid));
        ASSERT_NE(entry, library.entries().end()) << c.name.toStdString();
        EXPECT_EQ(entry->factory->getName(), c.name);
        EXPECT_EQ(entry->factory->getCategories(), c.tags) << c.name.toStdString();
        EXPECT_EQ(entry->factory->getElementType(), c.type) << c.name.toStdString();
        EXPECT_FALSE(entry->icon.isNull()) << c.name.toStdString();
    }
}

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
        const Wave2DParameters& record;
        RGBData first, second;
        std::uint32_t loop;
        std::uint16_t contourType, angle;
        std::int16_t shift;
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
        EXPECT_EQ(c.record.colourA, c.first) << c.loop;
        EXPECT_EQ(c.record.colourB, c.second) << c.loop;
        EXPECT_TRUE(c.record.timingFlag);
        EXPECT_EQ(c.record.timing, c.loop);
        EXPECT_EQ(c.record.contour.type, c.contourType) << c.loop;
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
    EXPECT_EQ(decay.record().contour.seed, 1);

    EXPECT_EQ(colourOf(halo.get(K::Colour, 0)), rgb(0, 0, 255));
    EXPECT_EQ(colourOf(halo.get(K::Colour, 1)), rgb(255, 255, 255));
    EXPECT_EQ(colourOf(halo.get(K::Colour, 7)), rgb(255, 255, 255));
    EXPECT_EQ(halo.get(K::ColourCount), QVariant(2));
    EXPECT_FALSE(decay.get(K::ColourCount).isValid());
    EXPECT_EQ(halo.get(K::Count), QVariant(0u));
    halo.set(K::Count, QVariant(3u));
    EXPECT_EQ(halo.record().contour.repeatCount, 196608u);
    EXPECT_EQ(halo.get(K::Count), QVariant(3u));

    struct StyleCase
    {
        unsigned int asked;
        std::uint16_t code;
        unsigned int read;
    };
    for (const StyleCase& c : {StyleCase{2, 4, 2}, StyleCase{7, 1, 0}, StyleCase{1, 3, 1}, StyleCase{3, 6, 3}}) {
        stripes.set(K::Style, QVariant(c.asked));
        EXPECT_EQ(stripes.record().style, c.code) << c.asked;
        EXPECT_EQ(stripes.get(K::Style), QVariant(c.read)) << c.asked;
    }
    halo.record().style = 5;
    EXPECT_EQ(halo.get(K::Style), QVariant(0u));

    EXPECT_EQ(stripes.get(K::Angle), QVariant(360));
    EXPECT_EQ(wipe.get(K::Angle), QVariant(360));
    wipe.set(K::Angle, QVariant(90u));
    EXPECT_EQ(wipe.record().contour.angle, 270);
    EXPECT_EQ(wipe.get(K::Angle), QVariant(90));
    EXPECT_FALSE(halo.get(K::Angle).isValid());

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
    EXPECT_EQ(decay.record().timing, 10000u);
    EXPECT_FALSE(decay.get(K::LoopTime).isValid());

    struct DensityCase
    {
        Fresh<RadarPresetTemplate>* radar;
        Fresh<RadioactiveDecayPresetTemplate>* decay;
        double asked;
        std::uint16_t stored;
    };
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
    radar.set(K::Density, QVariant(0.29));
    EXPECT_EQ(radar.get(K::Density).toDouble(), 0.28);

    // One colour: the dark field keeps its own colour and takes the temperature.
    RGBData warm = rgb(10, 20, 30);
    warm.temperature = 40;
    decay.record().colourB.mask = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
    decay.set(K::Colour, QVariant::fromValue(warm), 1);
    EXPECT_EQ(decay.record().colourA, warm);
    EXPECT_EQ(decay.record().colourB.red, 0);
    EXPECT_EQ(decay.record().colourB.blue, 10);
    EXPECT_EQ(decay.record().colourB.alpha, 255);
    EXPECT_EQ(decay.record().colourB.temperature, 40);
    EXPECT_EQ(decay.record().colourB.mask, RGBData::MaskAll);
    EXPECT_EQ(colourOf(decay.get(K::Colour, 0)), warm);

    radar.set(K::RotationDirection, QVariant(5u));
    EXPECT_EQ(radar.record().direction, 1);
    EXPECT_EQ(radar.get(K::RotationDirection), QVariant(1));
    EXPECT_FALSE(halo.get(K::RotationDirection).isValid());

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
        const Wave2DParameters before = decay.record();
        decay.preset->randomise(decay.element);
        EXPECT_GE(decay.record().density, 10);
        EXPECT_LE(decay.record().density, 100);
        EXPECT_EQ(decay.record().timing, before.timing);
        EXPECT_EQ(decay.record().colourB.red, before.colourB.red);
    }
    EXPECT_TRUE(angles.count(0) || angles.count(45));
    for (int angle : angles)
        EXPECT_TRUE(angle % 45 == 0 && angle < 360) << angle;
}

TEST_F(TwoDimensionalTemplates, StarfieldFirefliesAndTiles)
{
    Fresh<EscapeVelocityPresetTemplate> stars(library);
    EXPECT_EQ(stars.get(K::Speed).toDouble(), 0.9);
    EXPECT_EQ(stars.get(K::Count), QVariant(200));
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
    const Case starCases[] = {
        {K::Count, QVariant(0u), 1, QVariant(1)},
        {K::Count, QVariant(5000u), 1000, QVariant(1000)},
        {K::Speed, QVariant(0.0), 20600, QVariant(0.02)},
        {K::Speed, QVariant(2.0), 1000, QVariant(1.0)},
        {K::Speed, QVariant(12 * 0.05), 8999, QVariant(0.60005)},
        {K::Speed, QVariant(std::nan("")), 1000, QVariant(1.0)},
    };
    for (const Case& c : starCases) {
        stars.set(c.kind, c.asked);
        EXPECT_EQ(c.kind == K::Count ? stars.record().count : stars.record().speed, c.stored)
            << c.asked.toString().toStdString();
        EXPECT_EQ(stars.get(c.kind), c.read) << c.asked.toString().toStdString();
    }
    for (int i = 0; i < 30; ++i) {
        stars.preset->randomise(stars.element);
        EXPECT_GE(stars.record().speed, 1000);
        EXPECT_LE(stars.record().speed, 20000);
        EXPECT_GE(stars.record().count, 1);
        EXPECT_LE(stars.record().count, 1000);
        EXPECT_EQ(std::max({stars.record().colourB.red, stars.record().colourB.green, stars.record().colourB.blue}),
                  255);
    }

    Fresh<OutbreakPresetTemplate> outbreak(library);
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
    outbreak.set(K::LoopTime, ms(600000));
    EXPECT_EQ(outbreak.record().timing, 300000u);
    outbreak.set(K::LoopTime, ms(10));
    EXPECT_EQ(outbreak.record().timing, 1000u);
    outbreak.set(K::Density, QVariant(0.0505));
    EXPECT_EQ(outbreak.record().density, 50);
    for (int i = 0; i < 30; ++i) {
        outbreak.preset->randomise(outbreak.element);
        EXPECT_EQ(outbreak.record().timing % 1000, 0u);
        EXPECT_GE(outbreak.record().density, 50);
        EXPECT_LE(outbreak.record().density, 1000);
        EXPECT_TRUE(outbreak.record().colourB.isComplete());
    }

    Fresh<DotrellePresetTemplate> tiles(library);
    TilesParameters& record = tiles.record();
    EXPECT_EQ(positions(record.gradient), (std::vector<std::uint16_t>{0, 21845, 21846, 43690, 43691, 65535}));
    EXPECT_EQ(tiles.get(K::FadeFraction).toDouble(), 0.5);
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
    const ColourGradient gradient = record.gradient;
    tiles.set(K::Colour, colour(9, 9, 9), 2);
    EXPECT_EQ(stopAt(record.gradient, 43691), rgb(9, 9, 9));
    EXPECT_EQ(stopAt(record.gradient, 65535), rgb(9, 9, 9));
    for (std::uint16_t position : {0, 21845, 21846, 43690})
        EXPECT_EQ(stopAt(record.gradient, position), stopAt(gradient, position)) << position;
    EXPECT_EQ(record.gradient.stops().size(), 6u);

    // A damaged record without steps reads no fraction and divides by nothing.
    record.value2 = 0;
    tiles.preset->updateDerived(tiles.element);
    EXPECT_EQ(tiles.get(K::FadeFraction).toDouble(), 0.0);
    tiles.set(K::LoopTime, ms(20000));
    EXPECT_EQ(record.value1, 0);
    record.value2 = 4;
    for (int i = 0; i < 30; ++i) {
        tiles.preset->randomise(tiles.element);
        const double fraction = tiles.get(K::FadeFraction).toDouble();
        EXPECT_EQ(std::fmod(fraction, 0.25), 0.0);
        EXPECT_EQ(record.value1, static_cast<std::int32_t>(record.timing / 4.0 * fraction));
        EXPECT_GE(record.width, 1);
        EXPECT_LE(record.height, 10);
        EXPECT_EQ(record.gradient.stops().size(), 6u);
    }
}

TEST_F(TwoDimensionalTemplates, Ripples)
{
    Fresh<RaindropsPresetTemplate> rain(library);
    Fresh<SteamCloudPresetTemplate> steam(library);
    Fresh<SunshotPresetTemplate> sun(library);
    EXPECT_EQ(rain.get(K::Density).toDouble(), 1.0);
    EXPECT_EQ(steam.get(K::Density).toDouble(), 0.5);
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
    const SunCase sunCases[] = {
        {K::Count, QVariant(2u), 10000, 3},    {K::Count, QVariant(20u), 10000, 16}, {K::LoopTime, ms(5000), 10000, 16},
        {K::LoopTime, ms(400000), 300000, 16}, {K::Count, QVariant(7u), 300000, 7},
    };
    for (const SunCase& c : sunCases) {
        sun.set(c.kind, c.asked);
        EXPECT_EQ(sun.record().timing, c.loop) << c.asked.toString().toStdString();
        EXPECT_EQ(sun.record().value4, c.count) << c.asked.toString().toStdString();
    }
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
        RippleParameters rainExpected = rain.record();
        rain.preset->randomise(rain.element);
        // n / 20 in doubles: 100000 down to 10000 in steps of 5000, some truncated one below.
        EXPECT_LE((rain.record().timing + 1) % 5000, 1u);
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
        EXPECT_EQ(sun.record().colour, stopAt(sun.record().gradient, 0));
    }
}

} // namespace
