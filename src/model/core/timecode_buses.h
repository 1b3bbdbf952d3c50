#pragma once

// The project's twelve timecode buses (bus identifiers 100 to 111): whether a
// remote device has claimed each one, and the two frame counts that tune how
// playback follows the incoming timecode. Project singleton: object 3 of
// object array 0.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/timecode_bus_settings.h"

#include <cstdint>
#include <vector>

class TimecodeBuses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(104)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 3;
    static constexpr std::uint32_t BusCount = 12;
    static constexpr std::uint32_t FirstBusId = 100;

    TimecodeBuses();

    // Section 6 of the entries, each framed with tag 117. A stored table of
    // fewer than 12 entries is filled up with free ones; a longer one is kept.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Entries are addressed by bus identifier minus 100; indices above 11 are
    // never touched. Claiming a claimed bus or freeing a free one is reported,
    // then done all the same.
    void markUsed(std::uint32_t index);
    void markFree(std::uint32_t index);
    // True for an index above 11.
    bool isUsed(std::uint32_t index) const;
    std::uint16_t getFreewheelFrames(std::uint32_t index) const;
    void setFreewheelFrames(std::uint32_t index, std::uint16_t frames);
    std::uint16_t getResyncFrames(std::uint32_t index) const;
    void setResyncFrames(std::uint32_t index, std::uint16_t frames);

    const std::vector<TimecodeBusSettings>& getSettings() const { return settings; }

private:
    std::vector<TimecodeBusSettings> settings;
};
