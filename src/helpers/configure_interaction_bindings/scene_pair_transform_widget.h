#pragma once

// Edits a scene Toggle transform: the scene of the sink space to activate
// when the input turns off and when it turns on, each either a scene or no
// change. Activation starts from the space's first listed scene.

#include "helpers/configure_interaction_bindings/pair_transform_widget.h"

class SceneFilterModel;
class SceneModel;
class ScenePairTransformDefinition;

class ScenePairTransformWidget : public PairTransformWidget
{
    Q_OBJECT

public:
    explicit ScenePairTransformWidget(SceneModel& scenes, QWidget* parent = nullptr);
    ~ScenePairTransformWidget() override;

    void retranslate() override;

protected:
    bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) override;
    bool loadSink(const InteractionPropertyKey& sink) override;
    std::uint32_t sinkDefault() const override;
    int rowOf(QComboBox& combo, std::uint32_t id) const override;
    int idRole() const override;
    std::uint32_t stored(Side side) const override;
    void store(Side side, std::uint32_t id) override;

private:
    std::shared_ptr<ScenePairTransformDefinition> m_definition;
    SceneFilterModel* m_sceneFilter = nullptr;
    bool m_spaceHasScenes = false;
};
