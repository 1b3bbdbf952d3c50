/*
 * Turns a fixture element's function values into DALI commands, one for each patched device that
 * has a usable mode. The constructor works out which functions each patch point carries,
 * patchTarget() picks a colour mode from that set, and buildMacros() later converts the values by
 * that mode. The mode is fixed at patching, so the function sets must exist before targets are
 * added. Colour arrives as cyan, magenta and yellow and is inverted to red, green and blue on the
 * way out.
 */
#include "output/dali_element_output.h"

#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/patch_point_data.h"
#include "model/programming/fixture_model_element.h"

#include <algorithm>

namespace {

// These ids are the keys of ValueSet::values and also bit positions in the 64-bit function sets,
// so an id tested in a set must stay below 64.
enum Function : std::uint32_t {
    Intensity = 0,
    Cyan = 1,
    Magenta = 2,
    Yellow = 3,
    ColourTemperature = 4,
    Amber = 5,
    White = 6,
    WarmWhite = 23,
    CoolWhite = 24,
};

constexpr std::uint16_t WarmCoolFlag = 0x0020;
constexpr std::uint16_t AdditiveWhiteFlag = 0x0080;
constexpr std::uint16_t WhiteFlag = 0x0400;

// A missing function gets a neutral value: 128 is the middle of the colour temperature range, and
// 255 for cyan, magenta or yellow becomes 0 once inverted, so an absent colour adds no light.
std::uint8_t valueOf(const std::map<std::uint32_t, std::uint8_t>& values, std::uint32_t function)
{
    auto it = values.find(function);
    if (it != values.end())
        return it->second;
    if (function == ColourTemperature)
        return 128;
    if (function == Cyan || function == Magenta || function == Yellow)
        return 255;
    return 0;
}

// DALI arc levels stop at 254 (255 is "mask": no change).
std::uint8_t levelOf(const std::map<std::uint32_t, std::uint8_t>& values, std::uint32_t function, bool invert)
{
    // Inversion comes before the cap: an inverted 10 gives 245, while an inverted 0 gives 255 and
    // is sent as 254.
    const std::uint8_t value = valueOf(values, function);
    return std::min<std::uint8_t>(invert ? 255 - value : value, 254);
}

bool isSubtractive(std::uint32_t function)
{
    return function == Cyan || function == Magenta || function == Yellow;
}

} // namespace

DaliElementOutput::DaliElementOutput(const FixtureModelElement& element, Archive::ObjectId fixtureId)
    : m_flags(element.flags)
    , m_fixtureId(fixtureId)
{
    // Patch points take consecutive runs of channels in list order. With channel counts 1 and 3,
    // the first holds patch offset 0 and the second offsets 1 to 3. Each non-virtual parameter
    // whose offset falls in the run sets its function's bit; ids from 64 up are skipped, as the
    // shift would be undefined.
    std::uint32_t offset = 0;
    for (const PatchPointData& patch : element.patchPoints) {
        std::uint64_t& set = m_functionSets[patch.patchPoint];
        for (const auto& [function, parameter] : element.parameters)
            if (!parameter.isVirtual && function < 64 && parameter.patchOffset >= offset
                && parameter.patchOffset < offset + patch.channelCount)
                set |= std::uint64_t(1) << function;
        offset += patch.channelCount;
    }
}

void DaliElementOutput::patchTarget(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint)
{
    auto it = m_functionSets.find(patchPoint);
    // A patch point that is unknown or carries no function gets no target.
    if (it == m_functionSets.end() || it->second == 0)
        return;
    const std::uint64_t set = it->second;
    Target target{interfaceId, shortAddress, patchPoint, Level, SeveralFunctions};
    // Clearing the lowest set bit leaves zero only when a single function is present. That target
    // stays in Level mode and remembers its function.
    if ((set & (set - 1)) == 0) {
        for (std::uint8_t f = 0; f < 64; ++f)
            if (set & (std::uint64_t(1) << f))
                target.function = f;
    } else {
        // The order of these tests is the priority. Intensity with cyan, magenta and yellow gives
        // ColourXy; adding white gives Rgbwaf; adding colour temperature as well gives
        // ColourTemperatureMode.
        const auto has = [set](std::uint32_t f) { return (set & (std::uint64_t(1) << f)) != 0; };
        if (has(ColourTemperature))
            target.mode = ColourTemperatureMode;
        else if (has(Amber) || has(White))
            target.mode = Rgbwaf;
        else if (has(Cyan) || has(Magenta) || has(Yellow))
            target.mode = ColourXy;
        else if (has(Intensity))
            target.mode = Level;
        else
            target.mode = NoMode;
    }
    m_targets.push_back(target);
}

void DaliElementOutput::unpatchTarget(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint)
{
    std::erase_if(m_targets, [&](const Target& t) {
        return t.interfaceId == interfaceId && t.shortAddress == shortAddress && t.patchPoint == patchPoint;
    });
}

// The pointer leads into the given command, so writing through it changes that command, and it
// must not outlive it.
std::uint8_t* DaliElementOutput::levelByte(Dali::Command& command)
{
    switch (command.kind()) {
    case Dali::Command::DirectLevel:
    case Dali::Command::ColourTemperature:
        return &command.bytes[5];
    case Dali::Command::XyColour:
        return &command.bytes[9];
    case Dali::Command::RgbwaColour:
        return &command.bytes[10];
    default:
        return nullptr;
    }
}

std::vector<Dali::Command> DaliElementOutput::buildMacros(const ValueSet& input,
                                                          std::optional<std::uint8_t> fadeOverride) const
{
    // A copy, because the warm and cool levels worked out below are added to it.
    std::map<std::uint32_t, std::uint8_t> values = input.values;
    const std::uint8_t fade = fadeOverride.value_or(input.fade);
    if ((m_flags & WarmCoolFlag) && values.count(ColourTemperature)) {
        const std::uint64_t a = values[ColourTemperature];
        const std::uint64_t b = valueOf(values, Intensity);
        // Crossfades two whites in 16.16 fixed point, where 65536 is 1.0, scaled by intensity and
        // rounded. Below 128 warm stays full while cool rises; from 128 on cool is full while warm
        // falls. At intensity 255, a value of 64 gives warm 255 and cool 128, and a value of 255
        // gives warm 0 and cool 255. Without an intensity value both become 0.
        const std::uint64_t t = 2 * ((a * 65536 + 128) / 255);
        values[WarmWhite] = static_cast<std::uint8_t>(((a >= 128 ? 131072 - t : 65536) * b + 32768) / 65536);
        values[CoolWhite] = static_cast<std::uint8_t>(((a >= 128 ? 65536 : t) * b + 32768) / 65536);
    }
    // When intensity is the only value, each target gets a plain arc level whatever its mode, so
    // no colour is sent along.
    const bool intensityOnly = values.size() == 1 && values.count(Intensity);
    // Without an intensity value the level is 255, the mask, so a colour command leaves the
    // brightness alone.
    const std::uint8_t level = values.count(Intensity) ? levelOf(values, Intensity, false) : 255;

    std::vector<Dali::Command> commands;
    for (const Target& target : m_targets) {
        Dali::Command command;
        command.reset();
        command.setInterface(static_cast<std::uint8_t>(target.interfaceId));
        command.setAddressByte(static_cast<std::uint8_t>(0x40 | (target.shortAddress & 0x3F)));
        command.setFadeTimeCode(fade);
        if (intensityOnly || target.mode == Level) {
            const std::uint32_t function = intensityOnly ? Intensity : target.function;
            command.setKind(Dali::Command::DirectLevel);
            // A single cyan, magenta or yellow channel drives a light of the opposite colour,
            // hence the inversion: cyan 255 sends 0.
            command.setValue(levelOf(values, function, isSubtractive(function)));
        } else if (target.mode == ColourXy) {
            const float r = float(255 - valueOf(values, Cyan)) / 255.0f;
            const float g = float(255 - valueOf(values, Magenta)) / 255.0f;
            const float b = float(255 - valueOf(values, Yellow)) / 255.0f;
            // Linear RGB to XYZ with the sRGB matrix, then x and y as shares of the sum, scaled to
            // 65535. Pure red gives about 41947 and 21624. Black has a sum of 0 and yields 0 for
            // both instead of dividing by zero.
            const float x = 0.4124f * r + 0.3576f * g + 0.1805f * b;
            const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
            const float z = 0.0193f * r + 0.1192f * g + 0.9505f * b;
            const float sum = x + y + z;
            const auto chromaticity = [sum](float v) {
                return sum > 0 ? static_cast<std::uint16_t>(v * 65535.0f / sum) : std::uint16_t(0);
            };
            command.setKind(Dali::Command::XyColour);
            command.setXyColour(chromaticity(x), chromaticity(y), level, 255 - valueOf(values, Cyan),
                                255 - valueOf(values, Magenta), 255 - valueOf(values, Yellow));
        } else if (target.mode == ColourTemperatureMode) {
            // This range stands when the fixture isn't found or the archive throws.
            std::uint32_t low = 2500, high = 7000;
            try {
                if (const auto fixture = Archive::findObject<Fixture>(m_fixtureId)) {
                    low = fixture->getDaliProperties().minimumColourTemperature;
                    high = fixture->getDaliProperties().maximumColourTemperature;
                }
            } catch (const Archive::archive_exception&) {
            }
            // Dividing by 254, the highest level, makes a full value land on the upper limit. With
            // 2500 to 7000, a value of 128 gives 2500 + 128 * 4500 / 254 = 4767.
            const std::uint32_t tc =
                low + std::uint32_t(levelOf(values, ColourTemperature, false)) * (high - low) / 254;
            command.setKind(Dali::Command::ColourTemperature);
            command.setColourTemperature(level, tc, 1);
        } else if (target.mode == Rgbwaf) {
            std::uint8_t red = levelOf(values, Cyan, true);
            std::uint8_t green = levelOf(values, Magenta, true);
            std::uint8_t blue = levelOf(values, Yellow, true);
            std::uint8_t white = 0;
            std::uint8_t amber = 0;
            if (values.count(White) || values.count(Amber)) {
                white = levelOf(values, White, false);
                amber = levelOf(values, Amber, false);
            } else {
                // White is extracted only when the input names neither white nor amber. The last
                // argument is true when WhiteFlag is set and AdditiveWhiteFlag is clear: flags
                // 0x0400 give true, 0x0480 false.
                Dali::extractWhite(red, green, blue, white, amber,
                                   (m_flags & WhiteFlag) != 0 && (m_flags & AdditiveWhiteFlag) == 0);
            }
            command.setRgbwaColour(red, green, blue, white, amber, level);
        } else {
            continue; // a patch point without a function this output knows
        }
        commands.push_back(command);
    }
    return commands;
}
