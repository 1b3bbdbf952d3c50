#pragma once

// A status value that every instance of a module publishes.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMInstanceStatusVariable
{
public:
    ARCHIVE_RECORD_CODE(IoMInstanceStatusVariable, 420)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMInstanceStatusVariable&) const = default;

    QString key;
    QString label;
    // 0: string, the only type.
    std::int8_t type = 0;
};
