#pragma once

// The IPv4 settings of a device as a form: DHCP, or a static address with its
// subnet (as routing prefix and as mask) and default gateway. Options hide
// what a caller does not need. User changes are reported by signals; the
// setters show values without signalling.

#include "pellin_widgets/translatable_widget.h"

#include <QHostAddress>
#include <QWidget>

class IPAddressEdit;
class QGridLayout;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class ShowMoreComboBox;

class IpConfigurationWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Option {
        DhcpChoice = 1,             // the two radio buttons are shown
        RoutingPrefix = 2,          // the "/" and the prefix combo box are shown
        EditableSubnetMask = 4,     // the mask is a combo box (else a label, with RoutingPrefix)
        DefaultGateway = 8,         // the gateway row is shown
        OptionalDefaultGateway = 16 // a gateway of 0.0.0.0 shows empty
    };

    explicit IpConfigurationWidget(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IpConfigurationWidget)

    int options() const { return m_options; }
    void setOptions(int options, bool on);

    bool isDhcpEnabled() const { return m_dhcpEnabled; }
    void setDhcpEnabled(bool enabled);
    const QHostAddress& ipAddress() const { return m_ipAddress; }
    void setIpAddress(const QHostAddress& address);
    const QHostAddress& subnetMask() const { return m_subnetMask; }
    void setSubnetMask(const QHostAddress& mask);
    const QHostAddress& defaultGateway() const { return m_defaultGateway; }
    void setDefaultGateway(const QHostAddress& address);

    // Lets a page line the form's labels up with its own.
    int labelColumnWidth() const;
    void setLabelColumnWidth(int width);

    // Rows: DHCP, static, address, prefix, mask, gateway.
    void focusField(int row);

    void retranslate() override;

signals:
    void dhcpToggled(bool dhcpEnabled);
    void ipAddressChanged(const QHostAddress& address);
    void subnetChanged(const QHostAddress& mask);
    void defaultGatewayChanged(const QHostAddress& address);

private:
    void buildForm();
    void updateDhcpState();
    void showPrefixLength(int prefixLength);
    void showAddress(IPAddressEdit* edit, const QHostAddress& address);
    void onRadioToggled();
    void onSubnetIndexChanged(ShowMoreComboBox* comboBox);

    int m_options = 0;
    bool m_dhcpEnabled = false;
    QHostAddress m_ipAddress;
    QHostAddress m_subnetMask;
    QHostAddress m_defaultGateway;

    QGridLayout* m_gridLayout = nullptr;
    QRadioButton* m_dhcpEdit = nullptr;
    QRadioButton* m_staticEdit = nullptr;
    QLabel* m_ipAddressLabel = nullptr;
    IPAddressEdit* m_ipAddressEdit = nullptr;
    QLabel* m_slashLabel = nullptr;
    ShowMoreComboBox* m_cidrPrefixEdit = nullptr;
    QLabel* m_subnetMaskLabel = nullptr;
    QStackedWidget* m_subnetStackedWidget = nullptr;
    ShowMoreComboBox* m_subnetMaskEdit = nullptr;
    QLabel* m_subnetMaskDisplay = nullptr;
    QLabel* m_defaultGatewayLabel = nullptr;
    IPAddressEdit* m_defaultGatewayEdit = nullptr;
    QStandardItemModel* m_prefixModel = nullptr;
    QStandardItemModel* m_maskModel = nullptr;
};
