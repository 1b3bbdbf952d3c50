/*
 * Stores an ordered list of pixture indices together with its user id and container id, and edits
 * that list by position or by value. Order matters and duplicates are possible: the insert methods
 * do not look for an existing member. Positions are signed so that -1 can stand for none.
 */
#include "model/programming/pixture_group.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/fixture_model.h"
#include "model/programming/legacy_programming_data.h"

#include <algorithm>

namespace {

// One member is stored as a uint32.
constexpr quint64 MinMemberSize = 4;

} // namespace

// ---- groups ----

void PixtureGroup::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= 300) {
        Archive::readRecord(in, userId);
    } else {
        in >> userId.userNumber >> userId.userName;
    }
    // Archives before 535 hold no option, so a value left from before the load must not survive.
    m_byteOption = 0;
    if (v >= 535)
        in >> m_byteOption;
    quint32 container = 0;
    in >> container;
    // The id travels as unsigned; -1 is saved as 0xFFFFFFFF and turns back into -1 here.
    m_containerId = static_cast<std::int32_t>(container);

    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinMemberSize);
    std::vector<std::uint32_t> members;
    members.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 member = 0;
        in >> member;
        members.push_back(member);
    }
    in.endTag(Archive::TagVector);
    // The old list is replaced only after the new one has been read up to its end tag.
    m_members = std::move(members);
}

void PixtureGroup::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << m_byteOption << static_cast<quint32>(m_containerId);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_members.size());
    for (std::uint32_t member : m_members)
        out << static_cast<quint32>(member);
    out.endTag(Archive::TagVector);
}

std::int64_t PixtureGroup::memberAt(std::int64_t position) const
{
    if (position < 0 || static_cast<std::uint64_t>(position) >= m_members.size())
        return -1;
    return m_members[static_cast<std::size_t>(position)];
}

void PixtureGroup::setMembersFromIdSet(const Pellin::Bitvector& ids)
{
    m_members.clear();
    for (bitvector_iterator it(ids); it != bitvector_iterator(); ++it)
        m_members.push_back(static_cast<std::uint32_t>(*it));
}

void PixtureGroup::setMembersFromSet(const std::set<std::uint32_t>& members)
{
    // A std::set iterates in ascending order without duplicates, and the list takes on both
    // properties.
    m_members.assign(members.begin(), members.end());
}

void PixtureGroup::insertMember(std::uint32_t member, std::int64_t position)
{
    if (position < 0 || static_cast<std::uint64_t>(position) >= m_members.size())
        m_members.push_back(member);
    else
        m_members.insert(m_members.begin() + position, member);
}

void PixtureGroup::insertMembers(const std::vector<std::uint32_t>& members, std::int64_t position)
{
    // Negative positions go to the front here, whereas insertMember appends for them. The source
    // must not be this group's own member vector, as inserting a vector's own range into itself is
    // not allowed.
    const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, std::int64_t(m_members.size())));
    m_members.insert(m_members.begin() + static_cast<std::ptrdiff_t>(at), members.begin(), members.end());
}

std::int64_t PixtureGroup::removeMember(std::uint32_t member)
{
    const std::int64_t position = indexOfMember(member);
    // Later duplicates of the member stay in the list.
    if (position >= 0)
        m_members.erase(m_members.begin() + position);
    return position;
}

void PixtureGroup::removeMembers(const std::vector<std::uint32_t>& members)
{
    // Unlike removeMember, this drops every occurrence; the set keeps each lookup short when both
    // lists are long.
    const std::set<std::uint32_t> gone(members.begin(), members.end());
    std::erase_if(m_members, [&gone](std::uint32_t member) { return gone.count(member) != 0; });
}

void PixtureGroup::removeMembers(const Pellin::Bitvector& members)
{
    std::erase_if(m_members, [&members](std::uint32_t member) { return Pellin::safeBitvectorTest(members, member); });
}

void PixtureGroup::moveMember(std::int64_t from, std::int64_t to)
{
    const auto size = static_cast<std::int64_t>(m_members.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to)
        return;
    const auto begin = m_members.begin();
    // Rotating the span between both positions moves one member and keeps the others in order. In
    // A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
}

bool PixtureGroup::containsMember(std::uint32_t member) const
{
    return indexOfMember(member) >= 0;
}

std::int64_t PixtureGroup::indexOfMember(std::uint32_t member) const
{
    // The list is not kept sorted, so the search is linear and finds the first of any duplicates.
    const auto it = std::find(m_members.begin(), m_members.end(), member);
    return it == m_members.end() ? -1 : it - m_members.begin();
}
