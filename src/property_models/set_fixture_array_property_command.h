#pragma once

// One step on the fixture-array tool's own undo stack: a change of one or
// several of the array's properties ("Set array property: %1" with the
// property's name, or "Set array property values"). Redo and undo are the
// same swap: the model takes the held values, the command holds the ones it
// replaced. A run of changes of the same properties merges into one step,
// whose undo returns to the values before the run. Valid only when a value
// differs from the model's and the tool accepts it; never an archive edit.

#include "commands/generic_command.h"

#include <QPointer>
#include <QVariant>

#include <map>

class FixtureArrayPropertyTarget;

class SetFixtureArrayPropertyCommand : public GenericCommand
{
public:
    SetFixtureArrayPropertyCommand(unsigned propertyId, const QVariant& value, FixtureArrayPropertyTarget& model);
    SetFixtureArrayPropertyCommand(const std::map<unsigned, QVariant>& values, FixtureArrayPropertyTarget& model);

    bool isValid() const override;
    int id() const override;
    // The same property ids; nothing is copied.
    bool mergeWith(const QUndoCommand* other) override;

    const std::map<unsigned, QVariant>& values() const { return m_values; }

private:
    void swap();

    std::map<unsigned, QVariant> m_values;
    // Cleared when the model goes; the swap does nothing then.
    QPointer<FixtureArrayPropertyTarget> m_guard;
    FixtureArrayPropertyTarget* m_model;
};
