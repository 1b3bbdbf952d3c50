/*
 * Turns a property id of the fixture-array tool into its translated name, using a table whose
 * position is the id.
 */
#include "property_models/fixture_array_property_target.h"

#include <QCoreApplication>

#include <array>

namespace {

// The user's names of the properties by id; ids 1 and 4 have none.
const std::array<const char*, 24> ArrayToolPropertyNames = {
    QT_TRANSLATE_NOOP("QObject", "Space"),
    nullptr,
    QT_TRANSLATE_NOOP("QObject", "Shape"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Type"),
    nullptr,
    QT_TRANSLATE_NOOP("QObject", "Fixture Width"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Height"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Size"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Shape"),
    QT_TRANSLATE_NOOP("QObject", "X"),
    QT_TRANSLATE_NOOP("QObject", "Y"),
    QT_TRANSLATE_NOOP("QObject", "Local Position"),
    QT_TRANSLATE_NOOP("QObject", "Global Position"),
    QT_TRANSLATE_NOOP("QObject", "Size"),
    QT_TRANSLATE_NOOP("QObject", "Width"),
    QT_TRANSLATE_NOOP("QObject", "Height"),
    QT_TRANSLATE_NOOP("QObject", "Spacing"),
    QT_TRANSLATE_NOOP("QObject", "X Spacing"),
    QT_TRANSLATE_NOOP("QObject", "Y Spacing"),
    QT_TRANSLATE_NOOP("QObject", "Radius"),
    QT_TRANSLATE_NOOP("QObject", "Angle"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Angle"),
    QT_TRANSLATE_NOOP("QObject", "Start Corner"),
    QT_TRANSLATE_NOOP("QObject", "Direction"),
};

} // namespace

QString FixtureArrayPropertyTarget::propertyName(unsigned propertyId)
{
    // The range test comes first, as it guards the table access after it: id 24 is past the end,
    // id 4 holds a null pointer, and both give an empty string.
    if (propertyId >= ArrayToolPropertyNames.size() || !ArrayToolPropertyNames[propertyId])
        return {};
    // The table holds marked source texts; translating at each call, in the "QObject" context of
    // the marks, follows a change of language.
    return QCoreApplication::translate("QObject", ArrayToolPropertyNames[propertyId]);
}
