#pragma once

// A rendered frame array, object array 9: the names (QUuids) of the frame
// files that frame-reference, pixel media and DMX recording elements play,
// and the object the frames were rendered for.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QUuid>

#include <array>
#include <cstdint>

class FrameArray : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(167)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::FrameArray; }

    // Entry 0 names the array; entry i + 1 the frame file of sub-array i.
    static constexpr std::uint32_t UuidCount = 41;
    static constexpr std::uint32_t SubArrayCount = UuidCount - 1;
    // The arrays frames are rendered for: pixel matrices and DMX recordings.
    static constexpr std::uint32_t PixelMatrixArray = 8;
    static constexpr std::uint32_t DmxRecordingArray = 55;

    // A new random name for the array, no frame files, no source.
    FrameArray();
    // The source as one value: low half the array, high half the object id.
    explicit FrameArray(std::uint64_t source);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FrameArray>(*this); }

    const QUuid& getUuid() const { return m_uuids[0]; }
    // Sub-array index 0-39.
    const QUuid& getFrameUuid(std::uint32_t subArray) const;
    void renewFrameUuid(std::uint32_t subArray);
    void clearFrameUuid(std::uint32_t subArray);

    std::uint32_t getSourceArray() const { return m_sourceArray; }
    std::uint32_t getSourceId() const { return m_sourceId; }
    void setSource(std::uint32_t arrayId, std::uint32_t objectId)
    {
        m_sourceArray = arrayId;
        m_sourceId = objectId;
    }

private:
    std::array<QUuid, UuidCount> m_uuids;
    std::uint32_t m_sourceArray = 0xFFFFFFFFu;
    std::uint32_t m_sourceId = 0xFFFFFFFFu;
};
