#include "model/programming/burst_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/dali_colour_temperature_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/direct_colour_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/hue_fade_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/recording_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/wave_parameters.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/element_field_list.h"
#include "pellin_core/colour_conversion.h"

#include <algorithm>

using namespace ElementParameterFields;

namespace {

// The DALI fade-time code of the DALI elements: 0 to 15, marker 16.
constexpr std::uint8_t MixedDaliFadeCode = 16;

// A stored entry of a direct colour list is at least its flag.
constexpr quint64 MinDirectColourEntrySize = 1;

// Park-Miller minimal standard generator (multiplier 48271).
class ParkMiller
{
public:
    explicit ParkMiller(std::uint32_t seed) : m_state(seed % Modulus == 0 ? 1 : seed % Modulus) {}

    // An unbiased draw in [low, high] by rejection of the generator's surplus values.
    std::uint32_t draw(std::uint32_t low, std::uint32_t high)
    {
        const std::uint32_t range = high - low + 1;
        const std::uint32_t values = Modulus - 1; // the generator gives 1 .. Modulus - 1
        const std::uint32_t limit = values - values % range;
        for (;;) {
            const std::uint32_t u = next() - 1;
            if (u < limit)
                return low + u % range;
        }
    }

private:
    static constexpr std::uint32_t Modulus = 2147483647u;

    std::uint32_t next()
    {
        m_state = static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_state) * 48271u) % Modulus);
        return m_state;
    }

    std::uint32_t m_state;
};

} // namespace

// ---- type 1 "Gradient" ----

namespace {
using G = GradientParameters;
constexpr auto gradientFields = fieldList(gradient(&G::gradient), value(&G::value1), value(&G::value2));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(GradientParameters, gradientFields)

// ---- type 2 "Random" ----

namespace {
using Rnd = RandomParameters;
constexpr auto randomFields =
    fieldList(firstOfColourList(&Rnd::colours), timing(&Rnd::timingFlag, &Rnd::timing), value(&Rnd::count),
              value(&Rnd::stepTime, IntMax), value(&Rnd::seed), value(&Rnd::value1), value(&Rnd::value2),
              value(&Rnd::value3), valueSince<121>(&Rnd::option, std::uint8_t{2}, std::uint8_t{1}));
} // namespace

ELEMENT_PARAMETERS_LOAD_FROM_FIELDS(RandomParameters, randomFields)
ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(RandomParameters, randomFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(RandomParameters, randomFields)

void RandomParameters::apply(const RandomParameters& edit)
{
    const std::uint16_t oldCount = count;
    const std::uint16_t oldSeed = seed;
    const RGBData oldFirst = colours.empty() ? RGBData{} : colours.front();
    const bool hadColours = !colours.empty();

    randomFields.apply(*this, edit);

    const bool firstChanged = colours.empty() ? hadColours : (!hadColours || !(colours.front() == oldFirst));
    if (count != oldCount || seed != oldSeed || firstChanged || colours.size() != count)
        regenerateColours();
}

void RandomParameters::regenerateColours()
{
    if (colours.empty())
        return;
    colours.resize(count, defaultColour());
    if (colours.size() < 2)
        return;

    const RGBData& first = colours.front();
    int hue = 0;
    int saturation = 0;
    int value = 0;
    rgbToHsv(first.red, first.green, first.blue, hue, saturation, value);
    std::uint32_t p = first.temperature;

    const std::uint32_t generatorSeed = seed == 0 ? 1 : seed;
    ParkMiller hueSteps(generatorSeed);
    ParkMiller temperatureSteps(generatorSeed);
    for (std::size_t i = 1; i < colours.size(); ++i) {
        hue = static_cast<int>((static_cast<std::uint32_t>(hue) + hueSteps.draw(4096, 61440)) % 65536);
        int r = 0;
        int g = 0;
        int b = 0;
        hsvToRgb(hue, saturation, value, r, g, b);
        RGBData& colour = colours[i];
        colour.red = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
        colour.green = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
        colour.blue = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
        p = (temperatureSteps.draw(0, 255) + p) % 255;
        colour.temperature = static_cast<std::uint8_t>(p);
        colour.mask = static_cast<std::uint8_t>(colour.mask | 0x07 | 0x10);
    }
}

// ---- type 3 "Rainbow" ----

namespace {
using Rb = RainbowParameters;
constexpr auto rainbowFields =
    fieldList(colour(&Rb::colour, 0), timing(&Rb::timingFlag, &Rb::timing), value(&Rb::value1),
              value(&Rb::option, std::uint8_t{2}), value(&Rb::value2), value(&Rb::value3),
              value(&Rb::mode, std::uint8_t{3}), valueSince<29>(&Rb::fraction, 0u, 0x10000u));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(RainbowParameters, rainbowFields)

// ---- type 4 "Strobe" ----

namespace {
using St = StrobeParameters;
constexpr auto strobeFields = fieldList(colour(&St::colour, 0), value(&St::timing, IntMax), value(&St::value1, IntMax),
                                        value(&St::option, std::uint8_t{2}));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(StrobeParameters, strobeFields)

// ---- type 5 "Sparkle" ----

namespace {
using Sp = SparkleParameters;
constexpr auto sparkleFields =
    fieldList(colour(&Sp::colourB, 0), colour(&Sp::colourA, 1), value(&Sp::value1, IntMax), value(&Sp::density));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(SparkleParameters, sparkleFields)

// ---- type 6 "Chase" ----

namespace {
using Ch = ChaseParameters;
constexpr auto chaseFields = fieldList(
    colourList(&Ch::colours), timing(&Ch::timingFlag, &Ch::timing), value(&Ch::stepTime, IntMax), value(&Ch::value1),
    value(&Ch::value2), value(&Ch::value3), value(&Ch::option, std::uint8_t{2}), value(&Ch::mode, std::uint8_t{3}));
} // namespace

void ChaseParameters::load(Archive::InStream& in)
{
    chaseFields.load(in, *this);
    convertChaseTiming(in.version, mode, timingFlag, timing, colours.size());
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(ChaseParameters, chaseFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(ChaseParameters, chaseFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(ChaseParameters, chaseFields)

// ---- type 7 "Wave" ----

namespace {
using Wv = WaveParameters;
constexpr auto waveFields =
    fieldList(colour(&Wv::colourA, 0), colour(&Wv::colourB, 1), timing(&Wv::timingFlag, &Wv::timing),
              value(&Wv::value1), value(&Wv::value2), valueSince<353>(&Wv::value3, 0xFFFFFFFFu, 1u),
              value(&Wv::value4, std::uint16_t{7}), value(&Wv::direction, std::uint8_t{3}), value(&Wv::density),
              value(&Wv::value5), value(&Wv::option, std::uint8_t{2}));
} // namespace

void WaveParameters::load(Archive::InStream& in)
{
    waveFields.load(in, *this);
    if (density == 0)
        density = 100;
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(WaveParameters, waveFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(WaveParameters, waveFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(WaveParameters, waveFields)

// ---- types 8 "White" and 11 "Colour" ----

namespace {
using Co = ColourParameters;
constexpr auto colourFields =
    fieldList(colour(&Co::colour, 0), timing(&Co::timingFlag, &Co::timing), value(&Co::mode, std::uint16_t{7}),
              value(&Co::level), value(&Co::level2), value(&Co::value1), value(&Co::option, std::uint8_t{2}),
              value(&Co::count1), value(&Co::count2));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(ColourParameters, colourFields)

void ColourParameters::loadLegacyWhite(Archive::InStream& in)
{
    quint16 a = 0;
    quint16 b = 0;
    in >> a >> b >> timingFlag >> timing >> mode >> level2 >> value1 >> option >> count1 >> count2;
    level = a;
    colour = defaultColour();
    colour.red = 255;
    colour.green = 255;
    colour.blue = 255;
    colour.temperature = static_cast<std::uint8_t>(std::min<quint16>(b, 255));
    colour.mask = AllComponents;
    if (mode == 0) {
        const std::uint64_t scale = (static_cast<std::uint64_t>(a) * 65536u) / 255u;
        for (std::uint8_t* c : {&colour.red, &colour.green, &colour.blue})
            *c = static_cast<std::uint8_t>(std::min<std::uint64_t>((scale * *c + 32768u) >> 16, 255u));
    }
}

// ---- type 9 "Flicker" ----

namespace {
using Fl = FlickerParameters;
constexpr bool flickerFlagStored(quint16 version)
{
    return version > 56 && version != 62;
}
constexpr auto flickerFields =
    fieldList(gradient(&Fl::gradient), value(&Fl::interval, IntMax), value(&Fl::value1),
              value(&Fl::option, std::uint8_t{2}), value(&Fl::value2), value(&Fl::value3), value(&Fl::value4),
              value(&Fl::value5), valueIf(&Fl::legacyFlag, std::uint8_t{2}, &flickerFlagStored, std::uint8_t{1}));
} // namespace

ELEMENT_PARAMETERS_LOAD_FROM_FIELDS(FlickerParameters, flickerFields)
ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(FlickerParameters, flickerFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(FlickerParameters, flickerFields)

void FlickerParameters::apply(const FlickerParameters& edit)
{
    flickerFields.apply(*this, edit);
    // An edited flicker no longer renders the old way.
    legacyFlag = 0;
}

// ---- type 10 "Hue Fade" ----

namespace {
using Hf = HueFadeParameters;
constexpr auto hueFadeFields =
    fieldList(colour(&Hf::colourA, 0), colour(&Hf::colourB, 1), value(&Hf::option, std::uint8_t{2}));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(HueFadeParameters, hueFadeFields)

// ---- type 12 "Burst" ----

namespace {
using Bu = BurstParameters;
constexpr auto burstFields = fieldList(
    colour(&Bu::colourA, 0), colour(&Bu::colourB, 1), timing(&Bu::timingFlag, &Bu::timing), value(&Bu::value1),
    value(&Bu::value2), value(&Bu::style, std::uint16_t{7}), value(&Bu::direction, std::uint8_t{3}), value(&Bu::value3),
    value(&Bu::option, std::uint8_t{2}), value(&Bu::density), value(&Bu::value4));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(BurstParameters, burstFields)

// ---- type 13 "Crossfade" ----

namespace {
using Cf = CrossfadeParameters;
constexpr auto crossfadeFields = fieldList(colour(&Cf::colourA, 0), colour(&Cf::colourB, 1));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(CrossfadeParameters, crossfadeFields)

// ---- type 14 "Direct Colour" ----

// Written by hand, so a member added beside the entries must be added here.
static_assert(Pellin::aggregateMemberCount<DirectColourParameters> == 1,
              "the direct colour record's functions handle its one member, the entries");

void DirectColourParameters::load(Archive::InStream& in)
{
    entries.clear();
    quint16 count = 0;
    in >> count;
    in.checkCount(count, MinDirectColourEntrySize);
    for (quint16 i = 0; i < count; ++i) {
        bool hasValue = false;
        in >> hasValue;
        if (!hasValue)
            continue;
        Entry entry;
        entry.kind = Entry::Value;
        in >> entry.name >> entry.value;
        entries.push_back(std::move(entry));
    }
}

void DirectColourParameters::save(Archive::OutStream& out) const
{
    out << static_cast<quint16>(std::min<std::size_t>(entries.size(), 0xFFFF));
    std::size_t written = 0;
    for (const Entry& entry : entries) {
        if (written++ == 0xFFFF)
            break;
        if (entry.kind != Entry::Value) {
            out << false;
            continue;
        }
        out << true << entry.name << entry.value;
    }
}

void DirectColourParameters::merge(const DirectColourParameters& other)
{
    std::vector<Entry> remaining = std::move(entries);
    std::vector<Entry> merged;
    merged.reserve(other.entries.size() + remaining.size());
    for (const Entry& theirs : other.entries) {
        auto mine = std::find_if(remaining.begin(), remaining.end(),
                                 [&](const Entry& e) { return e.name == theirs.name; });
        if (mine == remaining.end()) {
            merged.push_back(Entry{theirs.name, Entry::Mixed, 0});
            continue;
        }
        Entry entry = std::move(*mine);
        remaining.erase(mine);
        if (entry.kind == Entry::Value) {
            if (theirs.kind == Entry::Mixed || (theirs.kind == Entry::Value && theirs.value != entry.value))
                entry.kind = Entry::Mixed;
        } else if (entry.kind == Entry::None) {
            entry.kind = theirs.kind;
            entry.value = theirs.value;
        }
        merged.push_back(std::move(entry));
    }
    for (Entry& entry : remaining) {
        entry.kind = Entry::Mixed;
        merged.push_back(std::move(entry));
    }
    entries = std::move(merged);
}

void DirectColourParameters::apply(const DirectColourParameters& edit)
{
    if (edit.entries.empty()) {
        entries.clear();
        return;
    }
    for (const Entry& theirs : edit.entries) {
        if (theirs.kind != Entry::Value)
            continue;
        auto mine = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == theirs.name; });
        if (mine == entries.end()) {
            entries.push_back(theirs);
        } else {
            mine->kind = Entry::Value;
            mine->value = theirs.value;
        }
    }
}

// ---- type 15 "Recording" ----

namespace {
using Rec = RecordingParameters;
constexpr auto recordingFields =
    fieldList(value(&Rec::recordingId), timing(&Rec::timingFlag, &Rec::timing), range(&Rec::start, &Rec::end));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(RecordingParameters, recordingFields)

bool RecordingParameters::needsRebuild(const RecordingParameters& other) const
{
    return recordingId != other.recordingId || start != other.start || end != other.end;
}

// ---- type 100 "Scene" ----

namespace {
constexpr auto sceneFields = fieldList(valueStoredAs<quint32>(&SceneParameters::sceneId, -1));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(SceneParameters, sceneFields)

// ---- DALI types 300 to 303 ----

namespace {
using DL = DaliLevelParameters;
constexpr auto daliLevelFields = fieldList(value(&DL::level), value(&DL::fadeCode, MixedDaliFadeCode));
using DS = DaliSceneParameters;
constexpr auto daliSceneFields = fieldList(value(&DS::scene), value(&DS::fadeCode, MixedDaliFadeCode));
using DC = DaliColourParameters;
constexpr auto daliColourFields =
    fieldList(value(&DC::colour, mixedWholeColour()), value(&DC::fadeCode, MixedDaliFadeCode));
using DT = DaliColourTemperatureParameters;
// Archives before 305 stored the temperature in one byte.
constexpr auto daliTemperatureHead = fieldList(value(&DT::value));
constexpr auto daliTemperatureTail = fieldList(value(&DT::fadeCode, MixedDaliFadeCode));
constexpr auto daliTemperatureFields =
    joined(joined(daliTemperatureHead, fieldList(value(&DT::temperature, std::uint16_t{256}))), daliTemperatureTail);
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(DaliLevelParameters, daliLevelFields)
ELEMENT_PARAMETERS_FROM_FIELDS(DaliSceneParameters, daliSceneFields)
ELEMENT_PARAMETERS_FROM_FIELDS(DaliColourParameters, daliColourFields)

void DaliColourTemperatureParameters::load(Archive::InStream& in)
{
    if (in.version >= 305) {
        daliTemperatureFields.load(in, *this);
        return;
    }
    daliTemperatureHead.load(in, *this);
    quint8 stored = 0;
    in >> stored;
    temperature = stored;
    daliTemperatureTail.load(in, *this);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(DaliColourTemperatureParameters, daliTemperatureFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(DaliColourTemperatureParameters, daliTemperatureFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(DaliColourTemperatureParameters, daliTemperatureFields)
