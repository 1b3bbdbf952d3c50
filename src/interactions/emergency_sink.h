#pragma once

// Enters (On) or leaves (Off) the emergency state by activating the emergency
// or the normal tag of the emergency tag set (a set of the emergency kind
// with exactly two tags: normal, then emergency). A set of any other shape
// finds neither tag: the text is still logged and nothing changes. Keyed
// project-wide (controller 0).

#include "interactions/interaction_sink.h"

#include <cstdint>
#include <functional>

class AbstractTagEngine;

class EmergencySink : public InteractionSink
{
public:
    EmergencySink(std::uint32_t tagSetId, AbstractTagEngine& tags, std::function<std::int64_t()> now);

    void deliver(const InteractionValue& value, QStringList& messages) override;

    std::uint32_t getNormalTag() const { return m_normalTag; }
    std::uint32_t getEmergencyTag() const { return m_emergencyTag; }

private:
    AbstractTagEngine* m_tags;
    std::function<std::int64_t()> m_now;
    std::uint32_t m_normalTag = 0xFFFFFFFFu;
    std::uint32_t m_emergencyTag = 0xFFFFFFFFu;
};
