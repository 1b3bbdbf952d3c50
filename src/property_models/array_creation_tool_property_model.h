#pragma once

// The fixture array the user is painting, property by property (the ids of
// `FixtureArray`), for the array tool's panel, interfaces and painter. It
// follows the size of the project's canvas and goes back to its defaults when
// a project closes. While the tool runs it has an undo stack of its own in
// the undo group: once the tool's first step has cleared the direct-apply
// flag, each change made while that stack is the active one becomes an undo
// step on it ("Set array property: %1"); otherwise changes apply at once.

#include "appengine/services/vesko_state_text.h"
#include "property_models/vesko_property_model.h"

#include "plan/geometry/fixture_array.h"

#include <QList>
#include <QSize>
#include <QUndoStack>
#include <QVariant>

#include <map>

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
    // A valid change of a property; see the class comment for when it
    // becomes an undo step. False when nothing changed or was pushed.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    // Ids 2 to 23; the space and the canvas size are not listed.
    std::vector<unsigned> propertyIds() const override;

    const FixtureArray& fixtureArray() const { return m_array; }

    // Every value of the map with the model's signals blocked, then one
    // multipleValuesChanged with the ids that really changed; whether any
    // did. Values the tool refuses, and ids without a field, are skipped.
    bool setValues(const std::map<unsigned, QVariant>& values);
    // The user's name of a property: "Space", "Shape", "Fixture Type" and so
    // on; empty for ids 1 and 4 and ids outside the array.
    static QString propertyName(unsigned propertyId);

    // The tool's own undo stack, which the tool adds to the undo group.
    QUndoStack& undoStack() { return m_undoStack; }
    bool directApply() const { return m_directApply; }
    void setDirectApply(bool directApply) { m_directApply = directApply; }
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

signals:
    void multipleValuesChanged(const QList<unsigned>& propertyIds);

private:
    // One field of the array; false when it kept its value or the id has
    // no field of its own.
    bool applyValue(unsigned propertyId, const QVariant& value);

    // The spaces' plan transforms, which place the array's spaces.
    const GeometryCache& m_geometries;
    QSize m_canvasSize{-1, -1};
    FixtureArray m_array;
    VeskoStateText m_stateText;
    QUndoStack m_undoStack;
    bool m_directApply = true;
};
