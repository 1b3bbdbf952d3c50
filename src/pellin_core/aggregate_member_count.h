#pragma once

// The number of members of an aggregate record, found by initialising it
// from ever more values that convert to any type: the largest count that
// compiles. It holds for records of plain members (no C arrays, no base
// records), as the element parameter records are; the field lists of those
// records compare it with the members they name, so a member added to a
// record and left out of its list fails the build.

#include <cstddef>
#include <utility>

namespace Pellin {

namespace AggregateDetail {

// Declared only: it lives in unevaluated initialisations.
struct AnyMember
{
    template <class T>
    constexpr operator T() const;
};

template <class T, std::size_t... I>
constexpr bool initialisableFrom(std::index_sequence<I...>)
{
    return requires { T{(void(I), AnyMember{})...}; };
}

template <class T, std::size_t N>
constexpr std::size_t count()
{
    static_assert(N < 64, "an aggregate of fewer than 64 members");
    if constexpr (initialisableFrom<T>(std::make_index_sequence<N + 1>{}))
        return count<T, N + 1>();
    else
        return N;
}

} // namespace AggregateDetail

template <class T>
inline constexpr std::size_t aggregateMemberCount = AggregateDetail::count<T, 0>();

} // namespace Pellin
