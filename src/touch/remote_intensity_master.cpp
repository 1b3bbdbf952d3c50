/*
 * Passes the panel's intensity master to the target, leaving change handling to the base.
 */
#include "touch/remote_intensity_master.h"

#include "touch/fixture_container.h"

namespace Touch {

RemoteIntensityMaster::RemoteIntensityMaster(FixtureContainer& target, QObject* parent)
    : QObject(parent)
    , RemoteFixtureProperty<double>(target, None, None)
{
}

RemoteIntensityMaster::~RemoteIntensityMaster() = default;

void RemoteIntensityMaster::send(const double& value)
{
    // The base handler calls this for local changes only, before it announces.
    m_target.setIntensityMaster(value);
}

} // namespace Touch
