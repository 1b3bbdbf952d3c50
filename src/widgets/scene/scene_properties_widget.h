#pragma once

// The properties panel's view of the selected scenes (or of the scene open in
// the scene editor): name and number always; under "Properties" the placement
// (space, X and Y on the plan) and the timing (fade time, visible,
// recordable), which timeline scenes do without. Every edit goes to the scene
// property model; a refused position is read back from it. Positions of
// scenes that differ show an empty field whose arrows move every scene by one
// step. Its tool bar: "Edit..." at the left, "Delete" at the right.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/properties_view.h"

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class LengthSpinBox;
class NaturalTimeEditWidget;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class ScenePropertyModel;
class UserNumberSpinBox;
class VeskoProgressiveDisclosureButton;

class ScenePropertiesWidget : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT

public:
    struct Sources
    {
        ScenePropertyModel* scenes = nullptr;
        // Must not be null: the plan's length unit.
        std::shared_ptr<Pellin::LengthStrategy> lengths;
    };

    explicit ScenePropertiesWidget(const Sources& sources, QWidget* parent = nullptr);
    ~ScenePropertiesWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    QLineEdit* nameEdit() const { return m_name; }
    UserNumberSpinBox* numberBox() const { return m_number; }
    QLineEdit* spaceEdit() const { return m_space; }
    LengthSpinBox* xBox() const { return m_x; }
    LengthSpinBox* yBox() const { return m_y; }
    NaturalTimeEditWidget* fadeTimeEdit() const { return m_fadeTime; }
    QCheckBox* visibleBox() const { return m_visible; }
    QCheckBox* recordableBox() const { return m_recordable; }
    VeskoProgressiveDisclosureButton* disclosure() const { return m_disclosure; }
    QWidget* timingSection() const { return m_timing; }

    // The model's value of a position as written: whole millimetres, halves
    // away from zero, never below 0.
    static unsigned roundedMillimetres(double millimetres);

private:
    QLabel* makeLabel(const char* name, bool heading, QWidget* parent);
    QGridLayout* buildSceneGrid();
    QWidget* buildContainer();
    QGridLayout* buildPlacementGrid(QWidget* parent);
    QWidget* buildTiming(QWidget* parent);
    void connectEditors();
    void writePosition(unsigned propertyId, double millimetres);
    void showName(const QVariant& value);
    void showNumber(const QVariant& value);
    void showKind(const QVariant& value);
    void showPlanSize(const QVariant& value);

    std::shared_ptr<Pellin::LengthStrategy> m_lengths;
    QLabel* m_sceneTitle = nullptr;
    QLabel* m_placementTitle = nullptr;
    QLabel* m_timingTitle = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_spaceLabel = nullptr;
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QLabel* m_fadeTimeLabel = nullptr;
    QLabel* m_visibleLabel = nullptr;
    QLabel* m_recordableLabel = nullptr;
    QLineEdit* m_name = nullptr;
    UserNumberSpinBox* m_number = nullptr;
    QLineEdit* m_space = nullptr;
    LengthSpinBox* m_x = nullptr;
    LengthSpinBox* m_y = nullptr;
    NaturalTimeEditWidget* m_fadeTime = nullptr;
    QCheckBox* m_visible = nullptr;
    QCheckBox* m_recordable = nullptr;
    QWidget* m_timing = nullptr;
    VeskoProgressiveDisclosureButton* m_disclosure = nullptr;
};
