/*
 * Links a script object to one digital input through the shared IO registry and passes its state,
 * held and repeat events to three script handlers. A successful bind stores the resource that
 * close and the state queries use afterwards. Both state properties go through query, which asks
 * the registry anew at each read, so no state is cached here.
 */
#include "io_modules/objects/iom_digital_input.h"

#include "io_modules/objects/iom_gpio_registry.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_object_services.h"
#include "script/lua_class.h"

IoMDigitalInput::IoMDigitalInput(std::weak_ptr<IoMGpioRegistry> registry)
    : m_registry(std::move(registry))
{
}

IoMDigitalInput::~IoMDigitalInput()
{
    // The callbacks given to the registry capture this object's address and must not outlive it.
    if (const auto registry = m_registry.lock()) {
        registry->unbindAllOf(this);
    }
}

bool IoMDigitalInput::bind(const Lua::Ref& value)
{
    const auto resource = IoMLuaUtils::readRecord<DigitalInputResource>(value, "DigitalInputInterface");
    const auto registry = m_registry.lock();
    if (!registry)
        return false;
    // Builds one callback per handler member. The pointer to member is resolved when the event
    // arrives, so a script may assign or replace handlers after bind. The name is kept as a bare
    // pointer, so pass string literals only.
    const auto handlerCall = [this](Lua::Ref IoMDigitalInput::*handler, const char* name) {
        return [this, handler, name](bool flag) {
            IoMLuaUtils::callHandler(Lua::Ref(this->*handler), QString::fromLatin1(name), flag);
        };
    };
    const bool bound = registry->bindDigitalInput(
        resource, this, handlerCall(&IoMDigitalInput::m_stateChangedHandler, "DigitalInput state_changed_handler"),
        handlerCall(&IoMDigitalInput::m_heldHandler, "DigitalInput held_handler"),
        handlerCall(&IoMDigitalInput::m_repeatHandler, "DigitalInput repeat_handler"));
    // A refused bind leaves the earlier resource in place for close and query.
    if (bound)
        m_resource = resource;
    return bound;
}

void IoMDigitalInput::close()
{
    if (const auto registry = m_registry.lock())
        registry->unbindDigitalInput(m_resource, this);
}

bool IoMDigitalInput::query(bool& state, bool& held) const
{
    const auto registry = m_registry.lock();
    if (registry && registry->digitalInputState(m_resource, this, state, held))
        return true;
    // Both outputs are reset, so an unbound input reads as false and not held; the log entry is
    // what tells it from a bound input that is off.
    state = false;
    held = false;
    IoMLuaUtils::logObjectFailure(QStringLiteral("Queried state of unbound DigitalInput\n"));
    return false;
}

bool IoMDigitalInput::getState() const
{
    bool state = false;
    // The registry reports both flags together; the one not asked for is dropped. Reading state
    // and then held on an unbound input therefore logs twice.
    bool held = false;
    query(state, held);
    return state;
}

bool IoMDigitalInput::getHeld() const
{
    bool state = false;
    bool held = false;
    query(state, held);
    return held;
}

int IoMDigitalInput::luaNew(lua_State* state)
{
    return IoMObjectServices::pushNew<IoMDigitalInput>(
        state, [](IoMObjectServices& services) { return std::make_shared<IoMDigitalInput>(services.gpioRegistry()); });
}

void IoMDigitalInput::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMDigitalInput>("DigitalInput")
        .addStaticFunction("new", &IoMDigitalInput::luaNew)
        .addFunction("bind", &IoMDigitalInput::bind)
        .addFunction("close", &IoMDigitalInput::close)
        .addProperty("state", &IoMDigitalInput::getState)
        .addProperty("held", &IoMDigitalInput::getHeld)
        .addProperty("state_changed_handler", &IoMDigitalInput::getStateChangedHandler,
                     &IoMDigitalInput::setStateChangedHandler)
        .addProperty("held_handler", &IoMDigitalInput::getHeldHandler, &IoMDigitalInput::setHeldHandler)
        .addProperty("repeat_handler", &IoMDigitalInput::getRepeatHandler, &IoMDigitalInput::setRepeatHandler);
}
