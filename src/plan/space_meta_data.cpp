#include "plan/space_meta_data.h"

SpaceMetaData::SpaceMetaData(QObject* parent)
    : QObject(parent)
{
}

SpaceMetaData::~SpaceMetaData() = default;

void SpaceMetaData::updateIcons()
{
}
