#pragma once

// The tool bar of a station preview window: the device the interface is
// shown on (the station's own panel or a phone or tablet preset) and the
// device's orientation. Reports the chosen screen and orientation by
// signals. Rotation is locked for the station's own panel while the real
// panel's orientation is used.

#include "models/device_screen_properties.h"
#include "pellin_widgets/translatable_widget.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif

#include <QToolBar>

#include <memory>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class StationModel;
class StationSimulationDeviceTypeModel;

class StationSimulationDeviceTypeWidget : public TranslatableWidget<QToolBar, Ui::NoForm>
{
    Q_OBJECT

public:
    StationSimulationDeviceTypeWidget(QAbstractItemModel* presets, QWidget* parent = nullptr);
    ~StationSimulationDeviceTypeWidget() override;

    void setDeviceType(const StationModel& model);
    void setOrientation(Touch::Orientation orientation);
    void setRotationLocked(bool locked);

    DeviceScreenProperties currentScreen() const { return m_screen; }
    bool isMobile() const { return m_mobile; }
    Touch::Orientation orientation() const { return m_orientation; }
    QComboBox* deviceComboBox() const { return m_devices; }
    QAction* rotateAction() const { return m_rotate.get(); }
    QAction* commitAction() const { return m_commit.get(); }
    StationSimulationDeviceTypeModel& model() const { return *m_model; }

    void retranslate() override;

signals:
    void deviceTypeChanged(const DeviceScreenProperties& screen);
    void orientationChanged(Touch::Orientation orientation);

private:
    void buildFields();
    void emitCurrentDeviceType();
    void updateFields();
    void rotate();

    bool m_rotationLocked = false;
    std::unique_ptr<StationSimulationDeviceTypeModel> m_model;
    DeviceScreenProperties m_screen;
    bool m_mobile = false;
    Touch::Orientation m_orientation = Touch::Orientation::Unspecified;
    QLabel* m_deviceLabel = nullptr;
    QComboBox* m_devices = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QDoubleSpinBox* m_sizeField = nullptr;
    QLabel* m_widthLabel = nullptr;
    QSpinBox* m_widthField = nullptr;
    QLabel* m_heightLabel = nullptr;
    QSpinBox* m_heightField = nullptr;
    std::unique_ptr<QAction> m_commit;
    std::unique_ptr<QAction> m_rotate;
};
