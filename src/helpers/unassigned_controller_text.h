#pragma once

// What a controller helper's first page says while the project has no
// controller unit assigned: what is missing, and where the user assigns one.

#include <QString>

namespace ControllerHelperTexts {

// typeName: the controller's product name ("Kivorra Control").
QString noControllerAssigned(const QString& typeName);

} // namespace ControllerHelperTexts
