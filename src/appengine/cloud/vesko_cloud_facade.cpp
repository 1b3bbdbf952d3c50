#include "appengine/cloud/vesko_cloud_facade.h"

VeskoCloudFacade::VeskoCloudFacade(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

VeskoCloudFacade::~VeskoCloudFacade() = default;

void VeskoCloudFacade::updateIcons()
{
}

void VeskoCloudFacade::retranslate()
{
}
