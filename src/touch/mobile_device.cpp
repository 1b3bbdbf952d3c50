/*
 * Streams a manufacturer as a signed 32-bit code; both operators must keep the same width to stay
 * compatible.
 */
#include "touch/mobile_device.h"

namespace Mobile {

QDataStream& operator<<(QDataStream& out, Manufacturer manufacturer)
{
    return out << static_cast<qint32>(manufacturer);
}

QDataStream& operator>>(QDataStream& in, Manufacturer& manufacturer)
{
    qint32 code = 0;
    in >> code;
    manufacturer = static_cast<Manufacturer>(code);
    return in;
}

} // namespace Mobile
