#pragma once

// Activates a tag of one tag set when a binding delivers its id (the Active
// Tag kind, keyed by the tag set). Tags of other sets and the id 0xFFFFFFFF
// are ignored without a text.

#include "interactions/interaction_sink.h"

#include <cstdint>
#include <functional>

class AbstractTagEngine;

class ActiveTagSink : public InteractionSink
{
public:
    // `now` gives the engine time the activation happens at.
    ActiveTagSink(std::uint32_t tagSetId, AbstractTagEngine& tags, std::function<std::int64_t()> now);

    // The set's active tag, described.
    InteractionValue currentValue(QStringList& messages) override;
    void deliver(const InteractionValue& value, QStringList& messages) override;

private:
    AbstractTagEngine* m_tags;
    std::function<std::int64_t()> m_now;
};
