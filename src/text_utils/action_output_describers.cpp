// The action texts of levels, colours, content targets, text slots, time code
// and outputs.

#include "text_utils/action_describers.h"

#include "controller_messages/controller_clock.h"
#include "model/core/enum_names.h"
#include "model/core/hardware.h"
#include "pellin_core/net_address.h"
#include "text_utils/description_helpers.h"
#include "text_utils/midi_message_texts.h"
#include "text_utils/serial_data_patterns.h"
#include "text_utils/text_tables.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils::ActionTexts {

namespace {

using namespace TriggerActions;

QString number(std::int64_t value)
{
    return QString::number(value);
}

QString device(const Context& c, const RDKey& key)
{
    return remoteDeviceKeyText(key, c.brand, false, false);
}

// A target of kind 4 is a content target held in the low byte. Going through std::int8_t turns
// 0xFF into -1 before it becomes a ContentTargetType; without that step it would be looked up as
// 255. The variable plays no part for this kind.
QString levelTarget(std::uint8_t kind, std::uint32_t value, std::uint16_t variable)
{
    if (kind == 4)
        return Tarnel::getContentTargetName(static_cast<ContentTargetType>(static_cast<std::int8_t>(value)));
    return levelTargetText(kind, value, variable);
}

QString contentTargetName(std::uint8_t target)
{
    return Tarnel::getContentTargetName(static_cast<ContentTargetType>(static_cast<std::int8_t>(target)));
}

// A name or value stored as text: line feeds written as "\n", between double quotes.
QString quotedText(QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The value 0x7FFFFFFF in the time field itself says that the time comes from a variable, so
// hasVariable isn't asked here.
QString timeText(std::uint32_t time, std::uint16_t variable)
{
    if (time == 0x7FFFFFFFu)
        return fillArgs(tr("time from variable %1"), variableNumber(variable));
    return fillArgs(tr("%1s"), secondsText(time, false));
}

// A clear bit in the mask gives "-" and hides both value and variable. As fixtureRgb passes them,
// the bits are 0x01 red, 0x02 green, 0x04 blue, 0x08 intensity and 0x10 temperature.
QString channelText(const FixtureRgbAction& r, std::uint8_t flag, std::uint8_t value, std::uint16_t variable)
{
    if (!(r.componentMask & flag))
        return QStringLiteral("-");
    return hasVariable(variable) ? fillArgs(tr("variable %1"), variableNumber(variable)) : number(value);
}

// For kind 4 the composition is named along with the content target, whereas intensity shows the
// target's name alone through levelTarget. The id is cut to the byte that contentTargetName takes.
QString colourTarget(const FixtureRgbAction& r)
{
    if (r.targetKind == 4)
        return contentTargetName(std::uint8_t(r.targetId)) + QStringLiteral(" in ")
               + compositionText(r.composition, r.compositionVar);
    return levelTargetText(r.targetKind, r.targetId, r.targetVar);
}

} // namespace

QString intensity(const Context& c)
{
    // The rows follow the three intensity action types, with ACTION_SET_INTENSITY first: the type
    // one above it gives row 1, "Increase %1 by %2".
    static constexpr std::array<const char*, 3> patterns = {QT_TRANSLATE_NOOP("QObject", "Set %1 to %2"),
                                                            QT_TRANSLATE_NOOP("QObject", "Increase %1 by %2"),
                                                            QT_TRANSLATE_NOOP("QObject", "Decrease %1 by %2")};
    // The row is used below without a range check, so the describer table may point just those
    // three types at this function. Another type needs its own pattern here first.
    const std::size_t row = std::size_t(c.data.getType() - ACTION_SET_INTENSITY);
    return with<IntensityAction>(c, [&](const IntensityAction& r) {
        QString level;
        if (r.level != 255)
            level = fillArgs(QStringLiteral("%1%"), number(r.level));
        else
            level = fillArgs(tr("variable %1"), hasVariable(r.levelVar) ? variableNumber(r.levelVar) : QStringLiteral("???"));
        return fillArgs(tr(patterns[row]), levelTarget(r.targetKind, r.targetId, r.targetVar), level)
               + fadeDelayText(std::int32_t(r.fadeTime), r.fadeVar, r.delay, r.delayVar);
    });
}

QString fixtureRgb(const Context& c)
{
    return with<FixtureRgbAction>(c, [](const FixtureRgbAction& r) {
        const QString path = Tarnel::getCrossfadePathString(static_cast<CrossfadePathId>(r.path));
        const QString i = channelText(r, 0x08, r.intensity, r.intensityVar);
        const QString red = channelText(r, 0x01, r.red, r.redVar);
        const QString green = channelText(r, 0x02, r.green, r.greenVar);
        const QString blue = channelText(r, 0x04, r.blue, r.blueVar);
        const QString time = timeText(r.fadeTime, r.fadeVar);
        // The text for a content target has no temperature, so its pattern ends at %7. The other
        // takes temperature as %5, which moves time, path and target up by one. With mask 0x09,
        // intensity 255, red 128 and no variables, that one starts "Set IRGBT(255,128,-,-,-)".
        if (r.targetKind == 4)
            return fillArgs(tr("Set IRGB(%1,%2,%3,%4) on %7 in %5 using %6 path"), i, red, green, blue, time, path,
                            colourTarget(r));
        return fillArgs(tr("Set IRGBT(%1,%2,%3,%4,%5) on %8 in %6 using %7 path"), i, red, green, blue,
                        channelText(r, 0x10, r.temperature, r.temperatureVar), time, path, colourTarget(r));
    });
}

// Shares the record type of fixtureRgb but reads just the target and the fade time; the mask, the
// path and the colours don't affect the text.
QString clearFixtureRgb(const Context& c)
{
    return with<FixtureRgbAction>(c, [](const FixtureRgbAction& r) {
        return fillArgs(tr("Clear RGB for %1 in %2"), colourTarget(r), timeText(r.fadeTime, r.fadeVar));
    });
}

QString textSlot(const Context& c)
{
    return with<TextSlotAction>(c, [](const TextSlotAction& r) {
        // A slot variable wins over a stored name, and an empty name gives the unknown mark
        // without quotes. The name is kept as UTF-8 bytes and decoded with its length, so it needs
        // no zero at the end.
        QString slot;
        if (hasVariable(r.slotVar))
            slot = fillArgs(tr("from variable %1"), variableNumber(r.slotVar));
        else if (r.pattern.isEmpty())
            slot = unknownMark();
        else
            slot = quotedText(QString::fromUtf8(reinterpret_cast<const char*>(r.pattern.bytes.data()),
                                                qsizetype(r.pattern.bytes.size())));
        const QString value =
            hasVariable(r.textVar) ? fillArgs(tr("variable %1"), variableNumber(r.textVar)) : quotedText(r.text);
        return fillArgs(tr("Set slot %1 to %2"), slot, value);
    });
}

QString timecode(const Context& c)
{
    return with<TimecodeAction>(c, [](const TimecodeAction& r) {
        const std::uint8_t busByte = std::uint8_t(r.bus);
        // Bus bytes are shown less 99: 100 gives bus 1 and 105 gives bus 6, while 112 gives the
        // unknown mark. The subtraction is signed, so a byte below 99 shows as a negative number
        // and doesn't wrap.
        const QString bus = busByte == 112 ? unknownMark() : number(std::int32_t(busByte) - 99);
        // Formats outside 0 to 3 become UnknownKind, for the time text as well as for the name in
        // brackets, so that the two agree.
        const std::uint8_t rate = r.format < 0 || r.format > 3 ? ControllerClock::UnknownKind : std::uint8_t(r.format);
        // A negative time is set to 0 before the cast, which would otherwise make a huge unsigned
        // number of it.
        const std::uint64_t ms = r.time < 0 ? 0u : std::uint64_t(r.time);
        return fillArgs(tr("Set timecode bus %1 to %2 (%3)"), bus,
                        QString::fromStdString(ControllerClock::millisecondsToTimecodeText(ms, rate)),
                        QString::fromLatin1(ControllerClock::timecodeKindName(rate)));
    });
}

QString serialOutput(const Context& c)
{
    return with<SerialOutputAction>(c, [&](const SerialOutputAction& r) {
        const QString message = quotedPattern(r.pattern, r.notation);
        // Type 100 means that a controller sends, and its name then comes from the action's target
        // controller. Other types are remote devices, whose sentence names no port.
        if (r.remoteDevice.type != 100)
            return fillArgs(tr("%1 sends %2"), device(c, r.remoteDevice), message);
        const std::int32_t controller = c.data.targetController;
        // On a controller the device key's number byte is the port.
        const QString port = r.remoteDevice.number == 0 ? tr("???") : number(r.remoteDevice.number);
        // Controller -2 takes the plural verb "send". Both patterns share one list of arguments,
        // so their placeholders must keep the same meaning.
        return fillArgs(controller == -2 ? tr("%1 send %2 on port %3") : tr("%1 sends %2 on port %3"),
                        controllerRoleText(controller, true, true), message, port);
    });
}

QString ethernetOutput(const Context& c)
{
    return with<EthernetOutputAction>(c, [](const EthernetOutputAction& r) {
        // The address is picked in order: variable, stored text, then the numeric address. The
        // numeric one is built with port 0 because the port has its own place in the sentence.
        QString address;
        if (hasVariable(r.addressVar))
            address = fillArgs(tr("(Address from variable %1)"), variableNumber(r.addressVar));
        else if (!r.text.isEmpty())
            address = r.text;
        else
            address = QString::fromStdString(NetAddress(r.address, 0).toString(false));
        const QString port = hasVariable(r.portVar) ? fillArgs(tr("(port from variable %1)"), variableNumber(r.portVar))
                                                    : number(r.port);
        QString protocol = QStringLiteral("UDP");
        // Protocol 0 is UDP and any other value counts as TCP. Persisting is mentioned just for
        // TCP: 255 means no bus, and other values count from 0, so 2 gives "TCP and persist as Bus
        // 3".
        if (r.protocol != 0) {
            protocol = QStringLiteral("TCP");
            if (r.persistBus != 255)
                protocol += fillArgs(tr(" and persist as Bus %1"), number(r.persistBus + 1));
        }
        return fillArgs(tr("Sends %1 to %2:%3 via %4"), quotedPattern(r.pattern, r.notation), address, port, protocol);
    });
}

QString midiOutput(const Context& c)
{
    return with<MidiOutputAction>(c, [&](const MidiOutputAction& r) {
        const QString source = r.remoteDevice.type == 100 ? controllerRoleText(c.data.targetController, true, true)
                                                          : device(c, r.remoteDevice);
        // Quotes go around real messages; an empty list gives the bare unknown mark, as
        // quotedPattern does for an empty pattern.
        const QString messages = r.midiMessages.empty()
                                     ? unknownMark()
                                     : QLatin1Char('"') + midiMessagesText(r.midiMessages, false, false) + QLatin1Char('"');
        return fillArgs(tr("%1 sends %2"), source, messages);
    });
}

QString digitalOutput(const Context& c)
{
    return with<DigitalOutputAction>(c, [&](const DigitalOutputAction& r) {
        const QString deviceText =
            hasVariable(r.deviceVar)
                ? fillArgs(tr("%1 from variable %2"), Hardware::hardwareTypeName(r.remoteDevice.type, c.brand),
                           variableNumber(r.deviceVar))
                : device(c, r.remoteDevice);
        QString output;
        if (hasVariable(r.outputVar))
            output = fillArgs(tr("from variable %1"), variableNumber(r.outputVar));
        else
            output = r.output == 255 ? tr("???") : number(r.output + 1);
        QString state;
        // State 2 is toggle and 1 is on; any other value reads as off.
        if (hasVariable(r.stateVar))
            state = fillArgs(tr("to state from variable %1"), variableNumber(r.stateVar));
        else
            state = r.state == 2 ? tr("toggle") : r.state == 1 ? tr("on") : tr("off");
        return fillArgs(tr("%1 output %2 is %3"), deviceText, output, state);
    });
}

QString audioInput(const Context& c)
{
    return with<AudioInputAction>(c, [&](const AudioInputAction& r) {
        return fillArgs(r.enable ? tr("%1 is enabled") : tr("%1 is disabled"), device(c, r.remoteDevice));
    });
}

QString edmxPassThru(const Context& c)
{
    return with<EdmxPassThruAction>(c, [](const EdmxPassThruAction& r) {
        const QString state = r.enable ? tr("enabled") : tr("disabled");
        if (hasVariable(r.busVar))
            return fillArgs(tr("eDMX pass-through for variable %1 is %2"), variableNumber(r.busVar), state);
        // Bus 0 stands for all buses, so other numbers are shown unshifted, unlike persistBus in
        // ethernetOutput.
        if (r.bus == 0)
            return fillArgs(tr("eDMX pass-through for all buses is %1"), state);
        return fillArgs(tr("eDMX pass-through for bus %1 is %2"), number(r.bus), state);
    });
}

QString contentTransition(const Context& c)
{
    return with<ContentTransitionAction>(c, [](const ContentTransitionAction& r) {
        const QString property = r.property == 0 ? unknownMark() : contentTargetPropertyName(r.property);
        QString value = unknownMark();
        // The property decides how the value is read. Property 1 is an angle in 16.16 fixed point:
        // 5898240 / 65536 gives "90.00" and a degree sign. Properties 2 and 3 are positions read
        // as signed 16-bit numbers, so 65535 shows as -1. Other properties keep the unknown mark.
        if (r.property == 1)
            value = hasVariable(r.propertyVar)
                        ? fillArgs(tr("angle from variable %1"), variableNumber(r.propertyVar))
                        : QString::number(double(r.propertyValue) / 65536.0, 'f', 2) + QChar(0x00B0);
        else if (r.property == 2 || r.property == 3)
            value = hasVariable(r.propertyVar)
                        ? fillArgs(tr("position from variable %1"), variableNumber(r.propertyVar))
                        : number(std::int16_t(r.propertyValue));
        // Fade, delay and count join the pattern before it is filled. A count text such as ", %1
        // times" must have its own number put in before it is joined, or its "%1" would be taken
        // for the property.
        QString pattern = tr("Set %1 of %3 to %2") + fadeDelayText(r.duration, r.durationVar, r.delay, r.delayVar);
        // Count 0 means looping, and 1 is the plain single run, which needs no words; 3 gives ", 3
        // times".
        if (hasVariable(r.countVar))
            pattern += fillArgs(tr(" with count from variable %1"), variableNumber(r.countVar));
        else if (r.count == 0)
            pattern += tr(", looping");
        else if (r.count != 1)
            pattern += fillArgs(tr(", %1 times"), number(r.count));
        // Target 0xFD is described as an adjustment of the composition, so it is caught before the
        // lookup of content target names.
        const QString target = r.contentTarget == 0xFD
                                   ? adjustmentText(r.composition, r.compositionVar)
                                   : contentTargetName(r.contentTarget) + QStringLiteral(" in ")
                                         + compositionText(r.composition, r.compositionVar);
        return fillArgs(pattern, property, value, target);
    });
}

QString contentBlur(const Context& c)
{
    return with<ContentBlurAction>(c, [](const ContentBlurAction& r) {
        const QString radius = hasVariable(r.blurRadiusVar)
                                   ? fillArgs(tr("blur radius from variable %1"), variableNumber(r.blurRadiusVar))
                                   : number(r.blurRadius);
        // The pattern has no "%1": its lowest placeholder is "%2".
        return fillArgs(tr("Set blur of %2 in %3 to %4"), contentTargetName(r.contentTarget),
                        compositionText(r.composition, r.compositionVar), radius)
               + fadeDelayText(r.duration, r.durationVar, r.delay, r.delayVar);
    });
}

QString outputEnable(const Context& c)
{
    return with<EnableOutputAction>(c, [](const EnableOutputAction& r) {
        const QString protocol = r.output == 0 ? tr("???") : outputProtocolName(r.output);
        // The bare "%1 %2" says too little as a translation key, so it carries a disambiguation,
        // which ActionTexts::tr can't pass on. Joining the two words through a pattern lets a
        // translation swap them.
        return fillArgs(QCoreApplication::translate("QObject", "%1 %2", "Toggle output action summary"),
                        r.enable ? tr("Enable") : tr("Disable"), protocol);
    });
}

QString volume(const Context& c)
{
    return with<VolumeAction>(c, [&](const VolumeAction& r) {
        // The controller belongs to the whole action and is read from c.data; the record supplies
        // the volume, where 255 gives the unknown mark.
        const QString controller = controllerRoleText(c.data.targetController, true, false);
        if (hasVariable(r.volumeVar))
            return fillArgs(tr("Set volume of %1 from variable %2"), controller, variableNumber(r.volumeVar));
        return fillArgs(tr("Set volume of %1 to %2%"), controller, r.volume == 255 ? unknownMark() : number(r.volume));
    });
}

QString logMessage(const Context& c)
{
    return with<LogMessageAction>(c, [](const LogMessageAction& r) {
        // Format 3 is also what remoteSiteAlert uses, so logged and notified patterns are written
        // alike. A message from a variable gets no quotes.
        const QString message = hasVariable(r.messageVar) ? fillArgs(tr("from variable %1"), variableNumber(r.messageVar))
                                                          : quotedPattern(r.pattern, 3);
        return fillArgs(tr("Write %1 to log at %2 level"), message, logLevelName(r.logLevel));
    });
}

} // namespace TextUtils::ActionTexts
