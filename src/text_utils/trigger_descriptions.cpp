// The descriptions of triggers: one describer per trigger kind in a table,
// each reading the record of its kind.

#include "text_utils/trigger_descriptions.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "dali/dali_command_values.h"
#include "dali/dali_texts.h"
#include "model/core/trigger.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "text_utils/description_helpers.h"
#include "text_utils/midi_message_texts.h"
#include "text_utils/real_time_pattern_texts.h"
#include "text_utils/serial_data_patterns.h"
#include "text_utils/text_tables.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils {

namespace {

using namespace TriggerEvents;

// Looks the text up under the context "QObject", the same one the QT_TRANSLATE_NOOP marks in the
// tables below use. A text marked under another context would not be found and would show
// untranslated. The lookup runs on each call, so tables can hold plain source strings and still
// follow the current language.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString number(std::int64_t value)
{
    return QString::number(value);
}

// What a describer gets to work with: the trigger's data, its id and the brand used for naming
// remote devices. The helpers fix the arguments that stay the same for one trigger, so describers
// pass just a key and the letter case they need.
struct Context
{
    // A reference, not a copy: the trigger that owns the data must outlive the Context.
    // triggerDescription ensures this by holding the trigger until the describer has returned.
    const TriggerData& data;
    std::uint32_t id;
    std::uint8_t brand;

    std::int32_t controller() const { return data.sourceController; }
    QString ctl(bool capitalised) const { return controllerRoleText(controller(), false, capitalised); }
    QString rem(const RDKey& key) const { return remoteDeviceKeyText(key, brand, false, false); }
    // Unlike rem, this also passes the source controller, because the scope text depends on both.
    // The capitalised form is for sentences that open with the device.
    QString dev(const RDKey& key, bool capitalised) const
    {
        return deviceScopeText(key, controller(), brand, false, capitalised);
    }
    // Device type 100 stands for the controller itself, so the key's other fields are not used for
    // the name. Any other type is named as a remote device.
    QString src(const RDKey& key) const { return key.type == 100 ? ctl(false) : rem(key); }
};

using Describer = QString (*)(const Context&);

// Mode 0 alone means entering the range; every other value reads as a change within it. The
// temperature describer does not use this and accepts just 0 and 1.
QString modeText(std::uint32_t mode)
{
    return mode == 0 ? tr("enters") : tr("changes when in");
}

// An empty pattern gives the bare unknown mark without quotes, so it can't be mistaken for quoted
// data. Callers for which empty means "any" must test for that before coming here.
QString quoted(const SerialString& pattern, int format)
{
    if (pattern.isEmpty())
        return unknownMark();
    return QLatin1Char('"') + serialDataText(pattern, format, false, false) + QLatin1Char('"');
}

QString addressOf(std::uint16_t word)
{
    // The bare placeholder goes in as the pattern. If it comes back unchanged, no address text was
    // produced for this word, and the unknown mark is shown instead of a stray %1.
    const QString text = Dali::addressText(QStringLiteral("%1"), word);
    return text == QLatin1String("%1") ? unknownMark() : text;
}

QString groupText(std::uint32_t groupId)
{
    const QString name = PlaybackGroup::getDisplayName(groupId, false);
    return name.isEmpty() ? unknownMark() : name;
}

QString nameOr(const QString& name)
{
    return name.isEmpty() ? unknownMark() : name;
}

// Reads the trigger's data as record type R and hands it to build, or gives the unknown mark when
// the data holds no such record. This is the one null check, so the builders can take a reference.
// build runs before this returns, which is why the lambdas may capture locals by reference.
template <class R, class F>
QString with(const Context& context, F&& build)
{
    const R* record = context.data.as<R>();
    return record ? build(*record) : unknownMark();
}

// Kinds 0 and 1.
QString controllerEvent(const Context& c, const char* alone, const char* on)
{
    // Controller -2 selects the wording that names no controller, such as "At startup" rather than
    // "At startup on" followed by a role.
    if (c.controller() == -2)
        return tr(alone);
    return fillArgs(tr(on), c.ctl(false));
}

// Kinds 2, 3 and 5: the three forms and whether the loop suffix applies.
QString timelineEvent(const Context& c, const char* one, const char* any, const char* anyInGroup, bool loops)
{
    return with<TimelineEvent>(c, [&](const TimelineEvent& r) {
        QString text;
        // The order matters: a specific timeline wins, and the group is looked at only when the
        // timeline id is 0xFFFFFFFF, meaning any. With both ids at 0xFFFFFFFF the text is the
        // plain "any" form.
        if (r.timelineId != 0xFFFFFFFFu)
            text = fillArgs(tr(one), nameOr(timelineName(r.timelineId)));
        else if (r.playbackGroupId == 0xFFFFFFFFu)
            text = tr(any);
        else
            text = fillArgs(tr(anyInGroup), groupText(r.playbackGroupId));
        // Both must hold: the kind allows the suffix and the record asks for it. A kind 2 trigger
        // for any timeline with ignoreLoops set reads "Any timeline started, ignoring loops"; kind
        // 3 passes false and never shows it.
        if (loops && r.ignoreLoops)
            text += QStringLiteral(", ") + tr("ignoring loops");
        return text;
    });
}

// Uses the same record as the timeline kinds, but reads flagId as well. The steps narrow down from
// any timeline, to any flag on one timeline, to one flag shown with its time and name.
QString flagEvent(const Context& c)
{
    return with<TimelineEvent>(c, [&](const TimelineEvent& r) {
        if (r.timelineId == 0xFFFFFFFFu)
            return tr("Any flag on any timeline");
        const QString name = nameOr(timelineName(r.timelineId));
        if (r.flagId == 0xFFFFFFFFu)
            return fillArgs(QStringLiteral("Any flag on %1"), name);
        const auto timeline = Archive::findObject<Timeline>(r.timelineId);
        // A timeline that can't be found is folded into the NoTime case, so one test below covers
        // both a missing timeline and a flag without a time.
        const std::int32_t time = timeline ? timeline->getFlagTime(r.flagId) : Timeline::NoTime;
        // This return also guards the code after it: past this point timeline is known to be
        // non-null and may be dereferenced.
        if (time == Timeline::NoTime)
            return fillArgs(QStringLiteral("%1 - ???"), name);
        // The offset counts in tens of milliseconds, so a flag time of 1500 with an offset of 200
        // gives 1500 + 2000 = 3500 ms. Both operands are widened first, since ten times a large
        // 32-bit offset could overflow.
        const std::int64_t ms = std::int64_t(time) + 10 * std::int64_t(timeline->options.timeOffset);
        const QString flagName = timeline->getFlagName(r.flagId);
        // The brackets and their leading space belong to the third argument, so an unnamed flag
        // leaves nothing behind after the time.
        return fillArgs(QStringLiteral("%1 - %2%3"), name, durationText(ms),
                        flagName.isEmpty() ? QString() : QStringLiteral(" (") + flagName + QLatin1Char(')'));
    });
}

QString astronomical(const Context& c)
{
    return with<AstronomicalEvent>(c, [](const AstronomicalEvent& r) {
        // Indexed by the event number. Slot 2 has no text and holds a null pointer to keep the
        // later entries at their numbers. The placeholder follows the word without a space because
        // the offset text brings its own.
        static constexpr std::array<const char*, 7> texts = {
            QT_TRANSLATE_NOOP("QObject", "At sunrise%1"),       QT_TRANSLATE_NOOP("QObject", "At sunset%1"), nullptr,
            QT_TRANSLATE_NOOP("QObject", "At civil dawn%1"),    QT_TRANSLATE_NOOP("QObject", "At civil dusk%1"),
            QT_TRANSLATE_NOOP("QObject", "At nautical dawn%1"), QT_TRANSLATE_NOOP("QObject", "At nautical dusk%1")};
        // The range test must come first, as it protects the array access in the second test. The
        // null test then catches the gap at 2.
        if (r.event >= texts.size() || !texts[r.event])
            return unknownMark();
        QString offset;
        // A positive offset needs its plus sign written out, while a negative number already
        // prints its minus: 15 gives "At sunrise +15 mins" and -15 gives "At sunrise -15 mins".
        // Zero adds nothing.
        if (r.offsetMinutes > 0)
            offset = fillArgs(tr(" +%1 mins"), number(r.offsetMinutes));
        else if (r.offsetMinutes < 0)
            offset = fillArgs(tr(" %1 mins"), number(r.offsetMinutes));
        return fillArgs(tr(texts[r.event]), offset);
    });
}

QString digitalInput(const Context& c)
{
    return with<DigitalInputEvent>(c, [&](const DigitalInputEvent& r) {
        const QString state = buttonEventName(r.state).toLower();
        // Input 255 means any input. Other inputs are stored from zero and shown from one, so a
        // stored 0 reads "Input 1".
        if (r.input != 255)
            return fillArgs(tr("Input %1 on %2 goes %3"), number(r.input + 1), c.src(r.remoteDevice), state);
        return fillArgs(tr("Any input on %1 goes %2"), c.src(r.remoteDevice), state);
    });
}

QString analogInput(const Context& c)
{
    return with<AnalogInputEvent>(c, [&](const AnalogInputEvent& r) {
        // The cast keeps the low eight bits as a value from 0 to 255, so a bound held as a signed
        // byte would not print as negative.
        const QString low = number(std::uint8_t(r.low));
        const QString high = number(std::uint8_t(r.high));
        // The percent sign after %3 and %4 is literal text: bounds of 10 and 50 read "[10%, 50%]".
        // As with digital inputs, 255 means any input and other numbers are shown one higher.
        if (r.input == 255)
            return fillArgs(tr("Any input on %1 %2 range [%3%, %4%]"), c.src(r.remoteDevice), modeText(r.rangeMode),
                            low, high);
        return fillArgs(tr("Input %1 on %2 %3 range [%4%, %5%]"), number(r.input + 1), c.src(r.remoteDevice),
                        modeText(r.rangeMode), low, high);
    });
}

QString serialInput(const Context& c)
{
    return with<SerialInputEvent>(c, [&](const SerialInputEvent& r) {
        const QString data = quoted(r.pattern, r.notation);
        // The key has two meanings. For type 100 the source is the controller and the key's number
        // is a serial port, with 0 for any port; for other types the whole key names a remote
        // device.
        if (r.remoteDevice.type != 100)
            return fillArgs(tr("%1 receives %2"), c.rem(r.remoteDevice), data);
        if (r.remoteDevice.number != 0)
            return fillArgs(tr("%1 receives %2 on port %3"), c.ctl(true), data, number(r.remoteDevice.number));
        return fillArgs(tr("%1 receives %2 on any port"), c.ctl(true), data);
    });
}

QString ethernetInput(const Context& c)
{
    return with<EthernetInputEvent>(c, [&](const EthernetInputEvent& r) {
        // Here 0xFFFF gives the unknown mark, not an "any" wording. Other bus numbers count from
        // zero, so a stored 0 reads "Bus 1".
        const QString bus = r.bus == 0xFFFF ? unknownMark() : number(r.bus + 1);
        return fillArgs(tr("Bus %1 receives %2"), bus, quoted(r.pattern, r.notation));
    });
}

QString dmxInput(const Context& c)
{
    return with<DmxInputEvent>(c, [&](const DmxInputEvent& r) {
        // The source is always the controller, as this text uses no remote device. The channel is
        // shown one higher than stored, and the bounds are raw values from 0 to 255 with no
        // percent sign.
        return fillArgs(tr("Channel %1 on %2 %3 range [%4, %5]"), number(r.channel + 1), c.ctl(false),
                        modeText(r.rangeMode), number(std::uint8_t(r.low)), number(std::uint8_t(r.high)));
    });
}

QString midiInput(const Context& c)
{
    return with<MidiInputEvent>(c, [&](const MidiInputEvent& r) {
        // Makes the same choice as Context::src, but that gives the controller in lower case, and
        // here it opens the sentence.
        const QString source = r.remoteDevice.type == 100 ? c.ctl(true) : c.rem(r.remoteDevice);
        const QString messages = r.midiMessages.empty()
                                     ? unknownMark()
                                     : QLatin1Char('"') + midiMessagesText(r.midiMessages, true, false) + QLatin1Char('"');
        return fillArgs(tr("%1 receives %2"), source, messages);
    });
}

QString audioInput(const Context& c)
{
    return with<AudioInputEvent>(c, [&](const AudioInputEvent& r) {
        static constexpr std::array<const char*, 3> plain = {QT_TRANSLATE_NOOP("QObject", "Left"),
                                                             QT_TRANSLATE_NOOP("QObject", "Right"),
                                                             QT_TRANSLATE_NOOP("QObject", "Combined")};
        static constexpr std::array<const char*, 3> peak = {QT_TRANSLATE_NOOP("QObject", "Left Peak"),
                                                            QT_TRANSLATE_NOOP("QObject", "Right Peak"),
                                                            QT_TRANSLATE_NOOP("QObject", "Combined Peak")};
        const std::uint8_t channel = std::uint8_t(r.channel);
        // The channel was narrowed to an unsigned byte, so the single upper test covers every bad
        // value before either table is indexed. A channel of 3 or more leaves the word empty and
        // keeps the rest of the text.
        const QString channelWord = channel < 3 ? tr(r.peak ? peak[channel] : plain[channel]) : QString();
        // Band 0 is the overall volume and real bands are already numbered from one, so nothing is
        // added. Channel 1 with peak set and band 3 starts "Right Peak Band 3".
        const QString band = r.band == 0 ? tr("Volume") : fillArgs(tr("Band %1"), number(r.band));
        return fillArgs(tr("%1 %2 on %3 %4 range [%5, %6]"), channelWord, band, c.rem(r.remoteDevice),
                        modeText(r.rangeMode), number(std::uint8_t(r.low)), number(std::uint8_t(r.high)));
    });
}

// inputKind decides which fields count: 0 and 3 use the low and high bounds, 1 uses the scene, and
// 2 and 4 read value as a command code, each with its own text lookup.
QString daliCommandText(const DaliInputEvent& r)
{
    switch (r.inputKind) {
    case 0:
    case 3:
        return fillArgs(tr("%1 between %2 and %3"), Dali::commandKindText(r.inputKind), number(std::uint8_t(r.low)),
                        number(std::uint8_t(r.high)));
    case 1:
        // Scene 255 means any scene. Other scenes are shown as stored, without the shift by one
        // that inputs and channels get.
        if (r.scene != 255)
            return fillArgs(QStringLiteral("%1 %2"), Dali::commandKindText(1), number(r.scene));
        return fillArgs(tr("%1 for any scene"), Dali::commandKindText(1));
    case 2: return Dali::standardCommandText(std::uint8_t(r.value));
    case 4: return Dali::motionCommandText(std::uint8_t(r.value));
    default: return unknownMark();
    }
}

QString daliInput(const Context& c)
{
    return with<DaliInputEvent>(c, [](const DaliInputEvent& r) {
        return fillArgs(tr("%1 receives %2 for %3"), daliInterfaceText(r.daliInterface), daliCommandText(r),
                        addressOf(r.address));
    });
}

QString daliBusPower(const Context& c)
{
    return with<DaliBusPowerEvent>(c, [](const DaliBusPowerEvent& r) {
        static constexpr std::array<const char*, 3> texts = {
            QT_TRANSLATE_NOOP("QObject", "%1 reports no power"), QT_TRANSLATE_NOOP("QObject", "%1 reports incorrect power"),
            QT_TRANSLATE_NOOP("QObject", "%1 reports correct power")};
        // A state outside the table gives an empty text, not the unknown mark that with returns
        // for a missing record.
        if (r.powerState >= texts.size())
            return QString();
        return fillArgs(tr(texts[r.powerState]), daliInterfaceText(r.daliInterface));
    });
}

// Without the emergency flag, any non-zero value is the same lamp error. With it, the value must
// be exactly one listed bit: 4 gives "Circuit error", while a combination such as 1 + 2 = 3
// matches no case and gives the unknown mark.
QString ballastErrorText(std::uint8_t bits, bool emergency)
{
    if (!emergency)
        return bits != 0 ? tr("Lamp error") : unknownMark();
    switch (bits) {
    case 1: return tr("Function test failed");
    case 2: return tr("Duration test failed");
    case 4: return tr("Circuit error");
    case 8: return tr("Battery duration error");
    case 16: return tr("Battery error");
    case 32: return tr("Emergency lamp error");
    case 64: return tr("Unit error");
    default: return unknownMark();
    }
}

QString daliBallastErrors(const Context& c)
{
    return with<DaliBallastErrorsEvent>(c, [](const DaliBallastErrorsEvent& r) {
        return fillArgs(tr("%1 on %2 on %3"), ballastErrorText(r.errorBit, r.emergency),
                        daliInterfaceText(r.daliInterface), addressOf(r.address));
    });
}

// Shared by the online and offline kinds. The pattern must be an untranslated source string with
// one placeholder, because the translation happens here.
QString remoteDeviceEvent(const Context& c, const char* pattern)
{
    return with<RemoteDeviceEvent>(c, [&](const RemoteDeviceEvent& r) { return fillArgs(tr(pattern), c.rem(r.remoteDevice)); });
}

QString buttonEventWord(std::uint32_t event)
{
    static constexpr std::array<const char*, 5> words = {
        QT_TRANSLATE_NOOP("QObject", "pressed"), QT_TRANSLATE_NOOP("QObject", "held"),
        QT_TRANSLATE_NOOP("QObject", "repeating"), QT_TRANSLATE_NOOP("QObject", "released"),
        QT_TRANSLATE_NOOP("QObject", "clicked")};
    // An event past the table gives an empty word, so the sentence around it is still built.
    return event < words.size() ? tr(words[event]) : QString();
}

QString zwfButton(const Context& c)
{
    return with<ZwfButtonEvent>(c, [&](const ZwfButtonEvent& r) {
        // Button 0 means any button, so real buttons are numbered from one and shown unchanged.
        const QString button = r.button == 0 ? tr("Any button") : fillArgs(tr("Button %1"), number(r.button));
        return fillArgs(tr("%1 on %2 is %3"), button, c.rem(r.remoteDevice), buttonEventWord(r.event));
    });
}

QString wjxButton(const Context& c)
{
    // The button is identified by a text pattern, not a number, and an empty one shows the unknown
    // mark through quoted. The notation is fixed at 0, since this record supplies none here.
    return with<WjxButtonEvent>(c, [&](const WjxButtonEvent& r) {
        return fillArgs(tr("Button %1 is %2 on %3"), quoted(r.pattern, 0), buttonEventWord(r.event),
                        c.dev(r.remoteDevice, false));
    });
}

QString wjxControl(const Context& c, const char* pattern)
{
    return with<WjxControlEvent>(c, [&](const WjxControlEvent& r) {
        return fillArgs(tr(pattern), quoted(r.pattern, 0), c.dev(r.remoteDevice, false));
    });
}

QString wjxPage(const Context& c)
{
    return with<WjxPageEvent>(c, [&](const WjxPageEvent& r) {
        const QString device = c.dev(r.remoteDevice, true);
        // An empty pattern means any page here, so quoted can't be used: it would turn that case
        // into the unknown mark. The quotes are therefore part of the page texts below.
        if (r.pattern.isEmpty())
            return fillArgs(r.entering ? tr("%1 enters any page") : tr("%1 leaves any page"), device);
        return fillArgs(r.entering ? tr("%1 enters page \"%2\"") : tr("%1 leaves page \"%2\""), device,
                        serialDataText(r.pattern, 0, false, false));
    });
}

QString wjxKeypad(const Context& c)
{
    return with<WjxKeypadEvent>(c, [&](const WjxKeypadEvent& r) {
        // An empty code means any code. The keypad's own pattern has no such meaning, and an empty
        // one shows the unknown mark.
        if (r.text.isEmpty())
            return fillArgs(tr("Any code is entered on keypad %1 on %2"), quoted(r.pattern, 0),
                            c.dev(r.remoteDevice, false));
        return fillArgs(tr("%1 is entered on keypad %2 on %3"), r.text, quoted(r.pattern, 0),
                        c.dev(r.remoteDevice, false));
    });
}

QString temperature(const Context& c)
{
    return with<TemperatureEvent>(c, [&](const TemperatureEvent& r) {
        const QString unit = QString(QChar(0x00B0)) + (r.unit == 0 ? QLatin1Char('C') : QLatin1Char('F'));
        const char* pattern = nullptr;
        // pattern holds the source text, which tr translates later. A mode other than 0 or 1
        // leaves it null, and the null test below must stay ahead of tr; such a record gives an
        // empty text.
        if (r.rangeMode == 1)
            pattern = QT_TRANSLATE_NOOP("QObject", "Temperature changes when in range [%1%2, %3%4] on %5");
        else if (r.rangeMode == 0)
            pattern = QT_TRANSLATE_NOOP("QObject", "Temperature enters range [%1%2, %3%4] on %5 ");
        if (!pattern)
            return QString();
        // The bounds are read as signed 16-bit values so that temperatures below zero print
        // properly: a stored 65531 reads -5. The unit is passed twice because each bound has its
        // own placeholder.
        return fillArgs(tr(pattern), number(std::int16_t(r.low)), unit, number(std::int16_t(r.high)), unit,
                        c.dev(r.remoteDevice, false));
    });
}

QString wjxInactivity(const Context& c)
{
    return with<WjxInactivityEvent>(c, [&](const WjxInactivityEvent& r) {
        return fillArgs(r.active ? tr("%1 goes active") : tr("%1 goes inactive"), c.dev(r.remoteDevice, true));
    });
}

// Zero means any object of the sort, so real numbers start at one and are shown as stored. Both
// texts must be untranslated source strings, as tr is applied here.
QString anyOr(std::uint32_t value, const char* any, const char* numbered)
{
    return value == 0 ? tr(any) : fillArgs(tr(numbered), number(value));
}

QString tollevarIndicator(const Context& c)
{
    return with<TollevarIndicatorEvent>(c, [](const TollevarIndicatorEvent& r) {
        static constexpr std::array<const char*, 3> presetStates = {QT_TRANSLATE_NOOP("QObject", "activated"),
                                                                    QT_TRANSLATE_NOOP("QObject", "deactivated"),
                                                                    QT_TRANSLATE_NOOP("QObject", "altered")};
        static constexpr std::array<const char*, 4> macroStates = {
            QT_TRANSLATE_NOOP("QObject", "off"), QT_TRANSLATE_NOOP("QObject", "on"),
            QT_TRANSLATE_NOOP("QObject", "running off"), QT_TRANSLATE_NOOP("QObject", "running on")};
        // The indicator code decides what the record's other fields mean. Only presets (0x4000)
        // use space and state; the other codes handled here take their level or condition from
        // value.
        switch (r.indicator) {
        case 0x4000: {
            const QString preset = anyOr(r.object, QT_TRANSLATE_NOOP("QObject", "Any preset"),
                                         QT_TRANSLATE_NOOP("QObject", "Preset %1"));
            const QString space = anyOr(r.space, QT_TRANSLATE_NOOP("QObject", "any space"),
                                        QT_TRANSLATE_NOOP("QObject", "Space %1"));
            if (r.state < presetStates.size())
                return fillArgs(tr("%1 in %2 is %3"), preset, space, tr(presetStates[r.state]));
            return fillArgs(tr("%1 in %2 is %3"), preset, space);
        }
        case 0x4001:
            return fillArgs(tr("%1 level is %2"),
                            anyOr(r.object, QT_TRANSLATE_NOOP("QObject", "Any group"), QT_TRANSLATE_NOOP("QObject", "Group %1")),
                            number(r.value));
        case 0x4002:
            return fillArgs(tr("%1 level is %2"),
                            anyOr(r.object, QT_TRANSLATE_NOOP("QObject", "Any channel"),
                                  QT_TRANSLATE_NOOP("QObject", "Channel %1")),
                            number(r.value));
        case 0x4003:
            // Zero is closed and every other value counts as opened, so no range test is needed.
            // Overrides treat value the same way for disabled and enabled.
            return fillArgs(tr("%1 is %2"),
                            anyOr(r.object, QT_TRANSLATE_NOOP("QObject", "Any wall"), QT_TRANSLATE_NOOP("QObject", "Wall %1")),
                            r.value == 0 ? tr("closed") : tr("opened"));
        case 0x4004: {
            const QString macro =
                anyOr(r.object, QT_TRANSLATE_NOOP("QObject", "Any macro"), QT_TRANSLATE_NOOP("QObject", "Macro %1"));
            if (r.value < macroStates.size())
                return fillArgs(tr("%1 is %2"), macro, tr(macroStates[r.value]));
            return fillArgs(tr("%1 is %2"), macro);
        }
        case 0x4005:
            return fillArgs(tr("%1 is %2"),
                            anyOr(r.object, QT_TRANSLATE_NOOP("QObject", "Any override"),
                                  QT_TRANSLATE_NOOP("QObject", "Override %1")),
                            r.value == 0 ? tr("disabled") : tr("enabled"));
        default: return QString();
        }
    });
}

// Chooses in the same order as timelineEvent: a specific scene first, then any scene, then any
// scene in a group. The caller supplies the three wordings, so started and released share this
// code.
QString sceneEvent(const Context& c, const char* one, const char* any, const char* anyInGroup)
{
    return with<SceneEvent>(c, [&](const SceneEvent& r) {
        if (r.sceneId != 0xFFFFFFFFu)
            return fillArgs(tr(one), nameOr(staticSceneName(r.sceneId)));
        if (r.playbackGroupId == 0xFFFFFFFFu)
            return tr(any);
        return fillArgs(tr(anyInGroup), groupText(r.playbackGroupId));
    });
}

QString sourceText(std::int32_t scheme, std::uint8_t a, std::uint8_t b)
{
    // Both bytes must be 255 for the short form. If just one is, the scheme is still named and
    // that part alone reads "any".
    if (a == 255 && b == 255)
        return tr("Any source").toLower();
    const auto part = [](std::uint8_t value) { return value == 255 ? tr("any") : number(value); };
    QString text = Dali::Part103::eventSchemeText(std::uint32_t(scheme)) + QLatin1Char(' ') + part(a);
    // Only scheme 2 shows the second byte. With a = 3 and b = 255 it ends in "3/any"; under
    // another scheme the same bytes end in "3".
    if (scheme == 2)
        text += QLatin1Char('/') + part(b);
    return text.toLower();
}

// The common frame of the three kinds 39 to 41. R must have the interface and source fields read
// below, and the event function supplies just the middle part of the sentence.
template <class R>
QString dali2(const Context& c, QString (*event)(const R&))
{
    return with<R>(c, [&](const R& r) {
        return fillArgs(tr("%1 receives %2 from %3"), daliInterfaceText(r.daliInterface), event(r),
                        sourceText(r.sourceKind, r.sourceA, r.sourceB));
    });
}

QString buttonEvent2(const Dali2ButtonEvent& r)
{
    // Read as signed 16 bits, an all-ones field (65535) is -1 and means any event. It has to be
    // caught before the lookup, which is for real event codes.
    if (std::int16_t(r.buttonEvent) == -1)
        return tr("any button event");
    return Dali::Part103::pushButtonEventText(r.buttonEvent).toLower();
}

QString occupancyEvent2(const Dali2OccupancyEvent& r)
{
    QString text = std::int16_t(r.occupancyEvent) == -1 ? tr("any occupancy event")
                                                        : Dali::Part103::occupancyEventText(r.occupancyEvent).toLower();
    // The detail is independent of the event: -1 means none was chosen and adds nothing. Any other
    // value is added in brackets, even after "any occupancy event".
    if (std::int16_t(r.occupancyDetail) != -1)
        text = fillArgs(QStringLiteral("%1 (%2)"), text, Dali::Part103::movementEventText(r.occupancyDetail).toLower());
    return text;
}

QString illuminanceEvent2(const Dali2IlluminanceEvent& r)
{
    const std::uint16_t low = std::uint16_t(r.low);
    const std::uint16_t high = std::uint16_t(r.high);
    // Exactly 0 to 1024 counts as the full range and reads as any event. A range of 0 to 500 reads
    // "illuminance value between 0 and 500".
    if (low == 0 && high == 1024)
        return tr("any illuminance event");
    return fillArgs(tr("illuminance value between %1 and %2"), number(low), number(high));
}

// Declared ahead because the table below takes its address before the definition appears.
QString ioModule(const Context&);

// The position in the table is the trigger kind, from 0 to 42, so entries can't be reordered or
// inserted in the middle without changing what existing kinds say. The size must match the
// entries: with too few, the rest would be null pointers that triggerDescription would call. The
// lambdas capture nothing, which lets them convert to Describer.
const std::array<Describer, 43> describers = {
    [](const Context& c) { return controllerEvent(c, QT_TRANSLATE_NOOP("QObject", "At startup"), QT_TRANSLATE_NOOP("QObject", "At startup on %1")); },
    [](const Context& c) { return controllerEvent(c, QT_TRANSLATE_NOOP("QObject", "When triggered"), QT_TRANSLATE_NOOP("QObject", "When triggered on %1")); },
    [](const Context& c) {
        return timelineEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 started"), QT_TRANSLATE_NOOP("QObject", "Any timeline started"),
                             QT_TRANSLATE_NOOP("QObject", "Any timeline in %1 started"), true);
    },
    [](const Context& c) {
        // The false suppresses the loop suffix for ended timelines, even when the record has
        // ignoreLoops set.
        return timelineEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 ended"), QT_TRANSLATE_NOOP("QObject", "Any timeline ended"),
                             QT_TRANSLATE_NOOP("QObject", "Any timeline in %1 ended"), false);
    },
    flagEvent,
    [](const Context& c) {
        return timelineEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 released"), QT_TRANSLATE_NOOP("QObject", "Any timeline released"),
                             QT_TRANSLATE_NOOP("QObject", "Any timeline in %1 released"), true);
    },
    [](const Context& c) { return with<RealTimeEvent>(c, [](const RealTimeEvent& r) { return realTimeText(r.dateTimeMask); }); },
    astronomical,
    [](const Context& c) {
        return with<LunarEvent>(c, [](const LunarEvent& r) { return fillArgs(tr("At %1"), lunarEventName(r.phase).toLower()); });
    },
    digitalInput,
    analogInput,
    serialInput,
    ethernetInput,
    dmxInput,
    midiInput,
    audioInput,
    daliInput,
    daliBusPower,
    daliBallastErrors,
    [](const Context& c) { return remoteDeviceEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 comes online")); },
    [](const Context& c) { return remoteDeviceEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 goes offline")); },
    zwfButton,
    wjxButton,
    [](const Context& c) { return wjxControl(c, QT_TRANSLATE_NOOP("QObject", "Slider %1 is moved on %2")); },
    [](const Context& c) { return wjxControl(c, QT_TRANSLATE_NOOP("QObject", "Colour Picker %1 is changed on %2")); },
    wjxPage,
    wjxKeypad,
    temperature,
    wjxInactivity,
    [](const Context&) { return todoDescription(); },
    tollevarIndicator,
    [](const Context& c) {
        return sceneEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 started"), QT_TRANSLATE_NOOP("QObject", "Any scene started"),
                          QT_TRANSLATE_NOOP("QObject", "Any scene in %1 started"));
    },
    [](const Context& c) {
        return sceneEvent(c, QT_TRANSLATE_NOOP("QObject", "%1 released"), QT_TRANSLATE_NOOP("QObject", "Any scene released"),
                          QT_TRANSLATE_NOOP("QObject", "Any scene in %1 released"));
    },
    ioModule,
    [](const Context& c) {
        return with<LiveVideoEvent>(c, [&](const LiveVideoEvent& r) {
            return fillArgs(tr("Live video %1 on %2"), signalStateText(r.videoInput, true, false), c.ctl(false));
        });
    },
    [](const Context& c) {
        return with<DmxInputStateEvent>(c, [&](const DmxInputStateEvent& r) {
            return fillArgs(r.detected ? tr("DMX input detected on %1") : tr("DMX input lost on %1"), c.ctl(false));
        });
    },
    [](const Context& c) {
        return with<RemoteSiteConnectionEvent>(c, [&](const RemoteSiteConnectionEvent& r) {
            return fillArgs(r.connected ? tr("Remote Site connected on %1") : tr("Remote Site disconnected on %1"),
                            c.ctl(false));
        });
    },
    [](const Context& c) {
        return with<ControllerEvent>(c, [](const ControllerEvent& r) {
            // The controller named here comes from the record, as the one whose connection
            // changed, and not from the trigger's source controller.
            return fillArgs(tr("%1 comes online"), Trigger::controllerText(r.controller));
        });
    },
    [](const Context& c) {
        return with<ControllerEvent>(c, [](const ControllerEvent& r) {
            return fillArgs(tr("%1 goes offline"), Trigger::controllerText(r.controller));
        });
    },
    [](const Context& c) { return dali2<Dali2ButtonEvent>(c, buttonEvent2); },
    [](const Context& c) { return dali2<Dali2OccupancyEvent>(c, occupancyEvent2); },
    [](const Context& c) { return dali2<Dali2IlluminanceEvent>(c, illuminanceEvent2); },
    [](const Context&) { return tr("RDM Poll finished"); },
};

QString ioModule(const Context& c)
{
    // Reads no record through with, unlike most describers: the IO module text is found by the
    // trigger's array id and its own id, which is why Context carries the id.
    return ioModuleDescription(Trigger::_getArrayId(), c.id);
}

} // namespace

QString triggerDescription(std::uint32_t triggerId, std::uint8_t brand)
{
    // Must come before the lookup, which needs an open database.
    if (!Archive::isDatabaseOpen(0))
        return unknownMark();
    const auto trigger = Archive::findObject<Trigger>(triggerId);
    if (!trigger)
        return unknownMark();
    const TriggerData& data = trigger->getData();
    const std::int32_t kind = data.getType();
    // The negative test has to come before the conversion to an unsigned size. The upper test then
    // stops kind 43 and above from reading past the table.
    if (kind < 0 || std::size_t(kind) >= describers.size())
        return todoDescription();
    // The Context is a temporary that lasts until the describer returns, and trigger is still in
    // scope, so the data reference inside it stays valid throughout.
    return describers[std::size_t(kind)](Context{data, triggerId, brand});
}

} // namespace TextUtils
