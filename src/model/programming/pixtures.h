#pragma once

// Pixtures: lightweight placed instances of a fixture model, numbered entries
// of large containers that keep every entry at its index for life; and
// pixture groups, named lists of the indices of one container.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "pellin_core/id_set.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class FixtureModel;

// One pixture. Stream form: uint32 user number (low 24 bits), uint16
// attribute (low 8 bits), int32, int32, float, uint16 model id.
class Pixture
{
public:
    ARCHIVE_RECORD_CODE(Pixture, 256)

    static constexpr std::uint16_t NoModel = 0xFFFF;

    Pixture() : userNumber(0), attribute(255) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const Pixture& other) const;

    std::uint32_t userNumber : 24;
    std::uint32_t attribute : 8;
    std::int32_t wordA = 0;
    std::int32_t wordB = 0;
    float scalar = 0.0f;
    // The pixture's FixtureModel; NoModel in an entry that holds no pixture.
    std::uint16_t modelId = NoModel;
};

// A pixture across the system: the entry index in bits 8 to 31 and the
// container id in bits 0 to 7, each held at its largest value when beyond it.
std::uint32_t pixtureKey(std::uint32_t index, std::uint32_t containerId);
// A key of 0xFFFFFF00 or more, or with container 255, names no pixture.
bool isPixtureKeyValid(std::uint32_t key);

// The pixtures of an archive of version 71 and older, kept for the project's
// conversion: every entry at its index, and the container's user numbers.
struct OldPixtureContainer
{
    static constexpr std::uint32_t Size = 256000;

    std::vector<Pixture> pixtures = std::vector<Pixture>(Size);
    FreeUserNumbers userNumbers{100000};
};

// Up to 512000 pixtures in 50 chunks of 10240, object array 38.
class PixtureContainer : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(255)
    static constexpr Archive::ArrayId _getArrayId() { return 38; }

    static constexpr std::uint32_t ChunkSize = 10240;
    static constexpr std::uint32_t ChunkCount = 50;
    static constexpr std::uint32_t MaxPixtures = ChunkSize * ChunkCount;

    PixtureContainer() = default;
    explicit PixtureContainer(std::uint32_t capacity) : m_capacity(capacity) {}

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixtureContainer>(*this);
    }

    // Stores the pixture at a free index (-1: the first free one) and adds the
    // model's element count to the total; the index, or -1 when the index is
    // beyond the container, already used, or no index is free.
    std::int64_t add(std::int64_t index, const Pixture& pixture, const FixtureModel* model);
    // As add, the model looked up by the pixture's model id as the calling thread sees it.
    std::int64_t set(std::int64_t index, const Pixture& pixture);
    // Frees a used index; the total loses the committed model's element count.
    void remove(std::int64_t index);

    bool isUsed(std::int64_t index) const;
    // The entry of a used index (a default pixture for any other).
    const Pixture& at(std::int64_t index) const;
    std::int64_t firstIndex() const;
    std::int64_t nextIndex(std::int64_t index) const;
    // One past the highest used index; 0 when the container is empty.
    std::uint32_t endIndex() const;
    std::uint32_t usedCount() const;

    // Refused (false) below the number of pixtures in use, which it would otherwise lose.
    bool setCapacity(std::uint32_t capacity);
    std::uint32_t getCapacity() const { return m_capacity; }
    std::uint32_t getElementTotal() const { return m_elementTotal; }

private:
    struct Chunk
    {
        std::vector<Pixture> entries;
        Pellin::Bitvector freeBits;
        std::uint16_t count = 0;
        std::int16_t highest = -1;

        bool isUsed(std::uint32_t position) const
        {
            return !entries.empty() && position < freeBits.size() && !freeBits.test(position);
        }
        void allocate();
        void release();
        // The first used position at or after `from`, -1 when none.
        std::int64_t firstUsedFrom(std::uint32_t from) const;
    };

    std::int64_t firstUsedFrom(std::uint64_t index) const;
    void place(std::uint32_t index, const Pixture& pixture);
    void loadChunks(Archive::InStream& in);
    void loadFlatList(Archive::InStream& in);
    void loadOldList(Archive::InStream& in);

    std::uint32_t m_capacity = 0;
    std::array<Chunk, ChunkCount> m_chunks;
    std::uint32_t m_elementTotal = 0;
};

// A numbered, named list of the pixture indices of one container, object array 44.
class PixtureGroup : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(406)
    static constexpr Archive::ArrayId _getArrayId() { return 44; }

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
