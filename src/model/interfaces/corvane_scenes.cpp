/*
 * Maps object ids to scene numbers, holding entries only for ids that have one. Lookups turn a
 * missing entry into NoScene, and assigning NoScene erases entries, so both directions treat
 * absence the same way.
 */
#include "model/interfaces/corvane_scenes.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>

// ---- scenes ----

void CorvaneScenes::load(Archive::InStream& in)
{
    m_sceneNumbers.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(4 + 1);
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        quint8 number = 0;
        in >> id >> number;
        // If an id is stored twice, the later number replaces the earlier.
        m_sceneNumbers[id] = number;
    }
    in.endTag(Archive::TagMap);
}

void CorvaneScenes::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_sceneNumbers.size());
    for (const auto& [id, number] : m_sceneNumbers)
        out << quint32(id) << quint8(number);
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> CorvaneScenes::clone() const
{
    return std::make_unique<CorvaneScenes>(*this);
}

std::uint8_t CorvaneScenes::sceneNumber(std::uint32_t objectId) const
{
    const auto found = m_sceneNumbers.find(objectId);
    return found == m_sceneNumbers.end() ? NoScene : found->second;
}

void CorvaneScenes::assignSceneNumber(const Pellin::Bitvector& ids, std::uint8_t number)
{
    if (number > NoScene)
        return;
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        // Set positions come in ascending order, so the first one beyond 32 bits ends the loop.
        // Without this the cast would wrap 0x100000000 to id 0 and change the wrong object.
        if (id > 0xFFFFFFFFu)
            break;
        if (number == NoScene)
            m_sceneNumbers.erase(static_cast<std::uint32_t>(id));
        else
            m_sceneNumbers[static_cast<std::uint32_t>(id)] = number;
    }
}

std::pair<std::map<std::uint32_t, std::uint8_t>::const_iterator, bool>
CorvaneScenes::firstInSet(const Pellin::Bitvector& ids) const
{
    for (auto it = m_sceneNumbers.begin(); it != m_sceneNumbers.end(); ++it) {
        if (Pellin::safeBitvectorTest(ids, it->first))
            return {it, true};
    }
    // On false the iterator is the map's end and must not be dereferenced.
    return {m_sceneNumbers.end(), false};
}
