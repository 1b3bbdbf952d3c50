#pragma once

// A numbered, named list of the pixture indices of one container, object array 44.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/core/user_object_id.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <set>
#include <vector>

class PixtureGroup : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(406)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::PixtureGroup; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixtureGroup>(*this);
    }

    // The member at a position, -1 out of range.
    std::int64_t memberAt(std::int64_t position) const;
    void setMembersFromIdSet(const Pellin::Bitvector& ids);
    void setMembersFromSet(const std::set<std::uint32_t>& members);
    // -1 or a position at or beyond the end appends.
    void insertMember(std::uint32_t member, std::int64_t position);
    // At the position, clamped to the end.
    void insertMembers(const std::vector<std::uint32_t>& members, std::int64_t position);
    // Removes the first occurrence; its former position, -1 when absent.
    std::int64_t removeMember(std::uint32_t member);
    void removeMembers(const std::vector<std::uint32_t>& members);
    void removeMembers(const Pellin::Bitvector& members);
    // The member at `from` moves to `to`; the members between shift by one.
    void moveMember(std::int64_t from, std::int64_t to);
    bool containsMember(std::uint32_t member) const;
    std::int64_t indexOfMember(std::uint32_t member) const;

    void setUserId(const UserObjectId& id) { userId = id; }
    std::uint8_t getByteOption() const { return m_byteOption; }
    void setByteOption(std::uint8_t option) { m_byteOption = option; }
    std::int32_t getContainerId() const { return m_containerId; }
    void setContainerId(std::int32_t containerId) { m_containerId = containerId; }
    const std::vector<std::uint32_t>& getMembers() const { return m_members; }
    void setMembers(std::vector<std::uint32_t> members) { m_members = std::move(members); }

private:
    std::uint8_t m_byteOption = 0;
    std::int32_t m_containerId = -1;
    std::vector<std::uint32_t> m_members;
};
