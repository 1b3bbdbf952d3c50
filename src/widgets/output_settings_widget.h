#pragma once

// The controller's Ethernet output settings on the controller page: which
// output type's settings are shown, the DMX refresh rate, the alternate address with its mask and VLAN tag, the problem the address has
// with the fix button, the Art-Net and KiNET switches and the secure sACN
// password. The password is typed into a masked field and leaves it only
// when editing finishes; it is never shown in the clear. Editors are named
// "outputSettings.<id>", the fix button "outputSettings.fix". Until an output
// type is chosen every setting is shown; a chosen type shows its own (DMX the
// refresh rate and mirroring, Art-Net its switches, sACN the password) beside
// the address settings all share.

#include "pellin_widgets/property/abstract_property_widget.h"

#include <map>

class IPAddressEdit;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

class OutputSettingsWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit OutputSettingsWidget(QWidget* parent = nullptr);
    ~OutputSettingsWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    QComboBox* outputType() const { return m_outputType; }
    QComboBox* refreshRate() const { return m_refreshRate; }
    QCheckBox* useAlternateIp() const { return m_useAlternateIp; }
    IPAddressEdit* ipAddress() const { return m_ipAddress; }
    IPAddressEdit* subnetMask() const { return m_subnetMask; }
    QLabel* problems() const { return m_problems; }
    QToolButton* fixButton() const { return m_fix; }
    QLineEdit* password() const { return m_password; }

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QCheckBox* addSwitch(unsigned propertyId, const QString& text);
    IPAddressEdit* addAddress(unsigned propertyId, const QString& caption);
    QWidget* editorOf(unsigned propertyId) const;
    static QString problemText(unsigned problems);
    void addChoices();
    void keepFieldsInPlace();
    // Whether the chosen output type shows the setting.
    bool shownForType(unsigned propertyId) const;
    void applyVisibility(unsigned propertyId);

    QFormLayout* m_layout = nullptr;
    QComboBox* m_outputType = nullptr;
    QComboBox* m_refreshRate = nullptr;
    // Each editor's visibility as the model last gave it.
    std::map<unsigned, bool> m_modelVisible;
    QCheckBox* m_useAlternateIp = nullptr;
    IPAddressEdit* m_ipAddress = nullptr;
    IPAddressEdit* m_subnetMask = nullptr;
    QSpinBox* m_vlanTag = nullptr;
    QLabel* m_problems = nullptr;
    QToolButton* m_fix = nullptr;
    QCheckBox* m_mirrored = nullptr;
    QCheckBox* m_broadcastDisabled = nullptr;
    QCheckBox* m_artPoll = nullptr;
    QCheckBox* m_artSync = nullptr;
    QCheckBox* m_kinetSync = nullptr;
    QLineEdit* m_password = nullptr;
};
