#include "model/core/trigger_action.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/core/trigger_stream.h"

using TriggerIo::readAs;
using TriggerIo::writeAs;

namespace {

// Archive versions of the changes to the stored action.
constexpr quint16 LastPageAsPatternVersion = 4;
constexpr quint16 ReleaseFlagsVersion = 9;
constexpr quint16 IntensityComponentVersion = 9;
constexpr quint16 ReleaseGroupVersion = 11;
constexpr quint16 PathVersion = 16;
constexpr quint16 HostNameVersion = 20;
constexpr quint16 TriggerChangeVersion = 52;
constexpr quint16 PageNumberVersion = 59;
constexpr quint16 FirstPageReferenceGap = 62;
constexpr quint16 LastPageReferenceGap = 63;
constexpr quint16 LastAnySceneController = 60;
constexpr quint16 FirstDroppedContentWords = 65;
constexpr quint16 LastDroppedContentWords = 99;
constexpr quint16 CountVersion = 71;
constexpr quint16 CompositionVersion = 85;
constexpr quint16 TemperatureComponentVersion = 100;
constexpr quint16 LastBothKindsReleaseFlags = 130;
constexpr quint16 LastForcedIoModuleTarget = 141;
constexpr quint16 PageModeVersion = 150;
constexpr quint16 OutputVariablesVersion = 157;
constexpr quint16 RgbCompositionVersion = 188;
constexpr quint16 FirstIntensityExtraWords = 197;
constexpr quint16 LastIntensityExtraWords = 262;
constexpr quint16 LastPacked32Command = 119;
constexpr quint16 LastPacked64Command = 176;
constexpr quint16 LastOnlyTwoDaliVariables = 251;
constexpr quint16 ArgumentMaskVersion = 253;
constexpr quint16 LastPackedPairCommand = 254;
constexpr quint16 OutputStateVersion = 256;
constexpr quint16 DaliFadeVariableVersion = 258;
constexpr quint16 ReleaseOptionsVersion = 461;
constexpr quint16 QuickScriptVersion = 526;
constexpr quint16 LastEnqueueNumberVersion = 532;
constexpr quint16 PositionKindVersion = 585;
constexpr quint16 TouchPanelDeviceVersion = 618;
constexpr quint16 XyVariablesVersion = 659;
constexpr quint16 PassValuesVersion = 693;
constexpr quint16 WideBusVersion = 703;
constexpr quint16 LastLatin1LogMessage = 753;
constexpr quint16 LastLatin1SiteAlert = 754;

constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// Older archives' adjustment action, loaded as a content-target transition.
constexpr quint8 OldAdjustmentType = 48;
constexpr std::uint8_t ConvertedAdjustment = 253;
// The device type of audio inputs, which the audio-input action never stores.
constexpr std::uint8_t AudioInputDevice = 105;
constexpr std::uint8_t DefaultArgumentMask = 8;
constexpr std::uint32_t DefaultReleaseFade = 200;

bool isDaliType(TriggerActionType type)
{
    switch (type) {
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_MARK_DALI_BALLAST_FIXED:
        return true;
    default:
        return false;
    }
}

bool isIntensityType(TriggerActionType type)
{
    return type == ACTION_SET_INTENSITY || type == ACTION_INCREASE_INTENSITY || type == ACTION_DECREASE_INTENSITY;
}

bool hasDeviceVar(TriggerActionType type)
{
    switch (type) {
    case ACTION_DIGITAL_OUTPUT:
    case ACTION_SET_ZWF_BUTTON_LED:
    case ACTION_SET_WJX_CONTROL_VALUE:
    case ACTION_SET_WJX_CONTROL_STATE:
    case ACTION_SET_WJX_CAPTION:
    case ACTION_SET_WJX_PAGE:
    case ACTION_ENABLE_WJX:
    case ACTION_SET_SCREEN_BRIGHTNESS:
    case ACTION_LOCK_WJX:
    case ACTION_SET_WJX_BUTTON_PRESSED:
    case ACTION_ENABLE_ZWF:
        return true;
    default:
        return false;
    }
}

std::shared_ptr<LegacyCoreData> legacyRecord(const Archive::InStream& in)
{
    return LegacyCoreData::fromStream(in);
}

// Before compositions were numbered the action named its composition by an
// object reference; the load record keeps the reference for the project's
// conversion and the action holds composition 0 until then.
void readComposition(Archive::InStream& in, std::uint16_t& composition)
{
    if (in.version >= CompositionVersion) {
        in >> composition;
        return;
    }
    quint32 reference = 0;
    in >> reference;
    if (reference != NoId) {
        if (auto legacy = legacyRecord(in))
            legacy->addCompositionReference(LegacyCoreData::loadingObjectId(in), reference);
    }
    composition = 0;
}

void readRelease(Archive::InStream& in, ReleaseOptions& release)
{
    in >> release.releaseFade >> release.releaseFlags >> release.releaseGroup >> release.releaseFirst;
}

void writeRelease(Archive::OutStream& out, const ReleaseOptions& release)
{
    out << release.releaseFade << release.releaseFlags << release.releaseGroup << release.releaseFirst;
}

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
        quint64 parameters = 0;
        in >> header >> parameters;
        return Dali::Command::fromPackedPair(header, parameters);
    }
    Dali::Command command;
    in.beginTag(TriggerIo::DaliCommandTag);
    command.read(in);
    in.endTag(TriggerIo::DaliCommandTag);
    return command;
}

} // namespace

std::uint32_t TimelinePosition::getTime() const
{
    return positionKind == Time && positionVar == NoTriggerVariable ? positionValue : TimePlaceholder;
}

std::uint32_t TimelinePosition::getRelative() const
{
    return positionKind == Relative && positionVar == NoTriggerVariable ? positionValue : RelativePlaceholder;
}

void TriggerActionData::setType(TriggerActionType newType)
{
    if (newType == type)
        return;
    if (type == ACTION_IO_MODULE)
        ioModuleData.reset();
    type = newType;
    if (type == ACTION_IO_MODULE)
        ioModuleData.create();
}

const ReleaseOptions* TriggerActionData::releaseOptions() const
{
    return type == ACTION_START_TIMELINE || type == ACTION_START_SCENE || type == ACTION_RELEASE_ALL ? &release
                                                                                                      : nullptr;
}

ReleaseOptions* TriggerActionData::editReleaseOptions()
{
    return releaseOptions() ? &release : nullptr;
}

std::optional<std::uint16_t> TriggerActionData::getDeviceVar() const
{
    if (hasDeviceVar(type))
        return deviceVar;
    return std::nullopt;
}

std::uint16_t* TriggerActionData::editDeviceVar()
{
    return hasDeviceVar(type) ? &deviceVar : nullptr;
}

void TriggerActionData::loadContentTarget(Archive::InStream& in, bool fromProperty)
{
    const quint16 v = in.version;
    if (!fromProperty) {
        readComposition(in, composition);
        in >> compositionVar >> contentTarget;
    }
    in >> property;
    if (property == 1) {
        in >> propertyValue >> propertyVar;
    } else if (property == 2 || property == 3) {
        readAs<qint16>(in, propertyValue);
        in >> propertyVar;
    }
    if (v >= FirstDroppedContentWords && v <= LastDroppedContentWords) {
        quint16 dropped = 0;
        in >> dropped >> dropped;
    }
    if (v >= CountVersion)
        in >> count >> countVar;
    in >> duration >> durationVar >> delay >> delayVar >> extraFlag;
}

void TriggerActionData::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    quint8 storedType = 0;
    in >> storedType;
    const bool oldAdjustment = storedType == OldAdjustmentType;
    if (oldAdjustment)
        storedType = ACTION_TRANSITION_CONTENT_TARGET;
    if (storedType > ACTION_NUM_TYPES)
        TriggerIo::unknownType(in, TriggerAction::_getArrayId());
    setType(static_cast<TriggerActionType>(storedType));
    readAs<quint32>(in, targetController);

    if (isDaliType(type))
        targetController = ControllerSelector::InterfaceOwner;
    else if (v <= LastAnySceneController
             && (type == ACTION_START_SCENE || type == ACTION_RELEASE_SCENE || type == ACTION_TOGGLE_SCENE))
        targetController = ControllerSelector::Any;
    else if (type == ACTION_IO_MODULE && v <= LastForcedIoModuleTarget)
        targetController = ControllerSelector::NetworkPrimaryForced;
    if (isIntensityType(type) && v >= FirstIntensityExtraWords && v <= LastIntensityExtraWords) {
        targetController = ControllerSelector::Any;
        quint16 dropped = 0;
        in >> dropped >> dropped;
    }

    auto readDevice = [&] { Archive::readRecord(in, remoteDevice); };
    // The panel and its variable of the touch-panel actions.
    auto readPanel = [&] {
        if (v >= TouchPanelDeviceVersion) {
            readDevice();
            in >> deviceVar;
        } else {
            remoteDevice = RDKey();
            deviceVar = NoTriggerVariable;
        }
    };

    switch (type) {
    case ACTION_START_TIMELINE:
    case ACTION_START_SCENE:
        if (type == ACTION_START_TIMELINE)
            in >> timelineId >> timelineVar;
        else
            in >> sceneId >> sceneVar;
        if (v >= ReleaseOptionsVersion) {
            readRelease(in, release);
        } else {
            release.releaseFade = DefaultReleaseFade;
            release.releaseFlags = ReleaseOptions::SameGroup
                | (type == ACTION_START_TIMELINE ? ReleaseOptions::Timelines : ReleaseOptions::Scenes);
            release.releaseGroup = NoId;
            release.releaseFirst = false;
            if (type == ACTION_START_SCENE) {
                qint32 dropped = 0;
                in >> dropped;
            }
        }
        break;
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
        in >> timelineId >> timelineVar >> fadeTime;
        break;
    case ACTION_RELEASE_ALL:
        in >> release.releaseFade;
        if (v >= ReleaseFlagsVersion)
            in >> release.releaseFlags;
        else
            release.releaseFlags = ReleaseOptions::Timelines;
        if (v <= LastBothKindsReleaseFlags
            && (release.releaseFlags & (ReleaseOptions::OnlyGroup | ReleaseOptions::AllButGroup)))
            release.releaseFlags |= ReleaseOptions::Timelines | ReleaseOptions::Scenes;
        if (v >= ReleaseGroupVersion)
            in >> release.releaseGroup;
        else
            release.releaseGroup = NoId;
        break;
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
        in >> timelineId >> timelineVar;
        break;
    case ACTION_SET_TIMELINE_RATE:
        in >> timelineId >> timelineVar >> rate >> rateVar;
        break;
    case ACTION_SET_TIMELINE_POSITION:
        in >> timelineId >> timelineVar;
        if (v >= PositionKindVersion) {
            quint8 kind = 0;
            quint16 var = 0;
            quint32 stored = 0;
            in >> kind >> var >> stored;
            const bool fromVariable = var != NoTriggerVariable;
            switch (kind) {
            case TimelinePosition::Time:
                position = fromVariable ? TimelinePosition::fromTimeVariable(var) : TimelinePosition::fromTime(stored);
                break;
            case TimelinePosition::Relative:
                position = fromVariable ? TimelinePosition::fromRelativeVariable(var)
                                        : TimelinePosition::fromRelative(stored);
                break;
            case TimelinePosition::Flag:
                position = fromVariable ? TimelinePosition::fromFlagVariable(var) : TimelinePosition::fromFlag(stored);
                break;
            default:
                break;
            }
        } else {
            position.positionKind = TimelinePosition::Relative;
            in >> position.positionValue >> position.positionVar;
        }
        break;
    case ACTION_ENQUEUE_TRIGGER:
        if (v <= LastEnqueueNumberVersion) {
            quint16 number = 0;
            in >> number;
            if (auto legacy = legacyRecord(in))
                legacy->addEnqueuedTriggerNumber(LegacyCoreData::loadingObjectId(in), number);
            enqueuedTriggerId = NoId;
        } else {
            in >> enqueuedTriggerId;
        }
        in >> triggerVar >> testConditions;
        if (v >= PassValuesVersion) {
            in >> passNumber >> passTriggerName >> passText;
        } else {
            passNumber = false;
            passTriggerName = false;
            passText = false;
        }
        break;
    case ACTION_RUN_SCRIPT:
        in >> scriptId;
        if (v >= QuickScriptVersion)
            in >> text;
        else
            text.clear();
        break;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        in >> targetKind >> targetId >> targetVar >> level >> levelVar;
        readAs<qint32>(in, fadeTime);
        in >> fadeVar >> delay >> delayVar;
        break;
    case ACTION_SET_FIXTURE_RGB:
    case ACTION_CLEAR_FIXTURE_RGB:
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
        break;
    case ACTION_SET_TEXT_SLOT:
        Archive::readRecord(in, pattern);
        in >> slotVar >> textVar >> text;
        break;
    case ACTION_SET_TIMECODE:
        readAs<quint8>(in, bus);
        readAs<quint8>(in, format);
        in >> time;
        break;
    case ACTION_SERIAL_OUTPUT:
        readDevice();
        readAs<quint8>(in, notation);
        Archive::readRecord(in, pattern);
        break;
    case ACTION_ETHERNET_OUTPUT:
        readAs<quint8>(in, notation);
        Archive::readRecord(in, pattern);
        in >> address;
        if (v >= HostNameVersion)
            in >> text;
        else
            text.clear();
        in >> port >> addressVar >> portVar;
        readAs<quint8>(in, protocol);
        in >> persistBus;
        break;
    case ACTION_MIDI_OUTPUT:
        readDevice();
        MidiMessages::read(in, midiMessages);
        break;
    case ACTION_DIGITAL_OUTPUT:
        readDevice();
        readAs<quint8>(in, output);
        if (v >= OutputStateVersion) {
            in >> state;
        } else {
            bool on = false;
            in >> on;
            state = on ? 1 : 0;
        }
        if (v >= OutputVariablesVersion) {
            in >> deviceVar >> outputVar >> stateVar;
        } else {
            deviceVar = NoTriggerVariable;
            outputVar = NoTriggerVariable;
            stateVar = NoTriggerVariable;
            if (remoteDevice.number == 0)
                remoteDevice.number = 1;
        }
        break;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_MARK_DALI_BALLAST_FIXED:
        daliCommand = readDaliCommand(in);
        in >> addressVar >> valueVar;
        if (v > LastOnlyTwoDaliVariables) {
            in >> redVar >> greenVar >> blueVar >> whiteVar >> amberVar;
        } else {
            redVar = greenVar = blueVar = whiteVar = amberVar = NoTriggerVariable;
        }
        if (v >= XyVariablesVersion) {
            in >> xVar >> yVar;
        } else {
            xVar = yVar = NoTriggerVariable;
        }
        if (v >= ArgumentMaskVersion)
            in >> argumentMask;
        else
            argumentMask = DefaultArgumentMask;
        if (v >= DaliFadeVariableVersion)
            in >> fadeVar;
        else
            fadeVar = NoTriggerVariable;
        break;
    case ACTION_ENABLE_AUDIO_INPUT:
        in >> remoteDevice.number >> enable;
        remoteDevice.type = AudioInputDevice;
        break;
    case ACTION_SET_ZWF_BUTTON_LED:
        readDevice();
        in >> deviceVar >> button >> buttonVar >> level >> levelVar;
        readAs<quint8>(in, effect);
        in >> levelFade >> othersToDefaults;
        break;
    case ACTION_SET_WJX_CONTROL_VALUE:
        Archive::readRecord(in, pattern);
        in >> valueIndex >> valueIndexVar >> value >> valueVar;
        if (v >= TriggerChangeVersion)
            in >> triggerChange;
        else
            triggerChange = false;
        readPanel();
        break;
    case ACTION_SET_WJX_CONTROL_STATE:
        Archive::readRecord(in, pattern);
        in >> text >> stateVar;
        readPanel();
        break;
    case ACTION_SET_WJX_CAPTION:
        Archive::readRecord(in, pattern);
        in >> text >> captionVar;
        readPanel();
        break;
    case ACTION_SET_WJX_PAGE:
        if (v <= LastPageAsPatternVersion) {
            SerialString dropped;
            Archive::readRecord(in, dropped);
            page = 0;
        } else if (v >= PageNumberVersion && v != FirstPageReferenceGap && v != LastPageReferenceGap) {
            in >> page;
        } else {
            quint32 reference = 0;
            in >> reference;
            if (reference != NoId) {
                if (auto legacy = legacyRecord(in))
                    legacy->addTouchPanelPageReference(LegacyCoreData::loadingObjectId(in), reference);
            }
            page = 0;
        }
        in >> pageVar;
        if (v >= PageModeVersion)
            readAs<quint8>(in, pageMode);
        else
            pageMode = 2;
        readPanel();
        break;
    case ACTION_ENABLE_WJX:
        in >> enable;
        readPanel();
        break;
    case ACTION_SET_SCREEN_BRIGHTNESS:
        in >> brightness >> brightnessVar;
        if (v >= TouchPanelDeviceVersion) {
            readDevice();
            in >> deviceVar;
            readAs<quint16>(in, fadeTime);
            in >> fadeVar;
        } else {
            remoteDevice = RDKey();
            deviceVar = NoTriggerVariable;
            fadeTime = 0;
            fadeVar = NoTriggerVariable;
        }
        break;
    case ACTION_LOCK_WJX:
        in >> lock;
        readPanel();
        break;
    case ACTION_SET_EDMX_PASS_THRU:
        in >> enable;
        if (v >= WideBusVersion) {
            in >> bus >> busVar;
        } else {
            readAs<quint8>(in, bus);
            busVar = NoTriggerVariable;
        }
        break;
    case ACTION_TOLLEVAR:
        in >> command >> object >> objectVar >> space >> spaceVar;
        readAs<quint8>(in, value);
        in >> valueVar >> fadeTime >> fadeVar;
        break;
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        in >> sceneId >> sceneVar >> fadeTime;
        break;
    case ACTION_TRANSITION_CONTENT_TARGET:
        if (oldAdjustment) {
            readAs<quint8>(in, composition);
            in >> compositionVar;
            contentTarget = ConvertedAdjustment;
            loadContentTarget(in, true);
        } else {
            loadContentTarget(in, false);
        }
        break;
    case ACTION_SET_CONTENT_TARGET_BLUR:
        readComposition(in, composition);
        in >> compositionVar >> contentTarget >> blurRadius >> blurRadiusVar >> duration >> durationVar >> delay
            >> delayVar;
        break;
    case ACTION_IO_MODULE:
        ioModuleData->load(in);
        break;
    case ACTION_ENABLE_OUTPUT:
        in >> output >> enable;
        break;
    case ACTION_SET_VOLUME:
        in >> volume >> volumeVar;
        break;
    case ACTION_LOG_MESSAGE:
        Archive::readRecord(in, pattern);
        in >> messageVar >> logLevel;
        if (v <= LastLatin1LogMessage)
            pattern.convertLatin1ToUtf8();
        break;
    case ACTION_REMOTE_SITE_ALERT:
        Archive::readRecord(in, pattern);
        in >> severity >> messageVar;
        if (v <= LastLatin1SiteAlert)
            pattern.convertLatin1ToUtf8();
        break;
    case ACTION_RUN_REMOTE_SITE_TASK:
        Archive::readRecord(in, pattern);
        in >> text;
        break;
    case ACTION_SET_WJX_BUTTON_PRESSED:
        Archive::readRecord(in, pattern);
        in >> pressed;
        readPanel();
        break;
    case ACTION_DALI2_SET_FEEDBACK:
        in >> daliInterface >> addressKind;
        readAs<quint8>(in, address);
        in >> addressVar >> instanceKind >> instance >> instanceVar >> feedbackCommand;
        break;
    case ACTION_ENABLE_ZWF:
        in >> enable;
        readDevice();
        in >> deviceVar;
        break;
    default: // 6, 7, 12, 54, 55 and 58: no payload
        break;
    }
}

void TriggerActionData::save(Archive::OutStream& out) const
{
    writeAs<quint8>(out, type);
    writeAs<quint32>(out, targetController);

    auto writeDevice = [&] { Archive::writeRecord(out, remoteDevice); };
    auto writePanel = [&] {
        writeDevice();
        out << deviceVar;
    };

    switch (type) {
    case ACTION_START_TIMELINE:
        out << timelineId << timelineVar;
        writeRelease(out, release);
        break;
    case ACTION_START_SCENE:
        out << sceneId << sceneVar;
        writeRelease(out, release);
        break;
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
        out << timelineId << timelineVar << fadeTime;
        break;
    case ACTION_RELEASE_ALL:
        out << release.releaseFade << release.releaseFlags << release.releaseGroup;
        break;
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
        out << timelineId << timelineVar;
        break;
    case ACTION_SET_TIMELINE_RATE:
        out << timelineId << timelineVar << rate << rateVar;
        break;
    case ACTION_SET_TIMELINE_POSITION: {
        out << timelineId << timelineVar << position.positionKind << position.positionVar;
        // The value is always written, so a record of any kind reads back
        // with the fields after it in place.
        std::uint32_t stored = position.positionValue;
        if (position.positionVar != NoTriggerVariable) {
            if (position.positionKind == TimelinePosition::Time)
                stored = TimelinePosition::TimePlaceholder;
            else if (position.positionKind == TimelinePosition::Relative)
                stored = TimelinePosition::RelativePlaceholder;
        }
        out << stored;
        break;
    }
    case ACTION_ENQUEUE_TRIGGER:
        out << enqueuedTriggerId << triggerVar << testConditions << passNumber << passTriggerName << passText;
        break;
    case ACTION_RUN_SCRIPT:
        out << scriptId << text;
        break;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        out << targetKind << targetId << targetVar << level << levelVar;
        writeAs<qint32>(out, fadeTime);
        out << fadeVar << delay << delayVar;
        break;
    case ACTION_SET_FIXTURE_RGB:
    case ACTION_CLEAR_FIXTURE_RGB:
        out << composition << compositionVar << targetKind << targetId << targetVar;
        writeAs<qint32>(out, fadeTime);
        out << fadeVar << path << red << green << blue << redVar << greenVar << blueVar << intensity << intensityVar
            << temperature << temperatureVar << componentMask;
        break;
    case ACTION_SET_TEXT_SLOT:
        Archive::writeRecord(out, pattern);
        out << slotVar << textVar << text;
        break;
    case ACTION_SET_TIMECODE:
        writeAs<quint8>(out, bus);
        writeAs<quint8>(out, format);
        out << time;
        break;
    case ACTION_SERIAL_OUTPUT:
        writeDevice();
        writeAs<quint8>(out, notation);
        Archive::writeRecord(out, pattern);
        break;
    case ACTION_ETHERNET_OUTPUT:
        writeAs<quint8>(out, notation);
        Archive::writeRecord(out, pattern);
        out << address << text << port << addressVar << portVar;
        writeAs<quint8>(out, protocol);
        out << persistBus;
        break;
    case ACTION_MIDI_OUTPUT:
        writeDevice();
        MidiMessages::write(out, midiMessages);
        break;
    case ACTION_DIGITAL_OUTPUT:
        writeDevice();
        writeAs<quint8>(out, output);
        out << state << deviceVar << outputVar << stateVar;
        break;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_MARK_DALI_BALLAST_FIXED:
        out.beginTag(TriggerIo::DaliCommandTag, true);
        daliCommand.write(out);
        out.endTag(TriggerIo::DaliCommandTag);
        out << addressVar << valueVar << redVar << greenVar << blueVar << whiteVar << amberVar << xVar << yVar
            << argumentMask << fadeVar;
        break;
    case ACTION_ENABLE_AUDIO_INPUT:
        out << remoteDevice.number << enable;
        break;
    case ACTION_SET_ZWF_BUTTON_LED:
        writeDevice();
        out << deviceVar << button << buttonVar << level << levelVar;
        writeAs<quint8>(out, effect);
        out << levelFade << othersToDefaults;
        break;
    case ACTION_SET_WJX_CONTROL_VALUE:
        Archive::writeRecord(out, pattern);
        out << valueIndex << valueIndexVar << value << valueVar << triggerChange;
        writePanel();
        break;
    case ACTION_SET_WJX_CONTROL_STATE:
        Archive::writeRecord(out, pattern);
        out << text << stateVar;
        writePanel();
        break;
    case ACTION_SET_WJX_CAPTION:
        Archive::writeRecord(out, pattern);
        out << text << captionVar;
        writePanel();
        break;
    case ACTION_SET_WJX_PAGE:
        out << page << pageVar;
        writeAs<quint8>(out, pageMode);
        writePanel();
        break;
    case ACTION_ENABLE_WJX:
        out << enable;
        writePanel();
        break;
    case ACTION_SET_SCREEN_BRIGHTNESS:
        out << brightness << brightnessVar;
        writePanel();
        writeAs<quint16>(out, fadeTime);
        out << fadeVar;
        break;
    case ACTION_LOCK_WJX:
        out << lock;
        writePanel();
        break;
    case ACTION_SET_EDMX_PASS_THRU:
        out << enable << bus << busVar;
        break;
    case ACTION_TOLLEVAR:
        out << command << object << objectVar << space << spaceVar;
        writeAs<quint8>(out, value);
        out << valueVar << fadeTime << fadeVar;
        break;
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        out << sceneId << sceneVar << fadeTime;
        break;
    case ACTION_TRANSITION_CONTENT_TARGET:
        out << composition << compositionVar << contentTarget << property;
        if (property == 1) {
            out << propertyValue << propertyVar;
        } else if (property == 2 || property == 3) {
            writeAs<qint16>(out, propertyValue);
            out << propertyVar;
        }
        out << count << countVar << duration << durationVar << delay << delayVar << extraFlag;
        break;
    case ACTION_SET_CONTENT_TARGET_BLUR:
        out << composition << compositionVar << contentTarget << blurRadius << blurRadiusVar << duration
            << durationVar << delay << delayVar;
        break;
    case ACTION_IO_MODULE:
        ioModuleData->save(out);
        break;
    case ACTION_ENABLE_OUTPUT:
        out << output << enable;
        break;
    case ACTION_SET_VOLUME:
        out << volume << volumeVar;
        break;
    case ACTION_LOG_MESSAGE:
        Archive::writeRecord(out, pattern);
        out << messageVar << logLevel;
        break;
    case ACTION_REMOTE_SITE_ALERT:
        Archive::writeRecord(out, pattern);
        out << severity << messageVar;
        break;
    case ACTION_RUN_REMOTE_SITE_TASK:
        Archive::writeRecord(out, pattern);
        out << text;
        break;
    case ACTION_SET_WJX_BUTTON_PRESSED:
        Archive::writeRecord(out, pattern);
        out << pressed;
        writePanel();
        break;
    case ACTION_DALI2_SET_FEEDBACK:
        out << daliInterface << addressKind;
        writeAs<quint8>(out, address);
        out << addressVar << instanceKind << instance << instanceVar << feedbackCommand;
        break;
    case ACTION_ENABLE_ZWF:
        out << enable;
        writePanel();
        break;
    default:
        break;
    }
}

void TriggerAction::load(Archive::InStream& in)
{
    in >> triggerId;
    data.load(in);
}

void TriggerAction::save(Archive::OutStream& out) const
{
    out << triggerId;
    data.save(out);
}

std::unique_ptr<Archive::ObjectBase> TriggerAction::clone() const
{
    return std::make_unique<TriggerAction>(*this);
}

std::uint16_t TriggerAction::getIoModuleTypeKey() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->typeKey : IoMTriggerData::NoTypeKey;
}

std::int32_t TriggerAction::getIoModuleInstance() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->instance : IoMTriggerData::NoInstance;
}

void TriggerAction::setIoModuleInstance(std::int32_t instance)
{
    if (IoMTriggerData* payload = data.editIoModuleData())
        payload->instance = instance;
}

std::int32_t TriggerAction::getDaliInterface() const
{
    if (isDaliType(data.getType()))
        return data.daliCommand.interface() == 0xFF ? -1 : data.daliCommand.interface();
    if (data.getType() == ACTION_DALI2_SET_FEEDBACK)
        return static_cast<std::int32_t>(data.daliInterface);
    return -1;
}

void TriggerAction::setDaliInterface(std::int32_t interface)
{
    if (isDaliType(data.getType()))
        data.daliCommand.setInterface(static_cast<std::uint8_t>(interface));
    else if (data.getType() == ACTION_DALI2_SET_FEEDBACK)
        data.daliInterface = static_cast<std::uint32_t>(interface);
}
