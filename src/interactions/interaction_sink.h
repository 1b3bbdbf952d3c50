#pragma once

// An interaction sink: something in the engine that acts on a value (start a
// scene, set a level, activate a tag), named by the property key that
// bindings use for it. Sinks run on the engine thread.

#include "interactions/interaction_value.h"
#include "model/interfaces/interaction_property_key.h"

#include <QStringList>

class InteractionSink
{
public:
    explicit InteractionSink(const InteractionPropertyKey& key) : m_key(key) {}
    virtual ~InteractionSink();
    InteractionSink(const InteractionSink&) = delete;
    InteractionSink& operator=(const InteractionSink&) = delete;

    const InteractionPropertyKey& getKey() const { return m_key; }

    // The state the sink would change, described into the messages; this
    // base has none and describes nothing.
    virtual InteractionValue currentValue(QStringList& messages);
    // Acts on the value; a value of kind none is ignored.
    virtual void deliver(const InteractionValue& value, QStringList& messages) = 0;

private:
    InteractionPropertyKey m_key;
};
