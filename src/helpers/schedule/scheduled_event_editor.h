#pragma once

// What the event time page expects of each of its editors (start, end,
// recurrence): the event, occurrence date and schedule kind it edits. The
// page hands the event over with setEvent; an editor loads it with its
// widgets' signals blocked, so that loading never issues a command. Each
// editor takes the services its commands need itself.

#include "archive/archive_error.h"

#include <QDate>

#include <cstdint>

class ScheduledEventEditor
{
public:
    ScheduledEventEditor() = default;
    virtual ~ScheduledEventEditor() = default;
    ScheduledEventEditor(const ScheduledEventEditor&) = delete;
    ScheduledEventEditor& operator=(const ScheduledEventEditor&) = delete;

    // Stores the three values and always prepares; only a change of any of
    // them resets the remembered choices and loads the event again.
    virtual void setEvent(Archive::ObjectId eventId, std::uint8_t kind, const QDate& instanceDate);
    // Loads the stored event again, when there is one.
    void reloadEvent();

    Archive::ObjectId eventId() const { return m_eventId; }
    // Invalid: the whole series.
    QDate instanceDate() const { return m_instanceDate; }
    std::uint8_t kind() const { return m_kind; }

protected:
    // Works on the stored values; nothing by default.
    virtual void prepareForEvent() {}
    // Reads the committed event into the widgets, their signals blocked.
    virtual void loadEvent(Archive::ObjectId eventId) = 0;
    // Forgets the values remembered for choices the event does not use.
    virtual void resetDefaults() {}

private:
    Archive::ObjectId m_eventId = Archive::INVALID_OBJECT;
    QDate m_instanceDate;
    std::uint8_t m_kind = 255;
};
