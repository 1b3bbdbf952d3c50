#pragma once

// The controller's Ethernet output settings on the controller page: the
// alternate address with its mask and VLAN tag, the problem the address has
// with the fix button, the Art-Net and KiNET switches and the secure sACN
// password. The password is typed into a masked field and leaves it only
// when editing finishes; it is never shown in the clear. Editors are named
// "outputSettings.<id>", the fix button "outputSettings.fix".

#include "pellin_widgets/property/abstract_property_widget.h"

class QCheckBox;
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

    QCheckBox* useAlternateIp() const { return m_useAlternateIp; }
    QLineEdit* ipAddress() const { return m_ipAddress; }
    QLineEdit* subnetMask() const { return m_subnetMask; }
    QLabel* problems() const { return m_problems; }
    QToolButton* fixButton() const { return m_fix; }
    QLineEdit* password() const { return m_password; }

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QCheckBox* addSwitch(unsigned propertyId, const QString& text);
    QLineEdit* addAddress(unsigned propertyId, const QString& caption);
    QWidget* editorOf(unsigned propertyId) const;
    static QString problemText(unsigned problems);

    QFormLayout* m_layout = nullptr;
    QCheckBox* m_useAlternateIp = nullptr;
    QLineEdit* m_ipAddress = nullptr;
    QLineEdit* m_subnetMask = nullptr;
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
