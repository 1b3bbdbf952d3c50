#pragma once

// The drawing of one fixture on the plan, made from its model: its rectangle
// and outline in item coordinates, hit tests by element, and the live colour
// of each element while the active flag is on. Two forms exist: one cell for
// the whole fixture, or a grid of element cells.

#include "pellin_core/id_set.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FixtureInstance;
class FixtureModelSpec;
class PlanFeedback;
class PlanFixture;
class PlanFixtureBrush;
class QPainter;
class QPalette;
struct PlanFixturePaintOptions;

class PlanFixtureRenderer
{
public:
    static constexpr std::size_t ElementCapacity = 2000;

    PlanFixtureRenderer(PlanFeedback* feedback, PlanFixtureBrush* brush, PlanFixture* item);
    virtual ~PlanFixtureRenderer();

    virtual void configure(const FixtureModelSpec& model, int reserved, const int size[2],
                           const std::vector<std::uint32_t>* elementIds) = 0;
    virtual void setSize(const int size[2]) = 0;
    virtual bool isComposite() const = 0;
    // -1 when no element lies under the point.
    virtual int elementAt(const QPointF& scenePoint, const QTransform& itemToScene) const = 0;
    // Mode 1: cells the rectangle touches; mode 0: cells wholly inside it.
    virtual Pellin::Bitvector elementsInRect(const QRectF& sceneRect, const QTransform& itemToScene, int mode) const = 0;
    // Takes the live colours that changed (all when forced); true when any.
    virtual bool refreshFeedback(bool force) = 0;
    virtual void paint(QPainter* painter, PlanFixturePaintOptions& options) = 0;

    void updateFromInstance(const FixtureInstance& instance);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // A fixture without patch drives no light: while the plan shows what
    // plays (the simulation, a scene's preview) it is struck through, so that
    // what it shows is not taken for light on site. Designing without
    // patch is common: outside of that it is drawn as before.
    void setUnpatched(bool unpatched);
    bool isUnpatched() const { return m_unpatched; }
    int highlightMode() const { return m_highlightMode; }
    void setHighlightMode(int mode) { m_highlightMode = mode; }
    int modelClass() const { return m_modelClass; }
    // Asked for every item the pointer passes: inline, wherever the item's
    // source is compiled.
    QRectF boundingRect() const { return m_active ? m_rect.adjusted(-1, -1, 1, 1) : m_rect; }
    const QRectF& rect() const { return m_rect; }
    const QPainterPath& path() const { return m_path; }
    PlanFixtureBrush* brush() const { return m_brush; }
    // The item's turn in degrees, as it is drawn.
    void paintItem(QPainter* painter, double rotation, const QPalette& palette, bool selected, bool selectable);
    // Asks the item for a repaint when the active or unpatched look changes;
    // the item that owns the renderer sets it.
    void setRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }

protected:
    void paintUnpatchedMark(QPainter* painter, const QPalette& palette) const;

    PlanFeedback* m_feedback;
    int m_modelClass = 0;
    QRectF m_rect;
    QPainterPath m_path;
    bool m_active = false;
    bool m_unpatched = false;
    int m_highlightMode = 0;
    PlanFixtureBrush* m_brush;
    PlanFixture* m_item;
    std::function<void()> m_repaint;
};

// The renderer the model's class calls for, drawing for the item with the
// feedback; null for a class the plan does not draw.
std::unique_ptr<PlanFixtureRenderer> createPlanFixtureRenderer(const FixtureModelSpec& model, PlanFeedback* feedback,
                                                               PlanFixture* item);
