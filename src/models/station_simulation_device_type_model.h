#pragma once

// The devices a touch station's interface can be previewed on, for the
// preview window's device chooser: the phone and tablet presets of the
// source list, then the station's own wall panel. Role Qt::UserRole is the
// row's screen (DeviceScreenProperties), role Qt::UserRole + 1 whether the
// row is a preset.

#include "models/append_proxy_model.h"
#include "models/device_screen_properties.h"

#include <QString>

class StationModel;

struct DeviceTypeEntry
{
    QString name;
    DeviceScreenProperties screen;
};

class StationSimulationDeviceTypeModel : public AppendProxyModel<DeviceTypeEntry>
{
    Q_OBJECT

public:
    enum Role : int { ScreenRole = Qt::UserRole, IsPresetRole = Qt::UserRole + 1 };

    using AppendProxyModel<DeviceTypeEntry>::AppendProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Appends the station's own panel when the station is a wall panel of a
    // known hardware type; false (and nothing appended) otherwise. An
    // unknown hardware type is reported.
    bool addStationModel(const StationModel& model);
    // The diagonal in inches of a wall panel's hardware type; 0 when unknown.
    static double panelDiagonal(int hardwareType);

private:
    QVariant presetScreen(const QModelIndex& index) const;
};
