#pragma once

// The controller's output settings for one protocol, as the last page of the
// outputs helper shows them: the DMX refresh rate for every protocol, an
// alternate address, mask and VLAN tag for the network protocols, DMX
// mirroring for DMX, broadcast and ArtSync for Art-Net, KiNET sync for KiNET
// and the secure sACN password for sACN. The widget holds no values: it shows
// what the bound output property model reports and writes each edit straight
// to it. Turning mirroring on asks first when the second DMX output carries
// a patch; the question is the page's, handed in as a callback. The password
// is masked and written only when editing finishes, never on each keystroke.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <functional>

class ConfigureOutputsPropertyModel;
class InformationPopupButton;
class IpConfigurationWidget;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
class SegmentedControl;
class SwitchControl;
class VeskoTitleLabel;

class ConfigureOutputsPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // Answers whether mirroring may go on (true when nothing would be lost).
    using MirroringCheck = std::function<bool()>;

    static constexpr int MaximumPasswordLength = 32;
    static constexpr int MaximumVlanTag = 4094;

    ConfigureOutputsPropertyWidget(ConfigureOutputsPropertyModel& model, MirroringCheck mirroringCheck,
                                   QWidget* parent = nullptr);
    ~ConfigureOutputsPropertyWidget() override;

    // The protocol whose settings the helper shows: the helper's own, never
    // the output type chosen on the controller's page, which shares the model.
    void showProtocol(unsigned protocol);
    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    VeskoTitleLabel* title() const { return m_title; }
    SegmentedControl* refreshRate() const { return m_refreshRate; }
    QWidget* ethernetGroup() const { return m_ethernetGroup; }
    SwitchControl* alternateIpSwitch() const { return m_alternateIp; }
    InformationPopupButton* alternateIpInformation() const { return m_alternateIpInformation; }
    QWidget* alternateIpRows() const { return m_alternateIpRows; }
    IpConfigurationWidget* ipConfiguration() const { return m_ipConfiguration; }
    QSpinBox* vlanTag() const { return m_vlanTag; }
    QWidget* dmxGroup() const { return m_dmxGroup; }
    SwitchControl* mirroringSwitch() const { return m_mirroring; }
    QWidget* artNetGroup() const { return m_artNetGroup; }
    SwitchControl* broadcastSwitch() const { return m_broadcastDisabled; }
    SwitchControl* artSyncSwitch() const { return m_artSync; }
    QWidget* kinetGroup() const { return m_kinetGroup; }
    SwitchControl* kinetSyncSwitch() const { return m_kinetSync; }
    QWidget* sacnGroup() const { return m_sacnGroup; }
    QLineEdit* password() const { return m_password; }

private:
    QWidget* addGroup(QVBoxLayout* layout, const char* name);
    QLabel* addLabel(QVBoxLayout* layout, InformationPopupButton** information = nullptr);
    SwitchControl* addSwitch(QVBoxLayout* layout, const char* name, unsigned propertyId, QLabel* caption);
    void buildEthernetGroup(QVBoxLayout* layout);
    void buildProtocolGroups(QVBoxLayout* layout);
    void onAlternateIpToggled(bool on);
    void onMirroringToggled(bool on);

    MirroringCheck m_mirroringCheck;
    unsigned m_protocol = 0;
    VeskoTitleLabel* m_title = nullptr;
    QLabel* m_refreshLabel = nullptr;
    SegmentedControl* m_refreshRate = nullptr;
    QWidget* m_ethernetGroup = nullptr;
    QLabel* m_alternateIpLabel = nullptr;
    InformationPopupButton* m_alternateIpInformation = nullptr;
    SwitchControl* m_alternateIp = nullptr;
    QWidget* m_alternateIpRows = nullptr;
    IpConfigurationWidget* m_ipConfiguration = nullptr;
    QLabel* m_vlanLabel = nullptr;
    QWidget* m_vlanRow = nullptr;
    QSpinBox* m_vlanTag = nullptr;
    QWidget* m_dmxGroup = nullptr;
    QLabel* m_mirroringLabel = nullptr;
    InformationPopupButton* m_mirroringInformation = nullptr;
    SwitchControl* m_mirroring = nullptr;
    QWidget* m_artNetGroup = nullptr;
    QLabel* m_broadcastLabel = nullptr;
    InformationPopupButton* m_broadcastInformation = nullptr;
    SwitchControl* m_broadcastDisabled = nullptr;
    QLabel* m_artSyncLabel = nullptr;
    InformationPopupButton* m_artSyncInformation = nullptr;
    SwitchControl* m_artSync = nullptr;
    QWidget* m_kinetGroup = nullptr;
    QLabel* m_kinetSyncLabel = nullptr;
    InformationPopupButton* m_kinetSyncInformation = nullptr;
    SwitchControl* m_kinetSync = nullptr;
    QWidget* m_sacnGroup = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_password = nullptr;
};
