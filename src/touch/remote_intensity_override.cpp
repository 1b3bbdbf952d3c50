/*
 * Sends local intensity changes through the base handler, plus the release that handler skips.
 */
#include "touch/remote_intensity_override.h"

#include "touch/fixture_container.h"

namespace Touch {

RemoteIntensityOverride::RemoteIntensityOverride(FixtureContainer& target, QObject* parent)
    : QObject(parent)
    , RemoteFixtureProperty<double>(target, None, None)
{
}

RemoteIntensityOverride::~RemoteIntensityOverride() = default;

void RemoteIntensityOverride::setLocalValue(double value)
{
    // With -1 reported, a local 0.6 taken back to -1 is no local change to the handler.
    if (m_value.setLocalValue(value) && value == None && !m_value.isLocalChange())
        send(None);
}

void RemoteIntensityOverride::send(const double& value)
{
    m_target.setIntensityOverride(value);
}

} // namespace Touch
