#pragma once

// Tags that say how an enumeration's values are laid out, for generic code
// that walks them (lists of choices, tables by value).

namespace Pellin::EnumUtils::Traits {

// The values run without gaps from a first value on.
struct ContiguousTag
{
};

} // namespace Pellin::EnumUtils::Traits
