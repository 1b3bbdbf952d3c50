#pragma once

// What a pixel matrix reads of a fixture and its model.

#include "archive/object_base.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

class PixelMatrixContext
{
public:
    struct FixtureLayout
    {
        // The fixture's element ids: one per model pixel, in model pixel
        // order, then those of the elements without a pixel, which only a
        // single-element content places.
        std::vector<std::uint32_t> elementIds;
        // The model's area in cells.
        QSize area;
        // One per pixel, x and y in 16.16 fixed point.
        std::vector<QPoint> pixelPositions;
        // One per element id: the low byte of the model element's flags, whose
        // bit 0x10 marks a pixel element.
        std::vector<std::uint8_t> elementFlags;
    };

    static constexpr std::uint8_t PixelElementFlag = 0x10;

    virtual ~PixelMatrixContext() = default;
    // False when there is no such fixture.
    virtual bool getFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& layout) const = 0;
    // The layout to read: one the context keeps, or `scratch` filled by
    // getFixtureLayout; null when there is no such fixture (`scratch` then
    // holds what getFixtureLayout left). A context that keeps layouts spares
    // a copy for every element added or removed one at a time.
    virtual const FixtureLayout* findFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& scratch) const
    {
        return getFixtureLayout(fixtureId, scratch) ? &scratch : nullptr;
    }
};
