/*
 * Looks up, clones and streams a scene, which is a name and a map from fixture id to level.
 */
#include "model/interfaces/dali_scene.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/legacy_interfaces_data.h"

namespace {

// Must match the fields that load reads per entry.
constexpr quint64 MinLevelEntry = 4 + 1;                 // fixture id, level

} // namespace

// ---- DaliScene ----

std::unique_ptr<Archive::ObjectBase> DaliScene::clone() const
{
    return std::make_unique<DaliScene>(*this);
}

std::uint8_t DaliScene::level(std::uint32_t fixtureId) const
{
    // Uses find so that a lookup adds no entry. A fixture stored with level 255 reads the same as
    // a missing one, yet stays in the map and is saved.
    const auto found = m_levels.find(fixtureId);
    return found == m_levels.end() ? NotInScene : found->second;
}

void DaliScene::load(Archive::InStream& in)
{
    in >> m_name;
    m_levels.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinLevelEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint32 fixtureId = 0;
        quint8 level = 0;
        in >> fixtureId >> level;
        // If an id occurs twice, the last level wins.
        m_levels[fixtureId] = level;
    }
    in.endTag(Archive::TagMap);
}

void DaliScene::save(Archive::OutStream& out) const
{
    out << m_name;
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_levels.size());
    for (const auto& [fixtureId, level] : m_levels)
        out << quint32(fixtureId) << quint8(level);
    out.endTag(Archive::TagMap);
}
