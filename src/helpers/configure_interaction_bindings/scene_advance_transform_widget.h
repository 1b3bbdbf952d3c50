#pragma once

// Edits a scene Advance transform: sequential or random order, and all scenes
// of the sink space, all but its Off scene, or a custom ordered choice of
// them. The candidates are the scenes of the space in scene-number order.

#include "helpers/configure_interaction_bindings/typed_advance_transform_widget.h"
#include "model/interfaces/scene_advance_transform_definition.h"

using SceneAdvanceBase =
    TypedAdvanceTransformWidget<SceneAdvanceTransformDefinition, &SceneAdvanceTransformDefinition::getScenes,
                                &SceneAdvanceTransformDefinition::setScenes,
                                SceneAdvanceTransformDefinition::CustomScenes>;

class SceneAdvanceTransformWidget : public SceneAdvanceBase
{
    Q_OBJECT

public:
    explicit SceneAdvanceTransformWidget(QWidget* parent = nullptr);
    ~SceneAdvanceTransformWidget() override;

    void retranslate() override;

    // The scenes recorded against the space, by scene number; of two scenes
    // with one number only the lower id.
    static std::vector<std::uint32_t> scenesOfSpace(std::uint32_t spaceId);

protected:
    std::vector<std::uint32_t> candidatesOf(int owner) const override;
    bool exists(std::uint32_t id) const override;
    void updateContentTexts() override;
};
