#pragma once

// Posted to the application for a file the system asked it to open before
// the program was launched: it is opened once launch has run.

#include <QEvent>
#include <QString>

class FileOpenedEvent : public QEvent
{
public:
    explicit FileOpenedEvent(const QString& path) : QEvent(eventType()), m_path(path) {}

    const QString& path() const { return m_path; }

    // Registered once per process, on first use.
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

private:
    QString m_path;
};
