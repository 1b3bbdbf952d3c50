// The icon file names of the trigger, condition and action kinds: three
// tables built once, each with an empty entry behind its last kind.

#include "text_utils/trigger_descriptions.h"

#include <QStringList>

#include <array>
#include <string_view>

namespace TextUtils {

namespace {

// Kinds without an icon have an empty stem.
constexpr std::array<std::string_view, 43> triggerStems = {
    "startup", "soft_trigger", "timeline_start", "timeline_end", "flag", "timeline_released", "realtime",
    "astronomical", "lunar", "digital_input", "analog_input", "serial_input", "ethernet_input", "dmx_input",
    "midi_input", "audio_input", "dali_input", "dali_bus_power", "dali_ballast_errors", "remote_device_online",
    "remote_device_offline", "zwf_button", "wjx_button", "wjx_slider_move", "wjx_colour_change", "wjx_page_change",
    "wjx_keypad_code", "temperature", "wjx_inactivity", "", "tollevar_indicator", "scene_started", "scene_released",
    "", "live_video_signal", "dmx_input_state", "cloud_connection_state", "controller_online", "controller_offline",
    "dali2_button_event", "dali2_occupancy_event", "dali2_illuminance_event", "rdm_poll_finished"};

// An entry's position is its kind number, so the order must stay and a kind without an icon keeps
// its empty place: kind 15 is "scene_onstage", 16 is empty, 17 is "live_video_signal". With fewer
// entries than the declared size the array still compiles and is padded with empty stems.
constexpr std::array<std::string_view, 23> conditionStems = {
    "timeline_running", "timeline_onstage", "realtime", "astronomical", "lunar", "script", "digital_input",
    "digital_word", "analog_input", "dmx_input", "remote_device_online", "zwf_button", "edmx_pass_thru_detected",
    "dali_bus_power", "dali_ballast_errors", "scene_onstage", "", "live_video_signal", "disable_output",
    "dmx_input_state", "cloud_connection_state", "wjx_button_pressed", "controller_online"};

// Indexed by kind in the same way, with holes at 46 and 48. Taking a hole out would shift the
// kinds behind it, so that 49 would show "log_message" instead of "set_volume".
constexpr std::array<std::string_view, 58> actionStems = {
    "start_timeline", "release_timeline", "toggle_timeline", "release_all_timelines", "pause_timeline",
    "resume_timeline", "pause_all", "resume_all", "set_timeline_rate", "set_timeline_position", "enqueue_trigger",
    "run_script", "hardware_reset", "set_intensity", "increase_intensity", "decrease_intensity", "set_fixture_rgb",
    "clear_fixture_rgb", "set_text_slot", "set_timecode", "serial_output", "ethernet_output", "midi_output",
    "digital_output", "set_dali_level", "recall_dali_scene", "dali_command", "start_dali_emergency_test",
    "stop_dali_emergency_test", "disable_audio_input", "set_zwf_button_led", "set_wjx_control_value",
    "set_wjx_control_state", "set_wjx_caption", "set_wjx_page", "disable_wjx", "set_screen_brightness", "lock_wjx",
    "toggle_edmx_pass_thru", "tollevar_action", "mark_dali_ballast_fixed", "start_scene", "release_scene",
    "toggle_scene", "transition_content_target", "set_content_target_blur", "", "disable_output", "",
    "set_volume", "log_message", "cloud_alert", "run_cloud_task", "set_wjx_button_pressed", "start_rdm_poll",
    "cloud_rerun_event", "dali2_set_feedback", "disable_zwf"};

// N comes from the stem array, so the table's length follows it: 43 trigger stems give 44 entries.
// The stems are passed with their length because a string_view promises no terminating zero.
template <std::size_t N>
QStringList buildTable(const char* prefix, const std::array<std::string_view, N>& stems)
{
    QStringList table;
    table.reserve(qsizetype(N) + 1);
    // An empty stem has to stay an empty text; joined like the others it would become a file name
    // such as "trigger_.svg".
    for (const std::string_view stem : stems)
        table.append(stem.empty() ? QString()
                                  : QLatin1String(prefix) + QLatin1String(stem.data(), qsizetype(stem.size()))
                                        + QLatin1String(".svg"));
    // Makes the first kind behind the stems, 43 for the triggers, a valid index that yields the
    // empty text.
    table.append(QString());
    return table;
}

QString lookUp(const QStringList& table, std::int32_t kind)
{
    // The kind is signed, so both ends need the check. size() counts the extra entry: trigger kind
    // 43 is still read from the table, 44 and -1 stop here.
    if (kind < 0 || kind >= table.size())
        return {};
    return table[kind];
}

} // namespace

QString triggerIconName(std::int32_t kind)
{
    // Built on the first call; C++ makes concurrent first calls wait for that one build.
    static const QStringList table = buildTable("trigger_", triggerStems);
    return lookUp(table, kind);
}

QString conditionIconName(std::int32_t kind)
{
    // The prefix keeps equal stems of different tables apart: "realtime" is
    // "condition_realtime.svg" here and "trigger_realtime.svg" among the triggers.
    static const QStringList table = buildTable("condition_", conditionStems);
    return lookUp(table, kind);
}

QString actionIconName(std::int32_t kind)
{
    static const QStringList table = buildTable("action_", actionStems);
    return lookUp(table, kind);
}

QString todoDescription()
{
    return QStringLiteral("??? - TODO - ???");
}

} // namespace TextUtils
