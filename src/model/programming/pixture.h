#pragma once

// One pixture. Stream form: uint32 user number (low 24 bits), uint16
// attribute (low 8 bits), int32, int32, float, uint16 model id.

#include "archive/record_code.h"
#include "model/core/user_object_id.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class Pixture
{
public:
    ARCHIVE_RECORD_CODE(Pixture, 256)

    static constexpr std::uint16_t NoModel = 0xFFFF;

    Pixture() : userNumber(0), attribute(255) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const Pixture& other) const;

    std::uint32_t userNumber : 24;
    std::uint32_t attribute : 8;
    std::int32_t wordA = 0;
    std::int32_t wordB = 0;
    float scalar = 0.0f;
    // The pixture's FixtureModel; NoModel in an entry that holds no pixture.
    std::uint16_t modelId = NoModel;
};

// A pixture across the system: the entry index in bits 8 to 31 and the
// container id in bits 0 to 7, each held at its largest value when beyond it.
std::uint32_t pixtureKey(std::uint32_t index, std::uint32_t containerId);
// A key of 0xFFFFFF00 or more, or with container 255, names no pixture.
bool isPixtureKeyValid(std::uint32_t key);
