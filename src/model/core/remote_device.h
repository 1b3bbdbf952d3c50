#pragma once

// Remote devices: units of the own hardware family that work beside a controller.

#include "archive/object_base.h"
#include "archive/record_code.h"

// A remote device, object array 20.
class RemoteDevice : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(166)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<RemoteDevice>(*this);
    }
};

// A remote-device key: hardware type and device number.
class RDKey
{
public:
    ARCHIVE_RECORD_CODE(RDKey, 162)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
