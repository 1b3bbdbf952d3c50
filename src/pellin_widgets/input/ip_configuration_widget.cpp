/*
 * Lets the user choose between DHCP and a static IPv4 setup and edit the address, subnet and
 * default gateway, while m_dhcpEnabled, m_ipAddress, m_subnetMask and m_defaultGateway hold the
 * current state. Values set by the program are stored first and then shown with signals blocked,
 * so they are not announced as user edits. User edits come in through the connections made in the
 * constructor, update the same members and then emit the matching signal. The prefix box, the mask
 * box and the mask label are three views of one subnet, kept in step by showPrefixLength.
 */
#include "pellin_widgets/input/ip_configuration_widget.h"

#include "pellin_core/network.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/show_more_combo_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

// Stands for "no mask"; it lies outside the lengths 1 to 31 that the drop-downs offer, so it can't
// be confused with a row.
constexpr int noPrefix = 255;

// The prefixes most networks use come first in both drop-downs.
bool isCommonPrefix(const QModelIndex& index)
{
    // The length is read from the item data, not the text, so the same filter works for the mask
    // model, whose texts are dotted addresses. A row without data gives 0 and is not common.
    const int length = index.data(Qt::UserRole).toInt();
    return length == 8 || length == 16 || length == 24;
}

QLabel* rightAlignedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

IpConfigurationWidget::IpConfigurationWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    // Must come first: everything below uses the widgets and the layout created there.
    buildForm();
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_cidrPrefixEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_prefixModel = new QStandardItemModel(this);
    m_maskModel = new QStandardItemModel(this);
    // Row for row, both models store the same prefix length under Qt::UserRole, and that is how a
    // choice in one box finds its counterpart in the other. The lengths 0 and 32 are not offered.
    for (int length = 1; length <= 31; ++length) {
        auto* prefix = new QStandardItem(QString::number(length));
        prefix->setData(length, Qt::UserRole);
        m_prefixModel->appendRow(prefix);
        auto* mask = new QStandardItem(QHostAddress(Network::buildSubnetMask(std::uint8_t(length))).toString());
        mask->setData(length, Qt::UserRole);
        m_maskModel->appendRow(mask);
    }
    for (ShowMoreComboBox* comboBox : {m_cidrPrefixEdit, m_subnetMaskEdit}) {
        const QSignalBlocker blocker(comboBox);
        comboBox->setModel(comboBox == m_cidrPrefixEdit ? m_prefixModel : m_maskModel);
        comboBox->setFilterFunction(&isCommonPrefix);
        // A combo box selects a row by itself when it gets a filled model; -1 leaves it blank
        // until a mask is set.
        comboBox->setCurrentIndex(-1);
    }

    // Options and DHCP state are applied before the connections below exist, so setting up the
    // form triggers none of these handlers.
    setOptions(DhcpChoice | RoutingPrefix | EditableSubnetMask | DefaultGateway, true);
    updateDhcpState();

    connect(m_dhcpEdit, &QRadioButton::toggled, this, &IpConfigurationWidget::onRadioToggled);
    connect(m_staticEdit, &QRadioButton::toggled, this, &IpConfigurationWidget::onRadioToggled);
    connect(m_ipAddressEdit, &IPAddressEdit::addressEdited, this, [this] {
        // The member is updated before the signal goes out, so a listener that passes the same
        // address back to setIpAddress hits its early return, and the editor's undo stack is not
        // emptied while the user types.
        m_ipAddress = QHostAddress(m_ipAddressEdit->address());
        emit ipAddressChanged(m_ipAddress);
    });
    connect(m_cidrPrefixEdit, &QComboBox::currentIndexChanged, this,
            [this] { onSubnetIndexChanged(m_cidrPrefixEdit); });
    connect(m_subnetMaskEdit, &QComboBox::currentIndexChanged, this,
            [this] { onSubnetIndexChanged(m_subnetMaskEdit); });
    connect(m_defaultGatewayEdit, &IPAddressEdit::addressEdited, this, [this] {
        m_defaultGateway = QHostAddress(m_defaultGatewayEdit->address());
        emit defaultGatewayChanged(m_defaultGateway);
    });

    setFocusProxy(m_dhcpEdit);
    // Each call puts the second widget right after the first, so the chain has to be built from
    // front to back.
    setTabOrder(m_dhcpEdit, m_staticEdit);
    setTabOrder(m_staticEdit, m_ipAddressEdit);
    setTabOrder(m_ipAddressEdit, m_cidrPrefixEdit);
    setTabOrder(m_cidrPrefixEdit, m_subnetMaskEdit);
    setTabOrder(m_subnetMaskEdit, m_defaultGatewayEdit);
    retranslate();
}

void IpConfigurationWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IpConfigurationWidget"));
    resize(331, 140);

    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));

    m_dhcpEdit = new QRadioButton(this);
    m_dhcpEdit->setObjectName(QStringLiteral("dhcpEdit"));
    m_dhcpEdit->setChecked(true);
    m_gridLayout->addWidget(m_dhcpEdit, 0, 0, 1, 4);

    m_staticEdit = new QRadioButton(this);
    m_staticEdit->setObjectName(QStringLiteral("staticEdit"));
    m_gridLayout->addWidget(m_staticEdit, 1, 0, 1, 4);

    m_ipAddressLabel = rightAlignedLabel("ipAddressLabel", this);
    m_gridLayout->addWidget(m_ipAddressLabel, 2, 0);

    m_ipAddressEdit = new IPAddressEdit(this);
    m_ipAddressEdit->setObjectName(QStringLiteral("ipAddressEdit"));
    m_ipAddressEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_gridLayout->addWidget(m_ipAddressEdit, 2, 1);

    auto* prefixRow = new QHBoxLayout();
    prefixRow->setObjectName(QStringLiteral("horizontalLayout_13"));
    m_slashLabel = new QLabel(this);
    m_slashLabel->setObjectName(QStringLiteral("slashLabel"));
    m_slashLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    prefixRow->addWidget(m_slashLabel);
    m_cidrPrefixEdit = new ShowMoreComboBox(this);
    m_cidrPrefixEdit->setObjectName(QStringLiteral("cidrPrefixEdit"));
    m_cidrPrefixEdit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    prefixRow->addWidget(m_cidrPrefixEdit);
    m_gridLayout->addLayout(prefixRow, 2, 2);
    // The expanding spacer in the last column takes up spare width, which keeps the prefix box
    // next to the address.
    m_gridLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);

    m_subnetMaskLabel = rightAlignedLabel("subnetMaskLabel", this);
    m_gridLayout->addWidget(m_subnetMaskLabel, 3, 0);

    m_subnetStackedWidget = new QStackedWidget(this);
    m_subnetStackedWidget->setObjectName(QStringLiteral("subnetStackedWidget"));
    m_subnetStackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_subnetMaskEdit = new ShowMoreComboBox(m_subnetStackedWidget);
    m_subnetMaskEdit->setObjectName(QStringLiteral("subnetMaskEdit"));
    m_subnetStackedWidget->addWidget(m_subnetMaskEdit);
    m_subnetMaskDisplay = new QLabel(m_subnetStackedWidget);
    m_subnetMaskDisplay->setObjectName(QStringLiteral("subnetMaskDisplay"));
    m_subnetMaskDisplay->setText(QStringLiteral("255.255.255.255"));
    m_subnetMaskDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_subnetStackedWidget->addWidget(m_subnetMaskDisplay);
    m_subnetStackedWidget->setCurrentIndex(1);
    m_gridLayout->addWidget(m_subnetStackedWidget, 3, 1);

    m_defaultGatewayLabel = rightAlignedLabel("defaultGatewayLabel", this);
    m_gridLayout->addWidget(m_defaultGatewayLabel, 4, 0);
    m_defaultGatewayEdit = new IPAddressEdit(this);
    m_defaultGatewayEdit->setObjectName(QStringLiteral("defaultGatewayEdit"));
    m_gridLayout->addWidget(m_defaultGatewayEdit, 4, 1);
}

void IpConfigurationWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    m_dhcpEdit->setText(tr("Use DHCP to obtain IP address"));
    m_staticEdit->setText(tr("Use static IP address"));
    m_ipAddressLabel->setText(tr("IP address"));
    m_slashLabel->setText(QStringLiteral("/"));
    m_subnetMaskLabel->setText(tr("Subnet mask"));
    m_defaultGatewayLabel->setText(tr("Default gateway"));
    m_cidrPrefixEdit->setToolTip(tr("Routing prefix"));
}

void IpConfigurationWidget::setOptions(int options, bool on)
{
    const int before = m_options;
    m_options = on ? (m_options | options) : (m_options & ~options);
    // Only the bits that really flipped are acted on: switching on an option that is already on
    // gives 0 here and touches no widget.
    const int changed = before ^ m_options;

    if (changed & DhcpChoice) {
        const bool choice = m_options & DhcpChoice;
        m_dhcpEdit->setVisible(choice);
        m_staticEdit->setVisible(choice);
        if (choice) {
            // Bringing the choice back does not bring DHCP back: m_dhcpEnabled stays as it was, so
            // a form that was forced to static remains static.
            setFocusProxy(m_dhcpEdit);
        } else {
            // Without the choice there is no way back to static: the editors
            // that DHCP had disabled are enabled again (still no signal).
            setFocusProxy(m_ipAddressEdit);
            if (m_dhcpEnabled) {
                m_dhcpEnabled = false;
                updateDhcpState();
            }
        }
    }
    if (changed & RoutingPrefix) {
        const bool prefix = m_options & RoutingPrefix;
        m_slashLabel->setVisible(prefix);
        m_cidrPrefixEdit->setVisible(prefix);
    }
    if (changed & (RoutingPrefix | EditableSubnetMask)) {
        // The read-only label is used only when the prefix box is shown and the mask is not
        // editable. Without the prefix box the mask box is the only way to choose a subnet, so it
        // is shown even with EditableSubnetMask off.
        const bool editable = (m_options & EditableSubnetMask) || !(m_options & RoutingPrefix);
        m_subnetStackedWidget->setCurrentWidget(editable ? static_cast<QWidget*>(m_subnetMaskEdit)
                                                         : static_cast<QWidget*>(m_subnetMaskDisplay));
    }
    if (changed & DefaultGateway) {
        const bool gateway = m_options & DefaultGateway;
        m_defaultGatewayLabel->setVisible(gateway);
        m_defaultGatewayEdit->setVisible(gateway);
    }
    if (changed & OptionalDefaultGateway)
        m_defaultGatewayEdit->setOption(IPAddressEdit::EmptyWhenZero, m_options & OptionalDefaultGateway);
}

// Changes the state without emitting dhcpToggled, since updateDhcpState blocks the radio buttons'
// signals.
void IpConfigurationWidget::setDhcpEnabled(bool enabled)
{
    if (enabled == m_dhcpEnabled)
        return;
    m_dhcpEnabled = enabled;
    updateDhcpState();
}

void IpConfigurationWidget::showAddress(IPAddressEdit* edit, const QHostAddress& address)
{
    const QSignalBlocker blocker(edit);
    if (address.isNull()) {
        edit->setAddress(0);
        edit->setEnabled(false);
    } else {
        edit->setAddress(address.toIPv4Address());
        edit->setEnabled(!m_dhcpEnabled);
    }
}

void IpConfigurationWidget::setIpAddress(const QHostAddress& address)
{
    if (address == m_ipAddress && address.isNull() == m_ipAddress.isNull())
        return;
    m_ipAddress = address;
    showAddress(m_ipAddressEdit, address);
}

void IpConfigurationWidget::setDefaultGateway(const QHostAddress& address)
{
    if (address == m_defaultGateway && address.isNull() == m_defaultGateway.isNull())
        return;
    m_defaultGateway = address;
    showAddress(m_defaultGatewayEdit, address);
}

void IpConfigurationWidget::setSubnetMask(const QHostAddress& mask)
{
    if (mask == m_subnetMask && mask.isNull() == m_subnetMask.isNull())
        return;
    // Has to be stored before showPrefixLength runs, because the label's text is taken from
    // m_subnetMask.
    m_subnetMask = mask;
    const int length = mask.isNull() ? noPrefix : Network::getCidrRoutingPrefix(mask.toIPv4Address());
    showPrefixLength(length);
    const bool enabled = !m_dhcpEnabled && length != noPrefix;
    m_cidrPrefixEdit->setEnabled(enabled);
    m_subnetMaskEdit->setEnabled(enabled);
}

int IpConfigurationWidget::labelColumnWidth() const
{
    // Reads the geometry of the laid-out grid, so the result means something only after the layout
    // has been applied.
    return m_gridLayout->cellRect(2, 0).width();
}

void IpConfigurationWidget::setLabelColumnWidth(int width)
{
    // This is a minimum: a label that needs more room still widens the column.
    m_gridLayout->setColumnMinimumWidth(0, width);
}

void IpConfigurationWidget::focusField(int row)
{
    // The row is a position in this list, which follows the tab order, not a grid row: 3 is the
    // prefix box and 4 the mask box. Other numbers are ignored, and a disabled field takes no
    // focus.
    QWidget* const fields[] = {m_dhcpEdit,       m_staticEdit,     m_ipAddressEdit,
                               m_cidrPrefixEdit, m_subnetMaskEdit, m_defaultGatewayEdit};
    if (row >= 0 && row < int(std::size(fields)))
        fields[row]->setFocus(Qt::OtherFocusReason);
}

// Brings the radio buttons and editors in line with m_dhcpEnabled. The buttons exclude each other,
// so checking one unchecks the other and both would emit toggled; hence two blockers. The editors
// follow the DHCP state alone, so switching to static also enables one that showAddress had
// disabled for a null address.
void IpConfigurationWidget::updateDhcpState()
{
    {
        const QSignalBlocker dhcpBlocker(m_dhcpEdit);
        const QSignalBlocker staticBlocker(m_staticEdit);
        if (m_dhcpEnabled)
            m_dhcpEdit->setChecked(true);
        else
            m_staticEdit->setChecked(true);
    }
    const bool editable = !m_dhcpEnabled;
    for (QWidget* widget : {static_cast<QWidget*>(m_ipAddressEdit), static_cast<QWidget*>(m_cidrPrefixEdit),
                            static_cast<QWidget*>(m_subnetMaskDisplay), static_cast<QWidget*>(m_subnetMaskEdit),
                            static_cast<QWidget*>(m_defaultGatewayEdit)})
        widget->setEnabled(editable);
}

void IpConfigurationWidget::showPrefixLength(int prefixLength)
{
    // Both boxes are blocked because moving either one would otherwise call onSubnetIndexChanged
    // again and emit subnetChanged a second time.
    const QSignalBlocker prefixBlocker(m_cidrPrefixEdit);
    const QSignalBlocker maskBlocker(m_subnetMaskEdit);
    if (prefixLength == noPrefix) {
        m_cidrPrefixEdit->setCurrentIndex(-1);
        m_subnetMaskEdit->setCurrentIndex(-1);
        m_subnetMaskDisplay->setText(QStringLiteral("-"));
        return;
    }
    // A length that is in neither model, such as 32, makes findData return -1: both boxes go blank
    // while the label still shows the mask.
    m_cidrPrefixEdit->setCurrentIndex(m_cidrPrefixEdit->findData(prefixLength, Qt::UserRole));
    m_subnetMaskEdit->setCurrentIndex(m_subnetMaskEdit->findData(prefixLength, Qt::UserRole));
    m_subnetMaskDisplay->setText(m_subnetMask.toString());
}

void IpConfigurationWidget::onRadioToggled()
{
    const bool dhcp = m_dhcpEdit->isChecked();
    // One click toggles both buttons and so gets here twice; the second call finds the state
    // already stored and stops, so dhcpToggled is emitted once.
    if (dhcp == m_dhcpEnabled)
        return;
    m_dhcpEnabled = dhcp;
    updateDhcpState();
    emit dhcpToggled(dhcp);
    // Comes after updateDhcpState, since the address editor can't take the focus while it is
    // disabled.
    if (!dhcp)
        m_ipAddressEdit->setFocus(Qt::OtherFocusReason);
}

void IpConfigurationWidget::onSubnetIndexChanged(ShowMoreComboBox* comboBox)
{
    const QVariant data = comboBox->currentData(Qt::UserRole);
    const int length = data.isValid() ? data.toInt() : 31;
    m_subnetMask = QHostAddress(Network::buildSubnetMask(std::uint8_t(length)));
    showPrefixLength(length);
    emit subnetChanged(m_subnetMask);
}
