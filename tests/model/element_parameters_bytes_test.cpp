// The stored form of every timeline element parameter record: each record
// with every field away from its fresh value is written to exactly the bytes
// the archive format fixes (captured from the program as released), and
// reads back to the same record. Merging a multi-selection and applying an
// edit are checked on records of each kind of field.

#include "model/programming/bokeh_parameters.h"
#include "model/programming/bubbles_parameters.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/cells_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/custom_parameters.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/dali_colour_temperature_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/direct_colour_parameters.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/hue_fade_parameters.h"
#include "model/programming/live_video_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/recording_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ElementParametersBytesTestFile {

// The version used to read a record straight back, and the last entry of layoutVersions().
constexpr quint16 Current = Archive::CurrentArchiveVersion;

// A colour of its own for each field, with one component left unset so that
// the mask is seen to be stored.
RGBData colour(int n)
{
    // colour(2) is stored as 141516ca0217: components 20, 21, 22, 202 and 2, then mask 0x17, in
    // which bit 3 is clear. The products fit a byte up to n = 25.
    const auto v = static_cast<std::uint8_t>(n);
    return RGBData{static_cast<std::uint8_t>(v * 10),     static_cast<std::uint8_t>(v * 10 + 1),
                   static_cast<std::uint8_t>(v * 10 + 2), static_cast<std::uint8_t>(200 + v),
                   static_cast<std::uint8_t>(v),          0x17};
}

// Stored as tag 00b9 and a 16-bit count of 2, then for each stop its position, a 16-bit number
// that is 0 and then 1 here, the six colour bytes and 8000. The second position, 40000, appears as
// 9c40 and would not fit a signed 16-bit field. Every record with a gradient shares these 28 bytes
// in its expected hex.
ColourGradient twoStops()
{
    ColourGradient gradient;
    gradient.insertStop(0, RGBData{255, 0, 0, 200, 60, 0x1F});
    gradient.insertStop(40000, RGBData{0, 0, 255, 200, 60, 0x1F});
    return gradient;
}

// contour(5) is stored as 00c2 0001 0032 fffb 00020000 0000: the tag, the type, angle 50, shift
// -5, the repeat count and two zero bytes. The other values set here, xScale, depth, seed and
// value, do not show up in the bytes of a Radial contour, yet the round trip still expects the
// loaded record to equal the filled one.
ContourParameters contour(int n)
{
    ContourParameters c;
    c.type = ContourParameters::Radial;
    c.angle = static_cast<std::uint16_t>(10 * n);
    c.shift = static_cast<std::int16_t>(-n);
    c.repeatCount = 0x20000;
    c.xScale = static_cast<std::uint16_t>(n);
    c.depth = 3;
    c.seed = 77;
    c.value = 0x01020304u;
    return c;
}

// One record kind as the parameterised tests see it. The functions hide the record's type, so
// cases for unrelated structs can share one vector, and each call builds its records afresh, so
// the tests can run in any order.
struct FieldCase
{
    std::string name;
    // Saves the filled record, checks it reads back equal and differs from a
    // fresh record; returns the bytes written.
    std::function<QByteArray()> roundTrip;
    // What the filled record's bytes read as at each archive version whose
    // layout differs: bytes taken and the record as written again.
    std::function<std::string()> versionTrace;
    // The filled record merged with a fresh one both ways and applied to and
    // from it and the summary, each as written.
    std::function<std::string()> editTrace;
    // Lower-case hex, because it is compared as text with what toHex() returns.
    QByteArray expectedHex;
};

// The versions either side of every change of a record's stored layout.
const std::vector<quint16>& layoutVersions()
{
    // Each entry adds one line to every reading trace, in this order and starting with the version
    // number. Adding, removing or moving an entry therefore changes every reading digest in
    // traceDigests(), and so does a new value of Current, because the number itself is part of the
    // hashed text.
    static const std::vector<quint16> versions = {28,  29,  56,  57,  58,  62,  63,  83,  84,  85,  86,
                                                  88,  89,  90,  99,  100, 102, 103, 104, 105, 108, 109,
                                                  119, 120, 121, 122, 123, 182, 183, 198, 199, 304, 305,
                                                  350, 351, 352, 353, 355, 356, 378, 379, 438, 439, Current};
    return versions;
}

// Reads a record from the front of the bytes as data of an archive version.
template <class R>
std::string readAtVersion(const QByteArray& bytes, quint16 version)
{
    // QBuffer works on the array it is pointed at and needs it non-const, so this local copy has
    // to outlive the reading.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    // The version has to be in place before load(), which reads the layout that belongs to it.
    in.version = version;
    R record;
    // Bytes of one layout read as another can run out or make no sense. A load that throws is a
    // result like any other and becomes a line such as 28:error, so a version that starts or stops
    // failing changes the digest. The exception's text is left out.
    try {
        record.load(in);
    } catch (const std::exception&) {
        return std::to_string(version) + ":error";
    }
    // The position shows how many bytes the layout took, and bytes left over are not an error
    // here. The four bytes of the Scene case, fffffc16, read at the current version give that
    // version, then :4:fffffc16.
    return std::to_string(version) + ":" + std::to_string(buffer.pos()) + ":"
           + TestBytes::saveToBytes(record).toHex().toStdString();
}

// Builds the three functions of a case around one fill function. Each captures fill by value,
// because the case lives on in a static vector long after this call returns. R has to be named by
// the caller, since it cannot be deduced from a lambda passed as a std::function.
template <class R>
FieldCase fieldCase(const char* name, std::function<void(R&)> fill, const char* expectedHex)
{
    auto roundTrip = [fill]() {
        R record;
        fill(record);
        // Catches a fill that changes nothing, for which the round trip would prove little. It
        // does not notice a single field left at its fresh value; the expected hex is where each
        // stored field can be seen.
        EXPECT_FALSE(record == R{});
        const QByteArray bytes = TestBytes::saveToBytes(record);
        R loaded;
        TestBytes::loadFrom(loaded, bytes, Current);
        EXPECT_EQ(loaded, record);
        return bytes;
    };
    auto versionTrace = [fill]() {
        R record;
        fill(record);
        // The bytes are in the current layout and are then read as if an older program had written
        // them. Values may land in the wrong fields at older versions, which is fine: the trace
        // pins down which bytes each layout takes and where they go, not sensible data.
        const QByteArray bytes = TestBytes::saveToBytes(record);
        std::string trace;
        for (quint16 version : layoutVersions())
            trace += readAtVersion<R>(bytes, version) + "\n";
        return trace;
    };
    // Writes five records, one per line: the filled one merged with a fresh one, the fresh one
    // merged with the filled one, a fresh one edited by the filled one, and the filled one edited
    // by the summary and by a fresh one. Both merge directions are kept because a merged record
    // starts from its own values, so swapping the sides can give different bytes.
    auto editTrace = [fill]() {
        R filled;
        fill(filled);
        const auto written = [](const R& r) { return TestBytes::saveToBytes(r).toHex().toStdString() + "\n"; };
        R summary = filled;
        summary.merge(R{});
        R freshSummary;
        freshSummary.merge(filled);
        R editedFresh;
        editedFresh.apply(filled);
        R editedBySummary = filled;
        // The summary holds markers where the filled and fresh records differ, so this shows how
        // apply() treats markers and agreed values side by side.
        editedBySummary.apply(summary);
        R editedByFresh = filled;
        editedByFresh.apply(R{});
        // The order of the lines is part of the hashed text, so changing it changes every editing
        // digest.
        return written(summary) + written(freshSummary) + written(editedFresh) + written(editedBySummary)
               + written(editedByFresh);
    };
    return FieldCase{name, roundTrip, versionTrace, editTrace, QByteArray(expectedHex)};
}

// Built on first use, which comes while the test suite is being registered, before main() runs. A
// function-local static is ready at that point whatever the order in which globals are set up. The
// reference stays valid for the whole run.
const std::vector<FieldCase>& fieldCases()
{
    // Many fields hold a repeated byte that makes them easy to find in the hex: 771 is 0303, 1028
    // is 0404 and 0x30303 is 00030303. Many signed ones lie just below -1000, so -1003 appears as
    // fffffc15. Two such fields stored in the wrong order therefore show up as swapped patterns.
    static const std::vector<FieldCase> cases = {
        fieldCase<GradientParameters>(
            "Gradient",
            [](GradientParameters& r) {
                r.gradient = twoStops();
                r.value1 = 771;
                r.value2 = 1028;
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f800003030404"),
        fieldCase<RandomParameters>(
            "Random",
            [](RandomParameters& r) {
                // A colour list is stored as tag 0006, a 32-bit count and six bytes per colour.
                // The timing flag, 01, comes before the timing, 00030303, whatever the order of
                // the assignments here.
                r.colours = {colour(2), colour(3)};
                r.timing = 0x30303u;
                r.timingFlag = true;
                r.count = 1285;
                r.stepTime = -1006;
                r.seed = 1799;
                r.value1 = 2056;
                r.value2 = 2313;
                r.value3 = 2570;
                r.option = 1;
            },
            "000600000002141516ca02171e1f20cb031701000303030505fffffc120707080809090a0a01"),
        fieldCase<RainbowParameters>(
            "Rainbow",
            [](RainbowParameters& r) {
                // The stored order differs from the numbering: value1 is followed by option,
                // value2, value3 and mode, and fraction comes last as 00060606.
                r.colour = colour(2);
                r.timing = 0x30303u;
                r.timingFlag = true;
                r.value1 = 0x50505u;
                r.fraction = 0x60606u;
                r.option = 1;
                r.mode = 2;
                r.value2 = 2313;
                r.value3 = 2570;
            },
            "141516ca02170100030303000505050109090a0a0200060606"),
        fieldCase<StrobeParameters>(
            "Strobe",
            [](StrobeParameters& r) {
                r.colour = colour(2);
                r.timing = -1003;
                r.value1 = -1004;
                r.option = 1;
            },
            "141516ca0217fffffc15fffffc1401"),
        fieldCase<SparkleParameters>(
            "Sparkle",
            [](SparkleParameters& r) {
                // colourB is stored before colourA, so the hex opens with 1e1f20cb0317, which is
                // colour(3).
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.value1 = -1004;
                r.density = 0x50505u;
            },
            "1e1f20cb0317141516ca0217fffffc1400050505"),
        fieldCase<ChaseParameters>(
            "Chase",
            [](ChaseParameters& r) {
                r.colours = {colour(2), colour(3)};
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.stepTime = -1005;
                r.value1 = 0x60606u;
                r.value2 = 1799;
                r.value3 = 2056;
                r.option = 1;
                r.mode = 2;
            },
            "000600000002141516ca02171e1f20cb03170100040404fffffc1300060606070708080102"),
        fieldCase<WaveParameters>(
            "Wave",
            [](WaveParameters& r) {
                // value4 takes two bytes, 0005, while direction and option take one each. option
                // is stored at the very end, after density and value5, although it is set before
                // them here.
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.timing = 0x40404u;
                r.value1 = 1285;
                r.value2 = 1542;
                r.timingFlag = true;
                r.value3 = 0x80808u;
                r.value4 = 5;
                r.direction = 2;
                r.option = 1;
                r.density = 3084;
                r.value5 = 3341;
            },
            "141516ca02171e1f20cb0317010004040405050606000808080005020c0c0d0d01"),
        fieldCase<ColourParameters>(
            "Colour",
            [](ColourParameters& r) {
                r.colour = colour(2);
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.mode = 5;
                r.level = 1542;
                r.level2 = 1799;
                r.value1 = 0x80808u;
                r.option = 1;
                r.count1 = 2570;
                r.count2 = 2827;
            },
            "141516ca0217010004040400050606070700080808010a0a0b0b"),
        fieldCase<FlickerParameters>(
            "Flicker",
            [](FlickerParameters& r) {
                r.gradient = twoStops();
                r.interval = -1003;
                r.value1 = 1028;
                r.option = 1;
                r.value2 = 1542;
                r.value3 = 1799;
                r.value4 = 2056;
                r.value5 = 2313;
                r.legacyFlag = 1;
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f8000fffffc15040401060607070808090901"),
        fieldCase<HueFadeParameters>(
            "HueFade",
            [](HueFadeParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.option = 1;
            },
            "141516ca02171e1f20cb031701"),
        fieldCase<BurstParameters>(
            "Burst",
            [](BurstParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.timingFlag = true;
                r.timing = 0x50505u;
                r.value1 = 1542;
                r.value2 = 1799;
                r.style = 5;
                r.direction = 2;
                r.value3 = 2570;
                r.option = 1;
                r.density = 3084;
                r.value4 = 3341;
            },
            "141516ca02171e1f20cb03170100050505060607070005020a0a010c0c0d0d"),
        fieldCase<CrossfadeParameters>(
            "Crossfade",
            [](CrossfadeParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
            },
            "141516ca02171e1f20cb0317"),
        fieldCase<DirectColourParameters>(
            "DirectColour",
            [](DirectColourParameters& r) {
                using Entry = DirectColourParameters::Entry;
                // The hex begins with a 16-bit count of entries. Each entry has a kind byte, the
                // name as a byte length with UTF-16 text, so Red takes 6 bytes, and a 32-bit
                // value. 70000 is 00011170 and needs more than 16 bits.
                r.entries = {Entry{"Red", Entry::Value, 5}, Entry{"Amber", Entry::Value, 70000}};
            },
            "0002010000000600520065006400000005010000000a0041006d00620065007200011170"),
        fieldCase<RecordingParameters>(
            "Recording",
            [](RecordingParameters& r) {
                r.recordingId = 0x20202u;
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.start = 100;
                r.end = 5000;
            },
            "0002020201000404040000006400001388"),
        fieldCase<SceneParameters>(
            "Scene", [](SceneParameters& r) { r.sceneId = -1002; }, "fffffc16"),
        fieldCase<DaliLevelParameters>(
            "DaliLevel",
            [](DaliLevelParameters& r) {
                r.level = 1;
                r.fadeCode = 6;
            },
            "0106"),
        fieldCase<DaliSceneParameters>(
            "DaliScene",
            [](DaliSceneParameters& r) {
                // Same layout and same values as DaliLevel, so the two cases also share both of
                // their trace digests.
                r.scene = 1;
                r.fadeCode = 6;
            },
            "0106"),
        fieldCase<DaliColourParameters>(
            "DaliColour", [](DaliColourParameters& r) { r.fadeCode = 5; }, "000000ff801f05"),
        fieldCase<DaliColourTemperatureParameters>(
            "DaliColourTemperature",
            [](DaliColourTemperatureParameters& r) {
                r.value = 1;
                r.temperature = 4000;
                r.fadeCode = 7;
            },
            "010fa007"),
        fieldCase<MediaParameters>(
            "Media",
            [](MediaParameters& r) {
                r.clipId = 0x20202u;
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.start = 100;
                r.end = 5000;
                r.direction = 2;
                r.value1 = 2056;
                r.reflectVertically = 1;
                r.reflectHorizontally = 1;
                r.value2 = 0xb0b0bu;
                r.value3 = 0xc0c0cu;
                r.value4 = 0xd0d0du;
                r.value5 = 0xe0e0eu;
                r.value6 = 3855;
                r.value7 = 1;
            },
            "00020202010004040400000064000013880208080101000b0b0b000c0c0c000d0d0d000e0e0e0f0f01"),
        fieldCase<StarfieldParameters>(
            "Starfield",
            [](StarfieldParameters& r) {
                // The float is stored as an eight-byte double: 8.25 becomes 4020800000000000. Like
                // the other fractions in these cases it is exact in binary, so widening it and
                // reading it back loses nothing.
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.speed = 1028;
                r.count = 1285;
                r.seed = 1542;
                r.option = 1;
                r.value = 8.25f;
            },
            "141516ca02171e1f20cb0317040405050606014020800000000000"),
        fieldCase<LiveVideoParameters>(
            "LiveVideo",
            [](LiveVideoParameters& r) {
                r.value1 = 514;
                r.value2 = 771;
                r.value3 = 0x40404u;
                r.value4 = 0x50505u;
                r.value5 = 0x60606u;
                r.value6 = 0x70707u;
                r.value7 = 2056;
            },
            "02020303000404040005050500060606000707070808"),
        fieldCase<FirefliesParameters>(
            "Fireflies",
            [](FirefliesParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.colourC = colour(4);
                r.timingFlag = true;
                r.timing = 0x60606u;
                r.density = 1799;
                r.value1 = 8.25f;
                r.value2 = 9.25f;
                r.value3 = 0xa0a0au;
                r.option = 1;
                r.value4 = 3084;
            },
            "141516ca02171e1f20cb031728292acc04170100060606070740208000000000004022800000000000000a0a0a010c0c"),
        fieldCase<BubblesParameters>(
            "Bubbles",
            [](BubblesParameters& r) {
                r.colour = colour(2);
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.value1 = 1285;
                r.value2 = 6.25f;
                r.value3 = 7.25f;
                r.value4 = 0x80808u;
                r.option = 1;
                r.value5 = 2570;
            },
            "141516ca0217010004040405054019000000000000401d00000000000000080808010a0a"),
        fieldCase<GradientMeshParameters>(
            "GradientMesh",
            [](GradientMeshParameters& r) {
                r.colours = {colour(2), colour(3)};
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.value1 = 1285;
                r.value2 = 1542;
                r.option1 = 1;
                r.value3 = 2056;
                r.value4 = 0x90909u;
                r.value5 = 0xa0a0au;
                r.option2 = 1;
                r.value6 = 3084;
                r.value7 = 3341;
            },
            "000600000002141516ca02171e1f20cb031701000404040505060601080800090909000a0a0a010c0c0d0d"),
        fieldCase<Rainbow2DParameters>(
            "Rainbow2D",
            [](Rainbow2DParameters& r) {
                r.colour = colour(2);
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.contour = contour(5);
                r.direction = 2;
            },
            "141516ca0217010004040400c200010032fffb00020000000002"),
        fieldCase<Gradient2DParameters>(
            "Gradient2D",
            [](Gradient2DParameters& r) {
                r.gradient = twoStops();
                r.contour = contour(3);
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f800000c20001001efffd000200000000"),
        fieldCase<Wave2DParameters>(
            "Wave2D",
            [](Wave2DParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.timingFlag = true;
                r.timing = 0x50505u;
                r.value1 = 1542;
                r.contour = contour(7);
                r.style = 5;
                r.density = 2313;
                r.direction = 2;
                r.option = 1;
            },
            "141516ca02171e1f20cb03170100050505060600c200010046fff9000200000000000509090201"),
        fieldCase<CustomParameters>(
            "Custom",
            [](CustomParameters& r) {
                r.presetId = 0x20202u;
                r.timingFlag = true;
                r.timing = 0x40404u;
                // The map is stored as tag 0008, a count of 1 and the key Speed as 10 bytes of
                // UTF-16. Its value follows under tag 00b8: parameter code 0002, kind 0001 and the
                // four integers 5, 0, 10 and 1 in 32 bits each, with no count in front.
                PresetParameterValue speed;
                speed.parameterCode = 2;
                speed.kind = PresetParameterValue::Integers;
                speed.integers = {5, 0, 10, 1};
                r.values.values["Speed"] = speed;
            },
            "00020202010004040400b70008000000010000000a0053007000650065006400b8000200010000000500000000000000"
            "0a00000001"),
        fieldCase<PerlinNoiseParameters>(
            "PerlinNoise",
            [](PerlinNoiseParameters& r) {
                r.gradient = twoStops();
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.value1 = 1285;
                r.scale1 = 6.25f;
                r.scale2 = 7.25f;
                r.scale3 = 8.25f;
                r.value2 = 2313;
                r.value3 = 1;
                r.value4 = 2827;
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f8000010004040405054019000000000000401d000000"
            "00000040208000000000000909010b0b"),
        fieldCase<TextParameters>(
            "Text",
            [](TextParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.timingFlag = true;
                r.timing = 0x50505u;
                r.textId = 1542;
                // setText() splits the text at the angle brackets. The hex holds the whole text
                // first, then a list of two pieces: kind 01 with the plain words and their
                // trailing space, and kind 02 with name, its brackets removed. The properties come
                // last, with setting7 as fffffffd.
                r.text.setText("Hello <name>");
                r.properties.fontId = 4;
                r.properties.setting7 = -3;
            },
            "141516ca02171e1f20cb03170100050505060600c50000001800480065006c006c006f0020003c006e0061006d006500"
            "3e00070000000200c6010000000c00480065006c006c006f002000c60200000008006e0061006d006500c30000000400"
            "0000000000fffffffd000004"),
        fieldCase<Chase2DParameters>(
            "Chase2D",
            [](Chase2DParameters& r) {
                r.colours = {colour(2), colour(3)};
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.value1 = 1285;
                r.stepTime = -1006;
                r.mode = 2;
                r.contour = contour(8);
                r.option = 1;
            },
            "000600000002141516ca02171e1f20cb031701000404040505fffffc120200c200010050fff800020000000001"),
        fieldCase<TilesParameters>(
            "Tiles",
            [](TilesParameters& r) {
                r.gradient = twoStops();
                r.timingFlag = true;
                r.timing = 0x40404u;
                // value1 is a signed 32-bit number, fffffc13. value2, value3, width, height and
                // value4 are single bytes, 01 11 12 13 14, so larger numbers would not fit them.
                r.value1 = -1005;
                r.value2 = 1;
                r.value3 = 17;
                r.width = 18;
                r.height = 19;
                r.value4 = 20;
                r.value5 = 2827;
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f80000100040404fffffc1301111213140b0b"),
        fieldCase<CellsParameters>(
            "Cells",
            [](CellsParameters& r) {
                r.gradient = twoStops();
                r.timingFlag = true;
                r.timing = 0x40404u;
                r.value1 = 1285;
                r.value2 = 1;
                r.value3 = 1799;
                r.value4 = 2056;
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f8000010004040405050107070808"),
        fieldCase<BokehParameters>(
            "Bokeh",
            [](BokehParameters& r) {
                r.gradient = twoStops();
                r.colour = colour(3);
                r.timingFlag = true;
                r.timing = 0x50505u;
                r.value1 = 1542;
                r.value2 = 1799;
                r.value3 = 2056;
                r.value4 = 2313;
                r.value5 = 2570;
            },
            "00b9000200000000ff0000c83c1f80009c4000010000ffc83c1f80001e1f20cb0317010005050506060707080809090a"
            "0a"),
        fieldCase<RippleParameters>(
            "Ripple",
            [](RippleParameters& r) {
                // The timing pair opens this record, ahead of the colour and the gradient. The
                // numbered values are stored in the order 6, 7, 4, 2, 3, 8, 1, 5, 9, which is why
                // 0b0b comes straight after the gradient and value1, fffffc12, stands near the
                // end.
                r.timingFlag = true;
                r.timing = 0x30303u;
                r.colour = colour(4);
                r.gradient = twoStops();
                r.value1 = -1006;
                r.value2 = 7.25f;
                r.value3 = 2056;
                r.value4 = 2313;
                r.value5 = 2570;
                r.value6 = 2827;
                r.value7 = 3084;
                r.value8 = 3341;
                r.value9 = 3598;
            },
            "010003030328292acc041700b9000200000000ff0000c83c1f80009c4000010000ffc83c1f80000b0b0c0c0909401d00"
            "000000000008080d0dfffffc120a0a0e0e"),
        fieldCase<Burst2DParameters>(
            "Burst2D",
            [](Burst2DParameters& r) {
                r.colourA = colour(2);
                r.colourB = colour(3);
                r.timingFlag = true;
                r.timing = 0x50505u;
                r.value1 = 1542;
                r.contour = contour(7);
                // mode is stored as one byte before style, which takes two: 02, then 0005.
                r.mode = 2;
                r.style = 5;
                r.option = 1;
                r.value2 = 2827;
                r.value3 = 3084;
            },
            "141516ca02171e1f20cb03170100050505060600c200010046fff9000200000000020005010b0b0c0c"),
    };
    return cases;
}

// GoogleTest finds this through the namespace of FieldCase and uses it to show the parameter.
// Without it a failing test would print the struct as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives the parameterised tests their FieldCase; it has no setup, since a case carries all it
// needs.
class StoredRecords : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(StoredRecords, WriteTheFixedBytesAndReadBack)
{
    const FieldCase& c = GetParam();
    // roundTrip() makes its own checks while it runs, so a record that reads back wrongly fails
    // here too, even when the bytes are right.
    EXPECT_EQ(c.roundTrip().toHex().toStdString(), c.expectedHex.toStdString()) << c.name;
}

// Runs each TEST_P of this suite once per case, including those defined further down, as
// GoogleTest pairs them up at startup. The case name becomes part of the test name, so it has to
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ElementParameters, StoredRecords, ::testing::ValuesIn(fieldCases()),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// The digests of the traces as the released program reads the older layouts,
// and merges and applies: record, reading, editing.
struct TraceDigests
{
    std::string reading;
    std::string editing;
};

const std::map<std::string, TraceDigests>& traceDigests()
{
    static const std::map<std::string, TraceDigests> digests = {
        {"Bokeh", {"ba7468a343e2284c809e852aecf58524f4c299cc", "a69516566b671a61ddad6aaf97bfbf5975952539"}},
        {"Bubbles", {"4dec6af7190bfc897d5841304ebd047e2f584a60", "3b8403aba862e25e56a9e6a88e36b56be73780fa"}},
        {"Burst", {"296c0f50358979d3cf7b43279264c91d3432dcc4", "b15df4c73b3b48f77e75e9708ac28808d94137c6"}},
        {"Burst2D", {"7980fd859ffe857848746483b11254bd639b973b", "d4f276b7b3ea64d969ad317f17b9246638a1ab25"}},
        {"Cells", {"cadf87ce937a2818e443a79b759c718ab0f3905a", "d85027e3b711e456c2ed179a69950c8ab5940cff"}},
        {"Chase", {"c6bf79fbac6d3c83f1d34c56b2ba09f3ae966752", "ad45618e186b58fe79a2ebb8ead78c248c1cf80e"}},
        {"Chase2D", {"aded8fc2bb8edba2a2b083059d34ca82518647ae", "57ec270385bb7fd3cfd53e78a3f41faad98f113e"}},
        {"Colour", {"a8e5bad6760d461b8feea338d338d2a18d32a6a8", "df2289f59666e88bc2501eb5a3df58b36a249fd1"}},
        {"Crossfade", {"bd274a220ae3b256778f190a40b10f3d0af32f9e", "b0f7d6376588f3fe969acbf024323bf1752a1e18"}},
        {"Custom", {"112b527ce6001ee7d21a2a2c84fe90090d5963fb", "973e9f3470d5098314fc62af85b2c22feadea94a"}},
        {"DaliColour", {"5242def7bd5e3f5f0ceebcc4afff5b2ef008b261", "f2720e0259f8c21dd9aafb4c58be50d84c829152"}},
        {"DaliColourTemperature",
         {"4ad1bda6a275c56ee82123204e67fba961bd5aec", "1defdc4ad08b12511c4a5d7b777ec06731c77445"}},
        {"DaliLevel", {"d89fe96801908fd962ee69f2abdbb9bdb62d535f", "532676b83536650d0e77b05be57a40f45c62c6a3"}},
        {"DaliScene", {"d89fe96801908fd962ee69f2abdbb9bdb62d535f", "532676b83536650d0e77b05be57a40f45c62c6a3"}},
        {"DirectColour", {"cc9ed13bed85a12a3b92e5fdfc7298cfe046c29e", "d695287af017558009795df4513b4c9016da3097"}},
        {"Fireflies", {"d2941abd45805f60dc496ce8750dc6b23031082a", "4a7ec772b39f3974657b24ec02a6ce3be2b8c21e"}},
        {"Flicker", {"03d483ff81484bcf7f1e9c75d24f86f63c7eb666", "9af23cab7e84a53a713009d9bdbbb418793dbe6e"}},
        {"Gradient", {"d04746094fd4b15b15b1ce3847b00d691c24682a", "14b22903b810fc022a2bb2ccd348a730d45c594c"}},
        {"Gradient2D", {"bb611c3d0e8765908378a83f9aeb8e75695bcee5", "85fb070996a07f19edfdffb2196b95a1e2e6b375"}},
        {"GradientMesh", {"735434f8c6092d74ca5634caef14c8510782e3cd", "a163f02440c5f0ddc5f9510d574233c564f2fbb2"}},
        {"HueFade", {"799dfacf1324f8a472794d0d357e3b002f14367a", "03a7161c7715860ed9d8c2bf5626a06d2f2ce872"}},
        {"LiveVideo", {"bf25f802c91119e0e9e288946ea227fbf541374a", "6e9e5c4495bacf0a582f44e9bab32a7d31ccaa97"}},
        {"Media", {"9e7d2d26e489a86988c5165c687cef6edc492fad", "898dde21a39ca454f06e6bc14a8d544be652c06e"}},
        {"PerlinNoise", {"c03721e053f7c0e9d60cf172e37880e0a18d4480", "ab9cee4772472bfbe1e670b36be0f58caa073e5c"}},
        {"Rainbow", {"6d8c2c2fced7e11886d903dcbcb15249d69ac19d", "465f2b952cb6074d17d86be0d6e3102760876d65"}},
        {"Rainbow2D", {"dddba0cce3284bbc5e64f808a572ea251596ffd0", "3e655b77bde4b5ba0a22f3dd5b7a0589039f52b3"}},
        {"Random", {"212f2011123aae7b357afa78b79459df334efe89", "755f8cf520d3bb3b5235629d1774a85653320a0a"}},
        {"Recording", {"0d7174d142e72349693d1ce7e9c7894be07a3c06", "be3dfafc09f181dcf94cc7e3a07e646647465a26"}},
        {"Ripple", {"d6b8354ed341a72eb29b317f427bbbd9548189d2", "f3e46bd47ad705f6308bc3d1c357bdf776186115"}},
        {"Scene", {"27dc4dea42b11f830e2372f92b06159f9645d797", "b9fe5b9a37bb1989c78cb133463f69f014f757f9"}},
        {"Sparkle", {"2b76bc1d684bb51fad52c67e4d441ca666adfc19", "88e27b360395ac221513cf0021e6395de3e45899"}},
        {"Starfield", {"eb58f5ece3ac792dc3caac8545161c1d7cdfc9f0", "8a43edff9c99dc983c45b4a23c8be6d18fdc51e7"}},
        {"Strobe", {"f0a13b569e3cf103d9ab7a20141356c0b594a5df", "5ae82f23b5d61b70c6e3bb837f2db37d96679384"}},
        {"Text", {"3c5a7f2d422dc8d07d53dc578d00f44da3e3d7ac", "746bbf91375dd12e4d626f355d21fbf64b020efe"}},
        {"Tiles", {"cbc77e22b758cee6dfdb56da5db4b4aeaa343357", "8126834a1333730cd202b3b980d3a6a921a0c684"}},
        {"Wave", {"1a39f5fe58e7e76e6e8d85b501e7ee46f1b2e9eb", "f9d43e202f0078177b54553b5e014c6ddb9061bd"}},
        {"Wave2D", {"c60084fdb331139af8e681a26603ff5052eb8c3b", "2416fff1529ece0456bdc78e94c351577f483d8c"}},
    };
    return digests;
}

// The member pointer selects which digest of the row to compare, so the reading and the editing
// tests share the lookup and the failure messages.
void expectDigest(const std::string& name, const std::string& trace, std::string TraceDigests::*which)
{
    const std::string digest =
        QCryptographicHash::hash(QByteArray::fromStdString(trace), QCryptographicHash::Sha1).toHex().toStdString();
    const auto expected = traceDigests().find(name);
    // Has to be an ASSERT, because the next check dereferences the iterator. ASSERT leaves only
    // this helper, which is why it returns void. The message carries the computed digest for a
    // case that has no row yet.
    ASSERT_NE(expected, traceDigests().end()) << name << " " << digest;
    // A digest alone does not tell which line changed, so a failure prints the whole trace.
    EXPECT_EQ(digest, expected->second.*which) << name << "\n" << trace;
}

TEST_P(StoredRecords, ReadOlderLayoutsAsBefore)
{
    expectDigest(GetParam().name, GetParam().versionTrace(), &TraceDigests::reading);
}

// None of these values equals the marker of its field: value4 is 4 and not 7, direction 1 and not
// 3, option 1 and not 2. A marker that turns up after a merge must therefore come from the merge
// itself.
WaveParameters sampleWave()
{
    WaveParameters wave;
    wave.colourA = colour(1);
    wave.colourB = colour(2);
    wave.timingFlag = true;
    wave.timing = 4000;
    wave.value1 = 11;
    wave.value2 = 12;
    wave.value3 = 13;
    wave.value4 = 4;
    wave.direction = 1;
    wave.option = 1;
    wave.density = 60;
    wave.value5 = 15;
    return wave;
}

// A wave edit that holds the marker in every field.
WaveParameters untouchedWave()
{
    WaveParameters edit;
    // A colour has no marker of its own. An empty mask says that none of its components is held.
    edit.colourA.mask = 0;
    edit.colourB.mask = 0;
    // Covers the flag as well: timingFlag keeps its fresh value here, and apply() must not copy it
    // while the timing is mixed.
    edit.timing = ElementParameterFields::MixedTiming;
    edit.value1 = 0xFFFF;
    edit.value2 = 0xFFFF;
    edit.value3 = 0xFFFFFFFFu;
    // The narrow fields have small markers, 7, 3 and 2, where the wider ones use all bits set.
    edit.value4 = 7;
    edit.direction = 3;
    edit.option = 2;
    edit.density = 0xFFFF;
    edit.value5 = 0xFFFF;
    return edit;
}

TEST(ElementParameterMerge, KeepsWhatAgreesAndMarksWhatDiffers)
{
    WaveParameters summary = sampleWave();
    WaveParameters other = sampleWave();
    // Four fields of different kinds are changed: one colour component, one half of the timing
    // pair, a 32-bit number and a narrow choice. The rest stay equal and must come through the
    // merge untouched.
    other.colourA.red = 99;
    other.timing = 4001;
    other.value3 = 14;
    other.direction = 2;
    summary.merge(other);

    WaveParameters expected = sampleWave();
    // Only the bit for red goes, so 0x17 becomes 0x16. The summary keeps its own red, 10, and the
    // other components stay held.
    expected.colourA.mask = static_cast<std::uint8_t>(expected.colourA.mask & ~0x01);
    expected.timing = ElementParameterFields::MixedTiming;
    expected.value3 = 0xFFFFFFFFu;
    // Directions 1 and 2 differ, so the result is the marker 3 and not either of the two.
    expected.direction = 3;
    EXPECT_EQ(summary, expected);

    WaveParameters same = sampleWave();
    same.merge(sampleWave());
    EXPECT_EQ(same, sampleWave());
}

TEST(ElementParameterMerge, ColourListsOfOtherLengthsBecomeEmpty)
{
    ChaseParameters summary;
    // Two colours against three: the first two agree, but the lists are not merged up to the
    // shorter length.
    summary.colours = {colour(1), colour(2)};
    ChaseParameters other = summary;
    other.colours.push_back(colour(3));
    summary.merge(other);
    EXPECT_TRUE(summary.colours.empty());

    BokehParameters bokeh;
    // This colour merges as one unit, unlike those of the wave. A difference in blue alone, 3
    // against 9, replaces all of it with the whole-colour marker instead of clearing one bit of
    // the mask.
    bokeh.colour = RGBData{1, 2, 3, 4, 5, 0x1F};
    BokehParameters otherBokeh = bokeh;
    otherBokeh.colour.blue = 9;
    bokeh.merge(otherBokeh);
    EXPECT_EQ(bokeh.colour, ElementParameterFields::mixedWholeColour());
}

TEST(ElementParameterApply, SetsOnlyTheFieldsTheEditHolds)
{
    WaveParameters target = sampleWave();
    // An edit made of markers alone has to leave the target exactly as it was.
    WaveParameters edit = untouchedWave();
    target.apply(edit);
    EXPECT_EQ(target, sampleWave());

    edit.value2 = 500;
    edit.colourB.green = 7;
    // Mask 0x02 offers green and nothing else, so colourB goes from 21 to 7 in green and keeps its
    // other components. The target's own mask stays at 0x17, which is why the expected record does
    // not touch it.
    edit.colourB.mask = 0x02;
    edit.timingFlag = false;
    // With a real number in place of the marker the pair counts again, so the flag set to false
    // above is copied along with 250.
    edit.timing = 250;
    target.apply(edit);
    WaveParameters expected = sampleWave();
    expected.value2 = 500;
    expected.colourB.green = 7;
    expected.timingFlag = false;
    expected.timing = 250;
    EXPECT_EQ(target, expected);
}

TEST(ElementParameterApply, RangesStayInOrderAndEditedFlickersLeaveTheOldWay)
{
    // The start and end of an edit, and what a range of 100 to 500 must become once it is applied.
    struct RangeCase
    {
        std::int32_t editStart;
        std::int32_t editEnd;
        std::int32_t start;
        std::int32_t end;
    };
    // In start and end this value means that the edit leaves the field alone.
    const std::int32_t mixed = ElementParameterFields::IntMax;
    // When only one end is edited, the edited end wins and drags the other along if they would
    // cross. An end of 50 lies before the start at 100, so both become 50; a start of 600 lies
    // past 500, so both become 600. A start of 20 crosses nothing and leaves 500 alone. With both
    // ends edited, 30 and 40 are taken as they are.
    for (const RangeCase& c : std::vector<RangeCase>{{mixed, mixed, 100, 500},
                                                     {mixed, 50, 50, 50},
                                                     {mixed, 700, 100, 700},
                                                     {600, mixed, 600, 600},
                                                     {20, mixed, 20, 500},
                                                     {30, 40, 30, 40}}) {
        MediaParameters media;
        media.start = 100;
        media.end = 500;
        MediaParameters edit;
        edit.clipId = 0xFFFFFFFFu;
        edit.start = c.editStart;
        edit.end = c.editEnd;
        media.apply(edit);
        EXPECT_EQ(media.start, c.start) << c.editStart << " " << c.editEnd;
        EXPECT_EQ(media.end, c.end) << c.editStart << " " << c.editEnd;

        // Recordings must follow the same range rule as media, so the same cases run on both.
        RecordingParameters recording;
        recording.start = 100;
        recording.end = 500;
        RecordingParameters recordingEdit;
        recordingEdit.timing = ElementParameterFields::MixedTiming;
        recordingEdit.start = c.editStart;
        recordingEdit.end = c.editEnd;
        recording.apply(recordingEdit);
        EXPECT_EQ(recording.start, c.start) << c.editStart << " " << c.editEnd;
        EXPECT_EQ(recording.end, c.end) << c.editStart << " " << c.editEnd;
    }

    // Applying an edit clears legacyFlag even when each number in the edit is a marker. value2
    // stays at 4, which shows that leaving the old way does not convert the stored number.
    FlickerParameters flicker;
    flicker.legacyFlag = 1;
    flicker.value2 = 4;
    FlickerParameters flickerEdit;
    flickerEdit.interval = mixed;
    flickerEdit.value1 = flickerEdit.value2 = flickerEdit.value3 = flickerEdit.value4 = flickerEdit.value5 = 0xFFFF;
    flickerEdit.option = 2;
    flicker.apply(flickerEdit);
    EXPECT_EQ(flicker.legacyFlag, 0);
    EXPECT_EQ(flicker.value2, 4);
}

TEST_P(StoredRecords, MergeAndApplyEveryFieldAsBefore)
{
    // Shares the digest helper with the reading test, but hashes the five lines of editTrace(). A
    // change to a merge, an apply or the stored form can therefore each alter this digest.
    expectDigest(GetParam().name, GetParam().editTrace(), &TraceDigests::editing);
}

TEST(StoredRecords, EveryRecordKindIsCovered)
{
    // A new record kind needs a case in fieldCases(), a row in traceDigests() and a higher number
    // here, all in one change.
    EXPECT_EQ(fieldCases().size(), 37u);
}

} // namespace ElementParametersBytesTestFile
