#pragma once

// The built-in phones and tablets the station simulation offers for the
// touch app. Always owned through a shared pointer, so that the list models
// it creates can keep it alive.

#include "touch/mobile_device.h"

#include <memory>
#include <vector>

namespace Mobile {

class DeviceModel;

class DeviceLibrary : public std::enable_shared_from_this<DeviceLibrary>
{
public:
    static std::shared_ptr<DeviceLibrary> create();

    int count() const { return static_cast<int>(m_devices.size()); }
    // An empty device (no name, all numbers 0) outside the list.
    Device device(int index) const;
    // Throws std::bad_weak_ptr for a library not owned by a shared pointer.
    std::unique_ptr<DeviceModel> createModel();

private:
    DeviceLibrary();

    std::vector<Device> m_devices;
};

} // namespace Mobile
