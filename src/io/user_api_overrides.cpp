// Overrides by colour component for the user action layer: the caller's 8-
// or 16-bit components become the engine's 16.16 record, the crossfade path
// is found by name, and the line names the components compactly ("IRGB").

#include "io/user_api.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/programming/crossfade_path.h"
#include "pellin_core/log_message.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>

namespace UserApi {

namespace {

// Flag bits in a caller's component. The sign is tested first, then Marker, then Wide, so a
// component with both bits set becomes the marker whatever its low bits hold.
constexpr std::int32_t Marker = 0x20000000;
constexpr std::int32_t Wide = 0x40000000;
// Lies outside the converted range of 0 to 0x10000, so it cannot be mistaken for a level; the log
// line shows it as x.
constexpr std::int32_t MarkerValue = -2;

// The component and value texts of the line.
struct OverrideTexts
{
    std::string components = "-";
    std::string values = "-";
};

// Components left alone are skipped, so an override that changes none of them keeps the dash in
// both texts. Full intensity with red at zero reads "IR" and "255, 0"; intensity alone reads
// "Intensity" and "255".
OverrideTexts describe(const OverrideParams& params)
{
    static constexpr const char* Names[] = {"Intensity", "Red", "Green", "Blue", "Temperature"};
    const std::array<std::int32_t, 5> converted = {params.intensity, params.red, params.green, params.blue,
                                                   params.colourTemperature};
    OverrideTexts texts;
    int visited = 0;
    for (std::size_t i = 0; i < converted.size(); ++i) {
        const std::int32_t value = converted[i];
        if (value == OverrideParams::Leave)
            continue;
        if (visited == 0) {
            // One component reads as its name, several as their initials.
            texts.components = Names[i];
            texts.values.clear();
        } else {
            // The second component cuts the full name written by the first down to its initial, so
            // "Intensity" becomes "I" and then "IR". From the third on the length is kept and the
            // initials add up.
            texts.components.resize(visited == 1 ? 1 : texts.components.size());
            texts.components += Names[i][0];
            texts.values += ", ";
        }
        ++visited;
        // Levels are shown on the 8-bit scale whatever width the caller sent, rounded to nearest:
        // an 8-bit 128 is stored as 32897 and prints as 128 again, and 0x10000 prints as 255.
        if (value == MarkerValue)
            texts.values += 'x';
        else
            texts.values += std::to_string(((static_cast<std::int64_t>(value) * 255 + 32768) >> 16) & 0xFF);
    }
    return texts;
}

// Shared by both setOverride overloads, so the engine and the log line work from the same
// converted values. The fade is passed on unscaled.
OverrideParams toParams(const OverrideData& data, std::int32_t fade, const char* crossfadePath)
{
    OverrideParams params;
    params.intensity = overrideComponent(data.intensity);
    params.red = overrideComponent(data.red);
    params.green = overrideComponent(data.green);
    params.blue = overrideComponent(data.blue);
    params.colourTemperature = overrideComponent(data.temperature);
    params.fade = fade;
    params.crossfadePath = crossfadePathId(crossfadePath);
    return params;
}

void logApplied(const std::string& prefix, const OverrideParams& params, const std::string& target)
{
    const OverrideTexts texts = describe(params);
    // DefaultTime is a request, not a duration, so it has to be caught before the division. Other
    // fades are in hundredths of a second: 250 prints as 2.50s.
    if (params.fade == DefaultTime) {
        logMessage(LogCategory::ControllerApi, LogLevel::Verbose, "%sSet %s override on %s to %s in default time",
                   prefix.c_str(), texts.components.c_str(), target.c_str(), texts.values.c_str());
    } else {
        logMessage(LogCategory::ControllerApi, LogLevel::Verbose, "%sSet %s override on %s to %s in %.2fs",
                   prefix.c_str(), texts.components.c_str(), target.c_str(), texts.values.c_str(),
                   params.fade / 100.0);
    }
}

// Takes the place of logApplied when the engine reports that the override reached nothing.
void logNothingPatched(const std::string& prefix, const std::string& target)
{
    logMessage(LogCategory::ControllerApi, LogLevel::Verbose,
               "%sNo fixtures locally patched while setting override for %s", prefix.c_str(), target.c_str());
}

void logClearAll(const std::string& prefix, std::int32_t fade)
{
    if (fade == DefaultTime)
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sClear all overrides in default time",
                   prefix.c_str());
    else
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sClear all overrides in %.2fs", prefix.c_str(),
                   fade / 100.0);
}

} // namespace

// Maps both widths onto one scale, so an 8-bit 255 and a 16-bit 65535 come out equal. A negative
// value leaves the component alone, and this must be tested before the flag bits because a
// negative number may have them set too.
std::int32_t overrideComponent(std::int32_t value)
{
    if (value < 0)
        return OverrideParams::Leave;
    if (value & Marker)
        return MarkerValue;
    const bool wide = (value & Wide) != 0;
    const std::uint32_t full = wide ? 65535u : 255u;
    // Bits above the chosen width are dropped: 0x1FF without Wide reads as 255. The arithmetic
    // below stays unsigned because its largest numerator, 65535 * 65536 + 32767 = 4294934527, fits
    // 32 unsigned bits but not signed ones. Adding half the divisor rounds to nearest.
    const std::uint32_t v = static_cast<std::uint32_t>(value) & full;
    // Full scale gives exactly 0x10000.
    return static_cast<std::int32_t>((v * 65536u + full / 2) / full);
}

// Returns 0 for a missing, empty or unknown name alike, so a misspelt path gives no error. Case is
// ignored, and the first match in the iterator's order wins. The paths are scanned anew on each
// call.
std::int32_t crossfadePathId(const char* name)
{
    if (!name || !*name)
        return 0;
    const QString wanted = QString::fromUtf8(name);
    // The iterator is opened inside the try as well, so an archive exception from opening it or
    // from reading a path ends as 0 and does not reach the caller.
    try {
        Archive::ArrayIterator paths = Archive::getIterator(CrossfadePath::_getArrayId());
        while (paths.next()) {
            const auto path = paths.getAs<CrossfadePath>();
            if (path && path->getName().compare(wanted, Qt::CaseInsensitive) == 0)
                return static_cast<std::int32_t>(paths.getObjectId());
        }
    } catch (const Archive::archive_exception&) {
        // No project: no path.
    }
    return 0;
}

// Number 0 gives the plural, as in "groups", and 3 gives "group 3". A kind other than Space or
// Group reads as a fixture, matching the default branches of the switches below.
std::string overrideTargetText(OverrideKind kind, std::uint32_t number)
{
    const char* base = kind == Space ? "space" : kind == Group ? "group" : "fixture";
    return fmt::format("{}{}", base, number == 0 ? std::string("s") : fmt::format(" {}", number));
}

// The target is what the engine acts on; the number serves only the log text, so the caller has to
// keep the two in step.
OverrideResult setOverride(PlaybackEngine& engine, std::uint32_t target, OverrideKind kind, std::uint32_t number,
                           const OverrideData& data, std::int32_t fade, const char* crossfadePath,
                           const Caller& caller)
{
    const OverrideParams params = toParams(data, fade, crossfadePath);
    // Stays false for a space, whose call gives no result here, so a space override is reported as
    // Applied even if it reached no fixture.
    bool nothing = false;
    switch (kind) {
    case Space:
        // The override of all the space's elements: the key's kind bits clear.
        PlaybackAPI::setOverride(engine, target & 0x1FFFFFFFu, params);
        break;
    case Group:
        nothing = PlaybackAPI::setGroupOverride(engine, target, params);
        break;
    default:
        nothing = PlaybackAPI::setFixtureOverride(engine, target, params);
        break;
    }
    const std::string prefix = prefixOf(caller);
    const std::string targetText = overrideTargetText(kind, number);
    if (nothing) {
        logNothingPatched(prefix, targetText);
        return NothingToOverride;
    }
    logApplied(prefix, params, targetText);
    return Applied;
}

OverrideResult setOverride(PlaybackEngine& engine, Pellin::Bitvector fixtures, OverrideKind kind,
                           std::uint32_t number, const OverrideData& data, std::int32_t fade,
                           const char* crossfadePath, const Caller& caller)
{
    const OverrideParams params = toParams(data, fade, crossfadePath);
    // A set of fixtures has no meaning for a space or group. The refusal comes before the engine
    // is touched and is not logged.
    if (kind != Fixture)
        return Refused;
    const std::int32_t result = PlaybackAPI::setFixtureSetOverride(engine, fixtures, params);
    const std::string prefix = prefixOf(caller);
    const std::string targetText = overrideTargetText(Fixture, number);
    if (result == NothingToOverride) {
        logNothingPatched(prefix, targetText);
        return NothingToOverride;
    }
    // Any other result goes back to the caller as it is, without a log line.
    if (result != Applied)
        return static_cast<OverrideResult>(result);
    logApplied(prefix, params, targetText);
    return Applied;
}

void clearOverrides(PlaybackEngine& engine, std::int64_t target, OverrideKind kind, std::uint32_t number,
                    std::int32_t fade, const Caller& caller)
{
    // The target is 64 bits wide so that -1, meaning everything, stays distinct from the id
    // 0xFFFFFFFF, which arrives as 4294967295. The check must come before the cast, which would
    // merge the two.
    if (target == -1) {
        clearAllOverrides(engine, fade, caller);
        return;
    }
    const auto id = static_cast<std::uint32_t>(target);
    // The space call returns a number and the others a truth value, turned into 1 or 0 so that one
    // test serves all three.
    std::int32_t result = 0;
    switch (kind) {
    case Space:
        result = PlaybackAPI::clearSpaceOverride(engine, id, fade);
        break;
    case Group:
        result = PlaybackAPI::clearGroupOverride(engine, id, fade) ? 1 : 0;
        break;
    default:
        result = PlaybackAPI::clearFixtureOverride(engine, id, fade) ? 1 : 0;
        break;
    }
    // Only a result of 0 is logged as a clear. The caller is not told of any other result.
    if (result != 0)
        return;
    const std::string prefix = prefixOf(caller);
    const std::string targetText = overrideTargetText(kind, number);
    if (fade == DefaultTime)
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sClear %s override in default time", prefix.c_str(),
                   targetText.c_str());
    else
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sClear %s override in time %.2fs", prefix.c_str(),
                   targetText.c_str(), fade / 100.0);
}

// Also reached from clearOverrides with target -1. There is no result to check, so the line is
// logged each time.
void clearAllOverrides(PlaybackEngine& engine, std::int32_t fade, const Caller& caller)
{
    PlaybackAPI::clearAllOverrides(engine, fade);
    logClearAll(prefixOf(caller), fade);
}

} // namespace UserApi
