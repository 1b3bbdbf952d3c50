#include "io_modules/objects/iom_hardware_resources.h"

namespace IoM {

void registerResourceMetaTypes()
{
    qRegisterMetaType<DigitalInputResource>("DigitalInputResource");
    qRegisterMetaType<DigitalOutputResource>("DigitalOutputResource");
    qRegisterMetaType<AnalogInputResource>("AnalogInputResource");
    qRegisterMetaType<SerialResource>("SerialResource");
}

} // namespace IoM
