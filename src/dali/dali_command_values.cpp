/*
 * Computes the small values that go with a stored command: dimmed level, address text, timing byte
 * and bus spacing. Apart from the linear curve table, filled on first use and then only read, the
 * functions share no state. The pack functions write 255 as 16, and unpackTiming turns 16 back.
 */
#include "dali/dali_command_values.h"

#include "model/core/dali_command.h"
#include "pellin_core/log_message.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace Dali {

namespace {

// Linear level v (1-255) to arc power: 1 + (253 / 3) x (log10(100 v / 254) + 1),
// rounded, at most 254.
const std::array<std::uint8_t, 256>& linearCurve()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> values{};
        // Starts at 1 because the logarithm of 0 is minus infinity; entry 0 keeps its zero, so off
        // stays off.
        for (int v = 1; v < 256; ++v) {
            // For v = 127 the logarithm is that of 50, about 1.699, so arc is 1 + 84.33 x 2.699 =
            // 228.6, stored as 229.
            const double arc = 1.0 + (253.0 / 3.0) * (std::log10(100.0 * v / 254.0) + 1.0);
            values[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::min(254L, std::lround(arc)));
        }
        return values;
    }();
    return table;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("Dali", text);
}

} // namespace

std::uint8_t applyDimmingCurve(std::uint8_t level, std::uint8_t curve)
{
    switch (curve) {
    case 0:
        return level;
    case 1:
        return linearCurve()[level];
    default:
        logMessage(LogCategory::Dali, LogLevel::Normal, "Unhandled DimmingCurve conversion %u", unsigned(curve));
        return level;
    }
}

QString addressText(const QString& text, std::uint16_t addressWord, std::uint16_t variableIndex)
{
    const std::uint8_t addressByte = static_cast<std::uint8_t>(addressWord & 0xFF);
    const bool any = addressWord & 0x100;
    const unsigned number = addressByte & 0x3F;
    // A null string means that no variable supplies the number, which the cases below test. Index
    // 0 reads as variable 1.
    const QString fromVariable =
        variableIndex != 0xFFFF ? tr("from variable %1").arg(unsigned(variableIndex) + 1) : QString();
    // The top two bits are the kind, the low six the number: 0x45 is short address 5, shown as 6,
    // while 0x83 is group 3, shown as 3.
    switch (addressByte >> 6) {
    case 0:
        return text;
    case 1:
        if (any)
            return text.arg(tr("any address"));
        return text.arg(tr("address %1").arg(fromVariable.isNull() ? QString::number(number + 1) : fromVariable));
    case 2:
        if (any)
            return text.arg(tr("any group"));
        return text.arg(tr("group %1").arg(fromVariable.isNull() ? QString::number(number) : fromVariable));
    default:
        return text.arg(tr("all ballasts"));
    }
}

std::uint8_t packTiming(std::uint8_t fadeTimeCode, bool flag)
{
    // 0xFF does not fit in six bits, so 16 stands for it, and a plain 16 also comes back as 0xFF.
    // With the flag set, 0xFF packs to 0x50.
    const std::uint8_t code = fadeTimeCode == 0xFF ? 16 : static_cast<std::uint8_t>(fadeTimeCode & 0x3F);
    return static_cast<std::uint8_t>(code | (flag ? 0x40 : 0));
}

void unpackTiming(std::uint8_t byte, std::uint8_t& fadeTimeCode, bool& flag)
{
    const std::uint8_t code = byte & 0x3F;
    fadeTimeCode = code == 16 ? 0xFF : code;
    flag = byte >= 64;
}

int commandSpacingMs(std::uint8_t kind)
{
    switch (kind) {
    case Command::XyColour:
        return 320;
    case Command::ColourTemperature:
        return 220;
    case Command::RgbwaColour:
        return 360;
    default:
        return 30;
    }
}

int commandDuration(const Command& command)
{
    return commandSpacingMs(command.kind());
}

std::uint8_t packParameter(std::uint8_t value)
{
    return value == 255 ? 16 : value;
}

} // namespace Dali
