#pragma once

// Project-wide singletons of object array 0: timecode buses, the web interface and integrations. The
// project properties, the audio buses and sources and the resource keys have headers of their own.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The timecode buses of the project.
class TimecodeBuses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(104)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TimecodeBuses>(*this);
    }
};

// The settings of one timecode bus.
class TimecodeBusSettings
{
public:
    ARCHIVE_RECORD_CODE(TimecodeBusSettings, 117)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
