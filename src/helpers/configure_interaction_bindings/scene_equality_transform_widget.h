#pragma once

// Edits a Scene match transform: which scene of the source space the active
// scene is compared with. A stored scene that is no longer listed shows no
// row and stays stored until the user picks one; a source that is not a space
// (or a space without scenes) leaves the list disabled.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <memory>

class QComboBox;
class QLabel;
class SceneEqualityTransformDefinition;
class SceneFilterModel;
class SceneModel;

class SceneEqualityTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit SceneEqualityTransformWidget(SceneModel& scenes, QWidget* parent = nullptr);
    ~SceneEqualityTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    QComboBox* sceneCombo() const { return m_sceneCombo; }

private:
    void onActivated(int row);

    std::shared_ptr<SceneEqualityTransformDefinition> m_definition;
    SceneFilterModel* m_sceneFilter = nullptr;
    QLabel* m_questionLabel = nullptr;
    QComboBox* m_sceneCombo = nullptr;
};
