#pragma once

// Groups: named, coloured sets of fixtures, fixture elements and other groups
// that the user programs as one target. Four kinds share the class: user
// groups, system groups (reserved ids), the default group of a fixture model
// and the group of a space.

#include "archive/object_base.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_model_key.h"
#include "model/core/group_context.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "pellin_core/id_set.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class Group : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(126)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Group; }

    // The payload of a space group: the space, and a pixel matrix linked with
    // the group (object array 8); -1 for none.
    class SpaceData
    {
    public:
        ARCHIVE_RECORD_CODE(SpaceData, 712)

        // The pixel matrix id is stored from archive version 731 on.
        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const SpaceData&) const = default;

        std::int32_t spaceId = -1;
        std::int32_t pixelMatrixId = -1;
    };

    enum KindIndex : std::uint8_t {
        UserGroupKind = 0,
        SystemGroupKind = 1,
        DefaultGroupKind = 2,
        SpaceGroupKind = 3,
    };
    struct UserKind
    {
        bool operator==(const UserKind&) const = default;
    };
    struct SystemKind
    {
        bool operator==(const SystemKind&) const = default;
    };
    // Alternatives in the order of their stored index.
    using Kind = std::variant<UserKind, SystemKind, FixtureModelKey, SpaceData>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint32_t getColour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour; }

    const Kind& getKind() const { return m_kind; }
    KindIndex getKindIndex() const { return static_cast<KindIndex>(m_kind.index()); }
    bool isUserGroup() const { return m_kind.index() == UserGroupKind; }
    bool isSystemGroup() const { return m_kind.index() == SystemGroupKind; }
    bool isDefaultGroup() const { return m_kind.index() == DefaultGroupKind; }
    bool isSpaceGroup() const { return m_kind.index() == SpaceGroupKind; }

    std::optional<FixtureModelKey> getFixtureModelKey() const;
    void setDefaultGroup(const FixtureModelKey& key) { m_kind = key; }
    // One of the built-in groups ("All Groups", "All Fixtures", "All Pixel Matrices").
    void setSystemGroup() { m_kind = SystemKind{}; }
    std::int32_t getSpaceId() const;
    void setSpaceGroup(std::int32_t spaceId);
    std::int32_t getPixelMatrixId() const;
    // Only a space group takes a pixel matrix.
    void setPixelMatrixId(std::int32_t pixelMatrixId);

    // The reserved ids of system groups: 0, 1, 2 and 65532 to 65535.
    static bool isSystemGroup(Archive::ObjectId groupId);
    // False for a reserved id; otherwise true unless that group exists and is a default group.
    static bool isUserGroup(Archive::ObjectId groupId, const GroupContext& context);
    static bool isDefaultGroup(Archive::ObjectId groupId, const GroupContext& context);
    static bool isSpaceGroup(Archive::ObjectId groupId, const GroupContext& context);

    // Members.
    const std::vector<FixOrGroupKey>& getMembers() const { return m_members; }
    // Kinds 1, 2 and 3, and kind 7 in a space group.
    bool canInsertKeyType(const FixOrGroupKey& key) const;
    // Whether the key may be added: never twice, never this group itself, never
    // a group that contains this one, kind 7 only in a space group.
    bool canInsertKey(const FixOrGroupKey& key, const GroupContext& context) const;
    // Whether a group with that id is a member, directly or in any nested group.
    bool containsGroup(Archive::ObjectId groupId, const GroupContext& context) const;
    bool contains(const FixOrGroupKey& key) const { return indexOf(key) >= 0; }
    // Inserts before `position`; -1, or a position at or beyond the end, appends.
    bool insertKey(const FixOrGroupKey& key, int position = -1);
    // Removes the first equal member; its position, or -1 when it is no member.
    int removeKey(const FixOrGroupKey& key);
    int indexOf(const FixOrGroupKey& key) const;
    void removeKeys(const std::function<bool(const FixOrGroupKey&)>& predicate);

    // Add the fixtures, or the fixture elements, of the members (nested groups
    // included) to a set sized to the fixture or element array; ids beyond the
    // set's size are left out.
    void getFixtureIds(Pellin::Bitvector& ids, const GroupContext& context) const;
    void getFixtureElementIds(Pellin::Bitvector& ids, const GroupContext& context) const;
    // Sets the bit of every direct member that names a fixture (kind 1) or a
    // fixture element (kind 7) by its object id; other kinds and ids beyond
    // the mask's size are left out. Nested groups are not walked.
    void markMembers(Pellin::Bitvector& mask) const;

private:
    template <class Visit>
    void walkMembers(const GroupContext& context, Visit&& visit) const;

    std::uint32_t m_colour = 0;
    Kind m_kind;
    std::vector<FixOrGroupKey> m_members;
};
