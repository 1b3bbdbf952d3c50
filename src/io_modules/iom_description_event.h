#pragma once

// The display text of one IO-module trigger, condition or action, asked by
// the description texts of the GUI; answered by the instance the object
// names, else by the first module that knows its template.

#include "io_modules/iom_object_address.h"

#include <QEvent>
#include <QString>

#include <future>

class IoMDescriptionEvent : public QEvent
{
public:
    explicit IoMDescriptionEvent(const IoMObjectAddress& address)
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
    std::promise<QString>& getPromise() { return m_promise; }

private:
    IoMObjectAddress m_address;
    std::promise<QString> m_promise;
};
