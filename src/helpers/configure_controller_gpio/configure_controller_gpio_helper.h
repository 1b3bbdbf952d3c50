#pragma once

// "Configure %1 inputs": a one-page dialog that sets the kind and the
// thresholds of the first two inputs of the project's controller. It has
// no undo recording of its own: Commit puts one step straight onto the
// application's undo stack, and Cancel writes nothing. Without controller 0
// in the project it refuses to start and says why.

#include "helpers/helper_widget.h"

class ConfigureGpioInputsPage;
class VeskoServices;

class ConfigureControllerGpioHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        InputsPage = 0,
    };

    // The engine outlives the helper.
    explicit ConfigureControllerGpioHelper(VeskoServices& engine, QWidget* parent = nullptr);
    ~ConfigureControllerGpioHelper() override;

    void retranslate() override;
    bool start() override;

    ConfigureGpioInputsPage* inputsPage() const { return m_page; }

private:
    ConfigureGpioInputsPage* m_page = nullptr;
};
