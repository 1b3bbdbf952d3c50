#include "io_modules/objects/iom_object_api.h"

#include "io_modules/objects/iom_alarm.h"
#include "io_modules/objects/iom_analog_input.h"
#include "io_modules/objects/iom_digital_input.h"
#include "io_modules/objects/iom_digital_output.h"
#include "io_modules/objects/iom_hardware_resources.h"
#include "io_modules/objects/iom_network_api.h"
#include "io_modules/objects/iom_payload.h"
#include "io_modules/objects/iom_serial.h"
#include "io_modules/objects/iom_stopwatch.h"
#include "io_modules/objects/iom_stream.h"
#include "io_modules/objects/iom_timer.h"
#include "script/lua_class.h"

namespace IoM {

void registerObjectClasses(const Lua::Namespace& apiNamespace, const SoftwareVersion& apiVersion)
{
    registerResourceMetaTypes();
    IoMStream::registerClass(apiNamespace);
    IoMTimer::registerClass(apiNamespace);
    IoMPayload::registerClass(apiNamespace);
    registerNetworkClasses(apiNamespace, apiVersion);
    if (apiVersion < SoftwareVersion(2, 0, 0))
        return;
    IoMAnalogInput::registerClass(apiNamespace);
    IoMDigitalInput::registerClass(apiNamespace);
    IoMDigitalOutput::registerClass(apiNamespace);
    apiNamespace.beginClass<SerialResource>("SerialInterface");
    const Lua::Namespace gpio = apiNamespace.beginNamespace("gpio");
    gpio.beginClass<DigitalInputResource>("DigitalInputInterface");
    gpio.beginClass<DigitalOutputResource>("DigitalOutputInterface");
    gpio.beginClass<AnalogInputResource>("AnalogInputInterface");
    IoMAlarm::registerClass(apiNamespace);
    IoMStopwatch::registerClass(apiNamespace);
    IoMSerial::registerClass(apiNamespace);
}

} // namespace IoM
