#pragma once

// The settings of one serial port.

#include <cstdint>

struct SerialPortSettings
{
    bool operator==(const SerialPortSettings&) const = default;

    bool enabled = true;
    std::uint32_t baudRate = 38400;
    std::uint8_t dataBits = 8;
    std::uint8_t stopBits = 1;
    std::int32_t parity = 0;
};
