#include "controller_messages/live_output_overrides.h"

#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/universe.h"

#include <algorithm>

namespace {

constexpr std::size_t MaskOffset = 2;
constexpr std::size_t MaskBytes = 64;
constexpr std::size_t HeaderOffset = 66;
// The longest header (KiNET's), and that of a kind without values.
constexpr std::size_t LongestHeaderBytes = 9;

} // namespace

void LiveOutputOverrides::setProject(const QUuid& project)
{
    if (project == m_project)
        return;
    // Another project's overrides do not survive a project change.
    m_project = project;
    m_held.clear();
}

bool LiveOutputOverrides::isOutputKind(std::uint16_t kind)
{
    switch (static_cast<OutputProtocol>(kind)) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::ArtNet:
    case OutputProtocol::Kinet:
    case OutputProtocol::Sacn:
    case OutputProtocol::Dvi:
    case OutputProtocol::QvnDmx:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
    case OutputProtocol::Dali:
    case OutputProtocol::CorvaneBrevlox:
        return true;
    default:
        return false;
    }
}

QByteArray LiveOutputOverrides::universeKey(const std::uint8_t* record)
{
    // The levels after the header never name another universe: a changed
    // level is the same universe, and its release (an empty mask, any
    // levels) lets it go.
    const int valuesAt = liveOutputValuesOffset(std::uint16_t(record[0] << 8 | record[1]));
    const std::size_t headerBytes =
        valuesAt > int(HeaderOffset) ? std::size_t(valuesAt) - HeaderOffset : LongestHeaderBytes;
    QByteArray key(reinterpret_cast<const char*>(record), 2);
    key.append(reinterpret_cast<const char*>(record + HeaderOffset), qsizetype(headerBytes));
    return key;
}

bool LiveOutputOverrides::take(const NetMessageView& message, std::int64_t nowMs)
{
    if (message.type() != static_cast<std::uint16_t>(MessageType::LIVE_OUTPUT) || !message.has(12, 16))
        return false;
    if (m_project.isNull() || message.uuid(12) != m_project)
        return false;
    const std::uint8_t* record = readLiveOutputRecord(message);
    if (!record) {
        m_held.clear();
        return true;
    }
    // A kind of output no controller has names no universe it holds.
    if (!isOutputKind(std::uint16_t(record[0] << 8 | record[1])))
        return true;
    const bool overrides = std::any_of(record + MaskOffset, record + MaskOffset + MaskBytes,
                                       [](std::uint8_t bits) { return bits != 0; });
    const QByteArray key = universeKey(record);
    if (overrides)
        m_held[key].lastMs = nowMs;
    else
        m_held.erase(key);
    return true;
}

std::size_t LiveOutputOverrides::heldCount(std::int64_t nowMs) const
{
    return std::size_t(std::count_if(m_held.begin(), m_held.end(),
                                     [nowMs](const auto& entry) { return nowMs - entry.second.lastMs <= HoldMs; }));
}

bool LiveOutputOverrides::isHeld(const QByteArray& record, std::int64_t nowMs) const
{
    if (record.size() < qsizetype(HeaderOffset + LongestHeaderBytes))
        return false;
    const auto found = m_held.find(universeKey(reinterpret_cast<const std::uint8_t*>(record.constData())));
    return found != m_held.end() && nowMs - found->second.lastMs <= HoldMs;
}

void LiveOutputOverrides::expire(std::int64_t nowMs)
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (nowMs - it->second.lastMs > HoldMs)
            it = m_held.erase(it);
        else
            ++it;
    }
}
