#pragma once

// Draws a fixture template: the outline of the whole grid, one box (or circle
// for round elements) per element with the first element of each patch point
// marked, and the flow through the element centres. It follows the builder's
// changes: a new size resizes it, other changes repaint it. It knows the
// builder that owns it only as its `FixtureTemplateDraft`.

#include "pellin_widgets/plan/plan_scene.h"

class FixtureTemplateDraft;

class FixtureTemplatePreviewScene : public PlanScene
{
    Q_OBJECT

public:
    explicit FixtureTemplatePreviewScene(FixtureTemplateDraft& builder);
    ~FixtureTemplatePreviewScene() override;

    void handleValueChanged(unsigned propertyId);
    double getTemplateWidth() const { return m_width; }
    double getTemplateHeight() const { return m_height; }

protected:
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    FixtureTemplateDraft& m_builder;
    double m_width = 0;
    double m_height = 0;
};
