#pragma once

// The emergency tag set: its own enter and exit fade times in seconds.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

#include <chrono>
#include <cstdint>

class EmergencyTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(462)
    EmergencyTagSet();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return Emergency; }
    bool showsDefaultTag() const override { return false; }

    // Entering emergency fades with the set's fade time, in whole seconds.
    std::chrono::seconds getEnterFadeTime() const;
    void setEnterFadeTime(std::chrono::seconds seconds);
    std::chrono::seconds getExitFadeTime() const { return std::chrono::seconds(exitFadeTime); }
    void setExitFadeTime(std::chrono::seconds seconds) { exitFadeTime = static_cast<std::uint32_t>(seconds.count()); }

private:
    std::uint32_t exitFadeTime = 5; // seconds
};
