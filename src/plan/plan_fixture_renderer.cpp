#include "plan/plan_fixture_renderer.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "plan/plan_fixture.h"
#include "plan/plan_fixture_brush.h"
#include "plan/plan_fixture_paint_options.h"

#include <QPainter>

PlanFixtureRenderer::PlanFixtureRenderer(PlanFeedback* feedback, PlanFixtureBrush* brush, PlanFixture* item)
    : m_feedback(feedback), m_brush(brush), m_item(item)
{
}

PlanFixtureRenderer::~PlanFixtureRenderer() = default;

void PlanFixtureRenderer::updateFromInstance(const FixtureInstance& instance)
{
    m_brush->setFixtureInstance(instance);
    // A space that cannot be read (a dangling id) gives white cells.
    const Archive::ConstObjectPtr<Space> space(instance.getLocation().spaceId, 0);
    const std::uint32_t rgba = space ? space->getColour() : 0;
    m_brush->setColour(rgba ? QColor::fromRgba(rgba) : QColor());
    const int size[2] = {instance.getWidth(), instance.getHeight()};
    setSize(size);
}

void PlanFixtureRenderer::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    refreshFeedback(true);
    if (m_item)
        m_item->update();
}

void PlanFixtureRenderer::paintItem(QPainter* painter, const QPalette& palette, bool selected, bool selectable)
{
    PlanFixturePaintOptions options;
    options.rotation = m_item ? m_item->rotation() : 0.0;
    options.palette = palette;
    options.flags = PlanFixturePaintOptions::OwnColour;
    if (selectable)
        options.flags |= PlanFixturePaintOptions::Selectable;
    if (selected)
        options.flags |= PlanFixturePaintOptions::Selected;
    if (m_active)
        options.flags |= PlanFixturePaintOptions::Active;
    if (m_highlightMode == 3)
        options.flags |= PlanFixturePaintOptions::Highlighted;
    paint(painter, options);
}
