/*
 * Binds a theme to a colour-temperature override it does not own, keeping no values itself.
 * Intensity and temperature come from the override, and colours are computed from its range
 * through rangeOf(). The QPointer becomes null with the override, after which the fallbacks below
 * apply.
 */
#include "touch/v1/qml_colour_temperature_override.h"

#include "touch/remote_colour_temperature_override.h"

namespace Touch::V1 {

QmlColourTemperatureOverride::QmlColourTemperatureOverride(RemoteColourTemperatureOverride* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    if (!source)
        return;
    connect(source, &RemoteColourTemperatureOverride::intensityChanged, this,
            &QmlColourTemperatureOverride::intensityChanged);
    connect(source, &RemoteColourTemperatureOverride::colourTemperatureChanged, this,
            &QmlColourTemperatureOverride::colourTemperatureChanged);
}

QmlColourTemperatureOverride::~QmlColourTemperatureOverride() = default;

double QmlColourTemperatureOverride::intensity() const
{
    return m_source ? m_source->intensity().value() : RemoteColourTemperatureOverride::None;
}

void QmlColourTemperatureOverride::setIntensity(double intensity)
{
    if (m_source)
        m_source->setLocalIntensity(intensity);
}

double QmlColourTemperatureOverride::colourTemperature() const
{
    return m_source ? m_source->colourTemperature().value() : RemoteColourTemperatureOverride::None;
}

void QmlColourTemperatureOverride::setColourTemperature(double temperature)
{
    if (m_source)
        m_source->colourTemperature().setLocalValue(temperature);
}

namespace {

Pellin::ColourTemperatureRange rangeOf(const RemoteColourTemperatureOverride* source)
{
    // A missing override or an invalid range gives the standard range, so warmest(), coolest() and
    // colourAt() still have limits to work with when the values read None.
    return source && source->range().isValid() ? source->range() : Pellin::ColourTemperatureRange::standard();
}

} // namespace

double QmlColourTemperatureOverride::warmest() const
{
    return rangeOf(m_source).warmest;
}

double QmlColourTemperatureOverride::coolest() const
{
    return rangeOf(m_source).coolest;
}

QColor QmlColourTemperatureOverride::colour() const
{
    const double temperature = colourTemperature();
    // Negative means no temperature is set: -1 gives an invalid colour, while 0 is a real value,
    // the warmest end, and is converted.
    return temperature < 0 ? QColor() : colourAt(temperature);
}

QColor QmlColourTemperatureOverride::colourAt(double fraction) const
{
    // Needs no temperature to be set, so a theme can ask for the colour at 0.5, halfway along the
    // range, at any time.
    return rangeOf(m_source).colourAt(fraction);
}

} // namespace Touch::V1
