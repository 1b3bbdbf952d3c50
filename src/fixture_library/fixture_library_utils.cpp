/*
 * Translates between function names and their positions in the function list, both ways through
 * one map ordered by name.
 */
#include "fixture_library/fixture_library_utils.h"

namespace FixtureLibraryUtils {

int functionIndexFromString(const QString& name, const FixtureLibraryTypes::FunctionNameIndex& index)
{
    auto found = index.find(name);
    if (found != index.end())
        return found->second;
    // Tried after the exact name has failed, so a table that holds the short name itself wins.
    if (name == QLatin1String("Beam Fx"))
        found = index.find(QStringLiteral("Beam Fx <>"));
    else if (name == QLatin1String("Beam Fx 2"))
        found = index.find(QStringLiteral("Beam Fx <> 2"));
    return found != index.end() ? found->second : -1;
}

QString functionNameFromIndex(int position, const FixtureLibraryTypes::FunctionNameIndex& index)
{
    // The map is keyed by name, so a position has to be searched for entry by entry.
    for (const auto& [name, at] : index) {
        if (at == position)
            return name;
    }
    return QString();
}

} // namespace FixtureLibraryUtils
