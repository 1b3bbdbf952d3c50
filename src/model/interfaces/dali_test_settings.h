#pragma once

// Whether the function and duration tests run, and when.

#include "archive/record_code.h"
#include "model/interfaces/dali_test_schedule.h"

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DaliTestSettings
{
public:
    ARCHIVE_RECORD_CODE(DaliTestSettings, 206)

    enum Which : int {
        FunctionTest = 0,
        DurationTest = 1,
    };

    // The duration-test schedule for 1, the function-test schedule otherwise.
    const DaliTestSchedule& getSchedule(int which) const;
    // Does nothing for values other than 0 and 1.
    void setSchedule(int which, const DaliTestSchedule& schedule);

    // bool, bool, then the two schedules each between tags 188.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DaliTestSettings&) const = default;

    bool functionTestEnabled = false;
    bool durationTestEnabled = false;
    DaliTestSchedule functionTestSchedule;
    DaliTestSchedule durationTestSchedule;
};
