/*
 * Builds addresses whose validity is settled when they are made, and turns instance references
 * into the one byte a frame carries. The Part102 and Part103 wrappers supply make with their group
 * count. isNumberedSelector decides for both instance functions whether the number takes part.
 */
#include "dali/dali_address.h"

#include "pellin_core/log_message.h"

namespace Dali {

Address Address::make(AddressType type, std::uint8_t value, int groups)
{
    Address address;
    address.type = type;
    switch (type) {
    case AddressType::Short:
        address.value = value;
        address.valid = value < 64;
        break;
    case AddressType::Group:
        address.value = value;
        // The value is kept even when it is out of range, so valid has to be checked: group 20 is
        // valid with 32 groups but not with 16.
        address.valid = value < groups;
        break;
    case AddressType::BroadcastUnaddressed:
        address.value = 30;
        address.valid = true;
        break;
    case AddressType::Broadcast:
        address.value = 31;
        address.valid = true;
        break;
    default:
        // Only damaged data holds another type: an unusable address, not a crash.
        logMessage(LogCategory::Dali, LogLevel::Normal, "Unexpected Dali::AddressType %u",
                   static_cast<unsigned>(type));
        address.value = 0;
        address.valid = false;
        break;
    }
    return address;
}

namespace Part103 {

bool isNumberedSelector(std::uint8_t selector)
{
    switch (selector) {
    case 0x00:
    case 0x20:
    case 0x60:
    case 0x80:
    case 0xA0:
    case 0xC0:
        return true;
    default:
        return false;
    }
}

std::uint8_t instanceByte(const Instance& instance)
{
    // The low five bits of a numbered selector are free for the number: 0xC0 with 3 gives 0xC3.
    // The mask would turn 33 into 1, which only isValidInstance tells apart.
    if (isNumberedSelector(instance.selector))
        return static_cast<std::uint8_t>(instance.selector | (instance.number & 0x1F));
    return instance.selector;
}

bool isValidInstance(const Instance& instance)
{
    return isNumberedSelector(instance.selector) ? instance.number < 32 : instance.number == 0;
}

} // namespace Part103

} // namespace Dali
