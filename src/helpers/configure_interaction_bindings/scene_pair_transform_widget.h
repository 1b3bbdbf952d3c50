#pragma once

// Edits a scene Toggle transform: the scene of the sink space to activate
// when the input turns off and when it turns on, each either a scene or no
// change. Activation starts from the space's first listed scene.

#include "helpers/configure_interaction_bindings/typed_pair_transform_widget.h"
#include "model/interfaces/scene_pair_transform_definition.h"

class SceneFilterModel;
class SceneModel;

using ScenePairBase =
    TypedPairTransformWidget<ScenePairTransformDefinition, &ScenePairTransformDefinition::getOffScene,
                             &ScenePairTransformDefinition::getOnScene, &ScenePairTransformDefinition::setOffScene,
                             &ScenePairTransformDefinition::setOnScene>;

class ScenePairTransformWidget : public ScenePairBase
{
    Q_OBJECT

public:
    explicit ScenePairTransformWidget(SceneModel& scenes, QWidget* parent = nullptr);
    ~ScenePairTransformWidget() override;

    void retranslate() override;

protected:
    bool loadSink(const InteractionPropertyKey& sink) override;
    std::uint32_t sinkDefault() const override;

private:
    SceneFilterModel* m_sceneFilter = nullptr;
    bool m_spaceHasScenes = false;
};
