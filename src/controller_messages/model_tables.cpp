#include "controller_messages/model_tables.h"

#include "model/core/hardware.h"

#include <algorithm>

namespace ControllerModels {

namespace {

constexpr std::uint8_t GenericBrand = 255;
constexpr std::uint8_t BrandCount = 6;

const char* const BrandNames[BrandCount] = {"Lumeri", "Velnic", "Brisad", "Halvenor", "Trelmor", "Corvane"};
const char* const EditionKeys[BrandCount] = {"lumeri", "qmv", "brisad", "halvenor", "trelmor", "ostova"};

struct ShortCode
{
    const char* code;
    std::uint8_t model;
};

const ShortCode ShortCodes[] = {
    {"KDR", 1},     {"VJD", 1},      {"KDRX", 2},   {"VJDX", 2},   {"WJX", 3},    {"VWJX", 3},
    {"HMZ", 4},     {"YVREL", 4},    {"HMZ+", 5},   {"YVRELPRO", 5}, {"KVQ", 7},  {"KWTZ-9", 10},
    {"QVN80", 101}, {"QVN44", 102},  {"QVN08", 103}, {"ZWF", 104},  {"QVNH", 105}, {"QVNM", 106},
    {"NQF", 106},   {"ZWJ", 107},    {"HZJ", 107},  {"UVR", 108},  {"JDZ20", 109}, {"JDZ10", 110},
    {"KVJ5", 111},  {"KVJ8", 112},   {"KVJW", 113}, {"QVNW4", 114}, {"QVNM4", 115}, {"GJF", 116},
    {"V-GQ", 116},  {"GJF5", 117},   {"V-GQ5", 117}, {"GJF8", 118}, {"V-GQ8", 118}, {"QVN84", 119},
};

bool inRange(std::uint8_t model, int first, int last)
{
    return model >= first && model <= last;
}

bool isSmallWindowModel(std::uint8_t model)
{
    return inRange(model, 101, 110) || model == 114 || model == 115 || model == 119;
}

} // namespace

QString modelName(std::uint8_t model, std::uint8_t brand, bool shortName)
{
    return Hardware::hardwareTypeName(model, brand, shortName);
}

QString shortModelName(std::uint8_t model, std::uint8_t brand)
{
    return modelName(model, brand, true);
}

QString modelNameWithDetail(const QString& detail, std::uint8_t model, std::uint8_t brand)
{
    return Hardware::deviceNameWithSerial(model, detail, brand);
}

std::uint8_t modelFromShortCode(const QString& text)
{
    QString code = text.toUpper();
    code.removeIf([](QChar c) { return c.isSpace(); });
    for (const ShortCode& entry : ShortCodes) {
        if (code == QLatin1String(entry.code))
            return entry.model;
    }
    return 0;
}

QString brandName(std::uint8_t brand)
{
    if (brand == GenericBrand)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(BrandNames[brand < BrandCount ? brand : 0]);
}

std::uint8_t brandFromName(const QString& name)
{
    for (std::uint8_t brand = 0; brand < BrandCount; ++brand) {
        if (name == QLatin1String(BrandNames[brand]))
            return brand;
    }
    return 0;
}

QString manufacturerName(std::uint8_t brand, int form)
{
    return Hardware::hardwareManufacturerName(brand, form);
}

std::uint8_t brandFromManufacturer(const QString& name)
{
    if (name == QLatin1String("QMV"))
        return 1;
    if (name == QLatin1String("Trelmor Connectivity"))
        return 4;
    if (name == QLatin1String("Corvane"))
        return 5;
    return 0; // "Lumeri Controls" and anything else
}

QString editionKey(std::uint8_t brand)
{
    return QString::fromLatin1(EditionKeys[brand < BrandCount ? brand : 0]);
}

QString firmwareBundleName(std::uint8_t model, int generation)
{
    const char* name = nullptr;
    switch (model) {
    case 1: name = generation == 1 ? "kdr.app" : nullptr; break;
    case 2: name = generation <= 4 ? "kdrx.app" : nullptr; break;
    case 3: name = generation == 1 ? "wjx.app" : nullptr; break;
    case 4: name = generation <= 3 ? "hmz.app" : nullptr; break;
    case 5: name = generation <= 4 ? "hmz.app" : nullptr; break;
    case 101:
    case 102:
    case 103: name = generation == 1 ? "qvn.app" : generation == 2 ? "qvn2.app" : nullptr; break;
    case 104:
    case 107: name = generation == 1 ? "zwf.app" : nullptr; break;
    case 105: name = generation == 1 ? "qvnh.app" : nullptr; break;
    case 106: name = generation <= 2 ? "qvnm.app" : nullptr; break;
    case 108: name = generation == 1 ? "uvr.app" : nullptr; break;
    case 109:
    case 110: name = generation == 1 ? "jdz.app" : nullptr; break;
    case 111:
    case 112: name = generation == 1 ? "kvj.app" : nullptr; break;
    case 114: name = generation == 1 ? "qvnw4.app" : nullptr; break;
    case 115: name = generation == 1 ? "qvnm4.app" : nullptr; break;
    case 116: name = generation == 1 ? "gjf-legacy.app" : nullptr; break;
    case 117:
    case 118: name = generation == 1 ? "gjf.app" : nullptr; break;
    case 119: name = "qvn84.app"; break;
    default: break;
    }
    return name ? QString::fromLatin1(name) : QString();
}

QSize screenSize(std::uint8_t model)
{
    return Hardware::touchScreenSize(model);
}

std::uint8_t modelFromScreenSize(int width, int height)
{
    return Hardware::touchPanelTypeOfSize(width, height);
}

QString modelNameForScreenSize(int width, int height, std::uint8_t brand)
{
    switch (modelFromScreenSize(width, height)) {
    case 116: return modelName(3, brand, false) + QLatin1Char('/') + modelName(116, brand, false);
    case 117: return modelName(117, brand, false);
    case 118: return modelName(118, brand, false);
    default: return QString();
    }
}

int inputCount(std::uint8_t model)
{
    // The controllers' own inputs; the remote devices' are the model's table.
    switch (model) {
    case 1: return 8;
    case 7: return 2;
    default: return Hardware::getInputCount(model);
    }
}

int outputCount(std::uint8_t model)
{
    return model == 7 ? 2 : Hardware::getOutputCount(model);
}

int devicePortCount(std::uint8_t model)
{
    switch (model) {
    case 101:
    case 102:
    case 103:
    case 119: return 1;
    case 109: return 20;
    case 110: return 10;
    case 114: return 4;
    default: return 0;
    }
}

int daliInterfaceCount(std::uint8_t model)
{
    return Hardware::getRemoteDeviceDaliPortCount(model);
}

int controllerPortCount(std::uint8_t model)
{
    switch (model) {
    case 1:
    case 7:
    case 10: return 2;
    case 109: return 20;
    case 110: return 10;
    case 114: return 4;
    default: return 0;
    }
}

int panelInputCount(std::uint8_t model)
{
    switch (model) {
    case 104: return 8;
    case 107: return 16;
    default: return 0;
    }
}

bool isController(std::uint8_t model)
{
    return Hardware::isControllerType(model);
}

bool isControllerExceptModel7(std::uint8_t model)
{
    return inRange(model, 1, 9) && model != 7;
}

bool isModel7Or10(std::uint8_t model)
{
    return model == 7 || model == 10;
}

bool isTouchPanelStation(std::uint8_t model)
{
    return inRange(model, 116, 118);
}

bool isRemoteDevice(std::uint8_t model)
{
    return inRange(model, 101, 119);
}

bool isRemoteDeviceExceptTouch(std::uint8_t model)
{
    return isRemoteDevice(model) && !inRange(model, 111, 113);
}

bool isModel111To115(std::uint8_t model)
{
    return inRange(model, 111, 115);
}

bool usesTransferDigest(std::uint8_t model)
{
    return !isSmallWindowModel(model);
}

bool usesSmallTransferWindow(std::uint8_t model)
{
    return isSmallWindowModel(model);
}

bool isControllerOrDeviceExceptApp(std::uint8_t model)
{
    return isController(model) || (isRemoteDevice(model) && model != 113);
}

bool modelValueTest(std::uint8_t model, int value)
{
    switch (model) {
    case 2: return value > 3;
    case 4: return value > 1;
    case 5: return value == 2 || value == 4;
    default: return false;
    }
}

namespace {

FirmwareRecord expectedFirmwareRecord(std::uint8_t model)
{
    switch (model) {
    case 101:
    case 102:
    case 103:
    case 105: return firmwareQvn();
    case 104: return firmwareZwf();
    case 106: return firmwareQvnM();
    case 107: return firmwareZwj();
    case 108: return firmwareUvr();
    case 109:
    case 110: return firmwareJdz();
    case 111:
    case 112:
    case 113: return {2, 1, 1, 0};
    case 114: return firmwareQvnW4();
    case 115: return firmwareQvnM4();
    case 116:
    case 117:
    case 118: return firmwareGjf();
    case 119: return firmwareQvn84();
    default: return {0, 0, 0, 0};
    }
}

} // namespace

std::uint32_t expectedFirmware(std::uint8_t model)
{
    const FirmwareRecord record = expectedFirmwareRecord(model);
    return std::uint32_t(record[0]) + std::uint32_t(record[1]) * 256 + std::uint32_t(record[2]) * 65536;
}

bool firmwareMatches(std::uint8_t model, const FirmwareRecord& version)
{
    const FirmwareRecord expected = expectedFirmwareRecord(model);
    if (expected[0] == 0 && expected[1] == 0 && expected[2] == 0)
        return true;
    return version[0] == expected[0] && version[1] == expected[1] && version[2] == expected[2] && version[3] == 0;
}

bool gpioInputSettingEquals(const std::array<std::uint8_t, 3>& a, const std::array<std::uint8_t, 3>& b)
{
    return a == b;
}

} // namespace ControllerModels
