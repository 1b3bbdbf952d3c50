/*
 * Builds a plain QObject owned by its parent; its two update calls change no state.
 */
#include "plan/space_meta_data.h"

#include "archive/array_change.h"

SpaceMetaData::SpaceMetaData(QObject* parent)
    : QObject(parent)
{
}

SpaceMetaData::~SpaceMetaData() = default;

void SpaceMetaData::updateIcons()
{
}

void SpaceMetaData::onSpaceArrayChanged(const Archive::ArrayChange<Space>&)
{
}
