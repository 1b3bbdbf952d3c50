#pragma once

// One fixture template: copies (elements) of a simple fixture model of the
// library laid out on a grid and grouped into patch points. The library builds
// a composite model of manufacturer 800 from it; template files hold it.

#include "model/core/fixture_model_key.h"
#include "model/programming/array_parameters.h"

#include <QString>
#include <QUuid>

#include <cstdint>

struct FixtureTemplateParameters
{
    // An element size not set yet.
    static constexpr std::uint32_t Unset = 0xFFFFFFFFu;

    FixtureTemplateParameters() { layout.setDimensions(1, 1); }

    // The element's patch point: its index divided by the elements per point
    // in patch modes 0 and 1, no patch point (256) in the others.
    std::uint32_t getPatchPointTypeForElement(std::uint32_t element) const;

    FixtureModelKey sourceKey;
    QUuid uuid;
    QString name;
    // Empty: the source model's name.
    QString elementName;
    // In the unit of the source model's default element size.
    std::uint32_t elementWidth = Unset;
    std::uint32_t elementHeight = Unset;
    std::uint32_t gapHorizontal = 0;
    std::uint32_t gapVertical = 0;
    ArrayParameters layout;
    // Channels from one element's first channel to the next one's; -1: the footprint.
    std::int32_t spacing = -1;
    // 0: elements per point kept, point count derived; 1: the other way round.
    std::int32_t patchMode = 1;
    std::uint32_t elementsPerPoint = 0;
    std::uint32_t pointCount = 1;
};
