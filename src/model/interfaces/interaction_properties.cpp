#include "model/interfaces/interaction_properties.h"

#include "archive/stream.h"
#include "model/interfaces/interaction_property_key.h"

#include <QCoreApplication>

bool InteractionPropertyKey::operator<(const InteractionPropertyKey& other) const
{
    if (propertyId != other.propertyId)
        return propertyId < other.propertyId;
    if (providerArrayId != other.providerArrayId)
        return providerArrayId < other.providerArrayId;
    if (providerObjectId != other.providerObjectId)
        return providerObjectId < other.providerObjectId;
    return instanceNumber < other.instanceNumber;
}

void InteractionPropertyKey::load(Archive::InStream& in)
{
    in >> propertyId >> providerArrayId >> providerObjectId >> instanceNumber;
}

void InteractionPropertyKey::save(Archive::OutStream& out) const
{
    out << propertyId << providerArrayId << providerObjectId << instanceNumber;
}
