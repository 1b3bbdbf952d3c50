#pragma once

// The edit operations of a touch theme's schedule page; each acts on the
// current selection and edit state.

namespace Touch {

class ScheduleEditInterface
{
public:
    virtual ~ScheduleEditInterface() = default;

    virtual void startAddNewEvent() = 0;
    virtual void startEditSeries() = 0;
    virtual void startEditInstance() = 0;
    virtual void cancel() = 0;
    virtual void commit() = 0;
    virtual void deleteSeries() = 0;
    virtual void deleteInstance() = 0;
};

} // namespace Touch
