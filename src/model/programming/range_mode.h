#pragma once

// The range-mode word of a range: bit i set when the range's name holds word i
// of the range-mode table ("continuous", "snap", "spin>", ...). Stream form:
// one uint16; owners frame it with tag 112.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class RangeMode
{
public:
    ARCHIVE_RECORD_CODE(RangeMode, 112)

    enum Bit : std::uint16_t {
        Continuous = 1u << 0,
        Snap = 1u << 1,
        SpinForward = 1u << 2,
        SpinBackward = 1u << 3,
        SpinStop = 1u << 4,
        Index = 1u << 5,
        Forward = 1u << 6,
        Backward = 1u << 7,
        ForwardBackward = 1u << 8,
        Shake = 1u << 9,
        Scan = 1u << 10,
    };

    // Every range-mode word found in the name, case-sensitively.
    static RangeMode fromName(const QString& name);

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const RangeMode&) const = default;

    std::uint16_t bits = 0;
};
