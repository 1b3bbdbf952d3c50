/*
 * Lays out all rows once in the constructor, then follows the attached model: updateValue() fills
 * in texts, updateFlags() sets which rows are enabled and visible, and modelChanged() connects the
 * panel and buttons that depend on the model. The number box is the one field written from here:
 * writeNumber() passes an edit to the model, and refreshNumber() brings the stored number back
 * with signals blocked. The number box and the status sentence depend on several properties at
 * once, so they are worked out again from the model and not from the single value that changed.
 */
#include "widgets/remote_device_property_widget.h"

#include "model/core/hardware.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "pellin_core/software_version.h"
#include "property_models/remote_device_property_model.h"
#include "style/vesko_style.h"
#include "widgets/jdz_property_widget.h"
#include "widgets/remote_device_number_spin_box.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <utility>

namespace {

using Rd = RemoteDevicePropertyModel;

// Gives the object name of a property's field, for example "remoteDevice.3" for id 3.
QString fieldName(unsigned propertyId)
{
    return QStringLiteral("remoteDevice.") + QString::number(propertyId);
}

// These three types are treated as one group: refreshNumber() gives them a common number space and
// maximumBusNumber() gives them no bus number.
bool isTouchPanel(unsigned type)
{
    return type >= 111 && type <= 113;
}

// The highest number a unit of the type can be set to on its bus.
unsigned maximumBusNumber(unsigned type)
{
    // statusText() compares the stored number with this limit: for type 115, number 4 is still
    // assignable while 5 counts as not assigned.
    if (type == 114 || type == 115)
        return 4;
    // With a limit of 0, each number from 1 up lies above it, so a unit of these types without a
    // serial number or host is reported as not assigned.
    if (isTouchPanel(type) || (type >= 116 && type <= 118))
        return 0;
    return 15;
}

// A warning's palette: the style's Negative colour; the default otherwise.
QPalette statusPalette(bool negative)
{
    // A default-made palette sets no colour of its own, so a label given it goes back to the
    // colours it inherits.
    QPalette palette;
    if (!negative)
        return palette;
    // The fallback for when the application runs with another style, or when the style has no
    // valid error colour.
    QColor colour(0xd6, 0x2e, 0x2e);
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
        style && style->colour(VeskoStyle::ErrorText).isValid())
        colour = style->colour(VeskoStyle::ErrorText);
    palette.setBrush(QPalette::WindowText, colour);
    return palette;
}

// A button of one of the model's actions, shown while the action is.
QToolButton* actionButton(const char* name, QWidget* parent)
{
    // Gets no text or icon here: modelChanged() gives the button its default action, which
    // supplies them.
    auto* button = new PellinToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The order of the addRow() calls, including those inside addField(), is the order of the rows on
// the page.
RemoteDevicePropertyWidget::RemoteDevicePropertyWidget(QWidget* parent) : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("remoteDevice"));
    m_layout = new QFormLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_count = addField(Rd::DeviceCount, tr("Devices"));
    m_number = new RemoteDeviceNumberSpinBox(this);
    m_number->setObjectName(fieldName(Rd::DeviceNumber));
    m_number->setKeyboardTracking(false);
    // This signal also comes when the box merely loses focus, so writeNumber() has to sort out the
    // cases where nothing changed.
    connect(m_number, &QSpinBox::editingFinished, this, &RemoteDevicePropertyWidget::writeNumber);
    m_layout->addRow(tr("Number"), m_number);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("remoteDevice.status"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(VeskoStyle::subtitleFont());
    m_layout->addRow(m_status);
    auto* statusRow = new QWidget(this);
    auto* statusRowLayout = new QHBoxLayout(statusRow);
    statusRowLayout->setContentsMargins(0, 0, 0, 0);
    m_statusButton = actionButton("remoteDevice.change", statusRow);
    statusRowLayout->addWidget(m_statusButton, 0, Qt::AlignHCenter);
    m_layout->addRow(statusRow);
    m_type = addField(Rd::HardwareType, tr("Type"));
    m_serial = addField(Rd::SerialNumber, tr("Serial number"));
    m_known = addField(Rd::Known, tr("Online"));
    m_addressed = addField(Rd::AddressedCorrectly, tr("Addressed correctly"));
    m_firmware = addField(Rd::Firmware, tr("Firmware"));
    m_warning = new QLabel(tr("This firmware does not match the software: reload the device firmware."), this);
    m_warning->setObjectName(QStringLiteral("remoteDevice.warning"));
    m_warning->setWordWrap(true);
    m_layout->addRow(m_warning);
    // A row can be hidden only after it has been added. It stays hidden until updateFlags() finds
    // the Warning flag on the firmware property.
    m_layout->setRowVisible(m_warning, false);
    // In a row of its own: the row follows the warning, the button its action.
    m_firmwareRow = new QWidget(this);
    auto* firmwareRow = new QHBoxLayout(m_firmwareRow);
    firmwareRow->setContentsMargins(0, 0, 0, 0);
    m_firmwareButton = actionButton("remoteDevice.reloadFirmware", m_firmwareRow);
    m_firmwareButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    firmwareRow->addWidget(m_firmwareButton, 0, Qt::AlignHCenter);
    m_layout->addRow(m_firmwareRow);
    m_layout->setRowVisible(m_firmwareRow, false);
    m_address = addField(Rd::IpAddress, tr("IP address"));
    m_node = new JdzPropertyWidget(this);
    m_layout->addRow(m_node);
    // Hidden until updateValue() receives the DMX node's hardware type.
    m_layout->setRowVisible(m_node, false);
}

RemoteDevicePropertyWidget::~RemoteDevicePropertyWidget()
{
    // A box losing its focus while the page goes finishes its edit: nothing
    // is written then.
    disconnect(m_number, nullptr, this, nullptr);
}

QSpinBox* RemoteDevicePropertyWidget::number() const
{
    return m_number;
}

QCheckBox* RemoteDevicePropertyWidget::holdLastLook() const
{
    return m_node->holdLastLook();
}

void RemoteDevicePropertyWidget::writeNumber()
{
    // Editing can finish with no model attached, when there is nothing to compare with or write
    // to.
    if (!m_number->isEnabled() || !model())
        return;
    // Leaving the box without a change must not write the same number again. The box's int is
    // turned into unsigned, the type that is also written below.
    if (model()->value(Rd::DeviceNumber) == QVariant(unsigned(m_number->value())))
        return;
    // A refused number (taken, several devices) shows the stored one again.
    if (!setValue(Rd::DeviceNumber, unsigned(m_number->value())))
        refreshNumber();
}

void RemoteDevicePropertyWidget::refreshNumber()
{
    // Filling the box from the model must not look like an edit by the user. The block lasts until
    // the function returns, by either path.
    const QSignalBlocker blocker(m_number);
    const QVariant type = model() ? model()->value(Rd::HardwareType) : QVariant();
    const QVariant number = model() ? model()->value(Rd::DeviceNumber) : QVariant();
    // Without one known type and one number there is nothing to edit. The box is left with no
    // types, which updateFlags() takes as the reason to keep it disabled.
    if (!type.isValid() || type.toUInt() == NodeKey::NoHardwareType || !number.isValid()) {
        m_number->setTypes({});
        return;
    }
    // All three types are passed together because the panels share their numbers: a 7 used by a
    // type 111 is also taken for types 112 and 113.
    if (isTouchPanel(type.toUInt()))
        m_number->setTypes({111, 112, 113});
    else
        m_number->setType(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(type.toUInt())));
    m_number->setValue(int(number.toUInt()));
    // Set again here because updateFlags() may have run while the box had no types and disabled it
    // for that reason alone.
    m_number->setEnabled(model()->flags(Rd::DeviceNumber).testFlag(AbstractPropertyModel::Enabled));
}

// The first case that fits decides the sentence: several devices, then a device without a serial
// number, then offline, then the addressing. With type 115, no serial number and no host, number 2
// gives "No matching ...s online." and number 5 gives "No ... is assigned to the device."
QString RemoteDevicePropertyWidget::statusText(const AbstractPropertyModel& model)
{
    const unsigned type = model.value(Rd::HardwareType).toUInt();
    const QString typeName = Hardware::hardwareTypeName(std::uint8_t(type));
    // A count of 0 does not stop here and would be described like a single device; refreshStatus()
    // handles it before calling.
    if (model.value(Rd::DeviceCount).toUInt() > 1)
        return tr("%1 matching %2s online.").arg(model.value(Rd::MatchCount).toUInt()).arg(typeName);
    const QString serial = model.value(Rd::SerialNumber).toString();
    if (serial.isEmpty()) {
        // A station's panel its controller reports attached.
        const QString host = model.value(Rd::HostController).toString();
        if (!host.isEmpty())
            return tr("%1 %2 is connected to %3.").arg(typeName).arg(model.value(Rd::DeviceNumber).toUInt()).arg(host);
        if (model.value(Rd::DeviceNumber).toUInt() > maximumBusNumber(type))
            return tr("No %1 is assigned to the device.").arg(typeName);
        return tr("No matching %1s online.").arg(typeName);
    }
    const QString unit = typeName + QStringLiteral(" (") + serial + QStringLiteral(")");
    // From here on the serial number is known. An invalid value converts to false and so reads as
    // offline.
    if (!model.value(Rd::Known).toBool())
        return tr("%1 is offline.").arg(unit);
    if (model.value(Rd::AddressedCorrectly).toBool())
        return tr("%1 is online.").arg(unit);
    return tr("%1 is online but is not addressed correctly.").arg(unit);
}

void RemoteDevicePropertyWidget::refreshStatus()
{
    // A missing count converts to 0, so it also empties the sentence. The palette is reset with
    // the text so that no warning colour stays behind.
    if (!model() || model()->value(Rd::DeviceCount).toUInt() == 0) {
        m_status->clear();
        m_status->setPalette(QPalette());
        return;
    }
    m_status->setText(statusText(*model()));
    const QVariant known = model()->value(Rd::Known);
    const QVariant addressed = model()->value(Rd::AddressedCorrectly);
    // Both values must be valid and true. An invalid one, not only a false one, gives the sentence
    // the warning colour.
    const bool fine = known.isValid() && known.toBool() && addressed.isValid() && addressed.toBool();
    m_status->setPalette(statusPalette(!fine));
}

QLabel* RemoteDevicePropertyWidget::addField(unsigned propertyId, const QString& caption)
{
    auto* text = new QLabel(this);
    text->setObjectName(fieldName(propertyId));
    text->setWordWrap(true);
    // Keeps markup characters in a value visible as typed; the label would otherwise guess whether
    // the text is rich text.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The layout makes the caption's label itself, and hiding the row by its field hides the
    // caption too.
    m_layout->addRow(caption, text);
    return text;
}

QLabel* RemoteDevicePropertyWidget::field(unsigned propertyId) const
{
    // The cast gives null for the number box and the check box as well as for ids without an
    // editor.
    return qobject_cast<QLabel*>(editorOf(propertyId));
}

// The one mapping from property ids to widgets, used for both texts and flags. Ids that only feed
// the status sentence, such as MatchCount and HostController, give null, and the callers skip
// them. A new row needs its case here to be updated at all.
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
    case Rd::HoldLastLook: return m_node->holdLastLook();
    default: return nullptr;
    }
}

QString RemoteDevicePropertyWidget::textOf(unsigned propertyId, const QVariant& value) const
{
    // Must come before the switch: an invalid value would otherwise read as "No" or as the name of
    // type 0.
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
    case Rd::DeviceNumber:
        // The value passed in is not used, since the box needs the hardware type and the number
        // together.
        refreshNumber();
        refreshStatus();
        return;
    case Rd::HoldLastLook: return; // the node panel shows it
    case Rd::HardwareType:
        // The switch belongs to the DMX node alone.
        m_layout->setRowVisible(m_node, value.isValid() && value.toUInt() == Rd::DmxNodeType);
        // The type decides which numbers are taken, and updateFlags() hides firmware and address
        // for the touch application, so all three are brought up to date when it changes.
        refreshNumber();
        refreshFlags(Rd::Firmware);
        refreshFlags(Rd::IpAddress);
        break;
    default: break;
    }
    // These are the properties the sentence or its colour is made from, apart from the number
    // handled above. One that statusText() newly reads must be added here, or the sentence goes
    // stale when it changes.
    if (propertyId == Rd::DeviceCount || propertyId == Rd::HardwareType || propertyId == Rd::SerialNumber
        || propertyId == Rd::MatchCount || propertyId == Rd::Known || propertyId == Rd::AddressedCorrectly
        || propertyId == Rd::HostController)
        refreshStatus();
    if (QLabel* text = field(propertyId))
        text->setText(textOf(propertyId, value));
}

void RemoteDevicePropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Cleared flags come with a detached model: the rows stay as they were.
    if (flags == AbstractPropertyModel::Flags())
        return;
    // The warning and the reload button have no property of their own; both rows follow the
    // firmware's Warning flag.
    if (propertyId == Rd::Firmware) {
        m_layout->setRowVisible(m_warning, flags.testFlag(AbstractPropertyModel::Warning));
        m_layout->setRowVisible(m_firmwareRow, flags.testFlag(AbstractPropertyModel::Warning));
    }
    // The hold last look box sits inside the node panel and is no row of this layout, so its state
    // is left to that panel.
    QWidget* editor = editorOf(propertyId);
    if (!editor || editor == m_node->holdLastLook())
        return;
    // The number box stays disabled while it has no free number.
    editor->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled)
                       && (editor != m_number || !m_number->types().empty()));
    bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    // The touch application has no unit of its own: no firmware, no address.
    if ((propertyId == Rd::Firmware || propertyId == Rd::IpAddress) && model()
        && model()->value(Rd::HardwareType) == QVariant(unsigned(Rd::TouchAppType)))
        visible = false;
    m_layout->setRowVisible(editor, visible);
}

void RemoteDevicePropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    // The panel is given the same model and reads the hold last look value from it, which is why
    // updateValue() passes over that id.
    m_node->setModel(newModel);
    // A tool button takes its text, icon and enabled state from its default action and triggers it
    // when clicked, so no slot is needed here.
    for (const auto& [button, id] : {std::pair{m_statusButton, int(Rd::ChangeDeviceAction)},
                                     std::pair{m_firmwareButton, int(Rd::ReloadFirmwareAction)}}) {
        if (QAction* action = newModel ? newModel->action(id) : nullptr)
            button->setDefaultAction(action);
    }
    // Shown on the page though the model does not list them.
    for (unsigned id : {unsigned(Rd::MatchCount), unsigned(Rd::AddressedCorrectly)}) {
        // MatchCount has no field, so its refresh can reach only the status sentence.
        refreshValue(id);
        refreshFlags(id);
    }
}
