#pragma once

// A trigger's request to forward an alert to the remote site (Quadrik),
// posted to the application object. Nothing in this program carries it out:
// the event and its payload are the interface for the component that will.

#include <QEvent>
#include <QString>

#include <cstdint>

class SendQuadrikAlertEvent : public QEvent
{
public:
    // `time`: microseconds since 1970 (system clock).
    SendQuadrikAlertEvent(std::uint8_t alertLevel, std::int64_t time, const QString& message);

    // Registered once, on first use.
    static QEvent::Type type();

    std::uint8_t getAlertLevel() const { return m_alertLevel; }
    std::int64_t getTime() const { return m_time; }
    const QString& getMessage() const { return m_message; }

private:
    std::uint8_t m_alertLevel;
    std::int64_t m_time;
    QString m_message;
};
