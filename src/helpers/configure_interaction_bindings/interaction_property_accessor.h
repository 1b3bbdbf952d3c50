#pragma once

// Which end of a binding the property pages choose for, and the object that
// offers a property (its archive array id and object id), as the pages and
// their models carry them in QVariant.

#include <QMetaType>

#include <cstdint>
#include <utility>

enum class InteractionPropertyAccessor : int {
    Input = 0,
    Output = 1,
};

// Registered by Qt under the name "std::pair<uint,uint>"; ordered by the
// array id, then the object id.
using InteractionPropertyProvider = std::pair<std::uint32_t, std::uint32_t>;
