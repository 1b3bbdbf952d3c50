#include "appengine/simulation/dmx_channel_highlight_buffer.h"

#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "controller_messages/live_output_overrides.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "models/patch_model.h"
#include "output/live_output_frame.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

std::uint8_t* bytes(QByteArray& record)
{
    return reinterpret_cast<std::uint8_t*>(record.data());
}

// Whether two records name the same universe: their kind and the header
// fields that address it, as a controller tells them apart.
bool sameUniverse(const QByteArray& one, const QByteArray& other)
{
    if (one.size() != LiveOutputFrame::Size || other.size() != LiveOutputFrame::Size)
        return false;
    return LiveOutputOverrides::universeKey(reinterpret_cast<const std::uint8_t*>(one.constData()))
           == LiveOutputOverrides::universeKey(reinterpret_cast<const std::uint8_t*>(other.constData()));
}

std::optional<std::uint32_t> supplyAddress(const Archive::PointerBase& version)
{
    const Archive::ConstObjectPtr<KinetPowerSupply> supply(version);
    if (!supply)
        return std::nullopt;
    return supply->getIpAddress();
}

} // namespace

DmxChannelHighlightBuffer::DmxChannelHighlightBuffer(PatchModel& patch, QObject* parent)
    : QObject(parent), m_patch(patch), m_record(LiveOutputFrame::create(LiveOutputFrame::NoKind))
{
    connect(&m_patch, &PatchModel::universeAboutToChange, this, &DmxChannelHighlightBuffer::onUniverseAboutToChange);
    connect(&m_patch, &PatchModel::universeChanged, this, &DmxChannelHighlightBuffer::onUniverseChanged);
}

int DmxChannelHighlightBuffer::valuesOffset() const
{
    if (m_universe == -1)
        return -1;
    return LiveOutputFrame::valuesOffset(static_cast<std::uint16_t>(m_kind));
}

void DmxChannelHighlightBuffer::fillMask(bool on)
{
    std::memset(bytes(m_record) + LiveOutputFrame::MaskOffset, on ? 0xFF : 0, LiveOutputFrame::MaskBytes);
}

void DmxChannelHighlightBuffer::onUniverseAboutToChange()
{
    if (m_universe == -1)
        return;
    // The old universe's release waits for the new universe's record: sent
    // before it, it would leave the controller holding nothing of the
    // desktop, and taking back its own playback, until the new one came.
    keepRelease();
    m_universe = -1;
}

void DmxChannelHighlightBuffer::keepRelease()
{
    m_release = m_record;
    std::memset(bytes(m_release) + LiveOutputFrame::MaskOffset, 0, LiveOutputFrame::MaskBytes);
}

void DmxChannelHighlightBuffer::releaseOldUniverse()
{
    if (m_release.isEmpty())
        return;
    const QByteArray release = std::exchange(m_release, QByteArray());
    // The same universe again (shown anew): its record just sent holds it.
    if (m_universe != -1 && sameUniverse(release, m_record))
        return;
    emit universeReleased(release);
}

void DmxChannelHighlightBuffer::onUniverseChanged()
{
    const std::int32_t id = m_patch.universeId();
    const Archive::ConstObjectPtr<Universe> universe =
        id < 0 ? Archive::ConstObjectPtr<Universe>() : Archive::findObject<Universe>(Archive::ObjectId(id));
    const std::uint16_t kind =
        universe ? static_cast<std::uint16_t>(universe->getAddress().getProtocol()) : LiveOutputFrame::NoKind;
    m_kind = universe ? kind : -1;
    if (!universe || kind == std::uint16_t(OutputProtocol::Dali) || kind == std::uint16_t(OutputProtocol::CorvaneBrevlox)) {
        m_universe = -1;
        LiveOutputFrame::initFrame(bytes(m_record), LiveOutputFrame::NoKind, false);
        releaseOldUniverse();
        return;
    }
    // Every channel overridden: the highlighted ones carry their values, all
    // others are held dark.
    m_universe = id;
    LiveOutputFrame::initFrame(bytes(m_record), kind, true);
    LiveOutputFrame::fillFrameHeader(bytes(m_record), Archive::ObjectId(id), 0);
    // The new universe is held at once, then the old one let go.
    emit bufferChanged();
    releaseOldUniverse();
}

void DmxChannelHighlightBuffer::setPatchRecordHighlighted(std::uint16_t startChannel, const QByteArray& values, bool on)
{
    const int offset = valuesOffset();
    if (offset < 0 || startChannel >= LiveOutputFrame::ValueCount)
        return;
    const int count = std::min<int>(int(values.size()), LiveOutputFrame::ValueCount - startChannel);
    std::uint8_t* target = bytes(m_record) + offset + startChannel;
    if (on)
        std::memcpy(target, values.constData(), std::size_t(count));
    else
        std::memset(target, 0, std::size_t(count));
    emit bufferChanged();
}

void DmxChannelHighlightBuffer::clearChannels()
{
    const int offset = valuesOffset();
    if (offset < 0)
        return;
    std::memset(bytes(m_record) + offset, 0, LiveOutputFrame::ValueCount);
    emit bufferChanged();
}

void DmxChannelHighlightBuffer::onPowerSuppliesChanged(const Archive::ArrayChangeSignal& changes)
{
    if (m_universe == -1 || m_kind != std::int32_t(OutputProtocol::Kinet) || !changes.getChanges())
        return;
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(m_universe));
    if (!universe)
        return;
    const Archive::ObjectId supplyId = universe->getAddress().getNumber();
    for (const Archive::ArrayObjectChange& change : *changes.getChanges()) {
        if (change.objectId != supplyId || supplyAddress(change.before) == supplyAddress(change.after))
            continue;
        // The highlight goes on at the supply's new address at once, and only
        // then lets go of the old one, as when the patch view changes
        // universe: the other way round the controller would hold nothing of
        // the desktop until the next send.
        keepRelease();
        LiveOutputFrame::fillFrameHeader(bytes(m_record), Archive::ObjectId(m_universe), 0);
        fillMask(true);
        emit bufferChanged();
        releaseOldUniverse();
        return;
    }
}
