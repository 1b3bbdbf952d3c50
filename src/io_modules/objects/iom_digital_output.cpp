#include "io_modules/objects/iom_digital_output.h"

#include "io_modules/objects/iom_gpio_registry.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_object_services.h"
#include "script/lua_class.h"

IoMDigitalOutput::IoMDigitalOutput(std::weak_ptr<IoMGpioRegistry> registry)
    : m_registry(std::move(registry))
{
}

IoMDigitalOutput::~IoMDigitalOutput()
{
    if (const auto registry = m_registry.lock())
        registry->unbindAllOf(this);
}

bool IoMDigitalOutput::bind(const Lua::Ref& value)
{
    const auto resource = IoMLuaUtils::readRecord<DigitalOutputResource>(value, "DigitalOutputInterface");
    const auto registry = m_registry.lock();
    if (!registry || !registry->bindDigitalOutput(resource, this))
        return false;
    m_resource = resource;
    return true;
}

void IoMDigitalOutput::close()
{
    if (const auto registry = m_registry.lock())
        registry->unbindDigitalOutput(m_resource, this);
}

bool IoMDigitalOutput::getState() const
{
    const auto registry = m_registry.lock();
    bool state = false;
    if (registry && registry->digitalOutputState(m_resource, this, state))
        return state;
    IoMLuaUtils::logObjectFailure(QStringLiteral("Queried state of unbound DigitalOutput\n"));
    return false;
}

void IoMDigitalOutput::setState(Lua::Ref value)
{
    if (const auto registry = m_registry.lock())
        registry->setDigitalOutputState(m_resource, this, IoMLuaUtils::isTrue(value));
}

int IoMDigitalOutput::luaNew(lua_State* state)
{
    return IoMObjectServices::pushNew<IoMDigitalOutput>(
        state, [](IoMObjectServices& services) { return std::make_shared<IoMDigitalOutput>(services.gpioRegistry()); });
}

void IoMDigitalOutput::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMDigitalOutput>("DigitalOutput")
        .addStaticFunction("new", &IoMDigitalOutput::luaNew)
        .addFunction("bind", &IoMDigitalOutput::bind)
        .addFunction("close", &IoMDigitalOutput::close)
        .addProperty("state", &IoMDigitalOutput::getState, &IoMDigitalOutput::setState);
}
