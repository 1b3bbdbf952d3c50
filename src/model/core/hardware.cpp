/*
 * Answers questions about hardware from its type number: input, output and port counts, screen
 * sizes and display names. The functions keep no state and read fixed tables or switches. A type
 * they do not know gives a neutral result, which is 0, a QSize of -1 by -1 or an empty string.
 * Types 1 to 10 are controllers and 100 to 119 are devices. A new type must be added to each
 * lookup that applies to it.
 */
#include "model/core/hardware.h"

#include <algorithm>

namespace Hardware {

// Inputs and outputs are counted separately, and a type may have both: 119 gives 8 here and 4 from
// getOutputCount.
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
        // An invalid QSize, which callers can detect with isValid().
        return QSize(-1, -1);
    }
}

} // namespace Hardware

namespace Hardware {

namespace {

struct ModelName
{
    const char* shortName;
    // Null where there is no separate long form; hardwareTypeName then falls back to the short
    // name.
    const char* longName;
};

constexpr int BrandCount = 6;

// Per type, the names of brands 0 to 5; null where a brand does not name the type.
struct TypeNames
{
    std::uint8_t type;
    ModelName brands[BrandCount];
};

constexpr ModelName none{nullptr, nullptr};

// Rows are found by their type and not by position, so gaps in the numbering do no harm. Within a
// row the position is the brand number.
const TypeNames typeNames[] = {
    {1, {{"KDR", nullptr}, {"VJD", nullptr}, none, none, none, none}},
    {2, {{"KDR X", nullptr}, {"VJD X", nullptr}, none, none, none, none}},
    {3, {{"WJX", nullptr}, {"VWJX", nullptr}, none, none, none, none}},
    {4, {{"HMZ", nullptr}, {"Yvrel", nullptr}, none, none, none, none}},
    {5, {{"HMZ+", nullptr}, {"Yvrel Pro", nullptr}, none, none, none, none}},
    {6, {{"GJF", nullptr}, {"V-GQ", nullptr}, none, none, none, none}},
    {7, {{"KVQ", "Kivorra Control"}, {"KVQ", nullptr}, {"HQRZ", nullptr}, {"ZUB-KXSF", nullptr}, none, none}},
    {8, {{"GJF 5", nullptr}, {"V-GQ5", nullptr}, none, none, none, none}},
    {9, {{"GJF 8", nullptr}, {"V-GQ8", nullptr}, none, none, none, none}},
    {10,
     {{"KWTZ-9", nullptr}, none, none, none, {"Calvern", "Trelmor Calvern Controller"},
      {"Mirelda", "Corvane Mirelda Controller"}}},
    {100, {{"Local", nullptr}, {"Local", nullptr}, none, none, none, none}},
    {101, {{"QVN 80", nullptr}, {"QVN 80", nullptr}, none, none, none, none}},
    {102, {{"QVN 44", nullptr}, {"QVN 44", nullptr}, none, none, none, none}},
    {103, {{"QVN 08", nullptr}, {"QVN 08", nullptr}, none, none, none, none}},
    {104, {{"ZWF", nullptr}, {"ZWF", nullptr}, none, none, none, none}},
    {105, {{"QVN H", nullptr}, {"QVN H", nullptr}, none, none, none, none}},
    {106, {{"QVN M", nullptr}, {"QVN M", nullptr}, none, none, none, none}},
    {107, {{"ZWJ", nullptr}, {"ZWJ", nullptr}, none, none, none, none}},
    {108, {{"UVR", nullptr}, {"WJX-QVN", nullptr}, none, none, none, none}},
    {109, {{"JDZ 20", nullptr}, {"JDZ 20", nullptr}, none, none, none, none}},
    {110, {{"JDZ 10", nullptr}, {"JDZ 10", nullptr}, none, none, none, none}},
    {111,
     {{"KVJ5", "Kivorra Touch 5"}, none, none, none, {"TRWQ 5IN", "Calvern 5\" Touchscreen"},
      {"TRWQ 5IN", "Calvern 5\" Touchscreen"}}},
    {112,
     {{"KVJ8", "Kivorra Touch 8"}, none, none, none, {"TRWQ 8IN", "Calvern 8\" Touchscreen"},
      {"TRWQ 8IN", "Calvern 8\" Touchscreen"}}},
    {113, {{"KVJW", "Kivorra Touch App"}, none, none, none, {"Calvern Remote", nullptr}, {"Calvern Remote", nullptr}}},
    {114, {{"QVN W4", nullptr}, {"QVN W4", nullptr}, none, none, none, none}},
    {115, {{"QVN M4", nullptr}, {"QVN M4", nullptr}, none, none, none, none}},
    {116, {{"GJF", nullptr}, {"V-GQ", nullptr}, none, none, none, none}},
    {117, {{"GJF 5", nullptr}, {"V-GQ5", nullptr}, none, none, none, none}},
    {118, {{"GJF 8", nullptr}, {"V-GQ8", nullptr}, none, none, none, none}},
    {119, {{"QVN 84", nullptr}, {"QVN 84", nullptr}, none, none, none, none}},
};

// Asks for a neutral word instead of a brand's own name. It lies above BrandCount, so it must be
// tested before unknown brands are replaced by brand 0.
constexpr std::uint8_t GenericBrand = 255;

} // namespace

bool isControllerType(std::uint8_t hardwareType)
{
    return hardwareType >= 1 && hardwareType <= 10;
}

QSize touchScreenSize(std::uint8_t hardwareType)
{
    // Type 3 is a controller with a screen of its own, which getTouchDeviceResolution does not
    // know.
    return hardwareType == 3 ? QSize(480, 272) : getTouchDeviceResolution(hardwareType);
}

std::uint8_t touchPanelTypeOfSize(int width, int height)
{
    // Sorting the sides makes the orientation irrelevant: 480 by 272 and 272 by 480 both give 116.
    // The match must be exact, so 481 by 272 gives 0.
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    for (std::uint8_t type : {std::uint8_t(116), std::uint8_t(117), std::uint8_t(118)}) {
        const QSize size = getTouchDeviceResolution(type);
        if (size.width() == longSide && size.height() == shortSide)
            return type;
    }
    return 0;
}

QString hardwareTypeName(std::uint8_t hardwareType, std::uint8_t brand, bool shortName)
{
    if (brand == GenericBrand) {
        if (hardwareType <= 10)
            return QStringLiteral("Controller");
        if (hardwareType >= 100 && hardwareType <= 119)
            return QStringLiteral("Device");
        return QString();
    }
    // Brands 6 to 254 borrow the names of brand 0, although hardwareManufacturerName reports them
    // as unknown.
    if (brand >= BrandCount)
        brand = 0;
    for (const TypeNames& entry : typeNames) {
        if (entry.type != hardwareType)
            continue;
        const ModelName& name = entry.brands[brand];
        // For type 7, brand 0 has both forms, while brand 1 has only a short name and returns it
        // for either request.
        if (!shortName && name.longName)
            return QString::fromUtf8(name.longName);
        // A type that is listed but not named by this brand, such as type 1 for brand 2, gives an
        // empty string like an unlisted type.
        return name.shortName ? QString::fromUtf8(name.shortName) : QString();
    }
    return QString();
}

QString deviceNameWithSerial(std::uint8_t hardwareType, const QString& serialNumber, std::uint8_t brand)
{
    // Type 101 with brand 255 and serial 123 gives "Device (123)". Whether the long or the short
    // name is used follows the default of hardwareTypeName's last parameter.
    return hardwareTypeName(hardwareType, brand) + QStringLiteral(" (") + serialNumber + QLatin1Char(')');
}

QString hardwareManufacturerName(std::uint8_t brand, int form)
{
    // Only brand 0 has two forms; for the others the value of form makes no difference.
    const bool full = form == 0;
    switch (brand) {
    case 0:
        return full ? QStringLiteral("Lumeri Controls") : QStringLiteral("Lumeri");
    case 1:
        return QStringLiteral("QMV");
    case 2:
    case 3:
    case 4:
    case 5:
        // These brands are known but give no manufacturer name, so the result is empty and not the
        // text for an unknown brand.
        return QString();
    default:
        return QStringLiteral("Unknown Manufacturer");
    }
}

} // namespace Hardware
