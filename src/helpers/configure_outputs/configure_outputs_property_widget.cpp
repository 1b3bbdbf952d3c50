/*
 * Shows the output settings of one protocol at a time and keeps them in step with the property
 * model. The controls for all protocols are built once, in groups that showProtocol shows or
 * hides. An edit travels from a control's signal through setValue to the model, and values and
 * flags come back through updateValue and updateFlags, which set the controls. Turning mirroring
 * on first passes a check given by the owner. The controls must exist before the model is set and
 * before retranslate fills in their texts.
 */
#include "helpers/configure_outputs/configure_outputs_property_widget.h"

#include "appengine/services/application_identity.h"
#include "helpers/helper_page.h"
#include "model/core/output_driver_type.h"
#include "model/output/controller.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "pellin_widgets/input/segmented_control.h"
#include "property_models/configure_outputs_property_model.h"
#include "style/information_popup_button.h"
#include "style/switch_control.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Property = ConfigureOutputsPropertyModel::Property;

// The segments' data: the stored refresh rates slow, normal and fast.
constexpr DmxRefreshRate RefreshRates[] = {DmxRefreshRate::Slow, DmxRefreshRate::Normal, DmxRefreshRate::Fast};

} // namespace

// The mirroring check may be empty; onMirroringToggled tests it before the call and then turns
// mirroring on without a question.
ConfigureOutputsPropertyWidget::ConfigureOutputsPropertyWidget(ConfigureOutputsPropertyModel& model,
                                                               MirroringCheck mirroringCheck, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent), m_mirroringCheck(std::move(mirroringCheck))
{
    setObjectName(QStringLiteral("configureOutputsProperties"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_title = new VeskoTitleLabel(this);
    layout->addWidget(m_title);
    m_refreshLabel = addLabel(layout);
    m_refreshRate = new SegmentedControl(this);
    m_refreshRate->setObjectName(QStringLiteral("outputRefreshRate"));
    // The segments start without text; retranslate names them by index. The order of RefreshRates
    // therefore has to stay slow, normal, fast, or the labels would no longer match the stored
    // rates.
    for (const DmxRefreshRate rate : RefreshRates)
        m_refreshRate->addSegment(QString(), unsigned(rate));
    // The index leads to the segment's data and from there to the rate. When the model does not
    // take the value, the stored one is read back, so the control does not go on showing a rate
    // that was refused.
    connect(m_refreshRate, &SegmentedControl::clicked, this, [this](int index) {
        if (!setValue(Property::RefreshRate,
                      QVariant::fromValue(DmxRefreshRate(m_refreshRate->segmentData(index).toUInt()))))
            refreshValue(Property::RefreshRate);
    });
    layout->addWidget(m_refreshRate, 0, Qt::AlignLeft);
    layout->addSpacing(10);

    buildEthernetGroup(layout);
    buildProtocolGroups(layout);
    // Takes up the spare height, so the visible groups stay together at the top when others are
    // hidden.
    layout->addStretch();

    // Each call places its second widget after its first, so the chain has to be set from front to
    // back. It runs through the groups of all protocols; Qt passes over hidden widgets when
    // tabbing, so one chain serves them all.
    setTabOrder(m_refreshRate, m_alternateIp);
    setTabOrder(m_alternateIp, m_ipConfiguration);
    setTabOrder(m_ipConfiguration, m_vlanTag);
    setTabOrder(m_vlanTag, m_mirroring);
    setTabOrder(m_mirroring, m_broadcastDisabled);
    setTabOrder(m_broadcastDisabled, m_artSync);
    setTabOrder(m_artSync, m_kinetSync);
    setTabOrder(m_kinetSync, m_password);

    // Comes after the building because updateValue and updateFlags use the controls without
    // testing for null.
    setModel(&model);
    retranslate();
}

ConfigureOutputsPropertyWidget::~ConfigureOutputsPropertyWidget() = default;

// Returns a container with a vertical layout of its own. The callers cast that layout to
// QVBoxLayout without a check, so its type must not change here. Hiding the container hides the
// whole group.
QWidget* ConfigureOutputsPropertyWidget::addGroup(QVBoxLayout* layout, const char* name)
{
    auto* group = new QWidget(this);
    group->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    return group;
}

// Without an information pointer, adds a wrapping label on its own line. With one, puts label and
// button in a row and hands the new button back through the pointer, so the caller can set its
// text in retranslate.
QLabel* ConfigureOutputsPropertyWidget::addLabel(QVBoxLayout* layout, InformationPopupButton** information)
{
    // The parent given here is temporary: the layout moves the label to the group that owns the
    // layout, which is why it hides with the group. A label in a row moves when the row is added
    // to that layout.
    auto* label = new QLabel(this);
    // Beside an information button the question keeps its line.
    label->setWordWrap(!information);
    if (!information) {
        layout->addWidget(label);
        return label;
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    *information = new InformationPopupButton(this);
    row->addWidget(*information);
    // Pushes the button up against the text instead of letting the two spread over the width.
    row->addStretch();
    layout->addLayout(row);
    return label;
}

SwitchControl* ConfigureOutputsPropertyWidget::addSwitch(QVBoxLayout* layout, const char* name, unsigned propertyId,
                                                         QLabel* caption)
{
    auto* control = new SwitchControl(this);
    // The question above the switch is its caption: a reader hears the
    // switch by it.
    caption->setBuddy(control);
    control->setObjectName(QLatin1String(name));
    control->setCheckable(true);
    // These two switches have handlers of their own, connected by the callers. Storing here as
    // well would write the value twice and, for mirroring, before the user has been asked.
    if (propertyId != Property::DmxMirrored && propertyId != Property::UseAlternateIp)
        connect(control, &SwitchControl::toggled, this, [this, propertyId](bool on) { setValue(propertyId, on); });
    layout->addWidget(control, 0, Qt::AlignLeft);
    return control;
}

// The settings shared by the protocols that run over Ethernet; showProtocol hides them for DMX
// alone.
void ConfigureOutputsPropertyWidget::buildEthernetGroup(QVBoxLayout* layout)
{
    m_ethernetGroup = addGroup(layout, "outputEthernetGroup");
    auto* group = static_cast<QVBoxLayout*>(m_ethernetGroup->layout());
    m_alternateIpLabel = addLabel(group, &m_alternateIpInformation);
    m_alternateIp = addSwitch(group, "outputAlternateIp", Property::UseAlternateIp, m_alternateIpLabel);
    connect(m_alternateIp, &SwitchControl::toggled, this, &ConfigureOutputsPropertyWidget::onAlternateIpToggled);

    // Address, mask and VLAN tag share one container, so updateValue can show or hide them
    // together with the switch.
    m_alternateIpRows = new QWidget(m_ethernetGroup);
    m_alternateIpRows->setObjectName(QStringLiteral("outputAlternateIpRows"));
    auto* rows = new QVBoxLayout(m_alternateIpRows);
    rows->setContentsMargins(0, 0, 0, 0);
    m_ipConfiguration = new IpConfigurationWidget(m_alternateIpRows);
    m_ipConfiguration->setObjectName(QStringLiteral("outputAlternateAddress"));
    // Switches off the DHCP choice and the default gateway, leaving address and mask, the two
    // values stored from this widget.
    m_ipConfiguration->setOptions(IpConfigurationWidget::DhcpChoice | IpConfigurationWidget::DefaultGateway, false);
    // Address and mask are separate properties and are written one by one as they change, so the
    // model can hold a new address with the old mask for a while.
    connect(m_ipConfiguration, &IpConfigurationWidget::ipAddressChanged, this,
            [this](const QHostAddress& address) { setValue(Property::IpAddress, QVariant::fromValue(address)); });
    connect(m_ipConfiguration, &IpConfigurationWidget::subnetChanged, this,
            [this](const QHostAddress& mask) { setValue(Property::SubnetMask, QVariant::fromValue(mask)); });
    rows->addWidget(m_ipConfiguration);

    m_vlanRow = new QWidget(m_alternateIpRows);
    auto* vlan = new QHBoxLayout(m_vlanRow);
    vlan->setContentsMargins(0, 0, 0, 0);
    m_vlanLabel = new QLabel(m_vlanRow);
    m_vlanTag = new QSpinBox(m_vlanRow);
    m_vlanTag->setObjectName(QStringLiteral("outputVlanTag"));
    // The spin box keeps typed values within 0 and MaximumVlanTag, so no other tag is sent to the
    // model from here.
    m_vlanTag->setRange(0, MaximumVlanTag);
    connect(m_vlanTag, &QSpinBox::valueChanged, this, [this](int tag) { setValue(Property::VlanTag, tag); });
    vlan->addWidget(m_vlanLabel);
    vlan->addWidget(m_vlanTag);
    vlan->addStretch();
    rows->addWidget(m_vlanRow);
    // Starts hidden; updateValue shows the rows once the model reports that the alternate address
    // is in use.
    m_alternateIpRows->hide();
    group->addWidget(m_alternateIpRows);
    // The spacer belongs to the group's own layout and not to the outer one, so a hidden group
    // leaves no gap behind.
    group->addItem(HelperPage::createSpacer());
}

// Builds one group for each of DMX, Art-Net, KiNET and sACN. All exist for the life of the widget,
// so a change of protocol just changes which is visible.
void ConfigureOutputsPropertyWidget::buildProtocolGroups(QVBoxLayout* layout)
{
    m_dmxGroup = addGroup(layout, "outputDmxGroup");
    auto* dmx = static_cast<QVBoxLayout*>(m_dmxGroup->layout());
    m_mirroringLabel = addLabel(dmx, &m_mirroringInformation);
    m_mirroring = addSwitch(dmx, "outputDmxMirrored", Property::DmxMirrored, m_mirroringLabel);
    connect(m_mirroring, &SwitchControl::toggled, this, &ConfigureOutputsPropertyWidget::onMirroringToggled);
    dmx->addItem(HelperPage::createSpacer());

    m_artNetGroup = addGroup(layout, "outputArtNetGroup");
    auto* artNet = static_cast<QVBoxLayout*>(m_artNetGroup->layout());
    m_broadcastLabel = addLabel(artNet, &m_broadcastInformation);
    m_broadcastDisabled = addSwitch(artNet, "outputArtNetBroadcastDisabled", Property::ArtnetBroadcastDisabled, m_broadcastLabel);
    artNet->addItem(HelperPage::createSpacer());
    m_artSyncLabel = addLabel(artNet, &m_artSyncInformation);
    m_artSync = addSwitch(artNet, "outputArtSync", Property::ArtSyncEnabled, m_artSyncLabel);
    artNet->addItem(HelperPage::createSpacer());

    m_kinetGroup = addGroup(layout, "outputKinetGroup");
    auto* kinet = static_cast<QVBoxLayout*>(m_kinetGroup->layout());
    m_kinetSyncLabel = addLabel(kinet, &m_kinetSyncInformation);
    m_kinetSync = addSwitch(kinet, "outputKinetSync", Property::KinetSyncEnabled, m_kinetSyncLabel);
    kinet->addItem(HelperPage::createSpacer());

    m_sacnGroup = addGroup(layout, "outputSacnGroup");
    auto* sacn = static_cast<QVBoxLayout*>(m_sacnGroup->layout());
    m_passwordLabel = addLabel(sacn);
    m_password = new QLineEdit(m_sacnGroup);
    m_password->setObjectName(QStringLiteral("outputSacnPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(MaximumPasswordLength);
    // The typed text stays out of the clipboard and undo history of the field.
    m_password->setContextMenuPolicy(Qt::NoContextMenu);
    // Stores the password when the field is left or Return is pressed, not at each key, so the
    // model does not receive half-typed passwords.
    connect(m_password, &QLineEdit::editingFinished, this,
            [this] { setValue(Property::SecureSacnPassword, m_password->text()); });
    sacn->addWidget(m_password);
    sacn->addItem(HelperPage::createSpacer());
}

// The value is stored before the focus moves, because the rows with the address field are made
// visible by updateValue and not here.
void ConfigureOutputsPropertyWidget::onAlternateIpToggled(bool on)
{
    setValue(Property::UseAlternateIp, on);
    if (on)
        m_ipConfiguration->focusField(2);
}

// The question is asked just for turning mirroring on; turning it off is stored directly. Since
// the check comes before setValue, a refusal leaves the model untouched.
void ConfigureOutputsPropertyWidget::onMirroringToggled(bool on)
{
    // A refused question reads the stored value back, which turns the switch off.
    if (on && m_mirroringCheck && !m_mirroringCheck()) {
        refreshValue(Property::DmxMirrored);
        return;
    }
    setValue(Property::DmxMirrored, on);
}

// Keeps the protocol so that retranslate can build the title again. For OutputDriverArtNet, for
// instance, the Ethernet and Art-Net groups show and the DMX, KiNET and sACN groups hide. The
// refresh rate belongs to no group and stays visible throughout.
void ConfigureOutputsPropertyWidget::showProtocol(unsigned protocol)
{
    m_protocol = protocol;
    m_title->setText(tr("%1 Settings").arg(TextUtils::outputProtocolName(protocol)));
    m_ethernetGroup->setVisible(protocol != OutputDriverDmx);
    m_dmxGroup->setVisible(protocol == OutputDriverDmx);
    m_artNetGroup->setVisible(protocol == OutputDriverArtNet);
    m_kinetGroup->setVisible(protocol == OutputDriverKinet);
    m_sacnGroup->setVisible(protocol == OutputDriverSacn);
}

// Carries one value from the model to its control. A new property needs a case here, since unknown
// ids are ignored.
void ConfigureOutputsPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Property::OutputType: break; // the controller's page's choice, not the helper's
    case Property::RefreshRate: {
        // Holds back the control's signals while the index is set, so that showing a stored value
        // is not taken for an edit and written back.
        const QSignalBlocker blocker(m_refreshRate);
        // An invalid value gives the index -1 in place of a segment, so no rate is shown that the
        // model did not report.
        m_refreshRate->setCurrentIndex(
            value.isValid() ? m_refreshRate->findData(unsigned(value.value<DmxRefreshRate>())) : -1);
        break;
    }
    // An invalid value converts to false, so the rows are hidden then as well.
    case Property::UseAlternateIp:
        updateCheckableButton(m_alternateIp, value);
        m_alternateIpRows->setVisible(value.toBool());
        break;
    // An invalid value becomes a null QHostAddress here and in the next case.
    case Property::IpAddress: m_ipConfiguration->setIpAddress(value.value<QHostAddress>()); break;
    case Property::SubnetMask: m_ipConfiguration->setSubnetMask(value.value<QHostAddress>()); break;
    case Property::VlanTag: updateSpinBox(m_vlanTag, value); break;
    case Property::DmxMirrored: updateCheckableButton(m_mirroring, value); break;
    case Property::ArtnetBroadcastDisabled: updateCheckableButton(m_broadcastDisabled, value); break;
    case Property::ArtSyncEnabled: updateCheckableButton(m_artSync, value); break;
    case Property::KinetSyncEnabled: updateCheckableButton(m_kinetSync, value); break;
    case Property::SecureSacnPassword: updateLineEdit(m_password, value); break;
    default: break;
    }
}

// Flags matter for two properties, and those of others are ignored. The VLAN row is hidden as a
// whole, label included; as it lies inside the alternate address rows, it shows only when those do
// too. The IpAddress flags enable address and mask together, because both sit in one widget.
void ConfigureOutputsPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId == Property::VlanTag) {
        m_vlanTag->setEnabled(flags & AbstractPropertyModel::Enabled);
        m_vlanRow->setVisible(flags & AbstractPropertyModel::Visible);
    } else if (propertyId == Property::IpAddress) {
        m_ipConfiguration->setEnabled(flags & AbstractPropertyModel::Enabled);
    }
}

void ConfigureOutputsPropertyWidget::retranslate()
{
    // The title contains translated text, so it is made again for the kept protocol. In the
    // constructor this call also sets which groups are visible at first.
    showProtocol(m_protocol);
    m_refreshLabel->setText(tr("What refresh rate do you want to run at?"));
    // The indexes follow the order in which the constructor added the rates.
    m_refreshRate->setSegmentText(0, tr("Slow"));
    m_refreshRate->setSegmentText(1, tr("Normal"));
    m_refreshRate->setSegmentText(2, tr("Fast"));
    m_alternateIpLabel->setText(tr("Use alternate IP address for all eDMX output?"));
    // "eDMX" is no output kind of its own: it names the outputs carried over Ethernet, which
    // a user meets as three separate lists.
    m_alternateIpInformation->setInformation(
        tr("eDMX is DMX sent over Ethernet: the Art-Net, sACN and KiNET outputs of this controller. "
           "The alternate address and its VLAN tag are used for all of them; the DMX ports are not affected."));
    m_vlanLabel->setText(tr("VLAN Tag"));
    m_mirroringLabel->setText(tr("Mirror DMX 1 on DMX 2?"));
    m_mirroringInformation->setInformation(
        tr("When mirroring is enabled, the same patch will be used for DMX 1 and DMX 2."));
    m_broadcastLabel->setText(tr("Disable Art-Net broadcast?"));
    m_broadcastInformation->setInformation(
        tr("When Art-Net broadcast is disabled, %1 must discover an Art-Net receiver before sending DMX data.")
            .arg(VeskoIdentity::productName));
    m_artSyncLabel->setText(tr("Enable ArtSync?"));
    m_artSyncInformation->setInformation(
        tr("Art-Net fixtures and DMX converters with support for ArtSync will refresh their output at the same time, "
           "rather than refreshing independently as new DMX data arrives."));
    m_kinetSyncLabel->setText(tr("Enable KiNET sync?"));
    m_kinetSyncInformation->setInformation(
        tr("KiNET power/data supplies with support for KiNET sync will refresh their output at the same time, "
           "rather than refreshing independently as new KiNET data arrives."));
    m_passwordLabel->setText(tr("Enter a password to use secure sACN"));
}
