#include "widgets/controller_status_widget.h"

#include "cloud/cloud_device_status.h"
#include "pellin_core/software_version.h"
#include "property_models/controller_property_model.h"

#include <QFormLayout>
#include <QLabel>

ControllerStatusWidget::ControllerStatusWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("controllerStatus"));
    m_layout = new QFormLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

ControllerStatusWidget::~ControllerStatusWidget() = default;

QLabel* ControllerStatusWidget::field(unsigned propertyId) const
{
    const auto found = m_fields.find(propertyId);
    return found == m_fields.end() ? nullptr : found->second;
}

QString ControllerStatusWidget::captionOf(unsigned propertyId) const
{
    using M = ControllerPropertyModel;
    switch (propertyId) {
    case M::DeviceName: return tr("Device");
    case M::SerialNumber: return tr("Serial number");
    case M::ChannelCapacity: return tr("Channels");
    case M::Online: return tr("Online");
    case M::DirectlyConnected: return tr("Directly connected");
    case M::RunningThisProject: return tr("Running this project");
    case M::CloudStatus: return tr("Remote site status");
    case M::InRemoteSite: return tr("In remote site");
    case M::RemoteSiteName: return tr("Remote site");
    case M::FirmwareVersion: return tr("Firmware");
    case M::IpAddress: return tr("IP address");
    case M::RunningProjectState: return tr("Project");
    case M::RunningProjectName: return tr("Running project");
    default: return QString();
    }
}

QString ControllerStatusWidget::textOf(unsigned propertyId, const QVariant& value) const
{
    if (!value.isValid())
        return {};
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? tr("Yes") : tr("No");
    if (value.userType() == qMetaTypeId<SoftwareVersion>())
        return value.value<SoftwareVersion>().toString(true);
    if (value.userType() == qMetaTypeId<Cloud::DeviceStatus>()) {
        const auto cloud = value.value<Cloud::DeviceStatus>();
        if (!cloud.testFlag(Cloud::CloudDevice))
            return tr("Not in the remote site");
        return cloud.testFlag(Cloud::CloudOnline) ? tr("Online in the remote site") : tr("Offline in the remote site");
    }
    if (propertyId == ControllerPropertyModel::RunningProjectState) {
        auto* controller = qobject_cast<ControllerPropertyModel*>(model());
        if (!controller)
            return {};
        const QString name = controller->value(ControllerPropertyModel::DeviceName).toString();
        return controller->projectStateText(name.isEmpty() ? tr("The controller") : name);
    }
    return value.toString();
}

QLabel* ControllerStatusWidget::fieldFor(unsigned propertyId)
{
    if (QLabel* existing = field(propertyId))
        return existing;
    auto* text = new QLabel(this);
    text->setObjectName(objectName() + QLatin1Char('.') + QString::number(propertyId));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layout->addRow(captionOf(propertyId), text);
    m_fields.emplace(propertyId, text);
    return text;
}

void ControllerStatusWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    fieldFor(propertyId)->setText(textOf(propertyId, value));
}

void ControllerStatusWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Cleared flags come with a detached model: the row stays until the next
    // one. A model's own empty flags hide the row.
    if (flags == AbstractPropertyModel::Flags() && (!model() || model()->flags(propertyId) != flags))
        return;
    m_layout->setRowVisible(fieldFor(propertyId), flags.testFlag(AbstractPropertyModel::Visible));
}
