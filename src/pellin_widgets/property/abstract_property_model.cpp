/*
 * Supplies neutral defaults, so that a model overrides just what it supports: reads are invalid,
 * edits are refused, and there are no ids or actions.
 */
#include "pellin_widgets/property/abstract_property_model.h"

AbstractPropertyModel::~AbstractPropertyModel() = default;

QVariant AbstractPropertyModel::value(unsigned) const
{
    return QVariant();
}

bool AbstractPropertyModel::setValue(unsigned, const QVariant&)
{
    return false;
}

bool AbstractPropertyModel::offsetValue(unsigned, const QVariant&)
{
    return false;
}

AbstractPropertyModel::Flags AbstractPropertyModel::flags(unsigned) const
{
    return Flags(Enabled | Visible);
}

QAction* AbstractPropertyModel::action(int) const
{
    return nullptr;
}

std::vector<unsigned> AbstractPropertyModel::propertyIds() const
{
    return {};
}

void AbstractPropertyModel::retranslate()
{
}

void AbstractPropertyModel::notifyValueChanged(unsigned propertyId)
{
    // The value is read through the virtual getter during this call, so a model must store the new
    // one first.
    emit valueChanged(propertyId, value(propertyId));
}

void AbstractPropertyModel::notifyFlagsChanged(unsigned propertyId)
{
    emit flagsChanged(propertyId, flags(propertyId));
}
