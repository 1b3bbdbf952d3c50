#include "widgets/remote_device_number_spin_box.h"

#include "appengine/usage_tracker/usage_tracker.h"

RemoteDeviceNumberSpinBox::RemoteDeviceNumberSpinBox(QWidget* parent) : DeviceNumberSpinBox(Maximum, parent)
{
}

bool RemoteDeviceNumberSpinBox::isNumberUsed(const NodeKey::TypeVariant& type, unsigned number) const
{
    // A type that is no one-byte hardware type is asked as none.
    const std::uint8_t hardware = type.index() == 0 ? std::get<0>(type) : NodeKey::NoHardwareType;
    if (number > 255)
        return false;
    return UsageTracker::isRemoteDeviceNumberUsed({hardware, std::uint8_t(number)});
}
