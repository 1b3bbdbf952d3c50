#pragma once

// When RDM tests run: a time of day and a recurrence rule.

#include "archive/record_code.h"

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// A time of day and a recurrence rule.
class TestSchedule
{
public:
    ARCHIVE_RECORD_CODE(TestSchedule, 653)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
