/*
 * Registers four touch types with Qt's meta-type system by name; the function-local static runs
 * the registration on the first call only, even when threads call it at once.
 */
#include "model/stations/touch_enumerations.h"

#include <QMetaType>

namespace Touch {

void registerEnumerationMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<GraphicsQuality>("Touch::GraphicsQuality");
        qRegisterMetaType<PageTemplateOptionFlag>("Touch::PageTemplateOptionFlag");
        qRegisterMetaType<PageTemplateOptionFlags>("Touch::PageTemplateOptionFlags");
        qRegisterMetaType<WelcomePageZoneMode>("Touch::WelcomePageZoneMode");
        return true;
    }();
    (void)registered;
}

} // namespace Touch
