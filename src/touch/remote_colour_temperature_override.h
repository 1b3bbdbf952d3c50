#pragma once

// The colour-temperature override of a space or group on a touch panel: an
// intensity and a colour temperature (0..1), -1 each when none is set. A
// change of either sends both; with no intensity of the panel's own the
// fixtures keep the intensity they have (FixtureContainer::KeepIntensity),
// so a temperature pressed over a scene at 90 % stays at 90 %, and the
// middle temperature (0.5) stands for none. The intensity taken back to none
// on the panel (its Release) sends no intensity (-1): the controller lets go
// of the override, also when only a temperature was set.

#include "pellin_core/gui/black_body_colour.h"
#include "touch/remote_value.h"

#include <QObject>

namespace Touch {

class FixtureContainer;

class RemoteColourTemperatureOverride : public QObject
{
    Q_OBJECT

public:
    static constexpr double None = -1.0;

    explicit RemoteColourTemperatureOverride(FixtureContainer& target, QObject* parent = nullptr);
    ~RemoteColourTemperatureOverride() override;

    RemoteValue<double>& intensity() { return m_intensity; }
    const RemoteValue<double>& intensity() const { return m_intensity; }
    RemoteValue<double>& colourTemperature() { return m_temperature; }
    const RemoteValue<double>& colourTemperature() const { return m_temperature; }

    // The kelvin the temperature's 0..1 spans on the target's fixtures.
    const Pellin::ColourTemperatureRange& range() const { return m_range; }
    void setRange(const Pellin::ColourTemperatureRange& range) { m_range = range; }

    void reset();
    // The panel's intensity: a change is sent as the handler of a change
    // sends it, and none (-1) where nothing is reported releases too, which
    // the handler cannot tell from the controller's report of none.
    void setLocalIntensity(double intensity);
    // Lets go of the override: the target gets no intensity (-1).
    void release();
    void send();

signals:
    void intensityChanged(double value);
    void colourTemperatureChanged(double value);

private:
    FixtureContainer& m_target;
    RemoteValue<double> m_intensity;
    RemoteValue<double> m_temperature;
    Pellin::ColourTemperatureRange m_range = Pellin::ColourTemperatureRange::standard();
};

} // namespace Touch
