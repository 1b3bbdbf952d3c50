#include "widgets/device_property_widget.h"

#include "pellin_widgets/property/abstract_property_model.h"
#include "widgets/device_name_property_widget.h"
#include "widgets/remote_device_property_widget.h"
#include "widgets/station_property_widget.h"

#include <QAction>
#include <QLayout>
#include <QVBoxLayout>

namespace {

// Property 0 of both the remote-device and the station model.
constexpr unsigned CountProperty = 0;

enum StationAction : int { EditInterfaceAction = 0, PreviewInterfaceAction = 1 };
enum RemoteDeviceAction : int { BeaconAction = 1, ReloadFirmwareAction = 2, ConfigureDeviceAction = 3, DeleteAction = 4 };

void removeMargins(QWidget* panel)
{
    if (QLayout* layout = panel->layout())
        layout->setContentsMargins(0, 0, 0, 0);
}

} // namespace

DevicePropertyWidget::DevicePropertyWidget(const Models& models, QWidget* parent)
    : PropertiesView<QWidget>(parent)
{
    setObjectName(QStringLiteral("deviceProperties"));
    m_name = new DeviceNamePropertyWidget(models.deviceNames, this);
    m_remoteDevices = new RemoteDevicePropertyWidget(this);
    m_remoteDevices->setModel(models.remoteDevices);
    m_stations = new StationPropertyWidget(models.lengths, this);
    m_stations->setModel(models.stations);
    for (QWidget* panel : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_remoteDevices),
                           static_cast<QWidget*>(m_stations)})
        removeMargins(panel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_name, 0);
    column->addWidget(m_remoteDevices, 0);
    column->addWidget(m_stations, 0);
    column->addStretch(1);

    addModelActions(models.stations, {EditInterfaceAction, PreviewInterfaceAction}, false);
    addModelActions(models.remoteDevices, {BeaconAction, ReloadFirmwareAction, ConfigureDeviceAction}, false);
    addModelActions(models.remoteDevices, {DeleteAction}, true);

    followCount(models.remoteDevices, m_remoteDevices);
    followCount(models.stations, m_stations);
}

DevicePropertyWidget::~DevicePropertyWidget() = default;

void DevicePropertyWidget::addModelActions(const AbstractPropertyModel* model, std::initializer_list<int> ids,
                                           bool secondary)
{
    if (!model)
        return;
    for (int id : ids)
        if (QAction* action = model->action(id))
            addAction(action, secondary);
}

void DevicePropertyWidget::followCount(AbstractPropertyModel* model, QWidget* panel)
{
    // A panel is shown exactly while its model counts a selected object:
    // what the model counts now (the view may be built long after the
    // selection was made), then each change.
    panel->setVisible(model && model->value(CountProperty).toUInt() != 0);
    if (!model)
        return;
    connect(model, &AbstractPropertyModel::valueChanged, panel, [panel](unsigned propertyId, const QVariant& value) {
        if (propertyId == CountProperty)
            panel->setVisible(value.toUInt() != 0);
    });
}
