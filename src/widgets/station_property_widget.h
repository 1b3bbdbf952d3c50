#pragma once

// The station section of the properties panel, bound to the station
// property model. Under "Properties": "Placement" (the space of the selected
// stations and their X and Y in it, in the project's length unit),
// "Pairing" (whether mobile devices may pair) and "Simulation" (how the
// desktop preview orients the panel); the last two show only while every
// selected station is a wall panel. Then the "Edit interface..." and
// "Preview interface" buttons. A mixed position shows no value, and its
// arrows move every selected station by the step. A typed X or Y that a
// station's space would stop short of is refused with the reason.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class LengthSpinBox;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class VeskoProgressiveDisclosureButton;

class StationPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // Without a strategy lengths are shown in millimetres.
    explicit StationPropertyWidget(std::shared_ptr<Pellin::LengthStrategy> lengths, QWidget* parent = nullptr);
    ~StationPropertyWidget() override;

    QToolButton* button(int actionIndex) const;
    QComboBox* spaceBox() const { return m_space; }
    LengthSpinBox* xBox() const { return m_x; }
    LengthSpinBox* yBox() const { return m_y; }
    QCheckBox* pairingBox() const { return m_pairing; }
    QCheckBox* physicalOrientationBox() const { return m_physical; }
    QComboBox* orientationBox() const { return m_orientation; }
    QWidget* pairingSection() const { return m_pairingSection; }
    QWidget* simulationSection() const { return m_simulationSection; }
    VeskoProgressiveDisclosureButton* disclosure() const { return m_disclosure; }

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    // A typed position as the model stores it: whole millimetres, halves away
    // from zero.
    static qint64 roundedMillimetres(double millimetres);

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLabel* makeLabel(const char* name, QWidget* parent, bool title);
    QWidget* buildPlacement();
    QWidget* buildPairing();
    QWidget* buildSimulation();
    void connectEditors();
    // Writes a typed X or Y; one the model refuses is shown as it was, with
    // the reason when the stations' space stopped it.
    void writePosition(LengthSpinBox* box, unsigned propertyId, double millimetres);

    std::shared_ptr<Pellin::LengthStrategy> m_lengths;
    QLabel* m_placementTitle = nullptr;
    QLabel* m_pairingTitle = nullptr;
    QLabel* m_simulationTitle = nullptr;
    QLabel* m_spaceLabel = nullptr;
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QLabel* m_pairingLabel = nullptr;
    QLabel* m_physicalLabel = nullptr;
    QLabel* m_orientationLabel = nullptr;
    QComboBox* m_space = nullptr;
    LengthSpinBox* m_x = nullptr;
    LengthSpinBox* m_y = nullptr;
    QCheckBox* m_pairing = nullptr;
    QCheckBox* m_physical = nullptr;
    QComboBox* m_orientation = nullptr;
    QWidget* m_pairingSection = nullptr;
    QWidget* m_simulationSection = nullptr;
    QWidget* m_sections = nullptr;
    VeskoProgressiveDisclosureButton* m_disclosure = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_preview = nullptr;
};
