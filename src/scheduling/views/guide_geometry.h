#pragma once

// Hit testing and line listing of a view's guides in viewport pixels, from
// the view transform (the body's origin and scroll) and the guide cache.

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

class MouseAreaGuide;
class MouseAreaGuideCacheInterface;

namespace Scheduling {
class ViewTransform;
}

namespace Scheduling::Views {

struct GuideLine
{
    MouseAreaGuide* guide = nullptr;
    QLineF line; // viewport pixels
};

class GuideGeometry
{
public:
    GuideGeometry(std::shared_ptr<const ViewTransform> transform, const MouseAreaGuideCacheInterface* guides);

    // The guide of that id when it is visible, interactive and enabled.
    MouseAreaGuide* interactiveGuide(int id) const;
    static bool isInteractive(const MouseAreaGuide& guide);
    // The preferred interactive guide within the tolerance of the point.
    MouseAreaGuide* guideAt(QPointF position, double tolerance) const;
    // Of one orientation the smaller position (the first on a tie); else the
    // one of the preferred orientation.
    MouseAreaGuide* prefer(MouseAreaGuide* a, MouseAreaGuide* b) const;
    // The visible guides that cross the body rectangle.
    std::vector<GuideLine> guideLines(const QRectF& body) const;

    int preferredOrientation() const { return m_preferredOrientation; }
    void setPreferredOrientation(int orientation) { m_preferredOrientation = orientation; }

private:
    QPointF bodyOrigin() const;

    int m_preferredOrientation = Qt::Horizontal;
    std::shared_ptr<const ViewTransform> m_transform;
    const MouseAreaGuideCacheInterface* m_guides = nullptr;
};

} // namespace Scheduling::Views
