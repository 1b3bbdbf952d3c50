#include "models/integration_meta_data.h"

IntegrationMetaData::IntegrationMetaData(QObject* parent)
    : QObject(parent)
{
}

IntegrationMetaData::~IntegrationMetaData() = default;
