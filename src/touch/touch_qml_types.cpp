#include "touch/touch_qml_types.h"

#include "touch/paginating_model.h"

#include <QQmlEngine>

namespace Touch {

bool registerTouchTypes()
{
    // Registering twice (a second runtime in the process) is harmless: QML
    // answers with the same type id.
    const int paginating = qmlRegisterType<PaginatingModel>("DaridAduv", 1, 0, "PaginatingModel");
    return paginating >= 0;
}

} // namespace Touch
