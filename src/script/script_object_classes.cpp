// The "Scene" and "Timeline" classes: actions go to the engine through the
// script state's services at the action time (the trigger event's stamp, else
// the engine's time now), playback flags and values come from the engine,
// names, groups, priorities and custom properties from the project.

#include "script/script_object_classes.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/custom_properties.h"
#include "model/core/script_variant.h"
#include "model/programming/cuelist.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "script/lua_class.h"
#include "script/script_api_support.h"
#include "script/script_context.h"
#include "script/script_engine_services.h"
#include "script/script_object_arguments.h"
#include "script/script_object_values.h"
#include "script/script_output_classes.h"
#include "script/variant_lua.h"

#include <QByteArray>

#include <lua5.3/lua.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace ScriptApi {

namespace {

using Lua::CallError;
using ObjectAction = EngineServices::ObjectAction;

// What differs between the two classes.
template <class Handle>
struct Kind;

// The handle a script holds and the project's object share a name; the leading colons pick the
// project's one.
template <>
struct Kind<StaticScene>
{
    using Object = ::StaticScene;
    // Used as the array part of the key under which custom properties are stored, so it must match
    // the array the scenes are kept in.
    static constexpr Archive::ArrayId array = 6;
    static std::uint32_t playbackGroup(const Object& scene) { return scene.getPlaybackGroup(); }
};

template <>
struct Kind<Timeline>
{
    using Object = ::Timeline;
    static constexpr Archive::ArrayId array = 14;
    // The timeline keeps the object id of its playback group in this field.
    static std::uint32_t playbackGroup(const Object& timeline) { return timeline.playbackValue; }
};

using Lua::Detail::onSelf;

// Gives null for a negative id, a closed database or an object that is gone. A handle can outlive
// its object, so callers have to test the result.
template <class Handle>
Archive::ConstObjectPtr<typename Kind<Handle>::Object> archived(lua_State* state, const Handle& self)
{
    if (self.id < 0 || !databaseOpen(state))
        return {};
    return Archive::findObject<typename Kind<Handle>::Object>(static_cast<Archive::ObjectId>(self.id),
        ScriptContext::of(state).databaseId);
}

// Sends one action to the engine. Without engine services it does nothing and the script goes on
// without an error. The project is not consulted, so the engine gets the id even when the object
// has been deleted.
template <class Handle>
void act(lua_State* state, ObjectAction action, const Handle& self, std::int32_t fade)
{
    const ScriptContext& context = ScriptContext::of(state);
    if (!context.services)
        return;
    const auto id = static_cast<std::uint32_t>(self.id);
    if constexpr (std::is_same_v<Handle, StaticScene>)
        context.services->sceneAction(action, id, fade, context.actionTime());
    else
        context.services->timelineAction(action, id, fade, context.actionTime());
}

// start, pause and resume take no argument; release, stop and toggle an
// optional fade.
template <class Handle, ObjectAction Action, bool TakesFade>
int objectAction(lua_State* state)
{
    return onSelf<Handle>(state, [state](Handle& self, CallError&) {
        // Index 1 is the object itself, so the fade is at index 2: release(2.5) gives 250
        // hundredths. An action that takes no fade ignores whatever the script passes and sends
        // the default.
        act(state, Action, self, TakesFade ? durationArgument(state, 2, defaultFade) : defaultFade);
        return 0;
    });
}

// Without engine services no bit is set, so every flag reads false and the state reads 0.
std::uint8_t sceneBits(lua_State* state, const StaticScene& self)
{
    const ScriptContext& context = ScriptContext::of(state);
    return context.services ? context.services->sceneStatus(static_cast<std::uint32_t>(self.id)) : 0;
}

// The default record stands in when there are no engine services, so properties can be read
// without a further test.
EngineServices::TimelineStatus timelineStatus(lua_State* state, const Timeline& self)
{
    const ScriptContext& context = ScriptContext::of(state);
    return context.services ? context.services->timelineStatus(static_cast<std::uint32_t>(self.id))
                            : EngineServices::TimelineStatus {};
}

// Status bits shared by scenes and timelines. Several can be set at once: 0x0D is active, running
// and onstage.
constexpr std::uint8_t activeBit = 0x01;
constexpr std::uint8_t haltedBit = 0x02;
constexpr std::uint8_t runningBit = 0x04;
constexpr std::uint8_t onstageBit = 0x08;
constexpr std::uint8_t releasedBit = 0x10;

// The bit is a template argument, so each flag becomes a function of its own that can be
// registered without an upvalue.
template <std::uint8_t Bit>
int sceneFlag(lua_State* state)
{
    return onSelf<StaticScene>(state, [state](StaticScene& self, CallError&) {
        lua_pushboolean(state, (sceneBits(state, self) & Bit) != 0);
        return 1;
    });
}

int sceneState(lua_State* state)
{
    return onSelf<StaticScene>(state, [state](StaticScene& self, CallError&) {
        const std::uint8_t bits = sceneBits(state, self);
        // Active wins over released: 0x11 gives 1, 0x10 gives 2, and 0x08, onstage alone, gives 0.
        // The numbers are those of the constants NONE, STARTED and RELEASED.
        lua_pushinteger(state, (bits & activeBit) ? 1 : ((bits & releasedBit) ? 2 : 0));
        return 1;
    });
}

template <std::uint8_t Bit>
int timelineFlag(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError&) {
        lua_pushboolean(state, (timelineStatus(state, self).bits & Bit) != 0);
        return 1;
    });
}

int timelineState(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError&) {
        const std::uint8_t bits = timelineStatus(state, self).bits;
        // Released counts only while the timeline is not active, since the next step overwrites
        // the value. Within active, halted wins over running: 0x07 gives 2 (PAUSED), 0x05 gives 1
        // (RUNNING), 0x01 gives 3 (HOLDING_AT_END), 0x10 gives 4 (RELEASED) and 0x04 alone gives 0
        // (NONE).
        int value = (bits & releasedBit) ? 4 : 0;
        if (bits & activeBit)
            value = (bits & haltedBit) ? 2 : ((bits & runningBit) ? 1 : 3);
        lua_pushinteger(state, value);
        return 1;
    });
}

// The playback's values: hundredths are handed out as milliseconds.
template <class Value>
int timelineValue(lua_State* state, Value read)
{
    return onSelf<Timeline>(state, [state, read](Timeline& self, CallError&) {
        // The status is asked for again at each property read, so two properties read one after
        // the other may describe different moments.
        lua_pushinteger(state, read(timelineStatus(state, self)));
        return 1;
    });
}

int timelinePosition(lua_State* state)
{
    // Passed on unscaled, unlike the time offset below.
    return timelineValue(state, [](const EngineServices::TimelineStatus& s) { return s.positionMs; });
}
int timelineSourceBus(lua_State* state)
{
    return timelineValue(state, [](const EngineServices::TimelineStatus& s) { return s.sourceBus; });
}
int timelineTimeOffset(lua_State* state)
{
    return timelineValue(state, [](const EngineServices::TimelineStatus& s) {
        // Widened before the multiplication so that the product cannot overflow a 32-bit integer:
        // 250 hundredths become 2500 milliseconds. set_timecode_source divides by the same 10 on
        // the way in.
        return static_cast<std::int32_t>(static_cast<std::int64_t>(s.timeOffset) * 10);
    });
}
int timelineAudioBand(lua_State* state)
{
    return timelineValue(state, [](const EngineServices::TimelineStatus& s) { return s.audioBand; });
}
int timelineAudioChannel(lua_State* state)
{
    return timelineValue(state, [](const EngineServices::TimelineStatus& s) { return s.audioChannel; });
}
int timelineAudioPeak(lua_State* state)
{
    // Does not go through timelineValue, because that pushes integers and a script would take the
    // integer 0 as true.
    return onSelf<Timeline>(state, [state](Timeline& self, CallError&) {
        lua_pushboolean(state, timelineStatus(state, self).audioPeak);
        return 1;
    });
}

// The length comes from the project and not from the engine, so it can be read while the timeline
// is not playing. The cue list is looked up under the timeline's own id.
int timelineLength(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError&) {
        std::int64_t length = 0;
        if (self.id >= 0 && databaseOpen(state)) {
            const auto cuelist = Archive::findObject<Cuelist>(static_cast<Archive::ObjectId>(self.id),
                ScriptContext::of(state).databaseId);
            // The last cue stands for the end, which relies on the cues being kept in order of
            // time. A last cue at 1250 hundredths gives 12500 milliseconds; a missing or empty cue
            // list leaves 0.
            if (cuelist && !cuelist->cues.empty())
                length = static_cast<std::int64_t>(cuelist->cues.back().time) * 10;
        }
        lua_pushinteger(state, static_cast<std::int32_t>(length));
        return 1;
    });
}

// A timeline that is no longer in the project has the normal priority.
int timelinePriority(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError&) {
        const auto timeline = archived(state, self);
        lua_pushinteger(state, timeline ? timeline->options.priority : 0);
        return 1;
    });
}

int timelineCodeFormat(lua_State* state)
{
    lua_pushstring(state, "Unknown");
    return 1;
}

// The playback group of the object, when both still exist.
template <class Handle>
Archive::ConstObjectPtr<::PlaybackGroup> groupOfHandle(lua_State* state, const Handle& self)
{
    // Two lookups in turn: the object names its group, then the group itself is loaded. Either one
    // may be missing, and both cases look the same to the caller.
    const auto object = archived(state, self);
    if (!object)
        return {};
    return Archive::findObject<::PlaybackGroup>(Kind<Handle>::playbackGroup(*object),
        ScriptContext::of(state).databaseId);
}

template <class Handle>
int handleGroupName(lua_State* state)
{
    return onSelf<Handle>(state, [state](Handle& self, CallError&) {
        const auto group = groupOfHandle(state, self);
        // Without a group the name is an empty string, whereas the group number below is nil.
        Lua::Stack<QString>::push(state, group ? group->getDisplayName(false) : QString());
        return 1;
    });
}

template <class Handle>
int groupNumber(lua_State* state)
{
    return onSelf<Handle>(state, [state](Handle& self, CallError&) {
        const auto group = groupOfHandle(state, self);
        if (group)
            lua_pushinteger(state, static_cast<std::int32_t>(group->getUserNumber()));
        else
            lua_pushnil(state);
        return 1;
    });
}

template <class Handle>
int customProperties(lua_State* state)
{
    return onSelf<Handle>(state, [state](Handle& self, CallError&) {
        // Pushed before the tests, so each early return hands out an empty table that a script can
        // loop over.
        lua_newtable(state);
        if (self.id < 0 || !databaseOpen(state))
            return 1;
        const auto properties = Archive::findObject<CustomProperties>(10, ScriptContext::of(state).databaseId);
        if (!properties)
            return 1;
        // Ids are counted per array, so the array is part of the key: a scene and a timeline with
        // the same id keep separate properties.
        for (const auto& [name, value] : properties->getObjectProperties(Kind<Handle>::array,
                 static_cast<Archive::ObjectId>(self.id))) {
            Lua::Stack<QString>::push(state, name);
            Lua::Stack<QString>::push(state, value);
            lua_rawset(state, -3);
        }
        return 1;
    });
}

// The group argument of start_release_others: a playback group number, or a
// name ("!" first spares that group); nullopt when it names no group.
struct Selection
{
    // -1 stands for no particular group; it stays when the script names none.
    std::int32_t group = -1;
    bool notInGroup = false;
};

// Only an integer is taken as a group number; whatever else converts to text is tried as a name.
// An absent or empty argument is not a failure: it gives the default selection, while nullopt is
// kept for a group that was named but not found.
std::optional<Selection> selectionOf(lua_State* state, const Variant& argument)
{
    const ScriptContext& context = ScriptContext::of(state);
    Selection selection;
    if (argument.isInt()) {
        std::int32_t number = 0;
        argument.toInt(number);
        // Without engine services no number can be resolved, so it is reported like an unknown
        // one.
        const std::int64_t id =
            context.services ? context.services->playbackGroupIdFromNumber(static_cast<std::uint32_t>(number)) : -1;
        if (id < 0) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid group number specified [%d]",
                messagePrefix, static_cast<int>(number));
            return std::nullopt;
        }
        selection.group = static_cast<std::int32_t>(id);
        return selection;
    }
    // Starts as null so that a value with no text form ends up in the same branch as an empty
    // name.
    const char* name = nullptr;
    argument.toString(name);
    if (!name || !*name)
        return selection;
    // The lookup fills both fields, the group id and whether that group is the one to spare.
    if (!context.services || !context.services->playbackGroupFromName(name, selection.group, selection.notInGroup))
        return std::nullopt;
    return selection;
}

// Releases other objects of the same class and then starts this one. The arguments after the
// object are the group, the fade of the release and a flag that selects the object's own group.
template <class Handle>
int startReleaseOthers(lua_State* state)
{
    return onSelf<Handle>(state, [state](Handle& self, CallError&) {
        // Optional: what no script value holds counts as absent.
        const Variant groupArgument = optionalValue(state, 2);
        // This fade applies to the release only; the start below uses the default one.
        const std::int32_t fade = durationArgument(state, 3, defaultFade);
        const bool ownGroup = flagArgument(state, 4);
        Selection selection;
        bool release = true;
        // The flag counts only when no group was given: a named group takes precedence over the
        // object's own.
        if (ownGroup && groupArgument.kind() == Variant::None) {
            // The object's own group; nothing to spare. An object gone from
            // the project has no group to release.
            const auto object = archived(state, self);
            // With the object gone nothing is released, but the start below is still sent to the
            // engine.
            release = static_cast<bool>(object);
            if (object)
                selection.group = static_cast<std::int32_t>(Kind<Handle>::playbackGroup(*object));
        } else {
            selection = selectionOf(state, groupArgument).value_or(Selection {});
        }
        const ScriptContext& context = ScriptContext::of(state);
        if (release && context.services) {
            constexpr bool scenes = std::is_same_v<Handle, StaticScene>;
            // The two kind flags are opposites, so a scene releases only scenes and a timeline
            // only timelines.
            context.services->releaseAllInGroup(context.actionTime(), fade, !scenes, scenes, selection.group,
                selection.notInGroup);
        }
        // The start comes last: in the other order the release could catch the object that was
        // just started.
        act(state, ObjectAction::Start, self, defaultFade);
        return 0;
    });
}

int setRate(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError& error) {
        std::int32_t rate = 0;
        // A value that does not convert raises an error and leaves the rate as it was. A float is
        // taken as it stands, 1.0 being 65536, but a plain integer is read on the scale of 255, so
        // 1 is only a small fraction of full speed.
        if (!fractionArgument(state, 2, rate, error))
            return 0;
        // Raw 16.16: only zero and below stop; 0.5 stays half speed.
        const auto value = static_cast<std::uint32_t>(rate < 0 ? 0 : rate);
        // There is no upper limit: 2.0 is passed on as 131072.
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->setTimelineRate(static_cast<std::uint32_t>(self.id), value, context.actionTime());
        return 0;
    });
}

// Scripts pass these as plain numbers or through the constants registered below, so the values
// must not change.
enum PositionType : std::int32_t { Relative = 0, Absolute = 1, Flag = 2 };

int setPosition(lua_State* state)
{
    // The count includes the object: two means a position alone, three a reference type followed
    // by the position.
    const int count = lua_gettop(state);
    if (count != 2 && count != 3) {
        // lua_error does not return, so it is called here before any local with a destructor
        // exists. Inside the lambda, failures are handed back through the error object instead.
        lua_pushstring(state, "Invalid argument count");
        return lua_error(state);
    }
    // The type is tested strictly: the string "1" is refused although Lua could convert it to a
    // number.
    if (count == 3 && lua_type(state, 2) != LUA_TNUMBER) {
        lua_pushstring(state, "Unexpected reference type");
        return lua_error(state);
    }
    return onSelf<Timeline>(state, [state, count](Timeline& self, CallError& error) {
        // The form with one argument is always a relative position.
        std::int32_t type = Relative;
        if (count == 3) {
            Variant typeValue;
            if (!variantArgument(state, 2, typeValue, error))
                return 0;
            typeValue.toInt(type);
            // A number other than the three known ones gets the same text as a value of the wrong
            // type.
            if (type != Relative && type != Absolute && type != Flag) {
                error.set("Unexpected reference type");
                return 0;
            }
        }
        // The position is the last argument: index 2 in the short form, index 3 when a type comes
        // before it.
        const int valueIndex = count;
        const ScriptContext& context = ScriptContext::of(state);
        const auto id = static_cast<std::uint32_t>(self.id);
        if (type == Relative) {
            std::int32_t fraction = 0;
            if (!fractionArgument(state, valueIndex, fraction, error))
                return 0;
            // Limited to the whole range: 0.5 is passed as 32768, 1.5 as 65536 and a negative
            // fraction as 0.
            if (context.services)
                context.services->setTimelinePosition(id, static_cast<std::uint32_t>(clampedFraction(fraction)),
                    context.actionTime());
        } else if (type == Absolute) {
            Variant seconds;
            if (!variantArgument(state, valueIndex, seconds, error))
                return 0;
            std::int32_t fixed = 0;
            const char* reason = nullptr;
            // The converted number is not used. This call exists to report a value that does not
            // convert, because toPercentOr below would quietly turn it into 0 and send the
            // timeline to its start.
            if (!seconds.toReal(fixed, &reason)) {
                setConversionError(error, reason);
                return 0;
            }
            // Before the start is the start.
            const std::int32_t hundredths = toPercentOr(seconds, 0);
            // 2.5 seconds arrive as 250 hundredths.
            if (context.services)
                context.services->setTimelinePositionHundredths(id, static_cast<std::uint32_t>(hundredths < 0 ? 0 : hundredths),
                    context.actionTime());
        } else {
            QByteArray name;
            if (!textArgument(state, valueIndex, name, error))
                return 0;
            // The engine resolves the flag name; an unknown name is not reported to the script
            // from here.
            if (context.services)
                context.services->setTimelinePositionToFlag(id, QString::fromUtf8(name), context.actionTime());
        }
        return 0;
    });
}

int setDefaultSource(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError&) {
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->setTimelineDefaultSource(static_cast<std::uint32_t>(self.id));
        return 0;
    });
}

int setTimecodeSource(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError& error) {
        std::int32_t bus = 0;
        // The bus is required, so a missing or unusable one raises an error. A number outside the
        // range further down is only logged, and the script goes on.
        if (!intArgument(state, 2, bus, error))
            return 0;
        // The offset is optional and given in milliseconds.
        const std::int32_t offset = toIntOr(optionalValue(state, 3), 0);
        // No bus number fits beyond eight bits: those are as invalid as 0.
        if (bus <= 0 || bus > 255) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "%sInvalid timecode bus passed to set_timecode_bus [%d]", messagePrefix, static_cast<int>(bus));
            return 0;
        }
        const ScriptContext& context = ScriptContext::of(state);
        // The division gives hundredths and drops the remainder towards zero: 2505 becomes 250 and
        // -15 becomes -1.
        if (context.services)
            context.services->setTimelineTimecodeSource(static_cast<std::uint32_t>(self.id),
                static_cast<std::uint8_t>(bus), offset / 10);
        return 0;
    });
}

int setAudioSource(lua_State* state)
{
    return onSelf<Timeline>(state, [state](Timeline& self, CallError& error) {
        std::int32_t bus = 0;
        std::int32_t band = 0;
        std::int32_t channel = 0;
        // Read from left to right and stopped at the first failure, so the error text belongs to
        // the first bad argument.
        if (!intArgument(state, 2, bus, error) || !intArgument(state, 3, band, error)
            || !intArgument(state, 4, channel, error))
            return 0;
        // Optional, unlike the three before it: when left out, peak is false.
        const bool peak = flagArgument(state, 5);
        // Tested before the narrowing to eight bits, which would otherwise turn 257 into bus 1.
        if (bus <= 0 || bus > 255) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "%sInvalid audio bus passed to set_audio_bus [%d]", messagePrefix, static_cast<int>(bus));
            return 0;
        }
        if (channel >= 3) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid channel passed to set_audio_bus [%d]",
                messagePrefix, static_cast<int>(channel));
            return 0;
        }
        const ScriptContext& context = ScriptContext::of(state);
        if (context.services)
            context.services->setTimelineAudioSource(static_cast<std::uint32_t>(self.id),
                static_cast<std::uint8_t>(bus), static_cast<std::uint16_t>(band), static_cast<std::uint16_t>(channel),
                peak);
        return 0;
    });
}

// The version decides which names a script can see. Version 0 has its own small set, and the later
// thresholds add up, so a script of version 11 gets everything from 4 and 9 as well.
void registerSceneClass(const Lua::Namespace& target, unsigned short version)
{
    auto scene = target.beginClass<StaticScene>("Scene");
    scene.addFunction("start", &objectAction<StaticScene, ObjectAction::Start, false>)
        .addFunction("toggle", &objectAction<StaticScene, ObjectAction::Toggle, true>);
    // Release is offered under the name stop here, and the early return keeps all later members
    // out of this version.
    if (version == 0) {
        scene.addFunction("stop", &objectAction<StaticScene, ObjectAction::Release, true>)
            .addProperty("is_onstage", &sceneFlag<onstageBit>);
        return;
    }
    // The constants repeat the numbers that sceneState pushes; change both together.
    scene.addFunction("release", &objectAction<StaticScene, ObjectAction::Release, true>)
        .addProperty("name", &StaticScene::getUserName)
        .addProperty("state", &sceneState)
        .addProperty("onstage", &sceneFlag<onstageBit>)
        .addStaticConstant("NONE", 0)
        .addStaticConstant("STARTED", 1)
        .addStaticConstant("RELEASED", 2);
    // These members are absent in versions 1 to 3, where reading them does not find a property.
    if (version >= 4)
        scene.addProperty("custom_properties", &customProperties<StaticScene>)
            .addProperty("group", &handleGroupName<StaticScene>);
    if (version >= 9)
        scene.addFunction("start_release_others", &startReleaseOthers<StaticScene>);
    if (version >= 11)
        scene.addProperty("group_num", &groupNumber<StaticScene>);
}

// The first block is common to all versions; the rest follows the same scheme as for scenes. The
// two classes do not move in step, though: toggle is missing from a timeline in version 0, while
// its group is there from version 1 and that of a scene only from version 4.
void registerTimelineClass(const Lua::Namespace& target, unsigned short version)
{
    auto timeline = target.beginClass<Timeline>("Timeline");
    timeline.addFunction("start", &objectAction<Timeline, ObjectAction::Start, false>)
        .addFunction("pause", &objectAction<Timeline, ObjectAction::Pause, false>)
        .addFunction("resume", &objectAction<Timeline, ObjectAction::Resume, false>)
        .addFunction("set_default_source", &setDefaultSource)
        .addFunction("set_timecode_source", &setTimecodeSource)
        .addFunction("set_audio_source", &setAudioSource)
        .addProperty("name", &Timeline::getUserName)
        .addProperty("length", &timelineLength)
        .addProperty("source_bus", &timelineSourceBus)
        .addProperty("timecode_format", &timelineCodeFormat)
        .addProperty("audio_band", &timelineAudioBand)
        .addProperty("audio_channel", &timelineAudioChannel)
        .addProperty("audio_peak", &timelineAudioPeak)
        .addProperty("time_offset", &timelineTimeOffset)
        .addProperty("position", &timelinePosition)
        .addProperty("priority", &timelinePriority);
    // In this version a script reads the status bits one by one; later versions offer the single
    // state number, and of the flags only onstage.
    if (version == 0) {
        timeline.addFunction("stop", &objectAction<Timeline, ObjectAction::Release, true>)
            .addProperty("is_active", &timelineFlag<activeBit>)
            .addProperty("is_running", &timelineFlag<runningBit>)
            .addProperty("is_onstage", &timelineFlag<onstageBit>)
            .addProperty("is_released", &timelineFlag<releasedBit>)
            .addProperty("is_halted", &timelineFlag<haltedBit>);
        return;
    }
    // The constants have to agree with the numbers computed in timelineState.
    timeline.addFunction("release", &objectAction<Timeline, ObjectAction::Release, true>)
        .addFunction("toggle", &objectAction<Timeline, ObjectAction::Toggle, true>)
        .addFunction("set_rate", &setRate)
        .addFunction("set_position", &setPosition)
        .addProperty("state", &timelineState)
        .addProperty("onstage", &timelineFlag<onstageBit>)
        .addProperty("group", &handleGroupName<Timeline>)
        .addStaticConstant("NONE", 0)
        .addStaticConstant("RUNNING", 1)
        .addStaticConstant("PAUSED", 2)
        .addStaticConstant("HOLDING_AT_END", 3)
        .addStaticConstant("RELEASED", 4);
    if (version >= 4)
        timeline.addProperty("custom_properties", &customProperties<Timeline>);
    // set_position exists from version 1 on, so before version 9 a script has to pass the plain
    // numbers 0, 1 and 2.
    if (version >= 9)
        timeline.addFunction("start_release_others", &startReleaseOthers<Timeline>)
            .addStaticConstant("RELATIVE", Relative)
            .addStaticConstant("ABSOLUTE", Absolute)
            .addStaticConstant("FLAG", Flag);
    if (version >= 11)
        timeline.addProperty("group_num", &groupNumber<Timeline>);
}

} // namespace

// The first two classes are defined above, the others elsewhere. The universe class is registered
// without the version, so its members cannot depend on it.
void registerObjectClasses(const Lua::Namespace& target, unsigned short version)
{
    registerSceneClass(target, version);
    registerTimelineClass(target, version);
    registerGroupClass(target, version);
    registerOverrideClass(target, version);
    registerUniverseClass(target);
    registerContentTargetClass(target, version);
}

} // namespace ScriptApi
