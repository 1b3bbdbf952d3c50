#pragma once

// Up to 512000 pixtures in 50 chunks of 10240, object array 38.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_object_id.h"
#include "model/programming/pixture.h"
#include "pellin_core/id_set.h"

#include <array>
#include <cstdint>
#include <vector>

class FixtureModel;

class PixtureContainer : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(255)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::PixtureContainer; }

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
