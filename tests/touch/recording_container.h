#pragma once

// A space or group write side that records what its overrides send, in
// order, as text.

#include "touch/fixture_container.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace TouchTest {

class RecordingContainer : public Touch::FixtureContainer
{
public:
    void setIntensityMaster(double level) override { sent << QStringLiteral("master %1").arg(level); }
    void setIntensityOverride(double intensity) override { sent << QStringLiteral("intensity %1").arg(intensity); }
    void setColourOverride(double intensity, const QColor& colour) override
    {
        sent << QStringLiteral("colour %1 %2").arg(colour.name()).arg(intensity);
    }
    void setColourTemperatureOverride(double intensity, double temperature) override
    {
        sent << QStringLiteral("temperature %1 %2").arg(intensity).arg(temperature);
    }
    QStringList sent;
};

} // namespace TouchTest
