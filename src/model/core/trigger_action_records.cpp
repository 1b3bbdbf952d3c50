/*
 * Reads and writes the stored fields of the action records. Fields are found by their position in
 * the stream, so a load must consume just what the archive's version wrote, and fill in a value
 * for what it lacked. Saving has no version cases: it writes the newest layout, in the order that
 * the newest path of the matching load expects. References by number or object that old archives
 * used go to the legacy record under the id of the object being loaded. A new field therefore
 * needs a version constant, a test in load and a line in save at the same place.
 */
#include "model/core/trigger_action_records.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/core/trigger_stream.h"
#include "model/core/trigger_versions.h"

using TriggerIo::readAs;
using TriggerIo::writeAs;
using namespace TriggerVersions;

namespace TriggerActions {

namespace {

// Archive versions of the changes to the stored action records.
constexpr quint16 LastPageAsPatternVersion = 4;
// A constant without First or Last in its name is the first version that has the new form. First
// and Last mark inclusive ends of a range, so a field bounded by a Last constant changes form one
// version later.
constexpr quint16 ReleaseFlagsVersion = 9;
constexpr quint16 IntensityComponentVersion = 9;
constexpr quint16 ReleaseGroupVersion = 11;
constexpr quint16 PathVersion = 16;
constexpr quint16 HostNameVersion = 20;
constexpr quint16 TriggerChangeVersion = 52;
constexpr quint16 PageNumberVersion = 59;
constexpr quint16 FirstPageReferenceGap = 62;
constexpr quint16 LastPageReferenceGap = 63;
constexpr quint16 FirstDroppedContentWords = 65;
constexpr quint16 LastDroppedContentWords = 99;
constexpr quint16 CountVersion = 71;
constexpr quint16 CompositionVersion = 85;
constexpr quint16 TemperatureComponentVersion = 100;
constexpr quint16 LastBothKindsReleaseFlags = 130;
constexpr quint16 PageModeVersion = 150;
constexpr quint16 OutputVariablesVersion = 157;
constexpr quint16 RgbCompositionVersion = 188;
constexpr quint16 LastOnlyTwoDaliVariables = 251;
constexpr quint16 ArgumentMaskVersion = 253;
constexpr quint16 OutputStateVersion = 256;
constexpr quint16 DaliFadeVariableVersion = 258;
constexpr quint16 ReleaseOptionsVersion = 461;
constexpr quint16 QuickScriptVersion = 526;
constexpr quint16 LastEnqueueNumberVersion = 532;
constexpr quint16 PositionKindVersion = 585;
constexpr quint16 XyVariablesVersion = 659;
constexpr quint16 PassValuesVersion = 693;
constexpr quint16 WideBusVersion = 703;
constexpr quint16 LastLatin1LogMessage = 753;
constexpr quint16 LastLatin1SiteAlert = 754;

// Marks an absent id or reference; the load code tests for it before it records an old reference.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// The content target given to actions converted from type 48, whose stored form has no target
// field.
constexpr std::uint8_t ConvertedAdjustment = 253;
// The device type of audio inputs, which the audio-input action never stores.
constexpr std::uint8_t AudioInputDevice = 105;
// Used for DALI commands from versions before 253, which stored no mask.
constexpr std::uint8_t DefaultArgumentMask = 8;
constexpr std::uint32_t DefaultReleaseFade = 200;

// The result may be null, and the callers test it; without a legacy record the old reference is
// read but not kept.
std::shared_ptr<LegacyCoreData> legacyRecord(const Archive::InStream& in)
{
    return LegacyCoreData::fromStream(in);
}

Archive::ObjectId loadingObjectId(const Archive::InStream& in)
{
    return LegacyCoreData::loadingObjectId(in);
}

// Before compositions were numbered the action named its composition by an
// object reference; the load record keeps the reference for the project's
// conversion and the action holds composition 0 until then.
void readComposition(Archive::InStream& in, std::uint16_t& composition)
{
    // Version 85 and later hold the number itself, and 84 and earlier the 32-bit reference.
    if (in.version >= CompositionVersion) {
        in >> composition;
        return;
    }
    quint32 reference = 0;
    in >> reference;
    // An absent reference is not recorded, so such an action simply stays at composition 0.
    if (reference != NoId) {
        if (auto legacy = legacyRecord(in))
            legacy->addCompositionReference(loadingObjectId(in), reference);
    }
    composition = 0;
}

// The order of these four fields is the stored order and must match writeRelease.
void readRelease(Archive::InStream& in, ReleaseOptions& release)
{
    in >> release.releaseFade >> release.releaseFlags >> release.releaseGroup >> release.releaseFirst;
}

void writeRelease(Archive::OutStream& out, const ReleaseOptions& release)
{
    out << release.releaseFade << release.releaseFlags << release.releaseGroup << release.releaseFirst;
}

// The start actions of archives before release options: the default options
// for the started kind.
ReleaseOptions defaultRelease(std::uint8_t kind)
{
    // Gives a fade of 200, the SameGroup flag together with the caller's kind, no group, and
    // releaseFirst off.
    return {DefaultReleaseFade, static_cast<std::uint8_t>(ReleaseOptions::SameGroup | kind), NoId, false};
}

void readDevice(Archive::InStream& in, DeviceField& device)
{
    Archive::readRecord(in, device.remoteDevice);
}

void writeDevice(Archive::OutStream& out, const DeviceField& device)
{
    Archive::writeRecord(out, device.remoteDevice);
}

// The panel and its variable of the touch-panel actions; older archives
// stored neither.
template <class R>
void readPanel(Archive::InStream& in, R& record)
{
    // Both fields arrived in the same version, so one test covers them. The record type must have
    // a remoteDevice and a deviceVar.
    if (in.version >= TouchPanelDeviceVersion) {
        readDevice(in, record);
        in >> record.deviceVar;
    } else {
        // Set explicitly, so that the result does not depend on what the record held before.
        record.remoteDevice = RDKey();
        record.deviceVar = NoTriggerVariable;
    }
}

// Has no version test, because a save writes the newest form, which has both fields.
template <class R>
void writePanel(Archive::OutStream& out, const R& record)
{
    writeDevice(out, record);
    out << record.deviceVar;
}

void readPattern(Archive::InStream& in, PatternField& field)
{
    Archive::readRecord(in, field.pattern);
}

void writePattern(Archive::OutStream& out, const PatternField& field)
{
    Archive::writeRecord(out, field.pattern);
}

// The command has had four stored forms. The bounds are tested from oldest to newest, so each test
// may rely on the earlier ones having failed; the order of the tests must stay.
Dali::Command readDaliCommand(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v <= LastPacked32Command) {
        quint32 word = 0;
        in >> word;
        return Dali::Command::fromPacked32(word);
    }
    if (v <= LastPacked64Command) {
        quint64 word = 0;
        in >> word;
        return Dali::Command::fromPacked64(word);
    }
    if (v <= LastPackedPairCommand) {
        quint32 header = 0;
        // This form splits the command into a 32-bit header and 64 bits of parameters, which are
        // read in that order.
        quint64 parameters = 0;
        in >> header >> parameters;
        return Dali::Command::fromPackedPair(header, parameters);
    }
    Dali::Command command;
    // The tag encloses the command alone. The variables after it are read by
    // DaliCommandAction::load, outside the tag.
    in.beginTag(TriggerIo::DaliCommandTag);
    command.read(in);
    in.endTag(TriggerIo::DaliCommandTag);
    return command;
}

} // namespace

void StartTimelineAction::load(Archive::InStream& in)
{
    in >> timelineId >> timelineVar;
    // Version 460 ends after the variable and gets a fade of 200 with the SameGroup and Timelines
    // flags; version 461 has four more fields to read.
    if (in.version >= ReleaseOptionsVersion)
        readRelease(in, release);
    else
        release = defaultRelease(ReleaseOptions::Timelines);
}

void StartTimelineAction::save(Archive::OutStream& out) const
{
    out << timelineId << timelineVar;
    writeRelease(out, release);
}

// Serves both releasing and toggling a timeline, so a change to this layout affects types 1 and 2.
void TimelineFadeAction::load(Archive::InStream& in)
{
    in >> timelineId >> timelineVar >> fadeTime;
}

void TimelineFadeAction::save(Archive::OutStream& out) const
{
    out << timelineId << timelineVar << fadeTime;
}

// The fields grew one at a time: version 8 has the fade alone, version 10 has fade and flags, and
// version 11 adds the group.
void ReleaseAllAction::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> release.releaseFade;
    if (v >= ReleaseFlagsVersion)
        in >> release.releaseFlags;
    else
        release.releaseFlags = ReleaseOptions::Timelines;
    // Up to version 130 a group flag did not say which kinds it covered, so both kinds are added.
    // This has to follow the reading of the flags, and newer flags are taken as stored.
    if (v <= LastBothKindsReleaseFlags
        && (release.releaseFlags & (ReleaseOptions::OnlyGroup | ReleaseOptions::AllButGroup)))
        release.releaseFlags |= ReleaseOptions::Timelines | ReleaseOptions::Scenes;
    if (v >= ReleaseGroupVersion)
        in >> release.releaseGroup;
    else
        release.releaseGroup = NoId;
}

void ReleaseAllAction::save(Archive::OutStream& out) const
{
    // The fourth release option, releaseFirst, is not stored for this action, which is why
    // writeRelease is not used.
    out << release.releaseFade << release.releaseFlags << release.releaseGroup;
}

// Shared by pausing and resuming a timeline, which store the same two fields.
void TimelineAction::load(Archive::InStream& in)
{
    in >> timelineId >> timelineVar;
}

void TimelineAction::save(Archive::OutStream& out) const
{
    out << timelineId << timelineVar;
}

void TimelineRateAction::load(Archive::InStream& in)
{
    in >> timelineId >> timelineVar >> rate >> rateVar;
}

void TimelineRateAction::save(Archive::OutStream& out) const
{
    out << timelineId << timelineVar << rate << rateVar;
}

// Has two layouts: before version 585 a relative value followed by its variable, and from then on
// a kind, a variable and a value.
void TimelinePositionAction::load(Archive::InStream& in)
{
    in >> timelineId >> timelineVar;
    if (in.version < PositionKindVersion) {
        position.positionKind = TimelinePosition::Relative;
        in >> position.positionValue >> position.positionVar;
        return;
    }
    quint8 kind = 0;
    quint16 var = 0;
    quint32 stored = 0;
    in >> kind >> var >> stored;
    // A variable takes precedence over the stored value. With kind Time, no variable and 5000
    // stored, the result is fromTime(5000); with a variable set, the 5000 is read and ignored.
    const bool fromVariable = var != NoTriggerVariable;
    switch (kind) {
    case TimelinePosition::Time:
        position = fromVariable ? TimelinePosition::fromTimeVariable(var) : TimelinePosition::fromTime(stored);
        break;
    case TimelinePosition::Relative:
        position = fromVariable ? TimelinePosition::fromRelativeVariable(var) : TimelinePosition::fromRelative(stored);
        break;
    case TimelinePosition::Flag:
        position = fromVariable ? TimelinePosition::fromFlagVariable(var) : TimelinePosition::fromFlag(stored);
        break;
    // An unknown kind leaves the position as it was. Its three fields have been read already, so
    // the stream is still in place.
    default:
        break;
    }
}

void TimelinePositionAction::save(Archive::OutStream& out) const
{
    out << timelineId << timelineVar << position.positionKind << position.positionVar;
    // The value is always written, so a record of any kind reads back with
    // the fields after it in place.
    std::uint32_t stored = position.positionValue;
    // With a variable the stored number has no meaning, so a fixed placeholder is written for the
    // Time and Relative kinds. A Flag position writes its positionValue either way.
    if (position.positionVar != NoTriggerVariable) {
        if (position.positionKind == TimelinePosition::Time)
            stored = TimelinePosition::TimePlaceholder;
        else if (position.positionKind == TimelinePosition::Relative)
            stored = TimelinePosition::RelativePlaceholder;
    }
    out << stored;
}

void EnqueueTriggerAction::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // Up to version 532 the trigger was named by a 16-bit number. The number goes to the legacy
    // record under this action's id, and the action itself holds NoId.
    if (v <= LastEnqueueNumberVersion) {
        quint16 number = 0;
        in >> number;
        if (auto legacy = legacyRecord(in))
            legacy->addEnqueuedTriggerNumber(loadingObjectId(in), number);
        enqueuedTriggerId = NoId;
    } else {
        in >> enqueuedTriggerId;
    }
    in >> triggerVar >> testConditions;
    // The three switches came together in version 693; older actions passed none of these values
    // on, so they load as false.
    if (v >= PassValuesVersion) {
        in >> passNumber >> passTriggerName >> passText;
    } else {
        passNumber = false;
        passTriggerName = false;
        passText = false;
    }
}

void EnqueueTriggerAction::save(Archive::OutStream& out) const
{
    out << enqueuedTriggerId << triggerVar << testConditions << passNumber << passTriggerName << passText;
}

void RunScriptAction::load(Archive::InStream& in)
{
    in >> scriptId;
    // Before version 526 there was a script id alone; clearing the text keeps an earlier value
    // from surviving the load.
    if (in.version >= QuickScriptVersion)
        in >> text;
    else
        text.clear();
}

void RunScriptAction::save(Archive::OutStream& out) const
{
    out << scriptId << text;
}

void IntensityAction::load(Archive::InStream& in)
{
    in >> targetKind >> targetId >> targetVar >> level >> levelVar;
    // readAs fixes the width in the stream independently of the member's type, so the member can
    // change its type without changing the archive. writeAs in save must name the same width.
    readAs<qint32>(in, fadeTime);
    in >> fadeVar >> delay >> delayVar;
}

void IntensityAction::save(Archive::OutStream& out) const
{
    out << targetKind << targetId << targetVar << level << levelVar;
    writeAs<qint32>(out, fadeTime);
    out << fadeVar << delay << delayVar;
}

// The optional parts sit between fields that are read in any version, so each test must stay at
// its place. Version 50, for example, has the path and the intensity but neither composition nor
// temperature, which become 0 without a variable.
void FixtureRgbAction::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= RgbCompositionVersion) {
        in >> composition >> compositionVar;
    } else {
        composition = 0;
        compositionVar = NoTriggerVariable;
    }
    in >> targetKind >> targetId >> targetVar;
    readAs<qint32>(in, fadeTime);
    in >> fadeVar;
    if (v >= PathVersion)
        in >> path;
    else
        path = 0;
    in >> red >> green >> blue >> redVar >> greenVar >> blueVar;
    if (v >= IntensityComponentVersion) {
        in >> intensity >> intensityVar;
    } else {
        intensity = 0;
        intensityVar = NoTriggerVariable;
    }
    if (v >= TemperatureComponentVersion) {
        in >> temperature >> temperatureVar;
    } else {
        temperature = 0;
        temperatureVar = NoTriggerVariable;
    }
    in >> componentMask;
}

// Writes the optional parts too, in the order in which load reads them.
void FixtureRgbAction::save(Archive::OutStream& out) const
{
    out << composition << compositionVar << targetKind << targetId << targetVar;
    writeAs<qint32>(out, fadeTime);
    out << fadeVar << path << red << green << blue << redVar << greenVar << blueVar << intensity << intensityVar
        << temperature << temperatureVar << componentMask;
}

void TextSlotAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> slotVar >> textVar >> text;
}

void TextSlotAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << slotVar << textVar << text;
}

void TimecodeAction::load(Archive::InStream& in)
{
    // The bus and the format take one byte each in the stream.
    readAs<quint8>(in, bus);
    readAs<quint8>(in, format);
    in >> time;
}

void TimecodeAction::save(Archive::OutStream& out) const
{
    writeAs<quint8>(out, bus);
    writeAs<quint8>(out, format);
    out << time;
}

void SerialOutputAction::load(Archive::InStream& in)
{
    // The device comes first here, whereas the Ethernet action starts with its notation; the two
    // layouts cannot be exchanged.
    readDevice(in, *this);
    readAs<quint8>(in, notation);
    readPattern(in, *this);
}

void SerialOutputAction::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    writeAs<quint8>(out, notation);
    writePattern(out, *this);
}

void EthernetOutputAction::load(Archive::InStream& in)
{
    readAs<quint8>(in, notation);
    readPattern(in, *this);
    in >> address;
    // The text was inserted between the address and the port in version 20, so it must be read
    // before the port.
    if (in.version >= HostNameVersion)
        in >> text;
    else
        text.clear();
    in >> port >> addressVar >> portVar;
    readAs<quint8>(in, protocol);
    in >> persistBus;
}

void EthernetOutputAction::save(Archive::OutStream& out) const
{
    writeAs<quint8>(out, notation);
    writePattern(out, *this);
    out << address << text << port << addressVar << portVar;
    writeAs<quint8>(out, protocol);
    out << persistBus;
}

void MidiOutputAction::load(Archive::InStream& in)
{
    readDevice(in, *this);
    // The list of messages has a stored form of its own, kept by MidiMessages for both directions.
    MidiMessages::read(in, midiMessages);
}

void MidiOutputAction::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    MidiMessages::write(out, midiMessages);
}

void DigitalOutputAction::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    readDevice(in, *this);
    readAs<quint8>(in, output);
    if (v >= OutputStateVersion) {
        in >> state;
    } else {
        // Before version 256 the state was a bool; true becomes 1 and false becomes 0.
        bool on = false;
        in >> on;
        state = on ? 1 : 0;
    }
    if (v >= OutputVariablesVersion) {
        in >> deviceVar >> outputVar >> stateVar;
    } else {
        // Before version 157 there were no variables, and device number 0 is loaded as 1. Version
        // 200 lies between the two changes: its state is a bool, but its three variables are read
        // and a device number of 0 is kept.
        deviceVar = NoTriggerVariable;
        outputVar = NoTriggerVariable;
        stateVar = NoTriggerVariable;
        if (remoteDevice.number == 0)
            remoteDevice.number = 1;
    }
}

void DigitalOutputAction::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    writeAs<quint8>(out, output);
    out << state << deviceVar << outputVar << stateVar;
}

// The tests are in stream order, not in order of version: xVar and yVar came last, in 659, but
// stand before the mask of 253. Version 300 therefore reads the five colour variables, the mask
// and the fade variable, and gets no x and y variables.
void DaliCommandAction::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    daliCommand = readDaliCommand(in);
    in >> addressVar >> valueVar;
    // Version 251 and earlier had just the address and value variables, so the five colour
    // variables are marked as unused.
    if (v > LastOnlyTwoDaliVariables)
        in >> redVar >> greenVar >> blueVar >> whiteVar >> amberVar;
    else
        redVar = greenVar = blueVar = whiteVar = amberVar = NoTriggerVariable;
    if (v >= XyVariablesVersion)
        in >> xVar >> yVar;
    else
        xVar = yVar = NoTriggerVariable;
    if (v >= ArgumentMaskVersion)
        in >> argumentMask;
    else
        argumentMask = DefaultArgumentMask;
    if (v >= DaliFadeVariableVersion)
        in >> fadeVar;
    else
        fadeVar = NoTriggerVariable;
}

void DaliCommandAction::save(Archive::OutStream& out) const
{
    // The tag must be the one that readDaliCommand opens, and the fields after it stay outside.
    out.beginTag(TriggerIo::DaliCommandTag, true);
    daliCommand.write(out);
    out.endTag(TriggerIo::DaliCommandTag);
    out << addressVar << valueVar << redVar << greenVar << blueVar << whiteVar << amberVar << xVar << yVar
        << argumentMask << fadeVar;
}

void AudioInputAction::load(Archive::InStream& in)
{
    in >> remoteDevice.number >> enable;
    // The stream holds the number alone, so the type is filled in here to complete the device key.
    remoteDevice.type = AudioInputDevice;
}

void AudioInputAction::save(Archive::OutStream& out) const
{
    out << remoteDevice.number << enable;
}

void ZwfButtonLedAction::load(Archive::InStream& in)
{
    // The device and its variable are read without a version test, unlike in the actions that use
    // readPanel.
    readDevice(in, *this);
    in >> deviceVar >> button >> buttonVar >> level >> levelVar;
    readAs<quint8>(in, effect);
    in >> levelFade >> othersToDefaults;
}

void ZwfButtonLedAction::save(Archive::OutStream& out) const
{
    writeDevice(out, *this);
    out << deviceVar << button << buttonVar << level << levelVar;
    writeAs<quint8>(out, effect);
    out << levelFade << othersToDefaults;
}

void WjxControlValueAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> valueIndex >> valueIndexVar >> value >> valueVar;
    // This flag stands before the panel fields, so it has to be read or defaulted before readPanel
    // runs.
    if (in.version >= TriggerChangeVersion)
        in >> triggerChange;
    else
        triggerChange = false;
    readPanel(in, *this);
}

void WjxControlValueAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << valueIndex << valueIndexVar << value << valueVar << triggerChange;
    writePanel(out, *this);
}

void WjxControlStateAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> text >> stateVar;
    // The panel comes after the action's own fields; save keeps the same order.
    readPanel(in, *this);
}

void WjxControlStateAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << text << stateVar;
    writePanel(out, *this);
}

void WjxCaptionAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> text >> captionVar;
    // Same arrangement as for the control state, with the caption's variable in place of the
    // state's.
    readPanel(in, *this);
}

void WjxCaptionAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << text << captionVar;
    writePanel(out, *this);
}

// The page has had three stored forms. Versions up to 4 hold a string, 5 to 58 as well as 62 and
// 63 hold an object reference, and 59 to 61 as well as 64 and later hold the page number.
void WjxPageAction::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v <= LastPageAsPatternVersion) {
        // The string is read just to get past it; the page becomes 0.
        SerialString dropped;
        Archive::readRecord(in, dropped);
        page = 0;
    } else if (v >= PageNumberVersion && v != FirstPageReferenceGap && v != LastPageReferenceGap) {
        in >> page;
    } else {
        quint32 reference = 0;
        in >> reference;
        // A real reference is kept in the legacy record under this action's id, while the page
        // itself is 0.
        if (reference != NoId) {
            if (auto legacy = legacyRecord(in))
                legacy->addTouchPanelPageReference(loadingObjectId(in), reference);
        }
        page = 0;
    }
    in >> pageVar;
    if (v >= PageModeVersion)
        readAs<quint8>(in, pageMode);
    else
        pageMode = 2;
    // The panel fields follow in all three forms, after the page variable and the mode.
    readPanel(in, *this);
}

void WjxPageAction::save(Archive::OutStream& out) const
{
    out << page << pageVar;
    writeAs<quint8>(out, pageMode);
    writePanel(out, *this);
}

void EnableWjxAction::load(Archive::InStream& in)
{
    in >> enable;
    // The flag comes first and the panel last, as in LockWjxAction.
    readPanel(in, *this);
}

void EnableWjxAction::save(Archive::OutStream& out) const
{
    out << enable;
    writePanel(out, *this);
}

void ScreenBrightnessAction::load(Archive::InStream& in)
{
    in >> brightness >> brightnessVar;
    // readPanel is not used because the fade fields came in the same version as the panel fields
    // and share this test. The device and variable have the order that writePanel gives them in
    // save.
    if (in.version >= TouchPanelDeviceVersion) {
        readDevice(in, *this);
        in >> deviceVar;
        readAs<quint16>(in, fadeTime);
        in >> fadeVar;
    } else {
        remoteDevice = RDKey();
        deviceVar = NoTriggerVariable;
        fadeTime = 0;
        fadeVar = NoTriggerVariable;
    }
}

void ScreenBrightnessAction::save(Archive::OutStream& out) const
{
    out << brightness << brightnessVar;
    writePanel(out, *this);
    // The fade time takes 16 bits here, unlike the 32 bits of the intensity actions.
    writeAs<quint16>(out, fadeTime);
    out << fadeVar;
}

void LockWjxAction::load(Archive::InStream& in)
{
    in >> lock;
    readPanel(in, *this);
}

void LockWjxAction::save(Archive::OutStream& out) const
{
    out << lock;
    writePanel(out, *this);
}

void EdmxPassThruAction::load(Archive::InStream& in)
{
    in >> enable;
    // Version 702 and earlier stored the bus in one byte and had no variable; reading the wider
    // form there would take bytes of whatever follows.
    if (in.version >= WideBusVersion) {
        in >> bus >> busVar;
    } else {
        readAs<quint8>(in, bus);
        busVar = NoTriggerVariable;
    }
}

void EdmxPassThruAction::save(Archive::OutStream& out) const
{
    out << enable << bus << busVar;
}

void TollevarAction::load(Archive::InStream& in)
{
    in >> command >> object >> objectVar >> space >> spaceVar;
    // The value takes one byte in the stream, whatever the member's type; save writes the same
    // byte.
    readAs<quint8>(in, value);
    in >> valueVar >> fadeTime >> fadeVar;
}

void TollevarAction::save(Archive::OutStream& out) const
{
    out << command << object << objectVar << space << spaceVar;
    writeAs<quint8>(out, value);
    out << valueVar << fadeTime << fadeVar;
}

void StartSceneAction::load(Archive::InStream& in)
{
    in >> sceneId >> sceneVar;
    if (in.version >= ReleaseOptionsVersion) {
        readRelease(in, release);
    } else {
        release = defaultRelease(ReleaseOptions::Scenes);
        // Unlike the old timeline start, the old scene start has a 32-bit word after the variable.
        // Its value is not used, but leaving it unread would shift everything behind it.
        qint32 dropped = 0;
        in >> dropped;
    }
}

void StartSceneAction::save(Archive::OutStream& out) const
{
    out << sceneId << sceneVar;
    writeRelease(out, release);
}

// Serves both releasing and toggling a scene, types 42 and 43.
void SceneFadeAction::load(Archive::InStream& in)
{
    in >> sceneId >> sceneVar >> fadeTime;
}

void SceneFadeAction::save(Archive::OutStream& out) const
{
    out << sceneId << sceneVar << fadeTime;
}

void ContentTransitionAction::load(Archive::InStream& in)
{
    readComposition(in, composition);
    in >> compositionVar >> contentTarget;
    // The fields from the property on are common to this form and to the old adjustment, so they
    // are read in one place.
    loadFromProperty(in);
}

// Reads the form of type 48: a one-byte composition and no content target. TriggerActionData::load
// calls this in place of load.
void ContentTransitionAction::loadAdjustment(Archive::InStream& in)
{
    readAs<quint8>(in, composition);
    in >> compositionVar;
    contentTarget = ConvertedAdjustment;
    loadFromProperty(in);
}

// The property decides whether a value follows and how wide it is: 1 has a value in the member's
// own width, 2 and 3 have a signed 16-bit one, and other properties have neither value nor
// variable.
void ContentTransitionAction::loadFromProperty(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> property;
    if (property == 1) {
        in >> propertyValue >> propertyVar;
    } else if (property == 2 || property == 3) {
        readAs<qint16>(in, propertyValue);
        in >> propertyVar;
    }
    // The dropped words and the count overlap in versions 71 to 99. Version 68 has the two words
    // and no count, version 80 has both, and version 100 has the count alone.
    if (v >= FirstDroppedContentWords && v <= LastDroppedContentWords) {
        quint16 dropped = 0;
        in >> dropped >> dropped;
    }
    if (v >= CountVersion)
        in >> count >> countVar;
    in >> duration >> durationVar >> delay >> delayVar >> extraFlag;
}

// A converted adjustment is written in this form as well, with its content target of 253, and
// loads through load from then on.
void ContentTransitionAction::save(Archive::OutStream& out) const
{
    out << composition << compositionVar << contentTarget << property;
    // Must follow the same cases as loadFromProperty, since a reader learns from the property
    // alone whether a value comes next.
    if (property == 1) {
        out << propertyValue << propertyVar;
    } else if (property == 2 || property == 3) {
        writeAs<qint16>(out, propertyValue);
        out << propertyVar;
    }
    out << count << countVar << duration << durationVar << delay << delayVar << extraFlag;
}

void ContentBlurAction::load(Archive::InStream& in)
{
    // The composition may be an old reference, so it goes through the same helper as in the
    // transition action.
    readComposition(in, composition);
    in >> compositionVar >> contentTarget >> blurRadius >> blurRadiusVar >> duration >> durationVar >> delay
        >> delayVar;
}

void ContentBlurAction::save(Archive::OutStream& out) const
{
    out << composition << compositionVar << contentTarget << blurRadius << blurRadiusVar << duration << durationVar
        << delay << delayVar;
}

void IoModuleAction::load(Archive::InStream& in)
{
    // An existing payload is reused; otherwise one is created to read into.
    if (!ioModuleData)
        ioModuleData.create();
    ioModuleData->load(in);
}

void IoModuleAction::save(Archive::OutStream& out) const
{
    // The payload must exist by now; this does not create one.
    ioModuleData->save(out);
}

void EnableOutputAction::load(Archive::InStream& in)
{
    in >> output >> enable;
}

void EnableOutputAction::save(Archive::OutStream& out) const
{
    out << output << enable;
}

void VolumeAction::load(Archive::InStream& in)
{
    in >> volume >> volumeVar;
}

void VolumeAction::save(Archive::OutStream& out) const
{
    out << volume << volumeVar;
}

void LogMessageAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> messageVar >> logLevel;
    // Converted after reading, and just for old archives: newer text is UTF-8 already and would be
    // encoded twice. In Latin-1 the byte E9 becomes C3 A9.
    if (in.version <= LastLatin1LogMessage)
        pattern.convertLatin1ToUtf8();
}

void LogMessageAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << messageVar << logLevel;
}

void RemoteSiteAlertAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> severity >> messageVar;
    // The limit is one version later than for log messages: in an archive of version 754 the alert
    // text is converted and the log text is not.
    if (in.version <= LastLatin1SiteAlert)
        pattern.convertLatin1ToUtf8();
}

void RemoteSiteAlertAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << severity << messageVar;
}

void RemoteSiteTaskAction::load(Archive::InStream& in)
{
    // The pattern is kept as stored here, with no Latin-1 conversion.
    readPattern(in, *this);
    in >> text;
}

void RemoteSiteTaskAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << text;
}

void WjxButtonPressedAction::load(Archive::InStream& in)
{
    readPattern(in, *this);
    in >> pressed;
    // The panel is last again, so the pressed flag must be read before it.
    readPanel(in, *this);
}

void WjxButtonPressedAction::save(Archive::OutStream& out) const
{
    writePattern(out, *this);
    out << pressed;
    writePanel(out, *this);
}

void Dali2FeedbackAction::load(Archive::InStream& in)
{
    in >> daliInterface >> addressKind;
    // The address is one byte in the stream; the fields around it use the width of their members.
    readAs<quint8>(in, address);
    in >> addressVar >> instanceKind >> instance >> instanceVar >> feedbackCommand;
}

void Dali2FeedbackAction::save(Archive::OutStream& out) const
{
    out << daliInterface << addressKind;
    writeAs<quint8>(out, address);
    out << addressVar << instanceKind << instance << instanceVar << feedbackCommand;
}

void EnableZwfAction::load(Archive::InStream& in)
{
    in >> enable;
    // The device and variable are read for any version, in the order that writePanel uses in save.
    readDevice(in, *this);
    in >> deviceVar;
}

void EnableZwfAction::save(Archive::OutStream& out) const
{
    out << enable;
    writePanel(out, *this);
}

} // namespace TriggerActions

// Gives the number just for a fixed time. With kind Time, no variable and 5000 held, it returns
// 5000; with a variable, or for another kind, it returns the placeholder.
std::uint32_t TimelinePosition::getTime() const
{
    return positionKind == Time && positionVar == NoTriggerVariable ? positionValue : TimePlaceholder;
}

// The counterpart for relative positions, with its own placeholder; save writes that same
// placeholder when a relative position comes from a variable.
std::uint32_t TimelinePosition::getRelative() const
{
    return positionKind == Relative && positionVar == NoTriggerVariable ? positionValue : RelativePlaceholder;
}
