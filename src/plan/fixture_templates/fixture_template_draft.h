#pragma once

// What the fixture template preview draws from: the template's properties
// (their values and changes), its parameters and where its patch points
// start. The builder is this, so that it may own its preview without the
// preview's knowing the builder.

#include "pellin_widgets/property/deprecated_abstract_property_model.h"

#include <cstdint>

struct FixtureTemplateParameters;

class FixtureTemplateDraft : public Deprecated::AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Name = 0,
        ElementName = 1,
        Footprint = 2,
        EffectiveSpacing = 3,
        Columns = 4,
        Rows = 5,
        StartCorner = 6,
        Direction = 7,
        LineLength = 8,
        StartOffset = 9,
        ElementCount = 10,
        ElementWidth = 11,
        ElementHeight = 12,
        ElementShape = 13,
        GapHorizontal = 14,
        GapVertical = 15,
        Spacing = 16,
        PatchMode = 17,
        ElementsPerPoint = 18,
        PointCount = 19,
        MinElementsPerPoint = 20,
        MaxElementsPerPoint = 21,
        MinPointCount = 22,
        MaxPointCount = 23,
        Uuid = 24,
        PropertyCount = 25,
    };

    explicit FixtureTemplateDraft(QObject* parent = nullptr)
        : Deprecated::AbstractPropertyModel(parent)
    {
    }

    virtual const FixtureTemplateParameters& getParameters() const = 0;
    virtual bool isElementStartOfPatchPoint(std::uint32_t element) const = 0;
};
