#pragma once

// What the fixture-array tool's property commands change: the array's
// properties by id (the ids of `FixtureArray`), several stored at once
// without validation or undo, and the user's names of the properties for the
// commands' texts. The array tool's property model is this, so that it may
// push the commands without their knowing the model.

#include "plan/geometry/fixture_array.h"
#include "property_models/vesko_property_model.h"

#include <QString>

class FixtureArrayPropertyTarget : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit FixtureArrayPropertyTarget(QObject* parent = nullptr)
        : VeskoPropertyModel(parent)
    {
    }

    // The entries in id order with the model's signals blocked, then one
    // multipleValuesChanged with the entries that changed; whether any did.
    virtual bool applyChanges(const PropertyChangeMap& values) = 0;
    // The user's name of a property: "Space", "Shape", "Fixture Type" and so
    // on; empty for ids 1 and 4 and ids outside the array.
    static QString propertyName(unsigned propertyId);
};
