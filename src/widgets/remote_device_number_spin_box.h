#pragma once

// The number editor of remote devices: numbers 1 to 200, a number taken when
// the open project already records a remote device of the type with it.

#include "style/device_number_spin_box.h"

class RemoteDeviceNumberSpinBox : public DeviceNumberSpinBox
{
    Q_OBJECT

public:
    static constexpr unsigned Maximum = 200;

    explicit RemoteDeviceNumberSpinBox(QWidget* parent = nullptr);

    bool isNumberUsed(const NodeKey::TypeVariant& type, unsigned number) const override;
};
