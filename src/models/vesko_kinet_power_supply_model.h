#pragma once

// The application's table of the project's KiNET power supplies: follows
// the edits of the supplies and of the universes patched to their ports.

#include "models/kinet_power_supply_model.h"

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class VeskoKinetPowerSupplyModel : public KinetPowerSupplyModel
{
    Q_OBJECT

public:
    explicit VeskoKinetPowerSupplyModel(QObject* parent = nullptr);
    ~VeskoKinetPowerSupplyModel() override;

    // Follow the open project's edits.
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
};
