#include "widgets/output_settings_widget.h"

#include "model/output/controller.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "property_models/configure_outputs_property_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

using M = ConfigureOutputsPropertyModel;

QString name(unsigned propertyId)
{
    return QStringLiteral("outputSettings.") + QString::number(propertyId);
}

} // namespace

OutputSettingsWidget::OutputSettingsWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("outputSettings"));
    m_layout = new QFormLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    addChoices();
    m_useAlternateIp = addSwitch(M::UseAlternateIp, tr("Use alternate IP address"));
    m_ipAddress = addAddress(M::IpAddress, tr("IP address"));
    m_subnetMask = addAddress(M::SubnetMask, tr("Subnet mask"));
    m_vlanTag = new QSpinBox(this);
    m_vlanTag->setObjectName(name(M::VlanTag));
    m_vlanTag->setRange(0, 4094);
    m_vlanTag->setKeyboardTracking(false);
    connect(m_vlanTag, &QSpinBox::valueChanged, this, [this](int tag) { setValue(M::VlanTag, tag); });
    m_layout->addRow(tr("VLAN tag"), m_vlanTag);

    m_problems = new QLabel(this);
    m_problems->setObjectName(name(M::IpProblems));
    m_problems->setWordWrap(true);
    m_fix = new QToolButton(this);
    m_fix->setObjectName(QStringLiteral("outputSettings.fix"));
    m_fix->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* problemRow = new QWidget(this);
    auto* problemLayout = new QHBoxLayout(problemRow);
    problemLayout->setContentsMargins(0, 0, 0, 0);
    problemLayout->addWidget(m_problems, 1);
    problemLayout->addWidget(m_fix);
    m_layout->addRow(problemRow);
    m_layout->setRowVisible(problemRow, false);

    m_mirrored = addSwitch(M::DmxMirrored, tr("Mirror DMX outputs"));
    m_broadcastDisabled = addSwitch(M::ArtnetBroadcastDisabled, tr("Art-Net broadcast disabled"));
    m_artPoll = addSwitch(M::ArtPollEnabled, tr("ArtPoll enabled"));
    m_artSync = addSwitch(M::ArtSyncEnabled, tr("ArtSync enabled"));
    m_kinetSync = addSwitch(M::KinetSyncEnabled, tr("KiNET sync enabled"));

    m_password = new QLineEdit(this);
    m_password->setObjectName(name(M::SecureSacnPassword));
    // A secret: masked while typed and shown, never offered to the clipboard.
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_password, &QLineEdit::editingFinished, this, [this] {
        if (m_password->isModified())
            setValue(M::SecureSacnPassword, m_password->text());
        m_password->setModified(false);
    });
    m_layout->addRow(tr("Secure sACN password"), m_password);
    keepFieldsInPlace();
}

void OutputSettingsWidget::keepFieldsInPlace()
{
    // Another output type hides the rows of the others: the label column
    // keeps the width of its widest label and the Output type box its own,
    // so that the box stays where the user chose from it.
    int widest = 0;
    std::vector<QWidget*> labels;
    for (int row = 0; row < m_layout->rowCount(); ++row)
        if (QLayoutItem* item = m_layout->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
            labels.push_back(item->widget());
            widest = std::max(widest, item->widget()->sizeHint().width());
        }
    for (QWidget* label : labels)
        label->setMinimumWidth(widest);
    m_outputType->setSizePolicy(QSizePolicy::Fixed, m_outputType->sizePolicy().verticalPolicy());
}

OutputSettingsWidget::~OutputSettingsWidget() = default;

void OutputSettingsWidget::addChoices()
{
    m_outputType = new QComboBox(this);
    m_outputType->setObjectName(name(M::OutputType));
    m_outputType->addItem(tr("All outputs"), unsigned(OutputDriverNone));
    m_outputType->addItem(tr("DMX"), unsigned(OutputDriverDmx));
    m_outputType->addItem(tr("Art-Net"), unsigned(OutputDriverArtNet));
    m_outputType->addItem(tr("sACN"), unsigned(OutputDriverSacn));
    m_outputType->addItem(tr("KiNET"), unsigned(OutputDriverKinet));
    connect(m_outputType, &QComboBox::activated, this, [this](int index) {
        const auto type = OutputDriverType(m_outputType->itemData(index).toUInt());
        setValue(M::OutputType, QVariant::fromValue(type));
    });
    m_layout->addRow(tr("Output type"), m_outputType);

    m_refreshRate = new QComboBox(this);
    m_refreshRate->setObjectName(name(M::RefreshRate));
    m_refreshRate->addItem(tr("Slow"), unsigned(DmxRefreshRate::Slow));
    m_refreshRate->addItem(tr("Normal"), unsigned(DmxRefreshRate::Normal));
    m_refreshRate->addItem(tr("Fast"), unsigned(DmxRefreshRate::Fast));
    m_refreshRate->addItem(tr("Short frames (340 slots)"), unsigned(DmxRefreshRate::ShortFrames));
    connect(m_refreshRate, &QComboBox::activated, this, [this](int index) {
        const auto rate = DmxRefreshRate(m_refreshRate->itemData(index).toUInt());
        // Choosing the rate already set is no edit.
        if (!setValue(M::RefreshRate, QVariant::fromValue(rate)))
            refreshValue(M::RefreshRate);
    });
    m_layout->addRow(tr("Refresh rate"), m_refreshRate);
}

bool OutputSettingsWidget::shownForType(unsigned propertyId) const
{
    const auto type = OutputDriverType(m_outputType->currentData().toUInt());
    switch (propertyId) {
    case M::RefreshRate:
    case M::DmxMirrored: return type == OutputDriverNone || type == OutputDriverDmx;
    case M::ArtnetBroadcastDisabled:
    case M::ArtPollEnabled:
    case M::ArtSyncEnabled: return type == OutputDriverNone || type == OutputDriverArtNet;
    case M::SecureSacnPassword: return type == OutputDriverNone || type == OutputDriverSacn;
    case M::KinetSyncEnabled:
        return type == OutputDriverNone || type == OutputDriverKinet;
    default: return true;
    }
}

void OutputSettingsWidget::applyVisibility(unsigned propertyId)
{
    QWidget* editor = editorOf(propertyId);
    if (!editor || editor == m_outputType)
        return;
    const auto found = m_modelVisible.find(propertyId);
    const bool modelVisible = found == m_modelVisible.end() || found->second;
    m_layout->setRowVisible(editor, modelVisible && shownForType(propertyId));
}

QCheckBox* OutputSettingsWidget::addSwitch(unsigned propertyId, const QString& text)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name(propertyId));
    connect(box, &QCheckBox::clicked, this, [this, propertyId](bool on) {
        if (!setValue(propertyId, on))
            refreshValue(propertyId);
    });
    m_layout->addRow(box);
    return box;
}

IPAddressEdit* OutputSettingsWidget::addAddress(unsigned propertyId, const QString& caption)
{
    // The address editor refuses, with its reason at the field, what is no
    // address as it is typed, so nothing typed is silently put back.
    auto* field = new IPAddressEdit(this);
    field->setObjectName(name(propertyId));
    connect(field, &QLineEdit::editingFinished, this, [this, field, propertyId] {
        if (!field->isModified())
            return;
        field->setModified(false);
        if (!setValue(propertyId, field->text()))
            refreshValue(propertyId);
    });
    m_layout->addRow(caption, field);
    return field;
}

QWidget* OutputSettingsWidget::editorOf(unsigned propertyId) const
{
    switch (propertyId) {
    case M::OutputType: return m_outputType;
    case M::RefreshRate: return m_refreshRate;
    case M::UseAlternateIp: return m_useAlternateIp;
    case M::IpAddress: return m_ipAddress;
    case M::SubnetMask: return m_subnetMask;
    case M::VlanTag: return m_vlanTag;
    case M::DmxMirrored: return m_mirrored;
    case M::ArtnetBroadcastDisabled: return m_broadcastDisabled;
    case M::ArtPollEnabled: return m_artPoll;
    case M::ArtSyncEnabled: return m_artSync;
    case M::KinetSyncEnabled: return m_kinetSync;
    case M::SecureSacnPassword: return m_password;
    default: return nullptr;
    }
}

QString OutputSettingsWidget::problemText(unsigned problems)
{
    if (problems & 1)
        return tr("The alternate IP address is not set.");
    if (problems & 2)
        return tr("The alternate IP address is a loopback address.");
    if (problems & 4)
        return tr("The subnet mask is not valid.");
    if (problems & 8)
        return tr("The alternate IP address is the network address.");
    if (problems & 16)
        return tr("The alternate IP address is the broadcast address.");
    return problems ? tr("The alternate IP address cannot be used.") : QString();
}

void OutputSettingsWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case M::OutputType: {
        const QSignalBlocker quiet(m_outputType);
        const int index = m_outputType->findData(unsigned(value.value<OutputDriverType>()));
        m_outputType->setCurrentIndex(value.isValid() ? std::max(index, 0) : 0);
        for (unsigned id : {M::RefreshRate, M::DmxMirrored, M::ArtnetBroadcastDisabled, M::ArtPollEnabled,
                            M::ArtSyncEnabled, M::KinetSyncEnabled, M::SecureSacnPassword})
            applyVisibility(id);
        return;
    }
    case M::RefreshRate: {
        const QSignalBlocker quiet(m_refreshRate);
        m_refreshRate->setCurrentIndex(
            value.isValid() ? m_refreshRate->findData(unsigned(value.value<DmxRefreshRate>())) : -1);
        return;
    }
    case M::IpAddress:
    case M::SubnetMask: {
        auto* field = static_cast<IPAddressEdit*>(editorOf(propertyId));
        const auto address = value.value<QHostAddress>();
        field->setAddress(address.isNull() ? 0u : address.toIPv4Address());
        field->setModified(false);
        return;
    }
    case M::VlanTag: {
        const QSignalBlocker quiet(m_vlanTag);
        m_vlanTag->setValue(value.toInt());
        return;
    }
    case M::IpProblems: {
        const unsigned problems = value.toUInt();
        m_problems->setText(problemText(problems));
        m_layout->setRowVisible(m_problems->parentWidget(), problems != 0);
        return;
    }
    case M::SecureSacnPassword:
        // Only whether a password is set is shown; the text stays in the model.
        if (!m_password->hasFocus()) {
            m_password->setText(value.toString());
            m_password->setModified(false);
        }
        return;
    default:
        if (auto* box = qobject_cast<QCheckBox*>(editorOf(propertyId)))
            updateCheckBox(box, value);
    }
}

void OutputSettingsWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    if (flags == AbstractPropertyModel::Flags())
        return;
    if (QWidget* editor = editorOf(propertyId)) {
        editor->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
        m_modelVisible[propertyId] = flags.testFlag(AbstractPropertyModel::Visible);
        if (editor == m_outputType)
            m_layout->setRowVisible(editor, m_modelVisible[propertyId]);
        else
            applyVisibility(propertyId);
    }
}

void OutputSettingsWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    m_fix->setDefaultAction(newModel ? newModel->action(M::FixAlternateIpAction) : nullptr);
    // The problem is shown with the address rather than as a property row.
    if (newModel)
        updateValue(M::IpProblems, newModel->value(M::IpProblems));
}
