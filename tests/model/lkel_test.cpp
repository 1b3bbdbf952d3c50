/*
 * Checks a 20-byte programming record down to single bits, together with the 16-bit codes it
 * stores for times. The first tests pack and unpack times at the edges of ranges whose step grows.
 * The next ones drive the setters and compare whole words, so a field that spills into its
 * neighbour shows up. The stream tests save filled records, compare or reload the bytes, and load
 * bytes under older archive versions, where some conversions move bits between fields. The last
 * test matches the text of failed type checks printed by a child process.
 */
#include "model/programming/lkel.h"
#include "model/programming/packed_time.h"
#include "pellin_core/diagnostics.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace LkelTestFile {

// ---- packed times ----

TEST(PackedTimeTest, PacksAtTheSeamsOfTheRanges)
{
    // Codes below 0x2000 count in ones, below 0x4000 in tens, below 0x8000 in hundreds and the
    // rest in thousands. A time past the top code stays at 0xFFFF, and a negative one becomes 0.
    const struct
    {
        std::int32_t time;
        std::uint16_t code;
    } cases[] = {
        {0, 0},           {8191, 0x1FFF},       {8192, 0x2000},     {90109, 0x3FFF},
        {90110, 0x4000},  {1728489, 0x7FFF},    {1728490, 0x8000},  {34496089, 0xFFFF},
        {34496090, 0xFFFF}, {2147483647, 0xFFFF}, {-1, 0},          {-2147483647 - 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(packTime(c.time), c.code) << c.time;

    // Each coarser range starts a little below its seam. 90110 packs to 0x4000, which unpacks to
    // 90090: the 20 lost is still less than that range's step of 100.
    const struct
    {
        std::uint16_t code;
        std::int32_t time;
    } decoded[] = {{0x1FFF, 8191}, {0x2000, 8190}, {0x4000, 90090}, {0x8000, 1728090}, {0xFFFF, 34495090}};
    for (const auto& d : decoded)
        EXPECT_EQ(unpackTime(d.code), d.time) << d.code;
}

TEST(PackedTimeTest, UnpackingNeverOvershootsAndStaysWithinOneStep)
{
    // Walk every time with a stride that visits each range many times, and the
    // neighbourhood of every seam exactly.
    auto check = [](std::int32_t t) {
        const std::int32_t back = unpackTime(packTime(t));
        const std::int32_t step = t <= 8191 ? 1 : t <= 90109 ? 10 : t <= 1728489 ? 100 : 1000;
        // A failed ASSERT returns from the lambda only, so the loops below go on to the next time.
        ASSERT_LE(back, t) << t;
        ASSERT_LT(t - back, step) << t;
    };
    // The walk stops at the last time that stays within one step: 34496089 - 34495090 = 999. One
    // more would lose a full 1000, and from there on the loss grows.
    for (std::int32_t t = 0; t <= 34496089; t += 997)
        check(t);
    for (std::int32_t seam : {8191, 90109, 1728489, 34496089})
        for (std::int32_t t = seam - 2000; t <= seam + 2000 && t <= 34496089; ++t)
            check(t);
}

// ---- the record ----

TEST(LkelTest, IsTwentyPlainBytes)
{
    // Words of 8, 4 and 4 bytes and two 2-byte codes make 20. A member aligned to 8 bytes would
    // round the size up to 24.
    EXPECT_EQ(sizeof(Lkel), 20u);
    EXPECT_TRUE(std::is_trivially_copyable_v<Lkel>);
    const Lkel empty;
    EXPECT_EQ(empty.getWordA(), 0u);
    EXPECT_EQ(empty.getWordB(), 0u);
    EXPECT_EQ(empty.getWordC(), 0u);
    EXPECT_EQ(empty.getFadeCode(), 0u);
    EXPECT_EQ(empty.getDelayCode(), 0u);
}

TEST(LkelTest, SceneReferenceLayout)
{
    const Lkel ref = Lkel::makeSceneReference(7);
    // From the top: value 7, style 0, type 2, parameter 0xFF, path 0, layer 0, element 0xFFFF.
    EXPECT_EQ(ref.getWordA(), 0x000702FF0000FFFFull);
    EXPECT_EQ(ref.getWordB(), 0u);
    EXPECT_EQ(ref.getWordC(), 0u);
    EXPECT_EQ(ref.getReferenceId(), 7u);
    EXPECT_EQ(ref.getFadeCode() | ref.getDelayCode(), 0u);
}

TEST(LkelTest, FieldsOfWordAStayInTheirBits)
{
    Lkel e;
    e.setElementId(0xFFFF);
    e.setLayer(0x1ABC); // 12 bits kept
    e.setCrossfadePath(0x17);
    e.setParameterId(0x5A);
    e.setType(0x1C);
    e.setFxStyle(0x13);
    e.setValue(0xBEEF);
    // Type 0x1C keeps only its nibble 0xC, and style 0x13 its 3. Together they form the byte 0x3C
    // above the parameter.
    EXPECT_EQ(e.getWordA(), 0xBEEF3C5A7ABCFFFFull);
    // Writing smaller numbers shows that a setter clears the old bits first and does not just OR
    // the new ones in.
    e.setLayer(0);
    e.setElementId(1);
    EXPECT_EQ(e.getWordA(), 0xBEEF3C5A70000001ull);
}

TEST(LkelTest, ScalesEffectTimingByType)
{
    Lkel value;
    value.setFxAmplitude(200);
    // The period is a 12-bit mantissa times a power of ten. 40960 / 10 = 4096 no longer fits in
    // 4095, so the exponent rises to 2 and 409 * 100 = 40900 remains.
    value.setFxTiming(40960, 0, 0);
    EXPECT_EQ(value.getFxPeriod(), 40900);
    EXPECT_EQ(value.getFxExponent(), 2);
    EXPECT_EQ(value.getFxAmplitude(), 200);
    // 40959 / 10 = 4095 just fits. Offset and size share the exponent, so they are cut to tens as
    // well.
    value.setFxTiming(40959, 12345, 99);
    EXPECT_EQ(value.getFxPeriod(), 40950);
    EXPECT_EQ(value.getFxOffset(), 12340);
    EXPECT_EQ(value.getFxSize(), 90);
    EXPECT_EQ(value.getFxExponent(), 1);
    value.setFxTiming(2147483647, 0, 0);
    EXPECT_EQ(value.getFxExponent(), 6);
    EXPECT_EQ(value.getFxPeriod(), 2147000000);

    Lkel sequence;
    sequence.setType(LKEL_SEQUENCE_REF);
    // The size of 7 comes back whole although the exponent is 2, where a value element would round
    // it to 0. The period is stored as 1 * 100.
    sequence.setFxTiming(100, 50000, 7);
    EXPECT_EQ(sequence.getFxExponent(), 2);
    EXPECT_EQ(sequence.getWordB() >> 20, 1u);
    EXPECT_EQ(sequence.getFxPeriod(), 100);
    EXPECT_EQ(sequence.getFxOffset(), 50000);
    EXPECT_EQ(sequence.getFxSize(), 7);

    Lkel flicker;
    flicker.setType(LKEL_FLICKER);
    flicker.setWordC(0x11223344);
    // A flicker element keeps other data in word C, so setting the timing must leave that word
    // alone. Its offset reads as 0 and its size as the period.
    flicker.setFxTiming(5000, 3000, 3000);
    EXPECT_EQ(flicker.getWordC(), 0x11223344u);
    EXPECT_EQ(flicker.getFxPeriod(), 5000);
    EXPECT_EQ(flicker.getFxOffset(), 0);
    EXPECT_EQ(flicker.getFxSize(), 5000);

    for (std::uint8_t type : {LKEL_FLICKER, LKEL_TEXT_TRANSPARENCY, LKEL_TEXT}) {
        Lkel e;
        e.setType(type);
        e.setWordB(0xFFFFFFFF);
        e.setFxStyle(0xF);
        EXPECT_EQ(e.getFxShots(), 0);
        EXPECT_EQ(e.getFxStyle(), 0);
        EXPECT_EQ(e.getFxOffset(), 0);
        EXPECT_EQ(e.getFxSize(), e.getFxPeriod());
        EXPECT_EQ(e.getFxTable(), type == LKEL_FLICKER ? 31 : 0);
    }
}

TEST(LkelTest, StoredExponentSevenSaturates)
{
    Lkel e;
    // 4095 * 10^7 does not fit in 32 bits, so the getter must stop at the largest int.
    e.setWordB(0xFFFFE000u); // mantissa 4095, exponent 7
    EXPECT_EQ(e.getFxPeriod(), 2147483647);
}

TEST(LkelTest, TextAmplitudeSplitsIntoStyleAndWordB)
{
    Lkel text;
    text.setType(LKEL_TEXT);
    text.setFxAmplitude(0xA5);
    EXPECT_EQ(text.getFxStyleNibble(), 0xA);
    EXPECT_EQ((text.getWordB() >> 16) & 0xF, 0x5u);
    EXPECT_EQ(text.getWordC(), 0u);
    EXPECT_EQ(text.getFxAmplitude(), 0xA5);
}

TEST(LkelTest, TimesPackAndCopy)
{
    Lkel a;
    EXPECT_EQ(a.setFadeTime(90110), 0x4000);
    EXPECT_EQ(a.getFadeTime(), 90090);
    EXPECT_EQ(a.setDelayTime(-5), 0);
    EXPECT_EQ(a.getDelayTime(), 0);
    a.setDelayTime(250);
    Lkel b;
    b.copyTimes(a);
    EXPECT_EQ(b.getFadeCode(), 0x4000);
    EXPECT_EQ(b.getDelayTime(), 250);
}

// ---- stream form ----

Lkel sampleOfType(std::uint8_t type)
{
    Lkel e;
    e.setElementId(0x1234);
    e.setParameterId(0x56);
    e.setLayer(0xABC);
    e.setType(type);
    e.setValue(0x789A);
    e.setCrossfadePath(7);
    e.setWordB(0xFEDCBA98);
    e.setFxStyle(0xD);
    e.setWordC(0x13579BDF);
    e.setFadeCode(0x2345);
    e.setDelayCode(0x8765);
    return e;
}

TEST(LkelTest, ValueElementBodyIsTwentySixBytes)
{
    const Lkel e = sampleOfType(LKEL_VALUE);
    Bytes expected;
    // After the path come word B bits 0-4 and 8-12, word C's low byte, B's top 12 bits and the
    // rest of C in two parts. B bits 13-15 and 5-7, the style, B bits 16-19 and the two time codes
    // follow.
    expected.u16(0x1234).u8(0x56).u16(0xABC).u8(0).u16(0x789A).u8(7).u8(0x18).u8(0x1A)
        .u8(0xDF).u16(0xFED).u16(0x79B).u16(0x135)
        .u8(5).u8(4).u8(0xD).u8(0xC).u16(0x2345).u16(0x8765);
    const QByteArray saved = TestBytes::saveToBytes(e);
    EXPECT_EQ(saved.size(), 26);
    EXPECT_EQ(saved, expected.data);

    QByteArray tagged;
    QBuffer buffer(&tagged);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    out.beginTag(Lkel::_getClassTag(), true);
    e.save(out);
    out.endTag(Lkel::_getClassTag());
    // The opening tag adds two bytes to the 26, and the closing tag adds none.
    EXPECT_EQ(tagged.size(), 28);
}

TEST(LkelTest, EveryTypeRoundTripsAllTwentyBytes)
{
    // The type field has four bits, so 0 to 15 covers every type a record can hold.
    for (std::uint8_t type = 0; type < 16; ++type) {
        const Lkel e = sampleOfType(type);
        const QByteArray saved = TestBytes::saveToBytes(e);
        Lkel loaded;
        TestBytes::loadFrom(loaded, saved, Archive::CurrentArchiveVersion);
        EXPECT_EQ(loaded, e) << int(type);
        Lkel fromText;
        TestBytes::textRoundTrip(e, fromText);
        EXPECT_EQ(fromText, e) << int(type);
        TestBytes::expectEveryTruncationFails<Lkel>(saved, Archive::CurrentArchiveVersion);
    }
}

// The common head of a stream: element 3, parameter 0, layer 0, the type,
// the value, path 0, no flags, table 2.
Bytes head(std::uint8_t type, std::uint16_t value)
{
    Bytes b;
    b.u16(3).u8(0).u16(0).u8(type).u16(value).u8(0).u8(0).u8(2);
    return b;
}

TEST(LkelTest, OldFlickerSettingsMoveOutOfTheValue)
{
    for (quint16 version : {56, 62}) {
        Bytes b = head(LKEL_FLICKER, 0x1234);
        // These versions lack the byte for word B bits 16-19. The old value 0x1234 is split
        // instead: 4 goes to the style, 0x23 to bits 5-12 and 1 to bits 16-19, replacing the
        // stored style 9 and table 2.
        b.u16(100).u8(1).u8(2).u8(3).u8(4).u8(0).u8(0).u8(9).u16(10).u16(20);
        Lkel e;
        TestBytes::loadFrom(e, b.data, version);
        EXPECT_EQ(e.getFxStyleNibble(), 4) << version;
        EXPECT_EQ((e.getWordB() >> 5) & 0xFF, 0x23u);
        EXPECT_EQ((e.getWordB() >> 16) & 0xF, 1u);
        EXPECT_EQ(e.getRawValue(), 255);
        EXPECT_EQ(e.getWordC(), 0x04030201u);
        EXPECT_EQ(e.getFadeCode(), 10);
    }
    // From version 57 the stored nibble is read and the value kept.
    Bytes b = head(LKEL_FLICKER, 0x1234);
    b.u16(100).u8(1).u8(2).u8(3).u8(4).u8(0).u8(0).u8(9).u8(6).u16(10).u16(20);
    Lkel e;
    TestBytes::loadFrom(e, b.data, 57);
    EXPECT_EQ(e.getRawValue(), 0x1234);
    EXPECT_EQ(e.getFxStyleNibble(), 9);
    EXPECT_EQ((e.getWordB() >> 16) & 0xF, 6u);
}

TEST(LkelTest, OldPixelMediaSwapsFrameArrayAndSetting)
{
    for (quint16 version : {145, 146, 150, 151}) {
        Bytes b = head(LKEL_PIXEL_MEDIA, 500);
        b.u8(42).u16(7).u16(0).u16(0).u8(0).u8(0).u8(0).u8(0).u16(1).u16(300);
        Lkel e;
        TestBytes::loadFrom(e, b.data, version);
        // The conversion does not follow a single cut-off: 150 is converted although 146 is not.
        const bool converted = version < 146 || version == 150;
        EXPECT_EQ(e.getDelayCode(), converted ? 42 : 300) << version;
        // The stored 300 does not fit in a byte and arrives as 255, not as its low byte 44.
        EXPECT_EQ(e.getWordC() & 0xFF, converted ? 255u : 42u) << version;
    }
}

TEST(LkelTest, OldTextStyleBitsMove)
{
    const Lkel current = sampleOfType(LKEL_TEXT);
    const QByteArray saved = TestBytes::saveToBytes(current);
    for (quint16 version : {388, 389, 399, 400, 403, 404}) {
        Lkel e;
        TestBytes::loadFrom(e, saved, version);
        const bool converted = version < 389 || (version >= 400 && version <= 403);
        if (!converted) {
            EXPECT_EQ(e, current) << version;
            continue;
        }
        // Word B 0xFEDCBA98: bits 5-7 = 4, bit 13 = 1; old style 0xD.
        EXPECT_EQ(e.getFxStyleNibble(), 0xC) << version;
        // The old bits 5-7 and bit 13 give the new style, 4 + 8 = 0xC, while the low three bits of
        // the old style 0xD give 5 here.
        EXPECT_EQ((e.getWordB() >> 5) & 7, 5u);
        EXPECT_EQ((e.getWordB() >> 13) & 7, 0u);
        // The mask 0xE0E0 leaves out bits 5-7 and 13-15, the only ones of word B that may change.
        EXPECT_EQ(e.getWordB() & ~0xE0E0u, current.getWordB() & ~0xE0E0u);
    }
    // Other types are left alone.
    const Lkel value = sampleOfType(LKEL_VALUE);
    Lkel e;
    TestBytes::loadFrom(e, TestBytes::saveToBytes(value), 388);
    EXPECT_EQ(e, value);
}

TEST(LkelTest, LoadMasksEveryFieldToItsWidth)
{
    Bytes b;
    b.u16(1).u8(2).u16(0xFFFF).u8(0xF0).u16(3).u8(0xFF).u8(0xFF).u8(0xFF)
        .u8(0xFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u16(4).u16(5);
    Lkel e;
    TestBytes::loadFrom(e, b.data, Archive::CurrentArchiveVersion);
    // Type 0xF0 has an empty low nibble, so after masking it is 0, a value element.
    EXPECT_EQ(e.getType(), LKEL_VALUE);
    EXPECT_EQ(e.getLayer(), 0xFFF);
    EXPECT_EQ(e.getCrossfadePath(), 0xF);
    EXPECT_EQ(e.getWordB(), 0xFFFFFFFFu);
    EXPECT_EQ(e.getWordC(), 0xFFFFFFFFu);
    EXPECT_EQ(e.getFxStyleNibble(), 0xF);
}

// Death tests match what the child writes to stderr, so diagnostics must be sent there.
void stderrSink(const char* text) { fputs(text, stderr); }

TEST(LkelDeathTest, TypedValueReadsCheckTheType)
{
    // In this style the child runs the test again from its start, so it also installs the sink
    // before it reaches the failing call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&stderrSink);
    Lkel reference = Lkel::makeSceneReference(1);
    EXPECT_DEATH(reference.getValue(),
                 "Trap: 'getType\\(\\) == LKEL_REFERENCE \\|\\| getType\\(\\) == LKEL_FRAME_REF \\|\\| "
                 "getType\\(\\) == LKEL_SEQUENCE_REF \\|\\| getType\\(\\) == LKEL_FLICKER_COLOUR' is TRUE");
    EXPECT_DEATH(reference.getFrameRefId(), "Assert: 'getType\\(\\) == LKEL_FRAME_REF' is FALSE");
    EXPECT_DEATH(Lkel().getReferenceId(), "Assert: 'getType\\(\\) == LKEL_REFERENCE' is FALSE");
    // Matches the source path in the message instead of the condition.
    EXPECT_DEATH(Lkel().getSequenceRefId(), "programming/lkel");
    Pellin::setDebugPrintSink(previous);
}

} // namespace LkelTestFile
