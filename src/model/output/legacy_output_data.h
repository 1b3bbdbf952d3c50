#pragma once

// What a database load keeps from retired formats of older archives, the part
// of controllers and KiNET power supplies (see `LegacyCoreData` for how the
// parts of one load's record fit together).

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/legacy_core_data.h"

#include <QPointF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class EdmxPassThroughBus;

class LegacyOutputData
{
public:
    // A video target of a controller. From archive version 77 on it starts
    // with a name; before 150 the rotation was stored in turns.
    struct ContentMask
    {
        ARCHIVE_RECORD_CODE(ContentMask, 258)

        void load(Archive::InStream& in);

        QString name;
        QPointF point;
        QSize size;
        std::int32_t rotation = 0;
        QPointF position;
        std::uint32_t firstValue = 0;
        std::uint32_t secondValue = 0;
        std::array<float, 4> factors{};
    };

    // The screen block of a controller of a retired touch-panel model type
    // (6, 8, 9): two levels, two minute counts, two switches and a 32-bit value.
    struct TouchPanelSettings
    {
        bool operator==(const TouchPanelSettings&) const = default;

        std::uint8_t brightness = 0;
        std::uint8_t inactiveBrightness = 0;
        std::uint32_t inactiveTimeout = 0;
        std::uint32_t offTimeout = 0;
        std::uint8_t inactiveEnabled = 0;
        std::uint8_t offEnabled = 0;
        std::uint32_t value = 0xFFFFFFFFu;
    };

    // This part of the load's record; null when the load has none.
    static std::shared_ptr<LegacyOutputData> fromStream(const Archive::InStream& in);

    // The touch-panel settings of a controller, created on first use.
    TouchPanelSettings& touchPanelSettings(Archive::ObjectId controllerId);
    const std::map<Archive::ObjectId, TouchPanelSettings>& getTouchPanelSettings() const { return m_touchPanelSettings; }

    // The pass-through settings a controller kept per DMX port before buses
    // were objects of their own, by controller id then port; created on first use.
    EdmxPassThroughBus& passThroughBus(Archive::ObjectId controllerId, std::int32_t port);
    const std::map<Archive::ObjectId, std::map<std::int32_t, std::shared_ptr<EdmxPassThroughBus>>>&
    getPassThroughBuses() const
    {
        return m_passThroughBuses;
    }

    // The video targets of a video controller, by controller id and target key.
    void addVideoTarget(Archive::ObjectId controllerId, std::uint8_t key, const ContentMask& target);
    const std::map<std::pair<Archive::ObjectId, std::uint8_t>, ContentMask>& getVideoTargets() const
    {
        return m_videoTargets;
    }

    // The 32-bit type a KiNET power supply stored in place of its model data.
    void setKinetPowerSupplyType(Archive::ObjectId supplyId, std::uint32_t type);
    const std::map<Archive::ObjectId, std::uint32_t>& getKinetPowerSupplyTypes() const { return m_kinetPowerSupplyTypes; }

private:
    std::map<Archive::ObjectId, TouchPanelSettings> m_touchPanelSettings;
    std::map<Archive::ObjectId, std::map<std::int32_t, std::shared_ptr<EdmxPassThroughBus>>> m_passThroughBuses;
    std::map<std::pair<Archive::ObjectId, std::uint8_t>, ContentMask> m_videoTargets;
    std::map<Archive::ObjectId, std::uint32_t> m_kinetPowerSupplyTypes;
};
