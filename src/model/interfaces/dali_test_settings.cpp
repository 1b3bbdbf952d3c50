#include "model/interfaces/dali_test_settings.h"

#include "archive/member_io.h"
#include "archive/stream.h"

const DaliTestSchedule& DaliTestSettings::getSchedule(int which) const
{
    return which == DurationTest ? durationTestSchedule : functionTestSchedule;
}

void DaliTestSettings::setSchedule(int which, const DaliTestSchedule& schedule)
{
    if (which == FunctionTest)
        functionTestSchedule = schedule;
    else if (which == DurationTest)
        durationTestSchedule = schedule;
}

void DaliTestSettings::load(Archive::InStream& in)
{
    in >> functionTestEnabled >> durationTestEnabled;
    Archive::readRecord(in, functionTestSchedule);
    Archive::readRecord(in, durationTestSchedule);
}

void DaliTestSettings::save(Archive::OutStream& out) const
{
    out << functionTestEnabled << durationTestEnabled;
    Archive::writeRecord(out, functionTestSchedule);
    Archive::writeRecord(out, durationTestSchedule);
}
