#pragma once

// The phrases the trigger, condition and action descriptions share: which
// controller (or controller role) runs or watches a rule, which device a rule
// watches or drives, clock and sun times, lunar events, fades and delays,
// references that a trigger variable may give instead of a fixed value, and
// the release-all option of the start actions. Translated in the context
// "QObject" unless a function says otherwise; "???" (untranslated) stands for
// a missing object or value. Pure functions of their arguments and of the
// committed objects of the current database.
//
// Every description fills its placeholders in one pass (`fillArgs`): a user
// name that holds "%1" is shown as it is and never filled again.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class RDKey;
struct ReleaseOptions;
class TriggerActionData;

namespace TextUtils {

// The untranslated mark of a missing object or value.
QString unknownMark();

// Fills the lowest placeholders of the pattern with the texts in one pass:
// placeholders the texts do not reach stay as they stand, and nothing
// inserted is filled again.
template <class... Texts>
QString fillArgs(const QString& pattern, const Texts&... texts)
{
    return pattern.arg(QString(texts)...);
}

// Seconds of a millisecond (or, with `hundredths`, hundredth) count in single
// precision, as printf's %g writes them: 1500 ms "1.5", 2000 ms "2".
QString secondsText(std::int64_t count, bool hundredths);
// The hours, minutes and seconds of the milliseconds, two digits each, joined
// by ":", then "." and the hundredths: "01:02:03.45"; a negative count gets
// a leading "-".
QString durationText(std::int64_t milliseconds);
// The index plus one, as variables are shown.
QString variableNumber(std::uint16_t variable);
constexpr bool hasVariable(std::uint16_t variable) { return variable != 0xFFFF; }

// -1 "???", -2 all or any controllers, -3 "Device owner", -4 and -7 "Network
// primary", -5 "Interface owner", -6 "Local controller" (lower case unless
// `capitalised`); any other reference the controller's display name.
QString controllerRoleText(std::int32_t controllerReference, bool all, bool capitalised);
// Type 100 the controller role, 255 all or any devices (on the controller
// role unless that is -2), 253 the incoming device, any other type the
// device key's text for the brand.
QString deviceScopeText(const RDKey& key, std::int32_t controllerReference, std::uint8_t brand, bool all,
                        bool capitalised);
// Context "LunarEvent": "New Moon" .. "Moonset"; empty for other kinds.
QString lunarEventName(std::uint32_t kind);
// Context "AstronomicalEvent": "Sunrise" .. "Nautical dusk" (2 "Fixed time");
// empty for other kinds.
QString astronomicalEventName(std::uint32_t kind);
// Kind 2: "hh:mm" of the hour and minute (empty when either is out of range);
// other kinds the sun event in lower case ("???" above 6) and, for an offset
// other than 0, " +15 mins" or " -30 mins".
QString timeOfDayText(std::uint32_t timeKind, std::uint8_t hour, std::uint8_t minute, std::int16_t offset);
// " in 2s after 1.5s delay", " in 2s", " after 1.5s delay" or empty; a time of
// 0x7FFFFFFF comes from its variable.
QString fadeDelayText(std::int32_t fade, std::uint16_t fadeVariable, std::int32_t delay,
                      std::uint16_t delayVariable);
// "Release all timelines in Lobby in 2.5s" and its other forms; bit 0x10
// wins over 0x08. A group option without timelines or scenes gives "Release
// all ??? in %1 in %2s" with the group text.
QString releaseAllText(const ReleaseOptions& options);
QString timelineRefText(std::uint32_t timelineId, std::uint16_t variable);
QString sceneRefText(std::uint32_t sceneId, std::uint16_t variable);
// Kind 0 fixture number, 1 fixture id, 2 group number, 3 group id, 4 content
// target; "???" for other kinds and ids of -1.
QString levelTargetText(std::uint8_t kind, std::uint32_t idOrNumber, std::uint16_t variable);
QString compositionText(std::uint16_t number, std::uint16_t variable);
QString adjustmentText(std::uint16_t number, std::uint16_t variable);
QString pageText(std::uint16_t number, std::uint16_t variable);
// The panel or station of the touch-panel actions (kinds 31 to 37 and 53):
// the device scope with all devices, and " number from variable %1" when
// the device number comes from a variable; empty for other kinds.
QString touchDeviceText(const TriggerActionData& action, std::uint8_t brand);
// A DALI interface's name, or "???" for -1 and for an interface that is absent.
QString daliInterfaceText(std::uint32_t interfaceId);

// The description an IO module gives its own trigger (array 16), condition
// (17) or action (18). The IO-module runtime installs the source when it
// starts; without one, when the source gives no answer (runtime stopped,
// busy past its time limit, asked from its own thread) and when the module
// has no text for the object, the text is "???".
using IoModuleDescriptionSource = std::function<std::optional<QString>(std::uint32_t arrayId, std::uint32_t objectId)>;
void setIoModuleDescriptionSource(IoModuleDescriptionSource source);
QString ioModuleDescription(std::uint32_t arrayId, std::uint32_t objectId);

} // namespace TextUtils
