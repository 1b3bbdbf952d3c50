/*
 * Checks single property values for the array tool and hands a finished array over to the
 * project's undo stack. The checks change nothing; a direction is judged against the shape the
 * model holds at that moment.
 */
#include "plan/geometry/array_creation_tool.h"

#include "appengine/services/undo_framework.h"
#include "pellin_widgets/property/abstract_property_model.h"
#include "plan/geometry/fixture_array.h"
#include "plan/geometry/fixture_array_commit.h"
#include "property_models/array_creation_tool_property_model.h"

#include <cstdint>
#include <memory>

bool ArrayCreationTool::isValidValue(const AbstractPropertyModel& model, unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case FixtureArray::Width:
    case FixtureArray::Height:
        return value.toInt() >= 0;
    case FixtureArray::Radius:
        return value.toDouble() > 0;
    case FixtureArray::Angle:
    case FixtureArray::FixtureAngle: {
        // A value no 32-bit integer holds (or not a number) is no angle.
        const double degrees = value.toDouble();
        // Written as a negation so that NaN, for which both comparisons are false, is refused too.
        // The bounds let through just what truncates into 32 bits, which the cast below needs.
        if (!(degrees > -2147483649.0 && degrees < 2147483648.0))
            return false;
        // The fraction is cut first: 359.9 becomes 359 and passes, while -1 wraps to 65535 and is
        // refused.
        return static_cast<std::uint16_t>(static_cast<std::int32_t>(degrees)) < 360;
    }
    case FixtureArray::DirectionProperty:
        return isValidDirection(model, value);
    default:
        return true;
    }
}

bool ArrayCreationTool::isValidDirection(const AbstractPropertyModel& model, const QVariant& value)
{
    const int direction = value.toInt();
    switch (model.value(FixtureArray::ShapeProperty).toInt()) {
    case FixtureArray::Rectangle:
        return direction < 4;
    case FixtureArray::Circle:
        return direction == FixtureArray::Clockwise || direction == FixtureArray::Anticlockwise;
    default:
        return false;
    }
}

bool ArrayCreationTool::commitArray(UndoFramework& undo, ArrayCreationToolPropertyModel& model,
                                    const CommandServices& services,
                                    std::vector<CreateFixtureArrayCommand::Position> positions)
{
    // Remembered because the pop changes the active stack, and a refused command must restore only
    // what was popped.
    const bool toolStackActive = undo.activeStack() == &model.undoStack();
    if (toolStackActive)
        undo.popStack();
    // Built and pushed after the pop, so that the command does not land on the tool's own stack.
    auto command = std::make_unique<CreateFixtureArrayCommand>(
        services, fixtureArrayCommitParameters(model.fixtureArray()), std::move(positions));
    if (undo.push(command))
        return true;
    if (toolStackActive)
        undo.pushStack(&model.undoStack());
    return false;
}
