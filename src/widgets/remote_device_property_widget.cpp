#include "widgets/remote_device_property_widget.h"

#include "model/core/hardware.h"
#include "pellin_core/software_version.h"
#include "property_models/remote_device_property_model.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

using Rd = RemoteDevicePropertyModel;

QString fieldName(unsigned propertyId)
{
    return QStringLiteral("remoteDevice.") + QString::number(propertyId);
}

} // namespace

RemoteDevicePropertyWidget::RemoteDevicePropertyWidget(QWidget* parent) : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("remoteDevice"));
    m_layout = new QFormLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_count = addField(Rd::DeviceCount, tr("Devices"));
    m_number = new QSpinBox(this);
    m_number->setObjectName(fieldName(Rd::DeviceNumber));
    m_number->setRange(1, 255);
    m_number->setKeyboardTracking(false);
    connect(m_number, &QSpinBox::valueChanged, this, [this](int number) {
        // A refused number (taken, out of range) shows the stored one again.
        if (!setValue(Rd::DeviceNumber, unsigned(number)))
            refreshValue(Rd::DeviceNumber);
    });
    m_layout->addRow(tr("Device number"), m_number);
    m_type = addField(Rd::HardwareType, tr("Type"));
    m_serial = addField(Rd::SerialNumber, tr("Serial number"));
    m_known = addField(Rd::Known, tr("Online"));
    m_addressed = addField(Rd::AddressedCorrectly, tr("Addressed correctly"));
    m_firmware = addField(Rd::Firmware, tr("Firmware"));
    m_warning = new QLabel(tr("This firmware does not match the software: reload the device firmware."), this);
    m_warning->setObjectName(QStringLiteral("remoteDevice.warning"));
    m_warning->setWordWrap(true);
    m_layout->addRow(m_warning);
    m_layout->setRowVisible(m_warning, false);
    m_address = addField(Rd::IpAddress, tr("IP address"));
    m_holdLastLook = new QCheckBox(tr("Hold last look"), this);
    m_holdLastLook->setObjectName(fieldName(Rd::HoldLastLook));
    connect(m_holdLastLook, &QCheckBox::clicked, this, [this](bool on) {
        if (!setValue(Rd::HoldLastLook, on))
            refreshValue(Rd::HoldLastLook);
    });
    m_layout->addRow(m_holdLastLook);
    m_layout->setRowVisible(m_holdLastLook, false);
}

RemoteDevicePropertyWidget::~RemoteDevicePropertyWidget() = default;

QLabel* RemoteDevicePropertyWidget::addField(unsigned propertyId, const QString& caption)
{
    auto* text = new QLabel(this);
    text->setObjectName(fieldName(propertyId));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layout->addRow(caption, text);
    return text;
}

QLabel* RemoteDevicePropertyWidget::field(unsigned propertyId) const
{
    return qobject_cast<QLabel*>(editorOf(propertyId));
}

QWidget* RemoteDevicePropertyWidget::editorOf(unsigned propertyId) const
{
    switch (propertyId) {
    case Rd::DeviceCount: return m_count;
    case Rd::DeviceNumber: return m_number;
    case Rd::HardwareType: return m_type;
    case Rd::SerialNumber: return m_serial;
    case Rd::Known: return m_known;
    case Rd::AddressedCorrectly: return m_addressed;
    case Rd::Firmware: return m_firmware;
    case Rd::IpAddress: return m_address;
    case Rd::HoldLastLook: return m_holdLastLook;
    default: return nullptr;
    }
}

QString RemoteDevicePropertyWidget::textOf(unsigned propertyId, const QVariant& value) const
{
    if (!value.isValid())
        return {};
    switch (propertyId) {
    case Rd::HardwareType: return Hardware::hardwareTypeName(std::uint8_t(value.toUInt()));
    case Rd::Known:
    case Rd::AddressedCorrectly: return value.toBool() ? tr("Yes") : tr("No");
    case Rd::Firmware: return value.value<SoftwareVersion>().toString(true);
    default: return value.toString();
    }
}

void RemoteDevicePropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Rd::DeviceNumber: updateSpinBox(m_number, value); return;
    case Rd::HoldLastLook: updateCheckBox(m_holdLastLook, value); return;
    case Rd::HardwareType:
        // The switch belongs to the DMX node alone.
        m_layout->setRowVisible(m_holdLastLook, value.isValid() && value.toUInt() == Rd::DmxNodeType);
        break;
    default: break;
    }
    if (QLabel* text = field(propertyId))
        text->setText(textOf(propertyId, value));
}

void RemoteDevicePropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Cleared flags come with a detached model: the rows stay as they were.
    if (flags == AbstractPropertyModel::Flags())
        return;
    if (propertyId == Rd::Firmware)
        m_layout->setRowVisible(m_warning, flags.testFlag(AbstractPropertyModel::Warning));
    QWidget* editor = editorOf(propertyId);
    if (!editor || editor == m_holdLastLook)
        return;
    editor->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    m_layout->setRowVisible(editor, flags.testFlag(AbstractPropertyModel::Visible));
}

void RemoteDevicePropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    // Shown on the page though the model does not list them.
    for (unsigned id : {unsigned(Rd::AddressedCorrectly), unsigned(Rd::HoldLastLook)}) {
        refreshValue(id);
        refreshFlags(id);
    }
}
