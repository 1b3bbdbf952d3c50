#pragma once

// The station section of the properties panel, bound to the station
// property model: the position of the selected stations in their space,
// mobile pairing, the desktop simulation's orientation and whether it
// follows the physical panel, and the "Edit interface..." and "Preview
// interface" buttons.

#include "pellin_widgets/property/abstract_property_widget.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QToolButton;

class StationPropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit StationPropertyWidget(QWidget* parent = nullptr);
    ~StationPropertyWidget() override;

    QToolButton* button(int actionIndex) const;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QWidget* editor(unsigned propertyId) const;

    QFormLayout* m_form = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QCheckBox* m_pairing = nullptr;
    QComboBox* m_orientation = nullptr;
    QCheckBox* m_physical = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_preview = nullptr;
};
