/*
 * Announces channel counts through one signal: clear sends zeros, refresh sends what used and
 * total return.
 */
#include "appengine/engine/patch_usage.h"

PatchUsage::PatchUsage(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

PatchUsage::~PatchUsage() = default;

void PatchUsage::onControllerChanged()
{
}

void PatchUsage::clear()
{
    emit usageChanged(0, 0);
}

void PatchUsage::refresh()
{
    emit usageChanged(used(), total());
}
