// How an action takes its target, level, times and texts from the values its
// trigger captured. Every failure is one log line and an empty result; the
// action then does nothing.

#include "io/trigger_manager.h"

#include "io/trigger_manager_lookups.h"
#include "model/core/group.h"
#include "model/core/serial_string.h"
#include "model/programming/fixture.h"
#include "pellin_core/log_message.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint16_t Unlimited = TriggerWildcard::VariableLength;

} // namespace

QString TriggerManager::contentTargetName(std::uint8_t index)
{
    static constexpr const char* context = "Content Target name";
    switch (index) {
    case 255:
        return QCoreApplication::translate(context, "All Content Targets");
    case 0:
        return QCoreApplication::translate(context, "Primary");
    case 1:
        return QCoreApplication::translate(context, "Secondary");
    default:
        return QCoreApplication::translate(context, "Target %1").arg(index + 1);
    }
}

std::optional<TriggerManager::Target> TriggerManager::resolveTarget(std::uint16_t variable,
                                                                     const Variables& variables,
                                                                     std::uint8_t targetKind, std::int32_t value,
                                                                     QString& name, const char* action,
                                                                     const PlaybackEngine* engine)
{
    if (variable != NoVariable) {
        if (variable >= variables.size()) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Insufficient captured variables to set value",
                       action);
            return std::nullopt;
        }
        const char* reason = nullptr;
        if (!variables[variable].toInt(value, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Variable type unsuitable for target (%s)",
                       action, reason);
            return std::nullopt;
        }
    }
    switch (targetKind) {
    case 0: {
        const std::int64_t fixtureId = engine ? engine->getFixtureIdFromNumber(static_cast<std::uint32_t>(value)) : -1;
        if (fixtureId == -1) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: Captured variable (%d) does not correspond to a fixture number", action, value);
            return std::nullopt;
        }
        const auto fixture = TriggerLookups::find<Fixture>(fixtureId, 0);
        if (!fixture)
            return std::nullopt;
        name = fixture->getUserName();
        return Target{Target::Fixture, static_cast<std::int32_t>(fixtureId)};
    }
    case 2: {
        const std::int64_t groupId = engine ? engine->getGroupIdFromNumber(static_cast<std::uint32_t>(value)) : -1;
        if (groupId == -1) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: Captured variable (%d) does not correspond to a group number", action, value);
            return std::nullopt;
        }
        value = static_cast<std::int32_t>(groupId);
        [[fallthrough]];
    }
    case 3: {
        const auto group = TriggerLookups::find<Group>(static_cast<std::uint32_t>(value), 0);
        if (!group)
            return std::nullopt;
        name = group->getUserName();
        if (name.isEmpty())
            name = QCoreApplication::translate("TriggerManager", "Group") + QLatin1Char(' ')
                   + QString::number(group->getUserNumber());
        return Target{Target::Group, value};
    }
    case 4: {
        const auto index = static_cast<std::uint8_t>(value & 0xFF);
        if (index > 7 && index != 255)
            return std::nullopt;
        name = contentTargetName(index);
        return Target{Target::ContentTarget, index};
    }
    default:
        return std::nullopt;
    }
}

bool TriggerManager::resolveLevel(const TriggerEvent& event, std::uint8_t levelPercent, std::uint16_t levelVariable,
                                  std::int32_t& level, std::uint8_t& levelByte, const char* action)
{
    if (levelPercent != 255) {
        // A stored percentage above 100 is full: a level never exceeds 1.0.
        const std::int32_t percent = std::min<std::int32_t>(levelPercent, 100);
        level = percent * 65536 / 100;
        levelByte = static_cast<std::uint8_t>(percent * 255 / 100);
        return true;
    }
    if (levelVariable >= event.variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
                   "ACTION %s: Couldn't find level - insufficient captured variables", action);
        return false;
    }
    std::int32_t fraction = 0;
    const char* reason = nullptr;
    if (!event.variables[levelVariable].toFraction(fraction, &reason)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Variable type unsuitable for level (%s)",
                   action, reason);
        return false;
    }
    level = std::clamp<std::int32_t>(fraction, 0, 0x10000);
    levelByte = static_cast<std::uint8_t>((level * 255 + 0x8000) >> 16);
    return true;
}

bool TriggerManager::resolveTime(const TriggerEvent& event, std::int32_t& time, std::uint16_t variable,
                                 const char* what, const char* action)
{
    if (variable >= event.variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
                   "ACTION %s: Couldn't find %s time - insufficient captured variables", action, what);
        return false;
    }
    const ScriptApi::Variant& value = event.variables[variable];
    if (value.isInt()) {
        std::int32_t seconds = 0;
        value.toInt(seconds);
        // Seconds to hundredths, kept within the 32-bit time.
        time = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t {seconds} * 100, INT32_MIN, INT32_MAX));
        return true;
    }
    std::int32_t real = 0;
    const char* reason = nullptr;
    if (!value.toReal(real, &reason)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Variable type unsuitable for %s time (%s)",
                   action, what, reason);
        return false;
    }
    if (real < 0) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Variable type unsuitable for %s time (%s)",
                   action, what, "Value out of range");
        return false;
    }
    time = ((real >> 9) * 100) >> 7;
    return true;
}

std::optional<QString> TriggerManager::resolveText(std::uint16_t variable, const Variables& variables,
                                                   const char* action, const char* what)
{
    if (variable >= variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Insufficient captured variables to set %s",
                   action, what);
        return std::nullopt;
    }
    const char* text = nullptr;
    const char* reason = nullptr;
    if (!variables[variable].toString(text, &reason)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Variable type unsuitable for setting %s (%s)",
                   action, what, reason);
        return std::nullopt;
    }
    return QString::fromUtf8(text ? text : "");
}

std::optional<QString> TriggerManager::resolveMessage(const SerialString& message, std::uint16_t variable,
                                                      const Variables& variables, const char* action,
                                                      const char* what, bool utf8)
{
    if (variable != NoVariable)
        return resolveText(variable, variables, action, what);
    QByteArray bytes;
    expandMessageTemplate(message, variables, bytes);
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void TriggerManager::expandMessageTemplate(const SerialString& message, const Variables& variables, QByteArray& out,
                                           QByteArray* escaped)
{
    const std::vector<std::uint8_t>& text = message.bytes;
    const std::vector<TriggerWildcard>& placeholders = message.wildcards;
    out.clear();
    out.reserve(static_cast<qsizetype>(text.size() + placeholders.size()));
    auto put = [&](std::uint8_t byte) {
        out.append(static_cast<char>(byte));
        if (escaped)
            escapeTemplateChar(*escaped, byte);
    };
    std::size_t p = 0;
    std::size_t current = 0;
    std::size_t automatic = 0;
    auto skip = [&](std::size_t count) { p = std::min(text.size(), p + count); };
    while (p < text.size()) {
        // A stored placeholder behind the walk (out of order) is passed over.
        while (current < placeholders.size() && placeholders[current].position < p)
            ++current;
        if (current == placeholders.size() || placeholders[current].position != p) {
            put(text[p++]);
            continue;
        }
        const TriggerWildcard& placeholder = placeholders[current++];
        const std::size_t index = placeholder.variable == NoVariable ? automatic : placeholder.variable;
        if (index >= variables.size())
            continue; // the template bytes stay
        automatic = index + 1;
        const ScriptApi::Variant& value = variables[index];
        const std::uint16_t width = placeholder.length;
        switch (placeholder.kind) {
        case TriggerWildcard::Character: {
            std::int32_t number = 0;
            if (!value.toInt(number)) {
                skip(width);
                break;
            }
            const unsigned count = std::min<unsigned>(width, 4);
            for (unsigned i = count; i-- > 0;)
                put(static_cast<std::uint8_t>(static_cast<std::uint32_t>(number) >> (8 * i)));
            skip(count);
            break;
        }
        case TriggerWildcard::Decimal:
        case TriggerWildcard::HexLower:
        case TriggerWildcard::HexUpper: {
            std::int32_t number = 0;
            if (!value.toInt(number)) {
                skip(width);
                break;
            }
            const char* format = placeholder.kind == TriggerWildcard::Decimal ? "%0*u"
                                 : placeholder.kind == TriggerWildcard::HexLower ? "%0*x"
                                                                                 : "%0*X";
            char buffer[16];
            // Wider than the buffer means more digits than it holds: nothing fits.
            const int padded = std::min<int>(width, 15);
            std::snprintf(buffer, sizeof buffer, format, padded, static_cast<unsigned>(number));
            const std::size_t printed = std::strlen(buffer);
            if (width >= 1 && width <= printed) {
                for (std::size_t i = printed - width; i < printed; ++i)
                    put(static_cast<std::uint8_t>(buffer[i]));
                skip(width);
            }
            break;
        }
        case TriggerWildcard::String: {
            const char* string = nullptr;
            if (!value.toString(string)) {
                skip(width == Unlimited ? 1 : width);
                break;
            }
            const std::size_t length = string ? std::strlen(string) : 0;
            const std::size_t count = std::min<std::size_t>(length, width);
            for (std::size_t i = 0; i < count; ++i)
                put(static_cast<std::uint8_t>(string[i]));
            skip(width == Unlimited ? 1 : count);
            break;
        }
        default:
            skip(width == Unlimited ? 1 : width);
            break;
        }
    }
}

void TriggerManager::escapeTemplateChar(QByteArray& escaped, std::uint8_t byte)
{
    switch (byte) {
    case 0:
        escaped.append("\\0");
        return;
    case 9:
        escaped.append("\\t");
        return;
    case 10:
        escaped.append("\\n");
        return;
    case 13:
        escaped.append("\\r");
        return;
    case '%':
        escaped.append("%%");
        return;
    default:
        break;
    }
    if (byte >= 32 && byte <= 126) {
        escaped.append(static_cast<char>(byte));
        return;
    }
    escaped.append("'\\");
    escaped.append(QByteArray::number(static_cast<int>(static_cast<std::int8_t>(byte))));
    escaped.append('\'');
}
