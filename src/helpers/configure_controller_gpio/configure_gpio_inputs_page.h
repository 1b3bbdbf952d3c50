#pragma once

// The one page of the controller input helper: the kind and thresholds of
// the first two inputs of the project's controller (controller 0). It loads
// them whenever it becomes current and offers Commit ("Commit") only once
// they differ from the controller's. Commit pushes one "Configure Controller
// Input Ports" step; a refused step keeps the page open.

#include "commands/command_services.h"
#include "commands/configure_gpio_input_ports_command.h"
#include "helpers/helper_page.h"

#include <vector>

class ConfigureGpioInputWidget;
class GpioProperties;
class UndoFramework;
class VeskoTitleLabel;

class ConfigureGpioInputsPage : public HelperPage
{
    Q_OBJECT

public:
    // The edition's inputs, and the undo framework that takes the edit with
    // what its command is handed; all outlive the page.
    ConfigureGpioInputsPage(HelperWidget& helper, const GpioProperties& gpio, UndoFramework& undo,
                            const CommandServices& commands);

    void retranslate() override;
    void onActivated() override;
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;

    // Pushes the edited inputs as one step; false when the step was refused.
    bool commit();

    const std::vector<ConfigureGpioInputWidget*>& inputWidgets() const { return m_inputs; }
    VeskoTitleLabel* header() const { return m_header; }

private:
    // Kind, low and high of input 0, then of input 1.
    ConfigureGpioInputPortsCommand::InputSettings editedSettings() const;

    UndoFramework& m_undo;
    CommandServices m_commands;
    VeskoTitleLabel* m_header = nullptr;
    std::vector<ConfigureGpioInputWidget*> m_inputs;
};
