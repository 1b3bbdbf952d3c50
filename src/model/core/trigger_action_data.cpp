/*
 * Maps an action type to the kind of record that holds its fields, and loads, saves and queries
 * that record. A load reads the type, makes a fresh record for it, reads the target controller,
 * corrects that target for certain types and versions, and then lets the record read its own
 * fields. Saving has no version cases and writes the current layout: type, target, record. The
 * type and the record must agree, since the fields are read by the record's kind.
 */
#include "model/core/trigger_action_data.h"

#include "archive/stream.h"
#include "model/core/trigger_stream.h"

#include <array>

using TriggerIo::readAs;
using TriggerIo::writeAs;

namespace {

using namespace TriggerActions;

// Archive versions of the changes to the stored action head.
constexpr quint16 LastAnySceneController = 60;
// Both ends of the ranges below are inclusive: versions 197 and 262 still carry the extra words.
constexpr quint16 LastForcedIoModuleTarget = 141;
constexpr quint16 FirstIntensityExtraWords = 197;
constexpr quint16 LastIntensityExtraWords = 262;

// Older archives' adjustment action, loaded as a content-target transition.
constexpr quint8 OldAdjustmentType = 48;

// The number of record kind R within Record, a compile-time constant so that the table below can
// be one too.
template <class R>
constexpr std::size_t actionKind = TriggerFields::kindOf<TriggerActions::Record, R>;

// The record kind of each action type (48 loads as 44).
constexpr std::array<std::size_t, ACTION_NUM_TYPES + 1> actionKindOfType = {
    actionKind<StartTimelineAction>,    actionKind<TimelineFadeAction>,     actionKind<TimelineFadeAction>,
    actionKind<ReleaseAllAction>,       actionKind<TimelineAction>,         actionKind<TimelineAction>,
    actionKind<NoPayloadAction>,        actionKind<NoPayloadAction>,        actionKind<TimelineRateAction>,
    actionKind<TimelinePositionAction>, actionKind<EnqueueTriggerAction>,   actionKind<RunScriptAction>,
    actionKind<NoPayloadAction>,        actionKind<IntensityAction>,        actionKind<IntensityAction>,
    actionKind<IntensityAction>,        actionKind<FixtureRgbAction>,       actionKind<FixtureRgbAction>,
    actionKind<TextSlotAction>,         actionKind<TimecodeAction>,         actionKind<SerialOutputAction>,
    actionKind<EthernetOutputAction>,   actionKind<MidiOutputAction>,       actionKind<DigitalOutputAction>,
    actionKind<DaliCommandAction>,      actionKind<DaliCommandAction>,      actionKind<DaliCommandAction>,
    actionKind<DaliCommandAction>,      actionKind<DaliCommandAction>,      actionKind<AudioInputAction>,
    actionKind<ZwfButtonLedAction>,     actionKind<WjxControlValueAction>,  actionKind<WjxControlStateAction>,
    actionKind<WjxCaptionAction>,       actionKind<WjxPageAction>,          actionKind<EnableWjxAction>,
    actionKind<ScreenBrightnessAction>, actionKind<LockWjxAction>,          actionKind<EdmxPassThruAction>,
    actionKind<TollevarAction>,         actionKind<DaliCommandAction>,      actionKind<StartSceneAction>,
    actionKind<SceneFadeAction>,        actionKind<SceneFadeAction>,        actionKind<ContentTransitionAction>,
    actionKind<ContentBlurAction>,      actionKind<IoModuleAction>,         actionKind<EnableOutputAction>,
    actionKind<ContentTransitionAction>, actionKind<VolumeAction>,          actionKind<LogMessageAction>,
    actionKind<RemoteSiteAlertAction>,  actionKind<RemoteSiteTaskAction>,   actionKind<WjxButtonPressedAction>,
    actionKind<NoPayloadAction>,        actionKind<NoPayloadAction>,        actionKind<Dali2FeedbackAction>,
    actionKind<EnableZwfAction>,        actionKind<NoPayloadAction>,
};

// Indexes the table without a check, so the type must lie in 0 to 58; ACTION_NUM_TYPES itself has
// an entry, a record without payload.
TriggerActions::Record freshActionRecordOf(TriggerActionType type)
{
    return TriggerFields::freshRecord<TriggerActions::Record>(actionKindOfType[static_cast<std::size_t>(type)]);
}

} // namespace

// The record holder does the change; it is told which type owns the IO-module payload and how to
// get a fresh record for a type.
void TriggerActionData::setType(TriggerActionType newType)
{
    changeType(type, newType, ACTION_IO_MODULE, freshActionRecordOf);
}

const ReleaseOptions* TriggerActionData::releaseOptions() const
{
    // The test is made at compile time for each record kind, so a new kind takes part by deriving
    // from ReleaseField. The lambda's return type is spelled out because the branches return
    // different pointer types.
    return visit([](const auto& record) -> const ReleaseOptions* {
        if constexpr (std::is_base_of_v<ReleaseField, std::decay_t<decltype(record)>>)
            return &record.release;
        else
            return nullptr;
    });
}

ReleaseOptions* TriggerActionData::editReleaseOptions()
{
    // Dropping const is valid because this object is itself not const here.
    return const_cast<ReleaseOptions*>(std::as_const(*this).releaseOptions());
}

std::optional<std::uint16_t> TriggerActionData::getDeviceVar() const
{
    // An empty result means that the type has no device variable, which differs from a field that
    // holds NoTriggerVariable.
    return visit([](const auto& record) -> std::optional<std::uint16_t> {
        if constexpr (std::is_base_of_v<DeviceVarField, std::decay_t<decltype(record)>>)
            return record.deviceVar;
        else
            return std::nullopt;
    });
}

std::uint16_t* TriggerActionData::editDeviceVar()
{
    // The pointer leads into the current record, so fetch it again after setType or load.
    return visit([](auto& record) -> std::uint16_t* {
        if constexpr (std::is_base_of_v<DeviceVarField, std::decay_t<decltype(record)>>)
            return &record.deviceVar;
        else
            return nullptr;
    });
}

void TriggerActionData::load(Archive::InStream& in, std::uint32_t arrayId)
{
    const quint16 v = in.version;
    quint8 storedType = 0;
    in >> storedType;
    // Remembered before the type is replaced, because the 48 form has its own field layout and is
    // told apart again at the end.
    const bool oldAdjustment = storedType == OldAdjustmentType;
    if (oldAdjustment)
        storedType = ACTION_TRANSITION_CONTENT_TARGET;
    // Must come before the table lookup, which has entries up to 58.
    if (storedType > ACTION_NUM_TYPES)
        TriggerIo::unknownType(in, arrayId);
    type = static_cast<TriggerActionType>(storedType);
    // The as<> tests below look at this record, so it has to exist before the target is corrected.
    reset(freshActionRecordOf(type));
    readAs<quint32>(in, targetController);

    // The stored selector is read in any case to keep the stream in place, then replaced. For
    // example, a scene start from version 60 gets Any, while one from version 61 keeps what was
    // stored.
    if (as<DaliCommandAction>())
        targetController = ControllerSelector::InterfaceOwner;
    else if (v <= LastAnySceneController
             && (type == ACTION_START_SCENE || type == ACTION_RELEASE_SCENE || type == ACTION_TOGGLE_SCENE))
        targetController = ControllerSelector::Any;
    else if (type == ACTION_IO_MODULE && v <= LastForcedIoModuleTarget)
        targetController = ControllerSelector::NetworkPrimaryForced;
    // These versions put two 16-bit words between the target and the intensity fields; they are
    // skipped here because IntensityAction::load knows nothing of them.
    if (as<IntensityAction>() && v >= FirstIntensityExtraWords && v <= LastIntensityExtraWords) {
        targetController = ControllerSelector::Any;
        quint16 dropped = 0;
        in >> dropped >> dropped;
    }

    // The type is 44 by now, so the record is a ContentTransitionAction and the pointer is not
    // null.
    if (oldAdjustment)
        as<ContentTransitionAction>()->loadAdjustment(in);
    else
        visit([&](auto& record) { record.load(in); });
}

void TriggerActionData::save(Archive::OutStream& out) const
{
    // One byte is enough for the type, and load reads the same width.
    writeAs<quint8>(out, type);
    writeAs<quint32>(out, targetController);
    visit([&](const auto& record) { record.save(out); });
}
