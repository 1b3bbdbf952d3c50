#pragma once

// The plan mode in which the user paints a fixture array. For now it holds
// the tool's value rules: which values of the array's properties (the ids of
// `FixtureArray`) the tool accepts, read against the array tool's property
// model (a refused value is neither applied nor made an undo step), and the
// commit of the array from the tool's own undo stack onto the project's.

#include "commands/create_fixture_array_command.h"

#include <QVariant>

#include <vector>

class AbstractPropertyModel;
class ArrayCreationToolPropertyModel;
class CommandServices;
class UndoFramework;

class ArrayCreationTool
{
public:
    // False for a negative "Width" or "Height", a "Radius" of 0 or less, an
    // "Angle" or "Fixture Angle" whose whole degrees, as an unsigned 16-bit
    // number, reach 360 (a negative angle wraps and is refused), and a
    // "Direction" the shape does not take; true for everything else.
    static bool isValidValue(const AbstractPropertyModel& model, unsigned propertyId, const QVariant& value);
    // A rectangle scans in directions 0 to 3, a circle turns clockwise (5)
    // or anticlockwise (6); any other shape takes none.
    static bool isValidDirection(const AbstractPropertyModel& model, const QVariant& value);

    // Commits the model's array at the positions (relative to its centre):
    // the tool's stack leaves the undo group and "Create Fixture Array" goes
    // onto the project's stack. When the command is refused (no space, too
    // little room) the tool's stack is put back, with every step it held,
    // and the user goes on editing. Whether the array was committed.
    static bool commitArray(UndoFramework& undo, ArrayCreationToolPropertyModel& model, const CommandServices& services,
                            std::vector<CreateFixtureArrayCommand::Position> positions);
};
