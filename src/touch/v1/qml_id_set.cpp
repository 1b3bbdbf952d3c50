#include "touch/v1/qml_id_set.h"

namespace Touch::V1 {

QVariant idSetToVariant(const Pellin::Bitvector& set)
{
    return QVariant::fromValue(set);
}

std::optional<Pellin::Bitvector> idSetFromVariant(const QVariant& value)
{
    // Only the bit set itself: a number or a text has no meaning as a set,
    // and converting one could size a set by a theme's arbitrary value.
    if (value.metaType() != QMetaType::fromType<Pellin::Bitvector>())
        return std::nullopt;
    return value.value<Pellin::Bitvector>();
}

} // namespace Touch::V1
