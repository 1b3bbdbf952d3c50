#include "model/core/hardware.h"

namespace Hardware {

int getInputCount(std::uint8_t hardwareType)
{
    switch (hardwareType) {
    case 101:
    case 108:
    case 119:
        return 8;
    case 102:
        return 4;
    default:
        return 0;
    }
}

int getOutputCount(std::uint8_t hardwareType)
{
    switch (hardwareType) {
    case 102:
    case 119:
        return 4;
    case 103:
        return 8;
    default:
        return 0;
    }
}

int getRemoteDeviceDaliPortCount(std::uint8_t hardwareType)
{
    switch (hardwareType) {
    case 106:
        return 1;
    case 115:
        return 4;
    default:
        return 0;
    }
}

QSize getTouchDeviceResolution(std::uint8_t hardwareType)
{
    switch (hardwareType) {
    case 116:
        return QSize(480, 272);
    case 117:
        return QSize(800, 480);
    case 118:
        return QSize(1024, 768);
    default:
        return QSize(-1, -1);
    }
}

} // namespace Hardware
