/*
 * Carries Lua calls on the playback and output handles over to the EngineServices object found in
 * the calling state's ScriptContext. A bound function gets its handle from onSelf, reads its
 * arguments from stack index 2 on and only then looks at the services, so a bad argument is
 * reported even with no engine attached. The services pointer may be null: setters then do nothing
 * and getters push a default. The handles hold little more than ids, so compositions and
 * adjustments are looked up in the project database again at each call. The register functions at
 * the end bind all this to the script names, some of them only from interface version 1.
 */
#include "script/script_output_classes.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/adjustment.h"
#include "model/core/composition.h"
#include "model/core/script_variant.h"
#include "script/lua_class.h"
#include "script/script_api_support.h"
#include "script/script_context.h"
#include "script/script_engine_services.h"
#include "script/script_object_arguments.h"
#include "script/script_object_values.h"
#include "script/variant_class.h"
#include "script/variant_lua.h"
#include "text_utils/text_utils.h"

#include <QByteArray>

#include <lua5.3/lua.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace ScriptApi {

namespace {

using Lua::CallError;

using Lua::Detail::onSelf;

// Null while the state has no engine services; callers test the result before using it.
EngineServices* servicesOf(lua_State* state)
{
    return ScriptContext::of(state).services;
}

// ---- master levels ----

std::uint32_t masterKey(const Group& group)
{
    // The id fills the upper 16 bits and the lower half is 1, where a content target's key ends in
    // 2: group 5 gives 0x00050001. Casting to unsigned before the shift keeps it well defined for
    // the unset id -1, which gives 0xFFFF0001.
    return (static_cast<std::uint32_t>(group.id) << 16) + 1;
}

// The target index, the low byte of the composition's controller field (-1
// while unset, and for a composition gone from the project) and the kind 2.
std::uint32_t masterKey(lua_State* state, const ContentTarget& target)
{
    // All ones, so that the low byte taken below is 0xFF when no composition is found.
    std::uint32_t controller = 0xFFFFFFFFu;
    // An unset handle has no composition to look for, and the database must be open before
    // findObject is asked.
    if (target.compositionId >= 0 && databaseOpen(state)) {
        if (const auto composition = Archive::findObject<Composition>(
                static_cast<Archive::ObjectId>(target.compositionId), ScriptContext::of(state).databaseId))
            controller = composition->getController();
    }
    // Target 3 on controller 5 gives 0x03050002, and 0x03FF0002 when no controller is known. The
    // target is widened to 32 unsigned bits first, since a target of 128 or more shifted by 24 as
    // an int would run into the sign bit.
    return (static_cast<std::uint32_t>(target.target) << 24) | ((controller & 0xFF) << 16) | 2;
}

// Lets the master level templates serve both handle types. A group's key comes from its id alone,
// while a content target needs the state to look up its composition. The branch must be chosen
// with if constexpr, because the other call does not compile for the given type.
template <class T>
std::uint32_t keyOf(lua_State* state, const T& self)
{
    if constexpr (std::is_same_v<T, Group>)
        return masterKey(self);
    else
        return masterKey(state, self);
}

// Arguments are level [, fade] [, delay]. Only the level can stop the call through the error. Fade
// and delay are given 0 as their fallback, not defaultFade as in the override functions.
template <class T>
int setMasterIntensity(lua_State* state)
{
    return onSelf<T>(state, [state](T& self, CallError& error) {
        std::int32_t level = 0;
        if (!fractionArgument(state, 2, level, error))
            return 0;
        const std::int32_t fade = durationArgument(state, 3, 0);
        const std::int32_t delay = durationArgument(state, 4, 0);
        // The whole context is fetched here, not just the services, because the action time comes
        // from it too.
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->setMasterLevel(keyOf(state, self), clampedFraction(level), fade, delay,
                context.actionTime());
        return 0;
    });
}

// A percentage: an Int of range 100.
template <class T>
int masterIntensityLevel(lua_State* state)
{
    return onSelf<T>(state, [state](T& self, CallError&) {
        EngineServices* services = servicesOf(state);
        Variant level;
        // The engine's level is taken as a percentage as it stands, with no scaling. Without
        // services the property reads 100 of 100, which is full level.
        level.setInt(services ? services->masterLevel(keyOf(state, self)) : 100, 100);
        Lua::Stack<Variant>::push(state, level);
        return 1;
    });
}

// A Group handle stores no name, unlike a scene or timeline handle, so the name is asked for by id
// at each read, in the database the state works on.
int outputGroupName(lua_State* state)
{
    return onSelf<Group>(state, [state](Group& self, CallError&) {
        Lua::Stack<QString>::push(state, TextUtils::groupName(static_cast<std::uint32_t>(self.id), false, nullptr,
                                             ScriptContext::of(state).databaseId));
        return 1;
    });
}

// ---- overrides ----

constexpr std::int32_t unchanged = std::numeric_limits<std::int32_t>::min();
// The values are indexes into the five-slot component array passed to setOverride. setIrgb fills
// slots 0 to 3 by counting, so its argument order depends on this numbering as well.
enum Component { Intensity = 0, Red = 1, Green = 2, Blue = 3, Temperature = 4 };

// Common end of the override setters. fadeIndex is the stack index just after the component
// values, 3 for a single component and 6 for set_irgb, and the optional path text follows directly
// after the fade. A new setter must pass the index that fits its own number of values.
void applyOverride(lua_State* state, const Override& self, const std::int32_t (&components)[5], int fadeIndex)
{
    const std::int32_t fade = durationArgument(state, fadeIndex, defaultFade);
    const QByteArray path = optionalTextArgument(state, fadeIndex + 1);
    if (EngineServices* services = servicesOf(state))
        services->setOverride(static_cast<std::uint32_t>(self.id), self.isGroup ? 1 : 0, self.number, components,
            fade, path);
}

// One function for each component, with the slot fixed at compile time. The value is at index 2,
// the fade at 3 and the path at 4.
template <Component Which>
int setComponent(lua_State* state)
{
    return onSelf<Override>(state, [state](Override& self, CallError& error) {
        std::int32_t value = 0;
        if (!intArgument(state, 2, value, error))
            return 0;
        // Every slot but the chosen one keeps the unchanged marker: a red value of 200 is sent as
        // unchanged, 200, unchanged, unchanged, unchanged. The marker is the smallest 32-bit
        // integer, so a script that passes that very number sends unchanged too.
        std::int32_t components[5] = {unchanged, unchanged, unchanged, unchanged, unchanged};
        components[Which] = value;
        applyOverride(state, self, components, 3);
        return 0;
    });
}

// Takes intensity, red, green and blue at indexes 2 to 5, then the fade at 6 and the path at 7.
// The loop stops before slot 4, so the temperature is sent as unchanged. Nothing goes to the
// engine until all four values are read, so a bad blue value does not leave a half-applied colour.
int setIrgb(lua_State* state)
{
    return onSelf<Override>(state, [state](Override& self, CallError& error) {
        std::int32_t components[5] = {unchanged, unchanged, unchanged, unchanged, unchanged};
        for (int i = 0; i < 4; ++i)
            if (!intArgument(state, 2 + i, components[i], error))
                return 0;
        applyOverride(state, self, components, 6);
        return 0;
    });
}

// Names the override by the same id, group flag and user number that applyOverride sends. The two
// must stay alike, or a clear would not refer to the override that was set.
int clearOverride(lua_State* state)
{
    return onSelf<Override>(state, [state](Override& self, CallError&) {
        const std::int32_t fade = durationArgument(state, 2, defaultFade);
        if (EngineServices* services = servicesOf(state))
            services->clearOverride(static_cast<std::uint32_t>(self.id), self.isGroup ? 1 : 0, self.number, fade);
        return 0;
    });
}

// ---- universes ----

bool validChannel(std::int32_t channel)
{
    // One comparison covers both ends of 1 to 512. Channel 1 becomes 0 and 512 becomes 511, which
    // pass; 0 wraps round to 0xFFFFFFFF and negative numbers turn into large ones, which fail.
    return static_cast<std::uint32_t>(channel) - 1u < 512u;
}

// A channel or value that cannot be read as an integer ends the call through the error. One that
// is merely out of range is logged and ignored, so the script carries on.
int park(lua_State* state)
{
    return onSelf<Universe>(state, [state](Universe& self, CallError& error) {
        std::int32_t channel = 0;
        std::int32_t value = 0;
        if (!intArgument(state, 2, channel, error) || !intArgument(state, 3, value, error))
            return 0;
        if (!validChannel(channel)) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sOut of range channel number for park [%d].",
                messagePrefix, static_cast<int>(channel));
            return 0;
        }
        // The cast turns negative values into large ones, so this test also rejects them, and the
        // narrowing to 8 bits below loses nothing.
        if (static_cast<std::uint32_t>(value) > 255u) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sOut of range channel value for park [%d].",
                messagePrefix, static_cast<int>(value));
            return 0;
        }
        // Scripts count channels from 1 and the services from 0, so channel 512 is passed on as
        // 511.
        if (EngineServices* services = servicesOf(state))
            services->parkChannel(static_cast<std::uint32_t>(self.id), static_cast<std::uint32_t>(channel - 1),
                static_cast<std::uint8_t>(value));
        return 0;
    });
}

// Follows the same channel rule and the same shift to a zero-based channel as park.
int unpark(lua_State* state)
{
    return onSelf<Universe>(state, [state](Universe& self, CallError& error) {
        std::int32_t channel = 0;
        if (!intArgument(state, 2, channel, error))
            return 0;
        if (!validChannel(channel)) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sOut of range channel number for unpark [%d].",
                messagePrefix, static_cast<int>(channel));
            return 0;
        }
        if (EngineServices* services = servicesOf(state))
            services->unparkChannel(static_cast<std::uint32_t>(self.id), static_cast<std::uint32_t>(channel - 1));
        return 0;
    });
}

// Pushes a number even when the channel is out of range or there are no services. The result is
// then 0, which a script cannot tell from a channel that really is at 0.
int getChannelValue(lua_State* state)
{
    return onSelf<Universe>(state, [state](Universe& self, CallError& error) {
        std::int32_t channel = 0;
        if (!intArgument(state, 2, channel, error))
            return 0;
        std::uint8_t value = 0;
        if (!validChannel(channel))
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "%sOut of range channel number for get_channel [%d].", messagePrefix, static_cast<int>(channel));
        else if (EngineServices* services = servicesOf(state))
            value = services->channelValue(static_cast<std::uint32_t>(self.id), static_cast<std::uint32_t>(channel - 1));
        lua_pushinteger(state, value);
        return 1;
    });
}

// ---- content targets and adjustments ----

struct TransitionTarget
{
    // Tells which kind of object objectId names: an adjustment when true, a composition when
    // false.
    bool adjustment = false;
    // The controller field of that object, or all ones when the object was not found.
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t objectId = 0xFFFFFFFFu;
    std::uint8_t target = 0;
};

// Keeps the whole controller field as the owner, where masterKey uses just its low byte. An unset
// composition id of -1 skips the lookup and becomes 0xFFFFFFFF as the object id.
TransitionTarget transitionTarget(lua_State* state, const ContentTarget& self)
{
    TransitionTarget result {false, 0xFFFFFFFFu, static_cast<std::uint32_t>(self.compositionId), self.target};
    if (self.compositionId >= 0 && databaseOpen(state)) {
        if (const auto composition = Archive::findObject<Composition>(
                static_cast<Archive::ObjectId>(self.compositionId), ScriptContext::of(state).databaseId))
            result.owner = composition->getController();
    }
    return result;
}

TransitionTarget transitionTarget(lua_State* state, const Adjustment& self)
{
    TransitionTarget result {true, 0xFFFFFFFFu, self.id, 0};
    if (databaseOpen(state)) {
        // The leading colons pick the model's Adjustment class. Without them the name would mean
        // the script handle of the same name in this namespace.
        if (const auto adjustment = Archive::findObject<::Adjustment>(
                static_cast<Archive::ObjectId>(self.id), ScriptContext::of(state).databaseId))
            result.owner = adjustment->controller;
    }
    return result;
}

// value [, amount] [, fade] [, delay] [, flag]: the engine takes the value
// only, so the optional rest (which never raises) is left unread.
template <class T, std::uint8_t Kind>
int transition(lua_State* state)
{
    return onSelf<T>(state, [state](T& self, CallError&) {
        // A value that is left out falls back to 0.0, so the call still reaches the engine.
        const float real = toRealOr(optionalValue(state, 2), 0.0f);
        const std::int32_t scaled = fixedFromFloat(real);
        const TransitionTarget target = transitionTarget(state, self);
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->transition(target.adjustment, target.owner, Kind, target.objectId, target.target,
                scaled, context.actionTime());
        return 0;
    });
}

// Reads back the offset for the same Kind that transition sends. The owner is not part of this
// question, and without services the offset is 0.
template <class T, std::uint8_t Kind>
int transitionOffset(lua_State* state)
{
    return onSelf<T>(state, [state](T& self, CallError&) {
        const TransitionTarget target = transitionTarget(state, self);
        EngineServices* services = servicesOf(state);
        const std::int32_t offset =
            services ? services->transitionOffset(target.adjustment, Kind, target.objectId, target.target) : 0;
        // The offset is fixed point with 16 fractional bits: 98304 reads as 1.5 in Lua.
        lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(offset) / 65536.0f));
        return 1;
    });
}

// Kind 1 stands for rotation, 2 for the x position and 3 for the y position. Each function and its
// offset property must use the same number, or a script would read back a different movement from
// the one it set.
template <class T>
void addTransitions(Lua::Class<T>& type)
{
    type.addFunction("transition_rotation", &transition<T, 1>)
        .addFunction("transition_x_position", &transition<T, 2>)
        .addFunction("transition_y_position", &transition<T, 3>)
        .addProperty("rotation_offset", &transitionOffset<T, 1>)
        .addProperty("x_position_offset", &transitionOffset<T, 2>)
        .addProperty("y_position_offset", &transitionOffset<T, 3>);
}

} // namespace

// The master level is there in every version; the name is added from version 1.
void registerGroupClass(const Lua::Namespace& target, unsigned short version)
{
    auto group = target.beginClass<Group>("Group");
    group.addFunction("set_master_intensity", &setMasterIntensity<Group>)
        .addProperty("master_intensity_level", &masterIntensityLevel<Group>);
    if (version >= 1)
        group.addProperty("name", &outputGroupName);
}

void registerOverrideClass(const Lua::Namespace& target, unsigned short version)
{
    auto overrides = target.beginClass<Override>("Override");
    overrides.addFunction("set_irgb", &setIrgb)
        .addFunction("set_intensity", &setComponent<Intensity>)
        .addFunction("set_red", &setComponent<Red>)
        .addFunction("set_green", &setComponent<Green>)
        .addFunction("set_blue", &setComponent<Blue>)
        .addFunction("clear", &clearOverride);
    if (version >= 1)
        overrides.addFunction("set_temperature", &setComponent<Temperature>);
}

void registerUniverseClass(const Lua::Namespace& target)
{
    target.beginClass<Universe>("Universe")
        .addFunction("park", &park)
        .addFunction("unpark", &unpark)
        .addFunction("get_channel_value", &getChannelValue);
}

// The transitions are there in every version. The master level pair comes from version 1 and uses
// the same templates as Group, with the key built from target and controller.
void registerContentTargetClass(const Lua::Namespace& target, unsigned short version)
{
    auto content = target.beginClass<ContentTarget>("ContentTarget");
    addTransitions(content);
    if (version >= 1)
        content.addProperty("master_intensity_level", &masterIntensityLevel<ContentTarget>)
            .addFunction("set_master_intensity", &setMasterIntensity<ContentTarget>);
}

// Both properties bind straight to the handle's own getters, so reading them needs neither the
// engine nor an open project.
void registerPatchPointClass(const Lua::Namespace& target)
{
    target.beginClass<PatchPoint>("PatchPoint")
        .addProperty("universe", &PatchPoint::getUniverse)
        .addProperty("start_address", &PatchPoint::getStartAddress);
}

// Gets the same transition members as ContentTarget; the overload of transitionTarget for this
// handle makes them work on an adjustment. It has no master level.
void registerAdjustmentClass(const Lua::Namespace& target)
{
    auto adjustment = target.beginClass<Adjustment>("Adjustment");
    addTransitions(adjustment);
}

} // namespace ScriptApi
