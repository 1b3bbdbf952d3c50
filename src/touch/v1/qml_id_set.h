#pragma once

// Id, day and week sets as themes exchange them: a QVariant holding the bit
// set, bit n standing for id or value n. Ids at or beyond the set's size are
// not in it.

#include "pellin_core/id_set.h"

#include <QVariant>

#include <optional>

namespace Touch::V1 {

QVariant idSetToVariant(const Pellin::Bitvector& set);
// Nothing for a value that is not a bit set (a number, a text, a list).
std::optional<Pellin::Bitvector> idSetFromVariant(const QVariant& value);

} // namespace Touch::V1
