/*
 * Wraps a parameter struct R, which needs no base class of its own, so that an element can own it
 * through the type-erased interface. Calls are forwarded to the held struct; those that take a
 * second record first cast it to the same holder type, so two different structs are never mixed.
 */
#pragma once

// TimelineElParameterHolder: the timeline el parameter holder, one kind of TimelineElParameterRecord.

#include "archive/load_context.h"
#include "model/programming/timeline_el_parameter_record.h"

#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

template <class R>
class TimelineElParameterHolder final : public TimelineElParameterRecord
{
public:
    TimelineElParameterHolder() = default;
    explicit TimelineElParameterHolder(const R& r) : record(r) {}

    std::unique_ptr<TimelineElParameterRecord> clone() const override
    {
        return std::make_unique<TimelineElParameterHolder>(record);
    }
    void load(Archive::InStream& in) override { record.load(in); }
    void save(Archive::OutStream& out) const override { record.save(out); }
    bool equals(const TimelineElParameterRecord& other) const override
    {
        const auto* o = dynamic_cast<const TimelineElParameterHolder*>(&other);
        return o && record == o->record;
    }
    void merge(const TimelineElParameterRecord& other) override
    {
        if (const auto* o = dynamic_cast<const TimelineElParameterHolder*>(&other))
            record.merge(o->record);
    }
    void apply(const TimelineElParameterRecord& edit) override
    {
        if (const auto* o = dynamic_cast<const TimelineElParameterHolder*>(&edit))
            record.apply(o->record);
    }
    bool needsRebuild(const TimelineElParameterRecord& other) const override
    {
        // The check is optional for R: a struct without a needsRebuild method still compiles here
        // and reports false.
        if constexpr (requires(const R& a, const R& b) { a.needsRebuild(b); }) {
            const auto* o = dynamic_cast<const TimelineElParameterHolder*>(&other);
            return o && record.needsRebuild(o->record);
        } else {
            (void)other;
            return false;
        }
    }

    // Public because TimelineEl::parametersAs returns a pointer straight to it; that pointer dies
    // with this holder.
    R record;
};
