// The shared phrases of the trigger, condition and action descriptions.

#include "text_utils/description_helpers.h"

#include "archive/access.h"
#include "model/core/enum_names.h"
#include "model/core/rd_key.h"
#include "model/core/trigger_action_data.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace TextUtils {

namespace {

// The lookup happens at call time, so source texts kept in static tables with QT_TRANSLATE_NOOP
// are translated when a phrase is built, not when the table is.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Both spellings are source texts of their own, so a translator decides each form and nothing here
// changes the case of a translated word.
QString lowerOrNot(const char* capitalised, const char* lower, bool upper)
{
    return tr(upper ? capitalised : lower);
}

// Guards the IO-module source, which the runtime installs from its own start.
std::mutex& sourceMutex()
{
    // A function-local static is built on first use and its construction is thread-safe, so the
    // mutex exists however early another start-up routine installs a source.
    static std::mutex mutex;
    return mutex;
}

IoModuleDescriptionSource& installedSource()
{
    // Starts as an empty std::function, the state that ioModuleDescription takes for "no source".
    // Touch it only while holding sourceMutex, as both users below do.
    static IoModuleDescriptionSource source;
    return source;
}

} // namespace

QString unknownMark()
{
    return QStringLiteral("???");
}

QString secondsText(std::int64_t count, bool hundredths)
{
    // %g keeps six significant digits and drops trailing zeros: 1234567 ms is 1234.567 s and gives
    // "1234.57". With hundredths, 250 gives "2.5". The widening to double is what a variadic call
    // needs for a floating value.
    const float seconds = static_cast<float>(count) / (hundredths ? 100.0f : 1000.0f);
    return QString::asprintf("%g", static_cast<double>(seconds));
}

QString durationText(std::int64_t milliseconds)
{
    const bool negative = milliseconds < 0;
    // Negating the smallest 64-bit value would overflow, so one is added before the negation and
    // given back in unsigned arithmetic: -1500 becomes 1499, then 1500.
    const std::uint64_t ms = negative ? std::uint64_t(-(milliseconds + 1)) + 1 : std::uint64_t(milliseconds);
    const std::uint64_t seconds = ms / 1000;
    // Hours do not wrap at 24 and may take more than two digits: 360000000 ms gives
    // "100:00:00.00". Hundredths are cut, not rounded: for 3723456 ms the rest of 456 ms is
    // written as 45.
    return QString::asprintf("%s%02llu:%02llu:%02llu.%02llu", negative ? "-" : "",
                             static_cast<unsigned long long>(seconds / 3600),
                             static_cast<unsigned long long>((seconds / 60) % 60),
                             static_cast<unsigned long long>(seconds % 60),
                             static_cast<unsigned long long>((ms % 1000) / 10));
}

QString variableNumber(std::uint16_t variable)
{
    // Variables are stored from 0 and shown from 1, so index 0 reads "1". Callers test hasVariable
    // first, because 0xFFFF means no variable and would read "65536" here.
    return QString::number(std::uint32_t(variable) + 1);
}

QString controllerRoleText(std::int32_t controllerReference, bool all, bool capitalised)
{
    switch (controllerReference) {
    case -1: return unknownMark();
    case -2:
        return all ? lowerOrNot(QT_TRANSLATE_NOOP("QObject", "All controllers"),
                                QT_TRANSLATE_NOOP("QObject", "all controllers"), capitalised)
                   : lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Any controller"),
                                QT_TRANSLATE_NOOP("QObject", "any controller"), capitalised);
    case -3:
        return lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Device owner"), QT_TRANSLATE_NOOP("QObject", "device owner"),
                          capitalised);
    case -4:
    case -7:
        return lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Network primary"),
                          QT_TRANSLATE_NOOP("QObject", "network primary"), capitalised);
    case -5:
        return lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Interface owner"),
                          QT_TRANSLATE_NOOP("QObject", "interface owner"), capitalised);
    case -6:
        return lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Local controller"),
                          QT_TRANSLATE_NOOP("QObject", "local controller"), capitalised);
    default: {
        const QString name = Controller::getDisplayName(static_cast<std::uint32_t>(controllerReference), false, 6);
        return name.isEmpty() ? unknownMark() : name;
    }
    }
}

QString deviceScopeText(const RDKey& key, std::int32_t controllerReference, std::uint8_t brand, bool all,
                        bool capitalised)
{
    // The key's type decides which arguments count: the controller reference is used for 100 and
    // 255 only, the brand only in the default case.
    switch (key.type) {
    case 100: return controllerRoleText(controllerReference, all, capitalised);
    case 255: {
        const QString devices = all ? lowerOrNot(QT_TRANSLATE_NOOP("QObject", "All devices"),
                                                 QT_TRANSLATE_NOOP("QObject", "all devices"), capitalised)
                                    : lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Any device"),
                                                 QT_TRANSLATE_NOOP("QObject", "any device"), capitalised);
        // Any controller adds nothing to "any device", so the phrase stands alone for -2.
        if (controllerReference == -2)
            return devices;
        // The role stands in mid-sentence, hence lower case whatever the caller asked for the
        // start: reference -6 with `all` and `capitalised` gives "All devices on local
        // controller". `all` can be false here because -2 has already returned.
        return fillArgs(tr("%1 on %2"), devices, controllerRoleText(controllerReference, false, false));
    }
    case 253:
        return lowerOrNot(QT_TRANSLATE_NOOP("QObject", "Incoming device"),
                          QT_TRANSLATE_NOOP("QObject", "incoming device"), capitalised);
    default: return remoteDeviceKeyText(key, brand, false, false);
    }
}

QString lunarEventName(std::uint32_t kind)
{
    // The kind is the index, so the order of the entries is part of the meaning of stored values.
    // Add new kinds at the end.
    static constexpr std::array<const char*, 6> names = {
        QT_TRANSLATE_NOOP("LunarEvent", "New Moon"),      QT_TRANSLATE_NOOP("LunarEvent", "First Quarter"),
        QT_TRANSLATE_NOOP("LunarEvent", "Full Moon"),     QT_TRANSLATE_NOOP("LunarEvent", "Third Quarter"),
        QT_TRANSLATE_NOOP("LunarEvent", "Moonrise"),      QT_TRANSLATE_NOOP("LunarEvent", "Moonset")};
    return kind < names.size() ? QCoreApplication::translate("LunarEvent", names[kind]) : QString();
}

QString astronomicalEventName(std::uint32_t kind)
{
    // The kind is the index here too. The order has to agree with the events table in
    // timeOfDayText, where place 2 is the clock time and not a sun event.
    static constexpr std::array<const char*, 7> names = {
        QT_TRANSLATE_NOOP("AstronomicalEvent", "Sunrise"),      QT_TRANSLATE_NOOP("AstronomicalEvent", "Sunset"),
        QT_TRANSLATE_NOOP("AstronomicalEvent", "Fixed time"),   QT_TRANSLATE_NOOP("AstronomicalEvent", "Civil dawn"),
        QT_TRANSLATE_NOOP("AstronomicalEvent", "Civil dusk"),   QT_TRANSLATE_NOOP("AstronomicalEvent", "Nautical dawn"),
        QT_TRANSLATE_NOOP("AstronomicalEvent", "Nautical dusk")};
    return kind < names.size() ? QCoreApplication::translate("AstronomicalEvent", names[kind]) : QString();
}

QString timeOfDayText(std::uint32_t timeKind, std::uint8_t hour, std::uint8_t minute, std::int16_t offset)
{
    // A clock time returns inside this branch, so the offset is ignored for it and the null entry
    // at place 2 of the table below is not reached.
    if (timeKind == 2) {
        // Both values are unsigned, so checking the upper bounds is enough: 23:59 passes, 24:00
        // gives an empty text.
        if (hour > 23 || minute > 59)
            return {};
        return QString::asprintf("%02u:%02u", unsigned(hour), unsigned(minute));
    }
    static constexpr std::array<const char*, 7> events = {
        QT_TRANSLATE_NOOP("QObject", "sunrise"),      QT_TRANSLATE_NOOP("QObject", "sunset"), nullptr,
        QT_TRANSLATE_NOOP("QObject", "civil dawn"),   QT_TRANSLATE_NOOP("QObject", "civil dusk"),
        QT_TRANSLATE_NOOP("QObject", "nautical dawn"), QT_TRANSLATE_NOOP("QObject", "nautical dusk")};
    QString text = timeKind < events.size() ? tr(events[timeKind]) : unknownMark();
    if (offset != 0)
        text += fillArgs(tr(" %1%2 mins"), offset < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                         QString::number(std::abs(int(offset))));
    return text;
}

QString fadeDelayText(std::int32_t fade, std::uint16_t fadeVariable, std::int32_t delay, std::uint16_t delayVariable)
{
    // The marker is not 0, so a time taken from a variable passes the tests below as a time that
    // is present.
    constexpr std::int32_t FromVariable = 0x7FFFFFFF;
    // Both parts are made before it is known which are needed; a part whose time is 0 is dropped
    // below. A fade from variable index 4 with no delay ends as " in time from variable 5".
    const QString fadePart = fade == FromVariable ? fillArgs(tr("time from variable %1"), variableNumber(fadeVariable))
                                                  : fillArgs(tr("%1s"), secondsText(fade, false));
    const QString delayPart = delay == FromVariable
                                  ? fillArgs(tr("delay from variable %1"), variableNumber(delayVariable))
                                  : fillArgs(tr("%1s delay"), secondsText(delay, false));
    // Each form begins with a space, so a caller can append the result directly to its sentence,
    // and two zero times add nothing at all.
    if (fade != 0 && delay != 0)
        return fillArgs(tr(" in %1 after %2"), fadePart, delayPart);
    if (fade != 0)
        return fillArgs(tr(" in %1"), fadePart);
    if (delay != 0)
        return fillArgs(tr(" after %1"), delayPart);
    return {};
}

namespace {

// Rows: nothing chosen, timelines, scenes, both.
const std::array<const char*, 4> inGroupTexts = {
    QT_TRANSLATE_NOOP("QObject", "Release all ??? in %1 in %2s"),
    QT_TRANSLATE_NOOP("QObject", "Release all timelines in %1 in %2s"),
    QT_TRANSLATE_NOOP("QObject", "Release all scenes in %1 in %2s"),
    QT_TRANSLATE_NOOP("QObject", "Release all timelines and scenes in %1 in %2s")};
// Same row order as inGroupTexts, since one index serves all three tables. Here too %1 is the
// group and %2 the time.
const std::array<const char*, 4> exceptTexts = {
    QT_TRANSLATE_NOOP("QObject", "Release all ??? except %1 in %2s"),
    QT_TRANSLATE_NOOP("QObject", "Release all timelines except %1 in %2s"),
    QT_TRANSLATE_NOOP("QObject", "Release all scenes except %1 in %2s"),
    QT_TRANSLATE_NOOP("QObject", "Release all timelines and scenes except %1 in %2s")};
// Without a group the time moves to %1, so these rows must be filled with the time alone.
const std::array<const char*, 4> plainTexts = {
    QT_TRANSLATE_NOOP("QObject", "Release all ??? in %1s"), QT_TRANSLATE_NOOP("QObject", "Release all timelines in %1s"),
    QT_TRANSLATE_NOOP("QObject", "Release all scenes in %1s"),
    QT_TRANSLATE_NOOP("QObject", "Release all timelines and scenes in %1s")};

QString playbackGroupText(std::uint32_t groupId)
{
    const QString name = PlaybackGroup::getDisplayName(groupId, false);
    return name.isEmpty() ? unknownMark() : name;
}

} // namespace

QString releaseAllText(const ReleaseOptions& options)
{
    const std::uint8_t flags = options.releaseFlags;
    // Bit 0 stands for timelines and bit 1 for scenes, so the masked value 0 to 3 is directly the
    // row, and it cannot leave the four-row tables.
    const std::size_t what = flags & 0x03;
    // The release fade is counted in hundredths of a second, unlike the millisecond times of
    // fadeDelayText.
    const QString time = secondsText(options.releaseFade, true);
    QString group;
    if (flags & ReleaseOptions::SameGroup)
        group = tr("same group");
    else if (flags & (ReleaseOptions::OnlyGroup | ReleaseOptions::AllButGroup))
        group = options.releaseGroup == 0xFFFFFFFFu ? tr("group ???") : playbackGroupText(options.releaseGroup);
    // This test comes before the one for AllButGroup, so with SameGroup or OnlyGroup set as well,
    // the text says "in" the group and not "except". It must agree with the choice of the group
    // text above.
    if (flags & (ReleaseOptions::OnlyGroup | ReleaseOptions::SameGroup))
        return fillArgs(tr(inGroupTexts[what]), group, time);
    if (flags & ReleaseOptions::AllButGroup)
        return fillArgs(tr(exceptTexts[what]), group, time);
    // Reached only with no group option set: flags 1 and a fade of 250 give "Release all timelines
    // in 2.5s".
    return fillArgs(tr(plainTexts[what]), time);
}

QString timelineRefText(std::uint32_t timelineId, std::uint16_t variable)
{
    // A variable takes precedence, and the fixed id is then not looked at. The reference helpers
    // below keep the same order.
    if (hasVariable(variable))
        return fillArgs(tr("timeline number from variable %1"), variableNumber(variable));
    // A timeline that exists has at least its default name, so an empty name here means that there
    // is no such timeline.
    const QString name = timelineId == 0xFFFFFFFFu ? QString() : timelineName(timelineId);
    return name.isEmpty() ? unknownMark() : name;
}

QString sceneRefText(std::uint32_t sceneId, std::uint16_t variable)
{
    if (hasVariable(variable))
        return fillArgs(tr("scene number from variable %1"), variableNumber(variable));
    // These ids belong to static scenes, so the name comes from staticSceneName; sceneName looks
    // up another class.
    const QString name = sceneId == 0xFFFFFFFFu ? QString() : staticSceneName(sceneId);
    return name.isEmpty() ? unknownMark() : name;
}

QString levelTargetText(std::uint8_t kind, std::uint32_t idOrNumber, std::uint16_t variable)
{
    if (hasVariable(variable)) {
        if (kind == 0)
            return fillArgs(tr("fixture from variable %1"), variableNumber(variable));
        if (kind == 2)
            return fillArgs(tr("group from variable %1"), variableNumber(variable));
        return unknownMark();
    }
    // Only the id kinds 1, 3 and 4 consult this; kinds 0 and 2 write the number they are given.
    const bool none = idOrNumber == 0xFFFFFFFFu;
    switch (kind) {
    case 0: return fillArgs(tr("fixture %1"), QString::number(idOrNumber));
    case 1: return none ? unknownMark() : fixtureName(idOrNumber);
    case 2: return fillArgs(tr("group %1"), QString::number(idOrNumber));
    case 3: {
        const QString name = none ? QString() : groupName(idOrNumber);
        return name.isEmpty() ? unknownMark() : name;
    }
    case 4:
        // Only the low byte counts, read as a signed number, before it becomes the enumeration
        // value: 0x000000FE is taken as -2.
        return none ? unknownMark()
                    : Tarnel::getContentTargetName(static_cast<ContentTargetType>(static_cast<std::int8_t>(idOrNumber)));
    default: return unknownMark();
    }
}

QString compositionText(std::uint16_t number, std::uint16_t variable)
{
    if (hasVariable(variable))
        return fillArgs(tr("composition number from variable %1"), variableNumber(variable));
    // Number 0 stands for every composition, but only when no variable is set, since that case has
    // returned already.
    if (number == 0)
        return tr("all compositions");
    return fillArgs(tr("composition number %1"), QString::number(number));
}

QString adjustmentText(std::uint16_t number, std::uint16_t variable)
{
    if (hasVariable(variable))
        return fillArgs(tr("adjustment number from variable %1"), variableNumber(variable));
    // Number 0 has no special meaning here, unlike in compositionText, and is written as it is.
    return fillArgs(tr("adjustment number %1"), QString::number(number));
}

QString pageText(std::uint16_t number, std::uint16_t variable)
{
    if (hasVariable(variable))
        return fillArgs(tr("Page number from variable %1"), variableNumber(variable));
    // Page numbers start at 1; 0 means that no page was chosen.
    if (number != 0)
        return fillArgs(tr("Page number %1"), QString::number(number));
    return unknownMark();
}

QString touchDeviceText(const TriggerActionData& action, std::uint8_t brand)
{
    const std::int32_t kind = action.getType();
    // The kind is checked before the record is opened, so an action that drives no touch device
    // gives an empty text and not the "all devices" of the stand-by key below.
    if (!((kind >= 31 && kind <= 37) || kind == 53))
        return {};
    // The lambda is compiled for each record type, so the member may be named only inside the `if
    // constexpr`. A record without a device field gets type 255, which deviceScopeText words as
    // all devices.
    const RDKey key = action.visit([](const auto& record) -> RDKey {
        if constexpr (std::is_base_of_v<TriggerActions::DeviceField, std::decay_t<decltype(record)>>)
            return record.remoteDevice;
        else
            return RDKey(255, 0);
    });
    QString text = deviceScopeText(key, action.targetController, brand, true, false);
    // Two ways to have no variable: the action offers none (empty optional), or it holds 0xFFFF.
    // Either leaves the scope text unchanged; index 2 adds " number from variable 3".
    const std::optional<std::uint16_t> variable = action.getDeviceVar();
    if (variable && hasVariable(*variable))
        text += fillArgs(tr(" number from variable %1"), variableNumber(*variable));
    return text;
}

QString daliInterfaceText(std::uint32_t interfaceId)
{
    const QString name = interfaceId == 0xFFFFFFFFu ? QString() : daliInterfaceName(interfaceId);
    return name.isEmpty() ? unknownMark() : name;
}

void setIoModuleDescriptionSource(IoModuleDescriptionSource source)
{
    // The swap is made under the lock. A description already being fetched goes on with the copy
    // it took, so the old source may still run for a moment after this returns.
    const std::lock_guard lock(sourceMutex());
    installedSource() = std::move(source);
}

QString ioModuleDescription(std::uint32_t arrayId, std::uint32_t objectId)
{
    // The source is copied under the lock and called after it is released. Calling it with the
    // lock held would make other callers wait for it, and would deadlock if it came back to this
    // function or installed a source, as the mutex is not recursive.
    IoModuleDescriptionSource source;
    {
        const std::lock_guard lock(sourceMutex());
        source = installedSource();
    }
    const std::optional<QString> text = source ? source(arrayId, objectId) : std::nullopt;
    return text && !text->isEmpty() ? *text : unknownMark();
}

} // namespace TextUtils
