#pragma once

// The graphics item of a fixture on the plan, drawn by a renderer made from
// the fixture's model: the plan's fixture items and the fixture painters'
// previews. Unbound it draws nothing; binding to an instance or a model makes
// the renderer, and every rebuild keeps the active flag and highlight.

#include <QGraphicsItem>

#include <cstdint>
#include <memory>

class FixtureInstance;
class FixtureModelSpec;
class PlanFeedback;
class PlanFixtureRenderer;

class PlanFixture : public QGraphicsItem
{
public:
    explicit PlanFixture(PlanFeedback* feedback, QGraphicsItem* parent = nullptr);
    ~PlanFixture() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual void updatePosition() {}
    virtual bool showsElementSelection() const { return false; }
    virtual bool isElementSelected(int) const { return false; }
    virtual void contextMenu(const QPointF&, const QPoint&) {}
    virtual void refreshSimulationState() {}
    virtual void instanceChanged(const FixtureInstance&) {}
    virtual void unpatchedChanged() {}

    void setFixtureModel(const FixtureModelSpec& model);
    // The model drawn at a size of its own (a preview of an instance): the
    // renderer is built once, at that size.
    void setFixtureModel(const FixtureModelSpec& model, const int size[2]);
    void setFixtureInstance(const FixtureInstance& instance);
    void updateFixtureInstance(const FixtureInstance& instance);
    void setSize(const int size[2]);
    void setShape(int shape);
    void setFillColour(std::uint32_t rgba);
    void setGhosted(bool ghosted);
    // Whether the fixture has no patch (and so drives no light).
    void setUnpatched(bool unpatched);
    bool isUnpatched() const { return m_unpatched; }
    bool isGhosted() const { return m_ghosted; }
    // Repaints when the renderer took changed live colours.
    void refreshFeedback();
    // 3 highlights the outline; repaints only on a change.
    void setHighlightMode(int mode);

    int fixtureId() const { return m_fixtureId; }
    int fixtureInstanceId() const { return m_instanceId; }
    PlanFixtureRenderer* renderer() const { return m_renderer.get(); }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void rebuildRenderer(const FixtureModelSpec& model, const int size[2], const std::vector<std::uint32_t>* elementIds);

    bool m_ghosted = false;
    bool m_unpatched = false;
    int m_fixtureId = -1;
    int m_instanceId = -1;
    std::unique_ptr<PlanFixtureRenderer> m_renderer;
    PlanFeedback* m_feedback;
};
