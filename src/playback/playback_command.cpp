#include "playback/playback_command.h"

#include "model/programming/look.h"
#include "pellin_core/id_set.h"

namespace PlaybackAPI {

FixturesOverrideRecord::FixturesOverrideRecord() = default;
FixturesOverrideRecord::~FixturesOverrideRecord() = default;

std::size_t Command::heapPosition(std::uint32_t kind)
{
    switch (kind) {
    case ShowLook:
        return 8;
    case OverrideFixture:
    case OverrideFixtures:
    case OverrideGroup:
    case UnusedRecord:
    case OverrideTarget:
        return 0;
    case UnusedPointerA:
    case UnusedPointerB:
        return 24;
    default:
        return PayloadSize;
    }
}

CommandFamily commandFamily(std::uint32_t kind)
{
    switch (kind) {
    case StartTimeline:
    case ReleaseTimeline:
    case ToggleTimeline:
    case HoldTimeline:
    case ContinueTimeline:
    case SetTimelineRate:
    case SetTimelinePosition:
    case HoldAllTimelines:
    case ContinueAllTimelines:
    case SetTimelineInternalSource:
    case SetTimelineTimecodeSource:
    case SetTimelineAudioSource:
        return CommandFamily::Timelines;
    case StartStaticScene:
    case ReleaseStaticScene:
    case ToggleStaticScene:
        return CommandFamily::StaticScenes;
    case ReleasePlaybackGroup:
    case ReleaseAll:
        return CommandFamily::PlaybackReleases;
    case ShowLook:
    case ReleaseLayer:
    case OverrideFixture:
    case OverrideFixtures:
    case OverrideGroup:
    case ReleaseFixtureOverride:
    case ReleaseGroupOverride:
        return CommandFamily::Overrides;
    case SetMasterLevel:
    case SetMasterLevelAlt:
    case RaiseMasterLevel:
    case LowerMasterLevel:
        return CommandFamily::GroupFaders;
    case StartScene:
    case SpaceOff:
    case ActivateTag:
    case OverrideTarget:
    case SuppressSchedule:
    case ClearSpaceOverride:
    case SetScheduleDateTime:
    case RestrictLayerToSpace:
        return CommandFamily::Spaces;
    case SetControllerInput:
    case ParkChannel:
    case UnparkChannel:
        return CommandFamily::ControllerInputs;
    case Restart:
    case Freeze:
    case Unfreeze:
    case Stop:
    case Jump:
    case SetEngineRate:
    case SetTimingMode:
        return CommandFamily::EngineControl;
    default:
        return CommandFamily::None;
    }
}

Command::Command(Command&& other) noexcept : m_kind(other.m_kind)
{
    std::memcpy(m_payload, other.m_payload, PayloadSize);
    const std::size_t position = heapPosition(m_kind);
    if (position < PayloadSize)
        other.setPointer(position, nullptr);
}

Command& Command::operator=(Command&& other) noexcept
{
    if (this != &other) {
        freePayload();
        m_kind = other.m_kind;
        std::memcpy(m_payload, other.m_payload, PayloadSize);
        const std::size_t position = heapPosition(m_kind);
        if (position < PayloadSize)
            other.setPointer(position, nullptr);
    }
    return *this;
}

void Command::freePayload()
{
    const std::size_t position = heapPosition(m_kind);
    if (position >= PayloadSize)
        return;
    void* pointer = get<void*>(position);
    if (!pointer)
        return;
    setPointer(position, nullptr);
    switch (m_kind) {
    case ShowLook:
        delete static_cast<Look*>(pointer);
        break;
    case OverrideFixture:
        delete static_cast<FixtureOverrideRecord*>(pointer);
        break;
    case OverrideFixtures:
        delete static_cast<FixturesOverrideRecord*>(pointer);
        break;
    case OverrideGroup:
        delete static_cast<GroupOverrideRecord*>(pointer);
        break;
    case OverrideTarget:
        delete static_cast<TargetOverrideRecord*>(pointer);
        break;
    default:
        delete static_cast<OpaqueRecord*>(pointer);
        break;
    }
}

bool Command::overlapsHeap(std::size_t position, std::size_t size) const
{
    const std::size_t heap = heapPosition(m_kind);
    return heap < PayloadSize && position < heap + sizeof(void*) && heap < position + size;
}

template <class T>
void replacePointer(Command& command, std::uint32_t expectedKind, std::size_t position, std::unique_ptr<T> record)
{
    // A record of the wrong kind would be freed as another type: refuse it.
    if (command.getKind() != expectedKind)
        return;
    delete static_cast<T*>(command.get<void*>(position));
    command.setPointer(position, record.release());
}

Command& Command::setLook(std::unique_ptr<Look> look)
{
    replacePointer(*this, ShowLook, 8, std::move(look));
    return *this;
}

Command& Command::setRecord(std::unique_ptr<FixtureOverrideRecord> record)
{
    replacePointer(*this, OverrideFixture, 0, std::move(record));
    return *this;
}

Command& Command::setRecord(std::unique_ptr<FixturesOverrideRecord> record)
{
    replacePointer(*this, OverrideFixtures, 0, std::move(record));
    return *this;
}

Command& Command::setRecord(std::unique_ptr<GroupOverrideRecord> record)
{
    replacePointer(*this, OverrideGroup, 0, std::move(record));
    return *this;
}

Command& Command::setRecord(std::unique_ptr<TargetOverrideRecord> record)
{
    replacePointer(*this, OverrideTarget, 0, std::move(record));
    return *this;
}

Command& Command::setOpaqueRecord(std::unique_ptr<OpaqueRecord> record)
{
    const std::size_t position = heapPosition(m_kind);
    if (m_kind != UnusedRecord && m_kind != UnusedPointerA && m_kind != UnusedPointerB)
        return *this;
    delete static_cast<OpaqueRecord*>(get<void*>(position));
    setPointer(position, record.release());
    return *this;
}

Look* Command::getLook() const
{
    return m_kind == ShowLook ? static_cast<Look*>(get<void*>(8)) : nullptr;
}

} // namespace PlaybackAPI
