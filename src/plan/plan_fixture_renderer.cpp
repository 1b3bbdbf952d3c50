/*
 * Passes an instance's data to the brush and turns the renderer's state into the flags of one
 * paint. Cell layout, live colours and the drawing itself come from the subclass through setSize,
 * refreshFeedback and paint. A change of the active or unpatched state asks for a repaint through
 * m_repaint when one is set; updateFromInstance does not call it.
 */
#include "plan/plan_fixture_renderer.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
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
    // A stored 0 counts as no colour, like an unreadable space. fromRgba keeps the alpha byte, so
    // 0x80FF0000 stays a half-transparent red.
    m_brush->setColour(rgba ? QColor::fromRgba(rgba) : QColor());
    const int size[2] = {instance.getWidth(), instance.getHeight()};
    setSize(size);
}

void PlanFixtureRenderer::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Forced, so the colours are taken again even where none changed; m_active already holds the
    // new state for the subclass.
    refreshFeedback(true);
    if (m_repaint)
        m_repaint();
}

void PlanFixtureRenderer::setUnpatched(bool unpatched)
{
    if (m_unpatched == unpatched)
        return;
    m_unpatched = unpatched;
    if (m_repaint)
        m_repaint();
}

void PlanFixtureRenderer::paintUnpatchedMark(QPainter* painter, const QPalette& palette) const
{
    // Dashed outline and one stroke across: the fixture is there, but nothing
    // reaches it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(palette.color(QPalette::WindowText), 0, Qt::DashLine);
    // Cosmetic, so the width of 1.5 counts in device pixels at any zoom.
    pen.setCosmetic(true);
    pen.setWidthF(1.5);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
    painter->drawLine(m_rect.bottomLeft(), m_rect.topRight());
    painter->restore();
}

void PlanFixtureRenderer::paintItem(QPainter* painter, double rotation, const QPalette& palette, bool selected,
                                    bool selectable)
{
    PlanFixturePaintOptions options;
    options.rotation = rotation;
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
    // Painted last, or the cells would cover the mark.
    if (m_unpatched && m_active)
        paintUnpatchedMark(painter, palette);
}
