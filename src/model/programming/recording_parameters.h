#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 15 "Recording": a range of a DMX recording (object array 55).
struct RecordingParameters
{
    std::uint32_t recordingId = 0xFFFFFFFFu;
    bool timingFlag = false;
    std::uint32_t timing = 1;
    std::int32_t start = 0; // marker int-max
    std::int32_t end = 0;   // marker int-max

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RecordingParameters&) const = default;
    void merge(const RecordingParameters& other);
    // Keeps start not after end.
    void apply(const RecordingParameters& edit);
    bool needsRebuild(const RecordingParameters& other) const;
};
