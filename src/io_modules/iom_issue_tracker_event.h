#pragma once

// The issues an instance reports for one of its project triggers, conditions
// or actions; only the instance is asked.

#include "io_modules/iom_object_address.h"

#include <QEvent>
#include <QList>
#include <QString>

#include <future>

class IoMIssueTrackerEvent : public QEvent
{
public:
    explicit IoMIssueTrackerEvent(const IoMObjectAddress& address)
        : QEvent(type())
        , m_address(address)
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    const IoMObjectAddress& getAddress() const { return m_address; }
    std::promise<QList<QString>>& getPromise() { return m_promise; }

private:
    IoMObjectAddress m_address;
    std::promise<QList<QString>> m_promise;
};
