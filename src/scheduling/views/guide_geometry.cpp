/*
 * Shifts guide positions, kept in whole content pixels, by the body origin into viewport pixels
 * and compares them with a pointer or the body rectangle. Both scans walk the ids set in the
 * cache's bit vector and look each guide up again, skipping null ones. Hit testing takes guides
 * that are visible, interactive and enabled, while the line listing asks for visibility alone. A
 * null cache yields no guides; the transform must exist.
 */
#include "scheduling/views/guide_geometry.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache_interface.h"
#include "scheduling/views/view_transform.h"

namespace Scheduling::Views {

GuideGeometry::GuideGeometry(std::shared_ptr<const ViewTransform> transform,
                             const MouseAreaGuideCacheInterface* guides)
    : m_transform(std::move(transform)), m_guides(guides)
{
}

bool GuideGeometry::isInteractive(const MouseAreaGuide& guide)
{
    return guide.isVisible() && guide.isInteractive() && guide.isStateEnabled();
}

MouseAreaGuide* GuideGeometry::interactiveGuide(int id) const
{
    MouseAreaGuide* guide = m_guides ? m_guides->guide(id) : nullptr;
    return guide && isInteractive(*guide) ? guide : nullptr;
}

QPointF GuideGeometry::bodyOrigin() const
{
    // An origin of 50 and a negated translation of 120 give -70, so a guide at position 200 lies
    // at viewport pixel 130.
    return QPointF(m_transform->origin() - m_transform->negatedTranslation());
}

MouseAreaGuide* GuideGeometry::prefer(MouseAreaGuide* a, MouseAreaGuide* b) const
{
    if (!a)
        return b;
    if (!b)
        return a;
    // The strict comparison keeps a on a tie. guideAt passes its best so far as a and walks the
    // ids upwards, so the lowest id wins there.
    if (a->orientation() == b->orientation())
        return b->position() < a->position() ? b : a;
    if (b->orientation() == m_preferredOrientation)
        return b;
    return a;
}

MouseAreaGuide* GuideGeometry::guideAt(QPointF position, double tolerance) const
{
    if (!m_guides)
        return nullptr;
    const QPointF o = bodyOrigin();
    MouseAreaGuide* best = nullptr;
    const Pellin::Bitvector ids = m_guides->guideIds();
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        MouseAreaGuide* guide = m_guides->guide(static_cast<int>(id));
        if (!guide || !isInteractive(*guide))
            continue;
        const bool horizontal = guide->orientation() == Qt::Horizontal;
        const double at = guide->position() + (horizontal ? o.y() : o.x());
        const double pointer = horizontal ? position.y() : position.x();
        // Distance plays no part in the choice: with a zero body origin, a tolerance of 3 and a
        // pointer at 100, a horizontal guide at 98 beats one at 100.
        if (pointer - tolerance <= at && at <= pointer + tolerance)
            best = prefer(best, guide);
    }
    return best;
}

std::vector<GuideLine> GuideGeometry::guideLines(const QRectF& body) const
{
    std::vector<GuideLine> lines;
    if (!m_guides)
        return lines;
    const QPointF o = bodyOrigin();
    const Pellin::Bitvector ids = m_guides->guideIds();
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        MouseAreaGuide* guide = m_guides->guide(static_cast<int>(id));
        if (!guide || !guide->isVisible())
            continue;
        if (guide->orientation() == Qt::Horizontal) {
            const double y = guide->position() + o.y();
            // Both edges count, so a guide exactly on the bottom edge still gets its line.
            if (body.top() <= y && y <= body.top() + body.height())
                lines.push_back({guide, QLineF(body.left(), y, body.left() + body.width(), y)});
        } else {
            const double x = guide->position() + o.x();
            if (body.left() <= x && x <= body.left() + body.width())
                lines.push_back({guide, QLineF(x, body.top(), x, body.top() + body.height())});
        }
    }
    return lines;
}

} // namespace Scheduling::Views
