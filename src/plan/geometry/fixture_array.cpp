/*
 * Maps the array's stored numbers for shape, direction and start corner to translated names, icon
 * names and a scan corner index. The lookups are static and keep no state. An unknown number gives
 * an empty string, or -1 from cornerIndex, so callers can pass raw values but must expect those
 * results.
 */
#include "plan/geometry/fixture_array.h"

#include <QCoreApplication>

namespace {

// The literals reach translate through a variable, where the extraction tool cannot see them, so
// each caller marks its own with QT_TRANSLATE_NOOP. The context there has to match the "QObject"
// used here, or the lookup finds no translation.
QString text(const char* source)
{
    return source ? QCoreApplication::translate("QObject", source) : QString();
}

} // namespace

QString FixtureArray::shapeName(int shape)
{
    switch (shape) {
    case Rectangle:
        return text(QT_TRANSLATE_NOOP("QObject", "Rectangle"));
    case Circle:
        return text(QT_TRANSLATE_NOOP("QObject", "Circle"));
    default:
        return {};
    }
}

QString FixtureArray::directionName(int direction)
{
    // The values have a gap: 4 falls to the default and gets an empty name, like any number
    // outside the enum.
    switch (direction) {
    case HorizontalSnake:
        return text(QT_TRANSLATE_NOOP("QObject", "Horizontal snake"));
    case VerticalSnake:
        return text(QT_TRANSLATE_NOOP("QObject", "Vertical snake"));
    case HorizontalParallel:
        return text(QT_TRANSLATE_NOOP("QObject", "Horizontal parallel"));
    case VerticalParallel:
        return text(QT_TRANSLATE_NOOP("QObject", "Vertical parallel"));
    case Clockwise:
        return text(QT_TRANSLATE_NOOP("QObject", "Clockwise"));
    case Anticlockwise:
        return text(QT_TRANSLATE_NOOP("QObject", "Anticlockwise"));
    default:
        return {};
    }
}

QString FixtureArray::startCornerName(int corner)
{
    // Corners are sums of two edge bits: top 1 and right 8 make 9, bottom 4 and left 2 make 6. A
    // single edge has no name here, though cornerIndex accepts it.
    switch (corner) {
    case TopLeft:
        return text(QT_TRANSLATE_NOOP("QObject", "Top left corner"));
    case TopRight:
        return text(QT_TRANSLATE_NOOP("QObject", "Top right corner"));
    case BottomLeft:
        return text(QT_TRANSLATE_NOOP("QObject", "Bottom left corner"));
    case BottomRight:
        return text(QT_TRANSLATE_NOOP("QObject", "Bottom right corner"));
    default:
        return {};
    }
}

QString FixtureArray::shapeIconName(int shape)
{
    switch (shape) {
    case Rectangle:
        return QStringLiteral("fixture_array_tool/rect");
    case Circle:
        return QStringLiteral("fixture_array_tool/circle");
    default:
        return {};
    }
}

QString FixtureArray::directionIconName(int direction)
{
    switch (direction) {
    case HorizontalSnake:
        return QStringLiteral("scan_order_right_left");
    case VerticalSnake:
        return QStringLiteral("scan_order_down_up");
    case HorizontalParallel:
        return QStringLiteral("scan_order_right");
    case VerticalParallel:
        return QStringLiteral("scan_order_down");
    case Clockwise:
        return QStringLiteral("fixture_array_tool/clockwise_array");
    case Anticlockwise:
        return QStringLiteral("fixture_array_tool/anti_clockwise_array");
    default:
        return {};
    }
}

QString FixtureArray::startCornerIconName(int corner)
{
    switch (corner) {
    case TopLeft:
        return QStringLiteral("start_corner_top_left");
    case TopRight:
        return QStringLiteral("start_corner_top_right");
    case BottomLeft:
        return QStringLiteral("start_corner_bottom_left");
    case BottomRight:
        return QStringLiteral("start_corner_bottom_right");
    default:
        return {};
    }
}

int FixtureArray::cornerIndex(int startCorner)
{
    // A lone edge counts as a corner it touches: top or left gives 0, bottom or right gives 3.
    // Thus 8 gives 3, while 5, top and bottom together, gives -1.
    switch (startCorner) {
    case TopLeft:
    case TopEdge:
    case LeftEdge:
        return 0;
    case TopRight:
        return 1;
    case BottomLeft:
        return 2;
    case BottomRight:
    case BottomEdge:
    case RightEdge:
        return 3;
    default:
        return -1;
    }
}
