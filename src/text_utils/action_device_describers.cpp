// The action texts of DALI, touch panels, button stations, partner
// processors and the Remote Site.

#include "text_utils/action_describers.h"

#include "dali/dali_command_values.h"
#include "dali/dali_texts.h"
#include "model/core/dali_fade_time.h"
#include "model/core/hardware.h"
#include "text_utils/description_helpers.h"
#include "text_utils/serial_data_patterns.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils::ActionTexts {

namespace {

using namespace TriggerActions;

// Widening to 64 bits lets one function print signed fields and full-range unsigned ones: a
// std::uint32_t of 4294967295 doesn't turn into -1.
QString number(std::int64_t value)
{
    return QString::number(value);
}

QString variableText(std::uint16_t variable)
{
    return fillArgs(tr("variable %1"), variableNumber(variable));
}

QString fromVariable(std::uint16_t variable)
{
    return fillArgs(tr("from variable %1"), variableNumber(variable));
}

// ---- DALI ----

QString addressOf(const Dali::Command& command, std::uint16_t variable)
{
    // The bare "%1" goes in as the whole sentence, so what comes back is the address text alone.
    // Getting "%1" back unchanged means that nothing was filled in.
    const QString text = Dali::addressText(QStringLiteral("%1"), command.addressByte(), variable);
    // No address kind: nothing to name.
    return text == QLatin1String("%1") ? unknownMark() : text;
}

QString interfaceOf(const Dali::Command& command)
{
    return command.interface() == 255 ? unknownMark() : daliInterfaceText(command.interface());
}

// The variable is tested first and hides the code. Code 255 means the last fade time, so it must
// be caught before the code is turned into seconds.
QString daliFadeText(std::uint8_t code, std::uint16_t variable)
{
    if (hasVariable(variable))
        return fillArgs(tr("using variable %1 for timing"), variableNumber(variable));
    if (code == 255)
        return tr("using last fade time");
    // The lone "%4" is the lowest placeholder of this pattern, so the first argument fills it. The
    // pattern is also the translation key and must stay as written for its translation to be
    // found.
    return fillArgs(tr("in %4s"), QString::number(double(Dali::fadeTimeSeconds(code)), 'f', 1));
}

// The mask bit tells whether the command carries this channel; a clear bit gives "-" even when a
// value or a variable is stored. Flag 0x08 is the level, and it alone gets the dimming curve in
// brackets, if the curve isn't 0.
QString channelValue(const DaliCommandAction& r, std::uint16_t variable, std::uint8_t flag, std::uint8_t value)
{
    if (!(r.argumentMask & flag))
        return QStringLiteral("-");
    QString text = hasVariable(variable) ? variableText(variable) : number(value);
    if (flag == 0x08 && r.daliCommand.dimmingCurve() != 0)
        text += fillArgs(QStringLiteral(" (%1)"), Dali::dimmingCurveText(r.daliCommand.dimmingCurve()));
    return text;
}

QString byteValue(std::uint16_t variable, std::uint8_t value)
{
    return hasVariable(variable) ? variableText(variable) : number(value);
}

// The 16-bit value is a fraction of 65535, shown to three places: 65535 gives "1.000" and 16384
// gives "0.250".
QString xyValue(std::uint16_t variable, std::uint16_t value)
{
    return hasVariable(variable) ? variableText(variable) : QString::number(double(value) / 65535.0, 'f', 3);
}

QString colourTemperatureText(const DaliCommandAction& r)
{
    if (!(r.argumentMask & 0x10))
        return QStringLiteral("-");
    return hasVariable(r.redVar) ? variableText(r.redVar) : number(r.daliCommand.temperature32());
}

// The two halves are kept apart because daliLevel puts the address and the interface between them:
// what fills its %1 and value its %4.
struct WhatAndValue
{
    QString what;
    QString value;
};

// Picks the words by command kind. Kinds other than 0, 7, 8 and 9 return two empty strings, so a
// new colour kind needs a case of its own here.
WhatAndValue levelOrColour(const DaliCommandAction& r)
{
    const Dali::Command& d = r.daliCommand;
    // Worked out ahead of the switch because all the forms but plain RGB show the level.
    const QString level = channelValue(r, r.valueVar, 0x08, d.level());
    switch (d.kind()) {
    case 0:
        return {tr("level"), fillArgs(hasVariable(r.valueVar) ? tr("from %1") : tr("to %1"), level)};
    case 7:
        // Bit 0x80 tells the two forms of kind 7 apart. The XY form starts with the level; the RGB
        // form shows no level and reads its three bytes through byteValue, which doesn't look at
        // the mask.
        if (r.argumentMask & 0x80)
            return {tr("XY colour"),
                    fillArgs(tr("to (%1, %2, %3)"), level, xyValue(r.xVar, d.x()), xyValue(r.yVar, d.y()))};
        return {tr("RGB colour"), fillArgs(tr("to (%1, %2, %3)"), byteValue(r.redVar, d.red()),
                                           byteValue(r.greenVar, d.green()), byteValue(r.blueVar, d.blue()))};
    case 8: {
        QString temperature;
        // The form says which accessor holds the temperature: 1 is the 32-bit one, 0 the 8-bit
        // one. Both use mask bit 0x10 and take a variable from redVar, as this kind shows no red
        // channel.
        if (d.temperatureForm() == 1)
            temperature = colourTemperatureText(r);
        else if (d.temperatureForm() == 0)
            temperature = channelValue(r, r.redVar, 0x10, d.temperature8());
        return {tr("IT colour"), fillArgs(tr("to (%1, %2)"), level, temperature)};
    }
    case 9:
        // Each channel has its own mask bit. With mask 0x09, level 200, red 10, no variables and
        // dimming curve 0 the value reads "to (200,10,-,-,-,-)".
        return {tr("IRGBWA colour"),
                fillArgs(tr("to (%1,%2,%3,%4,%5,%6)"), level, channelValue(r, r.redVar, 0x01, d.red()),
                         channelValue(r, r.greenVar, 0x02, d.green()), channelValue(r, r.blueVar, 0x04, d.blue()),
                         channelValue(r, r.whiteVar, 0x20, d.white()), channelValue(r, r.amberVar, 0x40, d.amber()))};
    default: return {};
    }
}

// Kinds 2, 3 and 4 each have their own table of names, so value() has a meaning only together with
// the kind. Kind 10 carries a time instead, which daliCommand adds at the end of its sentence.
QString commandName(const Dali::Command& d)
{
    switch (d.kind()) {
    case 2: return Dali::standardCommandText(d.value());
    case 3: return Dali::lightSensorCommandText(d.value());
    case 4: return Dali::motionSensorCommandText(d.value());
    case 10: return tr("Fade Time");
    default: return unknownMark();
    }
}

// Kind 3 returns early, since neither a number nor a variable belongs to all addresses. An unknown
// kind still shows its number or variable after the mark. Kind 2 with address 5 gives "Group
// address 5".
QString addressKindText(std::int32_t kind, std::uint32_t address, std::uint16_t variable)
{
    QString name;
    switch (kind) {
    case 1: name = tr("Short address"); break;
    case 2: name = tr("Group address"); break;
    case 3: return tr("All addresses");
    default: name = unknownMark(); break;
    }
    if (hasVariable(variable))
        return fillArgs(tr("%1 from variable %2"), name, variableNumber(variable));
    return name + QLatin1Char(' ') + number(address);
}

// Works like addressKindText with its own kind bytes: 0x20 and instance 3 give "Instance number
// 3", while 0xFD ignores both the instance and the variable.
QString instanceKindText(std::uint8_t kind, std::uint8_t instance, std::uint16_t variable)
{
    QString name;
    switch (kind) {
    case 0x20: name = tr("Instance number"); break;
    case 0xA0: name = tr("Instance group"); break;
    case 0xFD: return tr("All instances");
    default: name = unknownMark(); break;
    }
    if (hasVariable(variable))
        return fillArgs(tr("%1 from variable %2"), name, variableNumber(variable));
    return name + QLatin1Char(' ') + number(instance);
}

// ---- touch panels and stations ----

QString controlName(const SerialString& pattern)
{
    return quotedPattern(pattern, 0);
}

// The panel text is made from the whole action data, not from the typed record, so all the wjx
// describers and screenBrightness can share it.
QString panel(const Context& c)
{
    return touchDeviceText(c.data, c.brand);
}

// With a variable the number in the key isn't the one used, so just the type name is shown, in the
// wording of the brand. The key's type must be set in both cases.
QString stationText(const Context& c, const RDKey& key, std::uint16_t variable)
{
    if (hasVariable(variable))
        return fillArgs(tr("%1 from variable %2"), Hardware::hardwareTypeName(key.type, c.brand), variableNumber(variable));
    return remoteDeviceKeyText(key, c.brand, false, false);
}

// The effect is the index into names, so their order must stay: 6 gives "Pulse", while -1 and 10
// give the unknown mark. The lookup goes to QCoreApplication directly because it passes a
// disambiguation, for which tr has no parameter.
QString buttonLedEffectName(std::int32_t effect)
{
    static constexpr std::array<const char*, 10> names = {
        "Off",
        "Static",
        "Slow Flash",
        "Fast Flash",
        "Double Flash",
        "Blink",
        "Pulse",
        "Single",
        "Ramp On",
        "Ramp Off"};
    if (effect < 0 || std::size_t(effect) >= names.size())
        return unknownMark();
    return QCoreApplication::translate("QObject", names[std::size_t(effect)], "ZWF Button LED Effect");
}

QString tollevarFirst(const TollevarAction& r)
{
    return hasVariable(r.objectVar) ? fromVariable(r.objectVar) : number(r.object);
}

QString tollevarSecond(const TollevarAction& r)
{
    return hasVariable(r.spaceVar) ? fromVariable(r.spaceVar) : number(r.space);
}

} // namespace

QString daliLevel(const Context& c)
{
    return with<DaliCommandAction>(c, [](const DaliCommandAction& r) {
        const WhatAndValue wv = levelOrColour(r);
        return fillArgs(tr("Set %1 of %2 on %3 %4 %5"), wv.what, addressOf(r.daliCommand, r.addressVar),
                        interfaceOf(r.daliCommand), wv.value, daliFadeText(r.daliCommand.fadeTimeCode(), r.fadeVar));
    });
}

QString daliScene(const Context& c)
{
    return with<DaliCommandAction>(c, [](const DaliCommandAction& r) {
        // The scene variable is kept in the value variable.
        const QString scene = hasVariable(r.valueVar) ? fromVariable(r.valueVar) : number(r.daliCommand.value());
        return fillArgs(tr("Recall DALI scene %1 on %2 on %3 %4"), scene, addressOf(r.daliCommand, r.addressVar),
                        interfaceOf(r.daliCommand), daliFadeText(r.daliCommand.fadeTimeCode(), r.fadeVar));
    });
}

QString daliCommand(const Context& c)
{
    return with<DaliCommandAction>(c, [](const DaliCommandAction& r) {
        QString text = fillArgs(tr("Execute '%1' command on %2 on %3"), commandName(r.daliCommand),
                                addressOf(r.daliCommand, r.addressVar), interfaceOf(r.daliCommand));
        // For kind 10 commandName gives just "Fade Time", so the time itself is added here.
        if (r.daliCommand.kind() == 10)
            text += QLatin1Char(' ') + daliFadeText(r.daliCommand.fadeTimeCode(), r.fadeVar);
        return text;
    });
}

QString daliStartTest(const Context& c)
{
    return with<DaliCommandAction>(c, [](const DaliCommandAction& r) {
        // Value 0 selects the function test; any other value is described as a duration test.
        return fillArgs(tr("Start %1 test on %2 on %3"), r.daliCommand.value() == 0 ? tr("Function") : tr("Duration"),
                        addressOf(r.daliCommand, r.addressVar), interfaceOf(r.daliCommand));
    });
}

QString daliStopTest(const Context& c)
{
    return with<DaliCommandAction>(c, [](const DaliCommandAction& r) {
        return fillArgs(tr("Stop test on %1 on %2"), addressOf(r.daliCommand, r.addressVar), interfaceOf(r.daliCommand));
    });
}

QString daliMarkFixed(const Context& c)
{
    return with<DaliCommandAction>(c, [](const DaliCommandAction& r) {
        return fillArgs(tr("Mark %1 fixed on %2"), addressOf(r.daliCommand, r.addressVar), interfaceOf(r.daliCommand));
    });
}

QString dali2Feedback(const Context& c)
{
    return with<Dali2FeedbackAction>(c, [](const Dali2FeedbackAction& r) {
        return fillArgs(tr("Send '%1' to %2/%3 on %4"), Dali::Part103::feedbackCommandText(r.feedbackCommand),
                        addressKindText(r.addressKind, r.address, r.addressVar),
                        instanceKindText(r.instanceKind, r.instance, r.instanceVar), daliInterfaceText(r.daliInterface));
    });
}

QString zwfButtonLed(const Context& c)
{
    return with<ZwfButtonLedAction>(c, [&](const ZwfButtonLedAction& r) {
        QString button;
        // Button 0 stands for all buttons, so the stored numbers count from 1 and are shown
        // unshifted.
        if (hasVariable(r.buttonVar))
            button = fillArgs(tr("button from variable %1"), variableNumber(r.buttonVar));
        else
            button = r.button == 0 ? tr("all buttons") : fillArgs(tr("button %1"), number(r.button));
        QString text = fillArgs(tr("Set %1 on %2 to %3"), button, stationText(c, r.remoteDevice, r.deviceVar),
                                buttonLedEffectName(r.effect));
        // A level fade of 255 means that there is no level part, and the sentence ends with the
        // effect.
        if (r.levelFade == 255)
            return text;
        // Scales 0 to 255 to a percentage, adding 127 to round to the nearest whole number: 128
        // gives 12927 / 255 = 50, and 2 gives 327 / 255 = 1, where plain division would give 0.
        const QString level = hasVariable(r.levelVar) ? variableText(r.levelVar)
                                                      : fillArgs(tr("%1%"), number((r.level * 100 + 127) / 255));
        if (r.levelFade != 0)
            text += fillArgs(tr(" and fade level to %1 in %2s"), level, secondsText(r.levelFade, true));
        else
            text += fillArgs(tr(" and set level to %1"), level);
        // With button 0 the effect already covers all buttons, so there are no others to mention.
        if (r.othersToDefaults && r.button != 0)
            text += tr(" and set others to defaults");
        return text;
    });
}

QString wjxControlValue(const Context& c)
{
    return with<WjxControlValueAction>(c, [&](const WjxControlValueAction& r) {
        // The stored index counts from 0 and is shown from 1, so valueIndex 0 reads "value 1". An
        // index from a variable shows the variable's number without that shift.
        const QString index = hasVariable(r.valueIndexVar) ? fromVariable(r.valueIndexVar) : number(r.valueIndex + 1);
        QString text = hasVariable(r.valueVar)
                           ? fillArgs(tr("Set control %1 value %2 from variable %3 on %4"), controlName(r.pattern), index,
                                      variableNumber(r.valueVar), panel(c))
                           : fillArgs(tr("Set control %1 value %2 to %3% on %4"), controlName(r.pattern), index,
                                      number(r.value), panel(c));
        if (r.triggerChange)
            text += tr(" and execute change triggers");
        return text;
    });
}

QString wjxControlState(const Context& c)
{
    return with<WjxControlStateAction>(c, [&](const WjxControlStateAction& r) {
        if (hasVariable(r.stateVar))
            return fillArgs(tr("Set control %1 state from variable %2 on %3"), controlName(r.pattern),
                            variableNumber(r.stateVar), panel(c));
        // An empty text means the default state. It is shown without quotes, which tells it from a
        // state whose own name is "default".
        const QString state = r.text.isEmpty() ? tr("default") : QLatin1Char('"') + r.text + QLatin1Char('"');
        return fillArgs(tr("Set control %1 state to %2 on %3"), controlName(r.pattern), state, panel(c));
    });
}

QString wjxCaption(const Context& c)
{
    return with<WjxCaptionAction>(c, [&](const WjxCaptionAction& r) {
        if (hasVariable(r.captionVar))
            return fillArgs(tr("Set control %1 caption from variable %2 on %3"), controlName(r.pattern),
                            variableNumber(r.captionVar), panel(c));
        // The record is const, so the line feeds are replaced in a copy. Written as a backslash
        // and an n they keep the description on one line.
        QString caption = r.text;
        caption.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        return fillArgs(tr("Set control %1 caption to %2 on %3"), controlName(r.pattern),
                        QLatin1Char('"') + caption + QLatin1Char('"'), panel(c));
    });
}

QString wjxPage(const Context& c)
{
    return with<WjxPageAction>(c, [&](const WjxPageAction& r) {
        return fillArgs(tr("Change to %1 on %2"), pageText(r.page, r.pageVar), panel(c));
    });
}

QString wjxEnable(const Context& c)
{
    return with<EnableWjxAction>(c, [&](const EnableWjxAction& r) {
        return fillArgs(r.enable ? tr("Enable %1") : tr("Disable %1"), panel(c));
    });
}

QString screenBrightness(const Context& c)
{
    return with<ScreenBrightnessAction>(c, [&](const ScreenBrightnessAction& r) {
        // Brightness and fade have separate variables, so each is tested by itself and all four
        // combinations can occur. A brightness of 255 gives the unknown mark before the percent
        // sign.
        QString text = hasVariable(r.brightnessVar)
                           ? fillArgs(tr("Set brightness of %1 from variable %2"), panel(c), variableNumber(r.brightnessVar))
                           : fillArgs(tr("Set brightness of %1 to %2%"), panel(c),
                                      r.brightness == 255 ? unknownMark() : number(r.brightness));
        // The stored time is in milliseconds and is read as an unsigned 16-bit number, which
        // covers 0 to 65.5 seconds: 1500 gives "1.5".
        if (hasVariable(r.fadeVar))
            text += fillArgs(tr(" from variable %1"), variableNumber(r.fadeVar));
        else
            text += fillArgs(tr(" in %1s"), QString::number(double(std::uint16_t(r.fadeTime)) / 1000.0, 'f', 1));
        return text;
    });
}

QString wjxLock(const Context& c)
{
    return with<LockWjxAction>(c, [&](const LockWjxAction& r) {
        return fillArgs(r.lock ? tr("Lock %1") : tr("Unlock %1"), panel(c));
    });
}

QString tollevar(const Context& c)
{
    // Tells which placeholders a row has: Number fills one, Preset adds the space, and Level adds
    // the level and the time to those two.
    enum Fill { Preset, Level, Number };
    struct Row
    {
        const char* text;
        Fill fill;
    };
    // The command less 0x8000 is the row, so the order follows the command codes: 0x8005 is row 5,
    // the "Group" text. Each text is also its translation key. The array is static so that the
    // lambda below can use it without a capture.
    static constexpr std::array<Row, 13> rows = {{
        {QT_TRANSLATE_NOOP("QObject", "Activate LTP preset %1 in space %2"), Preset},
        {QT_TRANSLATE_NOOP("QObject", "Activate HTP preset %1 in space %2"), Preset},
        {QT_TRANSLATE_NOOP("QObject", "Dectivate LTP preset %1 in space %2"), Preset},
        {QT_TRANSLATE_NOOP("QObject", "Dectivate HTP preset %1 in space %2"), Preset},
        {QT_TRANSLATE_NOOP("QObject", "Record preset %1 in space %2"), Preset},
        {QT_TRANSLATE_NOOP("QObject", "Group %1 in space %2 to %3 in %4"), Level},
        {QT_TRANSLATE_NOOP("QObject", "Channel %1 in space %2 to %3 in %4"), Level},
        {QT_TRANSLATE_NOOP("QObject", "Open wall %1"), Number},
        {QT_TRANSLATE_NOOP("QObject", "Close wall %1"), Number},
        {QT_TRANSLATE_NOOP("QObject", "Macro %1 on"), Number},
        {QT_TRANSLATE_NOOP("QObject", "Macro %1 off"), Number},
        {QT_TRANSLATE_NOOP("QObject", "Enabled override %1"), Number},
        {QT_TRANSLATE_NOOP("QObject", "Disabled override %1"), Number},
    }};
    return with<TollevarAction>(c, [](const TollevarAction& r) {
        const std::uint32_t command = std::uint32_t(r.command) - 0x8000u;
        // Commands outside 0x8000 to 0x800C have no row and give an empty string, not the unknown
        // mark.
        if (r.command < 0x8000 || command >= rows.size())
            return QString();
        const Row& row = rows[command];
        switch (row.fill) {
        case Number: return fillArgs(tr(row.text), tollevarFirst(r));
        case Preset: return fillArgs(tr(row.text), tollevarFirst(r), tollevarSecond(r));
        case Level:
        default: {
            // Just the low byte of the value is shown, so 0x1FF gives 255. The fade time is in
            // milliseconds: 2500 gives "2.5s".
            const QString level = hasVariable(r.valueVar) ? fromVariable(r.valueVar) : number(std::uint8_t(r.value));
            const QString time = hasVariable(r.fadeVar)
                                     ? fromVariable(r.fadeVar)
                                     : fillArgs(QStringLiteral("%1s"), QString::number(double(r.fadeTime) / 1000.0, 'f', 1));
            return fillArgs(tr(row.text), tollevarFirst(r), tollevarSecond(r), level, time);
        }
        }
    });
}

QString remoteSiteAlert(const Context& c)
{
    return with<RemoteSiteAlertAction>(c, [](const RemoteSiteAlertAction& r) {
        // Starting with the unknown mark covers a severity other than 0 or 1 without a branch of
        // its own.
        QString severity = unknownMark();
        if (r.severity == 0)
            severity = tr("error");
        else if (r.severity == 1)
            severity = tr("warning");
        const QString message = hasVariable(r.messageVar) ? fromVariable(r.messageVar) : quotedPattern(r.pattern, 3);
        return fillArgs(tr("Notify the Remote Site with the %1 %2"), severity, message);
    });
}

QString remoteSiteTask(const Context& c)
{
    return with<RemoteSiteTaskAction>(c, [](const RemoteSiteTaskAction& r) {
        return fillArgs(tr("Run task \"%1\" on the Remote Site"), r.text);
    });
}

QString wjxButton(const Context& c)
{
    return with<WjxButtonPressedAction>(c, [&](const WjxButtonPressedAction& r) {
        return fillArgs(tr("Set button %1 %2 on %3"), controlName(r.pattern),
                        r.pressed ? QStringLiteral("pressed") : QStringLiteral("released"), panel(c));
    });
}

QString zwfEnable(const Context& c)
{
    return with<EnableZwfAction>(c, [&](const EnableZwfAction& r) {
        // Type 255 addresses all devices and is tested first, so a device variable in the same
        // record is then ignored.
        const QString devices = r.remoteDevice.type == 255 ? tr("all devices")
                                                           : stationText(c, r.remoteDevice, r.deviceVar);
        return fillArgs(r.enable ? tr("Enable %1") : tr("Disable %1"), devices);
    });
}

} // namespace TextUtils::ActionTexts
