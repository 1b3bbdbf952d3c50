#pragma once

// The schedule helper: the project's scheduled events on the calendar page,
// where dragging occurrences changes them. Everything changed while it is
// open becomes one undo step, "Configure schedule", on Finish; Cancel takes
// it all back.

#include "helpers/helper_widget.h"

class CalendarPage;
class CommandServices;
class ScheduleTagSetModel;
class SpaceMetaData;
class UndoFramework;

class ScheduleHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { CalendarPageId = 0 };

    // The schedule model shows the events, the space metadata gives scene
    // events their space's colour, the undo framework takes the drags.
    ScheduleHelper(ScheduleTagSetModel& model, const SpaceMetaData& spaces, UndoFramework& undo,
                   const CommandServices& services, QWidget* parent = nullptr);
    ~ScheduleHelper() override;

    void retranslate() override;
    QSize contentSizeHint() const override;

    CalendarPage* calendarPage() const { return m_calendar; }

private:
    CalendarPage* m_calendar = nullptr;
};
