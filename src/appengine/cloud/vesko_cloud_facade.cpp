#include "appengine/cloud/vesko_cloud_facade.h"

#include "archive/change_signals.h"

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

void VeskoCloudFacade::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal&)
{
}
