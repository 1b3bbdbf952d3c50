#include "touch/v1/qml_enums.h"

#include <QQmlEngine>

namespace Touch::V1 {

bool registerQmlEnums()
{
    // Registering again (a second engine in the process) answers with the same type id.
    const int id = qmlRegisterUncreatableMetaObject(staticMetaObject, "Touch", 1, 0, "Touch",
                                                    QStringLiteral("Error: Cannot create enum"));
    return id != -1;
}

} // namespace Touch::V1
