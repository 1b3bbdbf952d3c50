/*
 * Relays reads, writes and change signals between a theme and a colour override it does not own.
 * The QPointer becomes null when the override is destroyed, so the accessors test it on each call.
 */
#include "touch/v1/qml_colour_override.h"

#include "touch/remote_colour_override.h"

namespace Touch::V1 {

QmlColourOverride::QmlColourOverride(RemoteColourOverride* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    if (!source)
        return;
    connect(source, &RemoteColourOverride::intensityChanged, this, &QmlColourOverride::intensityChanged);
    connect(source, &RemoteColourOverride::colourChanged, this, &QmlColourOverride::colourChanged);
}

QmlColourOverride::~QmlColourOverride() = default;

double QmlColourOverride::intensity() const
{
    return m_source ? m_source->intensity().value() : RemoteColourOverride::NoIntensity;
}

void QmlColourOverride::setIntensity(double intensity)
{
    // Nothing is stored or announced here; the theme hears of a change when the override emits its
    // signal.
    if (m_source)
        m_source->setLocalIntensity(intensity);
}

QColor QmlColourOverride::colour() const
{
    return m_source ? m_source->colour().value() : QColor();
}

void QmlColourOverride::setColour(const QColor& colour)
{
    if (m_source)
        m_source->colour().setLocalValue(colour);
}

} // namespace Touch::V1
