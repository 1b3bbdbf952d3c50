#pragma once

// The fixture array the user lays out in one go on the plan: a rectangular
// grid of columns and rows, or a ring of fixtures on a circle, all of one
// fixture model. Positions, spacings, radius and fixture sizes are plan units
// (millimetres); angles are whole degrees. A plain record, copied by value.

#include "model/core/fixture_model_key.h"

#include <QPointF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>

class FixtureArrayErrorStatus;

// Values of the array's properties by id, not yet applied or just applied.
using PropertyChangeMap = std::map<unsigned, QVariant>;

struct FixtureArray
{
    enum Shape : std::int32_t {
        Rectangle = 0,
        Circle = 1,
    };
    // The scan order; 4 is not used.
    enum Direction : std::int32_t {
        HorizontalSnake = 0,
        VerticalSnake = 1,
        HorizontalParallel = 2,
        VerticalParallel = 3,
        Clockwise = 5,
        Anticlockwise = 6,
    };
    // Edge bits of the start corner: top 1, left 2, bottom 4, right 8.
    enum Edge : std::int32_t { TopEdge = 1, LeftEdge = 2, BottomEdge = 4, RightEdge = 8 };
    static constexpr std::int32_t TopLeft = 3;
    static constexpr std::int32_t TopRight = 9;
    static constexpr std::int32_t BottomLeft = 6;
    static constexpr std::int32_t BottomRight = 12;

    // One fixture of the array: its offset from the centre in the parent
    // space's coordinates and its angle, the sum of the array's and the
    // fixture's (not reduced to one turn; the commit does that).
    struct Element
    {
        double x = 0;
        double y = 0;
        std::int16_t angle = 0;
    };
    using ErrorStatus = FixtureArrayErrorStatus;

    // The property ids through which the tool and its model address the fields.
    enum Property : unsigned {
        Space = 0,
        CanvasSize = 1,
        ShapeProperty = 2,
        FixtureType = 3,
        FixtureExtent = 4,
        FixtureWidth = 5,
        FixtureHeight = 6,
        FixtureSize = 7,
        FixtureShape = 8,
        X = 9,
        Y = 10,
        LocalPosition = 11,
        GlobalPosition = 12,
        Size = 13,
        Width = 14,
        Height = 15,
        Spacing = 16,
        XSpacing = 17,
        YSpacing = 18,
        Radius = 19,
        Angle = 20,
        FixtureAngle = 21,
        StartCorner = 22,
        DirectionProperty = 23,
    };

    std::int32_t shape = Rectangle;
    FixtureModelKey fixtureType;
    // The fixture model's element grid, in whole cells.
    std::int32_t extentColumns = -1;
    std::int32_t extentRows = -1;
    // One element of the fixture model on the plan.
    std::int32_t fixtureWidth = -1;
    std::int32_t fixtureHeight = -1;
    std::int32_t fixtureShape = 0;
    std::int32_t spaceId = -1;
    // The centre, in the parent space's own coordinates.
    QPointF localPosition;
    // For a circle, columns is the fixture count and rows plays no part.
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    double xSpacing = 0;
    double ySpacing = 0;
    double radius = 0;
    std::uint16_t angle = 0;
    std::uint16_t fixtureAngle = 0;
    std::int32_t startCorner = TopLeft;
    std::int32_t direction = HorizontalSnake;

    // The outer size of one fixture: the element size times the model's
    // element grid, as integers.
    std::int32_t outerWidth() const { return fixtureWidth * extentColumns; }
    std::int32_t outerHeight() const { return fixtureHeight * extentRows; }

    // The user's texts and icon names of the values; empty outside the tables.
    static QString shapeName(int shape);
    static QString directionName(int direction);
    static QString startCornerName(int corner);
    static QString shapeIconName(int shape);
    static QString directionIconName(int direction);
    static QString startCornerIconName(int corner);
    // The scan corner of a start corner: 0 top left, 1 top right, 2 bottom
    // left, 3 bottom right; -1 for a combination that names no corner.
    static int cornerIndex(int startCorner);

    // How many fixtures the array lays out: columns x rows for a rectangle,
    // the count for a circle, 1 for any other shape.
    std::int64_t fixtureCount() const
    {
        switch (shape) {
        case Rectangle: return std::int64_t(columns) * rows;
        case Circle: return columns;
        default: return 1;
        }
    }
};
