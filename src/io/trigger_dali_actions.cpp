// The DALI trigger actions: a copy of the stored command whose address and
// values captured variables may replace, sent through live output when live
// output has the addressed ballasts enabled. A value that fails sends
// nothing: a half-changed command never goes out.

#include "io/trigger_manager.h"

#include "dali/dali_command_values.h"
#include "io/trigger_manager_lookups.h"
#include "model/interfaces/dali_interface.h"
#include "output/output_live_mask.h"
#include "pellin_core/log_message.h"

#include <functional>

namespace {

// Which values Set Level takes from the event.
enum ValueBit : std::uint8_t {
    // Bits of the record's argumentMask. For the byte values a clear bit sends 255, DALI's no
    // change, and a set bit sends the stored value or the captured variable where one is named. An
    // XY colour uses the bits to choose between RGB and coordinates.
    RedBit = 1,
    GreenBit = 2,
    BlueBit = 4,
    IntensityBit = 8,
    TemperatureBit = 16,
    WhiteBit = 32,
    AmberBit = 64,
    CoordinatesBit = 128,
};

// One replaceable value of the command: where it comes from, what range it
// accepts and how it is stored.
class DaliValueResolver
{
public:
    // The event and the two strings are held by reference and pointer, so a resolver must not
    // outlive the call that builds it; doDaliAction applies it in the same expression.
    DaliValueResolver(const TriggerEvent& event, const char* action, std::uint16_t variable, const char* name,
                      std::int64_t low, std::int64_t high, std::function<void(std::int32_t)> store)
        : m_event(event)
        , m_action(action)
        , m_variable(variable)
        , m_name(name)
        , m_low(low)
        , m_high(high)
        , m_store(std::move(store))
    {
    }

    bool apply() const
    {
        // No variable chosen counts as success: the store is not called and the command keeps its
        // stored value.
        if (m_variable == TriggerManager::NoVariable)
            return true;
        if (m_variable >= m_event.variables.size()) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION DALI %s: Insufficient captured variables to set value", m_action);
            return false;
        }
        std::int32_t value = 0;
        const char* reason = nullptr;
        if (!m_event.variables[m_variable].toInt(value, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION DALI %s: Variable type unsuitable for %s (%s)",
                       m_action, m_name, reason);
            return false;
        }
        // The range is checked before the store, which may narrow to 8 or 16 bits: 256 cast to a
        // byte would otherwise arrive as 0.
        if (value < m_low || value > m_high) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION DALI %s: Captured variable (%d) is not a valid %s",
                       m_action, value, m_name);
            return false;
        }
        m_store(value);
        return true;
    }

private:
    const TriggerEvent& m_event;
    const char* m_action;
    std::uint16_t m_variable;
    const char* m_name;
    std::int64_t m_low;
    std::int64_t m_high;
    std::function<void(std::int32_t)> m_store;
};

std::uint8_t byteBelowMask(std::int32_t value)
{
    // 255 is DALI's "mask" (no change): a captured full level is 254.
    return static_cast<std::uint8_t>(std::min(value, 254));
}

// The CIE xy coordinates (16-bit) of an RGB colour, without gamma.
void rgbToXy(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint16_t& x, std::uint16_t& y)
{
    const float r = red / 255.0f;
    const float g = green / 255.0f;
    const float b = blue / 255.0f;
    const float X = 0.4124f * r + 0.3576f * g + 0.1805f * b;
    const float Y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float Z = 0.0193f * r + 0.1192f * g + 0.9505f * b;
    // Only ratios to the sum count, so brightness drops out: red alone gives X 0.4124, Y 0.2126, Z
    // 0.0193, sum 0.6443, hence x about 41947 and y about 21624 whether red is 254 or 100.
    const float sum = X + Y + Z;
    // Black has no ratio; without this exit it would divide zero by zero.
    if (sum == 0.0f) {
        x = y = 0;
        return;
    }
    x = static_cast<std::uint16_t>(static_cast<std::uint32_t>(X * 65535.0f / sum));
    y = static_cast<std::uint16_t>(static_cast<std::uint32_t>(Y * 65535.0f / sum));
}

} // namespace

// Replaces the address byte by a captured number if the action names a variable. Returns true also
// when nothing had to change; false means a logged failure after which the caller sends nothing.
bool TriggerManager::resolveDaliAddress(const TriggerEvent& event, Dali::Command& command, std::uint16_t variable,
                                        const char* action)
{
    // The top two bits give the address form: 1 for a single ballast, 2 for a group. Other forms,
    // such as a broadcast, ignore the variable.
    const std::uint8_t form = command.addressByte() >> 6;
    if (variable == NoVariable || (form != 1 && form != 2))
        return true;
    const char* what = form == 1 ? "ballast" : "group";
    if (variable >= event.variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION DALI %s: Couldn't select %s - insufficient captured variables",
                   action, what);
        return false;
    }
    std::int32_t number = 0;
    const char* reason = nullptr;
    if (!event.variables[variable].toInt(number, &reason)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION DALI %s: Variable type unsuitable for %s (%s)", action,
                   what, reason);
        return false;
    }
    if (form == 1 ? (number < 1 || number > 64) : (number < 0 || number > 15)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION DALI %s: Captured variable (%d) is not a valid DALI %s",
                   action, number, what);
        return false;
    }
    // Ballasts are captured counting from 1 but addressed from 0: ballast 5 becomes 0x40 | 4 =
    // 0x44 and ballast 64 becomes 0x7F. Group 3 becomes 0x83. The range check above keeps the
    // number out of the form bits.
    command.setAddressByte(static_cast<std::uint8_t>(form == 1 ? 0x40 | (number - 1) : 0x80 | number));
    return true;
}

// Works in a fixed order: address, then the values of the action's type, then the fade time, then
// sending. Each step edits the local copy and a failure returns before sending, so the stored
// action is untouched and can fire again with other variables.
void TriggerManager::doDaliAction(TriggerEvent& event, std::int32_t type, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::DaliCommandAction>();
    if (!record)
        return;
    const char* action = daliActionName(type);
    Dali::Command command = record->daliCommand;
    if (!resolveDaliAddress(event, command, record->addressVar, action))
        return;
    const std::uint8_t mask = record->argumentMask;
    auto resolver = [&](std::uint16_t variable, const char* name, std::int64_t low, std::int64_t high,
                        std::function<void(std::int32_t)> store) {
        return DaliValueResolver(event, action, variable, name, low, high, std::move(store)).apply();
    };
    auto byteResolver = [&](std::uint8_t bit, std::uint16_t variable, const char* name,
                            const std::function<void(std::uint8_t)>& store) {
        if (!(mask & bit)) {
            store(255);
            return true;
        }
        // The inner lambda may hold store by reference because the resolver applies it before
        // returning.
        return resolver(variable, name, 0, 255, [&store](std::int32_t v) { store(byteBelowMask(v)); });
    };

    if (type == ACTION_SET_DALI_LEVEL) {
        bool ok = byteResolver(IntensityBit, record->valueVar, "intensity",
                               [&command](std::uint8_t v) { command.setLevel(v); });
        // 255 leaves the level as it is: no curve turns it into a level.
        if (ok && command.dimmingCurve() != 0 && command.level() != 255)
            command.setLevel(Dali::applyDimmingCurve(command.level(), command.dimmingCurve()));
        // Each && chain stops at the first failing value, so one event logs one failure.
        switch (command.kind()) {
        case Dali::Command::RgbwaColour:
            ok = ok && byteResolver(RedBit, record->redVar, "red colour", [&](std::uint8_t v) { command.setRed(v); })
                 && byteResolver(GreenBit, record->greenVar, "green colour", [&](std::uint8_t v) { command.setGreen(v); })
                 && byteResolver(BlueBit, record->blueVar, "blue colour", [&](std::uint8_t v) { command.setBlue(v); })
                 && byteResolver(WhiteBit, record->whiteVar, "white colour", [&](std::uint8_t v) { command.setWhite(v); })
                 && byteResolver(AmberBit, record->amberVar, "amber colour",
                                 [&](std::uint8_t v) { command.setAmber(v); });
            break;
        case Dali::Command::ColourTemperature:
            // The form picks the width: 1 stores the temperature as 32 bits, 0 as one byte; for
            // other forms it stays as stored. The variable is taken from redVar in both cases.
            if (command.temperatureForm() == 1) {
                // Without the bit 1000001 is stored, one above the highest value a variable can
                // deliver, so the two cannot be confused.
                if (mask & TemperatureBit)
                    ok = ok && resolver(record->redVar, "temperature", 15, 1000000,
                                        [&](std::int32_t v) { command.setTemperature32(static_cast<std::uint32_t>(v)); });
                else
                    command.setTemperature32(1000001);
            } else if (command.temperatureForm() == 0) {
                ok = ok && byteResolver(TemperatureBit, record->redVar, "temperature",
                                        [&](std::uint8_t v) { command.setTemperature8(v); });
            }
            break;
        case Dali::Command::XyColour:
            // Any one of the three bits brings in all three components: those without a variable
            // keep the stored red, green or blue, and xy is computed from the mix. RGB wins over
            // coordinates when both are set.
            if (mask & (RedBit | GreenBit | BlueBit)) {
                std::uint8_t rgb[3] = {command.red(), command.green(), command.blue()};
                ok = ok && resolver(record->redVar, "red colour", 0, 255, [&](std::int32_t v) { rgb[0] = byteBelowMask(v); })
                     && resolver(record->greenVar, "green colour", 0, 255,
                                 [&](std::int32_t v) { rgb[1] = byteBelowMask(v); })
                     && resolver(record->blueVar, "blue colour", 0, 255,
                                 [&](std::int32_t v) { rgb[2] = byteBelowMask(v); });
                command.setRed(rgb[0]);
                command.setGreen(rgb[1]);
                command.setBlue(rgb[2]);
                std::uint16_t x = 0;
                std::uint16_t y = 0;
                rgbToXy(rgb[0], rgb[1], rgb[2], x, y);
                command.setXy(x, y);
            } else if (mask & CoordinatesBit) {
                // Each store rewrites the pair with the other half read back, so the new X is
                // still there when Y is stored.
                ok = ok && resolver(record->xVar, "X value", 0, 65535,
                                    [&](std::int32_t v) { command.setXy(static_cast<std::uint16_t>(v), command.y()); })
                     && resolver(record->yVar, "Y value", 0, 65535,
                                 [&](std::int32_t v) { command.setXy(command.x(), static_cast<std::uint16_t>(v)); });
            } else {
                command.setXy(0x00FF, 0x00FF);
            }
            break;
        default:
            break;
        }
        if (!ok)
            return;
    } else if (type == ACTION_RECALL_DALI_SCENE) {
        // Kind and scene number change together and only when a variable is named; otherwise both
        // stay as stored.
        if (!resolver(record->valueVar, "scene", 0, 15, [&command](std::int32_t v) {
                command.setKind(Dali::Command::RecallScene);
                command.setValue(static_cast<std::uint8_t>(v));
            }))
            return;
    }
    // Runs for all DALI action types; for those not handled above it is the only value besides the
    // address that can be replaced.
    if (!resolver(record->fadeVar, "fade time", 0, 15,
                  [&command](std::int32_t v) { command.setFadeTimeCode(static_cast<std::uint8_t>(v)); }))
        return;
    sendDaliCommand(command);
}

bool TriggerManager::isDaliAddressLive(const Dali::Command& command, const OutputLiveMask& liveMask,
                                       Archive::DatabaseId databaseId)
{
    // Short addresses 0 to 63 are the first word's bits.
    const std::uint64_t live = liveMask.daliMask(command.interface()).words[0];
    const std::uint8_t address = command.addressByte();
    switch (address >> 6) {
    case 1:
        return ((live >> (address & 0x3Fu)) & 1u) != 0;
    case 2: {
        // A group reaches its members: live when any member is.
        const auto interface = TriggerLookups::find<DaliInterface>(command.interface(), databaseId);
        if (!interface)
            return false;
        const auto& groups = interface->groupsOf(Dali::FrameType::Frame16);
        const auto group = groups.find(address & 0x0Fu);
        // Members and live ballasts are both bit sets by short address: members 0x22 (1 and 5)
        // with live 0x20 gives 0x20, so the group counts as live. An unknown or empty group does
        // not.
        return group != groups.end() && (group->second.members & live) != 0;
    }
    case 3:
        // A broadcast reaches every ballast of the interface.
        return live != 0;
    default:
        return false;
    }
}
