#pragma once

// Posted to the application when an edit created a project object, so that
// the browser and the context panel can show it.

#include <QEvent>

#include <cstdint>

class ObjectCreatedEvent : public QEvent
{
public:
    ObjectCreatedEvent(std::uint32_t arrayId, std::uint32_t objectId);
    ~ObjectCreatedEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::uint32_t arrayId() const { return m_arrayId; }
    std::uint32_t objectId() const { return m_objectId; }

private:
    std::uint32_t m_arrayId;
    std::uint32_t m_objectId;
};
