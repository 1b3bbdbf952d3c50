#pragma once

// One commit of one array as its recipients read it: the untyped signal, and
// the typed change set built on the first recipient's request and shared by
// every later one, so that a commit is sorted into added, removed and
// modified objects once however many recipients follow the array.

#include "archive/array_change.h"
#include "archive/change_signals.h"

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

class ArrayChangeDelivery
{
public:
    explicit ArrayChangeDelivery(const Archive::ArrayChangeSignal& signal)
        : m_signal(signal)
    {
    }
    ArrayChangeDelivery(const ArrayChangeDelivery&) = delete;
    ArrayChangeDelivery& operator=(const ArrayChangeDelivery&) = delete;

    const Archive::ArrayChangeSignal& signal() const { return m_signal; }

    // The change set of the array's class. An array holds one class, so a
    // second class asked for is a fault of the caller, not of the commit.
    template <class T>
    const Archive::ArrayChange<T>& changes() const
    {
        if (!m_changes) {
            m_changes = std::make_shared<const Archive::ArrayChange<T>>(m_signal);
            m_type = std::type_index(typeid(T));
        } else if (m_type != std::type_index(typeid(T))) {
            throw std::logic_error("one array's changes read as two classes");
        }
        return *static_cast<const Archive::ArrayChange<T>*>(m_changes.get());
    }

private:
    const Archive::ArrayChangeSignal& m_signal;
    mutable std::shared_ptr<const void> m_changes;
    mutable std::type_index m_type = std::type_index(typeid(void));
};
