#pragma once

// The selected remote devices as the remote-device page shows them: how many
// are selected, the device number (editable with one device selected), the
// hardware type and serial number, whether the physical device is known on
// the network and addressed correctly, its firmware (with a warning when it
// is not the one the type needs) and address, and the DMX node's hold last
// look switch. The status sentence says whether the unit behind the device
// is assigned, online and addressed correctly (or how many matching units
// are online for several devices). The number editor skips numbers other
// devices of the type (all touch panels share one number space) already
// use; a number the model refuses is put back. Below the status sentence
// the "Change device..." button, below the firmware warning "Reload
// firmware..." (the model's actions 0 and 2). Fields are named
// "remoteDevice.<id>", the firmware warning "remoteDevice.warning", the
// status "remoteDevice.status".

#include "pellin_widgets/property/abstract_property_widget.h"

class JdzPropertyWidget;
class QCheckBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QToolButton;
class RemoteDeviceNumberSpinBox;

class RemoteDevicePropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit RemoteDevicePropertyWidget(QWidget* parent = nullptr);
    ~RemoteDevicePropertyWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    QSpinBox* number() const;
    RemoteDeviceNumberSpinBox* numberBox() const { return m_number; }
    QLabel* status() const { return m_status; }
    // The status sentence of the model's values.
    static QString statusText(const AbstractPropertyModel& model);
    QCheckBox* holdLastLook() const;
    JdzPropertyWidget* nodePanel() const { return m_node; }
    QLabel* warning() const { return m_warning; }
    QToolButton* statusButton() const { return m_statusButton; }
    QToolButton* firmwareButton() const { return m_firmwareButton; }
    // The read-only field of a property; null for the editable ones and ids
    // the page does not show.
    QLabel* field(unsigned propertyId) const;

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLabel* addField(unsigned propertyId, const QString& caption);
    QWidget* editorOf(unsigned propertyId) const;
    QString textOf(unsigned propertyId, const QVariant& value) const;
    void refreshNumber();
    void refreshStatus();
    void writeNumber();

    QFormLayout* m_layout = nullptr;
    QLabel* m_count = nullptr;
    RemoteDeviceNumberSpinBox* m_number = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_serial = nullptr;
    QLabel* m_known = nullptr;
    QLabel* m_addressed = nullptr;
    QLabel* m_firmware = nullptr;
    QLabel* m_warning = nullptr;
    QToolButton* m_statusButton = nullptr;
    QToolButton* m_firmwareButton = nullptr;
    QWidget* m_firmwareRow = nullptr;
    QLabel* m_address = nullptr;
    JdzPropertyWidget* m_node = nullptr;
};
