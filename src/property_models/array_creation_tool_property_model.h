#pragma once

// The fixture array the user is painting, property by property (the ids of
// `FixtureArray`), for the array tool's panel, interfaces and painter. It
// follows the size of the project's canvas and goes back to its defaults when
// a project closes.

#include "appengine/services/vesko_state_text.h"
#include "property_models/vesko_property_model.h"

#include "plan/geometry/fixture_array.h"

#include <QSize>

class GeometryCache;
class VeskoServices;

class ArrayCreationToolPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    ArrayCreationToolPropertyModel(VeskoServices& services, const GeometryCache& geometries, QObject* parent = nullptr);
    ~ArrayCreationToolPropertyModel() override;

    // Invalid for ids outside the array's table.
    QVariant value(unsigned propertyId) const override;
    Flags flags(unsigned propertyId) const override;
    // Ids 2 to 23; the space and the canvas size are not listed.
    std::vector<unsigned> propertyIds() const override;

    const FixtureArray& fixtureArray() const { return m_array; }
    QSize canvasSize() const { return m_canvasSize; }

    // Every field of the array back to its default, each property announced.
    void resetToDefaults();
    // The canvas takes the size of layout 0; announced when it changed.
    void refreshCanvasSize();
    // Follow the open project's edits.
    void onLayoutChanged();

    // The title and tip of the "FixtureArrayPainter" mode: the tip tells
    // what keeps the array from being created.
    VeskoStateText& stateText() { return m_stateText; }
    void updateStatusTexts(bool exceeded, bool outside);

private:
    // The spaces' plan transforms, which place the array's spaces.
    const GeometryCache& m_geometries;
    QSize m_canvasSize{-1, -1};
    FixtureArray m_array;
    VeskoStateText m_stateText;
};
