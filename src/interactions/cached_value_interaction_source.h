#pragma once

// A source that caches the last state its engine reported (a tag id, a scene
// id, a flag). The engine calls updateValue whenever its state may have
// changed; only a different value, or the first one, is offered to the
// binding runtime, and a value that changes several times between two ticks
// is taken once, as the latest.

#include "interactions/interaction_source.h"

#include <optional>

template <class T>
class CachedValueInteractionSource : public InteractionSource
{
public:
    using InteractionSource::InteractionSource;

    bool hasChanged() const override { return m_changed; }

    // T's zero when the engine has reported nothing yet.
    InteractionValue takeValue(QStringList& messages) override
    {
        m_changed = false;
        const T value = m_cached.value_or(T{});
        describe(value, messages);
        return toValue(value);
    }

    void updateValue(T value)
    {
        if (m_cached && *m_cached == value)
            return;
        m_cached = value;
        m_changed = true;
    }

    const std::optional<T>& getCachedValue() const { return m_cached; }

protected:
    // Appends the text for a value.
    virtual void describe(T value, QStringList& messages) = 0;
    virtual InteractionValue toValue(T value) const = 0;

private:
    std::optional<T> m_cached;
    bool m_changed = false;
};

extern template class CachedValueInteractionSource<unsigned int>;
extern template class CachedValueInteractionSource<bool>;
