#pragma once

// A value a touch panel shows while the controller holds the real one. A
// local change shows at once and starts (or restarts) the hold-off; a report
// from the controller is recorded, and shown at once only when no hold-off
// runs; when the hold-off ends the shown value takes the last report. So a
// change the controller confirmed stays without flicker, and one it did not
// apply rolls back 1000 ms after the user's last change.
//
// Owners tell a local change from a reported one in their valueChanged
// handler: the shown value differs from the remote one only after a local
// change, and then they send it to the controller.

#include "touch/value_change_emitter.h"

#include <cmath>
#include <type_traits>
#include <utility>

template <class T>
class RemoteValue : public ValueChangeEmitter
{
public:
    explicit RemoteValue(T initial, QObject* parent = nullptr)
        : ValueChangeEmitter(parent)
        , m_value(initial)
        , m_remoteValue(std::move(initial))
    {
    }

    // A NaN on either side always differs, so a NaN never sticks as "unchanged".
    static bool differ(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a) || std::isnan(b))
                return true;
        }
        return a != b;
    }

    const T& value() const { return m_value; }
    const T& remoteValue() const { return m_remoteValue; }
    // Whether the shown value is one the controller has not reported.
    bool isLocalChange() const { return differ(m_value, m_remoteValue); }

    // The user's change: false (and nothing emitted) when it equals the shown value.
    bool setLocalValue(const T& value)
    {
        if (!differ(value, m_value))
            return false;
        show(value);
        startHoldOff();
        return true;
    }

    // The controller's report.
    void setRemoteValue(const T& value)
    {
        m_remoteValue = value;
        if (!isHoldingOff() && differ(m_remoteValue, m_value))
            show(m_remoteValue);
    }

    // Forgetting what the controller reported: a report of the value that means none.
    void forgetRemote(const T& none) { setRemoteValue(none); }

protected:
    void holdOffEnded() override
    {
        if (differ(m_remoteValue, m_value))
            show(m_remoteValue);
    }

private:
    void show(const T& value)
    {
        emit aboutToChangeValue();
        m_value = value;
        emit valueChanged();
    }

    T m_value;
    T m_remoteValue;
};
