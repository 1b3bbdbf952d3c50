/*
 * Changes the configured type of one controller input and carries the change into the interaction
 * bindings when needed. The type is stored first; only when the input crosses between analog and
 * digital does the interaction library get its key updated, after which bindings left without
 * their source are reset.
 */
#include "operations/controller_input_operations.h"

#include "archive/typed_access.h"
#include "interactions/interaction_property_library.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"
#include "operations/interaction_endpoint_cleanup.h"

namespace TarnelOperations {

void setControllerInputType(std::uint32_t controllerId, int input, std::uint8_t type)
{
    const auto controller = Archive::findCommittedObject<Controller>(controllerId);
    if (!controller || input < 0 || input >= Controller::GpioInputCount)
        return;
    const bool wasDigital = controller->getGpioInput(input).type != 0;
    if (controller->getGpioInput(input).type == type)
        return;
    const auto edited = Archive::editObject<Controller>(controllerId);
    edited->setGpioInputType(input, type);
    const bool isDigital = edited->getGpioInput(input).type != 0;
    // Types 1 and 2 both count as digital: a change from 1 to 2 is stored and ends here, while 0
    // to 2 goes on to the library.
    if (wasDigital == isDigital)
        return;
    const auto library = Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId);
    if (!library)
        return;
    // Only inputs the library offers change kind there.
    const InteractionPropertyKey oldKey(InteractionPropertyLibrary::inputKind(wasDigital),
                                        InteractionProperties::ControllerArray, controllerId,
                                        static_cast<std::uint32_t>(input));
    if (!library->contains(InteractionPropertyLibrary::Sources, oldKey))
        return;
    library->updateControllerInput(controllerId, static_cast<std::uint32_t>(input), wasDigital, isDigital);
    // The reset is handed the library as just updated, so it has to come second.
    resetMissingInteractionEndpoints(*library, InteractionProperties::ControllerArray, controllerId);
}

} // namespace TarnelOperations
