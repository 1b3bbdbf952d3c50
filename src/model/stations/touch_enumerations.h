#pragma once

// The touch runtime's enumerations that the page records use beside the page
// template and welcome-zone kinds: the panel's graphics quality and the state
// a scene shows on a panel. Each is stored as one byte.

#include "model/stations/page_object.h"

#include <QMetaType>

#include <cstdint>

namespace Touch {

enum class GraphicsQuality : std::uint8_t {
    Low = 0,
    High = 1,
};

enum class SceneState : std::uint8_t {
    Inactive = 0,
    Active = 1,
    Modified = 2,
    Overridden = 3,
    Disabled = 4,
};

// The space (kind 0) or group (kind 1) that owns fixture pages; id
// 0xFFFFFFFF (-1) for none, which orders after every real id of its kind.
using FixturePageKey = PageObject;

} // namespace Touch

Q_DECLARE_METATYPE(Touch::GraphicsQuality)
Q_DECLARE_METATYPE(Touch::SceneState)
