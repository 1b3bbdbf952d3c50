#pragma once

// The colour-temperature override of one space or group as a theme binds to
// it. Writes go through the override's hold-off protocol; the wrapper only
// relays the override's own change signals. Without an override (or once
// it is gone) both values read -1 and writes are ignored. The theme reads
// the fixtures' range in kelvin and the colour of a temperature from here,
// the program's one conversion, so that the bar shows the colour it sets.

#include <QColor>
#include <QObject>
#include <QPointer>

namespace Touch {
class RemoteColourTemperatureOverride;
}

namespace Touch::V1 {

class QmlColourTemperatureOverride : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(double colourTemperature READ colourTemperature WRITE setColourTemperature NOTIFY
                   colourTemperatureChanged)
    Q_PROPERTY(double warmest READ warmest CONSTANT)
    Q_PROPERTY(double coolest READ coolest CONSTANT)
    Q_PROPERTY(QColor colour READ colour NOTIFY colourTemperatureChanged)

public:
    explicit QmlColourTemperatureOverride(RemoteColourTemperatureOverride* source, QObject* parent = nullptr);
    ~QmlColourTemperatureOverride() override;

    double intensity() const;
    void setIntensity(double intensity);
    double colourTemperature() const;
    void setColourTemperature(double temperature);
    double warmest() const;
    double coolest() const;
    // The colour of the temperature shown; invalid while none is.
    QColor colour() const;
    // The colour of a fraction of the range (0 warmest, 1 coolest).
    Q_INVOKABLE QColor colourAt(double fraction) const;

signals:
    void intensityChanged(double value);
    void colourTemperatureChanged(double value);

private:
    QPointer<RemoteColourTemperatureOverride> m_source;
};

} // namespace Touch::V1
