/*
 * Draws one fixture on the plan by handing geometry and painting to a renderer chosen from the
 * fixture's model. The item keeps what must outlast a renderer: the ids, the ghosted state and the
 * unpatched state. Setting a model or an instance makes a new renderer through rebuildRenderer,
 * while updating an instance or its size changes the present one. There may be no renderer, so
 * each use tests for it.
 */
#include "plan/plan_fixture.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "plan/plan_fixture_brush.h"
#include "plan/plan_fixture_renderer.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QStyleOptionGraphicsItem>

namespace {

using Spec = FixtureModelSpec;

// What a fixture whose model cannot be read draws: a plain rectangle, so
// that it can still be seen, picked and moved.
Spec plainRectangle()
{
    Spec spec;
    spec.modelClass = Spec::ClassSpot;
    spec.shape = 0;
    return spec;
}

} // namespace

PlanFixture::PlanFixture(PlanFeedback* feedback, QGraphicsItem* parent) : QGraphicsItem(parent), m_feedback(feedback)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
}

PlanFixture::~PlanFixture() = default;

void PlanFixture::rebuildRenderer(const Spec& model, const int size[2], const std::vector<std::uint32_t>* elementIds)
{
    // Carried over from the old renderer, so that a rebuild does not lose the highlight or the
    // active state.
    bool active = false;
    int highlight = 0;
    if (m_renderer) {
        active = m_renderer->isActive();
        highlight = m_renderer->highlightMode();
    }
    // The bounding rectangle comes from the renderer, so the scene must be told before it is
    // replaced.
    prepareGeometryChange();
    m_renderer = createPlanFixtureRenderer(model, m_feedback, this);
    if (!m_renderer)
        return;
    m_renderer->setRepaint([this] { update(); });
    m_renderer->configure(model, 0, size, elementIds);
    m_renderer->setHighlightMode(highlight);
    m_renderer->setActive(active);
    m_renderer->setUnpatched(m_unpatched);
}

void PlanFixture::setFixtureModel(const Spec& model)
{
    // A bare model stands for no fixture on the plan; the id of -1 also keeps contextMenuEvent
    // from opening a menu.
    m_fixtureId = -1;
    m_instanceId = -1;
    const int size[2] = {model.elementWidth, model.elementHeight};
    rebuildRenderer(model, size, nullptr);
    updatePosition();
}

void PlanFixture::setFixtureModel(const Spec& model, const int size[2])
{
    m_fixtureId = -1;
    m_instanceId = -1;
    rebuildRenderer(model, size, nullptr);
    updatePosition();
}

void PlanFixture::setFixtureInstance(const FixtureInstance& instance)
{
    m_fixtureId = int(instance.getFixtureId());
    m_instanceId = int(instance.getObjectId());
    const int size[2] = {instance.getWidth(), instance.getHeight()};
    const Archive::ConstObjectPtr<Fixture> fixture(instance.getFixtureId(), 0);
    const Archive::ConstObjectPtr<FixtureModel> model(fixture ? fixture->getModelId() : 0xFFFFFFFFu, 0);
    // Three cases: no fixture draws a default spec without elements, a fixture without a readable
    // model draws the plain rectangle, and otherwise the model decides. The last two pass the
    // fixture's element ids.
    if (!fixture)
        rebuildRenderer(Spec(), size, nullptr);
    else
        rebuildRenderer(model ? model->getSpec() : plainRectangle(), size, &fixture->getElementIds());
    if (m_renderer)
        m_renderer->updateFromInstance(instance);
    updatePosition();
    instanceChanged(instance);
    refreshSimulationState();
}

void PlanFixture::updateFixtureInstance(const FixtureInstance& instance)
{
    prepareGeometryChange();
    if (m_renderer)
        m_renderer->updateFromInstance(instance);
    updatePosition();
    instanceChanged(instance);
}

void PlanFixture::setSize(const int size[2])
{
    prepareGeometryChange();
    if (m_renderer)
        m_renderer->setSize(size);
    updatePosition();
}

void PlanFixture::setShape(int shape)
{
    if (m_renderer)
        m_renderer->brush()->setShape(shape);
}

void PlanFixture::setFillColour(std::uint32_t rgba)
{
    // Zero means no colour of its own and gives an invalid QColor. Other values are read as alpha,
    // red, green, blue, so 0xFFFF0000 is opaque red.
    if (m_renderer)
        m_renderer->brush()->setColour(rgba ? QColor::fromRgba(rgba) : QColor());
}

void PlanFixture::setGhosted(bool ghosted)
{
    m_ghosted = ghosted;
    setOpacity(ghosted ? 0.25 : 1.0);
    update();
}

void PlanFixture::setUnpatched(bool unpatched)
{
    // Keeps unpatchedChanged to real changes. The state is stored even without a renderer, and the
    // next rebuild applies it.
    if (m_unpatched == unpatched)
        return;
    m_unpatched = unpatched;
    if (m_renderer)
        m_renderer->setUnpatched(unpatched);
    unpatchedChanged();
}

void PlanFixture::refreshFeedback()
{
    // Repaints only when the renderer reports a difference, as this may be called for every
    // telling of the feedback.
    if (m_renderer && m_renderer->refreshFeedback(false))
        update();
}

void PlanFixture::setHighlightMode(int mode)
{
    if (!m_renderer || m_renderer->highlightMode() == mode)
        return;
    m_renderer->setHighlightMode(mode);
    update();
}

QRectF PlanFixture::boundingRect() const
{
    // Without a renderer the item is empty: it covers nothing and cannot be hit.
    return m_renderer ? m_renderer->boundingRect() : QRectF();
}

QPainterPath PlanFixture::shape() const
{
    return m_renderer ? m_renderer->path() : QPainterPath();
}

void PlanFixture::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!m_renderer)
        return;
    // A ghosted fixture is never drawn as selected, even while the scene has it selected.
    const bool selected = !m_ghosted && (option->state & QStyle::State_Selected);
    const QPalette palette = scene() ? scene()->palette() : QPalette();
    m_renderer->paintItem(painter, rotation(), palette, selected, flags() & QGraphicsItem::ItemIsSelectable);
}

void PlanFixture::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (m_instanceId == -1) {
        // An ignored event goes on to the item beneath.
        event->ignore();
        return;
    }
    contextMenu(event->scenePos(), event->screenPos());
}
