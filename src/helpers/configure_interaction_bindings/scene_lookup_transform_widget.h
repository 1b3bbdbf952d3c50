#pragma once

// Edits a scene mapping: the sink space's scenes are dragged onto the
// numbered table. Only a drop or a cleared slot writes the table, whole.

#include "helpers/configure_interaction_bindings/lookup_transform_widget.h"

#include <cstdint>
#include <memory>
#include <vector>

class DragEnabledSceneModel;
class SceneFilterModel;
class SceneLookupModel;
class SceneLookupTransformDefinition;
class SceneModel;

class SceneLookupTransformWidget : public LookupTransformWidget
{
    Q_OBJECT

public:
    explicit SceneLookupTransformWidget(SceneModel& scenes, QWidget* parent = nullptr);
    ~SceneLookupTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    SceneFilterModel* sceneFilter() const { return m_sceneFilter; }
    SceneLookupModel* lookupModel() const { return m_lookupModel; }

private:
    void storeScenes(const std::vector<std::uint32_t>& sceneIds);
    bool isSinkScene(std::uint32_t sceneId) const;

    std::shared_ptr<SceneLookupTransformDefinition> m_definition;
    DragEnabledSceneModel* m_dragModel = nullptr;
    SceneFilterModel* m_sceneFilter = nullptr;
    SceneLookupModel* m_lookupModel = nullptr;
    bool m_sinkIsSpace = false;
};
