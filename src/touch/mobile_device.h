#pragma once

// A phone or tablet the touch app can be simulated on: its name, maker code
// and screen.

#include <QDataStream>
#include <QMetaType>
#include <QSize>
#include <QString>

#include <cstdint>

namespace Mobile {

// The maker of a device as a code; 0 for the generic tablets.
enum class Manufacturer : std::int32_t {
    Generic = 0,
};

QDataStream& operator<<(QDataStream& out, Manufacturer manufacturer);
QDataStream& operator>>(QDataStream& in, Manufacturer& manufacturer);

struct ScreenProperties
{
    bool operator==(const ScreenProperties&) const = default;

    double diagonal = 1.0; // inches
    QSize pixelSize;       // physical pixels
    double devicePixelRatio = 1.0;
};

struct Device
{
    bool operator==(const Device&) const = default;

    QString name;
    Manufacturer manufacturer = Manufacturer::Generic;
    ScreenProperties screen;
};

} // namespace Mobile

Q_DECLARE_METATYPE(Mobile::Manufacturer)
Q_DECLARE_METATYPE(Mobile::ScreenProperties)
