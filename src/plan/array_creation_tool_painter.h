#pragma once

// Draws the fixture array being painted over the plan: every fixture, filled
// to show which stand outside the parent space (the style's negative colour)
// and which lie beyond the project's free capacity (the text colour); a
// start marker and a dotted line through the fixtures in creation order; the
// array's outline; the rotation handle; and the resize marker.

#include <QColor>
#include <QObject>

#include <cstdint>

class ArrayCreationToolPropertyModel;
class QPainter;
class QPainterPath;
class QPalette;
class ResizeHandle;
class RotationHandle;

class ArrayCreationToolPainter : public QObject
{
    Q_OBJECT

public:
    ArrayCreationToolPainter(const ResizeHandle& marker, const QPainterPath& outline, const RotationHandle& handle,
                             ArrayCreationToolPropertyModel& model);

    void paint(QPainter* painter, const QPalette& palette) const;
    void paintFixtures(QPainter* painter, const QPalette& palette) const;
    void paintOrderLine(QPainter* painter, const QPalette& palette) const;
    void paintOutline(QPainter* painter, const QPalette& palette) const;

    // The parent space's colour; 0 when it has none.
    std::uint32_t outlineColour() const { return m_outlineColour; }

private:
    void onSpaceChanged();

    std::uint32_t m_outlineColour = 0;
    const ResizeHandle& m_marker;
    const QPainterPath& m_outline;
    const RotationHandle& m_handle;
    ArrayCreationToolPropertyModel& m_model;
};
