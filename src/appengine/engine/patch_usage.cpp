#include "appengine/engine/patch_usage.h"

PatchUsage::PatchUsage(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

PatchUsage::~PatchUsage() = default;

void PatchUsage::onControllerChanged()
{
}
