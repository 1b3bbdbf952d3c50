/*
 * Keeps two maps under one mutex: the values last published and the changes waiting to follow
 * them. setStatus files a differing value as pending, publish posts the pending map and merges it
 * into the published one, and snapshot overlays the two on a copy.
 */
#include "io_modules/objects/iom_status_publisher.h"

#include <QCoreApplication>

IoMStatusPublisher::IoMStatusPublisher(QObject* receiver)
    : m_receiver(receiver)
{
}

void IoMStatusPublisher::setStatus(std::uint32_t instanceId, const QString& key, const QString& value)
{
    std::lock_guard lock(m_mutex);
    QString& published = m_published[instanceId][key];
    if (published == value) {
        const auto instance = m_pending.find(instanceId);
        if (instance != m_pending.end()) {
            instance->remove(key);
            // An instance left without changes must go too, or publish would find the map
            // non-empty and post an event with nothing in it.
            if (instance->isEmpty())
                m_pending.erase(instance);
        }
        return;
    }
    m_pending[instanceId][key] = value;
}

void IoMStatusPublisher::publish()
{
    std::lock_guard lock(m_mutex);
    if (m_pending.isEmpty())
        return;
    // The event copies the pending map, which is cleared below, and Qt owns the event once it is
    // posted.
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, new IoMStatusChangedEvent(m_pending), Qt::NormalEventPriority);
    for (auto instance = m_pending.cbegin(); instance != m_pending.cend(); ++instance) {
        QMap<QString, QString>& values = m_published[instance.key()];
        for (auto value = instance->cbegin(); value != instance->cend(); ++value)
            values[value.key()] = value.value();
    }
    m_pending.clear();
}

IoMStatusValues IoMStatusPublisher::snapshot() const
{
    std::lock_guard lock(m_mutex);
    IoMStatusValues result = m_published;
    for (auto instance = m_pending.cbegin(); instance != m_pending.cend(); ++instance) {
        QMap<QString, QString>& values = result[instance.key()];
        for (auto value = instance->cbegin(); value != instance->cend(); ++value)
            values[value.key()] = value.value();
    }
    return result;
}
