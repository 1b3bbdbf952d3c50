/*
 * Looks up a project's properties object and passes its location to the calculator, or clears the
 * calculator's location when there is none.
 */
#include "model/core/configure_astronomical_calculator.h"

#include "archive/access.h"
#include "model/core/project_properties.h"
#include "scheduling/astro/astronomical_event_calculator.h"

void configureAstronomicalCalculator(AstronomicalEventCalculator& calculator, Archive::DatabaseId databaseId)
{
    // Held to the end of the function, because properties points into the object it refers to.
    const Archive::PointerBase object =
        Archive::getFromContext(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId, databaseId);
    const auto* properties = dynamic_cast<const ProjectProperties*>(object.object());
    // The cast gives null for a missing object and for one of another type alike.
    if (properties == nullptr) {
        calculator.clearLocation();
        return;
    }
    calculator.setLocation(properties->getLocationData());
}
