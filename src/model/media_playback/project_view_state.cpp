/*
 * Streams a tagged map of view values followed by two settings, and looks single values up with a
 * fallback.
 */
#include "model/media_playback/project_view_state.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

namespace Wyx {

// ---- view states ----

void ProjectViewState::load(Archive::InStream& in)
{
    values.clear();
    in.beginTag(Archive::TagMap);
    // A pair takes 2 bytes of key and 4 of value, so 6 is the size of an entry.
    const quint32 count = in.readCount(2 + 4);
    for (quint32 i = 0; i < count; ++i) {
        quint16 key = 0;
        qint32 value = 0;
        in >> key >> value;
        // A key stored twice keeps its later value.
        values[key] = value;
    }
    in.endTag(Archive::TagMap);
    in >> numberA >> flagA;
}

void ProjectViewState::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(values.size());
    for (const auto& [key, value] : values)
        out << quint16(key) << qint32(value);
    out.endTag(Archive::TagMap);
    out << quint16(numberA) << flagA;
}

std::unique_ptr<Archive::ObjectBase> ProjectViewState::clone() const
{
    return std::make_unique<ProjectViewState>(*this);
}

std::int32_t ProjectViewState::value(std::uint16_t key) const
{
    const auto found = values.find(key);
    // A stored -1 gives the same result as an absent key; only a search in values tells them
    // apart.
    return found == values.end() ? -1 : found->second;
}

} // namespace Wyx
