/*
 * Builds one translated text whose marker %1 occurs twice; the single arg call fills both places
 * with the same type name.
 */
#include "helpers/unassigned_controller_text.h"

#include <QCoreApplication>

namespace ControllerHelperTexts {

QString noControllerAssigned(const QString& typeName)
{
    return QCoreApplication::translate("ControllerHelperTexts",
                                       "There is no %1 assigned to the project. To assign one, choose Change "
                                       "controller on the %1 card of the Network tab below the plan.")
        .arg(typeName);
}

} // namespace ControllerHelperTexts
