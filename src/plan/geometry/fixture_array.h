#pragma once

// The fixture array the user lays out in one go on the plan: a rectangular
// grid of columns and rows, or a ring of fixtures on a circle, all of one
// fixture model. Positions, spacings, radius and fixture sizes are plan units
// (millimetres); angles are whole degrees. A plain record, copied by value.

#include "model/core/fixture_model_key.h"

#include <QPointF>

#include <cstdint>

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
    static constexpr std::int32_t TopLeft = 3;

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
