#pragma once

// The status values that IO-module instances changed since the last runtime
// refresh, posted to the application object: instance id to key to value.

#include <QEvent>
#include <QMap>
#include <QString>

#include <cstdint>

using IoMStatusValues = QMap<std::uint32_t, QMap<QString, QString>>;

class IoMStatusChangedEvent : public QEvent
{
public:
    explicit IoMStatusChangedEvent(const IoMStatusValues& changes);

    // Registered once, on first use.
    static QEvent::Type type();

    const IoMStatusValues& getChanges() const { return m_changes; }

private:
    IoMStatusValues m_changes;
};
