#pragma once

// After the trigger manager has processed an IO-module trigger event: the
// instance's trigger forgets the match and frees its identifier.

#include <QEvent>

#include <cstdint>

class IoMClearMatchDataEvent : public QEvent
{
public:
    IoMClearMatchDataEvent(std::uint32_t instanceId, std::uint16_t typeNumber, std::int32_t matchId)
        : QEvent(type())
        , m_instanceId(instanceId)
        , m_typeNumber(typeNumber)
        , m_matchId(matchId)
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    std::uint32_t getInstanceId() const { return m_instanceId; }
    std::uint16_t getTypeNumber() const { return m_typeNumber; }
    std::int32_t getMatchId() const { return m_matchId; }

private:
    std::uint32_t m_instanceId;
    std::uint16_t m_typeNumber;
    std::int32_t m_matchId;
};
