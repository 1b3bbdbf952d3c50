#pragma once

// A set of bit flags of one enumeration, kept in an integer of a chosen width
// so that records holding a set keep their stored size (an 8-bit day set stays
// one byte). Ordered and compared by the integer value, so that sets can travel
// in QVariants and sorted containers.

#include <compare>
#include <type_traits>

namespace Pellin {

template <class Enum, class Storage>
class Flags
{
    static_assert(std::is_enum_v<Enum> && std::is_integral_v<Storage>);

public:
    using enum_type = Enum;
    using storage_type = Storage;

    constexpr Flags() = default;
    constexpr Flags(Enum flag) : m_value(static_cast<Storage>(flag)) {}
    constexpr explicit Flags(Storage value) : m_value(value) {}

    static constexpr Flags fromInt(unsigned long long value) { return Flags(static_cast<Storage>(value)); }

    constexpr Storage toInt() const { return m_value; }
    constexpr bool isEmpty() const { return m_value == 0; }
    constexpr explicit operator bool() const { return m_value != 0; }

    constexpr bool testFlag(Enum flag) const
    {
        const auto bits = static_cast<Storage>(flag);
        return bits != 0 && (m_value & bits) == bits;
    }
    constexpr Flags& setFlag(Enum flag, bool on = true)
    {
        const auto bits = static_cast<Storage>(flag);
        m_value = static_cast<Storage>(on ? (m_value | bits) : (m_value & ~bits));
        return *this;
    }
    // Whether any flag of the other set is in this one.
    constexpr bool testAnyFlags(Flags other) const { return (m_value & other.m_value) != 0; }

    constexpr Flags operator|(Flags other) const { return Flags(static_cast<Storage>(m_value | other.m_value)); }
    constexpr Flags operator&(Flags other) const { return Flags(static_cast<Storage>(m_value & other.m_value)); }
    constexpr Flags& operator|=(Flags other) { return *this = *this | other; }
    constexpr Flags& operator&=(Flags other) { return *this = *this & other; }

    constexpr bool operator==(const Flags&) const = default;
    constexpr auto operator<=>(const Flags&) const = default;

private:
    Storage m_value = 0;
};

} // namespace Pellin
