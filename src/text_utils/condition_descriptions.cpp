// The descriptions of trigger conditions: one describer per condition kind in
// a table, each giving its plain and negated form.

#include "text_utils/trigger_descriptions.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "dali/dali_command_values.h"
#include "model/core/hardware.h"
#include "model/core/trigger.h"
#include "model/core/trigger_condition.h"
#include "model/programming/playback_group.h"
#include "text_utils/description_helpers.h"
#include "text_utils/real_time_pattern_texts.h"
#include "text_utils/serial_data_patterns.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString number(std::int64_t value)
{
    return QString::number(value);
}

struct Context
{
    const TriggerConditionData& data;
    bool negated;
    std::int32_t controller;
    std::uint32_t id;
    std::uint8_t brand;

    QString ctl() const { return controllerRoleText(controller, false, false); }
    // The plain or the negated pattern, translated.
    QString pick(const char* plain, const char* negatedForm) const { return tr(negated ? negatedForm : plain); }
    QString device() const
    {
        return data.remoteDevice.type == 100 ? controllerRoleText(controller, false, true)
                                             : remoteDeviceKeyText(data.remoteDevice, brand, false, false);
    }
};

using Describer = QString (*)(const Context&);

QString groupOrUnknown(std::uint32_t groupId)
{
    if (groupId == 0xFFFFFFFFu)
        return tr("???");
    const QString name = PlaybackGroup::getDisplayName(groupId, false);
    return name.isEmpty() ? unknownMark() : name;
}

QString nameOr(const QString& name)
{
    return name.isEmpty() ? unknownMark() : name;
}

QString runningState(const TriggerConditionData& d)
{
    if (d.includeHolding && d.includePaused)
        return tr("running, paused, or holding at end");
    if (d.includeHolding)
        return tr("running or holding at end");
    if (d.includePaused)
        return tr("running or paused");
    return tr("running");
}

QString timelineRunning(const Context& c)
{
    const auto& d = c.data;
    if (d.timelineId != 0xFFFFFFFFu)
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 is %2 on %3"), QT_TRANSLATE_NOOP("QObject", "%1 is not %2 on %3")),
                        nameOr(timelineName(d.timelineId)), runningState(d), c.ctl());
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Any timeline in group %1 is %2 on %3"),
                           QT_TRANSLATE_NOOP("QObject", "No timeline in group %1 is %2 on %3")),
                    groupOrUnknown(d.playbackGroupId), runningState(d), c.ctl());
}

QString timelineOnStage(const Context& c)
{
    const auto& d = c.data;
    if (d.timelineId != 0xFFFFFFFFu)
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 is on stage on %2"),
                               QT_TRANSLATE_NOOP("QObject", "%1 is not on stage on %2")),
                        nameOr(timelineName(d.timelineId)), c.ctl());
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Any timeline in group %1 is on stage on %2"),
                           QT_TRANSLATE_NOOP("QObject", "No timeline in group %1 is on stage on %2")),
                    groupOrUnknown(d.playbackGroupId), c.ctl());
}

QString realTime(const Context& c)
{
    static constexpr std::array<std::array<const char*, 2>, 3> texts = {{
        {QT_TRANSLATE_NOOP("QObject", "Before %1 on %2"), QT_TRANSLATE_NOOP("QObject", "Not before %1 on %2")},
        {QT_TRANSLATE_NOOP("QObject", "After %1 on %2"), QT_TRANSLATE_NOOP("QObject", "Not after %1 on %2")},
        {QT_TRANSLATE_NOOP("QObject", "At %1 on %2"), QT_TRANSLATE_NOOP("QObject", "Not at %1 on %2")},
    }};
    if (c.data.comparison >= texts.size())
        return {};
    const auto& row = texts[c.data.comparison];
    return fillArgs(c.pick(row[0], row[1]), realTimeText(c.data.dateTimeMask), c.ctl());
}

QString between(const Context& c, const QString& start, const QString& end)
{
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Between %1 and %2 on %3"),
                           QT_TRANSLATE_NOOP("QObject", "Not between %1 and %2 on %3")),
                    start, end, c.ctl());
}

QString astronomical(const Context& c)
{
    const auto& d = c.data;
    return between(c, timeOfDayText(d.startKind, d.startHour, d.startMinute, d.startOffset),
                   timeOfDayText(d.endKind, d.endHour, d.endMinute, d.endOffset));
}

QString lunar(const Context& c)
{
    return between(c, lunarEventName(c.data.startPhase).toLower(), lunarEventName(c.data.endPhase).toLower());
}

QString script(const Context& c)
{
    const auto& d = c.data;
    const QString name = d.scriptId == 0xFFFFFFFFu ? QString() : triggerScriptName(d.scriptId);
    if (!name.isEmpty())
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 returns true on %2"),
                               QT_TRANSLATE_NOOP("QObject", "%1 returns false on %2")),
                        name, c.ctl());
    if (d.scriptId == 0xFFFFFFFFu && !d.text.isEmpty())
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Quick Script returns true on %1"),
                               QT_TRANSLATE_NOOP("QObject", "Quick Script returns false on %1")),
                        c.ctl());
    return fillArgs(tr("Execute ??? on %1"), c.ctl());
}

QString inputNumber(std::uint8_t input)
{
    return input == 255 ? unknownMark() : number(input + 1);
}

QString digitalInput(const Context& c)
{
    if (c.data.state == 1)
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 input %2 is high"),
                               QT_TRANSLATE_NOOP("QObject", "%1 input %2 is not high")),
                        c.device(), inputNumber(c.data.input));
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 input %2 is low"),
                           QT_TRANSLATE_NOOP("QObject", "%1 input %2 is not low")),
                    c.device(), inputNumber(c.data.input));
}

QString digitalWord(const Context& c)
{
    const auto& d = c.data;
    const int inputs = d.remoteDevice.type == 100 ? 8 : Hardware::getInputCount(d.remoteDevice.type);
    QStringList states;
    for (int i = inputs - 1; i >= 0; --i) {
        if (d.dontCare & (1u << i))
            states << tr("Any");
        else
            states << ((d.levels & (1u << i)) ? tr("High") : tr("Low"));
    }
    const QString mask = inputs == 4 ? QString::number(d.captureMask & 0x0F, 16)
                                     : QStringLiteral("%1").arg(d.captureMask, 2, 16, QLatin1Char('0'));
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 inputs match %2 with capture mask 0x%3"),
                           QT_TRANSLATE_NOOP("QObject", "%1 inputs don't match %2 with capture mask 0x%3")),
                    c.device(), states.join(QLatin1Char(',')), mask);
}

QString analogInput(const Context& c)
{
    const auto& d = c.data;
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 input %2 is in range [%3%, %4%]"),
                           QT_TRANSLATE_NOOP("QObject", "%1 input %2 is not in range [%3%, %4%]")),
                    c.device(), inputNumber(d.input), number(d.low), number(d.high));
}

QString dmxInput(const Context& c)
{
    const auto& d = c.data;
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Channel %1 is in range [%2, %3] on %4"),
                           QT_TRANSLATE_NOOP("QObject", "Channel %1 is not in range [%2, %3] on %4")),
                    number(d.channel + 1), number(d.low), number(d.high), c.ctl());
}

QString remoteDeviceOnline(const Context& c)
{
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 is online on %2"),
                           QT_TRANSLATE_NOOP("QObject", "%1 is not online on %2")),
                    remoteDeviceKeyText(c.data.remoteDevice, c.brand, false, false), c.ctl());
}

QString zwfButton(const Context& c)
{
    const auto& d = c.data;
    const QString button = d.button == 0 ? unknownMark() : number(d.button);
    const QString device = remoteDeviceKeyText(d.remoteDevice, c.brand, false, false);
    const QString negation = c.negated ? tr("not ") : QString();
    const QString pattern = tr("Button %1 on %2 is %3%4");
    if (d.state == 0)
        return fillArgs(pattern, button, device, negation, tr("down"));
    if (d.state == 3)
        return fillArgs(pattern, button, device, negation, tr("up"));
    return fillArgs(pattern, button, device, negation);
}

QString edmxDetected(const Context& c)
{
    const auto& d = c.data;
    if (hasVariable(d.busVar))
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "eDMX detected on variable %1 on %2"),
                               QT_TRANSLATE_NOOP("QObject", "eDMX not detected on variable %1 on %2")),
                        variableNumber(d.busVar), c.ctl());
    if (d.bus != 0)
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "eDMX detected on bus %1 on %2"),
                               QT_TRANSLATE_NOOP("QObject", "eDMX not detected on bus %1 on %2")),
                        number(d.bus), c.ctl());
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "eDMX detected for any bus on %1"),
                           QT_TRANSLATE_NOOP("QObject", "eDMX not detected for any bus on %1")),
                    c.ctl());
}

QString daliBusPower(const Context& c)
{
    static constexpr std::array<std::array<const char*, 2>, 3> texts = {{
        {QT_TRANSLATE_NOOP("QObject", "%1 reports no power on %2"), QT_TRANSLATE_NOOP("QObject", "%1 reports has power on %2")},
        {QT_TRANSLATE_NOOP("QObject", "%1 reports incorrect power on %2"),
         QT_TRANSLATE_NOOP("QObject", "%1 reports not incorrect power on %2")},
        {QT_TRANSLATE_NOOP("QObject", "%1 reports correct power on %2"),
         QT_TRANSLATE_NOOP("QObject", "%1 reports not correct power on %2")},
    }};
    if (c.data.powerState >= texts.size())
        return {};
    const auto& row = texts[c.data.powerState];
    return fillArgs(c.pick(row[0], row[1]), daliInterfaceText(c.data.daliInterface), c.ctl());
}

QString ballastErrorText(const Context& c)
{
    const auto& d = c.data;
    if (!d.emergency) {
        const bool error = (d.errorBit != 0) != c.negated;
        return error ? tr("Lamp error") : tr("No lamp error");
    }
    switch (d.errorBit) {
    case 0: return c.pick(QT_TRANSLATE_NOOP("QObject", "No errors"), QT_TRANSLATE_NOOP("QObject", "Any errors"));
    case 1:
        return c.pick(QT_TRANSLATE_NOOP("QObject", "Function test failed"),
                      QT_TRANSLATE_NOOP("QObject", "Function test not failed"));
    case 2:
        return c.pick(QT_TRANSLATE_NOOP("QObject", "Duration test failed"),
                      QT_TRANSLATE_NOOP("QObject", "Duration test not failed"));
    case 4: return c.pick(QT_TRANSLATE_NOOP("QObject", "Circuit error"), QT_TRANSLATE_NOOP("QObject", "No circuit error"));
    case 8:
        return c.pick(QT_TRANSLATE_NOOP("QObject", "Battery duration error"),
                      QT_TRANSLATE_NOOP("QObject", "No battery duration error"));
    case 16: return c.pick(QT_TRANSLATE_NOOP("QObject", "Battery error"), QT_TRANSLATE_NOOP("QObject", "No battery error"));
    case 32:
        return c.pick(QT_TRANSLATE_NOOP("QObject", "Emergency lamp error"),
                      QT_TRANSLATE_NOOP("QObject", "No emergency lamp error"));
    case 64: return c.pick(QT_TRANSLATE_NOOP("QObject", "Unit error"), QT_TRANSLATE_NOOP("QObject", "No unit error"));
    default: return unknownMark();
    }
}

QString ballastErrors(const Context& c)
{
    const Dali::Command& command = c.data.daliCommand;
    QString address;
    if ((command.addressByte() & 0xC0) == 0xC0) {
        address = tr("any fixtures");
    } else {
        address = Dali::addressText(QStringLiteral("%1"), command.addressByte(), c.data.addressVariable);
        if (address == QLatin1String("%1"))
            address = unknownMark(); // no address kind: nothing to name
    }
    const QString interface =
        command.interface() == 255 ? unknownMark() : daliInterfaceText(command.interface());
    return fillArgs(tr("%1 on %2 on %3 on %4"), ballastErrorText(c), address, interface, c.ctl());
}

QString sceneOnStage(const Context& c)
{
    const auto& d = c.data;
    if (d.sceneId != 0xFFFFFFFFu)
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 is on stage on %2"),
                               QT_TRANSLATE_NOOP("QObject", "%1 is not on stage on %2")),
                        nameOr(staticSceneName(d.sceneId)), c.ctl());
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Any scene on group %1 is on stage on %2"),
                           QT_TRANSLATE_NOOP("QObject", "No scene on group %1 is on stage on %2")),
                    groupOrUnknown(d.playbackGroupId), c.ctl());
}

QString outputEnabled(const Context& c)
{
    const QString protocol = c.data.output == 0 ? unknownMark() : outputProtocolName(c.data.output);
    return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 output enabled"), QT_TRANSLATE_NOOP("QObject", "%1 output disabled")),
                    protocol);
}

QString wjxButtonPressed(const Context& c)
{
    const auto& d = c.data;
    const QString name = d.pattern.isEmpty()
                             ? unknownMark()
                             : QLatin1Char('"') + serialDataText(d.pattern, 0, false, false) + QLatin1Char('"');
    return fillArgs(tr("Button %1 is %2 on %3"), name, c.negated ? tr("not pressed") : tr("pressed"),
                    deviceScopeText(d.remoteDevice, c.controller, c.brand, false, false));
}

const std::array<Describer, 23> describers = {
    timelineRunning,
    timelineOnStage,
    realTime,
    astronomical,
    lunar,
    script,
    digitalInput,
    digitalWord,
    analogInput,
    dmxInput,
    remoteDeviceOnline,
    zwfButton,
    edmxDetected,
    daliBusPower,
    ballastErrors,
    sceneOnStage,
    [](const Context& c) { return ioModuleDescription(TriggerCondition::_getArrayId(), c.id); },
    [](const Context& c) {
        // The pattern's only placeholder is "%2"; the controller fills it.
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Live video signal detected on %2"),
                               QT_TRANSLATE_NOOP("QObject", "Live video signal not detected on %2")),
                        c.ctl());
    },
    outputEnabled,
    [](const Context& c) {
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "DMX input detected on %1"),
                               QT_TRANSLATE_NOOP("QObject", "DMX input not detected on %1")),
                        c.ctl());
    },
    [](const Context& c) {
        // The plain form says "disconnected": the wording users know.
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "Remote Site disconnected on %1"),
                               QT_TRANSLATE_NOOP("QObject", "Remote Site connected on %1")),
                        c.ctl());
    },
    wjxButtonPressed,
    [](const Context& c) {
        const QString controller = TriggerCondition::controllerText(c.data.controller);
        return fillArgs(c.pick(QT_TRANSLATE_NOOP("QObject", "%1 is online"), QT_TRANSLATE_NOOP("QObject", "%1 is not online")),
                        controller);
    },
};

} // namespace

QString conditionDescription(std::uint32_t conditionId, std::uint8_t brand)
{
    if (!Archive::isDatabaseOpen(0))
        return unknownMark();
    const auto condition = Archive::findObject<TriggerCondition>(conditionId);
    if (!condition)
        return unknownMark();
    const TriggerConditionData& data = condition->getData();
    const std::int32_t kind = data.getType();
    if (kind < 0 || std::size_t(kind) >= describers.size())
        return todoDescription();
    std::int32_t controller = ControllerSelector::None;
    if (const auto trigger = Archive::findObject<Trigger>(condition->triggerId))
        controller = trigger->getData().sourceController;
    return describers[std::size_t(kind)](Context{data, condition->negated, controller, conditionId, brand});
}

} // namespace TextUtils
