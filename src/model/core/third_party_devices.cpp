#include "model/core/third_party_devices.h"

namespace ThirdPartyDevices {

QString thirdPartyModelName(HardwareType model, bool shortName)
{
    static const char* const names[][2] = {
        {"A4-S Mk3", "PixLite A4-S Mk3"},   {"E4-S Mk3", "PixLite E4-S Mk3"},
        {"T8-S Mk3", "PixLite T8-S Mk3"},   {"E16-S Mk3", "PixLite E16-S Mk3"},
        {"T16X-S Mk3", "PixLite T16X-S Mk3"},
    };
    if (model < 1 || model > 5)
        return QStringLiteral("???");
    return QString::fromLatin1(names[model - 1][shortName ? 0 : 1]);
}

QString thirdPartyMakerName(std::uint8_t maker, bool shortName)
{
    if (maker != 0)
        return QStringLiteral("???");
    return shortName ? QStringLiteral("Advatek") : QStringLiteral("Advatek Lighting");
}

std::uint8_t thirdPartyMakerOf(HardwareType model)
{
    return model >= 1 && model <= 5 ? 0 : 255;
}

} // namespace ThirdPartyDevices
