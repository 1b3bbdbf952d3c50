#pragma once

// The fixture array the user is painting, property by property (the ids of
// `FixtureArray`), for the array tool's panel, interfaces and painter. It
// owns the array, its computed elements and its error status (too many
// fixtures for the project, a fixture outside the parent space), keeps them
// current after every change, and publishes the painter mode's texts. It
// follows the size of the project's canvas and goes back to its defaults when
// a project closes. While the tool runs it has an undo stack of its own in
// the undo group: once the tool's first step has cleared the direct-apply
// flag, each change made while that stack is the active one becomes an undo
// step on it ("Set array property: %1"); otherwise changes apply at once.

#include "appengine/services/late_services.h"
#include "appengine/services/vesko_state_text.h"
#include "plan/geometry/fixture_array.h"
#include "plan/geometry/fixture_array_error_status.h"
#include "plan/geometry/fixture_array_layout.h"
#include "property_models/fixture_array_property_target.h"

#include <QPointF>
#include <QSize>
#include <QUndoStack>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class GeometryCache;
class QAbstractItemModel;
class SpaceFilterModel;
class FixtureLibrary;
class UndoFramework;
class VeskoStateMachine;

class ArrayCreationToolPropertyModel : public FixtureArrayPropertyTarget
{
    Q_OBJECT

public:
    // Values set while a gesture runs, applied (or pushed as one step) as one
    // change when the set ends. An id keeps the first value set for it.
    class ChangeSet
    {
    public:
        explicit ChangeSet(ArrayCreationToolPropertyModel& model)
            : m_model(model)
        {
        }
        ~ChangeSet();
        ChangeSet(const ChangeSet&) = delete;
        ChangeSet& operator=(const ChangeSet&) = delete;

        void set(unsigned propertyId, const QVariant& value);
        const PropertyChangeMap& values() const { return m_values; }

    private:
        ArrayCreationToolPropertyModel& m_model;
        PropertyChangeMap m_values;
    };

    // The undo framework takes the edits while the tool's own stack is not
    // active; the modes are the array painter's; the fixture library, asked
    // for once a type is chosen, gives its definition.
    ArrayCreationToolPropertyModel(UndoFramework& undo, VeskoStateMachine& modes, LateService<FixtureLibrary> library,
                                   GeometryCache& geometries, QObject* parent = nullptr);
    ~ArrayCreationToolPropertyModel() override;

    // Invalid for ids outside the array's table.
    QVariant value(unsigned propertyId) const override;
    // A valid change of a property; see the class comment for when it
    // becomes an undo step. False when nothing changed or was pushed.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    // A step of X, Y, the local or global position or a spacing.
    bool offsetValue(unsigned propertyId, const QVariant& delta) override;
    Flags flags(unsigned propertyId) const override;
    // Ids 2 to 23; the space and the canvas size are not listed.
    std::vector<unsigned> propertyIds() const override;

    const FixtureArray& fixtureArray() const { return m_array; }
    const std::vector<FixtureArray::Element>& elements() const { return m_layout.elements(); }
    FixtureArrayErrorStatus& errorStatus() { return m_errorStatus; }
    const FixtureArrayErrorStatus& errorStatus() const { return m_errorStatus; }

    // Stores one value without validation and without undo, announcing
    // what it changed; false when nothing changed.
    bool applyValue(unsigned propertyId, const QVariant& value);
    // The entries in id order with the model's signals blocked, then one
    // multipleValuesChanged with the entries that changed; whether any did.
    bool applyChanges(const PropertyChangeMap& values) override;
    // As applyChanges, but values the tool refuses are skipped.
    bool setValues(const PropertyChangeMap& values);

    // The tool's own undo stack, which the tool adds to the undo group.
    QUndoStack& undoStack() { return m_undoStack; }
    // Whether the tool's own stack is the active one.
    bool undoStackActive() const;
    bool directApply() const { return m_directApply; }
    void setDirectApply(bool directApply) { m_directApply = directApply; }
    QSize canvasSize() const { return m_canvasSize; }

    // The space choices of the panel: the spaces that hold the whole array.
    void setSpaceSource(QAbstractItemModel* spaces);
    SpaceFilterModel& spaceFilter() { return *m_spaceFilter; }

    // Every field of the array back to its default, each property announced.
    void resetToDefaults();
    // After the painter: a 1 x 1 array, radius 0, at (0, 0) in the space of
    // layout 0, with no errors.
    void resetAfterPainting();
    // The canvas takes the size of layout 0; announced when it changed.
    void refreshCanvasSize();
    // Follow the open project's edits.
    void onLayoutChanged();

    // The title and tip of the "FixtureArrayPainter" mode: the tip tells
    // what keeps the array from being created.
    VeskoStateText& stateText() { return m_stateText; }
    // The array following the pointer stopped at this many fixtures, the
    // most the project still takes (0: it did not stop); the tip says so.
    void setFollowLimit(std::uint32_t fixtures);
    std::uint32_t followLimit() const { return m_followLimit; }
    void updateStatusTexts();
    void updateStatusTexts(bool exceeded, bool outside);
    // How many more fixtures the project takes and its limit, for the tip.
    QString roomText() const;

signals:
    void multipleValuesChanged(const PropertyChangeMap& values);

private:
    void connectStates();
    // The shape's mode was entered: the shape and its first scan direction.
    void enterShape(int shape, int direction);
    void recompute();
    void updateSpaceFilter();
    bool setSpace(std::int32_t spaceId);
    bool setLocalPosition(const QPointF& point, unsigned notifiedId);
    bool requestShape(int shape);
    bool applyFixtureType(const FixtureModelKey& key);
    bool applyCount(int columns, int rows, unsigned notifiedId);
    void updateCount();
    QPointF toLocal(const QPointF& planPoint) const;
    QPointF toGlobal(const QPointF& localPoint) const;

    // The spaces' plan transforms, which place the array's spaces.
    UndoFramework& m_undo;
    VeskoStateMachine& m_modes;
    LateService<FixtureLibrary> m_library;
    GeometryCache& m_geometries;
    QSize m_canvasSize{-1, -1};
    FixtureArray m_array;
    FixtureArrayLayout m_layout{&m_array};
    FixtureArrayErrorStatus m_errorStatus;
    std::unique_ptr<SpaceFilterModel> m_spaceFilter;
    VeskoStateText m_stateText;
    QUndoStack m_undoStack;
    bool m_directApply = true;
    // While a batch applies, the elements are worked out once at its end.
    bool m_batch = false;
    bool m_recomputePending = false;
    std::uint32_t m_followLimit = 0;
};
