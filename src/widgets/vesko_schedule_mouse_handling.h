#pragma once

// Turns the gestures of the schedule views into the calendar's actions: a
// click on an empty place selects its date, a double click there asks for a
// new one-hour event and one on an event asks to edit it, a drawn range asks
// for a new event of that length, and dragging an occurrence or one of its
// edges becomes one undo command. A drag onto a date the series leaves out
// changes nothing and is reported with that date.

#include "commands/command_services.h"
#include "scheduling/views/mouse_handler.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <memory>

class UndoFramework;

class VeskoScheduleMouseHandling : public QObject, public Scheduling::MouseHandler
{
    Q_OBJECT

public:
    static constexpr qint64 NewEventSeconds = 3600;

    VeskoScheduleMouseHandling(UndoFramework& undo, const CommandServices& services, QObject* parent = nullptr);
    ~VeskoScheduleMouseHandling() override;

signals:
    // The length a whole number of seconds.
    void addNewEvent(const QDateTime& start, qint64 seconds);
    void editEvent(std::uint32_t eventId);
    void dateSelected(const QDate& date);
    void moveInstanceFailed(std::uint32_t eventId, const QDate& date);
    void rejectedNewDate();
    void modifyInstanceStartFailed(std::uint32_t eventId, const QDate& date);

protected:
    void createRange(const QDateTime& start, const QDateTime& end) override;
    void moveInstance(const Scheduling::EventInstance& occurrence, const QDateTime& start) override;
    void setInstanceStart(const Scheduling::EventInstance& occurrence, const QDateTime& start,
                          Scheduling::Views::Item* item) override;
    void setInstanceEnd(const Scheduling::EventInstance& occurrence, const QDateTime& end,
                        Scheduling::Views::Item* item) override;
    bool handleClick(const QMouseEvent& event, int clickCount) override;

private:
    // Whether the event's series leaves the date out.
    static bool excludes(std::uint32_t eventId, const QDate& date);
    template <typename Command>
    bool push(std::unique_ptr<Command> command);

    UndoFramework& m_undo;
    CommandServices m_services;
};
