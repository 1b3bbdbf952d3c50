/*
 * Enters the test classes in the type registry under codes 30001 to 30005, once however many tests
 * ask, since registering a code twice throws.
 */
#include "test_objects.h"

#include "archive/type_registry.h"

namespace TestObjects {

void registerAll()
{
    static const bool done = [] {
        Archive::registerClass<Lamp>(30001, "Lamp");
        Archive::registerClass<DimmableLamp>(30002, "DimmableLamp");
        Archive::registerClass<Switch>(30003, "Switch");
        Archive::registerClass<Colour>(30004, "Colour");
        Archive::registerAbstract<Archive::ObjectBase>(30005, "AbstractFitting");
        return true;
    }();
    (void)done;
}

} // namespace TestObjects
