#pragma once

// Name look-ups of the fixture library's function table shared by the parser
// and the library.

#include "fixture_library/fixture_library_types.h"

#include <QString>

namespace FixtureLibraryUtils {

// The position of the function name; "Beam Fx" and "Beam Fx 2" also find the
// later names "Beam Fx <>" and "Beam Fx <> 2"; -1 when the name is unknown.
int functionIndexFromString(const QString& name, const FixtureLibraryTypes::FunctionNameIndex& index);
// The first name (in name order) at the position; empty when none is.
QString functionNameFromIndex(int position, const FixtureLibraryTypes::FunctionNameIndex& index);

} // namespace FixtureLibraryUtils
