#pragma once

// The occupancy tag set: switched by occupancy sensors, with an optional blink warning before the lights go
// to unoccupied.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

class OccupancyTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(501)
    OccupancyTagSet();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return Occupancy; }

    // Whether the lights blink before the set goes to unoccupied.
    bool isBlinkWarningOn() const { return blinkWarningOn; }
    void setBlinkWarningOn(bool on) { blinkWarningOn = on; }

private:
    bool blinkWarningOn = true;
};
