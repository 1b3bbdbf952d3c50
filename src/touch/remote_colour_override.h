#pragma once

// The colour override of a space or group on a touch panel: an intensity (-1
// none) and a colour (defaultColour, an invalid colour, none). A change of
// either sends both, with white standing in for no colour and full intensity
// for no intensity, so the controller always gets a complete override. The
// intensity taken back to none on the panel (its Release) sends no
// intensity (-1): the controller lets go of the override.

#include "touch/remote_value.h"

#include <QColor>
#include <QObject>

namespace Touch {

class FixtureContainer;

class RemoteColourOverride : public QObject
{
    Q_OBJECT

public:
    static const QColor defaultColour;
    static constexpr double NoIntensity = -1.0;

    explicit RemoteColourOverride(FixtureContainer& target, QObject* parent = nullptr);
    ~RemoteColourOverride() override;

    RemoteValue<double>& intensity() { return m_intensity; }
    const RemoteValue<double>& intensity() const { return m_intensity; }
    RemoteValue<QColor>& colour() { return m_colour; }
    const RemoteValue<QColor>& colour() const { return m_colour; }

    // Forgets the controller's reports of both.
    void reset();
    // Sends the shown values, converted as for a change, whether or not they changed.
    // The panel's intensity: a change is sent as the handler of a change
    // sends it, and none (-1) where nothing is reported releases too, which
    // the handler cannot tell from the controller's report of none.
    void setLocalIntensity(double intensity);
    // Lets go of the override: the target gets no intensity (-1).
    void release();
    void send();

signals:
    void intensityChanged(double value);
    void colourChanged(const QColor& value);

private:
    FixtureContainer& m_target;
    RemoteValue<double> m_intensity;
    RemoteValue<QColor> m_colour;
};

} // namespace Touch
