#pragma once

// How a touch panel and the played controller talk, one datagram each way
// on the controller's panel port: the panel asks for what its pages do
// (recall a scene, override a space's or group's intensity, colour or colour
// temperature, release a space's overrides, report the state, tell the
// time) and the controller reports what it then holds, so that the panel's
// controls read the controller's state. Requests and reports travel as the
// codec's type 44 records (the project, the object's id, the kind byte and
// four data bytes); the time answer as a type 55 record (the site's offset
// in minutes, the kind byte and the controller's clock in milliseconds since
// 1970 UTC). Datagrams come from outside: anything else reads as nothing.

#include <QColor>
#include <QDateTime>
#include <QUuid>

#include <cstdint>
#include <optional>

class NetMessage;
class NetMessageView;

struct PanelMessage
{
    enum class Kind : std::uint8_t {
        // Panel to controller.
        StateRequest = 1,
        ActivateScene = 2,
        IntensityOverride = 3,
        ColourOverride = 4,
        ColourTemperatureOverride = 5,
        // The space's overrides let go of: it shows its scene again.
        Release = 6,
        ClockRequest = 7,
        // Controller to panel.
        SceneState = 0x81,
        IntensityOverrideState = 0x83,
        ColourOverrideState = 0x84,
        ColourTemperatureOverrideState = 0x85,
        OverridesInvalidated = 0x86,
        ClockReport = 0x87,
        // A request it cannot act on (no such scene or space, another
        // project): nothing changed.
        Refused = 0x88,
    };
    // Set in the kind byte of the override kinds for a group's override.
    static constexpr std::uint8_t GroupFlag = 0x40;
    // Intensities and colour temperatures travel as parts of ten thousand.
    static constexpr int FractionScale = 10000;

    QUuid project;
    Kind kind = Kind::StateRequest;
    bool group = false;
    // The scene, space or group.
    std::uint32_t object = 0xFFFFFFFFu;
    // 0 to 1; below 0: none.
    double intensity = -1.0;
    QColor colour;
    double temperature = -1.0;
    // SceneState's value (Touch::SceneState).
    std::uint8_t sceneState = 0;
    // ClockReport: the controller's time and the site's offset then.
    std::int64_t utcMs = 0;
    std::int32_t offsetMinutes = 0;

    // The panel's time: the controller's clock on the site's zone.
    QDateTime siteTime() const;
};

void buildPanelMessage(NetMessage& message, const PanelMessage& panel);
// None for another type or kind, or a value out of its range.
std::optional<PanelMessage> readPanelMessage(const NetMessageView& message);
