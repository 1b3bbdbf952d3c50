#pragma once

// The merged value of one property over the selected objects: empty until an
// object is merged, the value while every merged object agrees, mixed from
// the first disagreement on. A property model shows a property only while
// its common value holds a value; empty and mixed read as an invalid value.
// Values compare with their own ==, so a NaN never equals anything, itself
// included: two NaNs merge to mixed, and a common value holding a NaN never
// equals another one (a model that stores only what changed then always
// publishes it again, which can never hold an edit back).

#include <QVariant>

#include <utility>
#include <variant>

template <class T>
class CommonValue
{
public:
    // Nothing merged yet.
    struct empty_tag
    {
        bool operator==(const empty_tag&) const = default;
    };
    // The merged objects differ.
    struct invalid_tag
    {
        bool operator==(const invalid_tag&) const = default;
    };

    CommonValue() = default;
    explicit CommonValue(T value) : m_state(std::in_place_index<2>, std::move(value)) {}

    void merge(const T& value)
    {
        if (isEmpty())
            m_state.template emplace<2>(value);
        else if (hasValue() && !(std::get<2>(m_state) == value))
            m_state.template emplace<1>();
    }
    void clear() { m_state.template emplace<0>(); }

    bool isEmpty() const { return m_state.index() == 0; }
    bool isMixed() const { return m_state.index() == 1; }
    bool hasValue() const { return m_state.index() == 2; }
    // Only while hasValue().
    const T& value() const { return std::get<2>(m_state); }

    // The value, or an invalid variant when empty or mixed.
    QVariant toVariant() const { return hasValue() ? QVariant::fromValue(value()) : QVariant(); }

    // The same alternative and, for a value, equal values.
    bool operator==(const CommonValue& other) const
    {
        if (m_state.index() != other.m_state.index())
            return false;
        return !hasValue() || value() == other.value();
    }

private:
    std::variant<empty_tag, invalid_tag, T> m_state;
};

// Keeps the next common value; true when it differs from the stored one (so
// a model announces only what changed).
template <class T>
bool storeChanged(CommonValue<T>& stored, const CommonValue<T>& next)
{
    if (stored == next)
        return false;
    stored = next;
    return true;
}
