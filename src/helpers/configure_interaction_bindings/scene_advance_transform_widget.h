#pragma once

// Edits a scene Advance transform: sequential or random order, and all scenes
// of the sink space, all but its Off scene, or a custom ordered choice of
// them. The candidates are the scenes of the space in scene-number order.

#include "helpers/configure_interaction_bindings/advance_transform_widget.h"

class SceneAdvanceTransformDefinition;

class SceneAdvanceTransformWidget : public AdvanceTransformWidget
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
    bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) override;
    int ownerOf(const InteractionPropertyKey& sink) const override;
    std::vector<std::uint32_t> candidatesOf(int owner) const override;
    bool exists(std::uint32_t id) const override;
    int customContent() const override;
    int mode() const override;
    int content() const override;
    void storeMode(int mode) override;
    void storeContent(int content) override;
    std::vector<std::uint32_t> storedList() const override;
    void storeList(std::vector<std::uint32_t> ids) override;
    bool hasDefinition() const override { return bool(m_definition); }
    void updateContentTexts() override;

private:
    std::shared_ptr<SceneAdvanceTransformDefinition> m_definition;
};
