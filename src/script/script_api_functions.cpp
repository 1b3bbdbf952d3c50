// The global functions of the controller script interface. Each is a raw Lua
// function: what needs Lua's own text conversion (which may run a script's
// "__tostring") happens before any C++ object exists, and the rest runs as
// host code whose failure is raised only after its frame is gone.

#include "script/script_api_functions.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/locale_location.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/core/script_variant.h"
#include "model/core/trigger_event.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"
#include "script/lua_push_request_event.h"
#include "script/script_api_support.h"
#include "script/script_api_versions.h"
#include "script/script_context.h"
#include "script/script_device_values.h"
#include "script/script_engine_services.h"
#include "script/script_lookups.h"
#include "script/script_object_values.h"
#include "script/script_reference_tables.h"
#include "script/variant_class.h"
#include "script/variant_lua.h"
#include "text_utils/text_utils.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace ScriptApi {

namespace {

using Lua::CallError;


// ---- triggers ----

// Beyond these a call would make the host copy without bound what the script
// holds once (the same long text passed many times): refused.
constexpr std::size_t maxTriggerValues = 0xFFFE;

// Common body of the enqueue, force and inject functions. Argument 1 is the trigger number, the
// rest become the trigger's values. The two flags go unchanged to the services: enqueue_trigger
// passes true and true, force_trigger false and true, enqueue_local_trigger true and false,
// force_local_trigger false and false. The script gets no result, so an unknown number or a
// context without services ends the call silently.
template <bool TestConditions, bool Propagate>
int enqueueTrigger(lua_State* state)
{
    if (!lua_isnumber(state, 1)) {
        // Lua's own text of the argument, made while no C++ object lives.
        const char* text = luaL_tolstring(state, 1, nullptr);
        logMessage(LogCategory::ControllerApi, LogLevel::Normal,
            "%sInvalid trigger number passed to enqueue trigger [%s].", messagePrefix, text);
        return 0;
    }
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        // Cut towards zero before the range test, so 3.9 means trigger 3 and -0.5 means trigger 0.
        const double number = std::trunc(lua_tonumber(state, 1));
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well; casting a double outside the 32-bit range would be undefined.
        if (!(number >= 0.0 && number <= 4294967295.0))
            return 0;
        const auto userNumber = static_cast<std::uint32_t>(number);
        const ScriptContext& context = ScriptContext::of(state);
        if (!context.services)
            return 0;
        const std::int32_t triggerId = context.services->triggerIdFromNumber(userNumber);
        if (triggerId < 0)
            return 0;
        // Counts explicit nils too: a call with 5 and nil has one value.
        const int count = lua_gettop(state) - 1;
        std::vector<Variant> values;
        if (count > 0) {
            // The text limit is the memory cap of the script's own budget, or the default cap for
            // a state without a budget.
            const std::size_t textLimit = LuaBudget::of(state) ? LuaBudget::of(state)->cap : LuaBudget::defaultCapBytes;
            std::size_t textBytes = 0;
            if (static_cast<std::size_t>(count) > maxTriggerValues) {
                error.set("Script API: Too many values passed to enqueue trigger");
                return 0;
            }
            values.resize(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                if (lua_type(state, i + 2) == LUA_TSTRING) {
                    // Each occurrence is added: a text of 1000 bytes passed three times counts
                    // 3000, though Lua holds it once.
                    textBytes += lua_rawlen(state, i + 2);
                    if (textBytes > textLimit) {
                        error.set("Script API: Too much text passed to enqueue trigger");
                        return 0;
                    }
                }
                if (!variantFromLua(state, i + 2, values[static_cast<std::size_t>(i)], error))
                    return 0;
            }
        }
        // The flag count > 0 tells the services whether the script gave values; values is empty
        // when it is false.
        context.services->enqueueTrigger(triggerId, values, count > 0, TestConditions, Propagate);
        if (count > 0)
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sEnqueue trigger %d with %d variables",
                messagePrefix, static_cast<int>(userNumber), count);
        else
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sEnqueue trigger %d", messagePrefix,
                static_cast<int>(userNumber));
        return 0;
    });
}

// Works on the raw stack without a host frame, as it creates no object with a destructor. A
// negative number in the context is turned into nil.
int getTriggerNumber(lua_State* state)
{
    const ScriptContext& context = ScriptContext::of(state);
    if (context.triggerNumber < 0)
        lua_pushnil(state);
    else
        lua_pushinteger(state, context.triggerNumber);
    return 1;
}

// Returns a captured value of the current event by its position, counted from 1. A wrong kind of
// index or one out of range is logged and answered with nil, so the script goes on; an argument
// that variantArgument rejects ends in an error instead.
int getTriggerVariable(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        Variant index;
        if (!variantArgument(state, 1, index, error))
            return 0;
        if (!index.isInt()) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid data requested from variable.",
                messagePrefix);
            lua_pushnil(state);
            return 1;
        }
        std::int32_t i = 0;
        index.toInt(i);
        // Outside a trigger's run there is no event: nothing was captured.
        const TriggerEvent* event = ScriptContext::of(state).event;
        const std::size_t count = event ? event->variables.size() : 0;
        // i < 1 is tested first, so the cast never sees a negative number. With three variables 1
        // to 3 pass, while 0 and 4 are out of range; without an event count is 0 and each index
        // fails.
        if (i < 1 || static_cast<std::size_t>(i) > count) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sOut of range variable index [%d].",
                messagePrefix, static_cast<int>(i));
            lua_pushnil(state);
            return 1;
        }
        Lua::Stack<Variant>::push(state, event->variables[static_cast<std::size_t>(i - 1)]);
        return 1;
    });
}

// ---- playback and output control ----

// pause_all and resume_all: the engine's operation at the action time.
template <void (EngineServices::*operation)(std::int64_t)>
int playbackControl(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            (context.services->*operation)(context.actionTime());
        return 0;
    });
}

// Serves the release_all family and its version 0 names stop_all, stop_all_timelines and
// stop_all_scenes; the flags pick timelines, scenes or both. Argument 1 is the fade, argument 2
// the filter that is passed on to the services as it is.
template <bool Timelines, bool Scenes>
int releaseAll(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        // The fade comes back as a plain number, so a failure shows only in error, which is tested
        // before the second argument is read.
        const std::int32_t fade = fadeArgument(state, 1, error);
        Variant filter;
        if (error.isSet() || !variantArgument(state, 2, filter, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->releaseAll(context.actionTime(), fade, Timelines, Scenes, filter);
        return 0;
    });
}

int clearAllOverrides(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        const std::int32_t fade = fadeArgument(state, 1, error);
        if (error.isSet())
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->clearOverrides(context.actionTime(), fade);
        return 0;
    });
}

int setVolume(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t volume = 0;
        if (!intArgument(state, 1, volume, error))
            return 0;
        // Capped before narrowing: 300 is full volume, not 44.
        const auto capped = static_cast<std::uint8_t>(volume < 0 || volume > 100 ? 100 : volume);
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->setVolume(capped);
        return 0;
    });
}

// Behind both enable_output, with Disable false, and disable_output, with Disable true; the
// services are given the wanted state, hence the negation.
template <bool Disable>
int disableOutput(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t protocols = 0;
        if (!intArgument(state, 1, protocols, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        // The protocols argument is a set of bits made from the protocol constants: DMX and SACN
        // together are 1 + 16 = 17. Bits above the low 16 are cut off.
        if (context.services)
            context.services->setOutputEnabled(static_cast<std::uint16_t>(protocols & 0xFFFF), !Disable);
        return 0;
    });
}

// Answers with the slot's text. A failed lookup is logged with its reason and gives an empty text,
// and so does, without a log line, a context without services; the script cannot tell these from
// an empty slot.
int getTextSlot(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        QByteArray name;
        if (!textArgument(state, 1, name, error))
            return 0;
        QString text;
        QString failure;
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services && !context.services->getTextSlot(QString::fromUtf8(name), text, failure)) {
            const QByteArray reason = failure.toUtf8();
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%s(get_text_slot) %s [%s]", messagePrefix,
                reason.constData(), name.constData());
            text.clear();
        }
        Lua::Stack<QString>::push(state, text);
        return 1;
    });
}

int setTextSlot(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        QByteArray name;
        QByteArray text;
        // Both arguments are read before the slot is touched, so a bad second one leaves it as it
        // was.
        if (!textArgument(state, 1, name, error) || !textArgument(state, 2, text, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->setTextSlot(QString::fromUtf8(name), QString::fromUtf8(text));
        return 0;
    });
}

int pushToWeb(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        QByteArray key;
        QByteArray value;
        if (!textArgument(state, 1, key, error) || !textArgument(state, 2, value, error))
            return 0;
        LuaPushRequestEvent::post(QString::fromUtf8(key), QString::fromUtf8(value));
        return 0;
    });
}

// ---- lookups ----

// A handle of a hardware type and number, each cut to 8 bits.
template <class T>
int getTypedDevice(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t type = 0;
        std::int32_t number = 0;
        if (!intArgument(state, 1, type, error) || !intArgument(state, 2, number, error))
            return 0;
        // No lookup takes place: a handle is made for any pair of numbers, whether or not such a
        // device exists. The cut to 8 bits turns number 257 into 1.
        Lua::Stack<T>::push(state, T {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(number)});
        return 1;
    });
}

int getZwf(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        Lua::Stack<ZWF>::push(state, ZWF {ZWF::Type, static_cast<std::uint8_t>(number)});
        return 1;
    });
}

int noController(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        Lua::Stack<Controller>::push(state, Controller {});
        return 1;
    });
}

bool projectOpen(lua_State* state)
{
    return Archive::isDatabaseOpen(ScriptContext::of(state).databaseId);
}

// Builds a table from user number to controller handle. With controllers 1 and 4 the script gets
// entries at 1 and 4, so it must walk the table with pairs rather than by length.
int getControllers(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        lua_newtable(state);
        if (!projectOpen(state))
            return 1;
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        for (auto it = Archive::ObjectIterator<::Controller>::begin(databaseId); it.next();) {
            lua_pushinteger(state, static_cast<std::int32_t>(it->getUserNumber()));
            Lua::Stack<Controller>::push(state, Controller {it.getObjectId()});
            lua_settable(state, -3);
        }
        return 1;
    });
}

// Builds a table from device type to a list of device numbers: devices 1 and 2 of type 109 and 5
// of type 110 give {[109] = {1, 2}, [110] = {5}}. The lists grow in the order of the iteration.
int getRemoteDevices(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        lua_newtable(state);
        const int result = lua_gettop(state);
        if (!projectOpen(state))
            return 1;
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(databaseId); it.next();) {
            lua_pushinteger(state, it->getType());
            // lua_rawget replaces the pushed type by the list stored for it. The first device of a
            // type finds nil, which is popped in favour of a new list.
            if (lua_rawget(state, result) != LUA_TTABLE) {
                lua_pop(state, 1);
                lua_newtable(state);
                lua_pushinteger(state, it->getType());
                // lua_rawset consumes this copy, so the list itself stays on top, as it does when
                // it was found.
                lua_pushvalue(state, -2);
                lua_rawset(state, result);
            }
            lua_pushinteger(state, it->getNumber());
            // The number lies on top, so the list is at -2; its length plus 1 is the next free
            // place.
            lua_rawseti(state, -2, static_cast<lua_Integer>(lua_rawlen(state, -2)) + 1);
            lua_pop(state, 1);
        }
        return 1;
    });
}

int getPlaybackGroups(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        lua_newtable(state);
        if (!projectOpen(state))
            return 1;
        lua_Integer index = 0;
        for (auto it = Archive::ObjectIterator<::PlaybackGroup>::begin(ScriptContext::of(state).databaseId); it.next();) {
            // Goes out as signed 32-bit: user number 4294967295 shows as -1, which
            // getPlaybackGroup casts back to the same number.
            lua_pushinteger(state, static_cast<std::int32_t>(it->getUserNumber()));
            lua_rawseti(state, -2, ++index);
        }
        return 1;
    });
}

int getPlaybackGroup(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        // 64 bits hold each unsigned 32-bit id and still leave -1 free for no match, also used
        // when there are no services.
        const std::int64_t id =
            context.services ? context.services->playbackGroupIdFromNumber(static_cast<std::uint32_t>(number)) : -1;
        if (id < 0) {
            logMessage(LogCategory::ControllerApi, LogLevel::Verbose, "%sNo playback group found for user number %d",
                messagePrefix, static_cast<int>(number));
            lua_pushnil(state);
            return 1;
        }
        Lua::Stack<PlaybackGroup>::push(state, PlaybackGroup {static_cast<std::uint32_t>(id)});
        return 1;
    });
}

// These overloads give timelines and static scenes one face for
// getUserNumbersFilteredByPlaybackGroup: a timeline keeps both values in fields, a scene offers
// getters.
std::uint32_t userNumberOf(const ::Timeline& timeline)
{
    return timeline.userObjectId.userNumber;
}
std::uint32_t userNumberOf(const ::StaticScene& scene)
{
    return scene.getUserNumber();
}
std::uint32_t playbackGroupOf(const ::Timeline& timeline)
{
    return timeline.playbackValue;
}
std::uint32_t playbackGroupOf(const ::StaticScene& scene)
{
    return scene.getPlaybackGroup();
}

// Lists the user numbers of timelines or scenes, optionally of one playback group. With a filter
// of kind None all are listed; a text is compared with the group's display name, anything else by
// number with the group's user number. An object whose group is not found appears only in the
// unfiltered list.
template <class T>
int getUserNumbersFilteredByPlaybackGroup(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        Variant filter;
        if (!variantArgument(state, 1, filter, error))
            return 0;
        std::int32_t number = 0;
        filter.toInt(number);
        const char* text = nullptr;
        const bool hasText = filter.toString(text) && text;
        const QString name = hasText ? QString::fromUtf8(text) : QString();
        lua_newtable(state);
        if (!projectOpen(state))
            return 1;
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        lua_Integer index = 0;
        for (auto it = Archive::ObjectIterator<T>::begin(databaseId); it.next();) {
            bool selected = filter.kind() == Variant::None;
            if (!selected) {
                const auto group = Archive::findObject<::PlaybackGroup>(playbackGroupOf(*it.get()), databaseId);
                if (group && filter.isString())
                    selected = hasText && group->getDisplayName(false) == name;
                else if (group)
                    selected = group->getUserNumber() == static_cast<std::uint32_t>(number);
            }
            if (selected) {
                lua_pushinteger(state, static_cast<std::int32_t>(userNumberOf(*it.get())));
                lua_rawseti(state, -2, ++index);
            }
        }
        return 1;
    });
}

// The object id of a user number through the engine; -1 without one.
std::int64_t idFromNumber(lua_State* state, std::int64_t (EngineServices::*lookup)(std::uint32_t) const,
    std::int32_t number)
{
    const ScriptContext& context = ScriptContext::of(state);
    return context.services ? (context.services->*lookup)(static_cast<std::uint32_t>(number)) : -1;
}

// Finds a scene or timeline by user number in two steps: the engine turns the number into an
// object id, then the archive must hold an object of the wanted class under it. Failing either, or
// with no project open, the script gets nil and a log line.
template <bool IsScene>
int getSceneOrTimeline(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        const std::int64_t id = idFromNumber(
            state, IsScene ? &EngineServices::sceneIdFromNumber : &EngineServices::timelineIdFromNumber, number);
        // Only a static scene or a timeline of the project answers.
        bool found = id >= 0 && projectOpen(state);
        if (found && IsScene)
            found = static_cast<bool>(Archive::findObject<::StaticScene>(static_cast<Archive::ObjectId>(id), databaseId));
        else if (found)
            found = static_cast<bool>(Archive::findObject<::Timeline>(static_cast<Archive::ObjectId>(id), databaseId));
        if (!found) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                IsScene ? "%sCould not match argument to a scene in get_scene. [%d]"
                        : "%sCould not match argument to a timeline in get_timeline. [%d]",
                messagePrefix, static_cast<int>(number));
            lua_pushnil(state);
            return 1;
        }
        const auto objectId = static_cast<std::uint32_t>(id);
        if constexpr (IsScene)
            Lua::Stack<StaticScene>::push(
                state, StaticScene {static_cast<std::int32_t>(id), TextUtils::staticSceneName(objectId, false, nullptr, databaseId)});
        else
            Lua::Stack<Timeline>::push(
                state, Timeline {static_cast<std::int32_t>(id), TextUtils::timelineName(objectId, false, nullptr, databaseId)});
        return 1;
    });
}

// Takes the engine's answer as it is: unlike getSceneOrTimeline it does not look the group up in
// the project, and the handle carries just the id.
int getGroup(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        const std::int64_t id = idFromNumber(state, &EngineServices::groupIdFromNumber, number);
        if (id < 0) {
            logMessage(LogCategory::ControllerApi, LogLevel::Verbose, "%sNo group found for user number %d",
                messagePrefix, static_cast<int>(number));
            lua_pushnil(state);
            return 1;
        }
        Lua::Stack<Group>::push(state, Group {static_cast<std::int32_t>(id)});
        return 1;
    });
}

template <bool IsGroup>
int getOverride(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        const std::int64_t id = idFromNumber(
            state, IsGroup ? &EngineServices::groupIdFromNumber : &EngineServices::fixtureIdFromNumber, number);
        if (id < 0) {
            logMessage(LogCategory::ControllerApi, LogLevel::Verbose,
                IsGroup ? "%sNo group found for user number %d" : "%sNo fixture found for user number %d",
                messagePrefix, static_cast<int>(number));
            lua_pushnil(state);
            return 1;
        }
        // The handle holds the engine's id, the number as the script gave it and whether it means
        // a group, since ids of fixtures and groups come from separate searches.
        Lua::Stack<Override>::push(
            state, Override {static_cast<std::int32_t>(id), static_cast<std::uint32_t>(number), IsGroup});
        return 1;
    });
}

// Pushes the universe of the key, or nil; false when there is none.
bool pushUniverse(lua_State* state, std::uint16_t kind, std::uint32_t number, std::uint16_t subNumber)
{
    // One value is pushed on either path, so callers return 1 regardless and use the result just
    // to choose whether to log. Without lookups each key counts as unknown.
    const ScriptContext& context = ScriptContext::of(state);
    const std::int32_t id = context.lookups ? context.lookups->lookupUniverse(kind, number, subNumber) : -1;
    if (id < 0) {
        lua_pushnil(state);
        return false;
    }
    Lua::Stack<Universe>::push(state, Universe {id});
    return true;
}

// DMX, Wendlorn and sACN count from 1, Art-Net from 0; the index is 16-bit.
template <std::uint16_t Protocol, std::int32_t First>
int getIndexedUniverse(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        // get_dmx_universe(1) and get_artnet_universe(0) both give index 0. A DMX number of 0
        // wraps to 65535 and goes to the lookup like any other index.
        const auto index = static_cast<std::uint16_t>(static_cast<std::uint32_t>(number - First) & 0xFFFF);
        // The template argument Protocol equals the script constant of the protocol: 1 DMX, 2
        // WENDLORN, 4 ARTNET, 16 SACN. The sub-number is 0 here; KiNET and JDZ universes use it
        // for the port.
        if (!pushUniverse(state, Protocol, index, 0))
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sCould not match index to a universe [%d].",
                messagePrefix, static_cast<int>(number));
        return 1;
    });
}

// Finds a universe by power supply and port. The supply number is first turned into the id of its
// owner object, which then serves as the number of the key, with the port, counted from 0, as
// sub-number.
int getKinetUniverse(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t supply = 0;
        std::int32_t port = 0;
        if (!intArgument(state, 1, supply, error) || !intArgument(state, 2, port, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        const std::int32_t owner = context.lookups ? context.lookups->lookupPowerSupply(supply) : -1;
        const auto portIndex = static_cast<std::uint16_t>(static_cast<std::uint32_t>(port - 1) & 0xFFFF);
        if (!pushUniverse(state, 8, static_cast<std::uint32_t>(owner), portIndex))
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "%sCould not match arguments to a KiNET universe [%d/%d].", messagePrefix, static_cast<int>(supply),
                static_cast<int>(port));
        return 1;
    });
}

// An Ethernet-DMX node's port: the node by hardware type and number (each
// cut to 8 bits), the port counted from 1.
int getJdzUniverse(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t type = 0;
        std::int32_t number = 0;
        std::int32_t port = 0;
        if (!intArgument(state, 1, type, error) || !intArgument(state, 2, number, error)
            || !intArgument(state, 3, port, error))
            return 0;
        // Cut before the checks, so the test, the lookup and the log see the same value: 365 is
        // treated as type 109.
        const auto hardwareType = static_cast<std::uint8_t>(type);
        const auto deviceNumber = static_cast<std::uint8_t>(number);
        // The constants name these JDZ20, JDZ10 and, from version 9, QVNW4; the rest are refused
        // before any lookup.
        if (hardwareType != 109 && hardwareType != 110 && hardwareType != 114) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid JDZ type [%d].", messagePrefix,
                static_cast<int>(hardwareType));
            lua_pushnil(state);
            return 1;
        }
        const ScriptContext& context = ScriptContext::of(state);
        const std::int32_t owner = context.lookups ? context.lookups->lookupRemoteDevice(hardwareType, deviceNumber) : -1;
        if (owner < 0) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid JDZ number [%d].", messagePrefix,
                static_cast<int>(deviceNumber));
            lua_pushnil(state);
            return 1;
        }
        // Without the program's model table no port is known.
        const int ports = context.tables ? context.tables->dmxPortCount(hardwareType) : 0;
        // The port must lie within what the table knows for the type; with 0 ports each number is
        // refused, which covers a missing table.
        if (port < 1 || port > ports) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid JDZ port [%d].", messagePrefix,
                static_cast<int>(port));
            lua_pushnil(state);
            return 1;
        }
        // The node's first setting byte is its output kind: 1 drives SPI
        // pixels, anything else DMX.
        std::uint16_t kind = 128;
        // The kind stays 128 when the project is closed, the device is not found or its settings
        // are not those of a node.
        if (projectOpen(state)) {
            const auto device = Archive::findObject<RemoteDevice>(static_cast<Archive::ObjectId>(owner), context.databaseId);
            const auto* node = device ? std::get_if<RemoteDevice::NodeSettings>(&device->getSettings()) : nullptr;
            // 128 and 256 are the values of JDZ_DMX and JDZ_SPI and go into the key, so the kind
            // decides which universe is looked for.
            if (node && node->nodeBytes[0] == 1)
                kind = 256;
        }
        if (!pushUniverse(state, kind, static_cast<std::uint32_t>(owner), static_cast<std::uint16_t>(port - 1)))
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "%sCould not match arguments to an JDZ universe [%d/%d].", messagePrefix,
                static_cast<int>(deviceNumber), static_cast<int>(port));
        return 1;
    });
}

// ---- controller hardware, fixed on the desktop ----

template <unsigned short Version>
int getInput(lua_State* state)
{
    // No input is read: the script gets no result whatever the number, and only an argument that
    // is not a number leaves a log line.
    if (!lua_isnumber(state, 1)) {
        const char* text = luaL_tolstring(state, 1, nullptr);
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid data requested from input [%s].",
            messagePrefix, text);
    }
    return 0;
}

template <unsigned short Version>
int getDmxInput(lua_State* state)
{
    // Versions 0 to 3 are answered with 0, later ones with nil; the instances for 0 and 4 in the
    // function table carry this difference.
    if constexpr (Version >= 4)
        lua_pushnil(state);
    else
        lua_pushinteger(state, 0);
    return 1;
}

template <unsigned short Version>
int getTemperature(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

// This function and the next three return a fixed value and ignore their arguments, so one of them
// can serve several names in the function table: pushZero answers get_input_count and
// get_output_count.
int pushNil(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

int pushZero(lua_State* state)
{
    lua_pushinteger(state, 0);
    return 1;
}

int pushFalse(lua_State* state)
{
    lua_pushboolean(state, 0);
    return 1;
}

int pushEmptyText(lua_State* state)
{
    lua_pushliteral(state, "");
    return 1;
}

// An unsigned input number must be given; the answer is nil.
int unsignedThenNil(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::uint32_t input = 0;
        // The unsigned reader takes -2147483648 to 4294967295, so -1 passes; a missing argument or
        // a text that is no number raises the type error.
        if (!Lua::Stack<std::uint32_t>::get(state, 1, input, error))
            return 0;
        lua_pushnil(state);
        return 1;
    });
}

// 5 is the value of LOG_DEBUG; setLogLevel does not change it.
int getLogLevel(lua_State* state)
{
    lua_pushinteger(state, 5);
    return 1;
}

// Reads the argument for its check alone: the level is dropped, but one that is not an integer
// still raises an error in the script.
int setLogLevel(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t level = 0;
        Lua::Stack<std::int32_t>::get(state, 1, level, error);
        return 0;
    });
}

int isControllerOnline(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!intArgument(state, 1, number, error))
            return 0;
        lua_pushboolean(state, 0);
        return 1;
    });
}

int getResourcePath(lua_State* state)
{
    lua_pushliteral(state, "Unknown");
    return 1;
}

// Returns a table with lat and long in degrees. When no project is open or its properties are
// missing the table comes back empty, so a script reads nil from both fields and can still index
// the result.
int getLocation(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        lua_createtable(state, 0, 2);
        if (!projectOpen(state))
            return 1;
        const auto properties =
            Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, ScriptContext::of(state).databaseId);
        if (!properties)
            return 1;
        lua_pushnumber(state, geoCoordDegrees(properties->getLocationData().latitude));
        lua_setfield(state, -2, "lat");
        lua_pushnumber(state, geoCoordDegrees(properties->getLocationData().longitude));
        lua_setfield(state, -2, "long");
        return 1;
    });
}

// ---- utilities ----

int logText(lua_State* state)
{
    // With exactly two arguments the first is the level and the second the text. Any other count
    // logs argument 1 at level 2, LOG_NORMAL, and ignores the rest, so three arguments are not
    // read as a level and a text.
    const int count = lua_gettop(state);
    int level = 2;
    int textIndex = 1;
    if (count == 2) {
        if (!lua_isnumber(state, 1)) {
            const char* text = luaL_tolstring(state, 1, nullptr);
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid log level [%s].", messagePrefix, text);
            return 0;
        }
        // 0 when the number has no integer representation.
        const lua_Number number = lua_tonumber(state, 1);
        // 2.5, NaN and infinity end as 0, as does a number beyond 32 bits; the range test comes
        // before the cast, which would be undefined otherwise.
        level = number == std::floor(number) && number >= -2147483648.0 && number <= 2147483647.0
            ? static_cast<int>(number)
            : 0;
        textIndex = 2;
    }
    // Levels name this category's codes only: anything else would land in
    // another category's numbering.
    if (level < 0 || level > 5)
        level = level < 0 ? 0 : 5;
    const char* text = luaL_tolstring(state, textIndex, nullptr);
    // Passed through "%s", so percent signs in the script's text stay plain characters. An empty
    // text is logged as a line break.
    logMessage(LogCategory::ControllerApi, static_cast<LogLevel>(level), "%s", *text ? text : "\n");
    return 0;
}

// Writes each byte of argument 1 as two lower-case hex digits with the optional separator between
// them: the bytes 1, 2 and 255 with ":" give "01:02:ff".
int formatRawData(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::size_t length = 0;
        // A number is accepted and converted to its text in place, so 12 is formatted as "3132".
        const char* data = lua_tolstring(state, 1, &length);
        if (!data) {
            error.setTypeExpected(state, 1, "string");
            return 0;
        }
        std::size_t separatorLength = 0;
        const char* separator = "";
        if (!lua_isnoneornil(state, 2)) {
            separator = lua_tolstring(state, 2, &separatorLength);
            if (!separator) {
                error.setTypeExpected(state, 2, "string");
                return 0;
            }
        }
        // Must come before the limit test, which divides by length.
        if (length == 0) {
            lua_pushliteral(state, "");
            return 1;
        }
        // The text must fit what the script may hold: a long separator
        // between many bytes would otherwise grow without bound.
        const LuaBudget* budget = LuaBudget::of(state);
        const std::size_t limit = budget ? budget->cap : LuaBudget::defaultCapBytes;
        // The first half keeps the product in the second from overflowing. Three bytes with a
        // one-byte separator need (1 + 2) * 3 - 1 = 8 characters, as no separator follows the last
        // byte.
        if (separatorLength > limit / length || (separatorLength + 2) * length - separatorLength > limit) {
            error.set("Script API: format_raw_data result too large");
            return 0;
        }
        static const char digits[] = "0123456789abcdef";
        QByteArray text;
        text.reserve(static_cast<qsizetype>((separatorLength + 2) * length - separatorLength));
        for (std::size_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            text.append(digits[byte >> 4]);
            text.append(digits[byte & 0x0F]);
            if (i + 1 < length)
                text.append(separator, static_cast<qsizetype>(separatorLength));
        }
        lua_pushlstring(state, text.constData(), static_cast<std::size_t>(text.size()));
        return 1;
    });
}

// The method numbers of the hash constants; false for any other.
bool hashAlgorithm(std::uint32_t method, QCryptographicHash::Algorithm& algorithm)
{
    // The position is the method number, so the order must follow the constants HASH_MD4 = 0 to
    // HASH_SHA512 = 6.
    static const QCryptographicHash::Algorithm algorithms[] = {QCryptographicHash::Md4, QCryptographicHash::Md5,
        QCryptographicHash::Sha1, QCryptographicHash::Sha224, QCryptographicHash::Sha256, QCryptographicHash::Sha384,
        QCryptographicHash::Sha512};
    if (method >= std::size(algorithms))
        return false;
    algorithm = algorithms[method];
    return true;
}

bool hashMethodArgument(lua_State* state, QCryptographicHash::Algorithm& algorithm, CallError& error)
{
    std::uint32_t method = 0;
    // -1 passes this reader as 4294967295 and is then refused by hashAlgorithm as an invalid
    // method.
    if (!Lua::Stack<std::uint32_t>::get(state, 2, method, error))
        return false;
    if (!hashAlgorithm(method, algorithm)) {
        error.set("Invalid hash method");
        return false;
    }
    return true;
}

// Returns the digest as raw bytes, 16 of them for MD5, not as hex text; format_raw_data can turn
// them into that.
int hashString(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        std::size_t length = 0;
        const char* data = lua_tolstring(state, 1, &length);
        if (!data) {
            error.setTypeExpected(state, 1, "string");
            return 0;
        }
        QCryptographicHash::Algorithm algorithm = QCryptographicHash::Md5;
        if (!hashMethodArgument(state, algorithm, error))
            return 0;
        const QByteArray digest =
            QCryptographicHash::hash(QByteArrayView(data, static_cast<qsizetype>(length)), algorithm);
        lua_pushlstring(state, digest.constData(), static_cast<std::size_t>(digest.size()));
        return 1;
    });
}

// Hashes a list of byte values and returns the digest as a list too. Reading starts at 1 and ends
// at the first entry that is not a number, so {1, 2, "3", 4} hashes the bytes 1 and 2; an empty
// table gives the digest of no data.
int hashTable(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        QCryptographicHash::Algorithm algorithm = QCryptographicHash::Md5;
        if (!hashMethodArgument(state, algorithm, error))
            return 0;
        if (!lua_istable(state, 1)) {
            error.set("Argument #1 not a table");
            return 0;
        }
        // Hashed as it is read: the bytes are never gathered, so the table's
        // size (bounded by the script's memory) bounds only the time.
        QCryptographicHash hash(algorithm);
        for (lua_Integer i = 1;; ++i) {
            // A raw read: a script's "__index" must not run inside host code.
            if (lua_rawgeti(state, 1, i) != LUA_TNUMBER) {
                lua_pop(state, 1);
                break;
            }
            std::int32_t value = 0;
            // 1.5 or a number beyond 32 bits fails and ends the whole call with an error, without
            // a digest.
            const bool integral = Lua::Stack<std::int32_t>::get(state, -1, value, error);
            lua_pop(state, 1);
            if (!integral)
                return 0;
            // Only the low 8 bits count: 257 is hashed as 1 and -1 as 255.
            const char byte = static_cast<char>(value & 0xFF);
            hash.addData(QByteArrayView(&byte, 1));
        }
        const QByteArray digest = hash.result();
        lua_createtable(state, static_cast<int>(digest.size()), 0);
        for (qsizetype i = 0; i < digest.size(); ++i) {
            // Cast to unsigned first: where char is signed, the byte 200 would otherwise reach the
            // script as -56.
            lua_pushinteger(state, static_cast<unsigned char>(digest[i]));
            lua_rawseti(state, -2, i + 1);
        }
        return 1;
    });
}

// Turns an integer into the text at that place of the array. N comes from the array itself, so a
// longer array needs no other change; a number outside it gives an empty text, not an error.
template <std::size_t N>
int textOfValue(lua_State* state, const char* const (&texts)[N])
{
    return Lua::Detail::hostFrame(state, [state, &texts](CallError& error) {
        std::int32_t value = 0;
        if (!intArgument(state, 1, value, error))
            return 0;
        lua_pushstring(state, value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : "");
        return 1;
    });
}

// The places match the constants: LOW 0 and HIGH 1 here, PRESSED, HELD, REPEAT and RELEASED 0 to 3
// below.
const char* const digitalTexts[] = {"low", "high"};
const char* const buttonTexts[] = {"press", "held", "repeat", "release"};

int digitalInputToString(lua_State* state)
{
    return textOfValue(state, digitalTexts);
}

int buttonStateToString(lua_State* state)
{
    return textOfValue(state, buttonTexts);
}

// ---- installation ----

struct Function
{
    const char* name;
    lua_CFunction function;
};

// A set of functions for the versions first to last, both included. A name whose behaviour changes
// stands in several groups with ranges that do not overlap: get_dmx_input is one function for 0 to
// 3 and another from 4 on.
struct FunctionGroup
{
    unsigned short first;
    unsigned short last;
    std::initializer_list<Function> functions;
};

// In installation order. Fixtures, projects and replication are handed out
// with the classes that stand for them.
const FunctionGroup functionGroups[] = {
    {10, allVersions,
        {{"get_timelines", &getUserNumbersFilteredByPlaybackGroup<::Timeline>},
            {"get_scenes", &getUserNumbersFilteredByPlaybackGroup<::StaticScene>},
            {"get_playback_groups", &getPlaybackGroups}, {"get_playback_group", &getPlaybackGroup},
            {"get_touch_device", &getTypedDevice<TouchDevice>}}},
    {9, allVersions, {{"get_controllers", &getControllers}}},
    {7, allVersions,
        {{"reset", &doNothing}, {"get_remote_devices", &getRemoteDevices}, {"get_input_count", &pushZero},
            {"get_input_type", &unsignedThenNil}, {"get_input_threshold", &unsignedThenNil},
            {"get_output_count", &pushZero}, {"hash_string", &hashString}, {"hash_table", &hashTable}}},
    {5, allVersions,
        {{"get_trigger_number", &getTriggerNumber}, {"enqueue_local_trigger", &enqueueTrigger<true, false>},
            {"force_local_trigger", &enqueueTrigger<false, false>}}},
    {4, allVersions,
        {{"get_network_primary", &noController}, {"get_dmx_input", &getDmxInput<4>}, {"get_log_level", &getLogLevel},
            {"set_log_level", &setLogLevel}, {"get_syslog_enabled", &pushFalse},
            {"get_syslog_ip_address", &pushEmptyText}, {"get_ntp_enabled", &pushFalse},
            {"get_ntp_ip_address", &pushEmptyText}, {"force_trigger", &enqueueTrigger<false, true>},
            {"format_raw_data", &formatRawData}, {"get_jdz_universe", &getJdzUniverse}}},
    {3, allVersions, {{"get_location", &getLocation}, {"set_volume", &setVolume}, {"get_adjustment", &pushNil}}},
    {2, allVersions, {{"get_temperature", &getTemperature<2>}}},
    {1, allVersions,
        {{"digital_input_to_string", &digitalInputToString}, {"button_state_to_string", &buttonStateToString},
            {"get_input", &getInput<1>}, {"get_fan_speed", &pushNil}, {"pause_all", &playbackControl<&EngineServices::pauseAll>},
            {"resume_all", &playbackControl<&EngineServices::resumeAll>}, {"release_all", &releaseAll<true, true>},
            {"release_all_timelines", &releaseAll<true, false>}, {"release_all_scenes", &releaseAll<false, true>},
            {"enable_output", &disableOutput<false>}, {"disable_output", &disableOutput<true>}}},
    {0, 0,
        {{"inject_trigger", &enqueueTrigger<true, true>}, {"get_input", &getInput<0>},
            {"stop_all", &releaseAll<true, true>}, {"stop_all_timelines", &releaseAll<true, false>},
            {"stop_all_scenes", &releaseAll<false, true>}}},
    {0, 1, {{"get_temperature", &getTemperature<1>}}},
    {0, 3, {{"get_dmx_input", &getDmxInput<0>}}},
    {0, allVersions,
        {{"log", &logText}, {"enqueue_trigger", &enqueueTrigger<true, true>}, {"push_to_web", &pushToWeb},
            {"is_controller_online", &isControllerOnline}, {"get_resource_path", &getResourcePath},
            {"get_text_slot", &getTextSlot}, {"set_text_slot", &setTextSlot},
            {"set_timecode_bus_enabled", &doNothing}, {"clear_all_overrides", &clearAllOverrides},
            {"get_timeline", &getSceneOrTimeline<false>}, {"get_scene", &getSceneOrTimeline<true>},
            {"get_group", &getGroup}, {"get_fixture_override", &getOverride<false>},
            {"get_group_override", &getOverride<true>}, {"get_dmx_universe", &getIndexedUniverse<1, 1>},
            {"get_artnet_universe", &getIndexedUniverse<4, 0>}, {"get_wendlorn_universe", &getIndexedUniverse<2, 1>},
            {"get_sacn_universe", &getIndexedUniverse<16, 1>}, {"get_kinet_universe", &getKinetUniverse},
            {"get_content_target", &pushNil}, {"get_qvn", &getTypedDevice<QVN>}, {"get_zwf", &getZwf},
            {"get_current_controller", &noController}}},
};

} // namespace

// Adds the groups whose range contains the version: version 1 gets release_all but not stop_all,
// which ends with version 0. named is true when the functions go into a named table, and
// get_trigger_variable is then withheld. That function hangs on the one group that runs from 0 to
// allVersions, so it is added once; a second group with these bounds would add it again.
void installFunctions(const Lua::Namespace& target, unsigned short version, bool named)
{
    for (const FunctionGroup& group : functionGroups) {
        if (version < group.first || version > group.last)
            continue;
        for (const Function& function : group.functions)
            target.addFunction(function.name, function.function);
        // Trigger variables belong to the runner's scripts only.
        if (group.first == 0 && group.last == allVersions && !named)
            target.addFunction("get_trigger_variable", &getTriggerVariable);
    }
}

} // namespace ScriptApi
