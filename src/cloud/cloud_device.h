#pragma once

// A logical device of the chosen site as the remote-site service lists it.

#include <QString>

#include <cstdint>

namespace Cloud {

struct Device
{
    QString id;
    QString name;
    // The model id of the service's short code; 0 when none matches.
    std::uint8_t hardwareType = 0;
    QString serialNumber;
    // The brand of the manufacturer name; 0 when it is not a known maker.
    std::uint8_t manufacturer = 0;
    bool online = false;

    friend bool operator==(const Device&, const Device&) = default;
};

} // namespace Cloud
