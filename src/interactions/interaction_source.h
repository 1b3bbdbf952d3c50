#pragma once

// An interaction source: something in the engine that reports a state (the
// active scene of a space, the active tag of a tag set), named by the
// property key that bindings use for it. The binding runtime asks every tick
// whether a value waits and takes it once, whatever the number of bindings.

#include "interactions/interaction_value.h"
#include "model/interfaces/interaction_property_key.h"

#include <QStringList>

class InteractionSource
{
public:
    explicit InteractionSource(const InteractionPropertyKey& key) : m_key(key) {}
    virtual ~InteractionSource();
    InteractionSource(const InteractionSource&) = delete;
    InteractionSource& operator=(const InteractionSource&) = delete;

    const InteractionPropertyKey& getKey() const { return m_key; }

    // A value waits to be taken.
    virtual bool hasChanged() const = 0;
    // The value, with the source's description appended to the messages;
    // afterwards hasChanged answers false until the state changes again.
    virtual InteractionValue takeValue(QStringList& messages) = 0;

private:
    InteractionPropertyKey m_key;
};
