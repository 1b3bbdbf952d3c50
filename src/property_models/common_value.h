#pragma once

// The merged value of one property over a multi-selection: empty until an
// object is merged, the value while every merged object agrees, mixed from
// the first disagreement on. A property model publishes a valid QVariant only
// while its CommonValue holds a value. Doubles that differ, or a NaN, count as
// different, so a NaN never passes for a common value that would block an
// edit.

#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

template <class T>
class CommonValue
{
public:
    struct empty_tag
    {
        bool operator==(const empty_tag&) const = default;
    };
    struct invalid_tag
    {
        bool operator==(const invalid_tag&) const = default;
    };

    CommonValue() = default;

    void merge(const T& value)
    {
        if (std::holds_alternative<empty_tag>(m_state)) {
            m_state = isNaN(value) ? State(invalid_tag{}) : State(value);
            return;
        }
        if (const T* held = std::get_if<T>(&m_state); held && !(isNaN(value) || !(*held == value)))
            return;
        m_state = invalid_tag{};
    }
    void reset() { m_state = empty_tag{}; }

    bool isEmpty() const { return std::holds_alternative<empty_tag>(m_state); }
    bool isMixed() const { return std::holds_alternative<invalid_tag>(m_state); }
    bool hasValue() const { return std::holds_alternative<T>(m_state); }
    // Only while hasValue().
    const T& value() const { return std::get<T>(m_state); }

    // The same alternative and, for a value, equal values.
    bool operator==(const CommonValue& other) const
    {
        if (m_state.index() != other.m_state.index())
            return false;
        if (hasValue())
            return value() == other.value() && !isNaN(value());
        return true;
    }

private:
    using State = std::variant<empty_tag, invalid_tag, T>;

    static bool isNaN(const T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
            return std::isnan(value);
        else
            return false;
    }

    State m_state = empty_tag{};
};
