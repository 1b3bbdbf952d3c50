#pragma once

// The properties panel's view of the selected remote devices and the touch
// stations that run on them (a station is selected together with its
// device): the devices' name, then the remote-device panel and the station
// panel, each shown only while its model counts a selected object. Its tool
// bar: "Edit interface..." and "Preview interface" of the stations, then the
// devices' "Beacon", "Reload firmware..." and "Configure device..." at the
// left, the devices' "Delete" at the right. The models own those actions.

#include <initializer_list>
#include <memory>

#include <QWidget>

#include "widgets/properties_view.h"

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class AbstractPropertyModel;
class DeviceNamePropertyWidget;
class RemoteDevicePropertyWidget;
class StationPropertyWidget;

class DevicePropertyWidget : public PropertiesView<QWidget>
{
    Q_OBJECT

public:
    struct Models
    {
        AbstractPropertyModel* deviceNames = nullptr;
        // Property 0: how many remote devices are selected.
        AbstractPropertyModel* remoteDevices = nullptr;
        // Property 0: how many stations are selected.
        AbstractPropertyModel* stations = nullptr;
        // The unit the station positions are shown in (millimetres when none).
        std::shared_ptr<Pellin::LengthStrategy> lengths;
    };

    explicit DevicePropertyWidget(const Models& models, QWidget* parent = nullptr);
    ~DevicePropertyWidget() override;

    DeviceNamePropertyWidget* name() const { return m_name; }
    RemoteDevicePropertyWidget* remoteDevices() const { return m_remoteDevices; }
    StationPropertyWidget* stations() const { return m_stations; }

private:
    void addModelActions(const AbstractPropertyModel* model, std::initializer_list<int> ids, bool secondary);
    static void followCount(AbstractPropertyModel* model, QWidget* panel);

    DeviceNamePropertyWidget* m_name = nullptr;
    RemoteDevicePropertyWidget* m_remoteDevices = nullptr;
    StationPropertyWidget* m_stations = nullptr;
};
