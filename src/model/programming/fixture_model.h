#pragma once

// Fixture models as the project keeps them, and the records of their definitions: elements,
// parameters and ranges, patch maps, hue tables and RDM keys.

#include "archive/object_base.h"
#include "archive/record_code.h"

// One fixture model the project's fixtures use, object array 34.
class FixtureModel : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(230)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureModel>(*this);
    }
};

// The header of a fixture model.
class FixtureModelSpec
{
public:
    ARCHIVE_RECORD_CODE(FixtureModelSpec, 121)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One element of a fixture model.
class FixtureModelElement
{
public:
    ARCHIVE_RECORD_CODE(FixtureModelElement, 130)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The range-mode word of a parameter range.
class RangeMode
{
public:
    ARCHIVE_RECORD_CODE(RangeMode, 112)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One named range of a parameter.
class ParamRange
{
public:
    ARCHIVE_RECORD_CODE(ParamRange, 113)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One parameter of an element, keyed by function id.
class Parameter
{
public:
    ARCHIVE_RECORD_CODE(Parameter, 114)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A channel of an element with a constant value.
class ConstChanInfo
{
public:
    ARCHIVE_RECORD_CODE(ConstChanInfo, 115)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A patch point of an element.
class PatchPointData
{
public:
    ARCHIVE_RECORD_CODE(PatchPointData, 116)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A patch point and its patch order.
class PatchMapEntry
{
public:
    ARCHIVE_RECORD_CODE(PatchMapEntry, 124)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A channel of an element that repeats another channel.
class DuplicateChanInfo
{
public:
    ARCHIVE_RECORD_CODE(DuplicateChanInfo, 299)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The table of one hue channel.
class HueTable
{
public:
    ARCHIVE_RECORD_CODE(HueTable, 270)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The RDM identity of a fixture model.
class RdmKey
{
public:
    ARCHIVE_RECORD_CODE(RdmKey, 297)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
