#pragma once

// A set driven by the outputs of a partner building-control system.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

#include <cstdint>

class CorvaneOutputTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(656)
    CorvaneOutputTagSet();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return CorvaneOutput; }
    bool isCalendarEditable() const override { return false; }

    // Carried and stored only.
    std::uint8_t getOutputSetting() const { return outputSetting; }
    void setOutputSetting(std::uint8_t value) { outputSetting = value; }

private:
    std::uint8_t outputSetting = 16;
};
