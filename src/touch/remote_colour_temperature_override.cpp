#include "touch/remote_colour_temperature_override.h"

#include "touch/fixture_container.h"

namespace Touch {

RemoteColourTemperatureOverride::RemoteColourTemperatureOverride(FixtureContainer& target, QObject* parent)
    : QObject(parent)
    , m_target(target)
    , m_intensity(None)
    , m_temperature(None)
{
    connect(&m_intensity, &ValueChangeEmitter::valueChanged, this, [this] {
        // The intensity taken away on the panel (its Release) lets go of the
        // override; a colour chosen without an intensity still sends full.
        if (m_intensity.isLocalChange() && m_intensity.value() == None)
            release();
        else if (m_intensity.isLocalChange())
            send();
        emit intensityChanged(m_intensity.value());
    });
    connect(&m_temperature, &ValueChangeEmitter::valueChanged, this, [this] {
        if (m_temperature.isLocalChange())
            send();
        emit colourTemperatureChanged(m_temperature.value());
    });
}

RemoteColourTemperatureOverride::~RemoteColourTemperatureOverride() = default;

void RemoteColourTemperatureOverride::reset()
{
    m_intensity.forgetRemote(None);
    m_temperature.forgetRemote(None);
}

void RemoteColourTemperatureOverride::setLocalIntensity(double intensity)
{
    const bool changed = m_intensity.setLocalValue(intensity);
    if (intensity != None)
        return;
    // Release where nothing is reported, which the handler cannot tell from
    // the controller's report of none; or a temperature held alone.
    if ((changed && !m_intensity.isLocalChange()) || (!changed && m_temperature.value() != None))
        release();
}

void RemoteColourTemperatureOverride::release()
{
    const double temperature = m_temperature.value();
    m_target.setColourTemperatureOverride(None, temperature == None ? 0.5 : temperature);
}

void RemoteColourTemperatureOverride::send()
{
    const double intensity = m_intensity.value();
    const double temperature = m_temperature.value();
    m_target.setColourTemperatureOverride(intensity == None ? FixtureContainer::KeepIntensity : intensity,
                                          temperature == None ? 0.5 : temperature);
}

} // namespace Touch
