#include "model/programming/bitmap_font.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/lkel.h"
#include "model/programming/text_properties.h"
#include "playback/add_look_data.h"
#include "playback/flicker_ltp_play_el.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/text_generator.h"
#include "playback/text_ltp_play_el.h"
#include "playback/text_transparency_ltp_play_el.h"
#include "playback/timeline_playback.h"
#include "playback/transparency_ltp_play_el.h"
#include "effect_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace OverlayPlayElTestFile {

class OverlayFixture : public EffectProject
{
protected:
    void addTables() override
    {
        // The flicker waveform: full amplitude at every phase.
        FxTable::Wave constant;
        constant.fill(0x10000);
        Archive::ObjectId id = 17;
        Archive::addObject(FxTable::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<FxTable>("Flicker", constant)));
    }
    template <class El>
    El* add(SteppedPlayback& playback, std::uint32_t key, const Lkel& lkel, const AddLookData& data)
    {
        auto el = std::make_unique<El>(playback, key, &playback.getFxTimer());
        el->initialise(lkel, param, data);
        El* raw = el.get();
        std::unique_ptr<PlayEl> owned(std::move(el));
        param.addPlayEl(owned, false);
        return raw;
    }
    std::uint16_t tick(std::int32_t now)
    {
        low.setNow(now);
        high.setNow(now);
        param.refresh(element);
        return param.getOutput();
    }
    static Lkel level(std::uint16_t value, std::uint8_t type = LKEL_VALUE, std::uint8_t table = 0)
    {
        Lkel lkel;
        lkel.setType(type);
        lkel.setValue(value);
        lkel.setCrossfadePath(1);
        lkel.setFxTable(table);
        lkel.setFxTiming(100, 0, 0);
        return lkel;
    }

    Parameter definition = makeLevelDefinition(false);
    PlayFixElement element{engine, 1};
    PlayParam param{0, element, &definition, 0, 0};
    SteppedPlayback low{engine, 1};
    SteppedPlayback high{engine, 5};
};

TEST_F(OverlayFixture, ATransparencyLaysItsValueOverWithItsOpacity)
{
    add<LtpPlayEl<unsigned char>>(low, 1, level(40), lookAt(0, 0));
    // A ramp waveform as the opacity: the overlay value 240 shows through
    // in proportion to the phase.
    add<TransparencyLtpPlayEl<unsigned char>>(high, 1, level(240, LKEL_TRANSPARENCY, RampTable), lookAt(0, 0));
    std::vector<std::uint16_t> values;
    for (std::int32_t t : {0, 25, 50, 75})
        values.push_back(tick(t));
    EXPECT_EQ(values, (std::vector<std::uint16_t>{40, 90, 140, 190}));
}

TEST_F(OverlayFixture, TheMirrorInvertsTheOpacity)
{
    add<LtpPlayEl<unsigned char>>(low, 1, level(40), lookAt(0, 0));
    Lkel lkel = level(240, LKEL_TRANSPARENCY, RampTable);
    lkel.setFlag(Lkel::FxMirror, true);
    add<TransparencyLtpPlayEl<unsigned char>>(high, 1, lkel, lookAt(0, 0));
    std::vector<std::uint16_t> values;
    for (std::int32_t t : {0, 25, 50, 75})
        values.push_back(tick(t));
    EXPECT_EQ(values, (std::vector<std::uint16_t>{240, 190, 140, 90}));
}

TEST_F(OverlayFixture, AReleasingTransparencyFadesItsOpacityOutAndFinishes)
{
    add<LtpPlayEl<unsigned char>>(low, 1, level(40), lookAt(0, 0));
    auto* overlay =
        add<TransparencyLtpPlayEl<unsigned char>>(high, 1, level(240, LKEL_TRANSPARENCY, ConstantTable), lookAt(0, 0));
    EXPECT_EQ(tick(0), 240);
    EXPECT_TRUE(overlay->isTransparent());
    EXPECT_EQ(overlay->getReleaseVal(), 240);
    EXPECT_TRUE(overlay->release(param, 10, 100, false));
    std::vector<std::uint16_t> values;
    for (std::int32_t t : {10, 35, 60, 110, 111})
        values.push_back(tick(t));
    EXPECT_EQ(values, (std::vector<std::uint16_t>{240, 190, 140, 40, 40}));
    EXPECT_EQ(overlay->getState(), PlayElState::Finished);
}

TEST_F(OverlayFixture, AnOverlayReplacesTheOneItsPlaybackLaidBefore)
{
    add<LtpPlayEl<unsigned char>>(low, 1, level(40), lookAt(0, 0));
    auto* first =
        add<TransparencyLtpPlayEl<unsigned char>>(high, 1, level(240, LKEL_TRANSPARENCY, ConstantTable), lookAt(0, 0));
    EXPECT_EQ(tick(0), 240);
    add<TransparencyLtpPlayEl<unsigned char>>(high, 1, level(100, LKEL_TRANSPARENCY, ConstantTable), lookAt(10, 100));
    tick(10);
    EXPECT_EQ(first->getState(), PlayElState::Releasing);
}

TEST_F(OverlayFixture, FlickerLevels)
{
    struct Case
    {
        std::uint8_t amplitudes[4];
        std::int32_t result;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0},
        {{100, 0, 0, 0}, 100 * 65536 / 255},
        {{200, 100, 0, 0}, 0x10000},
        {{255, 255, 255, 255}, 0x10000},
    };
    for (const Case& c : cases) {
        PlayParam p(0, element, &definition, 0, 0);
        Lkel lkel = level(200, LKEL_FLICKER);
        for (int k = 0; k < 4; ++k)
            lkel.setWordCByte(k, c.amplitudes[k]);
        auto el = std::make_unique<FlickerLtpPlayEl<unsigned char>>(low, 1, &low.getFxTimer());
        el->initialise(lkel, p, lookAt(0, 0));
        FlickerLtpPlayEl<unsigned char>* flicker = el.get();
        std::unique_ptr<PlayEl> owned(std::move(el));
        p.addPlayEl(owned, false);
        low.setNow(0);
        p.refresh(element);
        EXPECT_EQ(flicker->getHolder().result, c.result) << int(c.amplitudes[0]);
        // The intensity itself is the target; the flicker adds nothing.
        EXPECT_EQ(p.getOutput(), 200);
    }
}

TEST_F(OverlayFixture, FlickerPhaseSpreadFromTheLookElement)
{
    Lkel lkel = level(200, LKEL_FLICKER);
    // g = 0xA5C3: bits 0-3 in the style nibble, 4-11 in flag bits 5-12,
    // 12-15 in flag bits 16-19.
    lkel.setFxStyle(0x3);
    lkel.setWordB((lkel.getWordB() & ~0xF1FE0u) | (0x5Cu << 5) | (0xAu << 16));
    auto el = std::make_unique<FlickerLtpPlayEl<unsigned char>>(low, 1, &low.getFxTimer());
    el->initialise(lkel, param, lookAt(0, 0));
    EXPECT_EQ(el->getPhaseOffsets(), (std::array<std::uint8_t, 4>{0xC3, 0x5C, 0xA5, 0x3A}));
    EXPECT_EQ(el->getDepth(), 255);
}

class TextElementFixture : public OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        engine.setTextGenerator(&generator);
        auto font = std::make_shared<BitmapFont>();
        font->lineHeight = 1;
        font->verticalOffset = 1;
        BitmapFont::Glyph glyph;
        glyph.width = 1;
        glyph.advance = 1;
        glyph.pixelMask.resize(1, true);
        glyph.pixelValues = {255};
        font->glyphs[u'a'] = glyph;
        std::shared_ptr<const BitmapFont> shared = font;
        generator.setFontLookup([shared](std::int32_t) { return shared; });
        DynamicText text;
        text.setText("a");
        TextProperties properties;
        properties.fontId = 1;
        properties.setting1 = 4; // standing
        properties.setting9 = 0;
        generator.registerBuffer(TimelineId, 3, text, properties, 1, 1);
        // Above the test's other playbacks.
        timeline.setPriority(10);
    }
    void TearDown() override
    {
        engine.setTextGenerator(nullptr);
        OverlayFixture::TearDown();
    }
    static Lkel textLkel(std::uint16_t value, std::uint8_t depth, bool mirror)
    {
        Lkel lkel;
        lkel.setType(LKEL_TEXT);
        lkel.setValue(value);
        lkel.setCrossfadePath(1);
        lkel.setFxTiming(100, 0, 0);
        lkel.setFxAmplitude(depth);
        lkel.setFlag(Lkel::FxMirror, mirror);
        lkel.setWordB(lkel.getWordB() | (3u << 8)); // text element 3
        lkel.setWordCHalves(0, 0);
        return lkel;
    }
    template <class El>
    El* addOn(PlaybackBase& playback, const Lkel& lkel)
    {
        auto el = std::make_unique<El>(playback, 1, &playback.getFxTimer());
        el->initialise(lkel, param, lookAt(0, 0));
        El* raw = el.get();
        std::unique_ptr<PlayEl> owned(std::move(el));
        param.addPlayEl(owned, false);
        return raw;
    }

    static constexpr std::int32_t TimelineId = 12;
    TextGenerator generator;
    TimelinePlayback timeline{engine, TimelineId};
};

TEST_F(TextElementFixture, TextMovesTheTargetByItsDepth)
{
    auto* el = addOn<TextLtpPlayEl<unsigned char>>(timeline, textLkel(200, 50, true));
    EXPECT_EQ(el->getCell().timelineId, TimelineId);
    EXPECT_EQ(el->getCell().element, 3u);
    EXPECT_EQ(el->getDepth(), 0);
    param.refresh(element);
    // The cell is lit (f = 0x10000): the mirrored target is 200 - 50.
    EXPECT_EQ(param.getOutput(), 150);
    EXPECT_EQ(el->getTarget(), 150);
}

TEST_F(TextElementFixture, OutsideATimelineTheTextIsDark)
{
    auto* el = addOn<TextLtpPlayEl<unsigned char>>(low, textLkel(200, 50, false));
    EXPECT_EQ(el->getCell().timelineId, -1);
    EXPECT_EQ(tick(0), 200);
}

TEST_F(TextElementFixture, SixteenBitTextDepth)
{
    const Parameter wide = makeLevelDefinition(true);
    PlayParam p(0, element, &wide, 0, 0);
    auto el = std::make_unique<TextLtpPlayEl<unsigned short>>(timeline, 1, &timeline.getFxTimer());
    el->initialise(textLkel(1000, 2, false), p, lookAt(0, 0));
    EXPECT_EQ(el->getTextDepth(), 514);
    std::unique_ptr<PlayEl> owned(std::move(el));
    p.addPlayEl(owned, false);
    p.refresh(element);
    EXPECT_EQ(p.getOutput(), 1514);
}

TEST_F(TextElementFixture, TextTransparencyShowsTheTextOverTheValueBelow)
{
    addOn<LtpPlayEl<unsigned char>>(low, level(40));
    Lkel lkel = textLkel(240, 0, false);
    lkel.setType(LKEL_TEXT_TRANSPARENCY);
    auto* overlay = addOn<TextTransparencyLtpPlayEl<unsigned char>>(timeline, lkel);
    EXPECT_EQ(overlay->calculateFxFrac(0), 0x10000);
    param.refresh(element);
    EXPECT_EQ(param.getOutput(), 240);
}

} // namespace OverlayPlayElTestFile
