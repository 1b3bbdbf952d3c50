#pragma once

// The module "DaridAduv" 1.0: the types a theme may declare. Registered once
// per engine construction, after the "Touch" enumerations.

#include <functional>
#include <vector>

namespace Touch::V1 {

struct QmlTypeRegistration
{
    const char* name;
    // Registers the type under the given module and name; the QML type id,
    // -1 when QML refused it.
    int (*registerType)(const char* uri, int major, int minor, const char* name);
};

// The module's types in registration order.
const std::vector<QmlTypeRegistration>& qmlTypeRegistrations();

// Makes every registration, even after one failed; true when all took.
bool registerQmlTypes();
// The same through a registrar of one's own (a test's, to fail one).
bool registerQmlTypes(const std::function<int(const QmlTypeRegistration&)>& registrar);

// The enumerations first, the types only when those took; a failure is
// written to the debug log once and nothing else depends on it.
bool registerQmlInterface(const std::function<bool()>& registerEnums, const std::function<bool()>& registerTypes);
bool registerQmlInterface();

} // namespace Touch::V1
