#pragma once

// The properties panel of the selected scenes (or the scene open in the
// scene editor): name, number, space, position, fade time and timeline
// length, with the scene actions as buttons. It shows itself while the
// scene properties summarise at least one scene, and hands every edit to
// them; what they refuse is read back.

#include "pellin_widgets/property/abstract_property_widget.h"

#include <map>

class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class ScenePropertyModel;

class ScenePropertyPanel : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit ScenePropertyPanel(ScenePropertyModel& model, QWidget* parent = nullptr);
    ~ScenePropertyPanel() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    // The editor of a property id; null for one the panel does not show.
    QWidget* editor(unsigned propertyId) const;

private:
    void addRow(unsigned propertyId, const QString& label, QWidget* editor);
    void updateShown();

    ScenePropertyModel& m_scenes;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_name = nullptr;
    QSpinBox* m_number = nullptr;
    QLabel* m_space = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QSpinBox* m_fadeTime = nullptr;
    QSpinBox* m_duration = nullptr;
    std::map<unsigned, std::pair<QLabel*, QWidget*>> m_rows;
};
