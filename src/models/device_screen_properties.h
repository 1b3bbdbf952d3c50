#pragma once

// The screen of a device a touch station's interface is previewed on: its
// diagonal in inches, its size in logical pixels in the device's natural
// orientation and its physical pixels per logical pixel.

#include <QMetaType>
#include <QSize>

struct DeviceScreenProperties
{
    bool operator==(const DeviceScreenProperties&) const = default;

    double diagonal = 0.0;
    QSize size;
    double devicePixelRatio = 1.0;
};

Q_DECLARE_METATYPE(DeviceScreenProperties)
