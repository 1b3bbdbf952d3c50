/*
 * Gives the older property-model base its defaults and a value notification that reads through the
 * virtual getter.
 */
#include "pellin_widgets/property/deprecated_abstract_property_model.h"

namespace Deprecated {

AbstractPropertyModel::~AbstractPropertyModel() = default;

QVariant AbstractPropertyModel::value(unsigned) const
{
    return QVariant();
}

bool AbstractPropertyModel::setValue(unsigned, const QVariant&)
{
    return false;
}

AbstractPropertyModel::Flags AbstractPropertyModel::flags(unsigned) const
{
    // The leading :: is needed: in this namespace the plain name means the deprecated class, which
    // declares no such flags.
    return Flags(::AbstractPropertyModel::Enabled | ::AbstractPropertyModel::Visible);
}

void AbstractPropertyModel::retranslate()
{
}

void AbstractPropertyModel::emitValueChanged(unsigned propertyId)
{
    emit valueChanged(propertyId, value(propertyId));
}

} // namespace Deprecated
