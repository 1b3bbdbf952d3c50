#pragma once

// The identifier of an RDM device: manufacturer, sub-device (0 the root
// device) and device number. Compared and ordered as one 64-bit number
// (manufacturer + sub-device x 2^16 + device number x 2^32), as fixtures store
// their RDM UIDs. Its text form, "7ff0:00000012" or "7ff0:00000012:3" with a
// sub-device, is what the RDM editors show and read.

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace Rdm {

class DeviceId
{
public:
    DeviceId() = default;
    DeviceId(std::uint16_t manufacturer, std::uint16_t subDevice, std::uint32_t device)
        : m_manufacturer(manufacturer), m_subDevice(subDevice), m_device(device)
    {
    }
    static DeviceId fromNumber(std::uint64_t number)
    {
        return DeviceId(static_cast<std::uint16_t>(number & 0xFFFF), static_cast<std::uint16_t>((number >> 16) & 0xFFFF),
                        static_cast<std::uint32_t>(number >> 32));
    }

    std::uint16_t manufacturer() const { return m_manufacturer; }
    std::uint16_t subDevice() const { return m_subDevice; }
    std::uint32_t device() const { return m_device; }
    std::uint64_t toNumber() const
    {
        return std::uint64_t(m_manufacturer) | (std::uint64_t(m_subDevice) << 16) | (std::uint64_t(m_device) << 32);
    }
    // The 48-bit RDM UID.
    std::uint64_t uid() const { return (std::uint64_t(m_manufacturer) << 32) | m_device; }

    // Manufacturer 0xFFFF and device number all ones.
    bool isBroadcast() const { return m_manufacturer == 0xFFFF && m_device == 0xFFFFFFFFu; }
    void setBroadcast(std::uint16_t manufacturer)
    {
        m_manufacturer = manufacturer;
        m_device = 0xFFFFFFFFu;
    }

    bool operator==(const DeviceId& other) const { return toNumber() == other.toNumber(); }
    std::strong_ordering operator<=>(const DeviceId& other) const { return toNumber() <=> other.toNumber(); }

    // Manufacturer as four and device number as eight lower-case hex digits,
    // then ":<sub-device>" in decimal unless it is the root device.
    QString toString() const;

    struct Parsed;
    // The first identifier anywhere in the text (hex digits in either case,
    // a sub-device of 0 to 512 after a colon); invalid with all fields 0
    // when there is none. Linear in the text's length.
    static Parsed fromString(QStringView text);

private:
    std::uint16_t m_manufacturer = 0;
    std::uint16_t m_subDevice = 0;
    std::uint32_t m_device = 0;
};

struct DeviceId::Parsed
{
    DeviceId id;
    bool valid = false;
};

} // namespace Rdm
