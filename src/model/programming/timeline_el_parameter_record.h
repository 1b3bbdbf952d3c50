#pragma once

// One parameter record behind a type-erased interface: an element owns the
// record of its current type and copies, compares, merges and applies it
// without knowing its layout.

#include "archive/load_context.h"

#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class TimelineElParameterRecord
{
public:
    virtual ~TimelineElParameterRecord() = default;
    virtual std::unique_ptr<TimelineElParameterRecord> clone() const = 0;
    virtual void load(Archive::InStream& in) = 0;
    virtual void save(Archive::OutStream& out) const = 0;
    // False for a record of another class.
    virtual bool equals(const TimelineElParameterRecord& other) const = 0;
    // Both do nothing with a record of another class.
    virtual void merge(const TimelineElParameterRecord& other) = 0;
    virtual void apply(const TimelineElParameterRecord& edit) = 0;
    virtual bool needsRebuild(const TimelineElParameterRecord& other) const = 0;
};
