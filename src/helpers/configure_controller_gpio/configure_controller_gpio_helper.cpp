/*
 * Puts a single input page into a dialog with Finish and Cancel, and opens it only when controller
 * 0 is found in the project.
 */
#include "helpers/configure_controller_gpio/configure_controller_gpio_helper.h"

#include "appengine/services/application_identity.h"
#include "archive/typed_access.h"
#include "helpers/configure_controller_gpio/configure_gpio_inputs_page.h"
#include "model/output/controller.h"

ConfigureControllerGpioHelper::ConfigureControllerGpioHelper(const Services& services, QWidget* parent)
    : HelperWidget(parent)
{
    setObjectName(QStringLiteral("configureControllerGpioHelper"));
    // The page keeps references to the gpio properties and the undo framework but its own copy of
    // the command services, so the Services struct itself may be a temporary.
    m_page = new ConfigureGpioInputsPage(*this, services.gpio, services.undo, services.commands);
    addPage(InputsPage, m_page);
    // With one page there is nothing to go back or on to; Finish, which the page labels Commit, is
    // what stores the edit.
    m_page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    retranslate();
}

ConfigureControllerGpioHelper::~ConfigureControllerGpioHelper() = default;

void ConfigureControllerGpioHelper::retranslate()
{
    setTitle(tr("Configure %1 inputs").arg(VeskoIdentity::controllerName));
    HelperWidget::retranslate();
}

bool ConfigureControllerGpioHelper::start()
{
    // The inputs belong to controller 0; a project without it has nothing
    // to configure, and the page must not read a missing controller.
    if (!Archive::findObject<Controller>(0)) {
        showNotice(tr("There is no %1 in this project.").arg(VeskoIdentity::controllerName),
                   tr("Add a %1 to the project before configuring its inputs.").arg(VeskoIdentity::controllerName),
                   tr("Close"));
        return false;
    }
    showFirstPage();
    return true;
}
