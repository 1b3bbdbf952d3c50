#pragma once

// "Configure %1 inputs": a one-page dialog that sets the kind and the
// thresholds of the first two inputs of the project's controller. It has
// no undo recording of its own: Commit puts one step straight onto the
// application's undo stack, and Cancel writes nothing. Without controller 0
// in the project it refuses to start and says why.

#include "commands/command_services.h"
#include "helpers/helper_widget.h"

class ConfigureGpioInputsPage;
class GpioProperties;
class UndoFramework;

class ConfigureControllerGpioHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        InputsPage = 0,
    };

    // The edition's inputs, and the undo framework that takes the edit with
    // what its command is handed; all outlive the helper.
    struct Services
    {
        const GpioProperties& gpio;
        UndoFramework& undo;
        CommandServices commands;
    };

    explicit ConfigureControllerGpioHelper(const Services& services, QWidget* parent = nullptr);
    ~ConfigureControllerGpioHelper() override;

    void retranslate() override;
    bool start() override;

    ConfigureGpioInputsPage* inputsPage() const { return m_page; }

private:
    ConfigureGpioInputsPage* m_page = nullptr;
};
