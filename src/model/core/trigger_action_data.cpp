#include "model/core/trigger_action_data.h"

#include "archive/stream.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_stream.h"

#include <array>

using TriggerIo::readAs;
using TriggerIo::writeAs;

namespace {

using namespace TriggerActions;

// Archive versions of the changes to the stored action head.
constexpr quint16 LastAnySceneController = 60;
constexpr quint16 LastForcedIoModuleTarget = 141;
constexpr quint16 FirstIntensityExtraWords = 197;
constexpr quint16 LastIntensityExtraWords = 262;

// Older archives' adjustment action, loaded as a content-target transition.
constexpr quint8 OldAdjustmentType = 48;

template <class R>
constexpr std::size_t kind = TriggerFields::kindOf<Record, R>;

// The record kind of each action type (48 loads as 44).
constexpr std::array<std::size_t, ACTION_NUM_TYPES + 1> kindOfType = {
    kind<StartTimelineAction>,    kind<TimelineFadeAction>,     kind<TimelineFadeAction>,
    kind<ReleaseAllAction>,       kind<TimelineAction>,         kind<TimelineAction>,
    kind<NoPayloadAction>,        kind<NoPayloadAction>,        kind<TimelineRateAction>,
    kind<TimelinePositionAction>, kind<EnqueueTriggerAction>,   kind<RunScriptAction>,
    kind<NoPayloadAction>,        kind<IntensityAction>,        kind<IntensityAction>,
    kind<IntensityAction>,        kind<FixtureRgbAction>,       kind<FixtureRgbAction>,
    kind<TextSlotAction>,         kind<TimecodeAction>,         kind<SerialOutputAction>,
    kind<EthernetOutputAction>,   kind<MidiOutputAction>,       kind<DigitalOutputAction>,
    kind<DaliCommandAction>,      kind<DaliCommandAction>,      kind<DaliCommandAction>,
    kind<DaliCommandAction>,      kind<DaliCommandAction>,      kind<AudioInputAction>,
    kind<ZwfButtonLedAction>,     kind<WjxControlValueAction>,  kind<WjxControlStateAction>,
    kind<WjxCaptionAction>,       kind<WjxPageAction>,          kind<EnableWjxAction>,
    kind<ScreenBrightnessAction>, kind<LockWjxAction>,          kind<EdmxPassThruAction>,
    kind<TollevarAction>,         kind<DaliCommandAction>,      kind<StartSceneAction>,
    kind<SceneFadeAction>,        kind<SceneFadeAction>,        kind<ContentTransitionAction>,
    kind<ContentBlurAction>,      kind<IoModuleAction>,         kind<EnableOutputAction>,
    kind<ContentTransitionAction>, kind<VolumeAction>,          kind<LogMessageAction>,
    kind<RemoteSiteAlertAction>,  kind<RemoteSiteTaskAction>,   kind<WjxButtonPressedAction>,
    kind<NoPayloadAction>,        kind<NoPayloadAction>,        kind<Dali2FeedbackAction>,
    kind<EnableZwfAction>,        kind<NoPayloadAction>,
};

Record freshRecordOf(TriggerActionType type)
{
    return TriggerFields::freshRecord<Record>(kindOfType[static_cast<std::size_t>(type)]);
}

} // namespace

void TriggerActionData::setType(TriggerActionType newType)
{
    changeType(type, newType, ACTION_IO_MODULE, freshRecordOf);
}

const ReleaseOptions* TriggerActionData::releaseOptions() const
{
    return visit([](const auto& record) -> const ReleaseOptions* {
        if constexpr (std::is_base_of_v<ReleaseField, std::decay_t<decltype(record)>>)
            return &record.release;
        else
            return nullptr;
    });
}

ReleaseOptions* TriggerActionData::editReleaseOptions()
{
    return const_cast<ReleaseOptions*>(std::as_const(*this).releaseOptions());
}

std::optional<std::uint16_t> TriggerActionData::getDeviceVar() const
{
    return visit([](const auto& record) -> std::optional<std::uint16_t> {
        if constexpr (std::is_base_of_v<DeviceVarField, std::decay_t<decltype(record)>>)
            return record.deviceVar;
        else
            return std::nullopt;
    });
}

std::uint16_t* TriggerActionData::editDeviceVar()
{
    return visit([](auto& record) -> std::uint16_t* {
        if constexpr (std::is_base_of_v<DeviceVarField, std::decay_t<decltype(record)>>)
            return &record.deviceVar;
        else
            return nullptr;
    });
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
    type = static_cast<TriggerActionType>(storedType);
    reset(freshRecordOf(type));
    readAs<quint32>(in, targetController);

    if (as<DaliCommandAction>())
        targetController = ControllerSelector::InterfaceOwner;
    else if (v <= LastAnySceneController
             && (type == ACTION_START_SCENE || type == ACTION_RELEASE_SCENE || type == ACTION_TOGGLE_SCENE))
        targetController = ControllerSelector::Any;
    else if (type == ACTION_IO_MODULE && v <= LastForcedIoModuleTarget)
        targetController = ControllerSelector::NetworkPrimaryForced;
    if (as<IntensityAction>() && v >= FirstIntensityExtraWords && v <= LastIntensityExtraWords) {
        targetController = ControllerSelector::Any;
        quint16 dropped = 0;
        in >> dropped >> dropped;
    }

    if (oldAdjustment)
        as<ContentTransitionAction>()->loadAdjustment(in);
    else
        visit([&](auto& record) { record.load(in); });
}

void TriggerActionData::save(Archive::OutStream& out) const
{
    writeAs<quint8>(out, type);
    writeAs<quint32>(out, targetController);
    visit([&](const auto& record) { record.save(out); });
}
