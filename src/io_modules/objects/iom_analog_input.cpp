/*
 * Links a script object to one analog input through the shared IO registry. A successful bind
 * stores the resource, which close and the level property then pass back to the registry together
 * with this object as the owner. The registry is held weakly, so each call first checks that it
 * still exists.
 */
#include "io_modules/objects/iom_analog_input.h"

#include "io_modules/objects/iom_gpio_registry.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_object_services.h"
#include "script/lua_class.h"

// Keeps the main Lua thread, because a coroutine that creates the object may be collected while
// the object lives on.
IoMAnalogInput::IoMAnalogInput(lua_State* state, std::weak_ptr<IoMGpioRegistry> registry)
    : m_state(IoMLuaUtils::mainThread(state))
    , m_registry(std::move(registry))
{
}

IoMAnalogInput::~IoMAnalogInput()
{
    if (const auto registry = m_registry.lock()) {
        registry->unbindAllOf(this);
    }
}

bool IoMAnalogInput::bind(const Lua::Ref& value)
{
    const auto resource = IoMLuaUtils::readRecord<AnalogInputResource>(value, "AnalogInputInterface");
    const auto registry = m_registry.lock();
    if (!registry)
        return false;
    // The callback captures a plain this, which is why the destructor unbinds everything. It reads
    // the handler at each call, so one assigned after bind is used too.
    const bool bound = registry->bindAnalogInput(resource, this, [this](std::uint8_t level) {
        IoMLuaUtils::callHandler(Lua::Ref(m_levelChangedHandler), QStringLiteral("AnalogInput level_changed_handler"),
                                 static_cast<int>(level));
    });
    // After a refused bind, close and getLevel still address the earlier resource.
    if (bound)
        m_resource = resource;
    return bound;
}

void IoMAnalogInput::close()
{
    if (const auto registry = m_registry.lock())
        registry->unbindAnalogInput(m_resource, this);
}

Lua::Ref IoMAnalogInput::getLevel() const
{
    const auto registry = m_registry.lock();
    std::uint8_t level = 0;
    // Unbound gives nil, while a bound input at level 0 gives the integer 0, so scripts can tell
    // them apart.
    if (!registry || !registry->analogInputLevel(m_resource, this, level))
        return {};
    return IoMLuaUtils::integerRef(m_state, level);
}

int IoMAnalogInput::luaNew(lua_State* state)
{
    return IoMObjectServices::pushNew<IoMAnalogInput>(state, [state](IoMObjectServices& services) {
        return std::make_shared<IoMAnalogInput>(state, services.gpioRegistry());
    });
}

void IoMAnalogInput::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMAnalogInput>("AnalogInput")
        .addStaticFunction("new", &IoMAnalogInput::luaNew)
        .addFunction("bind", &IoMAnalogInput::bind)
        .addFunction("close", &IoMAnalogInput::close)
        .addProperty("level", &IoMAnalogInput::getLevel)
        .addProperty("level_changed_handler", &IoMAnalogInput::getLevelChangedHandler,
                     &IoMAnalogInput::setLevelChangedHandler);
}
