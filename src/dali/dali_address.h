#pragma once

// DALI addresses of control gear (IEC 62386-102: 64 short addresses, 16
// groups) and of control devices (IEC 62386-103: 64 short addresses, 32 device
// groups), with the instance references of control devices.

#include "dali/dali_frame.h"

#include <cstdint>

namespace Dali {

// Type and value as the frames use them. Broadcast to unaddressed units
// carries value 30, broadcast 31; a short address is valid below 64, a group
// below `groups`. A type outside 0-3 (only damaged data can hold one) gives an
// invalid address and a log line.
struct Address
{
    AddressType type = AddressType::Broadcast;
    std::uint8_t value = 31;
    bool valid = true;

    static Address make(AddressType type, std::uint8_t value, int groups);
    bool operator==(const Address&) const = default;
};

namespace Part102 {
inline Address address(AddressType type, std::uint8_t value)
{
    return Address::make(type, value, 16);
}
} // namespace Part102

namespace Part103 {
inline Address address(AddressType type, std::uint8_t value)
{
    return Address::make(type, value, 32);
}

// An instance reference: selector and number. Numbered selectors (0x00
// instance number, 0x20 feature on instance number, 0x60 feature on instance
// type, 0x80 instance group, 0xA0 feature on instance group, 0xC0 instance
// type) take a number below 32; the others are the instance byte by themselves
// and take number 0.
struct Instance
{
    std::uint8_t selector = 0xFE;
    std::uint8_t number = 0;

    bool operator==(const Instance&) const = default;
};
bool isNumberedSelector(std::uint8_t selector);
std::uint8_t instanceByte(const Instance& instance);
bool isValidInstance(const Instance& instance);
} // namespace Part103

} // namespace Dali
