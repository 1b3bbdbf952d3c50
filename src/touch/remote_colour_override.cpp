/*
 * Turns a local change of intensity or colour into one call on the target that carries both
 * values. The handlers run inside the value change and send before they emit; a reported change is
 * only emitted.
 */
#include "touch/remote_colour_override.h"

#include "touch/fixture_container.h"

namespace Touch {

const QColor RemoteColourOverride::defaultColour;

RemoteColourOverride::RemoteColourOverride(FixtureContainer& target, QObject* parent)
    : QObject(parent)
    , m_target(target)
    , m_intensity(NoIntensity)
    , m_colour(defaultColour)
{
    connect(&m_intensity, &ValueChangeEmitter::valueChanged, this, [this] {
        // The intensity taken away on the panel (its Release) lets go of the
        // override; a colour chosen without an intensity still sends full.
        if (m_intensity.isLocalChange() && m_intensity.value() == NoIntensity)
            release();
        else if (m_intensity.isLocalChange())
            send();
        emit intensityChanged(m_intensity.value());
    });
    connect(&m_colour, &ValueChangeEmitter::valueChanged, this, [this] {
        if (m_colour.isLocalChange())
            send();
        emit colourChanged(m_colour.value());
    });
}

RemoteColourOverride::~RemoteColourOverride() = default;

void RemoteColourOverride::reset()
{
    // Goes in as a report, so nothing is sent; during a hold-off the shown value stays until that
    // ends.
    m_intensity.forgetRemote(NoIntensity);
    m_colour.forgetRemote(defaultColour);
}

void RemoteColourOverride::setLocalIntensity(double intensity)
{
    // With -1 reported, a local 0.6 taken back to -1 equals the report, so the handler sends
    // nothing; with 0.6 reported, the handler has already released.
    if (m_intensity.setLocalValue(intensity) && intensity == NoIntensity && !m_intensity.isLocalChange())
        release();
}

void RemoteColourOverride::release()
{
    m_target.setColourOverride(NoIntensity, m_colour.value() == defaultColour ? QColor(Qt::white) : m_colour.value());
}

void RemoteColourOverride::send()
{
    const QColor& colour = m_colour.value();
    const double intensity = m_intensity.value();
    // Red without an intensity goes out as 1.0 and red, while m_intensity stays -1.
    m_target.setColourOverride(intensity == NoIntensity ? 1.0 : intensity,
                               colour == defaultColour ? QColor(Qt::white) : colour);
}

} // namespace Touch
