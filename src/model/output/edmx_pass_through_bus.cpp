#include "model/output/edmx_pass_through_bus.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>

void EdmxPassThroughBus::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    UserObjectId id;
    if (v >= 700) {
        Archive::readRecord(in, id);
    } else {
        in >> id.userName;
    }
    quint8 protocol = 0;
    quint16 universe = 0;
    quint16 option = 0;
    in >> protocol >> universe;
    if (v >= 697)
        in >> option;
    std::vector<std::uint32_t> universes;
    if (v >= 705) {
        in.beginTag(Archive::TagVector);
        const quint32 count = in.readCount(sizeof(quint32));
        universes.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            quint32 universeId = 0;
            in >> universeId;
            universes.push_back(universeId);
        }
        in.endTag(Archive::TagVector);
    }
    userId = id;
    m_inputProtocol = protocol;
    m_inputUniverse = universe;
    m_inputOption = option;
    m_universeIds = std::move(universes);
}

void EdmxPassThroughBus::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint8>(m_inputProtocol) << static_cast<quint16>(m_inputUniverse)
        << static_cast<quint16>(m_inputOption);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_universeIds.size());
    for (std::uint32_t universeId : m_universeIds)
        out << static_cast<quint32>(universeId);
    out.endTag(Archive::TagVector);
}

std::unique_ptr<Archive::ObjectBase> EdmxPassThroughBus::clone() const
{
    return std::make_unique<EdmxPassThroughBus>(*this);
}

void EdmxPassThroughBus::addUniverse(std::uint32_t universeId)
{
    if (!hasUniverse(universeId))
        m_universeIds.push_back(universeId);
}

void EdmxPassThroughBus::removeUniverse(std::uint32_t universeId)
{
    std::erase(m_universeIds, universeId);
}

bool EdmxPassThroughBus::hasUniverse(std::uint32_t universeId) const
{
    return std::find(m_universeIds.begin(), m_universeIds.end(), universeId) != m_universeIds.end();
}
