#pragma once

// The selected remote devices as the remote-device page shows them: how many
// are selected, the device number (editable with one device selected), the
// hardware type and serial number, whether the physical device is known on
// the network and addressed correctly, its firmware (with a warning when it
// is not the one the type needs) and address, and the DMX node's hold last
// look switch. Fields are named "remoteDevice.<id>", the firmware warning
// "remoteDevice.warning".

#include "pellin_widgets/property/abstract_property_widget.h"

class QCheckBox;
class QFormLayout;
class QLabel;
class QSpinBox;

class RemoteDevicePropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit RemoteDevicePropertyWidget(QWidget* parent = nullptr);
    ~RemoteDevicePropertyWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    QSpinBox* number() const { return m_number; }
    QCheckBox* holdLastLook() const { return m_holdLastLook; }
    QLabel* warning() const { return m_warning; }
    // The read-only field of a property; null for the editable ones and ids
    // the page does not show.
    QLabel* field(unsigned propertyId) const;

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLabel* addField(unsigned propertyId, const QString& caption);
    QWidget* editorOf(unsigned propertyId) const;
    QString textOf(unsigned propertyId, const QVariant& value) const;

    QFormLayout* m_layout = nullptr;
    QLabel* m_count = nullptr;
    QSpinBox* m_number = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_serial = nullptr;
    QLabel* m_known = nullptr;
    QLabel* m_addressed = nullptr;
    QLabel* m_firmware = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_address = nullptr;
    QCheckBox* m_holdLastLook = nullptr;
};
