#pragma once

// One remote value of a space or group that a single container operation
// sends (the intensity master, the intensity override): the value the panel
// shows and its target. A local change is sent, then announced; a reported
// one is only announced. `reset` forgets the controller's report.

#include "touch/remote_value.h"

namespace Touch {

class FixtureContainer;

template <class T>
class RemoteFixtureProperty
{
public:
    RemoteFixtureProperty(FixtureContainer& target, T initial, T none)
        : m_target(target)
        , m_value(initial)
        , m_none(none)
    {
        QObject::connect(&m_value, &ValueChangeEmitter::valueChanged, [this] {
            if (m_value.isLocalChange())
                send(m_value.value());
            announce(m_value.value());
        });
    }
    virtual ~RemoteFixtureProperty() = default;

    virtual void reset() { m_value.forgetRemote(m_none); }

    RemoteValue<T>& remote() { return m_value; }
    const RemoteValue<T>& remote() const { return m_value; }
    T value() const { return m_value.value(); }

protected:
    virtual void send(const T& value) = 0;
    virtual void announce(const T& value) = 0;

    FixtureContainer& m_target;
    RemoteValue<T> m_value;
    T m_none;
};

} // namespace Touch
