/*
 * Checks and writes the type and two thresholds of inputs 0 and 1 on controller 0. The check and
 * the edit both unpack the flat settings array through the same helper, so what is compared is
 * what gets written. Once one input differs, the edit writes both.
 */
#include "commands/configure_gpio_input_ports_command.h"

#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "operations/controller_input_operations.h"

#include <QObject>

namespace {

constexpr int ConfiguredInputs = 2;

GpioInputConfig wanted(const ConfigureGpioInputPortsCommand::InputSettings& settings, int input)
{
    // Each input takes three consecutive bytes: input 1 reads indices 3, 4 and 5.
    return GpioInputConfig{settings[std::size_t(input) * 3], settings[std::size_t(input) * 3 + 1],
                           settings[std::size_t(input) * 3 + 2]};
}

} // namespace

ConfigureGpioInputPortsCommand::ConfigureGpioInputPortsCommand(const InputSettings& settings,
                                                               const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Configure Controller Input Ports"), services, parent)
    , m_settings(settings)
{
}

bool ConfigureGpioInputPortsCommand::isValid() const
{
    for (int input = 0; input < ConfiguredInputs; ++input) {
        const GpioInputConfig config = wanted(m_settings, input);
        // Both thresholds: the controller reads either beyond its 24 V range.
        if (config.type > MaxType || config.low > MaxThreshold || config.high > MaxThreshold)
            return false;
    }
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller)
        return false;
    // One differing input is enough, so changing just input 1's low threshold makes the command
    // valid.
    for (int input = 0; input < ConfiguredInputs; ++input) {
        if (controller->getGpioInput(input) != wanted(m_settings, input))
            return true;
    }
    return false;
}

void ConfigureGpioInputPortsCommand::edit(TimelineBuilder::Operations&)
{
    for (int input = 0; input < ConfiguredInputs; ++input) {
        const GpioInputConfig config = wanted(m_settings, input);
        // The type first: the endpoint follows a change between analog and
        // the switching types, and bindings lose the endpoint that went.
        TarnelOperations::setControllerInputType(0, input, config.type);
        // Opened anew on each pass, after the type change has done its own work, so no edit handle
        // is held across that call.
        const auto controller = Archive::editObject<Controller>(0);
        if (!controller)
            return;
        controller->setGpioInputLow(input, config.low);
        controller->setGpioInputHigh(input, config.high);
    }
}
