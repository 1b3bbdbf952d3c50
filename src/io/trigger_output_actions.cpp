// The trigger actions that set intensity masters, set and clear RGB
// overrides, write a text slot, set the volume, write a user's log line and
// raise remote-site requests. Targets, levels, times and texts may come from
// captured variables; every failure is one line and the action stops.

#include "io/log_name.h"
#include "io/trigger_manager.h"

#include "io/rerun_cloud_last_event.h"
#include "io/run_cloud_task_event.h"
#include "io/send_quadrik_alert_event.h"
#include "io/trigger_manager_lookups.h"
#include "model/programming/fixture.h"
#include "pellin_core/log_message.h"
#include "playback/group_fader.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback/text_generator.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::int32_t LevelFull = 0x10000;

// Posted to the application object; without one (a test, a tool) dropped.
void postToApplication(QEvent* event)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, event);
    else
        delete event;
}

} // namespace

bool TriggerManager::resolveStoredOrCapturedTime(const TriggerEvent& event, std::int32_t& time,
                                                 std::uint32_t storedMs, std::uint16_t variable, const char* what,
                                                 const char* action)
{
    if (variable == NoVariable) {
        time = static_cast<std::int32_t>(std::min<std::uint32_t>(storedMs / 10, INT32_MAX));
        return true;
    }
    return resolveTime(event, time, variable, what, action);
}

void TriggerManager::doIntensityAction(TriggerEvent& event, std::int32_t type, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::IntensityAction>();
    if (!record || !m_engine)
        return;
    const char* action = type == ACTION_SET_INTENSITY     ? "Master Intensity"
                         : type == ACTION_INCREASE_INTENSITY ? "Increase Intensity"
                                                             : "Decrease Intensity";
    QString name;
    const auto target = resolveTarget(record->targetVar, event.variables, record->targetKind,
                                      static_cast<std::int32_t>(record->targetId), name, action, m_engine);
    if (!target)
        return;
    std::int32_t level = 0;
    std::uint8_t levelByte = 0;
    if (!resolveLevel(event, record->level, record->levelVar, level, levelByte, action))
        return;
    if (type == ACTION_SET_INTENSITY)
        level = std::clamp(level, 0, LevelFull);
    std::int32_t fade = 0;
    std::int32_t delay = 0;
    if (!resolveStoredOrCapturedTime(event, fade, record->fadeTime, record->fadeVar, "fade", action)
        || !resolveStoredOrCapturedTime(event, delay, static_cast<std::uint32_t>(std::max(record->delay, 0)),
                                        record->delayVar, "delay", action))
        return;
    const int percent = static_cast<int>((std::uint64_t(levelByte) * 3289700 + 4210816) >> 23);
    if (type == ACTION_SET_INTENSITY)
        logMessage(LogCategory::Trigger, LogLevel::Verbose, "ACTION Master Intensity of %s to %d%% (0x%02x)",
                   logName(name).constData(), percent, levelByte);
    else
        logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION %s of %s by %d%% (0x%02x)", action,
                   logName(name).constData(), percent, levelByte);
    GroupFaderKey key = 0;
    if (target->kind == Target::Group)
        key = GroupFader::groupKey(static_cast<std::uint32_t>(target->id));
    else if (target->kind == Target::ContentTarget)
        key = (static_cast<std::uint32_t>(target->id) << 24)
              | ((static_cast<std::uint32_t>(data.targetController) & 0xFFu) << 16) | GroupFader::ContentTarget;
    if (type == ACTION_SET_INTENSITY)
        PlaybackAPI::setMasterLevel(*m_engine, key, event.time, level, fade, delay);
    else if (type == ACTION_INCREASE_INTENSITY)
        PlaybackAPI::increaseMasterLevel(*m_engine, key, event.time, level, fade, delay);
    else
        PlaybackAPI::decreaseMasterLevel(*m_engine, key, event.time, level, fade, delay);
}

bool TriggerManager::resolveRgbComponent(const TriggerEvent& event, std::uint8_t mask, std::uint8_t bit,
                                         const char* name, std::uint16_t variable, std::uint8_t stored,
                                         std::int32_t& value, std::string& text)
{
    if (!(mask & bit)) {
        text += '-';
        return true;
    }
    if (variable == NoVariable) {
        value = (stored * LevelFull + 127) / 255;
        text += std::to_string(stored);
        return true;
    }
    if (variable >= event.variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
                   "ACTION Set RGB: Couldn't set colour - insufficient captured variables");
        return false;
    }
    std::int32_t fraction = 0;
    const char* reason = nullptr;
    if (!event.variables[variable].toFraction(fraction, &reason)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Set RGB: Variable type unsuitable for setting %s level (%s)",
                   name, reason);
        return false;
    }
    value = std::clamp(fraction, 0, LevelFull);
    text += std::to_string((static_cast<std::int64_t>(value) * 255 + 0x8000) / 0x10000);
    return true;
}

void TriggerManager::doSetRgbAction(TriggerEvent& event, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::FixtureRgbAction>();
    if (!record || !m_engine)
        return;
    static constexpr const char* action = "Set RGB";
    QString name;
    const auto target = resolveTarget(record->targetVar, event.variables, record->targetKind,
                                      static_cast<std::int32_t>(record->targetId), name, action, m_engine);
    if (!target)
        return;
    OverrideParams params;
    std::string components;
    // A failing component stays as it is; the others still apply.
    resolveRgbComponent(event, record->componentMask, 8, "intensity", record->intensityVar, record->intensity,
                        params.intensity, components);
    components += ',';
    resolveRgbComponent(event, record->componentMask, 1, "red", record->redVar, record->red, params.red, components);
    components += ',';
    resolveRgbComponent(event, record->componentMask, 2, "green", record->greenVar, record->green, params.green,
                        components);
    components += ',';
    resolveRgbComponent(event, record->componentMask, 4, "blue", record->blueVar, record->blue, params.blue,
                        components);
    components += ',';
    resolveRgbComponent(event, record->componentMask, 16, "temperature", record->temperatureVar,
                        record->temperature, params.colourTemperature, components);
    if (!resolveStoredOrCapturedTime(event, params.fade, record->fadeTime, record->fadeVar, "fade", action))
        return;
    params.crossfadePath = record->path;
    bool nothing = false;
    if (target->kind == Target::ContentTarget)
        return;
    if (target->kind == Target::Group)
        nothing = PlaybackAPI::setGroupOverride(*m_engine, static_cast<std::uint32_t>(target->id), params);
    else
        nothing = PlaybackAPI::setFixtureOverride(*m_engine, static_cast<std::uint32_t>(target->id), params);
    if (nothing)
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Set RGB: No fixtures locally for %s",
                   logName(name).constData());
    else
        logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Set RGB set %s to (%s) in %.2f seconds",
                   logName(name).constData(), components.c_str(), params.fade / 100.0);
}

void TriggerManager::doClearRgbAction(TriggerEvent& event, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::FixtureRgbAction>();
    if (!record || !m_engine)
        return;
    static constexpr const char* action = "Clear RGB";
    QString name;
    const auto target = resolveTarget(record->targetVar, event.variables, record->targetKind,
                                      static_cast<std::int32_t>(record->targetId), name, action, m_engine);
    if (!target)
        return;
    std::int32_t fade = 0;
    if (!resolveStoredOrCapturedTime(event, fade, record->fadeTime, record->fadeVar, "fade", action))
        return;
    const auto id = static_cast<std::uint32_t>(target->id);
    if (target->kind == Target::ContentTarget)
        return;
    if (target->kind == Target::Group) {
        if (PlaybackAPI::clearGroupOverride(*m_engine, id, fade)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Clear RGB: No group contents locally for %s",
                       logName(TextUtils::groupName(id)).constData());
            return;
        }
    } else if (PlaybackAPI::clearFixtureOverride(*m_engine, id, fade)) {
        const auto fixture = TriggerLookups::find<Fixture>(id, m_databaseId);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Clear RGB: No fixtures locally for fixture %d",
                   fixture ? static_cast<int>(fixture->getUserNumber()) : 0);
        return;
    }
    logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Clear RGB cleared %s in %.2f seconds",
               logName(name).constData(), fade / 100.0);
}

void TriggerManager::doSetTextSlotAction(TriggerEvent& event, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::TextSlotAction>();
    if (!record || !m_engine)
        return;
    static constexpr const char* action = "Set Text Slot";
    QString slot;
    if (record->slotVar == NoVariable) {
        slot = QString::fromUtf8(reinterpret_cast<const char*>(record->pattern.bytes.data()),
                                 static_cast<qsizetype>(record->pattern.bytes.size()));
    } else {
        const auto captured = resolveText(record->slotVar, event.variables, action, "text slot name");
        if (!captured)
            return;
        slot = *captured;
        if (slot.isEmpty()) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION Set Text Slot: Captured variable (%d) does not correspond to a text slot name",
                       static_cast<int>(record->slotVar));
            return;
        }
    }
    if (TextGenerator::isReadOnlySlot(slot)) {
        // Refused whether the name was captured or stored: the clock writes these.
        if (record->slotVar == NoVariable)
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Set Text Slot: %s is a read-only text slot name",
                       logName(slot).constData());
        else
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION Set Text Slot: Captured variable (%d) corresponds to a read-only text slot name",
                       static_cast<int>(record->slotVar));
        return;
    }
    QString text = record->text;
    if (record->textVar != NoVariable) {
        const auto captured = resolveText(record->textVar, event.variables, action, "text slot");
        if (!captured)
            return;
        text = *captured;
    }
    logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Set Text Slot: %s set to %s",
               logName(slot).constData(), logName(text).constData());
    m_engine->getTextGenerator().trySetSlotValue(slot, text);
}

void TriggerManager::doSetVolumeAction(TriggerEvent& event, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::VolumeAction>();
    if (!record || !m_engine)
        return;
    std::int64_t volume = record->volume;
    if (record->volumeVar != NoVariable) {
        if (record->volumeVar >= event.variables.size()) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION Set Volume: Couldn't set volume - insufficient captured variables");
            return;
        }
        std::int32_t fraction = 0;
        const char* reason = nullptr;
        if (!event.variables[record->volumeVar].toFraction(fraction, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Set Volume: Variable type unsuitable for volume (%s)",
                       reason);
            return;
        }
        volume = (static_cast<std::int64_t>(fraction) * 100) >> 16;
    }
    // A percentage: what is sent and what the line shows are the same value.
    volume = std::clamp<std::int64_t>(volume, 0, 100);
    PlaybackAPI::setVolume(*m_engine, static_cast<std::uint8_t>(volume));
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Set Volume: %d", static_cast<int>(volume));
}

void TriggerManager::doLogMessageAction(TriggerEvent& event, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::LogMessageAction>();
    if (!record)
        return;
    const auto text = resolveMessage(record->pattern, record->messageVar, event.variables, "Log Message",
                                     "log message", true);
    if (!text || text->isEmpty())
        return;
    const auto level = static_cast<LogLevel>(std::min<std::uint8_t>(record->logLevel, 5));
    // The user's text is an argument, never the format: it shows unchanged.
    logMessage(LogCategory::Trigger, level, "%s", text->toUtf8().constData());
}

void TriggerManager::doRemoteSiteNotificationAction(TriggerEvent& event, const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::RemoteSiteAlertAction>();
    if (!record)
        return;
    static constexpr const char* action = "Remote Site Notification";
    const auto text = resolveMessage(record->pattern, record->messageVar, event.variables, action, "message", true);
    if (!text)
        return;
    if (text->isEmpty()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Message resolved to an empty string", action);
        return;
    }
    postToApplication(new SendQuadrikAlertEvent(record->severity, QDateTime::currentMSecsSinceEpoch() * 1000, *text));
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: %s", action, logName(*text).constData());
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Request queued; this controller does not send it",
               action);
}

void TriggerManager::doRunRemoteSiteTaskAction(const TriggerActionData& data)
{
    const auto* record = data.as<TriggerActions::RemoteSiteTaskAction>();
    if (!record)
        return;
    QUuid task;
    if (record->pattern.bytes.size() == 16)
        task = QUuid::fromRfc4122(QByteArrayView(record->pattern.bytes.data(), 16));
    postToApplication(new RunCloudTaskEvent(task));
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Run Remote Site Task: %s",
               logName(record->text).constData());
    logMessage(LogCategory::Trigger, LogLevel::Normal,
               "ACTION Run Remote Site Task: Request queued; this controller does not send it");
}

void TriggerManager::doRerunRemoteSiteEventAction()
{
    postToApplication(new RerunCloudLastEvent);
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Rerun last event from Remote Site");
    logMessage(LogCategory::Trigger, LogLevel::Normal,
               "ACTION Rerun last event from Remote Site: Request queued; this controller does not send it");
}
